// The blast game's data (it shares HISCORE.PIC, Pilado4.dat and T55.VOC with the shooting
// game): the levels T4B.LLL and the user levels T4B.UUU, the samples T41.VOC-T43.VOC and the menu picture T4.PIC, shown
// under the menu's palette pilado4.plt.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/generators.h"

namespace mkdata::blast_data {

constexpr int kRows = 20, kColumns = 10;
constexpr size_t kRecordBytes = 200;
constexpr int kLevels = 100, kContestFirst = 30;
constexpr size_t kUserLevels = 30;  // T4B.UUU, the level editor's file

// The levels of the text source, each as its 200-byte record (column by column), checked
// (gen_blast_levels.cpp).
std::vector<Bytes> ParseBlastLevels(const std::string& sourceName, const std::string& text);
// The checks one record must pass; a fault is thrown as a DataError naming `where`.
void CheckBlastLevel(const std::string& where, const Bytes& record, bool contest);
uint8_t RecordCell(const Bytes& record, int x, int y);

Bytes BlastSampleBytes(int n);     // T4<n>.VOC, n 1..3 (gen_blast.cpp)
Bytes BlastMenuPictureBytes();     // T4.PIC

}  // namespace mkdata::blast_data

/*
 * Keeps a slot's scores by reading the whole sheet, changing one record and writing every record
 * back. StoreContestScore calls ReadResultSheet first, which closes its file before the same name
 * is created anew. The two record helpers fix the byte order, so the file does not depend on the
 * machine's own.
 */
#include "runtime/result_sheet.h"

#include "platform/dos.h"
#include "platform/quiet_file_errors.h"
#include "sound/contest_files.h"

namespace {

constexpr uint16_t kRecordBytes = 4;

int32_t DecodeRecord(const uint8_t* p) {
    // Widening to unsigned before the shift keeps a top byte of 128 or more from overflowing int.
    // Bytes FE FF FF FF give 0xFFFFFFFE, which is -2.
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);  // two's complement
}

void EncodeRecord(int32_t value, uint8_t* p) {
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

}  // namespace

ResultSheet ReadResultSheet(const std::string& name) {
    QuietFileErrors quiet;
    ResultSheet sheet{};
    vpc::DosFile file;
    vpc::Assign(file, name);
    if (!vpc::Reset(file, kRecordBytes)) return sheet;
    uint8_t bytes[kResultSheetBytes] = {};
    // only whole records count: a cut last record is not taken from bytes never read
    const uint32_t records = vpc::BlockRead(file, bytes, kResultSheetRecords);
    vpc::Close(file);
    for (uint32_t i = 0; i < records && i < kResultSheetRecords; ++i) sheet[i] = DecodeRecord(bytes + kRecordBytes * i);
    return sheet;
}

void StoreContestScore(const std::string& drivePrefix, const std::string& slot, GameId game, int32_t score) {
    if (!IsGameId(game)) return;
    const std::string name = ContestFileName(drivePrefix, kResultSheetFile, slot);
    if (name.empty()) return;
    ResultSheet sheet = ReadResultSheet(name);
    // Game numbers start at 1: game 4 goes to index 3, bytes 12 to 15 of the file.
    sheet[static_cast<size_t>(GameNumber(game) - 1)] = score;

    uint8_t bytes[kResultSheetBytes];
    for (size_t i = 0; i < kResultSheetRecords; ++i) EncodeRecord(sheet[i], bytes + kRecordBytes * i);
    QuietFileErrors quiet;
    vpc::DosFile file;
    vpc::Assign(file, name);
    if (!vpc::Rewrite(file, kRecordBytes)) return;
    vpc::BlockWrite(file, bytes, kResultSheetRecords);
    vpc::Close(file);
}

/*
 * Draws a table of scores over a full-screen picture and runs the key loop that picks one row from
 * it. DrawContestTable fills video memory first and then writes the text over it.
 * ChooseContestSlot saves the clean pixels of row 1 before a mark is drawn, and MarkContestRow
 * then moves that one strip from row to row, so moving the mark needs no redraw of the table.
 */
#include "menu/contest_table.h"

#include <algorithm>

#include "menu/menu_drawing.h"
#include "menu/menu_state.h"
#include "menu/program_runs.h"
#include "menu/series.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"
#include "runtime/result_sheet.h"
#include "sound/contest_files.h"

namespace {

constexpr int16_t kMarkLeft = 5;
constexpr int16_t kMarkRight = 43;
constexpr int16_t kFirstRowTop = 56;
// Row 1 covers y 56 to 74 and row 2 starts at 78, so the saved strips of neighbouring rows do not
// overlap.
constexpr int16_t kRowPitch = 22;
constexpr int16_t kRowHeight = 18;  // bottom - top
constexpr int16_t kScoreX = 50;
constexpr int16_t kScorePitch = 41;
constexpr int16_t kSumX = 260;
constexpr int16_t kTextBelowTop = 7;
constexpr int kScoreWidth = 5;
constexpr int kSumWidth = 6;
constexpr uint16_t kScoreColour = 15;

constexpr uint32_t kPictureHeaderBytes = 4;
constexpr uint32_t kPictureHalfBytes = 32000;
constexpr uint32_t kPictureBytes = kPictureHeaderBytes + 2 * kPictureHalfBytes;


// record.pic straight into video memory: its header over the first 4 bytes, which the picture
// then covers. A missing or short file leaves the table blank, with no half picture.
void ReadTablePicture() {
    uint8_t* screen = vpc::Pc().vga.data();
    std::fill(screen, screen + vpc::kScreenBytes, 0);
    vpc::DosFile f;
    vpc::Assign(f, "record.pic");
    if (!vpc::Reset(f, 1)) return;
    if (static_cast<uint32_t>(vpc::FileSize(f)) >= kPictureBytes) {
        vpc::BlockRead(f, screen, kPictureHeaderBytes);
        vpc::BlockRead(f, screen, kPictureHalfBytes);
        vpc::BlockRead(f, screen + kPictureHalfBytes, kPictureHalfBytes);
    }
    vpc::Close(f);
}

void DrawSlotScores(int row) {
    // the sheet's name from the slot digit and DataDrive; a missing or short sheet reads as 0
    const std::string slot(1, static_cast<char>('0' + row));
    const ResultSheet sheet = ReadResultSheet(ContestFileName(MenuState().DataDrive, kResultSheetFile, slot));
    const int16_t y = static_cast<int16_t>(ContestRowTop(row) + kTextBelowTop);
    uint32_t sum = 0;  // 32 bits, wrapping as the sum of the records does
    vpc::SetColor(kScoreColour);
    for (int game = 0; game < kResultSheetRecords; ++game) {
        const int32_t score = sheet[static_cast<size_t>(game)];
        // Unsigned addition wraps by definition, where signed overflow would be undefined; the
        // cast at the output turns the bits back into a signed number.
        sum += static_cast<uint32_t>(score);
        vpc::OutTextXY(static_cast<int16_t>(kScoreX + kScorePitch * game), y, vpc::IntToStr(score, kScoreWidth));
    }
    vpc::OutTextXY(kSumX, y, vpc::IntToStr(static_cast<int32_t>(sum), kSumWidth));
}

}  // namespace

int16_t ContestRowTop(int row) { return static_cast<int16_t>(kFirstRowTop + kRowPitch * (row - 1)); }

int16_t ContestRowBottom(int row) { return static_cast<int16_t>(ContestRowTop(row) + kRowHeight); }

void DrawContestTable() {
    ReadTablePicture();
    for (int row = 1; row <= kContestRows; ++row) DrawSlotScores(row);
}

void MarkContestRow(ContestRowStrip& strip, int newRow, int oldRow) {
    // The restore must come before the save: when both rows are the same, the strip would
    // otherwise take in the frame already drawn and the clean pixels would be lost.
    vpc::PutImage(kMarkLeft, ContestRowTop(oldRow), strip.image.data(), vpc::CopyPut);
    const int16_t top = ContestRowTop(newRow), bottom = ContestRowBottom(newRow);
    vpc::GetImage(kMarkLeft, top, kMarkRight, bottom, strip.image.data());
    DrawDoubleFrame(kMarkLeft, top, kMarkRight, bottom);
}

uint8_t ChooseContestSlot() {
    // Both checks come before the fade, so this return of 0 happens before the table is drawn.
    if (!EnsureFilePresent(GameProgramName(kAllGames.front())) || !EnsureFilePresent("T1.REC")) return 0;
    FadeOut();
    DrawContestTable();

    ContestRowStrip strip;
    // Row 1 gives the buffer size for every row, as all rows have the same width and height.
    strip.image.assign(vpc::ImageSize(kMarkLeft, ContestRowTop(1), kMarkRight, ContestRowBottom(1)), 0);
    vpc::GetImage(kMarkLeft, ContestRowTop(1), kMarkRight, ContestRowBottom(1), strip.image.data());
    int current = 1, previous = 1;
    // With both rows at 1 this puts back the pixels just saved and then draws the first frame.
    MarkContestRow(strip, current, previous);
    MenuFadeIn();

    for (;;) {
        const uint8_t key = ReadKeyCode();
        bool moved = false;
        if (key == kKeyTab || key == kKeyDown || key == kKeyRight) {
            current = current == kContestRows ? 1 : current + 1;
            moved = true;
        } else if (key == kKeyUp || key == kKeyLeft) {
            current = current == 1 ? kContestRows : current - 1;
            moved = true;
        }
        // Runs for every key. Without a move both rows are equal, and the frame is drawn again on
        // restored pixels. Down on row 6 gives current 1 and previous 6: row 6 is restored and row
        // 1 framed.
        MarkContestRow(strip, current, previous);
        if (moved) previous = current;
        if (key == kKeyEnter) return static_cast<uint8_t>(current);
        if (key == kKeyEsc) return 0;
    }
}

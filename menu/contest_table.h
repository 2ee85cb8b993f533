// The contest result table: the six player slots over the picture record.pic, each row with the
// five scores of the slot's result sheet and their sum, and the mark that picks a slot.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kContestRows = 6;

// Top and bottom of row q (1-6).
int16_t ContestRowTop(int row);
int16_t ContestRowBottom(int row);

// The pixels under the row mark, saved so that the next move can put them back.
struct ContestRowStrip {
    std::vector<uint8_t> image;  // an ImageBlock of x 5-43 and the row's height
};

// Shows the table and lets the user pick a row: returns the slot 1-6, or 0 when the first
// game or the first result sheet stays missing or the user leaves with Esc.
uint8_t ChooseContestSlot();

// Puts the strip back under the old row's mark, saves the new row's and frames the new row.
void MarkContestRow(ContestRowStrip& strip, int newRow, int oldRow);

// Draws the table over the screen: record.pic (a blank screen when it is missing or too short)
// and the scores of the six slots' result sheets on DataDrive.
void DrawContestTable();

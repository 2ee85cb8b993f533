// Test data for the balloon game's tests and benchmark: level records written as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/host_files.h"

namespace balloon_fixture {

using Bytes = vpc::test::Bytes;

// One 216-byte level record from 18 rows of 12 cells: '.' empty, '1'-'5' blocks 9-13,
// 't' 14, 'T' 15, 'X' 16, 'B' the balloon (255), 'p' a piece cell of colour 1.
inline Bytes LevelRecord(const std::vector<std::string>& rows) {
    Bytes b;
    for (const std::string& row : rows) {
        for (char ch : row) {
            uint8_t v = 0;
            if (ch >= '1' && ch <= '5') v = static_cast<uint8_t>(9 + ch - '1');
            else if (ch == 't') v = 14;
            else if (ch == 'T') v = 15;
            else if (ch == 'X') v = 16;
            else if (ch == 'B') v = 255;
            else if (ch == 'p') v = 1;
            b.push_back(v);
        }
    }
    b.resize(216, 0);
    return b;
}

// A level won without any play: the balloon in the left corner with open sky above it, which
// it rises through in about five seconds while the pieces fall far to its right.
inline Bytes OpenSkyLevel() {
    std::vector<std::string> rows(18, "............");
    rows[14] = "BB..........";
    rows[15] = "BB..........";
    rows[16] = "..3.........";
    rows[17] = "1.2.3.4.5.1.";
    return LevelRecord(rows);
}

// A level lost within a few pieces: the well filled up to row 6, so the pieces soon pile up to
// where new ones start.
inline Bytes FullWellLevel() {
    std::vector<std::string> rows(18, "X1234512345.");
    for (int r = 0; r < 5; ++r) rows[static_cast<size_t>(r)] = "............";
    rows[15] = "BB12345X234.";
    rows[16] = "BB12345X234.";
    return LevelRecord(rows);
}

inline Bytes Repeat(const Bytes& record, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), record.begin(), record.end());
    return b;
}

}  // namespace balloon_fixture

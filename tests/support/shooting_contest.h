// What the shooting game's program tests share about a contest run: the two ends they play
// (a full field, whose score goes into record 5 with exit code 0, and Esc, which stores
// nothing and ends with 1) and the session log's form.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace shooting_contest {

struct ContestEnd {
    const char* what;
    std::string keys;
    int exitCode;
    bool stored;
};

inline const std::vector<ContestEnd>& ContestEnds() {
    static const std::vector<ContestEnd> kEnds = {
        {"full field", "", 0, true},
        {"Esc", "200 Left\n+5 Right\n+5 Space\n+30 Esc\n", 1, false},
    };
    return kEnds;
}

// 250 and the first pattern (1-99), then only keys, shot steps, wait ends and clock marks.
inline void ExpectContestLog(const std::vector<uint8_t>& log) {
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], 250);
    EXPECT_TRUE(log[1] >= 1 && log[1] <= 99);
    const std::set<uint8_t> codes{13, 27, 32, 72, 75, 77, 100, 101, 102};
    for (size_t i = 2; i < log.size(); ++i) EXPECT_TRUE(codes.count(log[i])) << int(log[i]) << " at " << i;
}

}  // namespace shooting_contest

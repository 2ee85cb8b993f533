// What the shooting game's duel tests on VGA and CGA share: the keys from the menu into the
// duel and back out of the program, the held-key scripts with where they leave the cannons, and
// the results with the glyphs each one stands over the fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace shooting_duel {

// From the menu's item 1: item 2, the duel.
inline const char* const kStartDuel = "60 Down\n+10 Enter\n";
// Back in the menu, on item 2: item 5 and "yes".
inline const char* const kQuitYes = "+100 Down\n+10 Down\n+10 Down\n+20 Enter\n+40 Enter\n";

struct HeldKeys {
    const char* what;
    std::string keys;  // raw presses and releases after kStartDuel
    int left, right;   // the cannons' columns after them
};

inline const std::vector<HeldKeys>& HeldKeyScripts() {
    static const std::vector<HeldKeys> kScripts = [] {
        std::string taps;
        for (int i = 0; i < 5; ++i) taps += "+3 press:75\n+1 release:75\n";
        return std::vector<HeldKeys>{
            {"S held, Left tapped five times", "+30 press:31\n" + taps, 13, 2},
            {"A released before Left comes again", "+30 press:30\n+3 press:75\n+3 release:30\n+3 press:75\n+3 press:30\n", 4, 4},
        };
    }();
    return kScripts;
}

struct Result {
    int result;  // 1 the left field full, 2 the right one, 3 both
    int32_t left, right;
    std::vector<std::pair<int16_t, int16_t>> glyphs;  // x, glyph at y 90
};

inline const std::vector<Result>& Results() {
    static const std::vector<Result> kResults = {
        {1, 0, 0, {{55, 71}, {240, 72}}},
        {2, 0, 0, {{55, 72}, {240, 71}}},
        {3, 40, 25, {{55, 72}, {240, 71}}},  // both full: the higher score wins
        {3, 25, 40, {{55, 71}, {240, 72}}},
        {3, 30, 30, {{45, 73}, {75, 74}, {225, 73}, {255, 74}}},
    };
    return kResults;
}

}  // namespace shooting_duel

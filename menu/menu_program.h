// The menu program, the one the user starts: the title song and the title show, then the menu
// screen with its eight items (the five games, the contest series, the replay series, exit).
// It ends only through its exit item, always with exit code 1.
#pragma once

#include <cstdint>
#include <string>

constexpr int kMenuItems = 8;
constexpr int kExitItem = 8;

struct MenuItem {
    const std::string* caption;  // Big5
    int16_t x, y;
    uint8_t spacing;
};

const MenuItem& MenuItemAt(int item);  // 1-8

// titleProgram: the DOS name of the title show that the menu runs at start-up.
[[noreturn]] void MenuMain(const std::string& titleProgram);
void MenuStartup(const std::string& titleProgram);
void MenuScreen();
[[noreturn]] void MenuLoop();
// Draws the old item's caption unselected, then the new one's selected (new = old selects it).
void MenuHighlight(int newItem, int oldItem);
[[noreturn]] void MenuExit();

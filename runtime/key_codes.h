// The keys as the programs compare them: the character the run-time library's key read gives,
// or, for an extended key (character 0), the scan code that the next read gives.
#pragma once

#include <cstdint>

// Characters.
constexpr uint8_t kKeyExtended = 0;  // an extended key: its scan code comes with the next read
constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeyTab = 9;
constexpr uint8_t kKeyEnter = 13;
constexpr uint8_t kKeyEsc = 27;
constexpr uint8_t kKeySpace = 32;  // also the first printable character

// Scan codes of extended keys.
constexpr uint8_t kKeyUp = 72;
constexpr uint8_t kKeyLeft = 75;
constexpr uint8_t kKeyRight = 77;
constexpr uint8_t kKeyDown = 80;
constexpr uint8_t kKeyAltF1 = 104;  // Alt+F1..Alt+F10: 104..113
constexpr uint8_t kKeyAlt1 = 120;   // Alt+1..Alt+9: 120..128

// A key's character in upper case (letters a-z only), as the menus and editors compare letters.
constexpr char UpperCaseKey(uint8_t c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// Waits for a key and reads it: its character, or for an extended key its scan code (the
// second read after the 0).
uint8_t ReadKeyCode();

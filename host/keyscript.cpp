/*
 * Script text becomes two lists stamped in machine time, raw scan codes and mouse moves. Each
 * line's tick is parsed, made absolute and converted to nanoseconds. A key name is expanded into a
 * make list and a break list, and the parser then spreads their bytes along a time cursor. Chords
 * are built by nesting: the modifier's makes go first and its breaks last. The first bad line
 * stops the parse and is reported by its number.
 */
#include "host/keyscript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/machine.h"

namespace vpc {

namespace {

constexpr uint8_t kLShift = 0x2A, kAlt = 0x38;

struct NamedKey {
    const char* name;
    uint8_t code;
    bool extended;
};

constexpr NamedKey kNamed[] = {
    {"Enter", 0x1C, false},    {"Esc", 0x01, false},     {"Tab", 0x0F, false},   {"Space", 0x39, false},
    {"Backspace", 0x0E, false}, {"Up", 0x48, true},      {"Down", 0x50, true},   {"Left", 0x4B, true},
    {"Right", 0x4D, true},     {"Home", 0x47, true},     {"End", 0x4F, true},    {"PgUp", 0x49, true},
    {"PgDn", 0x51, true},      {"Ins", 0x52, true},      {"Del", 0x53, true},
};

// Scan code and shift of each printable character on a US keyboard.
bool CharToScan(char c, uint8_t& code, bool& shift) {
    static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
    // Code of the leftmost key of each row; the codes run on from there, so 'd', at index 2 of the
    // third row, is 1Eh + 2 = 20h. The strings must therefore keep keyboard order, and a shifted
    // character must sit at the index of its unshifted partner.
    static const uint8_t firstCode[] = {0x02, 0x10, 0x1E, 0x2B};
    if (c == ' ') {
        code = 0x39;
        shift = false;
        return true;
    }
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i]; ++i) {
            if (rows[r][i] == c || shifted[r][i] == c) {
                code = static_cast<uint8_t>(firstCode[r] + i);
                shift = shifted[r][i] == c;
                return true;
            }
        }
    }
    return false;
}

// Makes are appended and breaks put in front, so keys pressed in turn are released in reverse. An
// extended key's E0 stays ahead of its code in both lists: Up gives E0 48 and E0 C8.
void Press(std::vector<uint8_t>& makes, std::vector<uint8_t>& breaks, uint8_t code, bool extended) {
    if (extended) makes.push_back(0xE0);
    makes.push_back(code);
    if (extended) breaks.insert(breaks.begin(), 0xE0);
    breaks.insert(breaks.begin() + (extended ? 1 : 0), static_cast<uint8_t>(code | 0x80));
}

// A number of decimal digits no greater than kMaxScriptNumber; anything else is refused.
bool ParseNumber(const std::string& s, long long& v) {
    if (s.empty()) return false;
    // Checked first because from_chars would accept a leading minus sign.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    long long parsed = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // A digit string too long for long long is caught by ec, one that merely exceeds the script's
    // limit by the last test; v is written only on success.
    if (ec != std::errc() || end != s.data() + s.size() || parsed > kMaxScriptNumber) return false;
    v = parsed;
    return true;
}

std::string LineError(int lineNo, const std::string& what) { return "line " + std::to_string(lineNo) + ": " + what; }

// A mouse step or button mask: an optional minus sign, digits, within the script's range.
bool ParseSigned(const std::string& s, int& v) {
    long long magnitude = 0;
    // A lone "-" leaves an empty string, which ParseNumber refuses, as it does a leading plus.
    bool negative = !s.empty() && s[0] == '-';
    if (!ParseNumber(negative ? s.substr(1) : s, magnitude) || magnitude > kMaxMouseStep) return false;
    v = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace

// The forms are tried in turn: raw codes, a single character, a named key, a function key, then
// Alt with a key. Both lists are cleared first and stay empty when the name is refused.
bool KeyNameToScans(const std::string& name, std::vector<uint8_t>& makes, std::vector<uint8_t>& breaks) {
    makes.clear();
    breaks.clear();
    long long n = 0;
    // A raw press has no breaks and a raw release no makes, so a script can hold a key down across
    // other lines. The release number is the make code: release:28 gives 9C.
    if (name.rfind("press:", 0) == 0 && ParseNumber(name.substr(6), n) && n < 256) {
        makes.push_back(static_cast<uint8_t>(n));
        return true;
    }
    if (name.rfind("release:", 0) == 0 && ParseNumber(name.substr(8), n) && n < 256) {
        breaks.push_back(static_cast<uint8_t>(n | 0x80));
        return true;
    }
    if (name.size() == 1) {
        uint8_t code = 0;
        bool shift = false;
        if (!CharToScan(name[0], code, shift)) return false;
        if (shift) Press(makes, breaks, kLShift, false);
        // The key is built in its own lists and then placed inside the shift: 'A' gives makes 2A
        // 1E and breaks 9E AA.
        std::vector<uint8_t> m2, b2;
        Press(m2, b2, code, false);
        makes.insert(makes.end(), m2.begin(), m2.end());
        breaks.insert(breaks.begin(), b2.begin(), b2.end());
        return true;
    }
    for (const NamedKey& k : kNamed) {
        if (name == k.name) {
            Press(makes, breaks, k.code, k.extended);
            return true;
        }
    }
    auto functionKey = [](const std::string& s, uint8_t& code) {
        long long f = 0;
        if (s.size() < 2 || s[0] != 'F' || !ParseNumber(s.substr(1), f) || f < 1 || f > 10) return false;
        // F1 to F10 have consecutive codes, 3Bh to 44h.
        code = static_cast<uint8_t>(0x3B + f - 1);
        return true;
    };
    uint8_t code = 0;
    if (functionKey(name, code)) {
        Press(makes, breaks, code, false);
        return true;
    }
    if (name.rfind("Alt+", 0) == 0) {
        std::string rest = name.substr(4);
        bool shift = false;
        // The letter is lowered before the lookup so that Alt+X and Alt+x are the same chord
        // without shift: makes 38 2D, breaks AD B8.
        if (functionKey(rest, code) ||
            (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])) &&
             CharToScan(static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0]))), code, shift))) {
            Press(makes, breaks, kAlt, false);
            std::vector<uint8_t> m2, b2;
            Press(m2, b2, code, false);
            makes.insert(makes.end(), m2.begin(), m2.end());
            breaks.insert(breaks.begin(), b2.begin(), b2.end());
            return true;
        }
    }
    return false;
}

// Events are appended to out, which is not cleared here; after a failure it still holds those of
// the lines before the bad one.
bool ParseKeyScript(const std::string& text, KeyScript& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    long long lastTick = 0;
    // Keys written for one tick go in one after the other, each whole (makes and breaks), so
    // that an extended key's E0 prefix is never parted from its code by another key's scan.
    long long lastKeyTick = -1;
    uint64_t keyCursor = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string when, key;
        if (!(words >> when) || when[0] == '#') continue;
        long long tick = 0;
        bool relative = when[0] == '+';
        if (!ParseNumber(relative ? when.substr(1) : when, tick)) {
            error = LineError(lineNo, "bad tick '" + when + "' (0 to " + std::to_string(kMaxScriptNumber) + ")");
            return false;
        }
        // Relative to the previous event of either kind, mouse lines included; on the first event
        // it counts from tick 0. The limit is tested again below because the sum can pass it even
        // when both parts are within it.
        if (relative) tick += lastTick;
        if (tick > kMaxScriptNumber) {
            error = LineError(lineNo, "tick " + std::to_string(tick) + " is past " + std::to_string(kMaxScriptNumber));
            return false;
        }
        lastTick = tick;
        uint64_t at = TicksToNs(static_cast<uint64_t>(tick));
        if (!(words >> key)) {
            error = LineError(lineNo, "no key");
            return false;
        }
        if (key == "mouse") {
            int dx = 0, dy = 0, buttons = 0;
            std::string wx, wy, wb;
            if (!(words >> wx >> wy >> wb) || !ParseSigned(wx, dx) || !ParseSigned(wy, dy) ||
                !ParseSigned(wb, buttons) || buttons < 0 || buttons > 3) {
                error = LineError(lineNo, "mouse wants DX DY BUTTONS (steps within " +
                                              std::to_string(kMaxMouseStep) + ", buttons 0 to 3)");
                return false;
            }
            out.mouse.push_back(ScriptMouse{at, dx, dy, static_cast<uint8_t>(buttons)});
            continue;
        }
        std::vector<uint8_t> makes, breaks;
        if (!KeyNameToScans(key, makes, breaks)) {
            error = LineError(lineNo, "unknown key '" + key + "'");
            return false;
        }
        // makes a millisecond apart, the releases 20 ms after the press
        uint64_t start = tick == lastKeyTick ? std::max(at, keyCursor) : at;
        // With 'a' and 'b' on one tick, 'a' goes down at 0 ms and up at 20 ms, leaving the cursor
        // at 21 ms, where 'b' starts. A line with +0 counts as the same tick too.
        uint64_t t = start;
        for (uint8_t c : makes) {
            out.scans.push_back(ScriptScan{t, c});
            t += 1'000'000;
        }
        // This also applies when a list is empty: a raw release goes in 20 ms after its start, and
        // a raw press holds back the next key of its tick by 20 ms.
        t = std::max(t, start + 20'000'000);
        for (uint8_t c : breaks) {
            out.scans.push_back(ScriptScan{t, c});
            t += 1'000'000;
        }
        lastKeyTick = tick;
        keyCursor = t;
    }
    return true;
}

}  // namespace vpc

// Key scripts of the headless runner: one event a line, "TICK KEY" with TICK in timer ticks from
// the start of the program, or "+N KEY" for N ticks after the previous event; "TICK mouse DX DY
// BUTTONS" moves the mouse. Blank lines and lines starting with # are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

// The largest tick (absolute or reached by relative steps) and number a script may hold: about
// seven years of timer ticks, far from any overflow of machine time.
constexpr long long kMaxScriptNumber = 0xFFFFFFFFLL;
// The largest mouse step of one event.
constexpr long long kMaxMouseStep = 32767;

struct ScriptScan {
    uint64_t at;   // machine time
    uint8_t code;  // set-1 scan code
};

struct ScriptMouse {
    uint64_t at;
    int dx, dy;
    uint8_t buttons;
};

struct KeyScript {
    std::vector<ScriptScan> scans;
    std::vector<ScriptMouse> mouse;
};

// The make and break codes a key name stands for, or false for an unknown name.
bool KeyNameToScans(const std::string& name, std::vector<uint8_t>& makes, std::vector<uint8_t>& breaks);
// Parse a whole script; on a bad line, error says which and why.
bool ParseKeyScript(const std::string& text, KeyScript& out, std::string& error);

}  // namespace vpc

// The BIOS keyboard: interrupt 9 turns set-1 scan codes into (character, scan code) entries of
// the ring in the BIOS data area; int 16h reads and tests the ring; the run-time library's key
// read keeps the scan code of an extended key for the next read.
#include "platform/keyboard.h"

#include "platform/machine.h"
#include "platform/programs.h"

namespace vpc {

namespace {

// Shift flag bits at 0040:0017.
constexpr uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
constexpr uint8_t kCapsLock = 0x40;

// One main key's characters in three shift states. A 0 in ctrl means the combination makes no
// entry at all, so Ctrl+1 puts nothing in the ring.
struct KeyChars {
    uint8_t normal, shifted, ctrl;
};

// Characters of the main keys by scan code (0: no character: the entry is 0 with the scan code).
constexpr KeyChars kKeys[0x59] = {
    {0, 0, 0},        {27, 27, 27},     {'1', '!', 0},    {'2', '@', 0},    {'3', '#', 0},
    {'4', '$', 0},    {'5', '%', 0},    {'6', '^', 30},   {'7', '&', 0},    {'8', '*', 0},
    {'9', '(', 0},    {'0', ')', 0},    {'-', '_', 31},   {'=', '+', 0},    {8, 8, 127},
    {9, 0, 0},        {'q', 'Q', 17},   {'w', 'W', 23},   {'e', 'E', 5},    {'r', 'R', 18},
    {'t', 'T', 20},   {'y', 'Y', 25},   {'u', 'U', 21},   {'i', 'I', 9},    {'o', 'O', 15},
    {'p', 'P', 16},   {'[', '{', 27},   {']', '}', 29},   {13, 13, 10},     {0, 0, 0},
    {'a', 'A', 1},    {'s', 'S', 19},   {'d', 'D', 4},    {'f', 'F', 6},    {'g', 'G', 7},
    {'h', 'H', 8},    {'j', 'J', 10},   {'k', 'K', 11},   {'l', 'L', 12},   {';', ':', 0},
    {'\'', '"', 0},   {'`', '~', 0},    {0, 0, 0},        {'\\', '|', 28},  {'z', 'Z', 26},
    {'x', 'X', 24},   {'c', 'C', 3},    {'v', 'V', 22},   {'b', 'B', 2},    {'n', 'N', 14},
    {'m', 'M', 13},   {',', '<', 0},    {'.', '>', 0},    {'/', '?', 0},    {0, 0, 0},
    {'*', '*', 0},    {0, 0, 0},        {' ', ' ', ' '},  {0, 0, 0},        {0, 0, 0},
    {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {0, 0, 0},
    {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {0, 0, 0},
    {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {'-', '-', 0},    {0, 0, 0},
    {0, 0, 0},        {0, 0, 0},        {'+', '+', 0},    {0, 0, 0},        {0, 0, 0},
    {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {0, 0, 0},
    {0, 0, 0},        {0, 0, 0},        {0, 0, 0},        {0, 0, 0},
};

bool IsLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The entry a make code gives under the present shift state; false when it gives none.
bool TranslateMake(uint8_t code, bool extended, uint8_t flags, uint8_t& ch, uint8_t& scan) {
    bool alt = flags & kAlt, ctrl = flags & kCtrl, shift = flags & (kLeftShift | kRightShift);
    scan = code;
    // Prefixed codes come first because the same numbers mean other keys without the prefix: 48h
    // gives E0h/48h here, but 0/48h as a keypad key further down.
    if (extended) {
        switch (code) {
            case 0x1C: ch = ctrl ? 10 : 13; scan = 0xE0; return true;  // keypad Enter
            case 0x35: ch = '/'; scan = 0xE0; return true;             // keypad slash
            case 0x47: case 0x48: case 0x49: case 0x4B: case 0x4D:
            case 0x4F: case 0x50: case 0x51: case 0x52: case 0x53:
                ch = alt ? 0 : 0xE0;  // grey cursor keys
                // Alt moves the scan code to a range of its own: 48h becomes 98h.
                if (alt) scan = static_cast<uint8_t>(code + 0x50);
                return true;
            default:
                return false;
        }
    }
    if (code >= 0x3B && code <= 0x44) {  // F1..F10
        ch = 0;
        // Alt wins over Ctrl, and Ctrl over Shift. F1 (3Bh) gives 3Bh plain, 54h with Shift, 5Eh
        // with Ctrl and 68h with Alt.
        scan = static_cast<uint8_t>(alt ? code + 0x2D : ctrl ? code + 0x23 : shift ? code + 0x19 : code);
        return true;
    }
    if (code == 0x57 || code == 0x58) {  // F11, F12
        ch = 0;
        // F11 (57h) gives 85h plain, 87h with Shift, 89h with Ctrl and 8Bh with Alt.
        scan = static_cast<uint8_t>(code + 0x2E + (alt ? 6 : ctrl ? 4 : shift ? 2 : 0));
        return true;
    }
    // 4Ah and 4Eh are left out because keypad minus and plus take their characters from the table.
    if (code >= 0x47 && code <= 0x53 && code != 0x4A && code != 0x4E) {  // keypad as cursor keys
        ch = 0;
        return true;
    }
    if (code >= sizeof(kKeys) / sizeof(kKeys[0])) return false;
    const KeyChars& k = kKeys[code];
    if (alt) {
        if (code >= 0x02 && code <= 0x0D) {  // Alt+1..Alt+0, Alt+-, Alt+=
            ch = 0;
            // Alt+1 (02h) gives 78h and Alt+= (0Dh) gives 83h.
            scan = static_cast<uint8_t>(code + 0x76);
            return true;
        }
        // These keys keep their own scan code with character 0, so Alt+A is 0/1Eh; the space bar
        // alone keeps its character.
        if (IsLetter(k.normal) || code == 0x01 || code == 0x0E || code == 0x1C || code == 0x39) {
            ch = code == 0x39 ? ' ' : 0;
            return true;
        }
        return false;
    }
    if (ctrl) {
        if (k.ctrl == 0) return false;
        ch = k.ctrl;
        return true;
    }
    if (k.normal == 0 && k.shifted == 0) {
        if (code == 0x0F && shift) { ch = 0; return true; }  // Shift+Tab
        return false;
    }
    bool upper = shift;
    // Caps Lock inverts Shift for letters only: with both on, A gives 'a', while the 1 key still
    // gives '!'.
    if (IsLetter(k.normal) && (flags & kCapsLock)) upper = !upper;
    ch = upper ? k.shifted : k.normal;
    if (code == 0x0F && shift) ch = 0;
    return true;
}

// The second half of an extended key. pending is true only from the read that returned 0 until the
// read that returns scan.
struct RtlKeyState {
    bool pending = false;
    uint8_t scan = 0;
};

}  // namespace

// Equal head and tail mean empty, which is why BiosRingAppend never fills the last free slot.
bool BiosRingEmpty(const Machine& m) {
    auto word = [&](uint16_t o) { return static_cast<uint16_t>(m.bda[o] | (m.bda[o + 1] << 8)); };
    return word(kBdaKbdHead) == word(kBdaKbdTail);
}

bool BiosRingAppend(Machine& m, uint8_t ch, uint8_t scan) {
    uint16_t start = BdaWord(kBdaKbdBufStart), end = BdaWord(kBdaKbdBufEnd);
    // The bounds are read from the data area and used as indexes into it, so unusable ones fall
    // back to the standard ring.
    if (start < 0x1E || end > 0xFE || start >= end) {
        start = kBdaKbdRingStart;
        end = kBdaKbdRingEnd;
    }
    uint16_t tail = BdaWord(kBdaKbdTail), head = BdaWord(kBdaKbdHead);
    if (tail < start || tail + 2 > end) tail = start;  // a stray tail word: start over
    uint16_t next = static_cast<uint16_t>(tail + 2);
    if (next >= end) next = start;
    // Tested before anything is stored: moving the tail onto the head would make a full ring look
    // empty. A ring from 1Eh to 3Eh has 16 slots and so holds 15 keys.
    if (next == head) return false;  // full: the key is lost
    m.bda[tail] = ch;
    m.bda[tail + 1] = scan;
    SetBdaWord(kBdaKbdTail, next);
    return true;
}

// Handles one byte per interrupt. A prefixed key takes two interrupts, and e0Prefix carries the
// prefix from the first to the second. Both paths end with 20h to port 20h, the end-of-interrupt
// command, without which the interrupt controller would hold back further keyboard interrupts.
void BiosKeyboardIrq(Regs&) {
    Machine& m = Pc();
    uint8_t code = PortIn(0x60);
    uint8_t& flags = m.bda[kBdaShiftFlags];
    // Tested before bit 7 is split off, or the prefix would pass for the release of key 60h.
    if (code == 0xE0) {
        m.kbc.e0Prefix = true;
        PortOut(0x20, 0x20);
        return;
    }
    bool extended = m.kbc.e0Prefix;
    m.kbc.e0Prefix = false;
    bool release = code & 0x80;
    uint8_t make = code & 0x7F;
    auto setFlag = [&](uint8_t bit, bool on) { flags = static_cast<uint8_t>(on ? (flags | bit) : (flags & ~bit)); };
    switch (make) {
        case 0x2A:
            // Keyboards send prefixed shift codes around some grey keys; they are no real Shift
            // presses and must not change the flag.
            if (!extended) setFlag(kLeftShift, !release);
            break;
        case 0x36:
            if (!extended) setFlag(kRightShift, !release);
            break;
        case 0x1D:
            setFlag(kCtrl, !release);
            break;
        case 0x38:
            setFlag(kAlt, !release);
            break;
        case 0x3A:
            if (!release) flags ^= kCapsLock;
            break;
        default:
            if (!release) {
                uint8_t ch = 0, scan = 0;
                // A full ring drops the key silently, as the result is not looked at.
                if (TranslateMake(make, extended, flags, ch, scan)) BiosRingAppend(m, ch, scan);
            }
            break;
    }
    PortOut(0x20, 0x20);
}

void BiosKeyService(Regs& r) {
    Machine& m = Pc();
    uint8_t fn = r.ah();
    bool enhanced = fn == 0x10 || fn == 0x11;
    // Packs an entry as AX, character low and scan code high. Through the old services a grey Up
    // (E0h/48h) reads as 4800h and keypad slash ('/'/E0h) as 352Fh.
    auto entry = [&](uint16_t head) {
        uint8_t ch = m.bda[head], scan = m.bda[head + 1];
        if (!enhanced) {  // the old services hide the grey-key markers
            if (ch == 0xE0 && scan != 0) ch = 0;
            if (scan == 0xE0) scan = ch == '/' ? 0x35 : 0x1C;
        }
        return static_cast<uint16_t>(ch | (scan << 8));
    };
    switch (fn) {
        case 0x00:
        case 0x10: {
            Yield(kBiosCallCostNs);
            while (BiosRingEmpty(m)) WaitForEvent(YieldKind::Poll);
            uint16_t head = BdaWord(kBdaKbdHead);
            uint16_t start = BdaWord(kBdaKbdBufStart), end = BdaWord(kBdaKbdBufEnd);
            // The same fallback as in BiosRingAppend; reader and writer must agree on the bounds
            // or they would wrap at different places.
            if (start < 0x1E || end > 0xFE || start >= end) { start = kBdaKbdRingStart; end = kBdaKbdRingEnd; }
            if (head < start || head + 2 > end) head = start;
            r.ax = entry(head);
            uint16_t next = static_cast<uint16_t>(head + 2);
            SetBdaWord(kBdaKbdHead, next >= end ? start : next);
            return;
        }
        case 0x01:
        case 0x11:
            Yield(kPollCostNs, YieldKind::Poll);
            // The head stays where it is, so the reported key is still there for the next read.
            // With an empty ring AX is left unchanged.
            r.zero = BiosRingEmpty(m);
            if (!r.zero) {
                uint16_t head = BdaWord(kBdaKbdHead);
                if (head < 0x1E || head > 0xFE) head = kBdaKbdRingStart;
                r.ax = entry(head);
            }
            return;
        case 0x02:
            Yield(kBiosCallCostNs);
            r.setAl(m.bda[kBdaShiftFlags]);
            return;
        default:
            Yield(kBiosCallCostNs);
            return;
    }
}

// A waiting scan code counts as a key, so a loop that tests before each read also gets the second
// half.
bool KeyPressed() {
    RtlKeyState& k = ProgramState<RtlKeyState>();
    if (k.pending) {
        Yield(kPollCostNs);
        return true;
    }
    Regs r;
    r.setAh(0x01);
    Intr(0x16, r);
    return !r.zero;
}

// An extended key takes two calls: F1 returns 0, then 3Bh. Service 00h is used, so grey cursor
// keys also start with 0 and not E0h.
uint8_t ReadKeyByte() {
    RtlKeyState& k = ProgramState<RtlKeyState>();
    if (k.pending) {
        k.pending = false;
        Yield(kPollCostNs);
        return k.scan;
    }
    Regs r;
    r.setAh(0x00);
    Intr(0x16, r);
    uint8_t ch = r.al();
    if (ch == 0) {
        k.pending = true;
        k.scan = r.ah();
    }
    return ch;
}

// Where char is signed, scan codes from 80h up come out negative; ReadKeyByte returns them
// unsigned.
char ReadKey() { return static_cast<char>(ReadKeyByte()); }

}  // namespace vpc

/*
 * Keeps the state of a mouse driver in the machine's MouseDevice and serves it from two sides.
 * Programs call in through registers to read or set the position, the ratios and the event
 * handler. Queued host events come in through MouseDeliver, which turns mickeys into a clamped
 * position, works out what changed and calls the handler if its mask asks for that.
 */
#include "platform/mouse.h"

#include <algorithm>

#include "platform/machine.h"

namespace vpc {

namespace {

constexpr int kVirtualWidth = 640;
constexpr int kVirtualHeight = 200;
constexpr uint16_t kButtonCount = 2;

// Bit 15 is dropped first, so 0x8000 also becomes 1.
uint16_t RatioFrom(uint16_t value) {
    const auto ratio = static_cast<uint16_t>(value & 0x7FFF);
    return ratio == 0 ? 1 : ratio;  // no division by zero
}

// Negative mickeys become two's complement: -3 gives 0xFFFD.
uint16_t Word(int value) { return static_cast<uint16_t>(value & 0xFFFF); }

// Move one axis by a number of mickeys; the remainder is kept in eighths of a mickey.
int MoveAxis(int& remainder, int position, int mickeys, uint16_t ratio, int size) {
    // With ratio 16, 3 mickeys are 24 eighths: 1 pixel, 8 kept. The next 3 make 32: 2 pixels,
    // nothing kept.
    const int64_t eighths = int64_t{remainder} + int64_t{mickeys} * 8;
    const int64_t pixels = eighths / ratio;  // towards zero, so both directions step alike
    remainder = static_cast<int>(eighths - pixels * ratio);
    const int64_t moved = int64_t{position} + pixels;
    if (moved < 0 || moved >= size) remainder = 0;  // at the edge the motion is spent
    return static_cast<int>(std::clamp<int64_t>(moved, 0, size - 1));
}

// Button state and queued events survive a reset.
void ResetDriver(MouseDevice& d) {
    d.x = kVirtualWidth / 2;
    d.y = kVirtualHeight / 2;
    d.mickeyX = 0;
    d.mickeyY = 0;
    d.ratioX = 8;
    d.ratioY = 16;
    d.callMask = 0;
    d.handler.reset();
    d.handlerArg.reset();
}

// Compares two button states: from 1 to 2 gives left released and right pressed, 4 + 8 = 12.
uint16_t ButtonConditions(uint8_t before, uint8_t after) {
    const auto pressed = static_cast<uint8_t>(after & ~before);
    const auto released = static_cast<uint8_t>(before & ~after);
    uint16_t bits = 0;
    if (pressed & 1) bits |= kMouseLeftPressed;
    if (released & 1) bits |= kMouseLeftReleased;
    if (pressed & 2) bits |= kMouseRightPressed;
    if (released & 2) bits |= kMouseRightReleased;
    return bits;
}

}  // namespace

void MouseDriverInt(Regs& r) {
    MouseDevice& d = Pc().mouse;
    if (!d.present) return;  // no driver: the call changes nothing, so AX = 0 says "absent"
    switch (r.ax) {
        case 0x00:  // reset and detect
        case 0x21:  // software reset
            ResetDriver(d);
            r.ax = 0xFFFF;
            r.bx = kButtonCount;
            break;
        case 0x01:  // show cursor
        case 0x02:  // hide cursor
            break;
        case 0x03:
            r.bx = d.buttons;
            r.cx = Word(d.x);
            r.dx = Word(d.y);
            break;
        case 0x04:
            // CX and DX are unsigned, so only the upper edge needs a limit.
            d.x = std::min<int>(r.cx, kVirtualWidth - 1);
            d.y = std::min<int>(r.dx, kVirtualHeight - 1);
            d.mickeyX = 0;
            d.mickeyY = 0;
            break;
        case 0x0C:
            d.callMask = r.cx;
            // An empty handlerArg therefore removes the current handler.
            d.handler = std::move(d.handlerArg);
            d.handlerArg.reset();
            break;
        case 0x0F:
            d.ratioX = RatioFrom(r.cx);
            d.ratioY = RatioFrom(r.dx);
            break;
        default:
            break;
    }
}

void MouseDeliver(Machine& m, const MouseEvent& e) {
    MouseDevice& d = m.mouse;
    if (!d.present) return;
    const int oldX = d.x, oldY = d.y;
    d.x = MoveAxis(d.mickeyX, d.x, e.dx, d.ratioX, kVirtualWidth);
    d.y = MoveAxis(d.mickeyY, d.y, e.dy, d.ratioY, kVirtualHeight);
    const auto buttons = static_cast<uint8_t>(e.buttons & 3);
    uint16_t conditions = ButtonConditions(d.buttons, buttons);
    // Motion smaller than a pixel, or against an edge, doesn't count as a move.
    if (d.x != oldX || d.y != oldY) conditions |= kMouseMoved;
    // Stored before the mask test, so the next event is compared with this one even when no
    // handler runs.
    d.buttons = buttons;
    if ((conditions & d.callMask) == 0 || !d.handler) return;
    const MouseHandler handler = d.handler;  // the handler may replace itself
    Regs r;
    r.ax = conditions;
    r.bx = d.buttons;
    r.cx = Word(d.x);
    r.dx = Word(d.y);
    r.si = Word(e.dy);
    r.di = Word(e.dx);
    InterruptsOff off;
    (*handler)(r);
}

// Unlike ResetDriver, this keeps position, remainders and ratios.
void MouseResetDriver(Machine& m) {
    m.mouse.callMask = 0;
    m.mouse.handler.reset();
    m.mouse.handlerArg.reset();
}

void MouseSetHandler(uint16_t mask, const Vector& handler) {
    Pc().mouse.handlerArg = handler.fn;
    Regs r;
    r.ax = 0x0C;
    r.cx = mask;
    Intr(0x33, r);
    Pc().mouse.handlerArg.reset();  // not taken when no driver answered
}

}  // namespace vpc

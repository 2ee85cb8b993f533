// Mouse driver behind interrupt 33h: functions 0 (reset and detect), 0Ch (event handler with a
// call mask; mask 0 stops it) and 0Fh (mickey-to-pixel ratio), with 1 and 2 (cursor shown or
// hidden: no cursor is drawn), 3 (position and buttons), 4 (set position) and 21h (software
// reset). The event handler is called at yield points, with interrupts held back, AX = the
// condition bits of the event, BX = buttons, CX = x, DX = y, SI/DI = the event's vertical and
// horizontal mickeys.
//
// Positions are in the driver's virtual screen of 640 x 200, as real drivers keep it for the
// 320-pixel modes (x counts in steps of 1 virtual pixel, so it runs 0..639 while the picture is
// 320 wide). A move of d mickeys moves d * 8 / ratio virtual pixels; the part of a pixel that is
// left over is kept for the next move, and the position is clamped to the screen.
//
// Condition bits: 1 moved, 2 left pressed, 4 left released, 8 right pressed, 16 right released.
// The handler is called when the event's bits meet the call mask, and it is told all of them.
//
// The handler's far address (ES:DX of function 0Ch) cannot travel in a Regs: the caller puts the
// handler in MouseDevice::handlerArg before the call, and function 0Ch takes it from there
// (MouseSetHandler does both).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace vpc {

struct Machine;
struct Regs;
struct Vector;

// Mouse input queued for the mouse driver at a machine time.
struct MouseEvent {
    uint64_t at = 0;
    int dx = 0, dy = 0;   // mickeys
    uint8_t buttons = 0;  // bit 0 left, bit 1 right
};

using MouseHandler = std::shared_ptr<const std::function<void(Regs&)>>;

struct MouseDevice {
    bool present = true;
    int mickeyX = 0, mickeyY = 0;      // motion not yet turned into pixels, in eighths of a mickey
    int x = 320, y = 100;              // position in the driver's virtual screen (0..639, 0..199)
    uint16_t ratioX = 8, ratioY = 16;  // mickeys per 8 pixels
    uint8_t buttons = 0;
    uint16_t callMask = 0;
    MouseHandler handler;              // the event handler, or null
    MouseHandler handlerArg;           // ES:DX of the next function 0Ch call
    std::deque<MouseEvent> queue;      // host input not yet delivered
};

constexpr uint16_t kMouseMoved = 1;
constexpr uint16_t kMouseLeftPressed = 2;
constexpr uint16_t kMouseLeftReleased = 4;
constexpr uint16_t kMouseRightPressed = 8;
constexpr uint16_t kMouseRightReleased = 16;

void MouseDriverInt(Regs& r);                        // int 33h
void MouseDeliver(Machine& m, const MouseEvent& e);  // motion and buttons from the host
void MouseResetDriver(Machine& m);                   // drop the handler (backstop at a child's end)

// Int 33h function 0Ch with CX = mask and the handler as its far address.
void MouseSetHandler(uint16_t mask, const Vector& handler);

}  // namespace vpc

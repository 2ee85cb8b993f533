/*
 * Edits a short text in place by redrawing a filled box and the text over it after every change.
 * The blinking cursor is a real character at the end of the string, added and removed on alternate
 * passes of the loop. While no key waits, the form's idle action runs between key tests and so
 * sets the blink rate. Once a key arrives, the cursor comes off before the key is applied.
 */
#include "runtime/edit_name.h"

#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/frames.h"
#include "runtime/key_codes.h"

namespace {

constexpr char kCursor = '#';
constexpr int kIdleActionsPerBlink = 20;

bool EndsWithCursor(const std::string& name) { return !name.empty() && name.back() == kCursor; }

// At full capacity nothing is added, so a full name is shown without a cursor.
void AppendWithinCapacity(std::string& name, char c, size_t capacity) {
    if (name.size() < capacity) name.push_back(c);
}

struct EditBox {
    int16_t x, y, right;
    const EditNameForm* form;
};

void DrawBoxAndName(const EditBox& box, const std::string& name) {
    box.form->box(static_cast<int16_t>(box.x - 2), static_cast<int16_t>(box.y - 2), box.right,
                  static_cast<int16_t>(box.y + 8), box.form->boxColourOrType);
    vpc::SetColor(box.form->textColour);
    vpc::OutTextXY(box.x, box.y, name);
}

// The idle action until a key waits, at most 20 times; true when a key waits.
bool IdleUntilKey(EditIdleAction idle) {
    // The key test comes before each action, so a key waits for one action at most. With the 25 ms
    // action a blink phase lasts about 500 ms.
    for (int i = 0; i < kIdleActionsPerBlink; ++i) {
        if (vpc::KeyPressed()) return true;
        if (idle) idle();
    }
    return vpc::KeyPressed();
}

}  // namespace

void EditIdleWait25ms() { vpc::Delay(25); }
void EditIdleWait10ms() { vpc::Delay(10); }

const EditNameForm kVgaLevelNumberForm = {EditIdleWait25ms, FillBox, 192, 0, 150};
const EditNameForm kCgaLevelNumberForm = {EditIdleWait25ms, CgaFillBox, 192, 0, 150};
// Type 9 makes a solid box and text colour 0 cuts the letters out of it; width 0 derives the box
// from maxLen.
const EditNameForm kCgaTopTenNameForm = {nullptr, CgaFillBox, 9, 0, 0};
const EditNameForm kCgaShootingTopTenNameForm = {EditIdleWait10ms, CgaFillBox, 192, 120, 150};
const EditNameForm kCgaBlastTopTenNameForm = {EditIdleWait10ms, CgaFillBox, 0, 120, 150};

void EditName(int16_t x, int16_t y, int16_t maxLen, std::string& name, size_t capacity, const EditNameForm& form) {
    if (name.size() > capacity) name.resize(capacity);
    // The extra 8-pixel cell leaves room for the cursor after a full name: maxLen 20 gives 168.
    const int32_t width = form.boxWidth != 0 ? form.boxWidth : (static_cast<int32_t>(maxLen) + 1) * 8;
    const EditBox box{x, y, static_cast<int16_t>(x + width), &form};
    AppendWithinCapacity(name, kCursor, capacity);
    for (;;) {
        DrawBoxAndName(box, name);
        // The toggle follows the drawing, so the string now holds the next phase, not the one on
        // screen.
        if (EndsWithCursor(name)) name.pop_back();
        else AppendWithinCapacity(name, kCursor, capacity);
        if (!IdleUntilKey(form.idle)) continue;

        if (EndsWithCursor(name)) name.pop_back();
        const uint8_t c = vpc::ReadKeyByte();
        if (c >= kKeySpace) {
            if (static_cast<int32_t>(name.size()) != maxLen) AppendWithinCapacity(name, static_cast<char>(c), capacity);
            DrawBoxAndName(box, name);
        } else if (c == kKeyBackspace) {
            if (!name.empty()) name.pop_back();
            DrawBoxAndName(box, name);
        } else if (c == kKeyEnter || c == kKeyEsc) {
            // The last pass may have left the cursor on screen; this redraw removes it.
            DrawBoxAndName(box, name);
            return;
        }
    }
}

// The setup screen of the shooting game's VGA build.
#include "games/shooting/shooting_setup.h"

#include <array>
#include <vector>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_mouse.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "runtime/glyph.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"

namespace shooting {

namespace {

constexpr int kItems = 4;
constexpr uint16_t kChosenColour = 88, kItemColour = 192, kSwitchColour = 136;
constexpr uint8_t kGlyphOn = 13, kGlyphOff = 14;
constexpr int16_t kValueX = 125;
// With kValueX the patch spans 125 to 141 across and 65 to 80 down, both ends included. Its 16
// rows match the spacing of the items, so erasing one value leaves its neighbours alone.
constexpr int16_t kPatchY1 = 65, kPatchX2 = 141, kPatchY2 = 80;
constexpr uint16_t kCopyPut = 0;

struct SetupItem {
    int16_t y;
    std::array<uint8_t, 4> glyphs;  // 0: none
    int16_t valueY;                 // where the value's patch goes
};
constexpr std::array<SetupItem, kItems> kSetupItems = {{
    {64, {25, 26, 0, 0}, 65},
    {80, {27, 28, 0, 0}, 81},
    {96, {29, 30, 0, 0}, 97},
    {112, {31, 32, 33, 34}, 113},
}};

// Items count from 1 and the table from 0. The glyphs stand 16 pixels apart from x 20, and the
// first 0 ends the caption.
void DrawCaptions(int item, uint16_t colour) {
    if (item < 1 || item > kItems) return;
    const SetupItem& it = kSetupItems[static_cast<size_t>(item - 1)];
    for (size_t i = 0; i < it.glyphs.size() && it.glyphs[i] != 0; ++i)
        DrawGlyphShadow(static_cast<int16_t>(20 + 16 * i), it.y, it.glyphs[i], colour);
}

// Asked only for the switches, items 2 to 4; item 1 is a number and DrawValue handles it itself.
bool SwitchOf(int item) {
    const shootingframe::FrameResources& r = shootingframe::Resources();
    if (item == 2) return r.MusicOn;
    if (item == 3) return r.SoundEffectsOn;
    return Mouse().MouseOn;
}

// The value erased with the patch taken under the first one, then drawn again.
void DrawValue(int item, const std::vector<uint8_t>& patch) {
    const SetupItem& it = kSetupItems[static_cast<size_t>(item - 1)];
    vpc::PutImage(kValueX, it.valueY, patch.data(), kCopyPut);
    if (item == 1) {
        vpc::SetColor(15);
        vpc::OutTextXY(kValueX, 68, vpc::IntToStr(shootingframe::Frame().GameLevel, 2));
    } else {
        DrawGlyph(kValueX, static_cast<int16_t>(it.valueY), SwitchOf(item) ? kGlyphOn : kGlyphOff, kSwitchColour);
    }
}

// The step's direction matters only for the level; a switch flips whichever way it is pressed.
// Callers redraw with DrawValue afterwards, which reads the new state.
void ChangeValue(int item, int step) {
    if (item == 1) {
        int16_t& level = shootingframe::Frame().GameLevel;
        level = StepStartLevel(level, step);
    } else if (item == 2) {
        ToggleMusic();
    } else if (item == 3) {
        ToggleSoundEffects();
    } else {
        ToggleMouse();
    }
}

}  // namespace

int16_t StepStartLevel(int16_t level, int step) {
    // Passing either end lands on the opposite end whatever the step's size: 9 with a step of 3
    // gives 0, not 1.
    const int next = level + step;
    if (next > 10) return 0;
    if (next < 0) return 10;
    return static_cast<int16_t>(next);
}

void ToggleMusic() {
    bool& on = shootingframe::Resources().MusicOn;
    on = !on;
    shootingframe::PlayMusic(on ? shootingframe::kTableSong : shootingframe::kStopSong);
}

// PlaySample looks at this switch when it is called, so switching off silences later samples but
// does not cut one already sounding.
void ToggleSoundEffects() {
    bool& on = shootingframe::Resources().SoundEffectsOn;
    on = !on;
}

void ToggleMouse() { Mouse().MouseOn = !Mouse().MouseOn; }

// The old item is drawn first so that, when both are the same, the item ends in the chosen colour.
void ShootingSetupHighlight(int16_t newItem, int16_t oldItem) {
    DrawCaptions(oldItem, kItemColour);
    DrawCaptions(newItem, kChosenColour);
}

void ShootingSetupScreen() {
    FadeOut();
    vpc::ClearViewPort();
    shootingframe::ReadSetupPicture();
    for (int item = 1; item <= kItems; ++item) DrawCaptions(item, item == 1 ? kChosenColour : kItemColour);
    ShootingSetupHighlight(1, 1);
    // The patch must be taken after the picture is read and before the first DrawValue, or it
    // would carry a value's pixels and erasing would stamp them back.
    std::vector<uint8_t> patch(vpc::ImageSize(kValueX, kPatchY1, kPatchX2, kPatchY2));
    vpc::GetImage(kValueX, kPatchY1, kPatchX2, kPatchY2, patch.data());
    for (int item = 1; item <= kItems; ++item) DrawValue(item, patch);
    // Fading in comes last, so the screen appears with its captions and values complete.
    FadeInPalette();
    int item = 1;
    for (;;) {
        // The capital letters H, K, M and P are the arrows' scan codes, so typed they act the same.
        const uint8_t code = ReadKeyCode();
        if (code == kKeyEsc) return;
        const int old = item;
        if (code == kKeyEnter || code == kKeyRight) {
            ChangeValue(item, 1);
            DrawValue(item, patch);
        } else if (code == kKeyLeft) {
            ChangeValue(item, -1);
            DrawValue(item, patch);
        } else if (code == kKeyDown) {
            // Down from item 4 gives 4 % 4 + 1 = 1; up from item 1 goes to 4.
            item = item % kItems + 1;
            ShootingSetupHighlight(static_cast<int16_t>(item), static_cast<int16_t>(old));
        } else if (code == kKeyUp) {
            item = item == 1 ? kItems : item - 1;
            ShootingSetupHighlight(static_cast<int16_t>(item), static_cast<int16_t>(old));
        }
    }
}

}  // namespace shooting

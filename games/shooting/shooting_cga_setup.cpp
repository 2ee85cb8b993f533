// The shooting game's setup screen on CGA (menu item 3): frames and glyphs of the CGA kit, the
// start level, the music and the sound effects (no mouse), a help box on the right. Right and
// Left change the chosen item's value, Down and Up choose the item; Esc leaves.
#include <cstdint>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_game.h"
#include "platform/bgi.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/key_codes.h"

namespace shooting {

namespace {

constexpr int kItems = 3;
constexpr int16_t kValueX = 130;
constexpr int16_t kOnGlyph = 13, kOffGlyph = 14;

int16_t ItemY(int item) { return static_cast<int16_t>(20 * item + 40); }

void ShowLevelValue() {
    vpc::OutTextXY(kValueX, ItemY(1), vpc::IntToStr(shootingframe::Frame().GameLevel));
}

void ShowSwitch(int item, bool on) { CgaDrawGlyph(kValueX, ItemY(item), on ? kOnGlyph : kOffGlyph); }

void ClearValue(int item) {
    CgaFillBox(kValueX, ItemY(item), 160, static_cast<int16_t>(ItemY(item) + 15), 0);
}

void DrawScreen() {
    const shootingframe::FrameResources& res = shootingframe::Resources();
    vpc::ClearViewPort();
    CgaShadeFrame(0, 0, 319, 199);
    CgaShadeFrame(120, 10, 200, 43);
    CgaRidgeFrame(20, 54, 100, 79);
    CgaRidgeFrame(170, 53, 300, 163);
    CgaDrawGlyph(220, 65, 50);
    CgaDrawGlyph(240, 65, 51);
    // The help: three lines of five glyphs.
    for (int line = 0; line < 3; ++line)
        for (int i = 0; i < 5; ++i)
            CgaDrawGlyph(static_cast<int16_t>(190 + 17 * i), static_cast<int16_t>(90 + 20 * line), static_cast<int16_t>(52 + 5 * line + i));
    CgaDrawGlyph(140, 20, 5);
    CgaDrawGlyph(164, 20, 6);
    for (int item = 1; item <= kItems; ++item) {
        const int16_t first = static_cast<int16_t>(23 + 2 * item);  // 25, 27, 29
        CgaDrawGlyph(30, ItemY(item), first);
        CgaDrawGlyph(50, ItemY(item), static_cast<int16_t>(first + 1));
    }
    ShowLevelValue();
    ShowSwitch(2, res.MusicOn);
    ShowSwitch(3, res.SoundEffectsOn);
}

// Right (step 1) or Left (step -1) on the item: the level wraps within 0-10, a switch toggles.
void ChangeValue(int item, int step) {
    shootingframe::FrameResources& res = shootingframe::Resources();
    ClearValue(item);
    if (item == 1) {
        int16_t& level = shootingframe::Frame().GameLevel;
        level = static_cast<int16_t>(level + step);
        if (level > 10) level = 0;
        if (level < 0) level = 10;
        ShowLevelValue();
    } else if (item == 2) {
        res.MusicOn = !res.MusicOn;
        ShowSwitch(2, res.MusicOn);
        shootingframe::PlayMusic(res.MusicOn ? shootingframe::kTableSong : shootingframe::kStopSong);
    } else {
        res.SoundEffectsOn = !res.SoundEffectsOn;
        ShowSwitch(3, res.SoundEffectsOn);
    }
}

}  // namespace

void ShootingCgaSetupScreen() {
    DrawScreen();
    int item = 1, previous = 1;
    for (;;) {
        const uint8_t code = ReadKeyCode();
        if (code == kKeyEsc) return;
        switch (code) {
            case kKeyRight: ChangeValue(item, 1); break;
            case kKeyLeft: ChangeValue(item, -1); break;
            case kKeyDown:
                previous = item;
                item = item % kItems + 1;
                break;
            case kKeyUp:
                previous = item;
                item = item == 1 ? kItems : item - 1;
                break;
            default:  // Enter too changes nothing here, as the CGA screen always had it
                break;
        }
        // After every key, whatever it did, the marker frame is taken off the previous item
        // and drawn round the chosen one.
        CgaEraseFrame(20, static_cast<int16_t>(20 * previous + 34), 100, static_cast<int16_t>(20 * previous + 59));
        CgaRidgeFrame(20, static_cast<int16_t>(20 * item + 34), 100, static_cast<int16_t>(20 * item + 59));
    }
}

}  // namespace shooting

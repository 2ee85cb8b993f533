/*
 * Lets the player change the start level, music and sound effects on a VGA or a CGA screen. Each
 * screen is drawn once and then reads keys until Esc. ApplyKey changes the setting or the current
 * row, and the screen repaints from the result. Changes go straight into Settings(), so Esc leaves
 * them in place, and a music change is heard at once when a chip is present. VGA repaints a value
 * over a piece of background captured before the first value was drawn, CGA over a filled box.
 */
#include "games/balloon/frame/settings_screen.h"

#include <array>

#include "games/balloon/frame/frame.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/blit.h"
#include "runtime/cga_kit.h"
#include "runtime/glyph.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"
#include "sound/music_unit.h"

namespace gameframe {

namespace {

constexpr int kRows = 3;
constexpr int16_t kOnGlyph = 13, kOffGlyph = 14;

// --- the settings and the keys (both screens) ----------------------------------------------

// Right or Left on a row: the start level steps with wrap-around; music and sound effects
// toggle either way. Music starts the song in the buffer from its beginning, or stops it.
void ChangeValue(int row, int step) {
    GameSettings& s = Settings();
    if (row == 1) {
        s.StartLevel = StepStartLevel(s.StartLevel, s.LevelLimit, step);
    } else if (row == 2) {
        ToggleMusic();
    } else {
        s.SoundEffectsOn = !s.SoundEffectsOn;
    }
}

// What one key did on the screen.
struct KeyEffect {
    int changedRow = 0;  // the row whose value changed, 0 for none
    bool rowMoved = false;
};

KeyEffect ApplyKey(uint8_t code, int& current, int& previous) {
    KeyEffect effect;
    switch (code) {
        case kKeyRight:
        case kKeyLeft:
            ChangeValue(current, code == kKeyRight ? 1 : -1);
            effect.changedRow = current;
            break;
        case kKeyDown:
            // The row being left is noted before current moves, because the screens need it to
            // take the old mark away.
            previous = current;
            // Rows count from 1: row 1 gives 1 % 3 + 1 = 2, and row 3 gives 3 % 3 + 1 = 1, back at
            // the top.
            current = current % kRows + 1;
            effect.rowMoved = true;
            break;
        case kKeyUp:
            previous = current;
            current = current == 1 ? kRows : current - 1;
            effect.rowMoved = true;
            break;
        default:
            break;
    }
    return effect;
}

int16_t SwitchGlyph(bool on) { return on ? kOnGlyph : kOffGlyph; }

// --- VGA -------------------------------------------------------------------------------------

constexpr uint16_t kCaptionColour = 192, kCurrentCaptionColour = 88;
constexpr uint16_t kLevelTextColour = 15, kSwitchColour = 136;

struct RowCaptions {
    int16_t y;
    int16_t glyphs[2];
};
constexpr RowCaptions kVgaCaptions[kRows] = {{64, {69, 70}}, {80, {27, 28}}, {96, {29, 30}}};
constexpr int16_t kCaptionX[2] = {30, 58};

// The value places: the background patch goes back at (125, kValueTop[row]). The patch is
// three digits wide (125-149), so a level of three digits leaves nothing behind when it turns
// into one of fewer.
constexpr int16_t kValueX = 125;
// Indexed by the row itself, 1 to 3, with entry 0 as filler; kVgaCaptions has no filler and is
// indexed with row - 1.
constexpr int16_t kValueTop[kRows + 1] = {0, 65, 81, 97};
constexpr int16_t kPatchWidth = 25, kPatchHeight = 16;
constexpr int16_t kLevelTextY = 68;
using ValuePatch = std::array<uint8_t, ImageBlockBytes(kPatchWidth, kPatchHeight)>;

constexpr const char* kSetupPicture = "SETUP.PIC";

void DrawRowCaptions(int row, uint16_t colour) {
    // SettingsHighlight passes its caller's rows on unchecked, and a row outside 1 to 3 must not
    // index the table.
    if (row < 1 || row > kRows) return;
    const RowCaptions& r = kVgaCaptions[row - 1];
    for (int i = 0; i < 2; ++i) DrawGlyphShadow(kCaptionX[i], r.y, r.glyphs[i], colour);
}

void DrawVgaValue(int row) {
    const GameSettings& s = Settings();
    if (row == 1) {
        vpc::SetColor(kLevelTextColour);
        vpc::OutTextXY(kValueX, kLevelTextY, vpc::IntToStr(s.StartLevel));
    } else {
        DrawGlyph(kValueX, kValueTop[row], SwitchGlyph(row == 2 ? s.MusicOn : s.SoundEffectsOn), kSwitchColour);
    }
}

void RepaintVgaValue(int row, const ValuePatch& patch) {
    // The patch was captured at row 1 but goes back at whichever row changed, which relies on the
    // picture looking the same behind all three values.
    vpc::PutImage(kValueX, kValueTop[row], patch.data(), vpc::CopyPut);
    DrawVgaValue(row);
}


// --- CGA -------------------------------------------------------------------------------------

constexpr int16_t kCgaLevelColour = 1;
constexpr int16_t kCgaValueX = 130;
constexpr int16_t kCgaValueY[kRows + 1] = {0, 60, 80, 100};

struct CgaCaption {
    int16_t x, y, glyph;
};
constexpr CgaCaption kCgaCaptions[] = {
    {140, 20, 5}, {164, 20, 6},                               // title
    {220, 65, 50}, {240, 65, 51},                             // key-help title
    {30, 60, 69}, {50, 60, 70}, {30, 80, 27}, {50, 80, 28}, {30, 100, 29}, {50, 100, 30},  // rows
};

void DrawCgaValue(int row) {
    const GameSettings& s = Settings();
    if (row == 1) {
        vpc::SetColor(kCgaLevelColour);
        vpc::OutTextXY(kCgaValueX, kCgaValueY[1], vpc::IntToStr(s.StartLevel));
    } else {
        CgaDrawGlyph(kCgaValueX, kCgaValueY[row], SwitchGlyph(row == 2 ? s.MusicOn : s.SoundEffectsOn));
    }
}

void RepaintCgaValue(int row) {
    const int16_t y = kCgaValueY[row];
    // Without this a level going from 10 to 9 would keep its old second digit, since the number is
    // printed without padding.
    CgaFillBox(kCgaValueX, y, 160, static_cast<int16_t>(y + 15), 0);
    DrawCgaValue(row);
}

int16_t CgaMarkTop(int row) { return static_cast<int16_t>(34 + 20 * row); }
int16_t CgaMarkBottom(int row) { return static_cast<int16_t>(59 + 20 * row); }

void DrawCgaScreen() {
    vpc::ClearViewPort();
    CgaShadeFrame(0, 0, 319, 199);
    CgaShadeFrame(120, 10, 200, 43);
    CgaRidgeFrame(170, 53, 300, 163);
    for (const CgaCaption& c : kCgaCaptions) CgaDrawGlyph(c.x, c.y, c.glyph);
    // three help lines of five glyphs: 52-56, 57-61, 62-66
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < 5; ++i) {
            // For line = 1 and i = 2 this draws glyph 52 + 5 + 2 = 59 at x = 190 + 34 = 224, y =
            // 110.
            CgaDrawGlyph(static_cast<int16_t>(190 + 17 * i), static_cast<int16_t>(90 + 20 * line),
                         static_cast<int16_t>(52 + 5 * line + i));
        }
    }
    for (int row = 1; row <= kRows; ++row) DrawCgaValue(row);
}

}  // namespace

void ToggleMusic() {
    GameSettings& s = Settings();
    // The setting flips even when no music chip answers; only the calls that start or stop the
    // song depend on one.
    s.MusicOn = !s.MusicOn;
    if (MusicPresent()) {
        if (s.MusicOn) PlayLoadedMusic(true);
        else MusicStop();
    }
}

void LoadSetupPicture() {
    vpc::DosFile file;
    vpc::Assign(file, kSetupPicture);
    // A picture that cannot be opened leaves the screen as it was, and SettingsScreen still draws
    // its captions and values.
    if (!vpc::Reset(file, 1)) return;
    uint8_t* screen = vpc::Pc().vga.data();
    // This read only moves the file position past the header. The picture is read to the same
    // address next and overwrites those bytes.
    vpc::BlockRead(file, screen, kImageHeaderBytes);
    vpc::BlockRead(file, screen, vpc::kScreenBytes);
    vpc::Close(file);
}

int StepStartLevel(int level, int limit, int step) {
    // A limit below 1 counts as 1, so there is always a level to return.
    const int top = limit < 1 ? 1 : limit;
    const int next = level + step;
    // With a limit of 10, a step up from 10 gives 1 and a step down from 1 gives 10; with a limit
    // of 1 both give 1.
    if (next > top) return 1;
    if (next < 1) return top;
    return next;
}

void SettingsHighlight(int16_t newRow, int16_t oldRow) {
    // The old row comes first, so that when both rows are the same, as in the opening call, the
    // highlight colour is the one that stays.
    DrawRowCaptions(oldRow, kCaptionColour);
    DrawRowCaptions(newRow, kCurrentCaptionColour);
}

void SettingsScreen() {
    // The screen is faded out before anything is drawn, so the header bytes and the half-built
    // picture stay unseen until FadeFromBlack.
    FadeToBlack();
    vpc::ClearViewPort();
    LoadSetupPicture();
    for (int row = 1; row <= kRows; ++row) DrawRowCaptions(row, kCaptionColour);
    SettingsHighlight(1, 1);
    ValuePatch patch{};
    // Taken before any value is drawn; later it would contain the digits and bring them back at
    // every repaint. Both corners are included, so x runs from 125 to 149.
    vpc::GetImage(kValueX, kValueTop[1], static_cast<int16_t>(kValueX + kPatchWidth - 1),
                  static_cast<int16_t>(kValueTop[1] + kPatchHeight - 1), patch.data());
    for (int row = 1; row <= kRows; ++row) DrawVgaValue(row);
    FadeFromBlack(Frame().MenuPalette);

    int current = 1, previous = 1;
    for (uint8_t code = ReadKeyCode(); code != kKeyEsc; code = ReadKeyCode()) {
        const KeyEffect effect = ApplyKey(code, current, previous);
        if (effect.changedRow != 0) RepaintVgaValue(effect.changedRow, patch);
        if (effect.rowMoved) SettingsHighlight(static_cast<int16_t>(current), static_cast<int16_t>(previous));
    }
    FadeToBlack();
}

void CgaSettingsScreen() {
    DrawCgaScreen();
    int current = 1, previous = 1;
    CgaRidgeFrame(20, CgaMarkTop(current), 100, CgaMarkBottom(current));
    for (uint8_t code = ReadKeyCode(); code != kKeyEsc; code = ReadKeyCode()) {
        const KeyEffect effect = ApplyKey(code, current, previous);
        if (effect.changedRow != 0) RepaintCgaValue(effect.changedRow);
        // The old mark goes before the new one is drawn, because erasing second could cut into the
        // lines that neighbouring marks share. This runs after every key, so the current mark is
        // redrawn even when the row did not move.
        CgaEraseFrame(20, CgaMarkTop(previous), 100, CgaMarkBottom(previous));
        CgaRidgeFrame(20, CgaMarkTop(current), 100, CgaMarkBottom(current));
    }
}

}  // namespace gameframe

// The diamond game's options screen (title-menu item 2): seven rows over the shared setup
// picture: music, sound effects and special pieces on or off, then the colours, piece length,
// match length and speed a game starts with. Left and Right change the current row's value
// with wrap-around, Up and Down move between the rows (also wrapping), Esc leaves. Nothing
// is saved: the options live in memory until the program ends.
#include <array>

#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/settings_screen.h"
#include "games/balloon/frame/title_menu.h"
#include "games/diamond/diamond_game.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "runtime/blit.h"
#include "runtime/glyph.h"
#include "runtime/palette.h"

namespace diamond {

namespace {

constexpr int kRows = kOptionRows;
constexpr uint8_t kEsc = 27, kUp = 72, kLeft = 75, kRight = 77, kDown = 80;
constexpr uint16_t kCaptionColour = 192, kCurrentCaptionColour = 88;
constexpr uint16_t kSwitchColour = 136, kNumberColour = 15;
constexpr int16_t kOnGlyph = 13, kOffGlyph = 14;
// Rows are 16 pixels apart while the patch, y 65 to 79, is only 15 high, so restoring one row's
// value place never touches the next row's.
constexpr int16_t kValueX = 125, kFirstValueY = 65, kRowPitch = 16;
constexpr int16_t kPatchRight = 141, kPatchBottom = 79;

// Rows count from 1: row 1 has its caption at y 64 and its value at 65, row 7 at 160 and 161.
int16_t CaptionY(int row) { return static_cast<int16_t>(48 + kRowPitch * row); }
int16_t ValueY(int row) { return static_cast<int16_t>(kFirstValueY + kRowPitch * (row - 1)); }

// A row outside 1 to 7 is ignored, which keeps the table index row - 1 in bounds.
void DrawRowCaption(int row, uint16_t colour) {
    if (row < 1 || row > kRows) return;
    const OptionCaption& c = kOptionCaptions[row - 1];
    // two glyphs at x 20 and 68, four at x 20 + 16i
    for (int i = 0; i < c.count; ++i) {
        const int16_t x = static_cast<int16_t>(c.count == 2 ? 20 + 48 * i : 20 + 16 * i);
        DrawGlyphShadow(x, CaptionY(row), c.glyphs[i], colour);
    }
}

void DrawValue(int row) {
    if (IsSwitchRow(row)) {
        DrawGlyph(kValueX, ValueY(row), OptionValue(row) != 0 ? kOnGlyph : kOffGlyph, kSwitchColour);
        return;
    }
    vpc::SetColor(kNumberColour);
    // The text starts 3 pixels below the y that the switch glyphs use.
    vpc::OutTextXY(kValueX, static_cast<int16_t>(ValueY(row) + 3), vpc::IntToStr(OptionValue(row)));
}

// One patch of the picture clears every value place.
using ValuePatch = std::array<uint8_t, ImageBlockBytes(kPatchRight - kValueX + 1, kPatchBottom - kFirstValueY + 1)>;
// Holds picture pixels only after DiamondSetupScreen has grabbed them, so RedrawValue must not run
// before that.
ValuePatch& Patch() { return vpc::ProgramState<ValuePatch>(); }

// The background goes back first because OutTextXY paints only the strokes of the digits, and the
// old number would show through the new one.
void RedrawValue(int row) {
    vpc::PutImage(kValueX, ValueY(row), Patch().data(), vpc::CopyPut);
    DrawValue(row);
}

// OptionKeys calls this after value changes and unused keys too; the captions are repainted only
// when the row really changed.
void SelectMovedRow(int row, int previous, bool moved) {
    if (moved) DiamondSetupSelect(static_cast<int16_t>(row), static_cast<int16_t>(previous));
}

}  // namespace

// Entry row - 1 belongs to the row numbers used in OptionValue and ChangeOption, so reordering the
// rows means changing all three together.
const OptionCaption kOptionCaptions[kOptionRows] = {
    {{27, 28}, 2}, {{29, 30}, 2}, {{85, 86, 87, 88}, 4}, {{69, 70, 71, 72}, 4},
    {{77, 78, 79, 80}, 4}, {{81, 82, 83, 84}, 4}, {{25, 26}, 2},
};

bool IsSwitchRow(int row) { return row <= 3; }

int OptionValue(int row) {
    const DiamondOptions& o = Game().options;
    const gameframe::GameSettings& s = gameframe::Settings();
    switch (row) {
        case 1: return s.MusicOn;
        case 2: return s.SoundEffectsOn;
        case 3: return o.specialPiecesOn;
        case 4: return o.colours;
        case 5: return o.pieceLength;
        case 6: return o.matchLength;
        default: return o.speed;
    }
}

// The switch rows ignore step, so Left and Right both flip them; the number rows wrap within the
// limits given here.
void ChangeOption(int row, int step) {
    DiamondOptions& o = Game().options;
    gameframe::GameSettings& s = gameframe::Settings();
    switch (row) {
        case 1: gameframe::ToggleMusic(); break;
        case 2: s.SoundEffectsOn = !s.SoundEffectsOn; break;
        case 3: o.specialPiecesOn = !o.specialPiecesOn; break;
        case 4: o.colours = StepOption(o.colours, 3, 7, step); break;
        case 5: o.pieceLength = StepOption(o.pieceLength, 1, 4, step); break;
        case 6: o.matchLength = StepOption(o.matchLength, 2, 4, step); break;
        default: o.speed = StepOption(o.speed, 1, 9, step); break;
    }
}

void OptionKeys(void (*redrawValue)(int row), void (*afterKey)(int row, int previous, bool moved)) {
    int row = 1;
    for (;;) {
        uint8_t code = vpc::ReadKeyByte();
        // Arrow keys arrive as a 0 byte followed by a scan code, so the second byte is the one
        // compared.
        if (code == 0) code = vpc::ReadKeyByte();
        if (code == kEsc) return;
        const int previous = row;
        if (code == kRight || code == kLeft) {
            ChangeOption(row, code == kRight ? 1 : -1);
            redrawValue(row);
        } else if (code == kDown || code == kUp) {
            // Down from row 7 gives 7 % 7 + 1 = 1, and Up from row 1 gives 7.
            row = code == kDown ? row % kOptionRows + 1 : (row == 1 ? kOptionRows : row - 1);
        }
        afterKey(row, previous, row != previous);
    }
}

// The sum is an int, so stepping below 0 cannot wrap as a byte would. Speed 9 with step 1 gives
// 10, above the limit, and returns 1; speed 1 with step -1 gives 0 and returns 9.
uint8_t StepOption(uint8_t value, uint8_t low, uint8_t high, int step) {
    const int next = value + step;
    if (next > high) return low;
    if (next < low) return high;
    return static_cast<uint8_t>(next);
}

// The old row is painted first, so with equal arguments, as in the opening call, the row ends up
// highlighted.
void DiamondSetupSelect(int16_t newRow, int16_t oldRow) {
    DrawRowCaption(oldRow, kCaptionColour);
    DrawRowCaption(newRow, kCurrentCaptionColour);
}

void DiamondSetupScreen() {
    FadeToBlack();
    vpc::ClearViewPort();
    gameframe::LoadSetupPicture();
    for (int row = 1; row <= kRows; ++row) DrawRowCaption(row, kCaptionColour);
    DiamondSetupSelect(1, 1);
    // The patch must be taken after the picture is loaded and before any value is drawn, or a
    // value's pixels would be stamped into every row.
    vpc::GetImage(kValueX, kFirstValueY, kPatchRight, kPatchBottom, Patch().data());
    for (int row = 1; row <= kRows; ++row) vpc::PutImage(kValueX, ValueY(row), Patch().data(), vpc::CopyPut);
    for (int row = 1; row <= kRows; ++row) DrawValue(row);
    FadeFromBlack(gameframe::TitleMenuPalette());
    // Returns only on Esc; changes are already stored in the options by then, so there is nothing
    // to confirm or undo.
    OptionKeys(RedrawValue, SelectMovedRow);
    FadeToBlack();
}

}  // namespace diamond

// The setup screen of the blast game's VGA build.
#include "games/blast/blast_setup.h"

#include <array>
#include <vector>

#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "platform/rtl.h"
#include "runtime/glyph.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"

namespace blast {

namespace {

constexpr int16_t kHighestLevel = 29, kHighestSpeed = 10;
constexpr uint16_t kChosenColour = 88, kItemColour = 192, kSwitchColour = 136, kValueColour = 15;
constexpr uint8_t kGlyphOn = 13, kGlyphOff = 14;
constexpr int16_t kValueX = 125;
constexpr int16_t kPatchY1 = 65, kPatchX2 = 141, kPatchY2 = 80;
constexpr uint16_t kCopyPut = 0;

struct SetupCaption {
    int16_t y;
    // Filled from the left, since drawing stops at the first 0.
    std::array<uint8_t, 4> glyphs;  // 0: none
    std::array<int16_t, 4> x;
    int16_t patchY;  // where the patch erasing the value goes
};
// Item 5's second glyph stands 15 pixels after its first.
constexpr std::array<SetupCaption, kSetupItems> kCaptions = {{
    {64, {25, 26, 27, 28}, {20, 36, 52, 68}, 65},
    {80, {29, 30, 31, 32}, {20, 36, 52, 68}, 81},
    {96, {33, 34, 0, 0}, {20, 36, 0, 0}, 97},
    {112, {35, 36, 0, 0}, {20, 36, 0, 0}, 113},
    {128, {101, 102, 0, 0}, {20, 35, 0, 0}, 129},
}};

void DrawCaptions(int item, uint16_t colour) {
    if (item < 1 || item > kSetupItems) return;
    const SetupCaption& c = kCaptions[static_cast<size_t>(item - 1)];
    // The size test comes first: items 1 and 2 fill all four places and have no closing 0, while
    // items 3 to 5 stop at index 2.
    for (size_t i = 0; i < c.glyphs.size() && c.glyphs[i] != 0; ++i) DrawGlyphShadow(c.x[i], c.y, c.glyphs[i], colour);
}

// The numbers right-aligned in two characters.
void ShowValue(int item) {
    // There is no range check here as in DrawCaptions, so the item must be 1 to 5.
    const int16_t y = kCaptions[static_cast<size_t>(item - 1)].patchY;
    if (item == 1 || item == 5) {
        vpc::SetColor(kValueColour);
        const int16_t value = item == 1 ? shootingframe::Frame().GameLevel : Game().options.speed;
        // Both text rows lie 3 pixels below their patchY (68 against 65, 132 against 129), which
        // keeps the number inside the area RedrawValue erases.
        vpc::OutTextXY(kValueX, item == 1 ? 68 : 132, vpc::IntToStr(value, 2));
    } else {
        DrawGlyph(kValueX, y, SetupSwitchOn(item) ? kGlyphOn : kGlyphOff, kSwitchColour);
    }
}

// A changed value: the old one erased with the patch taken under the first, the new one drawn.
void RedrawValue(int item, const std::vector<uint8_t>& patch) {
    // One patch serves all five rows, so every row gets the background found beside item 1.
    vpc::PutImage(kValueX, kCaptions[static_cast<size_t>(item - 1)].patchY, patch.data(), kCopyPut);
    ShowValue(item);
}

}  // namespace

// Any item other than 2 or 3 reads the sound-effect switch, so callers must keep the number items
// 1 and 5 away, as ShowValue does.
bool SetupSwitchOn(int item) {
    const shootingframe::FrameResources& r = shootingframe::Resources();
    if (item == 2) return Game().options.pieceSet13;
    if (item == 3) return r.MusicOn;
    return r.SoundEffectsOn;
}

int16_t StepWrapping(int16_t value, int step, int16_t highest) {
    // Computed as int so that a value past either end can be tested before narrowing. With highest
    // 29, 29 + 1 = 30 gives 0 and 0 - 1 = -1 gives 29.
    const int next = value + step;
    if (next > highest) return 0;
    if (next < 0) return highest;
    return static_cast<int16_t>(next);
}

void TogglePieceSet() {
    BlastGlobals& g = Game();
    g.options.pieceSet13 = !g.options.pieceSet13;
    // Changed along with the option, because a flag set alone would leave the count of the other
    // piece set in force.
    g.play.pieceCount = g.options.pieceSet13 ? int16_t{13} : int16_t{7};
}

void ChangeSetupValue(int item, int step, bool musicFollows) {
    shootingframe::FrameResources& r = shootingframe::Resources();
    switch (item) {
        case 1: {
            // A reference, so the step changes the frame's own GameLevel, the level
            // BlastNewGameWith loads.
            int16_t& level = shootingframe::Frame().GameLevel;
            level = StepWrapping(level, step, kHighestLevel);
            break;
        }
        case 2: TogglePieceSet(); break;
        case 3:
            r.MusicOn = !r.MusicOn;
            // The switch is already flipped here, so the song follows the new setting.
            if (musicFollows) shootingframe::PlayMusic(r.MusicOn ? shootingframe::kTableSong : shootingframe::kStopSong);
            break;
        case 4: r.SoundEffectsOn = !r.SoundEffectsOn; break;
        // Takes effect at the next new game, where the interval becomes 25 - 2 * speed: 25 ticks
        // at speed 0, 5 at speed 10.
        case 5: Game().options.speed = StepWrapping(Game().options.speed, step, kHighestSpeed); break;
        default: break;
    }
}

int MoveSetupItem(int item, uint8_t code) {
    // The remainder is taken before adding 1 to keep items counted from 1: 4 gives 5, and 5 gives
    // 0 + 1 = 1.
    if (code == kKeyDown) return item % kSetupItems + 1;
    if (code == kKeyUp) return item == 1 ? kSetupItems : item - 1;
    return item;
}

void RunSetupKeys(const SetupScreenForm& form) {
    int item = 1, previous = 1;
    for (;;) {
        // The capital letters H, K, M and P are the arrows' scan codes, so typed they act the same.
        const uint8_t code = ReadKeyCode();
        // Leaves before any drawing, and nothing is undone: values changed so far stay changed.
        if (code == kKeyEsc) return;
        const bool moved = code == kKeyDown || code == kKeyUp;
        if (code == kKeyEnter || code == kKeyRight || code == kKeyLeft) {
            ChangeSetupValue(item, code == kKeyLeft ? -1 : 1, form.musicFollows);
            form.showValue(item);
        } else if (moved) {
            // Saved before the move, so markItem can unmark the item just left. After other keys
            // it keeps the item before the last move.
            previous = item;
            item = MoveSetupItem(item, code);
        }
        if (moved || form.markAfterEveryKey) form.markItem(item, previous);
    }
}

void BlastHighlightSetupItem(int16_t newItem, int16_t oldItem) {
    // The old item goes first so that the chosen colour wins when both are the same, as in the
    // opening call with 1 and 1.
    DrawCaptions(oldItem, kItemColour);
    DrawCaptions(newItem, kChosenColour);
}

void BlastSetupScreen() {
    FadeOut();
    vpc::ClearViewPort();
    shootingframe::ReadSetupPicture();
    for (int item = 1; item <= kSetupItems; ++item) DrawCaptions(item, item == 1 ? kChosenColour : kItemColour);
    BlastHighlightSetupItem(1, 1);
    std::vector<uint8_t> patch(vpc::ImageSize(kValueX, kPatchY1, kPatchX2, kPatchY2));
    // Must come before the values are drawn, or the patch would hold item 1's number and stamp it
    // back at every change.
    vpc::GetImage(kValueX, kPatchY1, kPatchX2, kPatchY2, patch.data());
    for (int item = 1; item <= kSetupItems; ++item) ShowValue(item);
    FadeInPalette();
    // The lambda holds the patch by reference, which is valid because RunSetupKeys returns before
    // the vector is destroyed.
    RunSetupKeys({true, false, [&patch](int item) { RedrawValue(item, patch); },
                  [](int item, int previous) { BlastHighlightSetupItem(static_cast<int16_t>(item), static_cast<int16_t>(previous)); }});
}

}  // namespace blast

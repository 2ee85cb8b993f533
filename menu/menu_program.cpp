/*
 * Sets up the menu's files, music and graphics, then loops over key codes, moving a highlight and
 * running the chosen item. MenuMain calls MenuStartup before MenuLoop because the start-up sizes
 * SavedScreen and loads the font, glyph index and palette that the screen needs. SavedScreen first
 * takes the compressed picture; from the first selection on it holds a copy of the screen, which
 * is put back after each run. Control leaves the loop only through MenuExit.
 */
#include "menu/menu_program.h"

#include <algorithm>

#include "menu/lzss.h"
#include "menu/menu_captions.h"
#include "menu/menu_drawing.h"
#include "menu/menu_state.h"
#include "menu/program_runs.h"
#include "menu/series.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/read_file.h"
#include "runtime/blit.h"
#include "runtime/game_id.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"
#include "sound/music_unit.h"
#include "sound/song_file.h"

namespace {

constexpr uint32_t kMainGlyphBytes = 60;       // Main.bin: glyphs 1 and 2
constexpr uint32_t kMenuPictureBytes = 17501;  // what is read of Menuv.cmp
constexpr uint8_t kMaxScanLineStart = 0x1F;
constexpr int kMenuExitCode = 1;

void StartGraphics() {
    // The driver is installed first because RegisterBGIdriver looks its name up among the
    // installed ones and fails if it is not there.
    vpc::InstallUserDriver("SVGA256", DetectGraphMode);
    vpc::RegisterBGIdriver(vpc::Svga256DriverImage());
    // Driver 0 makes InitGraph ask the installed detect routine, which also supplies the mode.
    int16_t driver = 0, mode = 0;
    vpc::InitGraph(driver, mode, "");
    if (vpc::GraphResult() != vpc::grOk) vpc::Halt(kMenuExitCode);
}

void DrawItem(int item, uint8_t colour) {
    const MenuItem& m = MenuItemAt(item);
    DrawCaption(m.x, m.y, *m.caption, colour, m.spacing, 0);
}

// Items 1-5 are the five games in the order of their numbers.
constexpr int kContestItem = 6, kReplayItem = 7;

// Other numbers, the exit item included, do nothing here; MenuLoop deals with exit before calling
// this.
void RunItem(int item) {
    if (item >= 1 && item <= kGameCount) {
        RunProgram(GameProgramName(kAllGames[static_cast<size_t>(item - 1)]), "");  // free play
    } else if (item == kContestItem) {
        RunContest();
    } else if (item == kReplayItem) {
        RunReplay();
    }
}

}  // namespace

const MenuItem& MenuItemAt(int item) {
    static const MenuItem kItems[kMenuItems] = {
        {&kCaptionBalloon, 25, 137, 10}, {&kCaptionNumbers, 80, 137, 10}, {&kCaptionDiamond, 135, 137, 10},
        {&kCaptionBlast, 191, 137, 10},  {&kCaptionShooting, 246, 137, 10}, {&kCaptionContest, 96, 167, 15},
        {&kCaptionReplay, 168, 167, 15}, {&kCaptionExit, 240, 167, 15},
    };
    // Numbers outside the table are clamped: 0 gives the first item and 9 the last.
    return kItems[std::clamp(item, 1, kMenuItems) - 1];
}

void MenuMain(const std::string& titleProgram) {
    ClearKeyBuffer();
    MenuStartup(titleProgram);
    MenuLoop();
}

void MenuStartup(const std::string& titleProgram) {
    MenuGlobals& menu = MenuState();
    // The first two characters are the drive letter and its colon, as in "C:".
    menu.DataDrive = vpc::GetCurrentDir().substr(0, 2);
    LoadGlyphFont("MENU.BIN", kMenuFontBytes);
    vpc::ReadFileInto("MENU.INX", menu.MenuGlyphIndex.data(), kMenuGlyphIndexBytes);
    if (MusicInit()) {
        // only the bytes the file gave are played: the zero padding of a short file is no song
        const uint32_t got =
            LoadSongFile("TITLE.ADD", menu.TitleSong.data(), static_cast<uint32_t>(menu.TitleSong.size()));
        if (got > 0) MusicPlay(menu.TitleSong.data(), got, true);
    }
    // Must come before MenuScreen and MenuLoop, which write into this buffer without resizing it.
    menu.SavedScreen.assign(vpc::kScreenBytes, 0);
    StartGraphics();
    SetPalette(Palette{});
    vpc::ReadFileInto("pilado4.plt", MenuScreenPalette().data(), static_cast<uint32_t>(MenuScreenPalette().size()));
    // the title show; only a program of this package runs, and its absence is no failure
    vpc::ExecProgram(titleProgram, "");
    std::fill(vpc::Pc().vga.begin(), vpc::Pc().vga.begin() + vpc::kScreenBytes, 0);
    // Black again after the title show, so the menu picture can be decoded and captioned unseen
    // until MenuScreen loads the palette.
    SetPalette(Palette{});
    ClearKeyBuffer();
}

void MenuScreen() {
    MenuGlobals& menu = MenuState();
    // Overwrites just the first two glyphs of the loaded menu font, 30 bytes each.
    vpc::ReadFileInto("Main.bin", GlyphFontState().bytes.data(), kMainGlyphBytes);
    // only the bytes the file gave are decoded: a missing or short file decodes nothing stale
    const uint32_t got = vpc::ReadFileInto("Menuv.cmp", menu.SavedScreen.data(), kMenuPictureBytes);
    // The count is at most 17501, so it fits the 16-bit length. The picture goes straight to video
    // memory, and the captions must be drawn after it or it would cover them.
    LzssDecode(static_cast<uint16_t>(got), menu.SavedScreen.data(), vpc::Pc().vga.data());
    for (int item = 1; item <= kMenuItems; ++item) DrawItem(item, kCaptionColour);
    // The rows are stretched while the palette is still black, so the picture first appears
    // enlarged and not at its normal size.
    SetMaxScanLine(kMaxScanLineStart);
    SetPalette(MenuScreenPalette());
    ZoomInScanlines();
}

void MenuHighlight(int newItem, int oldItem) {
    DrawItem(oldItem, kCaptionColour);
    DrawItem(newItem, kSelectedCaptionColour);
}

void MenuLoop() {
    ClearKeyBuffer();
    int current = 1, previous = 1;
    MenuScreen();
    MenuHighlight(1, 1);
    for (;;) {
        const uint8_t key = ReadKeyCode();
        bool moved = false, selected = false;
        if (key == kKeyTab || key == kKeyDown || key == kKeyRight) {
            // Moving wraps round: from 8 on to 1, and below from 1 back to 8.
            current = current == kMenuItems ? 1 : current + 1;
            moved = true;
        } else if (key == kKeyUp || key == kKeyLeft) {
            current = current == 1 ? kMenuItems : current - 1;
            moved = true;
        } else if (key == kKeyEnter) {
            selected = true;
        }
        MenuHighlight(current, previous);
        // Updated only after the redraw, which needs the item left behind to take its highlight
        // off. Without a move both are equal, and the same item is redrawn as selected.
        if (moved) previous = current;
        if (!selected) continue;

        MenuGlobals& menu = MenuState();
        // Taken after the highlight, so the restored screen shows the current item selected.
        // RunProgram copies from this buffer too, so it must be filled before RunItem.
        std::copy(vpc::Pc().vga.begin(), vpc::Pc().vga.begin() + vpc::kScreenBytes, menu.SavedScreen.begin());
        if (current == kExitItem) MenuExit();
        ClearKeyBuffer();
        RunItem(current);
        ClearKeyBuffer();
        // Also removes what was drawn without a program running, such as a disk prompt left with
        // Esc.
        std::copy(menu.SavedScreen.begin(), menu.SavedScreen.end(), vpc::Pc().vga.begin());
    }
}

void MenuExit() {
    if (MusicPresent() && !MusicFinished()) MusicStop();
    vpc::CloseGraph();
    vpc::Halt(kMenuExitCode);
}

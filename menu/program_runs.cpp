#include "menu/program_runs.h"

#include <algorithm>

#include "menu/menu_captions.h"
#include "menu/menu_drawing.h"
#include "menu/menu_state.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "runtime/game_traits.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"
#include "sound/music_unit.h"

namespace {

constexpr size_t kProgramNameMinLength = 7;  // shorter names are data files
constexpr size_t kGameDigitAt = 6;           // "Blokan" or "Rerun_", then the game digit
constexpr uint8_t kBell = 7;
constexpr uint8_t kMaxScanLineStart = 0x1F;
constexpr uint8_t kNotStarted = 1;

struct DiskPrompt {
    const std::string* text;
    int16_t x1, y1, x2, y2;  // the box
    int16_t textX, textY;
};

const DiskPrompt& PromptFor(const std::string& name) {
    static const DiskPrompt kDataDisk{&kPromptDataDisk, 70, 80, 260, 115, 86, 90};
    static const DiskPrompt kDisk1{&kPromptDisk1, 80, 80, 240, 115, 96, 90};
    static const DiskPrompt kDisk2{&kPromptDisk2, 80, 80, 240, 115, 96, 90};
    static const DiskPrompt kDisk3{&kPromptDisk3, 80, 80, 240, 115, 96, 90};
    static const DiskPrompt* const kProgramDisks[] = {&kDisk1, &kDisk2, &kDisk3};
    if (name.size() < kProgramNameMinLength) return kDataDisk;
    for (GameId game : kAllGames) {
        const GameTraits& traits = TraitsOf(game);
        if (name[kGameDigitAt] == traits.fileDigit) return *kProgramDisks[traits.programDisk - 1];
    }
    return kDisk1;  // any other name: the first program disk
}

bool FileOpens(const std::string& name) {
    vpc::DosFile f;
    vpc::Assign(f, name);
    if (!vpc::Reset(f, 1)) return false;
    vpc::Close(f);
    return true;
}

bool IsDataFileName(const std::string& name) { return name.size() < kProgramNameMinLength; }

// A program counts only when this package has it; data files only need to open.
bool Present(const std::string& name, bool program) {
    if (program && vpc::FindProgram(name) == nullptr) return false;
    return FileOpens(name);
}

void DrawPrompt(const DiskPrompt& p) {
    FillBox(p.x1, p.y1, p.x2, p.y2, kSelectedCaptionColour);
    DrawDoubleFrame(p.x1, p.y1, p.x2, p.y2);
    DrawCaption(p.textX, p.textY, *p.text, kSelectedCaptionColour, 0, 0);
}

// Waits for a key, then reads on while more are waiting; the last byte read counts (for an
// extended key, its scan code).
uint8_t LastKeyTyped() {
    uint8_t key = vpc::ReadKeyByte();
    while (vpc::KeyPressed()) key = vpc::ReadKeyByte();
    return key;
}

}  // namespace

bool EnsureFilePresent(const std::string& name) {
    const bool program = !IsDataFileName(name);
    MenuGlobals& menu = MenuState();
    // data files are looked for where they are read: on DataDrive
    std::string tried = program ? name : menu.DataDrive + name;
    if (Present(tried, program)) return true;

    const DiskPrompt& prompt = PromptFor(name);
    DrawPrompt(prompt);
    if (!program) {
        menu.DataDrive = "B:";
        tried = menu.DataDrive + name;
    }
    for (;;) {
        vpc::WriteChar(static_cast<char>(kBell));
        vpc::WriteChar(static_cast<char>(kBell));
        if (LastKeyTyped() == kKeyEsc) return false;
        if (Present(tried, program)) return true;
    }
}

void RunProgram(const std::string& programName, const std::string& argumentText) {
    MenuGlobals& menu = MenuState();
    if (MusicPresent() && !MusicFinished()) MusicStop();
    if (EnsureFilePresent(programName)) {
        FadeOut();
        const int code = vpc::ExecProgram(programName, argumentText);
        menu.LastExitCode = code < 0 ? kNotStarted : static_cast<uint8_t>(code & 0xFF);
        SetPalette(Palette{});
        std::copy(menu.SavedScreen.begin(), menu.SavedScreen.end(), vpc::Pc().vga.begin());
        SetMaxScanLine(kMaxScanLineStart);
        SetDacPalette();
        ZoomInScanlines();
    } else {
        menu.LastExitCode = 1;  // the user gave up
    }
    if (MusicPresent()) MusicPlay(menu.TitleSong.data(), static_cast<uint32_t>(menu.TitleSong.size()), true);
}

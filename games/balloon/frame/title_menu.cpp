/*
 * Runs the title menu as a loop over single keys: each pass reads a key, then moves the highlight
 * or starts the chosen item, until QuitRequested is nonzero. Drawing goes through the form's
 * adapter, so one loop serves VGA and CGA. The screen is copied to the frame's ScreenBuffer before
 * an item and copied back after it, so an item may draw anywhere. The same keys feed the hidden
 * sequence and the song and voice hot keys.
 */
#include "games/balloon/frame/title_menu.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "games/balloon/frame/frame.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/cga_kit.h"
#include "runtime/game_traits.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/key_codes.h"
#include "runtime/menu_highlight.h"
#include "runtime/palette.h"
#include "runtime/quit_dialog.h"
#include "sound/music_unit.h"
#include "sound/voice.h"

namespace gameframe {

namespace {

constexpr const char* kDefaultUnlockSequence = "ZQX";
constexpr int kItems = 5;
// The diamond game's menu has no level editor: its items 2-4 run items 3-5 of the others.
int ItemCount() { return TraitsOf(Form().game).menuRows->count; }

constexpr uint8_t kKeyAlt7 = kKeyAlt1 + 6, kKeyAltF4 = kKeyAltF1 + 3;

// The hidden sequence's reward: two tones, then every record of the level file on offer.
void AcknowledgeUnlock() {
    vpc::Sound(1200);
    vpc::Delay(500);
    vpc::Sound(750);
    vpc::Delay(500);
    vpc::NoSound();
    const int records = LevelFileRecords();
    if (records >= 1) Settings().LevelLimit = records;
    if (Form().unlockAllowsAllLevels) Settings().AllLevelsUnlocked = true;
}

// Reads the key of one pass: a started hidden sequence is followed as long as it matches,
// and the last key read is the pass's key.
uint8_t ReadMenuKey(const std::string& sequence) {
    // Only the last key read is returned, so a matching first letter is swallowed. With ZQX,
    // typing Z then Down returns Down, while Z Z Q X unlocks nothing: the second Z breaks the
    // match and does not start a new one.
    uint8_t key = vpc::ReadKeyByte();
    if (sequence.empty() || UpperCaseKey(key) != sequence[0]) return key;
    key = vpc::ReadKeyByte();
    if (UpperCaseKey(key) != sequence[1]) return key;
    key = vpc::ReadKeyByte();
    if (UpperCaseKey(key) == sequence[2]) AcknowledgeUnlock();
    return key;
}

void HotKey(uint8_t scan) {
    if (scan >= kKeyAlt1 && scan <= kKeyAlt7) {
        if (!MusicPresent()) return;
        MusicStop();
        // Alt+1 has scan code 120 and the digits follow in order, so Alt+1 loads song 1 and Alt+7
        // song 7.
        LoadMusic(static_cast<uint8_t>(scan - 119));
        PlayLoadedMusic(true);
    } else if (scan >= kKeyAltF1 && scan <= kKeyAltF4 && scan - kKeyAltF1 < Form().voiceSamples) {
        if (!VoicePresent()) return;
        VoiceStop();
        VoicePlay(Frame().voice[static_cast<size_t>(scan - kKeyAltF1)]);
    }
}

// RunItem uses this for an item whose form has no routine: it leaves the screen black, as the
// menu's following fade-in expects.
void FadedOutPlaceholder() { FadeToBlack(); }

void RunItem(int item) {
    const GameForm& form = Form();
    // With four items the numbers from 2 up shift past the level editor: 2 becomes 3 (settings),
    // and 4 becomes 5, which lands in the default branch and asks the quit question.
    if (ItemCount() < kItems && item >= 2) ++item;
    Routine routine = nullptr;
    switch (item) {
        case 1: routine = form.playSession; break;
        case 2: routine = form.levelEditor; break;
        case 3: routine = form.settingsScreen; break;
        case 4: routine = form.topTenView; break;
        default:
            form.adapter->quitDialog();
            return;
    }
    (routine ? routine : FadedOutPlaceholder)();
}

void StartTitleSong() {
    MusicStop();
    LoadMusic(2);
    PlayLoadedMusic(true);
}

}  // namespace

const Palette& TitleMenuPalette() {
    FrameGlobals& f = Frame();
    return f.form->titleKeepsItsPalette ? f.TitlePalette : f.MenuPalette;
}

// A length other than 3, or a single non-letter, gives the default: aBc becomes ABC, but ab1 gives
// ZQX. The result must be upper case because ReadMenuKey raises only the typed key before
// comparing.
std::string UnlockSequence() {
    const std::string& value = vpc::Pc().unlockLetters;
    if (value.size() == 3) {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            const uint8_t c = static_cast<uint8_t>(value[i]);
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return kDefaultUnlockSequence;
            s += UpperCaseKey(c);
        }
        return s;
    }
    return kDefaultUnlockSequence;
}

void DrawTitleScreen() {
    FrameGlobals& f = Frame();
    const bool keepsPalette = f.form->titleKeepsItsPalette;
    Palette discarded{};
    // The file starts with 768 palette bytes that must be read in either case, to bring the pixels
    // next. A form that does not keep them lets them fall into ScreenBuffer, or into a local array
    // when there is no buffer.
    uint8_t* head = keepsPalette ? f.TitlePalette.data() : (f.ScreenBuffer ? f.ScreenBuffer : discarded.data());
    vpc::DosFile file;
    vpc::Assign(file, f.form->titlePicture ? f.form->titlePicture : "");
    if (vpc::Reset(file, 1)) {
        vpc::BlockRead(file, head, 768);
        vpc::BlockRead(file, vpc::Pc().vga.data(), vpc::kScreenBytes);
        vpc::Close(file);
    }
    // The captions come after the picture, whose pixels would overwrite them, and are drawn even
    // when the file did not open.
    DrawGameMenuCaptions(f.form->game);
    FadeFromBlack(TitleMenuPalette());
}

void CgaDrawTitleScreen() {
    FrameGlobals& f = Frame();
    auto& cga = vpc::Pc().cga;
    vpc::DosFile file;
    vpc::Assign(file, f.form->titlePicture ? f.form->titlePicture : "");
    if (vpc::Reset(file, 1)) {
        // Through the screen buffer when it holds a whole CGA screen, as the balloon game does.
        if (f.ScreenBuffer && f.screenBufferBytes >= cga.size()) {
            const uint32_t got = vpc::BlockRead(file, f.ScreenBuffer, static_cast<uint32_t>(cga.size()));
            std::copy(f.ScreenBuffer, f.ScreenBuffer + got, cga.begin());
        } else {
            vpc::BlockRead(file, cga.data(), static_cast<uint32_t>(cga.size()));
        }
        vpc::Close(file);
    }
    CgaDrawGameMenuCaptions(f.form->game);
}

void TitleMenu() {
    FrameGlobals& f = Frame();
    const GameForm& form = Form();
    // The hidden sequence opens the level file's records; a game without one has none.
    const std::string sequence = form.levelFile && form.titleHasHiddenSequence ? UnlockSequence() : std::string();
    QuitRequested() = 0;
    if (MusicPresent() && (!form.titleSongNeedsMusicOn || Settings().MusicOn)) {
        LoadMusic(2);
        PlayLoadedMusic(true);
    }
    // The CGA form: its own title screen and highlight, the 16384 bytes of CGA memory saved
    // around an item, no fade-in afterwards.
    const Adapter& display = *form.adapter;
    display.drawTitleScreen();
    auto highlight = [&](int newItem, int oldItem) {
        display.menuHighlight(static_cast<int16_t>(newItem), static_cast<int16_t>(oldItem));
    };
    uint8_t* const screen = display.screenMemory();
    // The smaller of the two sizes, so neither copy around an item runs past the buffer or the
    // screen.
    const uint32_t screenBytes = std::min<uint32_t>(f.screenBufferBytes, display.screenBytes);
    int current = 1, previous = 1;
    highlight(1, 1);
    while (QuitRequested() == 0) {
        uint8_t code = ReadMenuKey(sequence);
        if (code == 0) {
            // A zero byte announces an extended key; its scan code follows and replaces code, so
            // the arrow tests below see it too.
            code = vpc::ReadKeyByte();
            HotKey(code);
        }
        bool enter = false;
        if (code == kKeyTab || code == kKeyRight || code == kKeyDown) current = current % ItemCount() + 1;
        else if (code == kKeyUp || code == kKeyLeft) current = current == 1 ? ItemCount() : current - 1;
        else if (code == kKeyEnter) enter = true;
        highlight(current, previous);
        previous = current;
        if (!enter) continue;

        if (f.ScreenBuffer) std::copy(screen, screen + screenBytes, f.ScreenBuffer);
        // Keys typed ahead must not reach the item, nor keys left over from it the menu.
        if (form.titleItemsClearKeys) ClearKeyBuffer();
        RunItem(current);
        if (form.titleItemsClearKeys) ClearKeyBuffer();
        if (f.ScreenBuffer) std::copy(f.ScreenBuffer, f.ScreenBuffer + screenBytes, screen);
        if (QuitRequested() == 0) {
            display.fadeIn(TitleMenuPalette());
            // Only a play session restarts the song, and MusicOn is required here even when
            // titleSongNeedsMusicOn is false and the first start ignored it.
            if (current == 1 && MusicPresent() && Settings().MusicOn) StartTitleSong();
        }
    }
}

}  // namespace gameframe

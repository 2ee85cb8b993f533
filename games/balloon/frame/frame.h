// The program frame shared by the balloon, numbers and diamond games: the body of the keyboard
// and replay builds, the command line, graphics start-up, the first screen, song loading and
// the clean-up. Each game describes itself with a GameForm (its digit, files, buffer sizes and
// the routines the frame calls); the frame keeps the resources the game's loader allocates
// (music buffer, voice samples, screen buffer, open level file) so that one clean-up frees
// them in every game.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/balloon/frame/adapter.h"
#include "games/balloon/frame/top_ten_view.h"
#include "platform/dos.h"
#include "runtime/game_command_line.h"
#include "runtime/game_id.h"
#include "runtime/palette.h"
#include "sound/voice.h"

namespace gameframe {

// Where and how a game shows its contest clock. On CGA the frame is the kit's ridge frame and
// boxColour is the CgaFillBox type of the box.
struct ClockPanel {
    int16_t ridgeFrameType = 0;  // 0: no frame
    int16_t boxX1 = 0, boxY1 = 0, boxX2 = 0, boxY2 = 0;
    int16_t boxColour = 0;
    int16_t textX = 0, textY = 0;
};

// The side panel's level number.
struct LevelNumberPlace {
    int16_t clearX1 = 0, clearY1 = 0, clearX2 = 0, clearY2 = 0;
    int16_t textX = 0, textY = 0;
};

constexpr int kMaxVoiceSamples = 4;
constexpr int kMaxBackgroundTiles = 5;
constexpr uint32_t kTileBytes = 400;
constexpr uint32_t kCgaScreenBytes = 16384;
constexpr uint32_t kGlyphFontBytes = 3840;  // 128 glyphs

struct GameForm {
    GameId game = GameId::kBalloon;    // its number names its files and its record of the result sheet
    const Adapter* adapter = &kVgaAdapter;  // the build's VGA or CGA drawing
    int16_t initScreenTile = 2;        // background tile of the first screen
    const char* fontFile = nullptr;    // the glyph font
    uint32_t fontBytes = kGlyphFontBytes;  // 128 glyphs; the diamond game's has 96
    uint32_t musicBufferBytes = 0;
    uint8_t voiceSamples = 4;          // "T" + game digit + "1.Voc" on, loaded at start-up, freed by the clean-up
    bool levelStartVoice = true;       // sample 1 heard as a level starts (the diamond game has none)
    const char* levelFile = nullptr;   // kept open while the program runs; none in the diamond game
    uint32_t levelRecordBytes = 0;
    int freePlayLevelLimit = 0;        // LevelLimit after start-up
    const char* titlePicture = nullptr;  // T1.DAT, T2.DAT, T3.DAT
    // The diamond game: four items (play, settings, top ten, quit) in the rows of items 2-5.
    // The diamond game: the title menu and its screens show the picture's own palette
    // (TitlePalette) rather than MenuPalette.
    bool titleSongNeedsMusicOn = false;  // numbers game: the title song also asks for MusicOn
    bool titleKeepsItsPalette = false;   // diamond game: the title picture's palette kept and faded to
    bool unlockAllowsAllLevels = false;  // balloon game: the hidden sequence sets AllLevelsUnlocked
    bool titleItemsClearKeys = true;     // the keyboard buffer emptied before and after a title-menu item
    bool titleHasHiddenSequence = true;  // the numbers game's CGA title menu has none
    const HiScoreLayout* hiScoreLayout = &kBalloonHiScoreLayout;  // the top-ten view
    int panelRings = 7;                // rings of DrawPanelFrame (diamond 5)
    std::array<std::array<uint8_t, 7>, 3> panelRamps{};
    ClockPanel clock;
    LevelNumberPlace levelNumber;

    // Whether the level just loaded can be played (levels.h); nullptr: every level can.
    bool (*levelPlayable)() = nullptr;

    Routine loadGameData = nullptr;
    Routine titleMenu = nullptr;       // free play
    Routine contestGame = nullptr;
    Routine replayLoadGameData = nullptr;
    Routine replayGame = nullptr;
    Routine freeGameData = nullptr;    // nullptr: FreeGameData
    // Title-menu items 2-4 (level editor, settings, top-ten view); nullptr runs a placeholder
    // that only fades the screen out, as the items do when they end.
    Routine levelEditor = nullptr;
    Routine settingsScreen = nullptr;
    Routine topTenView = nullptr;
    Routine playSession = nullptr;     // title-menu item 1
};

// The frame's program-wide state, one per program run.
struct FrameGlobals {
    const GameForm* form = nullptr;
    uint8_t ExitCode = 0;
    uint8_t ContestMode = 0;
    GameCommandLine commandLine;       // the contest's or replay's slot and drive prefix

    // What the game's loader allocates and the clean-up frees.
    uint8_t* musicBuffer = nullptr;
    uint32_t musicBufferBytes = 0;
    uint32_t musicLoadedBytes = 0;     // bytes the last LoadMusic read (0: nothing to play)
    std::array<VoiceSample, kMaxVoiceSamples> voice{};
    uint8_t* ScreenBuffer = nullptr;
    uint32_t screenBufferBytes = 0;
    vpc::DosFile levelFile;
    std::array<uint8_t, kMaxBackgroundTiles * kTileBytes> BackgroundTiles{};
    Palette PlayPalette{};             // the play screens' colours (rotated while a game runs)
    Palette MenuPalette{};             // title menu, settings and top-ten view
    Palette TitlePalette{};            // diamond game: the palette at the head of T3.DAT
};
FrameGlobals& Frame();
const GameForm& Form();
// The running build's drawing routines.
const Adapter& Display();

// Settings of the balloon and numbers games, living only in memory. Level numbers are worked
// out in int; LevelLimit stays within 1..255 so that every level fits the 8-bit GameLevel.
struct GameSettings {
    int StartLevel = 1;
    int LevelLimit = 1;
    bool MusicOn = true;
    bool SoundEffectsOn = true;
    bool AllLevelsUnlocked = false;
};
GameSettings& Settings();
constexpr int kMaxLevelRecords = 255;

// The keyboard builds' body: start-up, command line, contest set-up, the title menu or the
// contest game, clean-up; ends the program with ExitCode.
void MainProgram(const GameForm& form);
// The replay builds' body.
void ReplayMain(const GameForm& form);

// Graphics up on the linked 256-colour driver (CgaStartGraphics: the four-colour driver),
// or the program ends with exit code 1.
void StartGraphics();
void CgaStartGraphics();
// The first screen: faded to black, then the game's background tile.
void InitScreen();
void CgaInitScreen();

// The start of every loader: the settings' defaults (music, sound effects, start level 1), the
// glyph font, the voice unit with the game's samples, the music unit with the music buffer
// (allocated whatever the chip), and the random generator seeded.
void LoadSettingsFontAndSounds();
// The form's level file opened and kept open (nothing when the game has none).
void OpenLevelFile();

// Song n of the game into the music buffer: 1 "GameOver.Mus", 2-7 "T" + game digit + "1".."6".
void LoadMusic(uint8_t n);
// Plays what LoadMusic put into the buffer; nothing when it read no bytes.
void PlayLoadedMusic(bool loop);
// The VGA clean-up: level file, voice driver and samples, music, screen buffer.
void FreeGameData();

// Number of whole records of the open level file, within 0..255.
int LevelFileRecords();


}  // namespace gameframe

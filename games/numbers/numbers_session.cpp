// The numbers play session: the play screen, the timer handler, the keys and the play loop
// with the level bonus, the songs and the game's end.
#include <algorithm>
#include <array>

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/levels.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/session.h"
#include "games/balloon/frame/top_ten_view.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_display.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_game.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "runtime/glyph.h"
#include "runtime/palette.h"
#include "runtime/palette_cycle.h"
#include "runtime/top_ten_entry.h"
#include "runtime/vga_direct.h"
#include "sound/music_unit.h"

namespace numbers {

namespace {

constexpr int32_t kLevelBonus = 1000;
constexpr PaletteCycle kTileShimmer{208, 223, false};  // entries move one place up
constexpr uint8_t kLeft = 75, kRight = 77, kDown = 80, kSpace = 32, kEsc = 27;

void Log(uint8_t code) { gameframe::LogEvent(code); }

void LevelWon() {
    NumbersGlobals& g = Game();
    AddScore(kLevelBonus);
    // The clock stands still until the next level runs: the level change's seconds are lost.
    gameframe::Clock().running = false;
    if (gameframe::MusicWanted()) MusicStop();
    gameframe::PlayLevelWonVoice();
    NumbersNextLevel();
    g.screenRebuilding = true;
    NumbersPlayScreen();
    g.screenRebuilding = false;
    g.song = gameframe::NextLevelSong(g.song);
    // The level-start voice is heard here only with the music.
    if (!gameframe::MusicWanted()) return;
    MusicStop();
    if (g.session.levelSongAfterVoice) {
        gameframe::PlayLevelSongAfterVoice(g.song);
    } else {
        gameframe::LoadMusic(g.song);
        gameframe::PlayLoadedMusic(true);
    }
}

void PlayTick() {
    NumbersGlobals& g = Game();
    DrawTileAt(kEmptyTile, g.tileX, g.tileY);
    StepFall();
    if (g.gameOver) return;
    g.session.keys();
    if (g.gameOver) return;
    DrawTileAt(g.currentTile, g.tileX, g.tileY);
    g.session.endOfTick();
}

// The played tick's end: its wait and the logged 0.
void PlayedTickEnd() {
    gameframe::WaitHundredths(Game().tickWait);
    Log(kLogEndOfTick);
}

void EndOfGame() {
    const NumbersGlobals& g = Game();
    HighScoreInput entry;
    entry.game = GameId::kNumbers;
    entry.score = g.GameScore;
    entry.level = g.GameLevel;
    entry.soundEffectsOn = gameframe::Settings().SoundEffectsOn;
    entry.palette = &gameframe::Frame().MenuPalette;
    gameframe::EndOfGame(g.GameScore, entry, ShowGameOverCaption);
}

}  // namespace

// The falling tile one column aside, when the cells beside it in its row and in the row above
// (which it still overlaps while it falls) are both empty.
void MoveSideways(int dx) {
    NumbersGlobals& g = Game();
    const int to = g.tileColumn + dx;
    if (to < 1 || to > kColumns) return;
    if (CharCell(g.tileRow, to) != kBlank || CharCell(g.tileRow - 1, to) != kBlank) return;
    g.tileX = static_cast<int16_t>(g.tileX + dx * kTilePixels);
    CharCell(g.tileRow, g.tileColumn) = kBlank;
    g.tileColumn = static_cast<int16_t>(to);
    CharCell(g.tileRow, g.tileColumn) = TileSymbol(g.currentTile);
}

void DrawBevelFrame(int16_t x, int16_t y, int16_t w, int16_t h, int n, int ramp) {
    NumbersScreen().bevelFrame(x, y, w, h, n, ramp);
}

void NumbersVgaBevelFrame(int16_t x, int16_t y, int16_t w, int16_t h, int n, int ramp) {
    std::array<uint8_t, 8> colours{};
    const int rings = std::min<int>(n, static_cast<int>(colours.size()));
    for (int i = 1; i <= rings; ++i) colours[static_cast<size_t>(i - 1)] = static_cast<uint8_t>(ramp * 16 + 2 * i - 2);
    gameframe::DrawRingsAndClear(x, y, w, h, colours.data(), rings);
}

void NumbersPlayScreen() { NumbersScreen().playScreen(); }

void NumbersVgaPlayScreen() {
    NumbersGlobals& g = Game();
    FadeToBlack();
    g.backgroundNumber = static_cast<uint8_t>(g.backgroundNumber % 4 + 1);
    if (g.backgroundNumber == 1) g.backgroundNumber = 2;
    gameframe::TileBackground(g.backgroundNumber);
    vpc::SetFillStyle(vpc::SolidFill, 20);
    vpc::Bar(0, 0, 319, 10);
    DrawBevelFrame(25, 17, 164, 175, 5, 2);
    DrawBevelFrame(215, 15, 70, 90, 3, 1);
    DrawLevelGrid();
    for (const PlayCaption& c : kPlayCaptions) DrawGlyph(c.x, c.y, c.glyph, c.colour);
    DrawScoreAndNext();
    gameframe::DrawLevelNumber(g.GameLevel);
    if (g.session.clockShown) gameframe::DrawContestClock();
    FadeFromBlack(gameframe::Frame().PlayPalette);
}

void NumbersTimerTick(vpc::Regs&) {
    // Does not chain to the previous handler.
    if (Game().screenRebuilding) return;
    if (gameframe::IsContest()) gameframe::ClockTimerTick();
    Palette& p = gameframe::Frame().PlayPalette;
    RotatePaletteRange(p, kTileShimmer);
    WaitVerticalRetrace();
    WriteDacRange(p, kTileShimmer.first, kTileShimmer.last);
}

void NumbersPlayKeys() {
    NumbersGlobals& g = Game();
    if (gameframe::TakePendingSecond()) g.gameOver = true;
    uint8_t code = 0;
    if (!gameframe::ReadPlayKey(code)) return;
    switch (code) {
        case kEsc:
            gameframe::Frame().ExitCode = 1;
            Log(kLogEsc);
            g.gameOver = true;
            break;
        case kLeft:
        case kRight:
            Log(code);
            MoveSideways(code == kLeft ? -1 : 1);
            break;
        case kDown:
        case kSpace:
            Log(code);
            gameframe::PlayVoice(kDropVoice);
            DropTile();
            break;
        default:
            break;
    }
}

void ShowGameOverCaption() { NumbersScreen().gameOverCaption(); }

void NumbersVgaGameOverCaption() {
    for (int i = 0; i < 4; ++i) {
        DrawGlyph(static_cast<int16_t>(75 + 15 * i), 85, static_cast<int16_t>(121 + i), 32);
        DrawGlyph(static_cast<int16_t>(75 + 15 * i), 100, static_cast<int16_t>(125 + i), 48);
    }
    gameframe::WaitHundredths(10);
}

void NumbersPlaySession() {
    NumbersGlobals& g = Game();
    const bool contest = gameframe::IsContest();
    g.gameOver = false;
    g.backgroundNumber = NumbersScreen().firstBackgroundNumber;
    g.screenRebuilding = true;
    g.session = SessionSettings{false, contest, true, NumbersPlayKeys, PlayedTickEnd};
    NumbersNewGame();
    if (!gameframe::FirstLevelPlayable()) return;
    if (contest) gameframe::ResetContestClock();
    NumbersPlayScreen();
    g.screenRebuilding = false;
    gameframe::InstallGameTimer(NumbersScreen().playTimer);
    g.song = gameframe::kFirstLevelSong;
    // Outside a contest the title song is still playing.
    gameframe::StartFirstLevelSong(!contest);
    NumbersPlayLevels();
    EndOfGame();
}

void NumbersPlayLevels() {
    NumbersGlobals& g = Game();
    do {
        gameframe::StartLevelPlay();
        while (!g.levelDone && !g.gameOver) PlayTick();
        // A landing that filled its column and also won the level still wins it.
        if (g.levelDone) LevelWon();
    } while (!g.gameOver);
}

}  // namespace numbers

// One game of the diamond game: the timer handler that paces the fall and turns the captions'
// colours, the fall ticks with the landing grace, the landings, the level ends with their
// curtain and songs, and the game's end with the contest result or the top-ten entry.
//
// Kept as the game always played, on purpose:
// - a contest second that falls due during a flash, the curtain or a fade is taken late and
//   dropped (the clock's rule), so such a game runs longer than five real minutes;
// - the first level's multiplier is doubled when special pieces are off, later levels never;
// - after a failed spawn the new piece is drawn at (5, 1) over the cell that blocked it;
// - an Esc in free play leaves the program's exit code at 1 for the rest of the run.
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/session.h"
#include "games/balloon/frame/top_ten_view.h"
#include "games/diamond/diamond_display.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "runtime/key_buffer.h"
#include "runtime/palette_cycle.h"
#include "runtime/top_ten_entry.h"
#include "runtime/vga_direct.h"
#include "sound/music_unit.h"

namespace diamond {

namespace {

constexpr int kLevelDoneVoice = 3;
constexpr uint16_t kLevelBonus = 1000;
constexpr PaletteCycle kCaptionCycle{kCaptionFirst, kCaptionLast, false};
constexpr PaletteCycle kWideCycle{kWideFirst, kWideLast, false};

bool Contest() { return gameframe::IsContest(); }

// The piece cannot fall: the keys still work for the grace (Esc and 0:00 included, and a Down
// ends it at once); then it lands unless it was moved over a gap, where it falls on at the
// next pass.
void LandingGrace() {
    DiamondGlobals& g = Game();
    g.period = kGracePeriod;
    do {
        DiamondPlayKeys();
    } while (g.fallCounter != 0);
    gameframe::LogEvent(kLogFallTick);
    g.period = g.basePeriod;
    if (!CellIsFree(g.column, g.row + 1)) LandPiece(DiamondSpawnPiece);
}

void FallTick() {
    gameframe::LogEvent(kLogFallTick);
    if (!FallStep()) LandingGrace();
}

}  // namespace

bool FallStep() {
    DiamondGlobals& g = Game();
    g.fallCounter = static_cast<uint16_t>(g.fallCounter + 1);
    g.period = g.basePeriod;
    if (!CellIsFree(g.column, g.row + 1)) return false;
    DiamondErasePiece();
    g.row = static_cast<int16_t>(g.row + 1);
    DiamondDrawPiece();
    return true;
}

void StartLevelPlay() {
    gameframe::Clock().running = true;
    ClearKeyBuffer();
    Game().fallCounter = 1;
    DiamondDrawPiece();
}

void SetFirstLevelMultiplier() {
    DiamondGlobals& g = Game();
    g.multiplier = SettingsSum();
    if (!g.options.specialPiecesOn) g.multiplier = static_cast<uint16_t>(2 * g.multiplier);
}

void LandPiece(bool (*spawnPiece)()) {
    DiamondGlobals& g = Game();
    AddToScore(g.multiplier);
    DiamondResolveLanding();
    if (!spawnPiece()) g.gameOver = true;
    DiamondDrawScorePanel();
    DiamondDrawPiece();
}

void LevelEnd(void (*nextLevel)()) {
    DiamondGlobals& g = Game();
    AddToScore(kLevelBonus);
    gameframe::Clock().running = false;
    if (gameframe::MusicWanted()) MusicStop();
    gameframe::PlayVoice(kLevelDoneVoice);
    LevelEndCurtain();
    nextLevel();
    g.paused = true;
    DiamondDrawPlayScreen();
    g.paused = false;
    g.song = gameframe::NextLevelSong(g.song);
    if (gameframe::MusicWanted()) {
        gameframe::LoadMusic(g.song);
        gameframe::PlayLoadedMusic(true);
    }
}

namespace {

void KeyboardGameOverCaption() { DiamondGameOverCaption(212, 220, 10); }

}  // namespace

void StepFallCounter() {
    DiamondGlobals& g = Game();
    g.fallCounter = static_cast<uint16_t>((g.fallCounter + 1) % (g.period > 0 ? g.period : 1));
}

void DiamondTimerTick(vpc::Regs&) {
    DiamondGlobals& g = Game();
    if (g.paused) return;
    if (Contest()) gameframe::ClockTimerTick();
    StepFallCounter();
    Palette& p = gameframe::Frame().PlayPalette;
    RotatePaletteRange(p, kCaptionCycle);
    RotatePaletteRange(p, kWideCycle);
    WaitVerticalRetrace();
    WriteDacRange(p, kCaptionFirst, kWideLast);
}

void DiamondPlayGame() {
    DiamondGlobals& g = Game();
    g.gameOver = false;
    g.background = 0;
    g.session = SessionSettings{Contest(), DiamondScreen().playPanelStyle};
    DiamondNewGame();
    if (Contest()) gameframe::ResetContestClock();
    DiamondDrawPlayScreen();
    g.paused = false;
    gameframe::InstallGameTimer(DiamondScreen().timerTick);
    SetFirstLevelMultiplier();
    g.song = gameframe::kFirstLevelSong;
    // Outside a contest the title song is still playing.
    gameframe::StartFirstLevelSong(!Contest());
    do {
        StartLevelPlay();
        while (!g.levelDone && !g.gameOver) {
            DiamondPlayKeys();
            if (g.fallCounter == 0) FallTick();
        }
        // A level end and a failed spawn on the same landing: the level end comes first.
        if (g.levelDone) LevelEnd(DiamondNextLevel);
    } while (!g.gameOver);
    HighScoreInput entry;
    entry.game = GameId::kDiamond;
    entry.score = g.result.score;
    entry.diamondRecord = &g.result;
    entry.palette = &gameframe::Frame().TitlePalette;
    entry.soundEffectsOn = gameframe::Settings().SoundEffectsOn;
    gameframe::EndOfGame(g.result.score, entry, KeyboardGameOverCaption);
}

}  // namespace diamond

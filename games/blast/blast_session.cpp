// The blast game's three games (free play, the timed contest and a game on the user levels)
// and its VGA keyboard program.
#include <algorithm>

#include "games/blast/blast_display.h"
#include "games/blast/blast_editor.h"
#include "games/blast/blast_game.h"
#include "games/blast/blast_setup.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/machine.h"
#include "runtime/frames.h"
#include "runtime/result_sheet.h"
#include "runtime/top_ten_entry.h"
#include "sound/recorder.h"

namespace blast {

namespace {

// One fall step: the wait, in which keys act and the target flashes at every pass, then one
// row down and the lock test. In a contest the step's marker goes into the log before the move.
bool FallStep(bool contest, uint8_t& marker) {
    BlastPlayState& p = Game().play;
    if (contest && p.clockChanged) {
        shootingframe::ShowClock();
        p.clockChanged = false;
    }
    p.fallCountdown = p.pieceInterval;
    do {
        BlastPlayKeys();
        BlastFlashTarget();
    } while (p.fallCountdown >= 1);
    if (contest) RecorderPut(marker++);
    StepDown();
    return BlastLockPiece();
}

// A piece that did not fit still takes its fall steps, undrawn, and so does the one falling
// when the contest clock runs out: the game ends once it is fixed.
void PlayPieces(bool contest) {
    BlastPlayState& p = Game().play;
    do {
        BlastSpawnPiece();
        p.pieceInterval = p.baseInterval;
        uint8_t marker = kFirstStepMarker;
        while (!FallStep(contest, marker)) {
        }
    } while (!p.quitFlag && !p.gameOverFlag);
}

// A game from its start to its end; true when it ended by game over, after the game-over
// picture.
bool PlayToGameOver() {
    BlastPlayState& p = Game().play;
    BlastNewGame();
    PlayPieces(false);
    if (!p.gameOverFlag) return false;
    BlastGameOverFill();
    p.gameOverFlag = false;
    return true;
}

// The score as the panel shows it, so no stored score goes past what the panel can show.
int32_t ShownScore() { return std::min(shootingframe::Frame().GameScore, shootingframe::kTopScore); }

}  // namespace

void BlastPlayGame() {
    if (!PlayToGameOver()) return;  // after Esc alone, straight back to the menu
    HighScoreInput input;
    input.game = GameId::kBlast;
    input.score = ShownScore();
    // The entry keeps levelsPlayed - 1, the levels completed: never below 0.
    input.level = Game().play.levelsPlayed;
    input.soundEffectsOn = shootingframe::Resources().SoundEffectsOn;
    input.screenBuffer = shootingframe::Resources().ScreenBuffer.data();
    input.cgaBoxFill = BlastCgaFillBox;
    BlastScreen().enterHighScore(input);
}

void BlastContestGame() {
    BlastGlobals& g = Game();
    BlastPlayState& p = g.play;
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    BlastNewGame();
    {
        vpc::InterruptsOff off;
        f.clock = {5, 0, shootingframe::kClockSecondTicks};
        g.clockRunning = true;
    }
    BlastScreen().clockPanel();
    shootingframe::ShowClock();
    p.clockChanged = false;
    PlayPieces(true);
    // Esc stores nothing; Esc as the clock runs out does both.
    if (p.quitFlag) f.ExitCode = 1;
    if (p.gameOverFlag) {
        BlastGameOverFill();
        const GameCommandLine& line = shootingframe::Resources().commandLine;
        StoreContestScore(line.drive, line.slot, GameId::kBlast, ShownScore());
        p.gameOverFlag = false;
    }
}

// The level editor's play command: the caller has set userLevelMode, so the levels come from
// T4B.UUU and a completed level ends the game; no top-ten entry follows.
void BlastPlayUserLevel() { PlayToGameOver(); }

void BlastKeyboardProgram() {
    static constexpr shootingframe::GameHooks kHooks{BlastStartUp, BlastContestGame, {BlastPlayGame, BlastEditorItem, BlastSetupScreen}, nullptr};
    shootingframe::ProgramEntry(shootingframe::BlastFrameForm(), kHooks);
}

}  // namespace blast

// The diamond game's replay of a contest game from its session log: every current piece's
// colours, every key, fall step and clock second come from the log in the order recorded and
// go through the play's own routines, so the well develops as it did. Only the preview of the
// next piece is drawn at random and may differ from the piece that then falls.
//
// A pass of the loop takes at most one clock second, one logged key and one fall step, then
// waits; a landing grace is applied at once up to the 0 that closed it. The real keyboard is
// read a byte a pass and only its Esc counts (exit code 1); a logged Esc ends with 0.
//
// The end of the log is an end: a grace waiting for its 0 ends there, nothing more is taken,
// and the game ends with exit code 0. So does a piece whose colour bytes no recording writes
// (not all 1-7, all 8 or all 9): no tile or well value comes from such a byte.
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/replay_log.h"
#include "games/balloon/frame/session.h"
#include "games/diamond/diamond_display.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/key_codes.h"

namespace diamond {

namespace {


// A colour byte from the log; once the log is spent a stand-in that the piece check refuses.
uint8_t LoggedColour() {
    uint8_t b = 0;
    return gameframe::ReplayNextByte(b) ? b : kEmpty;
}

bool ValidPiece(const PieceColours& colours) {
    const int n = PieceLength();
    const uint8_t first = colours[1];
    for (int i = 1; i <= n; ++i) {
        const uint8_t c = colours[static_cast<size_t>(i)];
        const bool gem = c >= 1 && c <= kLastGem;
        if (first == kSpecialAll8 || first == kSpecialAll9 ? c != first : !gem) return false;
    }
    return true;
}

// The current piece just read: a piece no recording writes ends the game, and its cells
// become plain gems so that nothing drawn or written comes from the bad bytes.
bool CheckCurrentPiece() {
    DiamondGlobals& g = Game();
    if (!gameframe::ReplayLogIsSpent() && ValidPiece(g.current)) return true;
    gameframe::ReplayLogSpent();
    for (int i = 1; i <= PieceLength(); ++i) g.current[static_cast<size_t>(i)] = 1;
    return false;
}

// The landing grace: every event logged during it at once, up to its closing 0; then the
// landing, unless a key moved the piece over a gap. A log that ends in the grace lands nothing.
void ReplayLandingGrace() {
    DiamondGlobals& g = Game();
    g.period = kGracePeriod;
    for (;;) {
        uint8_t b = 0;
        if (!gameframe::ReplayNextByte(b)) return;
        if (b == kLogFallTick) break;
        gameframe::ReplayGiveBack();
        DiamondReplayKey();
    }
    g.period = g.basePeriod;
    if (!CellIsFree(g.column, g.row + 1)) LandPiece(DiamondReplayNewPiece);
}

void ReplayGameOverCaption() {
    DrawGameOverLines(56, 64);
    DiamondScreen().replayCaptionWait();
}

}  // namespace

uint16_t DiamondReplayLogPosition() { return gameframe::ReplayBytesTaken(); }

void UseReplayDefaultOptions() {
    // Every replayed game starts with the contest's settings all the same.
    Game().options = DiamondOptions{false, 3, 3, 3, 1};
}

void DiamondReplayLoadGameData() {
    DiamondLoadGameData();
    UseReplayDefaultOptions();
}

void DiamondReplayNewGame() {
    UseContestOptions();
    StartNewGame(LoggedColour);
    CheckCurrentPiece();
}

bool DiamondReplayNewPiece() {
    DiamondGlobals& g = Game();
    for (int i = 1; i <= PieceLength(); ++i) g.current[static_cast<size_t>(i)] = LoggedColour();
    const bool valid = CheckCurrentPiece();
    FormNextPiece();
    g.fallCounter = 1;
    g.column = kStartColumn;
    // Without a piece from the log the game ends with nothing drawn: no cell lies above row 1.
    g.row = valid ? 1 : 0;
    return valid && CellIsFree(kStartColumn, 1);
}

void DiamondReplayNextLevel() {
    EnterNextLevel(LoggedColour);
    CheckCurrentPiece();
}

void DiamondReplayKey() {
    DiamondGlobals& g = Game();
    if (gameframe::ReplayTakeClockSecond()) g.gameOver = true;
    if (vpc::KeyPressed() && vpc::ReadKeyByte() == kKeyEsc) {
        g.gameOver = true;
        gameframe::Frame().ExitCode = 1;
    }
    uint8_t b = 0;
    if (!gameframe::ReplayNextByte(b)) return;
    if (b == kLogFallTick) {
        gameframe::ReplayGiveBack();  // the fall step belongs to the loop
    } else if (b == kKeyEsc) {
        g.gameOver = true;  // the recorded game's Esc: the exit code stays
    } else {
        DiamondKeyMove(b);  // a play key; any other byte is taken and moves nothing
    }
}

void DiamondReplayGame() {
    DiamondGlobals& g = Game();
    g.gameOver = false;
    g.background = 0;
    const DiamondDisplay& display = DiamondScreen();
    g.session = SessionSettings{true, display.replayPanelStyle};
    gameframe::BindReplayEnd(g.gameOver);
    DiamondReplayNewGame();
    // Nothing to play back: the log holds no first piece.
    if (gameframe::ReplayLogIsSpent()) return;
    gameframe::ResetContestClock();
    DiamondDrawPlayScreen();
    g.paused = false;
    gameframe::InstallGameTimer(display.timerTick);
    SetFirstLevelMultiplier();
    g.song = gameframe::kFirstLevelSong;
    gameframe::StartFirstLevelSong(false);
    do {
        StartLevelPlay();
        while (!g.levelDone && !g.gameOver) {
            DiamondReplayKey();
            uint8_t b = 0;
            if (gameframe::ReplayNextByte(b)) {
                if (b != kLogFallTick) gameframe::ReplayGiveBack();
                else if (!FallStep()) ReplayLandingGrace();
            }
            vpc::Delay(display.replayPassMs);
        }
        // A level end and a failed spawn on the same landing: the level end comes first, as
        // in the recorded game; a log spent in the landing has no next level to show.
        if (g.levelDone && !gameframe::ReplayLogIsSpent()) LevelEnd(DiamondReplayNextLevel);
    } while (!g.gameOver);
    gameframe::EndOfReplayedGame(ReplayGameOverCaption);
}

namespace {

gameframe::GameForm MakeReplayVgaForm() {
    gameframe::GameForm f = DiamondVgaForm();
    f.replayLoadGameData = DiamondReplayLoadGameData;
    f.replayGame = DiamondReplayGame;
    return f;
}

}  // namespace

const gameframe::GameForm& DiamondReplayVgaForm() {
    static const gameframe::GameForm form = MakeReplayVgaForm();
    return form;
}

}  // namespace diamond

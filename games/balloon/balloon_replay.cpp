#include "games/balloon/balloon_replay.h"

#include <algorithm>

#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/levels.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/replay_log.h"
#include "games/balloon/frame/session.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "runtime/key_buffer.h"
#include "runtime/key_codes.h"

namespace balloon {

namespace {

constexpr int32_t kLevelBonus = 1000;
constexpr uint16_t kReplayFallPeriod = 18;

bool NextLogByte(uint8_t& b) { return gameframe::ReplayNextByte(b); }
void GiveBack() { gameframe::ReplayGiveBack(); }

// The falling piece's shape and colour from the log. A pair no recording writes would index
// the shape and cell tables with it: the game ends there instead.
bool ReadPiecePair() {
    BalloonGlobals& g = Game();
    uint8_t shape = 0, colour = 0;
    if (!NextLogByte(shape) || !NextLogByte(colour)) return false;
    if (shape < 1 || shape > kShapes || colour < 1 || colour > kLastPieceColour) {
        gameframe::ReplayLogSpent();
        return false;
    }
    g.shape = shape;
    g.colour = colour;
    return true;
}

void DrawNextPreviewAtRandom() {
    BalloonGlobals& g = Game();
    g.nextShape = static_cast<uint8_t>(vpc::Random(7) + 1);
    g.nextColour = static_cast<uint8_t>(vpc::Random(8) + 1);
}

void PlaceNewPiece() {
    BalloonGlobals& g = Game();
    g.rotation = 0;
    g.column = kStartColumn;
    g.row = StartRow(g.shape);
    g.gravityCounter = 1;
}

// The landing: every event logged during the recorded lock delay at once, up to the 0 that
// ended it; then the lock, unless a key moved the piece off its support meanwhile.
void ReplayLanding() {
    BalloonGlobals& g = Game();
    for (;;) {
        uint8_t b = 0;
        // A log cut during the delay holds no lock: the piece stays where it is.
        if (!NextLogByte(b)) return;
        if (b == kLogGravityStep) break;
        GiveBack();
        BalloonReplayStep();
    }
    // The new piece is drawn also when it does not fit; a log without one draws nothing.
    if (BalloonLockUnlessItFalls(BalloonReplaySpawn) && !gameframe::ReplayLogIsSpent()) BalloonDrawPiece(g.shape, g.rotation);
}

void ReplayGravityStep() {
    if (!BalloonFallOneRow()) ReplayLanding();
}

void ReplayLevelWon() {
    Game().GameScore += kLevelBonus;
    BalloonChangeLevel(BalloonReplayNextLevel);
}

void EndOfReplay() { gameframe::EndOfReplayedGame(BalloonGameOverFill); }

void SetReplayLevelLimit() {
    gameframe::Settings().LevelLimit = std::max(1, gameframe::LevelFileRecords());
}

}  // namespace

uint16_t BalloonReplayLogPosition() { return gameframe::ReplayBytesTaken(); }

void BalloonReplayLoadGameData() {
    BalloonLoadGameData();
    SetReplayLevelLimit();
}

void BalloonCgaReplayLoadGameData() {
    BalloonCgaLoadGameData();
    SetReplayLevelLimit();
}

void BalloonReplayNewGame() {
    BalloonGlobals& g = Game();
    gameframe::Settings().StartLevel = kContestStartLevel;
    g.GameLevel = static_cast<uint8_t>(kContestStartLevel);
    g.GameScore = 0;
    // The log's 0 bytes make the gravity steps; the timer keeps counting all the same.
    g.normalFallPeriod = kReplayFallPeriod;
    g.lockDelay = kReplayFallPeriod;
    g.fallPeriod = kReplayFallPeriod;
    ReadPiecePair();
    DrawNextPreviewAtRandom();
    PlaceNewPiece();
    g.levelWon = false;
    BalloonLoadLevel();
}

void BalloonReplayNextLevel() {
    BalloonEnterNextLevel([] {
        DrawNextPreviewAtRandom();
        ReadPiecePair();
        PlaceNewPiece();
        Game().levelWon = false;
        BalloonLoadLevel();
    });
}

bool BalloonReplaySpawn() {
    if (!ReadPiecePair()) return false;
    DrawNextPreviewAtRandom();
    PlaceNewPiece();
    const BalloonGlobals& g = Game();
    return PieceFits(g.shape, 0, kStartColumn, g.row);
}

void BalloonReplayStep() {
    BalloonGlobals& g = Game();
    if (gameframe::ReplayTakeClockSecond()) g.gameOver = true;
    if (vpc::KeyPressed() && vpc::ReadKeyByte() == kKeyEsc) {
        g.gameOver = true;
        gameframe::Frame().ExitCode = 1;
    }
    uint8_t b = 0;
    if (!NextLogByte(b)) return;
    switch (b) {
        case kLogGravityStep:
            GiveBack();  // the gravity step belongs to the session loop
            break;
        case kLogLevelWon:
            // A level won with no clock second logged in it ends a spoilt log here.
            if (gameframe::ReplayLevelWon()) g.levelWon = true;
            break;
        case kLogEsc:
            g.gameOver = true;  // the recorded game's Esc: the exit code stays
            break;
        default:
            BalloonKeyMove(b);  // a play key; a stray clock second or piece byte moves nothing
            break;
    }
}

void BalloonReplaySession() {
    BalloonGlobals& g = Game();
    g.gameOver = false;
    g.tickerOn = false;
    g.background = 0;
    g.session = SessionSettings{true, true};
    gameframe::BindReplayEnd(g.gameOver);
    BalloonReplayNewGame();
    // Nothing to play back: no first piece in the log, or a first level that cannot be played.
    if (gameframe::ReplayLogIsSpent() || !gameframe::LevelPlayable()) return;
    gameframe::ResetContestClock();
    BalloonPlayScreen();
    g.tickerOn = true;
    gameframe::InstallGameTimer(BalloonScreen().timerTick);
    g.song = gameframe::kFirstLevelSong;
    gameframe::StartFirstLevelSong(false);
    do {
        ClearKeyBuffer();
        g.gravityCounter = 1;
        // The first piece is drawn without a fit test, as in the recorded game.
        BalloonDrawPiece(g.shape, g.rotation);
        do {
            BalloonReplayStep();
            BalloonScreen().loopStep();
            uint8_t b = 0;
            if (NextLogByte(b)) {
                if (b == kLogGravityStep) ReplayGravityStep();
                else GiveBack();
            }
            vpc::Delay(kReplayPassMs);
        } while (!g.levelWon && !g.gameOver);
        // When the recorded game won its level in the pass in which a new piece did not fit,
        // the replay ends at that piece, before the level-won mark: it shows neither the
        // level bonus nor the next level, and its final score is 1000 lower than the recorded
        // game's. So the replay has always behaved; it is kept.
        if (g.levelWon) ReplayLevelWon();
    } while (!g.gameOver);
    EndOfReplay();
}

namespace {

gameframe::GameForm MakeReplayVgaForm() {
    gameframe::GameForm f = BalloonVgaForm();
    f.replayLoadGameData = BalloonReplayLoadGameData;
    f.replayGame = BalloonReplaySession;
    return f;
}

}  // namespace

const gameframe::GameForm& BalloonReplayVgaForm() {
    static const gameframe::GameForm form = MakeReplayVgaForm();
    return form;
}

}  // namespace balloon

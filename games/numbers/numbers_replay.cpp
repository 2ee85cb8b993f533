// The numbers game's replay: a contest game played back from its session log. The falling
// tiles, the keys and the clock seconds come from the log in the order the contest wrote
// them: a tile at the game's and every level's start and at each landing; within a tick a
// clock second, at most one key, the tile of a landing that key caused, and the tick's 0.
// The preview is drawn from the replay's own bag and so is not the one the player saw.
#include <cstdint>

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/levels.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/replay_log.h"
#include "games/balloon/frame/session.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_display.h"
#include "games/numbers/numbers_game.h"
#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/key_codes.h"

namespace numbers {

namespace {

constexpr uint8_t kLeft = 75, kRight = 77, kDown = 80;

// The replayed tick's end: the replay's short wait, then the tick's 0 taken (any other byte
// belongs to the next tick).
void ReplayedTickEnd() {
    vpc::Delay(NumbersScreen().replayTickMs);
    uint8_t b = 0;
    if (gameframe::ReplayNextByte(b) && b != kLogEndOfTick) gameframe::ReplayGiveBack();
}

}  // namespace

void NumbersReplayNewGame() {
    gameframe::Settings().StartLevel = kContestStartLevel;
    NumbersNewGame();
}

void NumbersReplayStep() {
    NumbersGlobals& g = Game();
    if (gameframe::ReplayTakeClockSecond()) g.gameOver = true;
    // A real key: Esc ends the replay and the menu's replay series; any other is ignored.
    if (vpc::KeyPressed() && vpc::ReadKeyByte() == kKeyEsc) {
        g.gameOver = true;
        gameframe::Frame().ExitCode = 1;
    }
    uint8_t b = 0;
    if (!gameframe::ReplayNextByte(b)) return;
    switch (b) {
        case kLogEndOfTick: gameframe::ReplayGiveBack(); break;  // ends the tick
        case kLogEsc: g.gameOver = true; break;                   // the recorded Esc: the exit code stays
        case kLeft:
        case kRight: MoveSideways(b == kLeft ? -1 : 1); break;
        case kDown:
        case kKeySpace:
            gameframe::PlayVoice(kDropVoice);
            DropTile();
            break;
        default: break;  // consumed
    }
}

void NumbersReplaySession() {
    NumbersGlobals& g = Game();
    const NumbersDisplay& display = NumbersScreen();
    g.gameOver = false;
    g.backgroundNumber = display.firstBackgroundNumber;
    g.screenRebuilding = true;
    g.session = SessionSettings{true, true, display.replayLevelStartVoice, NumbersReplayStep, ReplayedTickEnd};
    gameframe::BindReplayEnd(g.gameOver);
    NumbersReplayNewGame();
    // Nothing to play back: no first tile in the log, or no level tile in the start level.
    if (gameframe::ReplayLogIsSpent() || !gameframe::LevelPlayable()) return;
    gameframe::ResetContestClock();
    NumbersPlayScreen();
    g.screenRebuilding = false;
    gameframe::InstallGameTimer(display.replayTimer);
    g.song = gameframe::kFirstLevelSong;
    gameframe::StartFirstLevelSong(false);
    NumbersPlayLevels();
    gameframe::EndOfReplayedGame(ShowGameOverCaption);
}

namespace {

gameframe::GameForm MakeReplayVgaForm() {
    gameframe::GameForm f = NumbersVgaForm();
    f.replayLoadGameData = NumbersLoadGameData;
    f.replayGame = NumbersReplaySession;
    return f;
}

}  // namespace

const gameframe::GameForm& NumbersReplayVgaForm() {
    static const gameframe::GameForm form = MakeReplayVgaForm();
    return form;
}

}  // namespace numbers

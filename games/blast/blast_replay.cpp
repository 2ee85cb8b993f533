// The replayed game: the new game and each spawn take their piece group from the log, a fall
// step's wait reads the logged keys and seconds up to the step's marker, and the game ends by
// itself at the end of the log or at a spoilt group, always with the game-over picture.
#include "games/blast/blast_replay.h"

#include "games/blast/blast_game.h"
#include "games/blast/blast_replay_log.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/keyboard.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "runtime/key_codes.h"
#include "sound/recorder.h"

namespace blast {

namespace {

constexpr int kFlashesPerInputStep = 30;

struct ReplayState {
    // The log is exhausted or spoilt: no byte more is read, the piece in play drops and is
    // fixed and the game ends.
    bool logEnded = false;
};
ReplayState& Replay() { return vpc::ProgramState<ReplayState>(); }

std::optional<uint8_t> ReadLog() {
    ReplayState& r = Replay();
    if (r.logEnded) return std::nullopt;
    const std::optional<uint8_t> b = NextLogByte();
    if (!b) r.logEnded = true;
    return b;
}

std::optional<PieceGroup> ReadGroup() {
    const std::optional<PieceGroup> group = ReadPieceGroup();
    if (!group) Replay().logEnded = true;
    return group;
}

void TakeGroup(const PieceGroup& group) {
    BlastPlayState& p = Game().play;
    p.colour = group.colour;
    p.shape = group.shape;
    p.nextShape = group.nextShape;
}

// A logged second: at 0:00 the time is up and the step's wait ends.
void ClockMark() {
    BlastPlayState& p = Game().play;
    if (shootingframe::CountClockSecond(shootingframe::Frame().clock).timeUp) {
        p.gameOverFlag = true;
        p.fallCountdown = 0;
    }
    shootingframe::ShowClock();
}

void EndOfLogDrop() {
    BlastPlayState& p = Game().play;
    p.fallCountdown = 0;
    p.pieceInterval = 0;
}

// A first byte other than 250 is lost and the piece fields keep their values.
void ReplayFirstGroup() {
    const std::optional<uint8_t> first = ReadLog();
    if (first != kNewPieceCode) return;
    if (const std::optional<PieceGroup> group = ReadGroup()) TakeGroup(*group);
}

// False when no piece comes in: the clock ran out or the log ended (or was spoilt) before
// the next group, and the game ends on the score it has.
bool ReplaySpawnPiece() {
    BlastPlayState& p = Game().play;
    for (;;) {
        if (p.gameOverFlag) return false;
        const std::optional<uint8_t> b = ReadLog();
        if (!b) return false;
        if (*b == kNewPieceCode) break;
        if (KindOfLogByte(*b) == LogByteKind::kClockMark) ClockMark();
    }
    const std::optional<PieceGroup> group = ReadGroup();
    if (!group) return false;
    TakeGroup(*group);
    BlastBringInPiece();
    return true;
}

// A byte of the wait: a key acts, a second counts; a marker or a group ends the wait and is
// given back. False when the byte ended the wait.
bool TakeWaitByte(uint8_t b) {
    switch (KindOfLogByte(b)) {
        case LogByteKind::kKey: BlastKeyAction(b); return true;
        case LogByteKind::kClockMark: ClockMark(); return true;
        default: ReaderUnread(); return false;
    }
}

void ReplayInput() {
    for (int i = 0; i < kFlashesPerInputStep; ++i) {
        vpc::Delay(1);
        BlastFlashTarget();
    }
    const std::optional<uint8_t> b = ReadLog();
    if (!b) {
        EndOfLogDrop();
        return;
    }
    if (!TakeWaitByte(*b)) Game().play.fallCountdown = 0;
}

// After the wait the log is read on to the step's own marker, so no key or second is lost
// when the wait ran out first or a second fell inside a step of no wait; a group is given
// back for the next spawn. A byte no recording writes is used up as the marker, so it cannot
// end every step after it at once.
void ReadToStepMarker() {
    for (;;) {
        const std::optional<uint8_t> b = ReadLog();
        if (!b) {
            EndOfLogDrop();
            return;
        }
        if (*b == kNewPieceCode) {
            ReaderUnread();
            return;
        }
        const LogByteKind kind = KindOfLogByte(*b);
        if (kind == LogByteKind::kStepMarker || kind == LogByteKind::kOther) return;
        TakeWaitByte(*b);
    }
}

// Only Esc counts of the real keyboard: the game ends once the piece in play is fixed.
void RealKeyboardEsc() {
    if (!vpc::KeyPressed()) return;
    uint8_t code = vpc::ReadKeyByte();
    if (code == kKeyExtended) code = vpc::ReadKeyByte();
    if (code != kKeyEsc) return;
    Game().play.quitFlag = true;
    shootingframe::Frame().ExitCode = 1;
}

bool ReplayFallStep() {
    BlastPlayState& p = Game().play;
    if (Replay().logEnded) EndOfLogDrop();
    p.fallCountdown = p.pieceInterval;
    do {
        ReplayInput();
    } while (p.fallCountdown >= 1);
    ReadToStepMarker();
    RealKeyboardEsc();
    StepDown();
    return BlastLockPiece();
}

}  // namespace

void BlastReplayTimerTick(vpc::Regs& r) {
    BlastPlayState& p = Game().play;
    if (p.fallCountdown > 0) --p.fallCountdown;
    else p.fallCountdown = 0;
    shootingframe::ChainTimer(r);
}

void BlastReplayGame(const BlastReplayDrawing& drawing) {
    BlastPlayState& p = Game().play;
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    Replay() = ReplayState{};
    BlastNewGameWith(ReplayFirstGroup);
    f.clock.minutes = 5;
    f.clock.seconds = 0;
    drawing.clockPanel();
    shootingframe::ShowClock();
    while (ReplaySpawnPiece()) {
        p.pieceInterval = p.baseInterval;
        while (!ReplayFallStep()) {
        }
        if (p.quitFlag || p.gameOverFlag || Replay().logEnded) break;
    }
    // The clock's end shows the game-over picture, and so does the end of the log or a spoilt
    // group; an Esc, logged or real, leaves without it, as the recorded game did.
    if (!p.gameOverFlag && !(Replay().logEnded && !p.quitFlag)) return;
    BlastGameOverFill();
    p.gameOverFlag = false;
}

}  // namespace blast

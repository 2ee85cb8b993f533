/*
 * Sorts the bytes of a recorded session for the replay and checks the piece groups among them.
 * Everything reads one forward stream through NextLogByte, so the order of calls decides what each
 * byte means.
 */
#include "games/blast/blast_replay_log.h"

#include "games/blast/blast_game.h"
#include "games/blast/blast_shapes.h"
#include "games/shooting/frame/shooting_frame.h"
#include "sound/recorder.h"

namespace blast {

namespace {

uint8_t ClockMarkCode() { return shootingframe::BlastFrameForm().clockMark; }
constexpr int16_t kColours = 7;

}  // namespace

LogByteKind KindOfLogByte(uint8_t b) {
    if (b < kFirstStepMarker) return LogByteKind::kKey;
    // The tests run upwards, so each range starts where the last one ended; 250 passes them all
    // and becomes kOther.
    if (b < ClockMarkCode()) return LogByteKind::kStepMarker;
    if (b == ClockMarkCode()) return LogByteKind::kClockMark;
    return LogByteKind::kOther;
}

std::optional<uint8_t> NextLogByte() {
    const uint8_t b = ReaderNext();
    if (ReaderAtEnd()) return std::nullopt;
    return b;
}

std::optional<PieceGroup> ReadPieceGroup() {
    const std::optional<uint8_t> colour = NextLogByte();
    const std::optional<uint8_t> shape = NextLogByte();
    const std::optional<uint8_t> nextShape = NextLogByte();
    // All three bytes are read before this test, so a spoilt colour still uses up its whole group.
    if (!colour || !shape || !nextShape) return std::nullopt;
    if (*colour < 1 || *colour > kColours || *shape < 1 || *shape > kPieceTypes) return std::nullopt;
    return PieceGroup{*colour, *shape, *nextShape};
}

}  // namespace blast

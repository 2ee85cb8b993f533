// The blast replay's reading of a contest's session log: what each byte stands for, and the
// piece group after a 250, taken only when a recording could have written it.
#pragma once

#include <cstdint>
#include <optional>

namespace blast {

enum class LogByteKind {
    kKey,         // below 100: a key the contest logged
    kStepMarker,  // 100-151: the end of a fall step
    kClockMark,   // 152: a contest second
    kOther,       // 250 (a new piece's group) and anything a recording never writes
};
LogByteKind KindOfLogByte(uint8_t b);

// The next byte of the log; none once the log is exhausted (a missing or empty log at once).
std::optional<uint8_t> NextLogByte();

struct PieceGroup {
    int16_t colour = 0, shape = 0, nextShape = 0;
};
// The three bytes after a 250. None when the log ends inside them or when the group is spoilt:
// a colour outside 1-7 or a shape that is no piece type's first rotation (outside 1-13). The
// next shape is kept as it stands; the preview draws nothing for one that is no shape.
std::optional<PieceGroup> ReadPieceGroup();

}  // namespace blast

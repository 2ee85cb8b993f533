// The numbers game's equation checker: does a piece of a board row begin with a true relation
// between two integer expressions (a left expression, one of = < > #, a right expression)?
//
// The checker is the game's own stack machine, kept exactly as it behaves, because which rows
// clear and what they score follow from it: its loops go on after a failed factor or term, so
// the operator bonus counts every operator and bracket pair it consumed during the call, over
// the left side and every right-side try (the longer, invalid ones and the valid but untrue
// ones too). The right side is the longest that makes the relation true. Arithmetic is signed
// 32-bit and wraps; a digit run above 7FFFFFFFh and a division by zero make a side invalid.
#pragma once

#include <cstdint>
#include <string_view>

namespace numbers {

// Relation points: 200 for "=", 15 for "<" and ">", 10 for "#".
// True when text (at most 15 characters are looked at) begins with a true relation; then
// points holds the relation's points plus the operator bonus (+50 per + or -, +100 per * or /,
// +1000 per completed bracket pair) and length the length of the matched beginning. When
// false both are 0.
bool CheckRelation(std::string_view text, uint8_t& length, int32_t& points);

}  // namespace numbers

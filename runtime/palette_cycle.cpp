/*
 * Rotates a palette range in place, three bytes an entry, saving the end entry that the shift
 * overwrites.
 */
#include "runtime/palette_cycle.h"

#include <algorithm>
#include <array>

void RotatePaletteRange(Palette& palette, const PaletteCycle& cycle) {
    if (cycle.first < 0 || cycle.last > 255 || cycle.first >= cycle.last) return;
    const auto first = palette.begin() + 3 * cycle.first, last = palette.begin() + 3 * cycle.last;
    std::array<uint8_t, 3> kept{};
    if (cycle.takesNextColour) {
        std::copy(first, first + 3, kept.begin());
        std::copy(first + 3, last + 3, first);
        std::copy(kept.begin(), kept.end(), last);
    } else {
        std::copy(last, last + 3, kept.begin());
        // Source and destination overlap and the data moves up, so copying runs from the end;
        // forwards it would overwrite entries not yet read.
        std::copy_backward(first, last, last + 3);
        std::copy(kept.begin(), kept.end(), first);
    }
}

/*
 * Copies two fixed ramps and a flash colour into the caller's palette, entries 240 to 254.
 */
#include "tools/mkdata/firework_colours.h"

namespace mkdata {

void SetFireworkColours(Palette& p) {
    // Components use the VGA's six-bit range, 63 being full.
    static constexpr Rgb kGold[kFireworkShades] = {
        {63, 63, 52}, {63, 60, 30}, {63, 50, 14}, {62, 36, 6}, {54, 20, 4}, {40, 10, 3}, {26, 5, 2}};
    static constexpr Rgb kAzure[kFireworkShades] = {
        {58, 63, 63}, {38, 60, 63}, {22, 50, 63}, {12, 36, 63}, {8, 24, 52}, {6, 14, 38}, {4, 8, 24}};
    // The last pass writes 246 and 253, so the ramps stop just below the flash.
    for (int i = 0; i < kFireworkShades; ++i) {
        SetColour(p, kGoldSparkFirst + i, kGold[i]);
        SetColour(p, kAzureSparkFirst + i, kAzure[i]);
    }
    SetColour(p, kFlashColour, {63, 63, 63});
}

}  // namespace mkdata

// The pieces the balloon, numbers and diamond games build their play and editor screens from:
// the tiled background, ring-framed panels, the level number, decimal number text and the
// level-start voice, with the CGA forms.
#pragma once

#include <cstdint>
#include <string>

namespace gameframe {

// Covers the whole screen with background tile k (1-based); a tile the game has no place
// for draws nothing.
void TileBackground(int16_t k);
// Frames the box whose inside spans x..x+w, y..y+h with the game's rings of ramp 1-3, then
// clears that inside to colour 0.
void DrawPanelFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ramp);
// The same box with rings outlines in the colours given, innermost first, inside cleared.
void DrawRingsAndClear(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* colours, int rings);
// The running level (GameLevel) in the side panel.
void DrawLevelNumber(uint8_t level);
struct LevelNumberPlace;
// A number of the side panel: its place cleared to 0 in video memory, then value printed in
// colour 12, right-aligned in width characters.
void DrawPanelNumber(const LevelNumberPlace& place, int32_t value, uint8_t width);
// value in decimal, right-aligned in a field of width characters.
std::string NumberText(int32_t value, uint8_t width);
// Voice sample 1, waited for, when a card is there and sound effects are on.
void PlayLevelStartVoice();
// Voice sample k (1-based) started without waiting, when a card is there and sound effects
// are on; a sample still playing is stopped first.
void PlayVoice(int k);

void CgaFillBackground(int16_t k);
void CgaDrawPanelFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style);
// The same with a border of the width given: fill pattern 2 * style + 3 in colour 3 around the
// box, the box solid in colour 0.
void CgaDrawPatternFrame(int16_t x, int16_t y, int16_t w, int16_t h, int16_t border, uint8_t style);
void CgaDrawLevelNumber(uint8_t level);
// A number of the side panel on CGA: its place a solid black bar, the value in colour 1.
void CgaDrawPanelNumber(const LevelNumberPlace& place, int32_t value, uint8_t width);

}  // namespace gameframe

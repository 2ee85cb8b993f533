// What the VGA and the CGA builds of the balloon, numbers and diamond games draw each in their
// own way. A build picks one of the two tables once, on its form; the frame and the games call
// through it and never ask which adapter a program runs on.
#pragma once

#include <cstdint>

#include "runtime/palette.h"

struct EditNameForm;
struct HighScoreInput;

namespace gameframe {

using Routine = void (*)();

// The level editor's drawing.
struct EditorDrawing {
    // The level number's place cleared and the text colour set for the number.
    void (*prepareLevelNumber)(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void (*levelBox)(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // The legend panel emptied for a message, a prompt or the chooser, and for a new legend.
    void (*clearPanelForMessage)(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    void (*clearPanelForLegend)(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    // A glyph in colour, with its shadow when asked (the CGA kit's glyphs have neither).
    void (*glyph)(int16_t x, int16_t y, int16_t glyph, uint16_t colour, bool shadow);
    const EditNameForm* levelNumberForm;  // the exchange's typed level number
};

struct Adapter {
    Routine startGraphics;       // the linked graphics driver, or the program ends with exit code 1
    Routine initScreen;          // the first screen
    Routine drawTitleScreen;     // the title picture with the menu's captions
    void (*menuHighlight)(int16_t newItem, int16_t oldItem);
    Routine quitDialog;
    int (*enterHighScore)(const HighScoreInput& input);
    // A box filled with a colour (VGA) or a fill type of the CGA kit.
    void (*fillBox)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
    void (*ridgeFrame)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type);
    void (*background)(int16_t k);  // the whole screen in background k
    // A panel whose inside spans x..x+w, y..y+h framed in style (a ramp on VGA), inside cleared.
    void (*panelFrame)(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style);
    void (*levelNumber)(uint8_t level);
    uint16_t numberColour;          // score and other numbers of the play screen
    // Fades: the CGA builds show every screen at once.
    void (*fadeIn)(const Palette& target);
    Routine fadeOut;
    // The screen's memory, saved around a title-menu item.
    uint8_t* (*screenMemory)();
    uint32_t screenBytes;
    const EditorDrawing* editor;
};

extern const Adapter kVgaAdapter;
extern const Adapter kCgaAdapter;

}  // namespace gameframe

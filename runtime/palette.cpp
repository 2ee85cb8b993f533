#include "runtime/palette.h"

#include "platform/machine.h"

namespace {

constexpr int kFadeSteps = 64;

// One step towards black: every component drops by one, and 1 goes straight to 0.
void DarkenOneStep(Palette& p) {
    for (uint8_t& c : p) c = c >= 2 ? static_cast<uint8_t>(c - 1) : 0;
}

// The step of threshold t towards target: components whose target is t or more rise by one,
// so the brightest start first and all arrive together at threshold 1.
void BrightenOneStep(Palette& work, const Palette& target, int threshold) {
    for (size_t i = 0; i < work.size(); ++i) {
        if (target[i] >= threshold) work[i] = static_cast<uint8_t>(work[i] + 1);
    }
}

void FadeDown(Palette& work) {
    for (int step = 0; step < kFadeSteps; ++step) {
        DarkenOneStep(work);
        SetPalette(work);
    }
}

void FadeUp(Palette& work, const Palette& target) {
    work.fill(0);
    for (int threshold = kFadeSteps; threshold >= 1; --threshold) {
        BrightenOneStep(work, target, threshold);
        SetPalette(work);
    }
    SetPalette(target);
}

}  // namespace

PaletteGlobals& PaletteState() { return vpc::ProgramState<PaletteGlobals>(); }

void SetPalette(Palette p) {
    vpc::Regs r;
    r.ax = 0x1012;
    r.bx = 0;
    r.cx = 256;
    r.ptr = p.data();  // the copy: the BIOS never sees the caller's table
    r.len = p.size();
    vpc::Intr(0x10, r);
}

void GetPalette(Palette& p) {
    vpc::Regs r;
    r.ax = 0x1017;
    r.bx = 0;
    r.cx = 256;
    r.ptr = p.data();
    r.len = p.size();
    vpc::Intr(0x10, r);
}

void FadeOut() {
    PaletteGlobals& g = PaletteState();
    g.WorkPalette = g.GamePalette;
    FadeDown(g.WorkPalette);
}

void FadeInPalette() {
    PaletteGlobals& g = PaletteState();
    FadeUp(g.WorkPalette, g.GamePalette);
}

void FadeToBlack() {
    Palette work;
    GetPalette(work);  // the colours shown now, ranges a timer handler rotated included
    FadeDown(work);
}

void FadeFromBlack(Palette target) {
    Palette work;
    FadeUp(work, target);
}

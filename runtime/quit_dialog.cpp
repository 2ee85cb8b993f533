/*
 * Asks whether to quit, in a VGA and a CGA form, and records a yes in the program state. Each form
 * draws its picture or frames, the question and the two buttons with yes chosen, then hands
 * control to RunQuitQuestion. That loop owns the choice and calls back to redraw the buttons
 * whenever it changes. The dialogs return nothing, so callers read the result from QuitRequested.
 * Neither form restores the screen it drew over.
 */
#include "runtime/quit_dialog.h"

#include "platform/keyboard.h"
#include "platform/programs.h"
#include "platform/quiet_file_errors.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/blit.h"
#include "runtime/cga_kit.h"
#include "runtime/glyph.h"
#include "runtime/key_codes.h"
#include "runtime/menu_highlight.h"

namespace {

// Set to 1 by a yes and not cleared by any dialog here, so an earlier yes survives a later no.
struct QuitDialogGlobals {
    uint8_t quitRequested = 0;
};

constexpr int16_t kPictureX = 40;
constexpr int16_t kPictureY = 90;

constexpr int16_t kYesGlyph = 13;
constexpr int16_t kNoGlyph = 14;
constexpr uint16_t kQuestionColour = 136;

// The VGA question is the CGA one without its glyphs 21-23.
constexpr int16_t kVgaQuestionGlyphs[] = {15, 16, 17, 18, 19, 20, 24};
// Parallel to the glyph list above: seven entries each, 17 pixels apart, and the drawing loop
// counts to 7.
constexpr int16_t kVgaQuestionX[] = {60, 77, 94, 111, 128, 145, 162};
constexpr int16_t kVgaQuestionY = 111;
constexpr int16_t kVgaYesX = 76, kVgaNoX = 150, kVgaButtonY = 145;

constexpr int16_t kCgaQuestionFirstGlyph = 15;
constexpr int kCgaQuestionGlyphs = 10;
constexpr int16_t kCgaQuestionY = 70;
constexpr int16_t kCgaYesX = 112, kCgaNoX = 202, kCgaButtonGlyphY = 108;
constexpr int16_t kCgaEmpty = 0;

constexpr const char* kYesNoPictureFile = "YESNO.PIC";
constexpr const char* kBDatPictureFile = "B.dat";

enum class Answer { kYes, kNo, kNone };

// The key loop shared by both forms; showChoice draws the buttons for the choice given.
template <class ShowChoice>
Answer RunQuitQuestion(ShowChoice showChoice) {
    // Must agree with the buttons drawn before the loop, which show yes as chosen; otherwise Enter
    // would return the button not highlighted.
    bool yesChosen = true;
    for (;;) {
        switch (ReadKeyCode()) {
            case kKeyTab:
            case kKeyLeft:
            case kKeyRight:
                // With two buttons, Tab and both arrows do the same thing: they switch to the
                // other one.
                yesChosen = !yesChosen;
                showChoice(yesChosen);
                break;
            case kKeyEnter: return yesChosen ? Answer::kYes : Answer::kNo;
            case kKeyEsc: return Answer::kNone;
            default: break;
        }
    }
}

// A picture may be drawn only from bytes actually read, and only when its header describes
// the box that fits the screen at its place: the fast blit does not check.
bool PictureFits(const uint8_t* image, uint32_t bytesRead) {
    // The length is tested before the header is read, since after a short read the buffer may hold
    // no header at all.
    if (bytesRead < kQuitPictureBytes) return false;
    const uint32_t w = ImageWidth(image), h = ImageHeight(image);
    // The pixel count must be exactly what the block holds after its header, and the box must end
    // within the screen when placed at (40, 90).
    return w * h == kQuitPictureBytes - kImageHeaderBytes && kPictureX + w <= vpc::kScreenWidth &&
           kPictureY + h <= vpc::kScreenHeight;
}

// Reads the picture into buffer, or into a heap block for the call when buffer is null.
void ReadAndDrawPicture(const char* fileName, uint8_t* buffer) {
    // Remembered before buffer is reassigned, so that only a block allocated here is freed and the
    // caller's buffer is left alone.
    const bool ownBlock = buffer == nullptr;
    if (ownBlock) buffer = static_cast<uint8_t*>(vpc::GetMem(kQuitPictureBytes));
    QuietFileErrors quiet;
    const uint32_t bytesRead = vpc::ReadFileInto(fileName, buffer, kQuitPictureBytes);
    // When the picture is missing or does not fit, the dialog goes on without it; the question and
    // buttons are still drawn.
    if (PictureFits(buffer, bytesRead)) BlitImage(kPictureX, kPictureY, buffer, kBlitFastTransparent);
    if (ownBlock) vpc::FreeMem(buffer, kQuitPictureBytes);
}

void ShowVgaButtons(bool yesChosen) {
    DrawGlyphShadow(kVgaYesX, kVgaButtonY, kYesGlyph, yesChosen ? kMenuHighlightColour : kMenuCaptionColour);
    DrawGlyphShadow(kVgaNoX, kVgaButtonY, kNoGlyph, yesChosen ? kMenuCaptionColour : kMenuHighlightColour);
}

void VgaQuitQuestion(const char* pictureFile, uint8_t* buffer) {
    ReadAndDrawPicture(pictureFile, buffer);
    for (int i = 0; i < 7; ++i) DrawGlyphShadow(kVgaQuestionX[i], kVgaQuestionY, kVgaQuestionGlyphs[i], kQuestionColour);
    ShowVgaButtons(true);
    // No and Esc both leave the flag untouched.
    if (RunQuitQuestion(ShowVgaButtons) == Answer::kYes) QuitRequested() = 1;
}

}  // namespace

uint8_t& QuitRequested() { return vpc::ProgramState<QuitDialogGlobals>().quitRequested; }

// The null buffer makes the picture use a temporary heap block.
void QuitDialog() { VgaQuitQuestion(kBDatPictureFile, nullptr); }

// The caller's buffer must hold at least kQuitPictureBytes, and its contents are overwritten by
// the picture.
void QuitDialog(uint8_t* screenBuffer) { VgaQuitQuestion(kYesNoPictureFile, screenBuffer); }

void CgaQuitDialog() { CgaQuitDialog(CgaFillBox); }

void CgaQuitDialog(BoxFillRoutine boxFill) {
    CgaShadeFrame(20, 8, 300, 150);
    // The box is emptied before the button frames and glyphs are drawn, since they all lie inside
    // it.
    boxFill(27, 15, 293, 143, kCgaEmpty);
    CgaShadeFrame(90, 100, 150, 130);
    CgaShadeFrame(180, 100, 240, 130);
    for (int i = 0; i < kCgaQuestionGlyphs; ++i) {
        // Glyphs 15 to 24 stand 20 pixels apart, from x 70 to x 250.
        CgaDrawGlyph(static_cast<int16_t>(70 + 20 * i), kCgaQuestionY, static_cast<int16_t>(kCgaQuestionFirstGlyph + i));
    }
    CgaDrawGlyphInverse(kCgaYesX, kCgaButtonGlyphY, kYesGlyph);
    CgaDrawGlyph(kCgaNoX, kCgaButtonGlyphY, kNoGlyph);
    // The fill routine is captured by value, so the redraws use the same one as the first drawing.
    const auto showChoice = [boxFill](bool yesChosen) {
        if (yesChosen) {
            CgaDrawGlyphInverse(kCgaYesX, kCgaButtonGlyphY, kYesGlyph);
            // The fill lies five pixels inside the button's frame, which therefore survives. It
            // has to come before the plain glyph, which it would otherwise wipe out.
            boxFill(185, 105, 235, 125, kCgaEmpty);
            CgaDrawGlyph(kCgaNoX, kCgaButtonGlyphY, kNoGlyph);
        } else {
            CgaDrawGlyphInverse(kCgaNoX, kCgaButtonGlyphY, kNoGlyph);
            boxFill(95, 105, 145, 125, kCgaEmpty);
            CgaDrawGlyph(kCgaYesX, kCgaButtonGlyphY, kYesGlyph);
        }
    };
    if (RunQuitQuestion(showChoice) == Answer::kYes) QuitRequested() = 1;
}

// The balloon level editor on CGA: the editor of the VGA build over the CGA cell images.
#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_editor.h"
#include "platform/bgi.h"

namespace balloon {

namespace {

// The whole well, cell (1, 1) to cell (12, 18), in one black bar before the board is drawn.
void ClearCgaWell() {
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(68, 12, 187, 191);
}

}  // namespace

const BalloonEditorCells kCgaEditorCells = {BalloonCgaDrawCell, BalloonCgaClearCell, BalloonCgaDrawBalloonAt, ClearCgaWell};

}  // namespace balloon

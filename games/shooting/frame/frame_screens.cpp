// The frame's two screen tables. VGA: 64000-byte screens, ScreenPictures read in halves
// through ScreenBuffer, fades, and at the end a faded, cleared screen with the game palette
// back. CGA: 16384-byte screens (the whole of CGA memory), full-screen library images put at
// (0, 0), the CGA kit's boxes and menus, no palette work, and the last screen left standing.
#include <algorithm>
#include <vector>

#include "games/shooting/frame/shooting_cga_frame.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/read_file.h"
#include "runtime/cga_kit.h"
#include "runtime/frames.h"
#include "runtime/menu_highlight.h"
#include "runtime/palette.h"
#include "runtime/quit_dialog.h"
#include "runtime/top_ten_cga_view.h"

namespace shootingframe {

namespace {

uint8_t* VgaMemory() { return vpc::Pc().vga.data(); }
uint8_t* CgaMemory() { return vpc::Pc().cga.data(); }

void VgaTopTenItem() {
    FadeOut();
    TopTenScreen();
}

void VgaQuitItem() { QuitDialog(Resources().ScreenBuffer.data()); }

// The menu picture through ScreenBuffer, which keeps what it held where the file is short.
void CgaMenuScreen() {
    const FrameForm& form = *Frame().form;
    std::vector<uint8_t>& buffer = Resources().ScreenBuffer;
    vpc::ReadFileInto(form.menuPicture, buffer.data(), std::min<uint32_t>(kCgaPictureBytes, static_cast<uint32_t>(buffer.size())));
    PutCgaImage(0, 0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    CgaDrawGameMenuCaptions(form.game);
}

// The table and the question clear their boxes with the form's box fill (the blast game's own).
void CgaTopTenItem() { CgaShowTopTen(Frame().form->game, Frame().form->screen->boxFill); }

void CgaQuitItem() { CgaQuitDialog(Frame().form->screen->boxFill); }

void LeaveTheScreen() {}

}  // namespace

const FrameScreen kVgaFrameScreen = {
    vpc::kScreenBytes, VgaMemory, FillBox, FreePlayMenuScreen, GameMenuHighlight, VgaTopTenItem, VgaQuitItem,
    VgaShutDownScreen,
};

const FrameScreen kCgaFrameScreen = {
    kCgaScreenBytes, CgaMemory, CgaFillBox, CgaMenuScreen, CgaGameMenuHighlight, CgaTopTenItem, CgaQuitItem,
    LeaveTheScreen,
};

bool CgaImageFits(const uint8_t* block, uint32_t bytes) {
    if (bytes < 4) return false;
    const uint32_t width = static_cast<uint32_t>(block[0] | (block[1] << 8)) + 1;
    const uint32_t height = static_cast<uint32_t>(block[2] | (block[3] << 8)) + 1;
    return 4 + (width + 3) / 4 * height <= bytes;
}

void PutCgaImage(int16_t x, int16_t y, const uint8_t* block, uint32_t bytes) {
    if (CgaImageFits(block, bytes)) vpc::PutImage(x, y, block, vpc::CopyPut);
}

void PutCgaPicture(const char* name) {
    std::vector<uint8_t> block(kCgaPictureBytes, 0);
    vpc::ReadFileInto(name, block.data(), kCgaPictureBytes);
    PutCgaImage(0, 0, block.data(), kCgaPictureBytes);
}

const FrameForm& ShootingCgaFrameForm() {
    static const FrameForm kForm = [] {
        FrameForm form = ShootingFrameForm();
        form.menuPicture = "T5C.PIC";
        form.screen = &kCgaFrameScreen;
        return form;
    }();
    return kForm;
}

}  // namespace shootingframe

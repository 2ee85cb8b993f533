// The title show that the menu runs once at start-up while its title song plays. It shows the
// title picture, faded in, for a few seconds or until a key, fades out and ends. It touches no
// timer, so the song goes on from the menu's music driver.
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "programs/entries.h"
#include "runtime/palette.h"

namespace programs {

namespace {

constexpr uint32_t kShowMs = 5000;
constexpr uint32_t kPollMs = 20;

}  // namespace

void TitleMain() {
    vpc::Regs r;
    r.ax = 0x0013;
    vpc::Intr(0x10, r);
    Palette black{};
    SetPalette(black);
    Palette picturePalette{};
    vpc::ReadFileInto("TITLE.PAL", picturePalette.data(), static_cast<uint32_t>(picturePalette.size()));
    // the picture: a 4-byte header, then the 64000 pixels straight into video memory
    vpc::ReadFileInto("TITLE.PIC", vpc::Pc().vga.data(), vpc::kScreenBytes, 4);
    FadeFromBlack(picturePalette);
    for (uint32_t waited = 0; waited < kShowMs && !vpc::KeyPressed(); waited += kPollMs) vpc::Delay(kPollMs);
    while (vpc::KeyPressed()) vpc::ReadKey();
    FadeToBlack();
}

}  // namespace programs

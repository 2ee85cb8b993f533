// The title show that the menu runs once at start-up while its title song plays. It shows the
// title picture, faded in, for a few seconds or until a key, fades out and ends. It touches no
// timer, so the song goes on from the menu's music driver.
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "programs/entries.h"
#include "runtime/palette.h"

namespace programs {

namespace {

constexpr uint32_t kShowMs = 5000;
constexpr uint32_t kPollMs = 20;

void ReadInto(const char* name, uint8_t* dest, uint32_t offset, uint32_t bytes) {
    vpc::DosFile f;
    vpc::Assign(f, name);
    if (!vpc::Reset(f, 1)) return;
    if (offset) vpc::Seek(f, offset);
    vpc::BlockRead(f, dest, bytes);
    vpc::Close(f);
}

}  // namespace

void TitleMain() {
    vpc::Regs r;
    r.ax = 0x0013;
    vpc::Intr(0x10, r);
    Palette black{};
    SetPalette(black);
    Palette picturePalette{};
    ReadInto("TITLE.PAL", picturePalette.data(), 0, 768);
    // the picture: a 4-byte header, then the 64000 pixels straight into video memory
    ReadInto("TITLE.PIC", vpc::Pc().vga.data(), 4, 64000);
    FadeFromBlack(picturePalette);
    for (uint32_t waited = 0; waited < kShowMs && !vpc::KeyPressed(); waited += kPollMs) vpc::Delay(kPollMs);
    while (vpc::KeyPressed()) vpc::ReadKey();
    FadeToBlack();
}

}  // namespace programs

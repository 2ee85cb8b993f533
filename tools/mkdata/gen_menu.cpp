// The menu program's files. Menuv.cmp is the menu screen in the menu's LZSS form, padded with
// zero bytes to the 17501 bytes the menu reads (the padding decodes to output past the screen,
// which the decoder drops).
#include <string>

#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

constexpr size_t kMenuPictureFileBytes = 17501;

Bytes CompressedMenuScreen(const Canvas& screen) {
    Bytes packed = LzssEncode(screen.pixels);
    if (packed.size() > kMenuPictureFileBytes)
        throw DataError("the menu screen packs into " + std::to_string(packed.size()) + " bytes, more than the " +
                        std::to_string(kMenuPictureFileBytes) + " the menu reads");
    packed.resize(kMenuPictureFileBytes, 0);
    return packed;
}

}  // namespace

void GenerateMenu(const Sources& sources, Output& out) {
    MenuGlyphFiles glyphs = BuildMenuGlyphs(sources);
    AddFile(out, "MENU.BIN", std::move(glyphs.font));
    AddFile(out, "MENU.INX", std::move(glyphs.index));
    AddFile(out, "Main.bin", std::move(glyphs.mainGlyphs));
    AddFile(out, "pilado4.plt", PaletteBytes(MenuPalette()));
    const MenuTexts texts = ReadMenuTexts(sources.data);
    AddFile(out, "Menuv.cmp", CompressedMenuScreen(DrawMenuScreen(sources, texts)));
    AddFile(out, "record.pic", ScreenPictureBytes(DrawRecordTable(sources, texts)));
}

}  // namespace mkdata

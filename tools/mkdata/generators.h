// The data families. Each generator reads its sources and adds its files to the output; main.cpp
// runs them all in the order of its table. A new family adds a gen_<family>.cpp and one line
// there.
#pragma once

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

// What every generator may read.
struct Sources {
    DataDir data;
    Unifont unifont;
};

using GeneratorFunction = void (*)(const Sources& sources, Output& out);

void GenerateGlyphFonts(const Sources& sources, Output& out);  // data/fonts/*.txt -> *.BIN
void GenerateTitle(const Sources& sources, Output& out);       // TITLE.PIC, TITLE.PAL
void GenerateFireworks(const Sources& sources, Output& out);   // FireWork
void GenerateExplosionSamples(const Sources& sources, Output& out);  // Explo.Voc, T44.VOC
void GenerateQuitPictures(const Sources& sources, Output& out);  // B.dat, YESNO.PIC
void GenerateTopTenTables(const Sources& sources, Output& out);  // data/topten/*.txt -> the five tables
void GenerateResultSheets(const Sources& sources, Output& out);  // T1.REC..T6.REC
void GenerateMenu(const Sources& sources, Output& out);        // MENU.BIN/INX, Main.bin, pilado4.plt, Menuv.cmp, record.pic
void GenerateSongs(const Sources& sources, Output& out);       // data/songs/*.txt -> the songs
void GenerateBalloonPalettes(const Sources& sources, Output& out);  // PALETTE.KID, PALETTE1.KID
void GenerateBalloonBlocks(const Sources& sources, Output& out);    // BLOCK.KID, PATTERN
void GenerateBalloonTitle(const Sources& sources, Output& out);     // T1.DAT
void GenerateBalloonLevels(const Sources& sources, Output& out);    // data/balloon/levels.txt -> LEVEL.KID
void GenerateBalloonVoices(const Sources& sources, Output& out);    // T11.Voc..T14.Voc (espeak-ng)
void GenerateBalloonCga(const Sources& sources, Output& out);       // CBLOCK.KID, T1C.DAT
void GenerateSetupPicture(const Sources& sources, Output& out);     // SETUP.PIC (all five games)
void GenerateHiScorePictures(const Sources& sources, Output& out);  // T1.Hi, T2.Hi, T3.Hi
void GenerateNumbersPalettes(const Sources& sources, Output& out);  // PALETTE.NUM, PALETTE1.NUM
void GenerateNumbersBlocks(const Sources& sources, Output& out);    // BLOCK.NUM
void GenerateNumbersTitle(const Sources& sources, Output& out);     // T2.DAT
void GenerateNumbersLevels(const Sources& sources, Output& out);    // data/numbers/levels.txt -> LEVEL.NUM
void GenerateNumbersVoices(const Sources& sources, Output& out);    // T21.Voc..T24.Voc (espeak-ng)
void GenerateNumbersCga(const Sources& sources, Output& out);       // CBLOCK.NUM, T2C.DAT
void GenerateDiamondPalettes(const Sources& sources, Output& out);  // PALETTE.BAL, Palette1.BAL
void GenerateDiamondBlocks(const Sources& sources, Output& out);    // BLOCK.BAL, PATTERN.BAL
void GenerateDiamondTitle(const Sources& sources, Output& out);     // T3.DAT
void GenerateDiamondVoices(const Sources& sources, Output& out);    // T31.Voc..T33.Voc (espeak-ng)
void GenerateDiamondCga(const Sources& sources, Output& out);       // CBLOCK.BAL, T3C.DAT
void GenerateShooting(const Sources& sources, Output& out);  // T5B.DAT, T51-T55.VOC, T5.PIC, HISCORE.PIC, Pilado4.dat
void GenerateShootingCga(const Sources& sources, Output& out);  // T5BC.DAT, T4C2.PIC, T5C.PIC
void GenerateBlast(const Sources& sources, Output& out);     // data/blast/levels.txt -> T4B.LLL, T4B.UUU, T41-T43.VOC, T4.PIC
void GenerateBlastCga(const Sources& sources, Output& out);  // T4C.PIC

}  // namespace mkdata

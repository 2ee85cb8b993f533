// mkdata --data DIR --out DIR [--unifont FILE]
//
// Builds every data file of the package from the sources in DIR and writes them into the out
// folder. The output depends only on the sources and the Unifont file: no time stamps, no
// unordered iteration, integer pixel math, so every build gives the same bytes.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/mkdata/generators.h"

namespace mkdata {
namespace {

struct Generator {
    const char* family;
    GeneratorFunction run;
};

// In order; a family may not make a file that another one makes.
constexpr Generator kGenerators[] = {
    {"glyph fonts", GenerateGlyphFonts},
    {"title", GenerateTitle},
    {"fireworks", GenerateFireworks},
    {"explosion samples", GenerateExplosionSamples},
    {"quit pictures", GenerateQuitPictures},
    {"top-ten tables", GenerateTopTenTables},
    {"result sheets", GenerateResultSheets},
    {"menu", GenerateMenu},
    {"songs", GenerateSongs},
    {"balloon palettes", GenerateBalloonPalettes},
    {"balloon cells and tiles", GenerateBalloonBlocks},
    {"balloon title", GenerateBalloonTitle},
    {"balloon levels", GenerateBalloonLevels},
    {"balloon voices", GenerateBalloonVoices},
    {"balloon CGA pictures", GenerateBalloonCga},
    {"setup picture", GenerateSetupPicture},
    {"high-score pictures", GenerateHiScorePictures},
    {"numbers palettes", GenerateNumbersPalettes},
    {"numbers tiles", GenerateNumbersBlocks},
    {"numbers title", GenerateNumbersTitle},
    {"numbers levels", GenerateNumbersLevels},
    {"numbers voices", GenerateNumbersVoices},
    {"numbers CGA pictures", GenerateNumbersCga},
    {"diamond palettes", GenerateDiamondPalettes},
    {"diamond cells and tiles", GenerateDiamondBlocks},
    {"diamond title", GenerateDiamondTitle},
    {"diamond voices", GenerateDiamondVoices},
    {"diamond CGA pictures", GenerateDiamondCga},
    {"shooting sprites, samples and pictures", GenerateShooting},
    {"shooting CGA sprites and pictures", GenerateShootingCga},
    {"blast levels, samples and menu picture", GenerateBlast},
    {"blast CGA menu picture", GenerateBlastCga},
};

int Usage() {
    std::fprintf(stderr, "usage: mkdata --data DIR --out DIR [--unifont FILE]\n");
    return 2;
}

int Run(int argc, char** argv) {
    std::string dataDir, outDir, unifontPath = kUnifontHexPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--data") dataDir = argv[++i];
        else if (arg == "--out") outDir = argv[++i];
        else if (arg == "--unifont") unifontPath = argv[++i];
        else return Usage();
    }
    if (dataDir.empty() || outDir.empty()) return Usage();

    Sources sources{DataDir{dataDir}, LoadUnifont(unifontPath)};
    Output out;
    for (const Generator& g : kGenerators) {
        try {
            g.run(sources, out);
        } catch (const DataError& e) {
            throw DataError(std::string(g.family) + ": " + e.what());
        }
    }
    WriteOutput(out, outDir);
    return 0;
}

}  // namespace
}  // namespace mkdata

int main(int argc, char** argv) {
    try {
        return mkdata::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
        return 1;
    }
}

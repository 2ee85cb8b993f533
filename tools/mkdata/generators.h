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

}  // namespace mkdata

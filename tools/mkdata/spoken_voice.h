// A voice sample spoken by espeak-ng in Mandarin, as a Creative Voice File of 8-bit samples
// at 11111 Hz, trimmed of its silence.
#pragma once

#include "tools/mkdata/mkdata.h"

namespace mkdata {

// text in simplified characters, as espeak-ng's Mandarin voice reads them. Throws a DataError
// when espeak-ng is missing or gives no speech.
Bytes SpokenVoiceFile(const char* text);

}  // namespace mkdata

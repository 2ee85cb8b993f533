// Voice samples spoken by espeak-ng's Mandarin voice, as Creative Voice Files.
#pragma once

#include "tools/mkdata/mkdata.h"

namespace mkdata {

// text in simplified characters, as espeak-ng's Mandarin voice reads them, at the speed in
// words a minute; throws a DataError when espeak-ng is missing or gives no speech.
Bytes SpokenVoiceFile(const char* text, int wordsPerMinute = 150);

}  // namespace mkdata

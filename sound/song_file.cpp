/*
 * Clears the caller's buffer before the read, so failure needs no separate path.
 */
#include "sound/song_file.h"

#include <cstring>

#include "platform/read_file.h"

uint32_t LoadSongFile(const std::string& dosName, uint8_t* buffer, uint32_t size) {
    std::memset(buffer, 0, size);
    return vpc::ReadFileInto(dosName, buffer, size);
}

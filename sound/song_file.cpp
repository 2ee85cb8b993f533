#include "sound/song_file.h"

#include <cstring>

#include "platform/dos.h"

uint32_t LoadSongFile(const std::string& dosName, uint8_t* buffer, uint32_t size) {
    std::memset(buffer, 0, size);
    vpc::DosFile f;
    vpc::Assign(f, dosName);
    if (!vpc::Reset(f, 1)) return 0;
    const uint32_t got = vpc::BlockRead(f, buffer, size);
    vpc::Close(f);
    return got;
}

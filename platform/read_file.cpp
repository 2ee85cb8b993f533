/*
 * One-byte records make the Seek position and BlockRead count plain bytes; a failed Reset returns
 * before Close.
 */
#include "platform/read_file.h"

#include "platform/dos.h"

namespace vpc {

uint32_t ReadFileInto(const std::string& name, uint8_t* dest, uint32_t bytes, uint32_t from) {
    DosFile f;
    Assign(f, name);
    if (!Reset(f, 1)) return 0;
    if (from != 0) Seek(f, from);
    const uint32_t got = BlockRead(f, dest, bytes);
    Close(f);
    return got;
}

}  // namespace vpc

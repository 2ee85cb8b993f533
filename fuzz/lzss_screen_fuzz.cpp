// The menu's compressed screen through its decoder: any stream decodes into one screen at most.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "menu/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65535) return 0;
    std::vector<uint8_t> screen(kLzssOutputLimit);
    const uint32_t written = LzssDecode(static_cast<uint16_t>(size), data, screen.data());
    if (written > kLzssOutputLimit) std::abort();
    return 0;
}

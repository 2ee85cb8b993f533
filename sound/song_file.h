// Reading a song file into the buffer a program keeps for it.
#pragma once

#include <cstdint>
#include <string>

// Zero-fills the buffer, then reads up to size bytes of the file into it. A missing file leaves
// the buffer all zero and a short one zero after its end, so neither plays anything but its
// own notes. Returns the bytes read.
uint32_t LoadSongFile(const std::string& dosName, uint8_t* buffer, uint32_t size);

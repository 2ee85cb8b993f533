// Reading a file, or a part of it, into a buffer of the program's, as the programs read their
// data files: Assign, Reset with one-byte records, Seek when reading from a later byte,
// BlockRead, Close.
#pragma once

#include <cstdint>
#include <string>

namespace vpc {

// Reads up to `bytes` bytes from byte `from` of the file into dest and returns how many there
// were. A missing file reads nothing (0) and a short one leaves the rest of dest as it was.
uint32_t ReadFileInto(const std::string& name, uint8_t* dest, uint32_t bytes, uint32_t from = 0);

}  // namespace vpc

// Level files the editors' and games' tests write and read back: records 1..count of a file,
// each made by a function of its number, and one record cut out of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vpc::test {

template <class MakeRecord>
std::vector<uint8_t> LevelFileOf(int count, MakeRecord record) {
    std::vector<uint8_t> file;
    for (int n = 1; n <= count; ++n) {
        const std::vector<uint8_t> r = record(n);
        file.insert(file.end(), r.begin(), r.end());
    }
    return file;
}

inline std::vector<uint8_t> LevelRecordOf(const std::vector<uint8_t>& file, int level, size_t recordBytes) {
    const auto from = file.begin() + static_cast<long>(static_cast<size_t>(level - 1) * recordBytes);
    return std::vector<uint8_t>(from, from + static_cast<long>(recordBytes));
}

}  // namespace vpc::test

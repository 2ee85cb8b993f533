// Test data for the balloon game's tests and benchmark: a writable copy of the package folder,
// level records written as text, and small files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace balloon_fixture {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A writable copy of the package folder (the package itself is read-only for tests).
inline std::string CopyPackage(const std::string& packageDir, const std::string& tempDir) {
    namespace fs = std::filesystem;
    const std::string dir = tempDir + "/pkg";
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(packageDir)) {
        if (!e.is_regular_file()) continue;
        const fs::path to = fs::path(dir) / e.path().filename();
        fs::copy_file(e.path(), to, fs::copy_options::overwrite_existing);
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    return dir;
}

// One 216-byte level record from 18 rows of 12 cells: '.' empty, '1'-'5' blocks 9-13,
// 't' 14, 'T' 15, 'X' 16, 'B' the balloon (255), 'p' a piece cell of colour 1.
inline Bytes LevelRecord(const std::vector<std::string>& rows) {
    Bytes b;
    for (const std::string& row : rows) {
        for (char ch : row) {
            uint8_t v = 0;
            if (ch >= '1' && ch <= '5') v = static_cast<uint8_t>(9 + ch - '1');
            else if (ch == 't') v = 14;
            else if (ch == 'T') v = 15;
            else if (ch == 'X') v = 16;
            else if (ch == 'B') v = 255;
            else if (ch == 'p') v = 1;
            b.push_back(v);
        }
    }
    b.resize(216, 0);
    return b;
}

// A level won without any play: the balloon in the left corner with open sky above it, which
// it rises through in about five seconds while the pieces fall far to its right.
inline Bytes OpenSkyLevel() {
    std::vector<std::string> rows(18, "............");
    rows[14] = "BB..........";
    rows[15] = "BB..........";
    rows[16] = "..3.........";
    rows[17] = "1.2.3.4.5.1.";
    return LevelRecord(rows);
}

// A level lost within a few pieces: the well filled up to row 6, so the pieces soon pile up to
// where new ones start.
inline Bytes FullWellLevel() {
    std::vector<std::string> rows(18, "X1234512345.");
    for (int r = 0; r < 5; ++r) rows[static_cast<size_t>(r)] = "............";
    rows[15] = "BB12345X234.";
    rows[16] = "BB12345X234.";
    return LevelRecord(rows);
}

inline Bytes Repeat(const Bytes& record, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), record.begin(), record.end());
    return b;
}

// A result sheet of five little-endian records.
inline Bytes Sheet(std::initializer_list<int32_t> records) {
    Bytes b;
    for (int32_t r : records) {
        const uint32_t u = static_cast<uint32_t>(r);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    return b;
}

inline int32_t SheetRecord(const Bytes& sheet, int record) {
    if (sheet.size() < static_cast<size_t>(4 * record)) return INT32_MIN;
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | sheet[static_cast<size_t>(4 * (record - 1) + i)];
    return static_cast<int32_t>(u);
}

}  // namespace balloon_fixture

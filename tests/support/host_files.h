// Files of the host for tests and benchmarks: a file read or written whole, a file found by its
// DOS name whatever the case of its letters, fresh temp folders and a writable copy of the
// package. Header-only and without the test framework, so that the benchmarks share it.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vpc::test {

using Bytes = std::vector<uint8_t>;

// The bytes of a host file, or nothing when it cannot be read.
inline std::optional<Bytes> ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The same, empty when it cannot be read.
inline Bytes ReadHostBytes(const std::string& path) { return ReadHostFile(path).value_or(Bytes{}); }
inline std::string ReadHostText(const std::string& path) {
    const Bytes bytes = ReadHostBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A host file written whole; throws when it cannot be, which fails the test that wrote it.
inline void WriteHostFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write the host file " + path);
}
inline void WriteHostText(const std::string& path, const std::string& text) {
    WriteHostFile(path, Bytes(text.begin(), text.end()));
}

// The host path of the file in dir that DOS would open by that name, whatever the case of its
// letters; "" when there is none.
inline std::string DosFileIn(const std::string& dir, const std::string& dosName) {
    const auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    std::error_code error;
    std::string found;
    for (const auto& e : std::filesystem::directory_iterator(dir, error))
        if (upper(e.path().filename().string()) == upper(dosName)) found = e.path().string();
    return found;
}
// The bytes of that file; empty when there is none.
inline Bytes ReadDosFile(const std::string& dir, const std::string& dosName) {
    const std::string path = DosFileIn(dir, dosName);
    return path.empty() ? Bytes{} : ReadHostBytes(path);
}

// A fresh empty folder under the temp area, named after the tag.
inline std::string MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                    ("vpc-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

// Copies every file of the folder `from` into the folder `to`, each writable there.
inline void CopyFolderFiles(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(from)) {
        if (!e.is_regular_file()) continue;
        const fs::path copy = fs::path(to) / e.path().filename();
        fs::copy_file(e.path(), copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
}

// A writable copy of the package folder in tempDir/pkg (the package itself is read-only for
// tests); returns the copy's folder.
inline std::string CopyPackage(const std::string& packageDir, const std::string& tempDir) {
    const std::string dir = tempDir + "/pkg";
    std::filesystem::create_directories(dir);
    CopyFolderFiles(packageDir, dir);
    return dir;
}

}  // namespace vpc::test

// Reading sources and writing the generated files.
#include "tools/mkdata/mkdata.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mkdata {

namespace fs = std::filesystem;

// Opened in binary mode, so the text arrives byte for byte, carriage returns included; an empty
// file gives an empty string, not an error.
std::string ReadSourceText(const DataDir& data, const std::string& relativePath) {
    const fs::path path = fs::path(data.root) / relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("cannot read source " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ListSources(const DataDir& data, const std::string& relativeFolder,
                                     const std::string& suffix) {
    const fs::path folder = fs::path(data.root) / relativeFolder;
    std::error_code ec;
    // The error_code overload answers false when the folder can't be examined instead of throwing
    // its own exception type, so a missing folder is reported as a DataError like other failures.
    if (!fs::is_directory(folder, ec)) throw DataError("missing source folder " + folder.string());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // The size test keeps the subtraction from wrapping below zero, and being strict it skips
        // a file named exactly like the suffix. For "a.txt" and ".txt", 5 > 4 and the comparison
        // starts at 1. The folder is put back in front of the name, so a result can go straight to
        // ReadSourceText.
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back((fs::path(relativeFolder) / name).string());
    }
    // Directory order differs between file systems; the build must not.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Changes ASCII letters only, which is enough for names that have passed IsDosName.
std::string UpperCase(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// An 8.3 name of letters, digits and the few marks that DOS names commonly use.
bool IsDosName(const std::string& name) {
    // Splits at the first dot; a second dot lands in the extension and fails the character test,
    // so "A.B.C" is refused. Without a dot, substr(0, npos) takes the whole name as base.
    const auto dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (const std::string& part : {base, ext})
        for (char c : part) {
            const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '~';
            if (!ok) return false;
        }
    return true;
}

}  // namespace

void AddFile(Output& out, const std::string& dosName, Bytes bytes) {
    if (!IsDosName(dosName)) throw DataError("not an 8.3 file name: " + dosName);
    // The map's keys are case-sensitive and would hold both "Setup.pic" and "SETUP.PIC", so each
    // name is compared in upper case. Both checks come before the insertion, so a refused file
    // leaves the output as it was.
    for (const auto& [name, unused] : out.files)
        if (UpperCase(name) == UpperCase(dosName))
            throw DataError("file generated twice: " + dosName + " and " + name);
    out.files.emplace(dosName, std::move(bytes));
}

void WriteOutput(const Output& out, const std::string& folder) {
    fs::create_directories(folder);
    for (const auto& [name, bytes] : out.files) {
        const fs::path path = fs::path(folder) / name;
        {
            // The inner scope closes this reader before the same path is opened for writing below.
            std::ifstream old(path, std::ios::binary);
            if (old) {
                const Bytes present((std::istreambuf_iterator<char>(old)),
                                    std::istreambuf_iterator<char>());
                if (present == bytes) continue;
            }
        }
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also leaves the stream in a failed state, so this one test covers both
        // opening and writing. Files earlier in name order have been dealt with by then and stay
        // on disk.
        if (!f) throw DataError("cannot write " + path.string());
    }
}

void PutU8(Bytes& b, unsigned v) { b.push_back(static_cast<uint8_t>(v & 0xFFu)); }

// Low byte first: 0x010A is appended as 0A 01. PutU8 masks its argument, so the higher bits need
// no clearing here.
void PutU16(Bytes& b, unsigned v) {
    PutU8(b, v);
    PutU8(b, v >> 8);
}

void PutU32(Bytes& b, uint32_t v) {
    PutU16(b, v & 0xFFFFu);
    PutU16(b, v >> 16);
}

}  // namespace mkdata

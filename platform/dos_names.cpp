#include "platform/dos_names.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"

namespace vpc {

namespace {

constexpr size_t kMaxBase = 8;
constexpr size_t kMaxExtension = 3;

bool IsDosNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;  // blanks, control characters, NUL, high bytes
    return std::strchr("\"*+,./:;<=>?[\\]|", c) == nullptr;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

bool AllDosNameChars(std::string_view part) {
    return std::all_of(part.begin(), part.end(), IsDosNameChar);
}

// Find the folder's entry for a canonical name. Regular files are preferred over other
// entries; among several, the one in exactly the same case, else the first in byte order, so
// that the choice never depends on the order the host lists its folder in.
void FindEntry(DosLocation& loc) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(loc.folder, ec);
    if (ec) {
        loc.error = kDosPathNotFound;  // the drive's folder is not there
        return;
    }
    std::vector<std::string> files, others;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string entry = it->path().filename().string();
        if (!EqualNoCase(entry, loc.name)) continue;
        std::error_code typeEc;
        (fs::is_regular_file(it->path(), typeEc) ? files : others).push_back(entry);
    }
    std::vector<std::string>& pool = files.empty() ? others : files;
    if (pool.empty()) {
        loc.hostPath = loc.folder + "/" + loc.name;
        return;
    }
    std::sort(pool.begin(), pool.end());
    auto exact = std::find(pool.begin(), pool.end(), loc.name);
    loc.exists = true;
    loc.isFile = !files.empty();
    loc.hostPath = loc.folder + "/" + (exact != pool.end() ? *exact : pool.front());
}

}  // namespace

bool ParseDosName83(std::string_view text, std::string& canonical) {
    const size_t dot = text.find('.');
    const std::string_view base = text.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    if (base.empty() || base.size() > kMaxBase || extension.size() > kMaxExtension) return false;
    if (!AllDosNameChars(base) || !AllDosNameChars(extension)) return false;  // a second dot too
    canonical.assign(base);
    if (!extension.empty()) {
        canonical += '.';
        canonical.append(extension);
    }
    return true;
}

DosLocation LocateDosName(const Machine& m, std::string_view dosName) {
    DosLocation loc;
    uint8_t drive = m.dos.currentDrive;
    std::string_view rest = dosName;
    if (rest.size() >= 2 && rest[1] == ':') {
        const char letter = UpperAscii(rest[0]);
        if (letter < 'A' || letter > 'Z') {
            loc.error = kDosPathNotFound;
            return loc;
        }
        drive = static_cast<uint8_t>(letter - 'A');
        rest.remove_prefix(2);
    }
    if (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
    if (!ParseDosName83(rest, loc.name)) {
        loc.error = kDosPathNotFound;
        return loc;
    }
    // The programs of this executable are the files of those names in the current folder.
    if (drive == m.dos.currentDrive && FindProgram(loc.name) != nullptr) {
        loc.isProgram = true;
        loc.exists = true;
        loc.isFile = true;
        return loc;
    }
    if (drive >= m.dos.drivePaths.size() || m.dos.drivePaths[drive].empty()) {
        loc.error = kDosInvalidDrive;
        return loc;
    }
    loc.folder = m.dos.drivePaths[drive];
    FindEntry(loc);
    return loc;
}

}  // namespace vpc

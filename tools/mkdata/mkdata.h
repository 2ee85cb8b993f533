// The data generator's frame: where sources come from, where generated files go, and how
// generators report failure.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace mkdata {

using Bytes = std::vector<uint8_t>;

// Every failure of a generator (missing source, bad line, missing glyph) is thrown as this and
// ends the run with a message: a data build never goes on with a half-made file.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Read access to the source folder (--data).
struct DataDir {
    std::string root;
};

// The whole text of a source file, path relative to the source folder.
std::string ReadSourceText(const DataDir& data, const std::string& relativePath);
// The regular files directly in a source subfolder whose names end in `suffix`, sorted by name.
std::vector<std::string> ListSources(const DataDir& data, const std::string& relativeFolder,
                                     const std::string& suffix);

// The generated files of one run, collected in memory and written at the end. Names are DOS
// names; two files whose names differ only in case would be the same file on the package's
// drive, so adding such a pair is an error.
struct Output {
    std::map<std::string, Bytes> files;  // ordered: files are written in name order
};

void AddFile(Output& out, const std::string& dosName, Bytes bytes);

// Writes every file into `folder` (created if missing). A file whose present contents are
// already right is left alone, so its time stamp does not change.
void WriteOutput(const Output& out, const std::string& folder);

// Little-endian appends used by every file format of the package.
void PutU8(Bytes& b, unsigned v);
void PutU16(Bytes& b, unsigned v);
void PutU32(Bytes& b, uint32_t v);

}  // namespace mkdata

// DOS drives and the run-time library's files.
//
// Drives map to host folders; names are 8.3 and looked up without regard to case; a name that
// would leave its drive's folder opens nothing. Each call fails silently and on its own (no
// sticky error state); IOResult tells the last call's result. With the I/O check on, a failing
// call stops the program with the run-time error's number as its exit code.
// A file opened with Rewrite is written to a new file that replaces the old one when it is
// closed, so a failed write never leaves a truncated file; a name that did not exist before
// appears at once, empty.
//
// Names: an optional drive "X:" (the drive's folder; every drive's current directory is its
// root), an optional single leading "\" (the same folder), then one name of 1 to 8 characters,
// optionally a dot and 0 to 3 more ("NAME." is "NAME"). Letters, digits and $ % ' - _ @ ~ ` ! ( )
// { } ^ # & are allowed; anything else (a further "\" or "/", "..", a blank, a control character
// or NUL, a byte above 7Eh, a longer part) makes a name that stands for nothing: the call fails
// with 3 (path not found). A drive letter without a folder fails with 15 (invalid drive).
// An existing file is found without regard to case (if several host files match, the one
// written in exactly the same case, else the first in byte order); a new file is created with
// the name as the program wrote it. A host file without any write permission bit counts as
// read-only.
//
// The programs of this executable (FindProgram) appear on the current drive as read-only files
// of their names holding a few bytes ("MZ" and zeros); a host file of the same name there is
// never used instead, and Rewrite of such a name is denied (5).
//
// File calls are DOS calls of the running program: each one is a yield point and sets that
// program's IOResult. Files a program leaves open are closed when it ends; a Rewrite file left
// open is committed then, as DOS flushes at exit. When the host stops the machine (window
// closed, Ctrl+C, the tick limit) a Rewrite file the program has not closed is abandoned: the
// old file stays whole.
//
// A Rewrite of a name that did not exist leaves no file behind when its contents are not
// written whole (or it is abandoned). A write that fails for a host reason (disk full, read-only
// folder, permission) is told to the host once per opened file (Host::HostFileFailed); the
// program sees the DOS error as it would on DOS.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace vpc {

struct Machine;

// A seam for tests: host writes fail as a full disk (ENOSPC) or a read-only folder (EROFS)
// would make them fail, after bytesLeft more bytes have been written. error 0: no fault.
struct HostWriteFault {
    int error = 0;
    uint64_t bytesLeft = 0;
};

struct DosState {
    std::array<std::string, 26> drivePaths{};  // host folder per drive letter; empty: no drive
    uint8_t currentDrive = 2;                  // 0 = A:, 2 = C:
    HostWriteFault writeFault;
};

// DOS error numbers used as run-time error codes.
constexpr int kDosFileNotFound = 2;
constexpr int kDosPathNotFound = 3;
constexpr int kDosAccessDenied = 5;
constexpr int kDosInvalidDrive = 15;
constexpr int kRtlDiskReadError = 100;   // also: fewer records read than asked
constexpr int kRtlDiskWriteError = 101;  // also: fewer records written than asked
constexpr int kRtlFileNotOpen = 103;

struct DosFileImpl;

// A typed or untyped file of the run-time library (record size in bytes).
struct DosFile {
    std::string name;
    uint16_t recSize = 128;
    std::shared_ptr<DosFileImpl> impl;  // null while closed
};

// Map a drive letter to a host folder (an empty folder removes the drive).
void MapDrive(Machine& m, char letter, const std::string& hostFolder);
// The host path a DOS name stands for, or nothing when it names no place inside a drive.
// With mustExist the file must be there (matched without regard to case). A program name on
// the current drive stands for no host file.
std::optional<std::string> ResolveDosName(Machine& m, const std::string& dosName, bool mustExist);

void Assign(DosFile& f, const std::string& name);
// Open an existing file for reading and writing (read-only where it cannot be written).
// A file that is open is closed first. A record size of 0 is taken as 1.
bool Reset(DosFile& f, uint16_t recSize = 128);
// Create or truncate (the new contents replace the old ones at Close). Reads see what was
// written since.
bool Rewrite(DosFile& f, uint16_t recSize = 128);
// Read or write up to count records at the file position; returns the whole records
// transferred. A short read fills only the bytes that were there (a partial last record
// included) and leaves the rest of the buffer as it was; fewer records than asked set 100
// (read) or 101 (write). Writing a read-only file fails with 5.
uint32_t BlockRead(DosFile& f, void* buf, uint32_t count);
uint32_t BlockWrite(DosFile& f, const void* buf, uint32_t count);
// Any record, also past the end; a later write there extends the file and the gap reads as 0.
bool Seek(DosFile& f, uint32_t record);
int32_t FileSize(DosFile& f);  // in records; 0 when not open
int32_t FilePos(DosFile& f);
void Close(DosFile& f);        // 103 when not open
bool IsOpen(const DosFile& f);

int IOResult();              // result of the last file call of this program (0 ok); not cleared
void SetIoCheck(bool on);    // automatic I/O check (off at program start): errors stop the program
bool IoCheck();

// The current directory of the current drive, such as "C:\".
std::string GetCurrentDir();

}  // namespace vpc

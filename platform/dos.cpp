#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos_names.h"
#include "platform/host_interface.h"
#include "platform/machine.h"
#include "platform/programs.h"

namespace vpc {

// An open file: a host file descriptor, or the bytes of a program of this executable.
struct DosFileImpl {
    bool open = false;
    bool readOnly = false;
    int fd = -1;
    bool isProgram = false;
    std::vector<uint8_t> programBytes;
    std::string targetPath;  // Rewrite: the file that the new contents replace at Close
    std::string tempPath;    // Rewrite: the new contents until then
    bool writeFailed = false;
    bool createdNew = false; // Rewrite: the target did not exist and was created empty
    bool reported = false;   // a host failure of this file was told to the host
    Machine* machine = nullptr;
    std::string dosName;
    uint64_t pos = 0;        // in bytes
    uint16_t recSize = 128;

    DosFileImpl() = default;
    DosFileImpl(const DosFileImpl&) = delete;
    DosFileImpl& operator=(const DosFileImpl&) = delete;
    ~DosFileImpl();
};

namespace {

// File positions of the run-time library are 32-bit signed.
constexpr uint64_t kMaxFileBytes = 0x7FFFFFFF;
constexpr size_t kProgramFileBytes = 32;
constexpr size_t kMaxChunk = size_t{1} << 30;

// Tell the host once per file why a host write failed.
void ReportHostFailure(DosFileImpl& f, int err) {
    if (f.reported || f.machine == nullptr || f.machine->host == nullptr) return;
    f.reported = true;
    f.machine->host->HostFileFailed(f.dosName, std::strerror(err));
}

// The empty file a Rewrite of a new name created goes again when no contents replace it.
void RemovePlaceholder(const DosFileImpl& f) {
    struct stat st {};
    if (f.createdNew && ::stat(f.targetPath.c_str(), &st) == 0 && st.st_size == 0) ::unlink(f.targetPath.c_str());
}

// Finish a file that is open; returns the DOS error (0 ok). Never touches program state, so
// it may run while a program's state is being torn down. With commit false (the host stops the
// machine) a Rewrite file's new contents are dropped.
int CloseImpl(DosFileImpl& f, bool commit = true) {
    if (!f.open) return kRtlFileNotOpen;
    f.open = false;
    bool failed = false;
    int err = 0;
    if (f.fd >= 0) {
        failed = ::close(f.fd) != 0;
        if (failed) err = errno;
        f.fd = -1;
    }
    if (f.tempPath.empty()) return 0;
    // A Rewrite file: the new contents replace the old ones only when all of them were written.
    const std::string temp = std::move(f.tempPath);
    f.tempPath.clear();
    if (!commit) {
        ::unlink(temp.c_str());
        RemovePlaceholder(f);
        return 0;
    }
    if (!failed && !f.writeFailed && std::rename(temp.c_str(), f.targetPath.c_str()) != 0) {
        failed = true;
        err = errno;
    }
    if (failed || f.writeFailed) {
        ::unlink(temp.c_str());
        RemovePlaceholder(f);
        if (err != 0) ReportHostFailure(f, err);
        return kRtlDiskWriteError;
    }
    return 0;
}

// A file still open when its program ends: committed, unless the host stops the machine.
void CloseAtEnd(DosFileImpl& f) { CloseImpl(f, !(f.machine && f.machine->stopping)); }

}  // namespace

DosFileImpl::~DosFileImpl() {
    if (open) {
        CloseAtEnd(*this);
    } else if (fd >= 0) {
        ::close(fd);
    }
}

namespace {

// What a program found of its data files. One started by hand in a folder that holds none of
// them shows black screens, so the host is told the first file it missed, once: when its
// first opens all miss, or at its end when none of its opens found a file.
constexpr int kMissesBeforeTelling = 2;
struct DataLookups {
    int found = 0;
    int missed = 0;
    std::string firstMissing;  // its DOS name
    std::string folder;        // the host folder it was looked for in
    Machine* machine = nullptr;
    bool told = false;

    void Tell() {
        if (told || found > 0 || missed == 0 || machine == nullptr || machine->host == nullptr) return;
        told = true;
        machine->host->DataFileMissing(firstMissing, folder);
    }
};

// Per program: the last result, the I/O check, the files it opened (closed when it ends), and
// what it found of its data.
struct DosProgramState {
    int ioResult = 0;
    bool ioCheck = false;
    std::vector<std::weak_ptr<DosFileImpl>> openFiles;
    DataLookups data;

    DosProgramState() = default;
    DosProgramState(const DosProgramState&) = delete;
    DosProgramState& operator=(const DosProgramState&) = delete;
    ~DosProgramState() {
        for (auto& weak : openFiles) {
            if (auto file = weak.lock()) CloseAtEnd(*file);
        }
        data.Tell();
    }
};

DosProgramState& State() { return ProgramState<DosProgramState>(); }

// Record the call's result; with the I/O check on, an error ends the program.
bool Finish(int error) {
    State().ioResult = error;
    if (error != 0 && State().ioCheck) RunError(error);
    return error == 0;
}

void Register(DosFile& f, std::shared_ptr<DosFileImpl> impl) {
    auto& files = State().openFiles;
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const std::weak_ptr<DosFileImpl>& w) { return w.expired(); }),
                files.end());
    files.push_back(impl);
    f.impl = std::move(impl);
}

// An open of an existing file, found or not: the program's data lookups.
void NoteDataLookup(const DosLocation& loc, int error) {
    if (loc.isProgram) return;
    DataLookups& data = State().data;
    if (error == 0) {
        ++data.found;
    } else if (error == kDosFileNotFound) {
        if (data.missed++ == 0) {
            data.firstMissing = loc.name;
            data.folder = loc.folder;
            data.machine = &Pc();
        }
        if (data.missed >= kMissesBeforeTelling) data.Tell();
    }
}

bool IsOpenImpl(const DosFile& f) { return f.impl && f.impl->open; }

// Reset and Rewrite first close a file that is still open, without reporting on it.
void Reopen(DosFile& f, uint16_t recSize) {
    if (IsOpenImpl(f)) CloseImpl(*f.impl);
    f.impl.reset();
    f.recSize = recSize == 0 ? 1 : recSize;
}

std::shared_ptr<DosFileImpl> NewImpl(const DosFile& f) {
    auto impl = std::make_shared<DosFileImpl>();
    impl->recSize = f.recSize;
    impl->machine = &Pc();
    impl->dosName = f.name;
    return impl;
}

// A host file without any write permission bit has the DOS read-only attribute.
bool HasReadOnlyAttribute(const struct stat& st) { return (st.st_mode & 0222) == 0; }

bool IsDenied(int err) { return err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY; }

uint64_t SizeInBytes(const DosFileImpl& f) {
    if (f.isProgram) return f.programBytes.size();
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || st.st_size < 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

// Read up to n bytes at the file position; false on a host read error.
bool ReadAt(DosFileImpl& f, uint8_t* dst, uint64_t n, uint64_t& done) {
    done = 0;
    if (n == 0) return true;
    if (f.isProgram) {
        const uint64_t size = f.programBytes.size();
        if (f.pos < size) {
            done = std::min(n, size - f.pos);
            std::memcpy(dst, f.programBytes.data() + f.pos, static_cast<size_t>(done));
        }
        return true;
    }
    while (done < n) {
        const uint64_t at = f.pos + done;
        if (at > kMaxFileBytes) break;
        const auto chunk = static_cast<size_t>(std::min<uint64_t>(n - done, kMaxChunk));
        const ssize_t got = ::pread(f.fd, dst + done, chunk, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<uint64_t>(got);
    }
    return true;
}

// Write n bytes at the file position, as far as the host and the size limit allow; returns
// the host's error when it stopped the write (0 otherwise).
int WriteAt(DosFileImpl& f, const uint8_t* src, uint64_t n, uint64_t& done) {
    done = 0;
    HostWriteFault& fault = f.machine->dos.writeFault;
    while (done < n) {
        const uint64_t at = f.pos + done;
        if (at >= kMaxFileBytes) break;
        auto chunk = static_cast<size_t>(std::min<uint64_t>({n - done, kMaxChunk, kMaxFileBytes - at}));
        if (fault.error != 0) {
            if (fault.bytesLeft == 0) return fault.error;
            chunk = static_cast<size_t>(std::min<uint64_t>(chunk, fault.bytesLeft));
        }
        const ssize_t put = ::pwrite(f.fd, src + done, chunk, static_cast<off_t>(at));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) break;
        done += static_cast<uint64_t>(put);
        if (fault.error != 0) fault.bytesLeft -= static_cast<uint64_t>(put);
    }
    return 0;
}

int32_t Records(uint64_t bytes, uint16_t recSize) {
    return static_cast<int32_t>(std::min<uint64_t>(bytes / recSize, INT32_MAX));
}

int OpenExisting(const DosLocation& loc, DosFileImpl& impl) {
    if (loc.isProgram) {
        impl.isProgram = true;
        impl.readOnly = true;
        impl.programBytes.assign(kProgramFileBytes, 0);
        impl.programBytes[0] = 'M';
        impl.programBytes[1] = 'Z';
        return 0;
    }
    if (!loc.exists) return kDosFileNotFound;
    if (!loc.isFile) return kDosAccessDenied;
    struct stat st {};
    const bool readOnly = ::stat(loc.hostPath.c_str(), &st) == 0 && HasReadOnlyAttribute(st);
    int fd = readOnly ? -1 : ::open(loc.hostPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (readOnly || IsDenied(errno))) {
        fd = ::open(loc.hostPath.c_str(), O_RDONLY | O_CLOEXEC);
        impl.readOnly = true;
    }
    if (fd < 0) return errno == ENOENT ? kDosFileNotFound : kDosAccessDenied;
    impl.fd = fd;
    return 0;
}

// Rewrite: the target exists (or is created empty at once); the writes go to a new file in
// the same folder that takes the target's place at Close.
int CreateReplacement(const DosLocation& loc, DosFileImpl& impl) {
    if (loc.isProgram || (loc.exists && !loc.isFile)) return kDosAccessDenied;
    mode_t mode = 0644;
    struct stat st {};
    if (loc.exists) {
        if (::stat(loc.hostPath.c_str(), &st) != 0) return kDosFileNotFound;
        if (HasReadOnlyAttribute(st) || ::access(loc.hostPath.c_str(), W_OK) != 0) {
            return kDosAccessDenied;
        }
        mode = st.st_mode & 07777;
    }
    // A read-only folder of the test seam refuses new files as the host would.
    const int seamError = impl.machine->dos.writeFault.error == EROFS ? EROFS : 0;
    if (!loc.exists) {
        const int fd = seamError != 0 ? -1 : ::open(loc.hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            ReportHostFailure(impl, seamError != 0 ? seamError : errno);
            return kDosAccessDenied;
        }
        if (::fstat(fd, &st) == 0) mode = st.st_mode & 07777;
        ::close(fd);
        impl.createdNew = true;
    }
    impl.targetPath = loc.hostPath;
    // A leading dot is no 8.3 name, so the lookup never sees the file while it is written.
    std::string temp = loc.folder + "/.~dos-XXXXXX";
    const int fd = seamError != 0 ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        ReportHostFailure(impl, seamError != 0 ? seamError : errno);
        RemovePlaceholder(impl);
        return kDosAccessDenied;
    }
    ::fchmod(fd, mode);
    impl.fd = fd;
    impl.tempPath = std::move(temp);
    return 0;
}

}  // namespace

void MapDrive(Machine& m, char letter, const std::string& hostFolder) {
    const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A')
                                                        : letter;
    if (upper < 'A' || upper > 'Z') return;
    std::string folder = hostFolder;
    if (!folder.empty()) {
        // Absolute, so that a later change of the host's working folder moves no drive.
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(folder, ec);
        if (!ec) folder = absolute.string();
    }
    m.dos.drivePaths[static_cast<size_t>(upper - 'A')] = std::move(folder);
}

std::optional<std::string> ResolveDosName(Machine& m, const std::string& dosName, bool mustExist) {
    const DosLocation loc = LocateDosName(m, dosName);
    if (loc.error != 0 || loc.isProgram) return std::nullopt;
    if (loc.exists ? !loc.isFile : mustExist) return std::nullopt;
    return loc.hostPath;
}

void Assign(DosFile& f, const std::string& name) { f.name = name; }

bool Reset(DosFile& f, uint16_t recSize) {
    Yield(kBiosCallCostNs);
    Reopen(f, recSize);
    auto impl = NewImpl(f);
    const DosLocation loc = LocateDosName(Pc(), f.name);
    int error = loc.error;
    if (error == 0) error = OpenExisting(loc, *impl);
    NoteDataLookup(loc, error);
    if (error != 0) return Finish(error);
    impl->open = true;
    Register(f, std::move(impl));
    return Finish(0);
}

bool Rewrite(DosFile& f, uint16_t recSize) {
    Yield(kBiosCallCostNs);
    Reopen(f, recSize);
    auto impl = NewImpl(f);
    const DosLocation loc = LocateDosName(Pc(), f.name);
    int error = loc.error;
    if (error == 0) error = CreateReplacement(loc, *impl);
    if (error != 0) return Finish(error);
    impl->open = true;
    Register(f, std::move(impl));
    return Finish(0);
}

uint32_t BlockRead(DosFile& f, void* buf, uint32_t count) {
    Yield(kBiosCallCostNs);
    if (!IsOpenImpl(f)) {
        Finish(kRtlFileNotOpen);
        return 0;
    }
    DosFileImpl& file = *f.impl;
    uint64_t done = 0;
    const bool ok = ReadAt(file, static_cast<uint8_t*>(buf), uint64_t{count} * file.recSize, done);
    file.pos += done;
    const auto records = static_cast<uint32_t>(done / file.recSize);
    Finish(ok && records == count ? 0 : kRtlDiskReadError);
    return records;
}

uint32_t BlockWrite(DosFile& f, const void* buf, uint32_t count) {
    Yield(kBiosCallCostNs);
    if (!IsOpenImpl(f)) {
        Finish(kRtlFileNotOpen);
        return 0;
    }
    DosFileImpl& file = *f.impl;
    if (file.readOnly) {
        Finish(kDosAccessDenied);
        return 0;
    }
    const uint64_t want = uint64_t{count} * file.recSize;
    uint64_t done = 0;
    const int hostError = WriteAt(file, static_cast<const uint8_t*>(buf), want, done);
    if (hostError != 0) ReportHostFailure(file, hostError);
    file.pos += done;
    if (done < want) file.writeFailed = true;  // a Rewrite file then keeps its old contents
    Finish(done == want ? 0 : kRtlDiskWriteError);
    return static_cast<uint32_t>(done / file.recSize);
}

bool Seek(DosFile& f, uint32_t record) {
    Yield(kBiosCallCostNs);
    if (!IsOpenImpl(f)) return Finish(kRtlFileNotOpen);
    f.impl->pos = uint64_t{record} * f.impl->recSize;
    return Finish(0);
}

int32_t FileSize(DosFile& f) {
    Yield(kBiosCallCostNs);
    if (!IsOpenImpl(f)) {
        Finish(kRtlFileNotOpen);
        return 0;
    }
    Finish(0);
    return Records(SizeInBytes(*f.impl), f.impl->recSize);
}

int32_t FilePos(DosFile& f) {
    Yield(kBiosCallCostNs);
    if (!IsOpenImpl(f)) {
        Finish(kRtlFileNotOpen);
        return 0;
    }
    Finish(0);
    return Records(f.impl->pos, f.impl->recSize);
}

void Close(DosFile& f) {
    Yield(kBiosCallCostNs);
    if (!IsOpenImpl(f)) {
        Finish(kRtlFileNotOpen);
        return;
    }
    const int error = CloseImpl(*f.impl);
    f.impl.reset();
    Finish(error);
}

bool IsOpen(const DosFile& f) { return IsOpenImpl(f); }

int IOResult() { return State().ioResult; }

void SetIoCheck(bool on) { State().ioCheck = on; }

bool IoCheck() { return State().ioCheck; }

std::string GetCurrentDir() {
    Yield(kBiosCallCostNs);
    const uint8_t drive = std::min<uint8_t>(Pc().dos.currentDrive, 25);
    return std::string(1, static_cast<char>('A' + drive)) + ":\\";
}

}  // namespace vpc

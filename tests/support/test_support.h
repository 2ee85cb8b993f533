// Helpers for tests: a powered-on machine, running code as a program and as a graphics
// program, a host that watches the frames, and the built program executables run headless.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host_interface.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "tests/support/host_files.h"

namespace vpc::test {

// A machine powered on at noon, current for the lifetime of the object.
struct TestMachine {
    TestMachine();
    ~TestMachine();
    Machine m;
    MachineScope scope;
};

// Run body as the entry of a program named "TEST.EXE" with the given command tail; returns the
// exit code.
int RunAsProgram(const std::function<void()>& body, const std::string& tail = "");

// Run body on the current machine as a program that has started graphics on the named driver
// ("SVGA256", "CGA") the way the programs do (the driver installed with DetectGraphMode,
// automatic detection); returns the exit code.
int RunInGraphicsProgram(const char* driverName, const std::function<void()>& body);
int RunInVgaProgram(const std::function<void()>& body);
int RunInCgaProgram(const std::function<void()>& body);

// The same on a fresh machine of its own, drive C: mapped to an empty folder (given to body and
// removed afterwards). The program must end normally: one that waits for a key it never gets
// ends after 600 s of machine time and fails the test.
void InGraphicsProgram(const char* driverName, const std::function<void(const std::string& dir)>& body);
void InVgaProgram(const std::function<void(const std::string& dir)>& body);
void InCgaProgram(const std::function<void(const std::string& dir)>& body);

// A host for runs inside the test that only looks at the frames: no input, and the machine's
// clock is its clock.
class FrameHost : public Host {
public:
    void Pump(Machine&) override {}
    uint64_t HostNow(const Machine& m) override { return m.now; }
    void SleepUntil(Machine&, uint64_t) override {}
};

// A program's entry run on a machine of its own in this process: drive C: the folder, the
// random generator seeded with 7, the key script's keys queued, the machine stopped after
// maxTicks timer ticks; `host` gives the host that watches the run (it must outlive it). The
// exit code (the machine's stop code when it was stopped) and the machine time at the end.
struct EntryRun {
    int exitCode = -1;
    uint64_t endedAt = 0;
};
// The entry run on m with drive C: the folder, the seed 7 and the keys (of the key script
// language) queued, the host looking at every frame; the program's exit code.
int RunEntryWithKeys(Machine& m, ProgramEntry entry, const std::string& dir, const std::string& tail,
                     const std::string& keys, Host& host, uint64_t maxTicks);
EntryRun RunEntryOnDrive(ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys,
                         uint64_t maxTicks, const std::function<Host*(const Machine&)>& host);

// Run a built program executable headless; returns its exit code.
int RunExecutable(const std::string& exe, const std::string& args);

// A program executable run headless on a fresh writable copy of the package.
struct PackageRun {
    std::string temp;  // the key script; screenshots and sound the options ask for go here too
    std::string dir;   // the copy of the package: drive C:
    int exitCode = -1;
};
// Files of the package copy replaced before the run; nothing: the file is removed.
using PackageChanges = std::vector<std::pair<std::string, std::optional<Bytes>>>;
// Runs the executable with --dir the copy and --keys the key script, then `options` (further
// host options and the program's command line), in which "@" stands for the run's temp folder.
PackageRun RunOnPackageCopy(const std::string& exe, const std::string& tag, const std::string& keys,
                            const PackageChanges& changes, std::string options);

// A screenshot that the host wrote: 320x200 pixels 0xRRGGBB (all 0 when it cannot be read, which
// fails the test).
struct Screenshot {
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(320 * y + x)]; }
};
Screenshot ReadScreenshot(const std::string& path);
// The colour a screenshot shows for entry `index` of a palette file (6-bit components).
uint32_t ShownColour(const Bytes& palette, int index);

// A result sheet of little-endian records, and record n (1-5) of one (INT32_MIN when the sheet
// is too short to hold it).
Bytes Sheet(std::initializer_list<int32_t> records);
int32_t SheetRecord(const Bytes& sheet, int record);

std::string PackageDir();
std::string BinaryDir();
std::string SourceDir();
// A file of the generated package by its DOS name, whatever the case of its letters; empty when
// there is none.
Bytes PackageFile(const std::string& dosName);

}  // namespace vpc::test

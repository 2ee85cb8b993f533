/*
 * Runs test code and program entries on a machine, either in this process or as built executables
 * started through the shell. In-process runs end in RunProgramEntry: a test's function object
 * reaches it through the thread-local currentBody, while a real entry is passed directly after its
 * keys are queued. The graphics runners are layers, adding first the started driver, then a
 * machine and folder of their own. The remaining helpers prepare package copies and decode
 * screenshots, palettes and result sheets.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "host/keyscript.h"
#include "host/png.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "runtime/blit.h"

namespace vpc::test {

namespace {

// The entry in ProgramInfo takes no arguments, so the body to run travels through this pointer.
thread_local const std::function<void()>* currentBody = nullptr;

void BodyEntry() { (*currentBody)(); }

}  // namespace

// The scope makes m current before PowerOn runs. Noon is given in timer ticks: 43200 seconds times
// the timer's rate, divided by the 65536 counts of one tick.
TestMachine::TestMachine() : scope(m) { PowerOn(m, 12ull * 3600 * kPitHz / 65536); }
TestMachine::~TestMachine() = default;

int RunAsProgram(const std::function<void()>& body, const std::string& tail) {
    // Saved and put back below so that a body may itself call RunAsProgram.
    const std::function<void()>* previous = currentBody;
    currentBody = &body;
    ProgramInfo info{"TEST.EXE", BodyEntry};
    int code = RunProgramEntry(info, tail);
    currentBody = previous;
    return code;
}

int RunInGraphicsProgram(const char* driverName, const std::function<void()>& body) {
    return RunAsProgram([&] {
        InstallUserDriver(driverName, DetectGraphMode);
        int16_t driver = 0, mode = 0;
        InitGraph(driver, mode, "");
        // A failed ASSERT returns from this lambda only: body is skipped and the failure is
        // recorded, but the program still ends by returning.
        ASSERT_EQ(GraphResult(), grOk);
        body();
    });
}
int RunInVgaProgram(const std::function<void()>& body) { return RunInGraphicsProgram("SVGA256", body); }
int RunInCgaProgram(const std::function<void()>& body) { return RunInGraphicsProgram("CGA", body); }

void InGraphicsProgram(const char* driverName, const std::function<void(const std::string& dir)>& body) {
    TestMachine tm;
    const std::string dir = MakeTempDir("graphics");
    MapDrive(tm.m, 'C', dir);
    // The limit is an absolute machine time, so the 600 s are added to the present clock.
    tm.m.maxNs = tm.m.now + 600ull * kNsPerSec;
    const int code = RunInGraphicsProgram(driverName, [&] { body(dir); });
    EXPECT_EQ(code, 0) << "the program did not end normally (124: it waited for a key)";
    std::filesystem::remove_all(dir);
}
void InVgaProgram(const std::function<void(const std::string&)>& body) { InGraphicsProgram("SVGA256", body); }
void InCgaProgram(const std::function<void(const std::string&)>& body) { InGraphicsProgram("CGA", body); }

int RunEntryWithKeys(Machine& m, ProgramEntry entry, const std::string& dir, const std::string& tail,
                     const std::string& keys, Host& host, uint64_t maxTicks) {
    MapDrive(m, 'C', dir);
    m.hasSeed = true;
    m.seed = 7;
    m.maxNs = TicksToNs(maxTicks);
    KeyScript script;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(keys, script, error)) << error;
    // A stable sort keeps codes with equal times in script order, so the bytes of one key stay in
    // sequence.
    std::stable_sort(script.scans.begin(), script.scans.end(), [](const ScriptScan& a, const ScriptScan& b) { return a.at < b.at; });
    for (const ScriptScan& s : script.scans) QueueScanCode(s.code, s.at);
    m.host = &host;
    int code = RunProgramEntry(ProgramInfo{"GAME.EXE", entry}, tail);
    // A machine stopped from outside the program, as at maxNs, reports its stop code instead of
    // the entry's result.
    if (m.stopping) code = m.stopCode;
    // The host belongs to the caller and may be gone while m lives on.
    m.host = nullptr;
    return code;
}

EntryRun RunEntryOnDrive(ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys,
                         uint64_t maxTicks, const std::function<Host*(const Machine&)>& host) {
    TestMachine tm;
    EntryRun run;
    // The callback sees the machine already powered on and must return a real host, since the
    // result is dereferenced at once.
    run.exitCode = RunEntryWithKeys(tm.m, entry, dir, tail, keys, *host(tm.m), maxTicks);
    run.endedAt = tm.m.now;
    return run;
}

int RunExecutable(const std::string& exe, const std::string& args) {
    std::string cmd = BinaryDir() + "/" + exe + " --headless " + args;
    int status = std::system(cmd.c_str());
    // -1 covers a command that could not be started and one ended by a signal; neither has an exit
    // status to extract.
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

PackageRun RunOnPackageCopy(const std::string& exe, const std::string& tag, const std::string& keys,
                            const PackageChanges& changes, std::string options) {
    PackageRun run;
    run.temp = MakeTempDir(tag);
    run.dir = CopyPackage(PackageDir(), run.temp);
    for (const auto& [name, bytes] : changes) {
        if (bytes) WriteHostFile(run.dir + "/" + name, *bytes);
        else std::filesystem::remove(run.dir + "/" + name);
    }
    WriteHostText(run.temp + "/keys.txt", keys);
    // The search resumes behind the inserted path, so an "@" inside the temp path itself is not
    // replaced again.
    for (size_t at = options.find('@'); at != std::string::npos; at = options.find('@', at + run.temp.size()))
        options.replace(at, 1, run.temp);
    run.exitCode = RunExecutable(exe, "--dir " + run.dir + " --keys " + run.temp + "/keys.txt " + options);
    return run;
}

Screenshot ReadScreenshot(const std::string& path) {
    Screenshot s;
    int w = 0, h = 0;
    EXPECT_TRUE(ReadPng(path, w, h, s.px)) << path;
    EXPECT_TRUE(w == 320 && h == 200) << path << ": " << w << "x" << h;
    // 64000 black pixels keep Screenshot::at within the vector after a failed read.
    if (w != 320 || h != 200) s.px.assign(64000, 0);
    for (uint32_t& p : s.px) p &= 0xFFFFFF;
    return s;
}

uint32_t ShownColour(const Bytes& palette, int index) {
    // Scales 0-63 to 0-255, rounding down: 63 gives 255 and 32 gives 129.
    auto widen = [](uint8_t v) { return static_cast<uint32_t>((v & 63) * 255 / 63); };
    const size_t k = static_cast<size_t>(index) * 3;
    return (widen(palette[k]) << 16) | (widen(palette[k + 1]) << 8) | widen(palette[k + 2]);
}

// Low byte first: 258 becomes 2, 1, 0, 0. Going through uint32_t turns -1 into four bytes of 255.
Bytes Sheet(std::initializer_list<int32_t> records) {
    Bytes b;
    for (int32_t r : records) {
        const uint32_t u = static_cast<uint32_t>(r);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    return b;
}

int32_t SheetRecord(const Bytes& sheet, int record) {
    // Records count from 1, so record 2 occupies bytes 4-7 and needs a sheet of at least 8 bytes.
    if (sheet.size() < static_cast<size_t>(4 * record)) return INT32_MIN;
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | sheet[static_cast<size_t>(4 * (record - 1) + i)];
    return static_cast<int32_t>(u);
}

std::string PackageDir() { return PACKAGE_DIR; }
std::string BinaryDir() { return BINARY_DIR; }
std::string SourceDir() { return SOURCE_DIR; }
Bytes PackageFile(const std::string& dosName) { return ReadDosFile(PackageDir(), dosName); }

}  // namespace vpc::test

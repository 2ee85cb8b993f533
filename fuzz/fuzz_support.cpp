/*
 * Runs program code on a machine built anew for each call, over a package folder that is copied
 * once per process and then shared. RunEntry and RunInGraphics both hand a callback to
 * OnFreshMachine, which sets clock, drive, seed, time limit and host before calling it. Only the
 * disk state outlives a run: what PutFile or a program writes stays in the copy for later runs
 * until something replaces or removes it.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/keyscript.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/host_interface.h"
#include "platform/machine.h"
#include "runtime/blit.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Looks at nothing: the machine's clock is its clock.
class QuietHost : public vpc::Host {
public:
    void OnFrame(vpc::Machine&) override {}
    void Pump(vpc::Machine&) override {}
    // Host time equals machine time and SleepUntil returns at once, so a run is never held back to
    // real speed.
    uint64_t HostNow(const vpc::Machine& m) override { return m.now; }
    void SleepUntil(vpc::Machine&, uint64_t) override {}
    void HostFileFailed(const std::string&, const std::string&) override {}
    void DataFileMissing(const std::string&, const std::string&) override {}
};

std::string& CopyFolder() {
    static std::string folder;
    return folder;
}

void RemoveCopy() {
    std::error_code ec;
    if (!CopyFolder().empty()) fs::remove_all(CopyFolder(), ec);
}

// The entry of the folder that DOS opens for the name (matched without regard to case), or the
// name itself when there is none.
fs::path EntryFor(const fs::path& folder, const std::string& name) {
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
    // For PutFile this path creates a new file, spelled as the caller gave it.
    return folder / name;
}

// Carries a capturing body to BodyEntry, which takes no arguments. Being thread-local, it needs
// the program to run on the thread that set it.
thread_local const std::function<void()>* currentBody = nullptr;
void BodyEntry() { (*currentBody)(); }

template <class F>
auto OnFreshMachine(uint64_t maxTicks, F&& f) {
    vpc::Machine m;
    vpc::MachineScope scope(m);
    // The division comes last because it is integer: dividing first would cut about 18.2 ticks a
    // second to 18.
    vpc::PowerOn(m, 12ull * 3600 * vpc::kPitHz / 65536);
    vpc::MapDrive(m, 'C', PackageCopy());
    m.hasSeed = true;
    m.seed = 7;
    // maxNs is a point on the machine's clock, not a duration, so the budget is added to m.now
    // after PowerOn.
    m.maxNs = m.now + vpc::TicksToNs(maxTicks);
    QuietHost host;
    m.host = &host;
    auto result = f(m);
    // The host is declared after the machine and destroyed before it, so the pointer is cleared
    // first.
    m.host = nullptr;
    return result;
}

}  // namespace

const std::string& PackageCopy() {
    std::string& folder = CopyFolder();
    if (folder.empty()) {
        folder = (fs::temp_directory_path() / ("vpc-fuzz-" + std::to_string(getpid()))).string();
        fs::remove_all(folder);
        fs::copy(VPC_PACKAGE_DIR, folder, fs::copy_options::recursive);
        // Registered after CopyFolder's static string is constructed, so the handler runs before
        // that string is destroyed.
        std::atexit(RemoveCopy);
    }
    return folder;
}

void PutFile(const std::string& name, const uint8_t* data, size_t size) {
    // Matching an existing entry avoids a second file differing only in case; truncation drops the
    // tail of a longer earlier input.
    std::ofstream out(EntryFor(PackageCopy(), name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RestoreFile(const std::string& name) {
    const fs::path own = EntryFor(VPC_PACKAGE_DIR, name);
    const fs::path copy = EntryFor(PackageCopy(), name);
    std::error_code ec;
    if (fs::exists(own)) fs::copy_file(own, copy, fs::copy_options::overwrite_existing, ec);
    else fs::remove(copy, ec);
}

Run RunEntry(vpc::ProgramEntry entry, const std::string& tail, const std::string& keys, uint64_t maxTicks) {
    return OnFreshMachine(maxTicks, [&](vpc::Machine& m) {
        vpc::KeyScript script;
        std::string error;
        if (!vpc::ParseKeyScript(keys, script, error)) {
            std::fprintf(stderr, "fuzz: a bad key script: %s\n", error.c_str());
            std::abort();
        }
        // A stable sort keeps scans with equal times in script order.
        std::stable_sort(script.scans.begin(), script.scans.end(),
                         [](const vpc::ScriptScan& a, const vpc::ScriptScan& b) { return a.at < b.at; });
        for (const vpc::ScriptScan& s : script.scans) vpc::QueueScanCode(s.code, s.at);
        Run run;
        run.exitCode = vpc::RunProgramEntry(vpc::ProgramInfo{"GAME.EXE", entry}, tail);
        // When the machine was stopped, its stop code replaces the value RunProgramEntry returned.
        if (m.stopping) run.exitCode = m.stopCode;
        run.endedAtNs = m.now;
        return run;
    });
}

void ExpectGameEnd(const Run& run, const char* what) {
    if (run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 124) return;
    std::fprintf(stderr, "%s ended with exit code %d\n", what, run.exitCode);
    std::abort();
}

int RunInGraphics(const char* driverName, const std::function<void()>& body, uint64_t maxTicks,
                  const std::string& tail) {
    return OnFreshMachine(maxTicks, [&](vpc::Machine& m) {
        const std::function<void()> program = [&] {
            vpc::InstallUserDriver(driverName, DetectGraphMode);
            // Driver 0 is the BGI request to detect, which lets InitGraph consult the driver
            // installed just before.
            int16_t driver = 0, mode = 0;
            vpc::InitGraph(driver, mode, "");
            if (vpc::GraphResult() != vpc::grOk) std::abort();
            body();
        };
        currentBody = &program;
        int code = vpc::RunProgramEntry(vpc::ProgramInfo{"FUZZ.EXE", BodyEntry}, tail);
        // The pointer refers to a local of this callback, so it must not outlive the run.
        currentBody = nullptr;
        if (m.stopping) code = m.stopCode;
        return code;
    });
}

}  // namespace fuzz

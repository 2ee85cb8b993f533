// What the virtual PC needs of a host: a clock to follow (window) or none (headless), a place
// to show frames, input, and a way to wait. host/ implements it for a window and for headless
// runs; the machine knows only this interface.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vpc {

struct Machine;

class Host {
public:
    virtual ~Host() = default;
    // The machine has reached a 70 Hz refresh: take the screen.
    virtual void OnFrame(Machine& m) = 0;
    // Window hosts: whether a refresh now could show anything that is not on the screen yet.
    // A waiting machine does not wake for a refresh that would show nothing new; the display
    // takes the refresh when the machine wakes next for another reason.
    virtual bool RefreshWouldShowChange(const Machine&) { return true; }
    // Move host input (keys, mouse) into the machine's queues.
    virtual void Pump(Machine& m) = 0;
    // Window hosts follow the host clock: the machine time that the host clock stands at now.
    virtual uint64_t HostNow(const Machine& m) = 0;
    // Window hosts: sleep until the host clock reaches the machine time t or input arrives.
    virtual void SleepUntil(Machine& m, uint64_t t) = 0;
    // The user closed the window: the machine stops.
    virtual bool QuitRequested() const { return false; }
    // A host file could not be written for a host reason: one line on standard error, so that
    // a player learns why a score or log is missing. The program goes on as DOS would.
    virtual void HostFileFailed(const std::string& dosName, const std::string& reason) {
        std::fprintf(stderr, "%s was not written: %s\n", dosName.c_str(), reason.c_str());
    }
    // A program found none of its data files: the first it looked for is named, so that a
    // player who started it in the wrong folder learns why the screens stay black. The
    // program goes on as DOS would.
    virtual void DataFileMissing(const std::string& dosName, const std::string& hostFolder) {
        std::fprintf(stderr, "%s not found in %s: the program's data files are not there (start it in the package folder, or name that with --dir)\n",
                     dosName.c_str(), hostFolder.c_str());
    }
};

}  // namespace vpc

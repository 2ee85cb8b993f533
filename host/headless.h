// The headless host: no window, no audio device, the virtual clock; screenshots at ticks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host_interface.h"

namespace vpc {

struct ScheduledShot {
    uint64_t at;       // machine time
    std::string file;  // PNG path
    bool taken = false;
};

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(std::vector<ScheduledShot> shots) : shots_(std::move(shots)) {}
    void OnFrame(Machine& m) override;
    void Pump(Machine&) override {}
    uint64_t HostNow(const Machine& m) override;
    void SleepUntil(Machine&, uint64_t) override {}

private:
    std::vector<ScheduledShot> shots_;
};

// Write the screen as shown as a 320x200 PNG.
bool WriteScreenshot(const Machine& m, const std::string& file);

}  // namespace vpc

/*
 * Screenshots are driven by the frame callback: each shot is written at the first frame whose
 * machine time has reached it, and that same machine time serves as the host's clock.
 */
#include "host/headless.h"

#include <cstdio>
#include <memory>

#include "host/png.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace vpc {

bool WriteScreenshot(const Machine& m, const std::string& file) {
    auto frame = std::make_unique<Frame>();
    RenderFrame(m, *frame);
    auto picture = std::make_unique<std::array<uint32_t, kScreenWidth * kScreenHeight>>();
    FrameToPicture(*frame, *picture);
    if (!WritePng(file, kScreenWidth, kScreenHeight, picture->data())) {
        std::fprintf(stderr, "cannot write screenshot %s\n", file.c_str());
        return false;
    }
    return true;
}

void HeadlessHost::OnFrame(Machine& m) {
    for (ScheduledShot& s : shots_) {
        if (!s.taken && m.now >= s.at) {
            WriteScreenshot(m, s.file);
            // Set even if the write failed, so a bad path is tried once.
            s.taken = true;
        }
    }
}

uint64_t HeadlessHost::HostNow(const Machine& m) { return m.now; }

}  // namespace vpc

// The callback keeps the renderer's machine time about kLatencyNs behind the machine's time as
// estimated from the host clock: small errors are corrected a little at every callback (the
// renderer's time mapping slides; the sound stays continuous), large ones (a stalled machine, the
// first callback) at once.
#include "host/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vpc {

namespace {

constexpr int kWantedRate = 48000;
constexpr int64_t kMaxExtrapolationNs = 1'000'000'000;  // beyond this the machine is not moving
constexpr int64_t kResyncNs = 250'000'000;
constexpr int64_t kMaxNudgeNs = 1'000'000;
constexpr size_t kMaxQueuedEvents = size_t{1} << 20;

}  // namespace

// The sound libraries below SDL print their own complaints (many lines each) while looking for a
// device; they are held back while the device is opened, and a missing device is told in one line.
namespace {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioSink::SdlAudioSink() {
    if (const char* path = std::getenv("VPC_SOUND_REPORT"); path && *path) report_ = std::make_unique<SoundReport>(path);
    {
        QuietStderr quiet;
        OpenDevice();
    }
    if (device_ == 0) std::fprintf(stderr, "no sound device: playing without sound\n");
}

void SdlAudioSink::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystemStarted_ = true;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioSink::Callback;
    want.userdata = this;
    SDL_AudioSpec have;
    SDL_zero(have);
    // SDL converts format and channels for us; only the rate may differ
    const SDL_AudioDeviceID dev =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) return;
    rate_ = have.freq;
    renderer_ = std::make_unique<AudioRenderer>(rate_);
    device_ = dev;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioSink::~SdlAudioSink() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (report_ && device_ != 0) report_->Write(rate_, kBufferFrames, kLatencyNs + int64_t{kBufferFrames} * 1'000'000'000 / rate_);
}

int64_t SdlAudioSink::HostNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SdlAudioSink::Push(const AudioEvent& e) {
    if (device_ == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (incoming_.size() < kMaxQueuedEvents) incoming_.push_back(e);
}

void SdlAudioSink::AdvanceTo(uint64_t t) {
    if (device_ == 0) return;
    const int64_t host = HostNowNs();
    std::lock_guard<std::mutex> lock(mutex_);
    machineAt_ = std::max(machineAt_, t);
    hostAt_ = host;
    haveTime_ = true;
}

void SdlAudioSink::Callback(void* self, uint8_t* stream, int len) {
    auto* sink = static_cast<SdlAudioSink*>(self);
    sink->Fill(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t));
}

void SdlAudioSink::Fill(int16_t* out, size_t count) {
    uint64_t machineAt = 0;
    int64_t hostAt = 0;
    bool haveTime = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch_.swap(incoming_);
        machineAt = machineAt_;
        hostAt = hostAt_;
        haveTime = haveTime_;
    }
    const int64_t hostNow = HostNowNs();
    if (report_) report_->Buffer(hostNow, framesTaken_);
    framesTaken_ += count;
    const int64_t position = renderer_->PositionNs();
    for (const AudioEvent& e : batch_) {
        const int64_t late = position - static_cast<int64_t>(e.at);
        if (report_ && synced_ && late > 0) report_->LateEvent(late);
        renderer_->Push(e);
    }
    batch_.clear();
    if (!haveTime) {
        std::memset(out, 0, count * sizeof(int16_t));
        return;
    }
    const int64_t elapsed = std::clamp<int64_t>(hostNow - hostAt, 0, kMaxExtrapolationNs);
    const int64_t machineNow = static_cast<int64_t>(machineAt) + elapsed;
    const int64_t bufferNs = static_cast<int64_t>(count) * 1'000'000'000 / rate_;
    const int64_t error = (machineNow - kLatencyNs) - (renderer_->PositionNs() + bufferNs);
    if (!synced_ || error > kResyncNs || error < -kResyncNs) {
        if (report_ && synced_) report_->Resync();
        renderer_->ShiftTime(error);
        synced_ = true;
    } else {
        renderer_->ShiftTime(std::clamp<int64_t>(error / 16, -kMaxNudgeNs, kMaxNudgeNs));
    }
    renderer_->Render(out, count);
}

}  // namespace vpc

// Sound in a window: an SDL audio device whose callback renders the machine's sound events a
// fixed latency behind machine time (which in a window follows the host clock). The program's
// thread only queues events and reports its time; the callback thread owns the renderer. With
// no audio device (no sound server) every event is dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "host/audio_renderer.h"
#include "host/sound_report.h"
#include "platform/audio_events.h"

namespace vpc {

class SdlAudioSink : public AudioSink {
public:
    SdlAudioSink();
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    bool ok() const { return device_ != 0; }
    int rate() const { return rate_; }
    void Push(const AudioEvent& e) override;
    // Call often (every frame or wait): the callback maps the host clock to machine time
    // through the last report.
    void AdvanceTo(uint64_t t) override;

    // How far the end of each buffer handed to the device lags behind machine time: the slack
    // within which the program's sound events must reach the callback. A sample is heard this
    // plus one buffer (and the device's own queue) after its machine time.
    static constexpr int64_t kLatencyNs = 20'000'000;
    // Frames in one buffer: 10 ms at 48 kHz, a whole number of milliseconds, so that drivers
    // that pace themselves in milliseconds (SDL's disk and dummy drivers) keep real time. Half
    // of it costs the sound thread a sixth more for its wake-ups.
    static constexpr int kBufferFrames = 480;

private:
    void OpenDevice();
    static void Callback(void* self, uint8_t* stream, int len);
    void Fill(int16_t* out, size_t count);
    static int64_t HostNowNs();

    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    int rate_ = 0;

    std::mutex mutex_;  // guards the fields up to the next comment
    std::vector<AudioEvent> incoming_;
    uint64_t machineAt_ = 0;   // the last machine time reported ...
    int64_t hostAt_ = 0;       // ... and the host clock when it was reported
    bool haveTime_ = false;

    // callback thread only
    std::unique_ptr<AudioRenderer> renderer_;
    std::vector<AudioEvent> batch_;
    bool synced_ = false;

    uint64_t framesTaken_ = 0;
    std::unique_ptr<SoundReport> report_;  // with VPC_SOUND_REPORT; read after the device closes
};

}  // namespace vpc

// Turns the machine's sound events into 16-bit signed mono samples at a host rate: the FM chip
// (Nuked OPL3 in OPL2 mode), the voice card's PCM and the speaker's square wave, mixed with
// saturation. Each event takes effect at the sample its machine time falls in; machine time 0 is
// sample 0 unless ShiftTime has moved the mapping (real-time playback keeping its latency).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio_events.h"

class CNemuopl;

namespace vpc {

class AudioRenderer {
public:
    explicit AudioRenderer(int rate);
    ~AudioRenderer();
    AudioRenderer(const AudioRenderer&) = delete;
    AudioRenderer& operator=(const AudioRenderer&) = delete;

    int rate() const { return rate_; }
    // Events come in time order; one stamped earlier than the one before is taken as at the
    // same time as that one.
    void Push(const AudioEvent& e);
    // Appends the samples from the present position up to the machine time t.
    void RenderUntil(uint64_t machineNs, std::vector<int16_t>& out);
    // Renders exactly count samples into out.
    void Render(int16_t* out, size_t count);
    // Samples rendered so far.
    uint64_t position() const { return pos_; }
    // Machine time of the next sample to render.
    int64_t PositionNs() const { return SampleStartNs(pos_); }
    // Moves the machine time of every sample still to come by ns: forward skips machine time
    // (events in the skipped span take effect at once), backward holds it.
    void ShiftTime(int64_t ns) { shiftNs_ += ns; }
    size_t pendingEvents() const { return events_.size(); }
    // Samples the emulated FM chip has computed so far (its cost; a resting chip computes none).
    uint64_t chipSamples() const { return chipSamples_; }

private:
    int64_t SampleStartNs(uint64_t sample) const;
    uint64_t SampleOf(uint64_t machineNs) const;
    void Apply(const AudioEvent& e);
    void WriteOpl(uint16_t reg, uint8_t value);
    void Synthesize(int16_t* out, size_t count);
    void RunOpl(size_t count);
    bool AnyKeyOn() const;
    int32_t NextVoiceSample();
    int32_t NextSpeakerSample();

    int rate_;
    uint64_t pos_ = 0;
    int64_t shiftNs_ = 0;
    std::deque<AudioEvent> events_;
    uint64_t lastEventAt_ = 0;

    // FM chip
    std::unique_ptr<CNemuopl> opl_;
    // A chip with no key on whose output has stayed near zero for a second is not run until the
    // next write (it is idle from power-on too); the emulation is the renderer's main cost.
    bool oplIdle_ = true;
    uint32_t oplQuietSamples_ = 0;
    uint8_t keyRegs_[9] = {};   // B0h-B8h as written (bit 5 key-on)
    uint8_t rhythmReg_ = 0;     // BDh
    bool waveSelect_ = false;   // register 01h bit 5
    uint8_t waveRegs_[0x16] = {};  // E0h-F5h as written
    std::vector<int16_t> oplFrames_;
    uint64_t chipSamples_ = 0;

    // voice card: the playing sample, the segment and the position in it in units of
    // 1/rate_ source samples
    std::shared_ptr<const std::vector<PcmSegment>> voice_;
    size_t voiceSegment_ = 0;
    uint64_t voicePhase_ = 0;

    // speaker: frequency and phase in units of 1/rate_ periods
    uint32_t speakerHz_ = 0;
    uint64_t speakerPhase_ = 0;
};

}  // namespace vpc

// The mixer. Levels: the FM chip as the emulator gives it (one full-level operator about
// +-4100), the voice card at 72 per PCM step (+-9200 at full scale), the speaker at +-2500.
#include "host/audio_renderer.h"

#include <adplug/nemuopl.h>

#include <algorithm>

#include "platform/fm.h"

namespace vpc {

namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int32_t kVoiceGain = 72;
constexpr int32_t kSpeakerLevel = 2500;
constexpr size_t kChunk = 1024;

constexpr uint16_t kFirstWaveformReg = 0xE0;
constexpr int32_t kQuietLevel = 4;  // what a released chip leaves at its output

bool IsWaveformReg(uint16_t reg) { return reg >= kFirstWaveformReg && reg <= 0xF5; }

int16_t Saturate(int32_t v) {
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

AudioRenderer::AudioRenderer(int rate)
    : rate_(rate > 0 ? rate : 44100), opl_(std::make_unique<CNemuopl>(rate_)) {
    oplFrames_.resize(2 * kChunk);
}

AudioRenderer::~AudioRenderer() = default;

// The first machine time that falls in the sample (the inverse of SampleOf).
int64_t AudioRenderer::SampleStartNs(uint64_t sample) const {
    const uint64_t r = static_cast<uint64_t>(rate_);
    const uint64_t ns = sample / r * kNsPerSecond + (sample % r * kNsPerSecond + r - 1) / r;
    return static_cast<int64_t>(ns) + shiftNs_;
}

uint64_t AudioRenderer::SampleOf(uint64_t machineNs) const {
    const int64_t t = static_cast<int64_t>(machineNs) - shiftNs_;
    if (t <= 0) return 0;
    const uint64_t u = static_cast<uint64_t>(t);
    const uint64_t r = static_cast<uint64_t>(rate_);
    return u / kNsPerSecond * r + u % kNsPerSecond * r / kNsPerSecond;
}

void AudioRenderer::Push(const AudioEvent& e) {
    events_.push_back(e);
    if (events_.back().at < lastEventAt_) events_.back().at = lastEventAt_;
    lastEventAt_ = events_.back().at;
}

void AudioRenderer::RenderUntil(uint64_t machineNs, std::vector<int16_t>& out) {
    const uint64_t target = SampleOf(machineNs);
    if (target <= pos_) return;
    const size_t first = out.size();
    out.resize(first + static_cast<size_t>(target - pos_));
    Render(out.data() + first, static_cast<size_t>(target - pos_));
}

void AudioRenderer::Render(int16_t* out, size_t count) {
    const uint64_t end = pos_ + count;
    while (pos_ < end) {
        while (!events_.empty() && SampleOf(events_.front().at) <= pos_) {
            Apply(events_.front());
            events_.pop_front();
        }
        uint64_t stop = end;
        if (!events_.empty()) stop = std::min(stop, SampleOf(events_.front().at));
        const size_t n = static_cast<size_t>(stop - pos_);
        Synthesize(out, n);
        out += n;
        pos_ = stop;
    }
}

void AudioRenderer::Apply(const AudioEvent& e) {
    switch (e.type) {
        case AudioEvent::Type::OplWrite:
            WriteOpl(e.reg, e.value);
            break;
        case AudioEvent::Type::VoiceStart:
            voice_ = e.pcm;
            voiceSegment_ = 0;
            voicePhase_ = 0;
            break;
        case AudioEvent::Type::VoiceStop:
            voice_.reset();
            break;
        case AudioEvent::Type::SpeakerTone:
            if (speakerHz_ == 0) speakerPhase_ = 0;
            speakerHz_ = e.hz;
            break;
    }
}

// The OPL3 core has no wave-select enable: on an OPL2 the waveform registers only count while
// register 01h bit 5 is set, else every operator plays a sine. The core is given the waveform
// that is heard.
void AudioRenderer::WriteOpl(uint16_t reg, uint8_t value) {
    if (!OplRegisterExists(reg)) return;
    oplIdle_ = false;
    oplQuietSamples_ = 0;
    if (reg >= 0xB0 && reg <= 0xB8) keyRegs_[reg - 0xB0] = value;
    if (reg == 0xBD) rhythmReg_ = value;
    if (IsWaveformReg(reg)) {
        waveRegs_[reg - kFirstWaveformReg] = value;
        opl_->write(reg, waveSelect_ ? value : 0);
        return;
    }
    opl_->write(reg, value);
    if (reg == 0x01 && ((value & 0x20) != 0) != waveSelect_) {
        waveSelect_ = (value & 0x20) != 0;
        for (uint16_t r = kFirstWaveformReg; r <= 0xF5; ++r) {
            if (OplRegisterExists(r)) {
                opl_->write(r, waveSelect_ ? waveRegs_[r - kFirstWaveformReg] : 0);
            }
        }
    }
}

bool AudioRenderer::AnyKeyOn() const {
    for (uint8_t b : keyRegs_) {
        if (b & 0x20) return true;
    }
    return (rhythmReg_ & 0x20) != 0 && (rhythmReg_ & 0x1F) != 0;
}

// The core gives n stereo frames; in OPL2 mode both channels carry the same voices (the right
// one computed a chip sample later), so the left one is the mono output.
void AudioRenderer::RunOpl(size_t n) {
    opl_->update(oplFrames_.data(), static_cast<int>(n));
    chipSamples_ += n;
    for (size_t i = 0; i < n; ++i) oplFrames_[i] = oplFrames_[2 * i];
    if (AnyKeyOn()) {
        oplQuietSamples_ = 0;
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const int32_t v = oplFrames_[i];
        oplQuietSamples_ = (v > kQuietLevel || v < -kQuietLevel) ? 0 : oplQuietSamples_ + 1;
    }
    if (oplQuietSamples_ >= static_cast<uint32_t>(rate_)) oplIdle_ = true;
}

void AudioRenderer::Synthesize(int16_t* out, size_t count) {
    while (count > 0) {
        const size_t n = std::min(count, kChunk);
        const bool opl = !oplIdle_;
        if (opl) RunOpl(n);
        for (size_t i = 0; i < n; ++i) {
            int32_t mix = opl ? oplFrames_[i] : 0;
            if (voice_) mix += NextVoiceSample();
            if (speakerHz_ != 0) mix += NextSpeakerSample();
            out[i] = Saturate(mix);
        }
        out += n;
        count -= n;
    }
}

// Linear interpolation between the source samples of the current segment; at a segment's end
// the time left over carries into the next segment at its own rate.
int32_t AudioRenderer::NextVoiceSample() {
    const uint64_t r = static_cast<uint64_t>(rate_);
    const std::vector<PcmSegment>& segs = *voice_;
    while (voiceSegment_ < segs.size()) {
        const PcmSegment& seg = segs[voiceSegment_];
        const uint64_t size = seg.samples.size();
        const uint64_t index = voicePhase_ / r;
        if (seg.rateHz == 0 || index >= size) {
            const uint64_t over = voicePhase_ > size * r ? voicePhase_ - size * r : 0;
            ++voiceSegment_;
            voicePhase_ = 0;
            if (voiceSegment_ < segs.size() && seg.rateHz != 0) {
                voicePhase_ = over * segs[voiceSegment_].rateHz / seg.rateHz;
            }
            continue;
        }
        const int32_t a = seg.samples[index];
        const int32_t b = index + 1 < size ? seg.samples[index + 1] : a;
        const int64_t frac = static_cast<int64_t>(voicePhase_ % r);
        const int32_t s = a + static_cast<int32_t>((b - a) * frac / static_cast<int64_t>(r));
        voicePhase_ += seg.rateHz;
        return (s - 128) * kVoiceGain;
    }
    voice_.reset();
    return 0;
}

// A square wave; tones above half the host rate would only alias and are left out (a speaker
// driven that fast is inaudible anyway).
int32_t AudioRenderer::NextSpeakerSample() {
    const uint64_t r = static_cast<uint64_t>(rate_);
    if (uint64_t{speakerHz_} * 2 > r) return 0;
    const bool high = speakerPhase_ * 2 < r;
    speakerPhase_ += speakerHz_;
    if (speakerPhase_ >= r) speakerPhase_ -= r;
    return high ? kSpeakerLevel : -kSpeakerLevel;
}

}  // namespace vpc

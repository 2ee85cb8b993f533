// Our CT-VOICE replacement. Output is decoded at once into PCM runs that go to the audio sink
// with the start time; the driver itself only keeps the time the sample ends, when the status
// word goes back to 0. Everything runs on the machine's thread, so the word needs no lock.
#include "platform/voice_driver.h"

#include <cstring>
#include <memory>

#include "platform/machine.h"
#include "platform/voc_blocks.h"

namespace vpc {

namespace {

constexpr uint16_t kStatusPlaying = 0xFFFF;
constexpr uint16_t kOk = 0;
constexpr uint16_t kFailed = 1;

void SetStatusWord(VoiceDevice& v, uint16_t value) {
    if (v.statusWord != nullptr) std::memcpy(v.statusWord, &value, sizeof value);
}

void PushVoiceEvent(Machine& m, AudioEvent::Type type,
                    std::shared_ptr<const std::vector<PcmSegment>> pcm = nullptr) {
    if (m.audio == nullptr) return;
    AudioEvent e;
    e.at = m.now;
    e.type = type;
    e.pcm = std::move(pcm);
    m.audio->Push(e);
}

void StopOutput(Machine& m) {
    if (m.voice.playing) PushVoiceEvent(m, AudioEvent::Type::VoiceStop);
    m.voice.playing = false;
    m.voice.endsAt = 0;
}

// Function 6: a new output replaces one that still plays.
uint16_t StartOutput(Machine& m, const uint8_t* data, size_t len) {
    StopOutput(m);
    SetStatusWord(m.voice, 0);
    if (!m.voice.initialised) return kFailed;
    auto segments = std::make_shared<std::vector<PcmSegment>>(DecodeVocBlocks(data, len));
    const uint64_t duration = PcmDurationNs(*segments);
    if (duration == 0) return kFailed;
    m.voice.playing = true;
    m.voice.endsAt = m.now + duration;
    SetStatusWord(m.voice, kStatusPlaying);
    PushVoiceEvent(m, AudioEvent::Type::VoiceStart, std::move(segments));
    return kOk;
}

}  // namespace

void CtVoiceCall(Regs& r) {
    Machine& m = Pc();
    VoiceDevice& v = m.voice;
    switch (r.bx) {
        case 3:  // initialise
            v.initialised = v.present;
            r.ax = v.present ? kOk : kFailed;
            break;
        case 5:  // the status word's address
            v.statusWord = reinterpret_cast<uint16_t*>(r.ptr);
            break;
        case 6:  // output the data blocks at ptr
            r.ax = StartOutput(m, r.ptr, r.ptr != nullptr ? r.len : 0);
            break;
        case 8:  // stop output
            StopOutput(m);
            SetStatusWord(v, 0);
            r.ax = kOk;
            break;
        case 9:  // terminate
            StopOutput(m);
            SetStatusWord(v, 0);
            v.initialised = false;
            v.statusWord = nullptr;
            r.ax = kOk;
            break;
        default:  // functions the programs do not use
            break;
    }
}

uint64_t VoiceNextEventAt(const Machine& m) {
    return m.voice.playing ? m.voice.endsAt : UINT64_MAX;
}

void VoiceOnEvent(Machine& m) {
    if (!m.voice.playing || m.now < m.voice.endsAt) return;
    // the renderer runs out of samples at the same time by itself
    m.voice.playing = false;
    m.voice.endsAt = 0;
    SetStatusWord(m.voice, 0);
}

void VoiceResetDriver(Machine& m) {
    // the program that owned the status word has ended: it is not written any more
    StopOutput(m);
    m.voice.statusWord = nullptr;
}

}  // namespace vpc

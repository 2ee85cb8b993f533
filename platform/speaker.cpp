// The PC speaker: port 61h bit 0 gates PIT channel 2, bit 1 connects its output to the speaker.
// With both set the speaker plays channel 2's square wave; the audio sink hears of every change
// of the tone that comes out.
#include "platform/speaker.h"

#include "platform/machine.h"

namespace vpc {

namespace {

constexpr uint8_t kGate2 = 0x01;
constexpr uint8_t kSpeakerData = 0x02;
constexpr uint8_t kWritableBits = 0x0F;
constexpr uint64_t kRefreshToggleNs = 15'085;  // bit 4 toggles with DRAM refresh

uint32_t Channel2Divisor(const Machine& m) {
    return m.pit.divisor2 == 0 ? 65536u : m.pit.divisor2;
}

uint32_t HeardHz(const Machine& m) {
    if ((m.speaker.port61 & (kGate2 | kSpeakerData)) != (kGate2 | kSpeakerData)) return 0;
    const uint32_t divisor = Channel2Divisor(m);
    return (kPitHz + divisor / 2) / divisor;
}

// Channel 2's output level in its square wave (high for the first half of each period).
bool Channel2Output(const Machine& m) {
    if ((m.speaker.port61 & kGate2) == 0) return true;
    const uint64_t divisor = Channel2Divisor(m);
    return NsToPitCounts(m.now) % divisor < (divisor + 1) / 2;
}

}  // namespace

void SpeakerPortOut(Machine& m, uint8_t value) {
    m.speaker.port61 = value;
    SpeakerUpdate(m);
}

uint8_t SpeakerPortIn(Machine& m) {
    uint8_t value = static_cast<uint8_t>(m.speaker.port61 & kWritableBits);
    if ((m.now / kRefreshToggleNs) & 1u) value |= 0x10;
    if (Channel2Output(m)) value |= 0x20;
    return value;
}

void SpeakerUpdate(Machine& m) {
    const uint32_t hz = HeardHz(m);
    if (hz == m.speaker.soundingHz) return;
    m.speaker.soundingHz = hz;
    if (m.audio == nullptr) return;
    AudioEvent e;
    e.at = m.now;
    e.type = AudioEvent::Type::SpeakerTone;
    e.hz = hz;
    m.audio->Push(e);
}

}  // namespace vpc

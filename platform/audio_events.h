// Sound leaves the machine as a stream of events stamped with machine time; a renderer (audio
// thread in a window, WAV writer headless) turns them into samples. It shares nothing else with
// the program.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vpc {

// A run of 8-bit unsigned mono samples at one rate (a VOC data block, decoded; silence blocks
// become runs of 128).
struct PcmSegment {
    uint32_t rateHz = 11025;
    std::vector<uint8_t> samples;
};

struct AudioEvent {
    enum class Type : uint8_t {
        OplWrite,      // reg, value
        VoiceStart,    // pcm: the whole decoded sample
        VoiceStop,
        SpeakerTone,   // hz (0: silence)
    };
    uint64_t at = 0;  // machine time, ns
    Type type = Type::OplWrite;
    uint16_t reg = 0;
    uint8_t value = 0;
    uint32_t hz = 0;
    std::shared_ptr<const std::vector<PcmSegment>> pcm;  // VoiceStart: the decoded sample
};

// Receives the machine's sound events in time order.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Push(const AudioEvent& e) = 0;
    // The machine clock has reached t: everything before it may be rendered.
    virtual void AdvanceTo(uint64_t t) = 0;
};

}  // namespace vpc

// Headless sound: renders the machine's sound events as machine time advances and writes them
// as a 16-bit mono PCM WAV file. The same events give the same bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/audio_renderer.h"
#include "platform/audio_events.h"

namespace vpc {

class WavSink : public AudioSink {
public:
    explicit WavSink(const std::string& path, int rate = 44100);
    ~WavSink() override;  // Finish()
    WavSink(const WavSink&) = delete;
    WavSink& operator=(const WavSink&) = delete;

    bool ok() const { return !failed_; }  // the file was opened and every write succeeded
    void Push(const AudioEvent& e) override;
    void AdvanceTo(uint64_t t) override;
    // Renders up to the latest time reached (or the last event, if later), patches the sizes
    // into the header and closes the file. Later calls do nothing.
    void Finish();
    uint64_t samplesWritten() const { return samples_; }

private:
    void WriteSamples();

    std::FILE* file_ = nullptr;
    AudioRenderer renderer_;
    std::vector<int16_t> buffer_;
    std::vector<uint8_t> bytes_;
    uint64_t reached_ = 0;
    uint64_t lastEventAt_ = 0;
    uint64_t samples_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};

}  // namespace vpc

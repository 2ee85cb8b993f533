// How the window's sound kept up, for measuring it: with VPC_SOUND_REPORT=FILE the sound sink
// writes FILE when it closes. Its first line sums up (buffers, the longest gap between two of
// them, how far the sound lags machine time, events that reached the callback after their
// sample, resyncs of the time mapping); each further line is one buffer: the host clock
// (CLOCK_MONOTONIC, ns) when the device took it and the frames handed over before it, so that a
// sample found in a capture of the output can be placed in host time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

class SoundReport {
public:
    explicit SoundReport(std::string path) : path_(std::move(path)) {}

    void Buffer(int64_t hostNs, uint64_t framesBefore);
    void LateEvent(int64_t lateNs);
    void Resync() { ++resyncs_; }
    // Writes the file; lagNs is how far a buffer's first sample lags machine time.
    void Write(int rate, int bufferFrames, int64_t lagNs) const;

private:
    struct Taken {
        int64_t hostNs;
        uint64_t framesBefore;
    };
    std::string path_;
    std::vector<Taken> buffers_;
    uint64_t bufferCount_ = 0;
    int64_t longestGapNs_ = 0;
    uint64_t lateEvents_ = 0;
    int64_t latestLateNs_ = 0;
    uint64_t resyncs_ = 0;
};

}  // namespace vpc

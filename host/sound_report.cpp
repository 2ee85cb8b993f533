/*
 * Collects sound timing in memory while the sound runs and leaves the file work to a single call.
 * The recording methods touch only counters, maxima and a list; Write reads them without changing
 * them, so the file shows what was recorded before that call.
 */
#include "host/sound_report.h"

#include <algorithm>
#include <cstdio>

namespace vpc {

namespace {

// An hour of 5 ms buffers; a longer run keeps only the summary going.
constexpr size_t kMaxBuffersListed = 720'000;

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

void SoundReport::Buffer(int64_t hostNs, uint64_t framesBefore) {
    if (!buffers_.empty()) longestGapNs_ = std::max(longestGapNs_, hostNs - buffers_.back().hostNs);
    ++bufferCount_;
    // Past the limit bufferCount_ still grows, so the summary can report more buffers than there
    // are lines below it.
    if (buffers_.size() < kMaxBuffersListed) buffers_.push_back(Taken{hostNs, framesBefore});
}

void SoundReport::LateEvent(int64_t lateNs) {
    ++lateEvents_;
    latestLateNs_ = std::max(latestLateNs_, lateNs);
}

void SoundReport::Write(int rate, int bufferFrames, int64_t lagNs) const {
    // Mode w empties an existing file, so a report replaces an earlier one at the same path.
    std::FILE* f = std::fopen(path_.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "%s: cannot write the sound report\n", path_.c_str());
        return;
    }
    std::fprintf(f,
                 "sound: %d Hz, %d-frame buffers, %llu buffers (at most %.1f ms apart), sound %.1f ms behind "
                 "the machine, %llu events late (by at most %.1f ms), %llu resyncs\n",
                 rate, bufferFrames, static_cast<unsigned long long>(bufferCount_), Ms(longestGapNs_), Ms(lagNs),
                 static_cast<unsigned long long>(lateEvents_), Ms(latestLateNs_),
                 static_cast<unsigned long long>(resyncs_));
    for (const Taken& b : buffers_) {
        std::fprintf(f, "%lld %llu\n", static_cast<long long>(b.hostNs), static_cast<unsigned long long>(b.framesBefore));
    }
    std::fclose(f);
}

}  // namespace vpc

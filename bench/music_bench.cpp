// The cost of music: host CPU time per second of sound for a song played headless by the
// music driver, first with nothing listening to the chip (driver and machine alone), then with
// the emulated chip rendering it at 44100 Hz. Prints the figures.
//
//   music_bench [SONG [SECONDS]]   (default: the package's TITLE.ADD, 60 seconds, looped)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/wav.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "sound/music_unit.h"

namespace {

std::vector<uint8_t> song;
double seconds = 60;

void PlayLooped() {
    if (!MusicInit()) return;
    MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
    vpc::WaitUntil(vpc::Pc().now + static_cast<uint64_t>(seconds * 1e9));
    MusicStop();
}

// CPU seconds for playing the song once over, with or without a sink for the chip's writes.
double Run(vpc::AudioSink* sink) {
    vpc::Machine m;
    vpc::PowerOn(m, 786000);
    vpc::MachineScope scope(m);
    m.audio = sink;
    const std::clock_t c0 = std::clock();
    vpc::RunProgramEntry(vpc::ProgramInfo{"BENCH.EXE", PlayLooped}, "");
    if (sink) sink->AdvanceTo(m.now);
    const std::clock_t c1 = std::clock();
    m.audio = nullptr;
    return static_cast<double>(c1 - c0) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef PACKAGE_DIR
    std::string path = std::string(PACKAGE_DIR) + "/TITLE.ADD";
#else
    std::string path = "TITLE.ADD";
#endif
    if (argc > 1) path = argv[1];
    if (argc > 2) seconds = std::atof(argv[2]);
    std::ifstream in(path, std::ios::binary);
    song.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (song.empty() || seconds <= 0) {
        std::fprintf(stderr, "music_bench: cannot read %s\n", path.c_str());
        return 1;
    }
    const double driver = Run(nullptr);
    double withChip = 0;
    {
        vpc::WavSink wav("/dev/null", 44100);
        withChip = Run(&wav);
        wav.Finish();
    }
    std::printf("music: %s, %.0f s of sound\n", path.c_str(), seconds);
    std::printf("  driver and machine alone:        %7.3f ms CPU per second of sound\n", driver * 1000 / seconds);
    std::printf("  with the emulated chip (44.1k):  %7.3f ms CPU per second of sound (%.0fx faster than real time)\n",
                withChip * 1000 / seconds, withChip > 0 ? seconds / withChip : 0.0);
    return 0;
}

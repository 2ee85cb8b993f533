// The drawing routines per call: the image blitter in its game modes and the fades (host time;
// a fade's machine time is the cost of its 64 DAC loads).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/machine.h"
#include "platform/programs.h"
#include "runtime/blit.h"
#include "runtime/palette.h"

namespace {

// Runs the benchmark loop inside a program on a fresh machine.
template <class Body>
void InProgram(benchmark::State& state, Body body) {
    vpc::Machine m;
    vpc::PowerOn(m, 786000);
    vpc::MachineScope scope(m);
    static benchmark::State* current;
    static Body* currentBody;
    current = &state;
    currentBody = &body;
    vpc::RunProgramEntry(vpc::ProgramInfo{"BENCH.EXE", [] { (*currentBody)(*current); }}, "");
}

std::vector<uint8_t> Image(uint16_t w, uint16_t h) {
    std::vector<uint8_t> img(ImageBlockBytes(w, h));
    SetImageSize(img.data(), w, h);
    for (size_t i = kImageHeaderBytes; i < img.size(); ++i) img[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i);
    return img;
}

void BM_BlitImage(benchmark::State& state) {
    auto mode = static_cast<uint16_t>(state.range(0));
    auto img = Image(16, 15);
    InProgram(state, [&](benchmark::State& s) {
        int16_t x = 0;
        for (auto _ : s) {
            BlitImage(x, 90, img.data(), mode);
            x = static_cast<int16_t>((x + 16) % 304);
        }
    });
}
BENCHMARK(BM_BlitImage)->Arg(0)->Arg(5)->Arg(8)->Arg(9)->ArgName("mode");

void BM_FadeToBlackThenFromBlack(benchmark::State& state) {
    Palette target{};
    for (size_t i = 0; i < target.size(); ++i) target[i] = static_cast<uint8_t>(i % 64);
    InProgram(state, [&](benchmark::State& s) {
        for (auto _ : s) {
            FadeFromBlack(target);
            FadeToBlack();
        }
    });
}
BENCHMARK(BM_FadeToBlackThenFromBlack)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "runtime/fireworks.h"

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/quiet_file_errors.h"
#include "platform/rtl.h"
#include "platform/screen.h"

namespace {

constexpr int16_t kLaunchRow = 197;
constexpr int16_t kRightBound = 319;  // a rocket at this column or beyond bursts

// The show's positions and speeds are 16-bit: sums wrap as they would in a 16-bit register.
int16_t Add16(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b)));
}

bool OnScreen(int16_t x, int16_t y) {
    return x >= 0 && x < vpc::kScreenWidth && y >= 0 && y < vpc::kScreenHeight;
}

uint32_t Offset(int16_t x, int16_t y) {
    return static_cast<uint32_t>(y) * vpc::kScreenWidth + static_cast<uint32_t>(x);
}

void PutScreenPixel(int16_t x, int16_t y, uint8_t colour) {
    if (OnScreen(x, y)) vpc::Pc().vga[Offset(x, y)] = colour;
}

// The pixel of the screen as it was before the show.
void RestoreScreenPixel(const FireworksShow& show, int16_t x, int16_t y) {
    if (!OnScreen(x, y)) return;
    const uint32_t at = Offset(x, y);
    vpc::Pc().vga[at] = show.background != nullptr ? show.background[at] : 0;
}

void ForEachRocketPixel(const Rocket& r, auto&& action) {
    const int16_t x1 = Add16(r.x, 1), y1 = Add16(r.y, 1);
    action(r.x, r.y);
    action(r.x, y1);
    action(x1, r.y);
    action(x1, y1);
}

int16_t RiseStep(const Rocket& r) {
    // the speed slackens by one every ten ticks; age never falls below 0
    return static_cast<int16_t>(r.age / 10 - r.power);
}

uint16_t LittleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reads the 58 frames. A frame whose header is cut off ends the file: it and the frames after
// it stay empty. Points that would lie past the table are read past, not stored, and points
// the file does not hold whole are dropped, so count[k] always names points that were read.
void ReadBurstFrames(FireworksShow& show, vpc::DosFile& file) {
    for (int k = 0; k < kBurstFrames; ++k) {
        uint8_t header[kBurstFrameHeaderBytes];
        if (vpc::BlockRead(file, header, kBurstFrameHeaderBytes) != kBurstFrameHeaderBytes) return;
        const uint16_t count = LittleEndian16(header);
        const uint16_t index = LittleEndian16(header + 2);
        const uint32_t room = index < kBurstPointSlots ? uint32_t{kBurstPointSlots} - index : 0;
        const uint32_t kept = count < room ? count : room;

        uint8_t record[kBurstPointBytes];
        uint32_t read = 0;
        while (read < kept && vpc::BlockRead(file, record, kBurstPointBytes) == kBurstPointBytes) {
            BurstPoint& p = show.points[index + read];
            p.dx = static_cast<int16_t>(LittleEndian16(record));
            p.dy = static_cast<int16_t>(LittleEndian16(record + 2));
            p.colour = record[4];
            ++read;
        }
        show.index[static_cast<size_t>(k)] = index;
        show.count[static_cast<size_t>(k)] = static_cast<uint16_t>(read);
        if (read < kept) return;  // the file ended inside this frame
        if (kept < count) {
            // skip the points that do not fit, so the next frame's header is read where it is
            const uint32_t skipped = (uint32_t{count} - kept) * kBurstPointBytes;
            vpc::Seek(file, static_cast<uint32_t>(vpc::FilePos(file)) + skipped);
        }
    }
}

bool SampleLoadCondition(const FireworksShow& show) {
    if (!VoicePresent()) return false;
    return !show.form.loadNeedsSoundEffects || show.soundEffectsOn;
}

bool SamplePlayCondition(const FireworksShow& show) {
    if (!VoicePresent()) return false;
    return !show.form.playNeedsSoundEffects || show.soundEffectsOn;
}

// Zeros behind the file end the data even when the file itself lacks a terminator.
void LoadExplosionSample(FireworksShow& show) {
    show.sample = LoadVoiceSample(show.form.sampleFile, show.form.sampleExtraZeros);
}

void PlayExplosion(const FireworksShow& show) {
    if (!SamplePlayCondition(show) || show.sample.data == nullptr) return;
    if (VoiceStatusWord() != 0) VoiceStop();
    VoicePlay(show.sample);
}

// The voice unit stops the output first when the driver may still be reading this block.
void FreeExplosionSample(FireworksShow& show) { FreeVoiceSample(show.sample); }

void StepRocket(FireworksShow& show, int n) {
    Rocket& r = show.rockets[static_cast<size_t>(n - 1)];
    if (r.delay > 0) {
        --r.delay;
        return;
    }
    if (r.vy > 0) {
        DrawBurstFrame(r.x, r.y, r.burst);
        ++r.burst;
        if (r.burst >= kBurstFrames) LaunchRocket(n);
        return;
    }
    ForEachRocketPixel(r, [&](int16_t x, int16_t y) { RestoreScreenPixel(show, x, y); });
    r.x = Add16(r.x, r.dx);
    r.y = Add16(r.y, r.vy);
    r.age = Add16(r.age, 1);
    r.vy = RiseStep(r);
    r.dx = r.vx;
    if (r.y < 0 || r.x < 0 || r.x >= kRightBound) {
        r.vy = 1;  // the burst begins where the rocket left the screen
    } else {
        ForEachRocketPixel(r, [](int16_t x, int16_t y) { PutScreenPixel(x, y, kRocketColour); });
    }
    if (r.vy > 0) PlayExplosion(show);
}

}  // namespace

FireworksShow& Fireworks() { return vpc::ProgramState<FireworksShow>(); }

void LoadFireworks(const FireworksForm& form, bool soundEffectsOn) {
    FireworksShow& show = Fireworks();
    FreeExplosionSample(show);  // a show left over from an earlier entry
    show.count.fill(0);
    show.index.fill(0);
    show.rockets.fill(Rocket{});
    show.background = nullptr;
    show.form = form;
    show.soundEffectsOn = soundEffectsOn;

    QuietFileErrors quiet;
    vpc::DosFile file;
    vpc::Assign(file, "FireWork");
    if (vpc::Reset(file, 1)) {
        ReadBurstFrames(show, file);
        vpc::Close(file);
    }
    if (SampleLoadCondition(show)) LoadExplosionSample(show);
}

void SetFireworksBackground(uint8_t* screenCopy) { Fireworks().background = screenCopy; }

void LaunchRocket(int n) {
    if (n < 1 || n > kRockets) return;
    Rocket& r = Fireworks().rockets[static_cast<size_t>(n - 1)];
    r.age = 0;
    r.delay = static_cast<int16_t>(vpc::Random(300) + 1);
    r.burst = 0;
    r.vx = static_cast<int16_t>(vpc::Random(10) - 4);
    r.power = static_cast<int16_t>(vpc::Random(5) + 2);
    r.x = static_cast<int16_t>(vpc::Random(300) + 10);
    r.y = kLaunchRow;
    r.vy = RiseStep(r);
    r.dx = r.vx;
}

void DrawBurstFrame(int16_t cx, int16_t cy, int k) {
    if (k < 0 || k >= kBurstFrames) return;
    const FireworksShow& show = Fireworks();
    const size_t first = show.index[static_cast<size_t>(k)];
    const size_t count = show.count[static_cast<size_t>(k)];
    for (size_t i = first; i < first + count; ++i) {
        const BurstPoint& p = show.points[i];
        const int16_t x = Add16(cx, p.dx), y = Add16(cy, p.dy);
        if (p.colour != 0) PutScreenPixel(x, y, p.colour);
        else RestoreScreenPixel(show, x, y);
    }
}

void FireworksStep() {
    FireworksShow& show = Fireworks();
    for (int n = 1; n <= kRockets; ++n) StepRocket(show, n);
    vpc::Delay(kFireworksStepMs);
}

// The shooting and blast games' background is their ScreenBuffer: the show only lets go of it.
void FreeFireworkSample() {
    FreeExplosionSample(Fireworks());
    Fireworks().background = nullptr;
}

void BlastFreeFireworkSample() {
    FreeExplosionSample(Fireworks());
    Fireworks().background = nullptr;
}

void FreeFireworkBuffers() {
    FireworksShow& show = Fireworks();
    FreeExplosionSample(show);
    if (show.background != nullptr) vpc::FreeMem(show.background, vpc::kScreenBytes);
    show.background = nullptr;
}

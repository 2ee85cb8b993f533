// FireWork: the 58 frames of one firework burst. The sparks are simulated in 1/256 pixel with
// integer math and a fixed random sequence, so every build gives the same file.
#include <map>
#include <string>
#include <utility>

#include "tools/mkdata/firework_colours.h"
#include "tools/mkdata/fireworks_data.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

namespace {

constexpr int kSubPixel = 256;
constexpr int kDragNumerator = 15;  // speed kept per frame: 15/16
constexpr int kDragDenominator = 16;
constexpr int kGravity = 15;        // 1/256 pixel per frame, per frame
constexpr int kLastSparkFrame = kFireworkFrames - 2;  // the last frame only erases
constexpr uint8_t kRocketColour = 15;

// sin(2*pi*i/256) * 4096 for i = 0..64, a quarter wave.
constexpr int kQuarterSine[65] = {
    0,    101,  201,  301,  401,  501,  601,  700,  799,  897,  995,  1092, 1189,
    1285, 1380, 1474, 1567, 1660, 1751, 1842, 1931, 2019, 2106, 2191, 2276, 2359,
    2440, 2520, 2598, 2675, 2751, 2824, 2896, 2967, 3035, 3102, 3166, 3229, 3290,
    3349, 3406, 3461, 3513, 3564, 3612, 3659, 3703, 3745, 3784, 3822, 3857, 3889,
    3920, 3948, 3973, 3996, 4017, 4036, 4052, 4065, 4076, 4085, 4091, 4095, 4096};

int Sine(int angle) {  // angle in 1/256 of a turn
    const int a = ((angle % 256) + 256) % 256;
    if (a <= 64) return kQuarterSine[a];
    if (a <= 128) return kQuarterSine[128 - a];
    if (a <= 192) return -kQuarterSine[a - 128];
    return -kQuarterSine[256 - a];
}
int Cosine(int angle) { return Sine(angle + 64); }

// A fixed xorshift sequence: the burst's irregularity, the same in every build.
struct Random32 {
    uint32_t state = 0x2545F491u;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Between(int low, int high) {  // both included
        return low + static_cast<int>(Next() % static_cast<uint32_t>(high - low + 1));
    }
};

struct Spark {
    int x = 0, y = 0;    // 1/256 pixel
    int vx = 0, vy = 0;  // 1/256 pixel per frame
    int life = 0;        // frames it shows
    uint8_t firstShade = 0;
    int twinklePhase = 0;
};

int ToPixel(int subPixels) { return (subPixels + kSubPixel / 2) >> 8; }  // rounds, also below 0

void AddRing(std::vector<Spark>& sparks, Random32& random, int count, int speed, int speedSpread,
             int shortestLife, int longestLife, uint8_t firstShade, int angleOffset) {
    for (int i = 0; i < count; ++i) {
        const int angle = angleOffset + i * 256 / count + random.Between(-2, 2);
        const int v = speed + random.Between(-speedSpread, speedSpread);
        Spark s;
        s.vx = v * Cosine(angle) / 4096;
        s.vy = v * Sine(angle) / 4096;
        s.life = random.Between(shortestLife, longestLife);
        s.firstShade = firstShade;
        s.twinklePhase = random.Between(0, 2);
        sparks.push_back(s);
    }
}

std::vector<Spark> LaunchSparks() {
    Random32 random;
    std::vector<Spark> sparks;
    AddRing(sparks, random, 40, 880, 40, 46, kLastSparkFrame, kGoldSparkFirst, 0);
    AddRing(sparks, random, 12, 560, 220, 40, 52, kGoldSparkFirst, 256 / 32);
    AddRing(sparks, random, 20, 470, 30, 34, 44, kAzureSparkFirst, 256 / 40);
    return sparks;
}

// Sparks stay bright for most of their life and fade at its end.
int Shade(const Spark& s, int t) { return t * t * kFireworkShades / (s.life * s.life); }

using Pixel = std::pair<int, int>;  // (dy, dx): frames list their points top row first
using Picture = std::map<Pixel, uint8_t>;

void Want(Picture& picture, int dx, int dy, uint8_t colour) {
    picture.emplace(Pixel{dy, dx}, colour);  // the first claim of a pixel wins: heads before trails
}

constexpr int kTailFrames = 3;  // a spark's tail dot is where it was this many frames before

void WantFlash(Picture& want, int t) {
    if (t == 0) {  // a white disc where the rocket burst, over its dot
        for (int dy = -2; dy <= 3; ++dy)
            for (int dx = -2; dx <= 3; ++dx)
                if ((2 * dx - 1) * (2 * dx - 1) + (2 * dy - 1) * (2 * dy - 1) <= 26) Want(want, dx, dy, kFlashColour);
    } else if (t == 1) {  // a smaller golden one, corners left out
        for (int dy = -1; dy <= 2; ++dy)
            for (int dx = -1; dx <= 2; ++dx)
                if ((dx == -1 || dx == 2) + (dy == -1 || dy == 2) < 2) Want(want, dx, dy, kGoldSparkFirst);
    }
}

// What the burst shows in frame t; path[t] holds the sparks at their frame-t places.
Picture FramePicture(const std::vector<std::vector<Spark>>& path, int t) {
    Picture want;
    WantFlash(want, t);
    if (t == 0) return want;  // the sparks leave the centre from the next frame on
    const std::vector<Spark>& sparks = path[static_cast<size_t>(t)];
    for (const Spark& s : sparks) {
        if (t >= s.life) continue;
        const bool fading = t * 4 >= s.life * 3;
        if (fading && (t + s.twinklePhase) % 3 == 0) continue;  // dying sparks twinkle
        Want(want, ToPixel(s.x), ToPixel(s.y), static_cast<uint8_t>(s.firstShade + Shade(s, t)));
    }
    if (t < kTailFrames) return want;
    const std::vector<Spark>& earlier = path[static_cast<size_t>(t - kTailFrames)];
    for (size_t i = 0; i < sparks.size(); ++i) {
        const Spark& s = sparks[i];
        const int shade = Shade(s, t) + 2;
        if (t >= s.life || shade >= kFireworkShades) continue;
        Want(want, ToPixel(earlier[i].x), ToPixel(earlier[i].y), static_cast<uint8_t>(s.firstShade + shade));
    }
    return want;
}

void MoveSpark(Spark& s) {
    s.x += s.vx;
    s.y += s.vy;
    s.vx = s.vx * kDragNumerator / kDragDenominator;
    s.vy = s.vy * kDragNumerator / kDragDenominator + kGravity;
}

}  // namespace

FireworkFrames MakeFireworkFrames() {
    std::vector<std::vector<Spark>> path = {LaunchSparks()};
    for (int t = 1; t < kFireworkFrames; ++t) {
        path.push_back(path.back());
        for (Spark& s : path.back()) MoveSpark(s);
    }
    // the rocket's last dot is on the screen when the burst begins
    Picture shown;
    for (int dy = 0; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) Want(shown, dx, dy, kRocketColour);
    FireworkFrames frames;
    for (int t = 0; t < kFireworkFrames; ++t) {
        const Picture want = t <= kLastSparkFrame ? FramePicture(path, t) : Picture{};
        std::vector<FireworkPoint>& frame = frames[static_cast<size_t>(t)];
        for (const auto& [pixel, colour] : shown)
            if (!want.count(pixel)) frame.push_back({pixel.second, pixel.first, 0});
        for (const auto& [pixel, colour] : want) {
            const auto old = shown.find(pixel);
            if (old == shown.end() || old->second != colour) frame.push_back({pixel.second, pixel.first, colour});
        }
        shown = want;
    }
    return frames;
}

Bytes FireworkFileBytes(const FireworkFrames& frames) {
    Bytes b;
    size_t index = 0;
    for (const std::vector<FireworkPoint>& frame : frames) {
        PutU16(b, static_cast<unsigned>(frame.size()));
        PutU16(b, static_cast<unsigned>(index));
        PutU8(b, 0);
        for (const FireworkPoint& p : frame) {
            PutU16(b, static_cast<unsigned>(p.dx) & 0xFFFFu);
            PutU16(b, static_cast<unsigned>(p.dy) & 0xFFFFu);
            PutU8(b, p.colour);
        }
        index += frame.size();
    }
    if (index > kFireworkTableSlots)
        throw DataError("FireWork needs " + std::to_string(index) + " points, the table holds " +
                        std::to_string(kFireworkTableSlots));
    return b;
}

void GenerateFireworks(const Sources&, Output& out) {
    AddFile(out, "FireWork", FireworkFileBytes(MakeFireworkFrames()));
}

}  // namespace mkdata

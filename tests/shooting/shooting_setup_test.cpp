// The shooting game's setup screen run headless: over SETUP.PIC with the chosen item in 88, the
// start level's wrap and the pace of the next solo game, the music switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;

namespace {

// From the menu's item 1: item 3, the setup screen, its keys, Esc, then a solo game on item 1
// and Esc, then the quit question.
std::string SetupThenSolo(const std::string& setupKeys) {
    return "60 Down\n+10 Down\n+10 Enter\n+60 " + setupKeys + "+20 Esc\n+60 Up\n+10 Up\n+10 Enter\n";
}

std::string Repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += (i == 0 ? "" : "+5 ") + key + "\n";
    return keys;
}

struct SetupRun {
    vpc::test::Screenshot setup, early, late;
    int exitCode;
};

SetupRun RunSetup(const std::string& tag, const std::string& setupKeys, int presses) {
    // the solo game starts at tick 60 + 20 + 60 + 5 x (presses - 1) + 20 + 60 + 20
    const int start = 240 + 5 * (presses - 1);
    const std::string shots = " --screenshot 139:@/setup.png --screenshot " + std::to_string(start + 14) + ":@/early.png --screenshot " +
                              std::to_string(start + 44) + ":@/late.png";
    const vpc::test::PackageRun run = vpc::test::RunOnPackageCopy(
        "Blokan5V", tag, SetupThenSolo(setupKeys) + "+60 Esc\n+60 Up\n+20 Enter\n+40 Enter\n", {}, "--seed 7 --max-ticks 30000" + shots);
    return {vpc::test::ReadScreenshot(run.temp + "/setup.png"), vpc::test::ReadScreenshot(run.temp + "/early.png"),
            vpc::test::ReadScreenshot(run.temp + "/late.png"), run.exitCode};
}

std::vector<uint32_t> Box(const vpc::test::Screenshot& s, int x1, int y1, int x2, int y2) {
    std::vector<uint32_t> px;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) px.push_back(s.at(x, y));
    return px;
}

}  // namespace

TEST(ShootingSetup, TheScreenStandsOverItsPictureWithTheChosenItemInItsOwnGradient) {
    const SetupRun run = RunSetup("setup-screen", Repeat("Down", 1), 1);
    const Bytes palette = vpc::test::PackageFile("pilado4.plt"), picture = vpc::test::PackageFile("SETUP.PIC");
    for (const auto& [x, y] : {std::pair{5, 5}, {160, 100}, {300, 190}, {110, 70}})
        EXPECT_EQ(run.setup.at(x, y), vpc::test::ShownColour(palette, picture[static_cast<size_t>(4 + 320 * y + x)])) << x << "," << y;
    int chosen = 0, others = 0;
    for (int colour = 88; colour <= 95; ++colour) chosen += static_cast<int>(std::count(run.setup.px.begin(), run.setup.px.end(), vpc::test::ShownColour(palette, colour)));
    for (int colour = 192; colour <= 199; ++colour) others += static_cast<int>(std::count(run.setup.px.begin(), run.setup.px.end(), vpc::test::ShownColour(palette, colour)));
    EXPECT_GT(chosen, 30) << "item 1's captions";
    EXPECT_GT(others, 90) << "items 2 to 4";
}

TEST(ShootingSetup, TheStartLevelWrapsBothWaysAndTheNextSoloGameDescendsAtItsPace) {
    // From level 2: nine Rights go round to 0, two Lefts come down to 0; three Lefts go round
    // to 10, eight Rights go up to it.
    const SetupRun zeroUp = RunSetup("setup-right", Repeat("Right", 9), 9);
    const SetupRun zeroDown = RunSetup("setup-left", Repeat("Left", 2), 2);
    const SetupRun tenDown = RunSetup("setup-left10", Repeat("Left", 3), 3);
    const SetupRun tenUp = RunSetup("setup-right10", Repeat("Enter", 8), 8);
    for (const SetupRun* r : {&zeroUp, &zeroDown, &tenDown, &tenUp}) EXPECT_EQ(r->exitCode, 0);
    // The play screen's level panel.
    const auto level = [](const SetupRun& r) { return Box(r.early, 250, 80, 300, 100); };
    EXPECT_EQ(level(zeroUp), level(zeroDown));
    EXPECT_EQ(level(tenDown), level(tenUp));
    EXPECT_NE(level(zeroUp), level(tenUp));
    // A level-0 game has not descended 30 ticks on (54 ticks a descent); a level-10 game has
    // (4 ticks).
    const auto field = [](const vpc::test::Screenshot& s) { return Box(s, 100, 10, 219, 169); };
    EXPECT_EQ(field(zeroUp.early), field(zeroUp.late));
    EXPECT_NE(field(tenUp.early), field(tenUp.late));
}

TEST(ShootingSetup, TheMusicSwitchStopsTheSongAtOnceAndSwitchedOnStartsSongOneAgain) {
    // Item 2 chosen at tick 140; off at 150, on at 250, back to the menu at 350.
    const std::string keys = "60 Down\n+10 Down\n+10 Enter\n140 Down\n150 Enter\n250 Enter\n350 Esc\n+60 Down\n+10 Down\n+20 Enter\n+40 Enter\n";
    const vpc::test::PackageRun run = vpc::test::RunOnPackageCopy("Blokan5V", "setup-music", keys, {}, "--seed 7 --max-ticks 30000 --audio @/sound.wav");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes wav = vpc::test::ReadHostBytes(run.temp + "/sound.wav");
    ASSERT_GT(wav.size(), 44u);
    const auto sampleAt = [&](double tick) { return static_cast<size_t>(tick * 65536.0 / 1193182.0 * 44100.0); };
    const auto sample = [&](size_t i) { return 44 + 2 * i + 1 < wav.size() ? static_cast<int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8)) : int16_t{0}; };
    const auto loudest = [&](double from, double to) {
        int most = 0;
        for (size_t i = sampleAt(from); i < sampleAt(to); ++i) most = std::max(most, std::abs(static_cast<int>(sample(i))));
        return most;
    };
    EXPECT_GT(loudest(100, 145), 1000) << "song 1 plays on the setup screen";
    EXPECT_LT(loudest(200, 245), 16) << "switched off: silence, once the output filter has settled";
    EXPECT_GT(loudest(255, 345), 1000) << "switched on: a song again";
    // Song 1 from its beginning both times, when the setup screen came and when the music was
    // switched on: the loudness of each tenth of a second after the start is alike (the first
    // tenth after the menu's song stopped is left out).
    const auto tenth = [&](double start, int k) {
        double sum = 0;
        const size_t from = sampleAt(start) + static_cast<size_t>(4410 * k);
        for (size_t i = from; i < from + 4410; ++i) sum += static_cast<double>(sample(i)) * sample(i);
        return std::sqrt(sum / 4410);
    };
    for (int k = 1; k < 10; ++k) EXPECT_NEAR(tenth(250, k), tenth(80, k), 0.25 * tenth(80, k)) << "tenth " << k;
}

// The title program run headless: it shows its picture, ends by itself or on a key.
#include <gtest/gtest.h>

#include "host/png.h"
#include "tests/support/test_support.h"

using namespace vpc;

namespace {

std::string WriteScript(const std::string& dir, const std::string& text) {
    std::string path = dir + "/keys.txt";
    test::WriteHostText(path, text);
    return path;
}

int CountDistinct(const std::vector<uint32_t>& px) {
    std::vector<uint32_t> v = px;
    std::sort(v.begin(), v.end());
    return static_cast<int>(std::unique(v.begin(), v.end()) - v.begin());
}

}  // namespace

TEST(TitleProgram, ShowsThePictureThenEndsByItselfWithExitCode0) {
    std::string dir = test::MakeTempDir("title");
    std::string shot = dir + "/shown.png", last = dir + "/last.png";
    int code = test::RunExecutable("TITLE", "--dir " + test::PackageDir() + " --screenshot 60:" + shot +
                                                " --screenshot-exit " + last);
    EXPECT_EQ(code, 0);
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ReadPng(shot, w, h, px));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_GT(CountDistinct(px), 16);  // a picture, not a blank screen
    ASSERT_TRUE(ReadPng(last, w, h, px));
    EXPECT_EQ(CountDistinct(px), 1);  // faded out to black at the end
    EXPECT_EQ(px[0], 0u);
}

TEST(TitleProgram, AKeyEndsTheShowEarlyAndRunsRepeatByteForByte) {
    std::string dir = test::MakeTempDir("title-key");
    std::string keys = WriteScript(dir, "30 Space\n");
    std::vector<test::Bytes> shots;
    for (int run = 0; run < 2; ++run) {
        std::string shot = dir + "/s" + std::to_string(run) + ".png";
        // 40 ticks: after the key, before the show would have ended by itself
        int code = test::RunExecutable("TITLE", "--dir " + test::PackageDir() + " --keys " + keys +
                                                    " --max-ticks 60 --screenshot 20:" + shot);
        EXPECT_EQ(code, 0) << "the key ends the show well before tick 60";
        shots.push_back(test::ReadHostBytes(shot));
    }
    ASSERT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[0], shots[1]);
}

TEST(TitleProgram, WithoutItsPictureFilesItStillRunsAndEnds) {
    std::string dir = test::MakeTempDir("title-empty");
    EXPECT_EQ(test::RunExecutable("TITLE", "--dir " + dir), 0);
}

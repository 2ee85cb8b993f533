// The menu picture's LZSS form: the decoder's edge cases, its 64000-byte bound, round trips
// through the generator's encoder, and the package's Menuv.cmp decoding to the drawn screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menu/lzss.h"
#include "tests/support/test_support.h"
#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/unifont.h"

namespace {

// Runs the LZSS decoder on hand-made streams, on the encoder's output and on the package picture,
// through one helper that supplies a screen-sized buffer and keeps as many bytes as the decoder
// reports. A count that is too high leaves 0xCC fill in the result and one that is too low
// shortens it, so a plain vector comparison catches both. The length goes in as 16 bits, so an
// input must stay below 65536 bytes or the cast drops its upper part.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& in) {
    std::vector<uint8_t> out(kLzssOutputLimit, 0xCC);  // exactly a screen: a write past it is caught
    const uint32_t n = LzssDecode(static_cast<uint16_t>(in.size()), in.data(), out.data());
    out.resize(n);
    return out;
}

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(MenuLzss, DecodesLiteralsReferencesIntoTheRingAndCutStreams) {
    struct Case {
        const char* what;
        std::vector<uint8_t> in, out;
    };
    // Flag bits are taken from the lowest up: 1 is a literal, 0 a two-byte reference. The first
    // byte and the high four bits of the second give the ring position, the low four bits the
    // length less 3. So 0xEE, 0xF2 is position 0xFEE = 4078 and length 5; writing also starts at
    // 4078, so after the literal A it copies that A five times, six in all.
    const Case cases[] = {
        {"eight literals", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"position 4078 holds zeros at the start", {0x00, 0xEE, 0xF0}, {0, 0, 0}},
        {"position 0 holds spaces", {0x00, 0x00, 0x00}, Text("   ")},
        {"the longest reference", {0x00, 0x10, 0x0F}, Text("                  ")},
        {"a reference just behind the write position repeats its byte", {0x01, 'A', 0xEE, 0xF2}, Text("AAAAAA")},
        {"a reference over two earlier bytes repeats the pair", {0x03, 'a', 'b', 0xEE, 0xF1}, Text("ababab")},
        {"no input", {}, {}},
        {"a flag byte alone", {0x00}, {}},
        {"a reference cut after its first byte", {0x01, 'x', 0xEE}, Text("x")},
        {"the flags run out and a new flag byte follows", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0x01, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.in), c.out) << c.what;
}

TEST(MenuLzss, NeverWritesPastOneScreen) {
    // references of 18 spaces, enough for 70000 bytes
    std::vector<uint8_t> in;
    // Makes 487 groups: 487 * 144 = 70128 bytes of output from 8279 of input, which fits the
    // 16-bit length.
    for (int group = 0; group < 70000 / (8 * 18) + 1; ++group) {
        in.push_back(0x00);
        for (int k = 0; k < 8; ++k) in.insert(in.end(), {0x00, 0x0F});
    }
    const std::vector<uint8_t> out = Decode(in);
    // 64000 is no multiple of 18: 3555 references give 63990 bytes, so the decoder has to stop ten
    // bytes into the next one.
    EXPECT_EQ(out.size(), kLzssOutputLimit);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t c) { return c == 0x20; }));
}

TEST(MenuLzss, WhatTheGeneratorEncodesDecodesToTheSameBytes) {
    uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    std::vector<std::vector<uint8_t>> inputs = {{}, {7}, {0, 0}, Text("abcabcabcabcabcabcabcabcabcabc")};
    std::vector<uint8_t> noise(6000), runs, mixed, wide;
    for (uint8_t& b : noise) b = next();
    for (int i = 0; i < 9000; ++i) runs.push_back(static_cast<uint8_t>((i / 37) % 5));
    // Stretches of period 9 alternate with noise every 350 bytes, so the encoder has to change
    // between references and literals.
    for (int i = 0; i < 9000; ++i) mixed.push_back(i % 700 < 350 ? static_cast<uint8_t>(i % 9) : next());
    // matches from as far back as the ring allows, and beyond
    for (int i = 0; i < 20000; ++i) wide.push_back(static_cast<uint8_t>(i % 4095 < 40 ? i % 4095 : (i * 7) % 251));
    inputs.push_back(noise);
    inputs.push_back(runs);
    inputs.push_back(mixed);
    inputs.push_back(wide);
    for (const std::vector<uint8_t>& in : inputs) {
        const mkdata::Bytes packed = mkdata::LzssEncode(in);
        ASSERT_LT(packed.size(), 65536u);
        EXPECT_EQ(Decode(packed), in) << "input of " << in.size() << " bytes";
    }
    EXPECT_LT(mkdata::LzssEncode(runs).size(), runs.size() / 5) << "runs compress";
}

TEST(MenuLzss, ThePackagesMenuPictureDecodesToTheScreenTheGeneratorDrew) {
    mkdata::Sources sources{mkdata::DataDir{vpc::test::SourceDir() + "/data"}, mkdata::LoadUnifont()};
    const mkdata::Canvas drawn = mkdata::DrawMenuScreen(sources, mkdata::ReadMenuTexts(sources.data));
    const std::vector<uint8_t> packed = vpc::test::PackageFile("Menuv.cmp");
    ASSERT_EQ(packed.size(), 17501u) << "the menu reads exactly this much";
    EXPECT_EQ(Decode(packed), drawn.pixels);
}

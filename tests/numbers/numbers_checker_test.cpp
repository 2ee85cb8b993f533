// The numbers game's equation checker against a table of texts: bare texts with their matched
// length and points, and board rows handed over with their blanks, whose longer right-side
// tries count their operators again.
#include <gtest/gtest.h>

#include <string>

#include "games/numbers/numbers_checker.h"

using numbers::CheckRelation;

namespace {

struct Case {
    std::string text;
    bool found;
    int length;
    int32_t points;
};

std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

void ExpectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        uint8_t length = 99;
        int32_t points = -1;
        const bool found = CheckRelation(c.text, length, points);
        EXPECT_EQ(found, c.found) << "'" << c.text << "'";
        EXPECT_EQ(points, c.points) << "'" << c.text << "'";
        if (c.found) {
            EXPECT_EQ(length, c.length) << "'" << c.text << "'";
        } else {
            EXPECT_EQ(length, 0) << "'" << c.text << "'";
        }
    }
}

}  // namespace

TEST(NumbersChecker, RelationsWithTheirLengthAndPoints) {
    ExpectCases({
        {"2+3=5", true, 5, 250},
        {"2+3=5+", true, 5, 300},
        {"5>3+4", true, 3, 115},
        {"12=12", true, 5, 200},
        {"3<12", true, 4, 15},
        {"1#2", true, 3, 10},
        {"(1+2)*3=9", true, 9, 1350},
        {"((2))=2", true, 7, 2200},
        {"-7/2=-3", true, 7, 300},
        {"2-(-3)=5", true, 8, 1250},
        {"+5=5", true, 4, 200},
        {"7/2=3", true, 5, 300},
        {"10/3*3=9", true, 8, 400},
        {"1-2-3=-4", true, 8, 300},
        {"2*3+4*5=26", true, 10, 450},
        {"2=2=2", true, 3, 200},
        {"1+2=3=3", true, 5, 250},
        {"99999*99999>0", true, 13, 115},
        {"8=8/0*1", true, 3, 800},
        {"6/0*2=12", false, 0, 0},
        {"6/0=0", false, 0, 0},
        {"2*-3=-6", false, 0, 0},
        {"-(2)=-2", false, 0, 0},
        {"9999999999=1", false, 0, 0},
        {"1 2=3", false, 0, 0},
        {"1+1", false, 0, 0},
        {"=5", false, 0, 0},
        {"5=", false, 0, 0},
    });
}

TEST(NumbersChecker, TheLoopsGoOnAfterAFailedOperandAndTheBonusCountsIt) {
    ExpectCases({
        {"2=2**3", true, 3, 700},
        {"3=3+-2", true, 3, 450},
        {"1=1*(", true, 3, 400},
        {"1=(1)(", true, 5, 2200},
        {"7=7/(0)", true, 3, 1600},
        {"3+4=7+1", true, 5, 350},
        {"(1)=1", true, 5, 1200},
        {"((((((1))))))=1", true, 15, 6200},
        {"3>2>1", true, 3, 15},
        {"1=1 ", true, 3, 200},
        {"1 =1", false, 0, 0},
        {"0=-0", true, 4, 200},
    });
}

TEST(NumbersChecker, ArithmeticWrapsIn32BitsAndLongDigitRunsFail) {
    ExpectCases({
        {"(0-7)/2=-3", true, 10, 1350},
        {"(0-7)/2=-4", false, 0, 0},
        {"65536*32768<0", true, 13, 115},
        {"-65536*32768<0", true, 14, 115},
        {"2147483647+1<0", true, 14, 65},
        {"-2147483647-1<0", true, 15, 65},  // 15 characters: the end marker needs a 16th place
        {"2147483648>0", false, 0, 0},
        {"0002147483647>1", true, 15, 15},
        {"999999999999999", false, 0, 0},
    });
}

TEST(NumbersChecker, BoardRowsKeepTheirBlanksAndScoreTheLongerTriesAgain) {
    // The row scan hands over the columns from the start column to the row's end.
    ExpectCases({
        {Padded("5>3+4", 15), true, 3, 615},       // at the left of an empty row
        {"5>3+4", true, 3, 115},                   // at its right end
        {Padded("2+3=5", 15), true, 5, 250},
        {Padded("12=2", 15), false, 0, 0},
        {Padded("2=2", 14), true, 3, 200},
        {Padded("3<7 5", 15), true, 3, 15},
        {Padded("1+1=2 3<4", 15), true, 5, 250},
    });
}

TEST(NumbersChecker, AnyRowTextIsCheckedWithinItsBoundsAndAMatchFitsTheText) {
    // Texts of up to 15 board symbols, blanks and bombs included, drawn at random: under the
    // sanitizers this finds any read outside the work text or stacks and any overflow.
    const std::string alphabet = "0123456789+-*/<>=()# B";
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    int found = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text(next() % 16, ' ');
        for (char& c : text) c = alphabet[next() % alphabet.size()];
        uint8_t length = 0;
        int32_t points = 0;
        if (CheckRelation(text, length, points)) {
            ++found;
            EXPECT_GE(length, 3) << text;
            EXPECT_LE(length, text.size()) << text;
            EXPECT_GE(points, 10) << text;
            EXPECT_NE(text.find_first_of("=<>#"), std::string::npos) << text;
        }
    }
    EXPECT_GT(found, 100);
}

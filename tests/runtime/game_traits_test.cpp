// The table of game traits: every game's entry holds what the shared units did for that game
// when they still told the games apart themselves, and the game numbers hold their order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/edit_name.h"
#include "runtime/fireworks.h"
#include "runtime/game_id.h"
#include "runtime/game_traits.h"
#include "runtime/menu_highlight.h"
#include "runtime/top_ten.h"
#include "sound/voice.h"

namespace {

// Ties three things together: the numeric value of a game, the order of kAllGames and the index of
// its entry in the traits table. Inserting or moving a game in one of them alone fails here.
TEST(GameId, NumbersAreTheResultSheetRecordsInTheMenusOrder) {
    int number = 0;
    for (GameId game : kAllGames) {
        // The expected number is raised before it is compared, and the macro evaluates it once, so
        // the passes demand 1, 2, 3 and so on: a gap, a duplicate or a swap in kAllGames fails at
        // that pass.
        EXPECT_EQ(GameNumber(game), ++number);
        EXPECT_TRUE(IsGameId(game));
        EXPECT_EQ(TraitsOf(game).id, game) << "the table is indexed by the number";
    }
    // After the loop number equals the passes made, so this holds the length of kAllGames to
    // kGameCount.
    EXPECT_EQ(number, kGameCount);
    // The loop checks values without naming a game; these two fix by name which games stand at the
    // ends.
    EXPECT_EQ(GameNumber(GameId::kBalloon), 1);
    EXPECT_EQ(GameNumber(GameId::kShooting), 5);
    // 0 and 6 are the neighbours of the valid range 1 to 5, where an off-by-one bound would show.
    // TraitsOf must throw for them instead of reading past the table.
    for (int outside : {0, 6, 255}) {
        const GameId none = static_cast<GameId>(outside);
        EXPECT_FALSE(IsGameId(none)) << outside;
        EXPECT_THROW(TraitsOf(none), std::out_of_range) << outside;
    }
}

TEST(GameTraits, FileNamesOfEachGame) {
    struct Case {
        GameId game;
        const char* prefix;
        int disk;
        TopTenLayout layout;
        const char* topTenFile;
    };
    const Case cases[] = {
        {GameId::kBalloon, "T1", 1, TopTenLayout::kT1, "TopTen.Kid"},
        {GameId::kNumbers, "T2", 2, TopTenLayout::kT2, "TopTen.Num"},
        {GameId::kDiamond, "T3", 2, TopTenLayout::kT3, "TopTen.Bal"},
        {GameId::kBlast, "T4", 3, TopTenLayout::kNameFirst, "TOPTEN4.DAT"},
        {GameId::kShooting, "T5", 3, TopTenLayout::kNameFirst, "TOPTEN5.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const GameTraits& t = TraitsOf(c.game);
        EXPECT_EQ(GameFilePrefix(c.game), c.prefix);
        // The digit is stored as a character, not a number: prefix + 1 skips the T, so "T3" leaves
        // "3", which must equal the one-character string made from '3'.
        EXPECT_EQ(std::string(1, t.fileDigit), std::string(c.prefix + 1));
        EXPECT_EQ(t.programDisk, c.disk);
        EXPECT_EQ(t.topTen.layout, c.layout);
        EXPECT_STREQ(t.topTen.fileName, c.topTenFile);
        // The lookup function is checked beside the table field, so the two cannot drift apart.
        // STREQ compares the characters, where EQ on two char pointers would compare addresses.
        EXPECT_STREQ(TopTenFileName(c.game), c.topTenFile);
    }
}

TEST(GameTraits, SoundMenuAndFireworksOfEachGame) {
    using Free = void (*)();
    struct Case {
        GameId game;
        VoiceWaitForm voiceWait;
        const GameMenuRows* menu;
        const char* sample;
        uint32_t extraZeros;
        // Not implied by the sample: the blast and shooting games share T44.VOC with 256 extra
        // zeros, yet one needs sound effects for both loading and playing and the other for
        // neither.
        bool loadNeedsSoundEffects, playNeedsSoundEffects;
        Free freeFireworks;
    };
    constexpr VoiceWaitForm int90 = VoiceWaitForm::kWaitThroughInt90, ownLoop = VoiceWaitForm::kOwnWaitLoop;
    const Case cases[] = {
        {GameId::kBalloon, int90, &kFiveItemMenuRows, "Explo.Voc", 0, false, true, FreeFireworkBuffers},
        {GameId::kNumbers, int90, &kFiveItemMenuRows, "Explo.Voc", 0, false, true, FreeFireworkBuffers},
        {GameId::kDiamond, int90, &kDiamondMenuRows, "Explo.Voc", 0, false, true, FreeFireworkBuffers},
        {GameId::kBlast, ownLoop, &kFiveItemMenuRows, "T44.VOC", 256, true, true, BlastFreeFireworkSample},
        {GameId::kShooting, ownLoop, &kFiveItemMenuRows, "T44.VOC", 256, false, false, FreeFireworkSample},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameNumber(c.game));
        const GameTraits& t = TraitsOf(c.game);
        EXPECT_EQ(t.voiceWait, c.voiceWait);
        // Compared by address: the entry must point at the shared rows object itself, and a copy
        // with equal contents would fail.
        EXPECT_EQ(t.menuRows, c.menu);
        EXPECT_STREQ(t.fireworks.sampleFile, c.sample);
        EXPECT_EQ(t.fireworks.sampleExtraZeros, c.extraZeros);
        EXPECT_EQ(t.fireworks.loadNeedsSoundEffects, c.loadNeedsSoundEffects);
        EXPECT_EQ(t.fireworks.playNeedsSoundEffects, c.playNeedsSoundEffects);
        // Only the function pointer is compared; nothing is called, so no firework buffers have to
        // exist here.
        EXPECT_EQ(t.entry.freeFireworks, c.freeFireworks);
    }
    // The loop proves which rows object a game uses but not what it holds, so the lengths are
    // checked apart.
    EXPECT_EQ(kFiveItemMenuRows.count, 5);
    EXPECT_EQ(kDiamondMenuRows.count, 4);
}

TEST(GameTraits, TopTenEntryOfEachGame) {
    struct Case {
        GameId game;
        int16_t headline0, suffix, prompt0;
        uint16_t vgaText, cgaText;
        int16_t cgaFill;
        // The rows fill these seven flags by position, and two swapped neighbours would still
        // compile, so a new flag must go into the same column of every row.
        bool gameScreen, fades, paletteToDac, keysAway, levelLessOne, recordScore, gameBoxFill;
        const EditNameForm* cgaName;
    };
    const Case cases[] = {
        {GameId::kBalloon, 40, 49, 37, 24, 0, 5, false, false, false, false, false, false, false, &kCgaTopTenNameForm},
        {GameId::kNumbers, 40, 49, 37, 24, 0, 5, false, false, true, false, false, false, false, &kCgaTopTenNameForm},
        {GameId::kDiamond, 40, 49, 37, 24, 0, 5, false, true, false, false, false, true, false, &kCgaTopTenNameForm},
        {GameId::kBlast, 46, 45, 43, 38, 38, 0, true, false, false, false, true, false, true, &kCgaBlastTopTenNameForm},
        {GameId::kShooting, 40, 39, 37, 38, 38, 0, true, false, false, true, false, false, false,
         &kCgaShootingTopTenNameForm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameNumber(c.game));
        const HighScoreEntryForm& e = TraitsOf(c.game).entry;
        // the glyphs of each phrase are consecutive numbers of the game's font
        for (int i = 0; i < 3; ++i) EXPECT_EQ(e.text.headline[i], c.headline0 + i);
        // The sentence follows straight after the three headline glyphs: a headline from 40 takes
        // 40 to 42 and the sentence 43 to 48; from 46 it is 49 to 54.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(e.text.sentence[i], c.headline0 + 3 + i);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(e.text.prompt[i], c.prompt0 + i);
        // Has its own column because its place varies: 49 follows the sentence in the first three
        // games, while 45 and 39 are also the last prompt glyph of the blast and shooting games.
        EXPECT_EQ(e.text.suffix, c.suffix);
        EXPECT_EQ(e.text.vgaTextColour, c.vgaText);
        EXPECT_EQ(e.text.cgaTextColour, c.cgaText);
        EXPECT_EQ(e.text.cgaFillType, c.cgaFill);
        EXPECT_EQ(e.backgroundIsGameScreen, c.gameScreen);
        EXPECT_EQ(e.fadesAround, c.fades);
        EXPECT_EQ(e.writesPaletteToDac, c.paletteToDac);
        EXPECT_EQ(e.readsKeysAway, c.keysAway);
        EXPECT_EQ(e.storesLevelLessOne, c.levelLessOne);
        EXPECT_EQ(e.ranksRecordScore, c.recordScore);
        EXPECT_EQ(e.cgaBoxFillOfGame, c.gameBoxFill);
        EXPECT_EQ(e.cgaNameForm, c.cgaName);
    }
    // the blast game's name box: no colour type, 120 wide, text colour 150, 10 ms idle steps
    EXPECT_EQ(kCgaBlastTopTenNameForm.idle, EditIdleWait10ms);
    EXPECT_EQ(kCgaBlastTopTenNameForm.boxColourOrType, 0);
    EXPECT_EQ(kCgaBlastTopTenNameForm.boxWidth, 120);
    EXPECT_EQ(kCgaBlastTopTenNameForm.textColour, 150);
}

TEST(GameTraits, CgaTopTenViewOfEachGame) {
    struct Case {
        GameId game;
        bool hasView;
        int16_t nameHead, levelHead, levelX2, scoreHead, scoreX2;
        uint16_t textColour;
        bool keysAwayFirst, clearsInside;
    };
    const Case cases[] = {
        {GameId::kBalloon, true, 67, 69, 170, 35, 245, 2, false, false},
        {GameId::kNumbers, true, 67, 69, 170, 35, 245, 2, false, false},
        {GameId::kDiamond, false, 0, 0, 0, 0, 0, 0, false, false},
        {GameId::kBlast, true, 73, 27, 172, 41, 247, 15, true, true},
        {GameId::kShooting, true, 67, 25, 170, 35, 245, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameNumber(c.game));
        const CgaTopTenView* v = TraitsOf(c.game).cgaTopTenView;
        // A mismatch ends the test here, so an unexpected view is never compared with the zeros
        // that merely fill the diamond game's row.
        ASSERT_EQ(v != nullptr, c.hasView);
        if (!v) continue;
        // Each heading is a pair of consecutive glyphs, so a row gives just the first: 67, 69 and
        // 35 become 67, 68, 69, 70, 35, 36. The casts are needed because the sums are int and
        // braces refuse narrowing.
        const int16_t glyphs[6] = {c.nameHead, static_cast<int16_t>(c.nameHead + 1), c.levelHead,
                                   static_cast<int16_t>(c.levelHead + 1), c.scoreHead, static_cast<int16_t>(c.scoreHead + 1)};
        // Pairs start at 20, 155 and 230 in every view. The second name glyph is always 15 further
        // on; for level and score the step is 15, or 17 in the blast game (155 to 172, 230 to
        // 247).
        const int16_t xs[6] = {20, 35, 155, c.levelX2, 230, c.scoreX2};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(v->heads[i].glyph, glyphs[i]) << i;
            EXPECT_EQ(v->heads[i].x, xs[i]) << i;
        }
        EXPECT_EQ(v->textColour, c.textColour);
        EXPECT_EQ(v->readsKeysAwayFirst, c.keysAwayFirst);
        EXPECT_EQ(v->clearsInside, c.clearsInside);
    }
}

}  // namespace

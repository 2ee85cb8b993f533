// The hundred patterns, written as text and turned into the byte table at compile time, and
// the segment widths that follow from their top rows. Every pattern's top row is full; it is
// three to five segments of two to five columns, neighbours of different colours; every
// column is a run of its segment's colour from the top, one to five cells, and within a
// segment the columns are not all of one length. Only pattern 0 has colour 8. In patterns 7
// (column 12) and 33 (column 15) the column ends at row 3: the CGA table, the same patterns
// in the four-colour build's colours, lengthens it by one.
#include <array>
#include <cstddef>
#include <cstdint>

#include "games/shooting/shooting_field.h"

namespace shooting {
namespace {

using PatternText = std::array<const char*, kPatternRows>;

// A character per column 1-15: a colour in hex, '.' empty.
constexpr std::array<PatternText, kPatterns> kPatternText{{
    {{"884444888855555", "8844.48.8..555.", "8844.48.8..5.5.", "8.....8........", "8.....8........"}},  // 0
    {{"774444666655555", "7744.46.6..555.", "7744.46.6..5.5.", "7.....6........", "7.....6........"}},  // 1
    {{"99FFFFEEEEEDDDD", "9....F.EEEEDDDD", "9....F.EEE.D.DD", "9......EE....DD", "........E......"}},  // 2
    {{"443335555522666", "4433355555.2666", ".4.3355..5..666", ".4.3355..5..6.6", ".4...5........6"}},  // 3
    {{"4444BB22222DDDD", "4444.B22222D.DD", "4444..22222..DD", ".444..2.2.2...D", "...4..2...2...."}},  // 4
    {{"2222FFFFFBBBBCC", "2222.FFFFBBBBCC", "2.22.F.F.BB.BCC", "2.22.F.F.B..BCC", ".....F...B..BC."}},  // 5
    {{"DDDDCC334444555", "DDDD.C3344.4555", "DDDD..3.44.45.5", ".DD...3.44..5.5", ".D..........5.."}},  // 6
    {{"77777FFF77777BB", "77777FF..7.7.BB", ".7777FF..7.7..B", ".7.77F.....7..B", ".7..7.........."}},  // 7
    {{"EE11115555AAAAA", "EE11115555.AAA.", "EE1..1.55...AA.", ".E1..1.5.....A.", ".E1............"}},  // 8
    {{"66CCC33777DDDDD", "66C.C.3777DDDDD", "66C.C.37.7.DDDD", "66C...37....DDD", "6.C.........D.."}},  // 9
    {{"AAA66CCCCC666CC", ".AA66CC.CC666.C", ".A.66.C.CC.6..C", ".A..6.C.C......", "..............."}},  // 10
    {{"222AAFF44442222", "22.AAFF.4442222", "22.AA.F.4.42.2.", "22..A...4.42...", "22..A...4..2..."}},  // 11
    {{"7722211111EEEEE", "77.2211111E.E.E", "77.22111.1..E.E", ".7.2211..1..E.E", ".........1....."}},  // 12
    {{"999944FFFF22222", "999944F.FF.22.2", "99.944F.FF.2..2", ".9...4..FF....2", ".........F....2"}},  // 13
    {{"99BBBBBCCCC4444", "99BBBBBCC.C44.4", "9.BBBBBCC...4.4", "9...BBBCC...4.4", ".....BB.....4.4"}},  // 14
    {{"33111122222EEEE", "3311112222.EEEE", ".3.11..2...E..E", ".3..1..2...E...", ".3..1.........."}},  // 15
    {{"AAA66666AAA5555", ".AA66666AAA555.", ".AA.66.6AAA555.", ".A..66.6AA.55..", "........A..55.."}},  // 16
    {{"55554444CC22222", "555544.4CC22222", "5..544.4.C.22..", ".....4.4.......", "..............."}},  // 17
    {{"55BBBBB1111CCCC", "55BBBBB111.CCCC", "5.B.BBB111..CC.", "..B.BBB111.....", "..B...B1......."}},  // 18
    {{"66666EE33337777", "66666E.3..37777", "6666...3..3...7", ".6.6...3..3....", ".6.6...3..3...."}},  // 19
    {{"AAAAEEEEBBBBB44", "AAA..EEEBBBBB44", "AAA..EE.B.BBB4.", ".A...E....BBB4.", ".....E......B.."}},  // 20
    {{"CCCCCDDDDD22111", ".CC.CDDDDD22111", ".CC.CDDD.D2211.", "....CDDD.D2211.", "....C.D..D.2.1."}},  // 21
    {{"33333EEEDDAA111", "33333E.EDDAA.11", "3..33..ED.AA.11", "....3..ED..A.11", "........D..A.11"}},  // 22
    {{"55554444BB11111", "5.554444BB.111.", "..55444.BB.111.", "...544...B.1...", "....4.........."}},  // 23
    {{"DDDDD77775555AA", "DD..D77775555A.", ".D..D7777.55...", ".D..D.77.......", "....D.7........"}},  // 24
    {{"77766622222BBBB", ".7766622...B.BB", "...66622.....BB", "....6622.......", "....6.2........"}},  // 25
    {{"EEEE222244EEE44", "EEEE222244EEE.4", "EEE..2.244..E..", ".EE....2.4.....", ".......2.4....."}},  // 26
    {{"9991111DDD22222", "99.1111..D2.2.2", "99.1111..D2...2", "9.....1..D2....", "..........2...."}},  // 27
    {{"CCCC11444AAADDD", "C.CC1144.AAADDD", "C..C1144...A.D.", "....1144...A...", ".....14........"}},  // 28
    {{"44443333BBBAAAA", "444.3333BBBAAAA", "44..3.3..BBAAA.", ".4..3.....B.AA.", "....3.....B..A."}},  // 29
    {{"DDDD11111222444", "DDDD11111222444", "DDDD.1111.22.44", "D.D..111..22.44", "D.D..1.1..22..4"}},  // 30
    {{"4443333EEEBBBEE", "4.4..3.EEE..B.E", "4....3..E...B.E", ".....3......B..", ".....3........."}},  // 31
    {{"2211155555FFFFF", ".2111.5555FFFFF", ".2.11.5..5FFFF.", ".2..1.5..5FFFF.", ".2..1....5FF..."}},  // 32
    {{"444222226611666", "444222.26611.66", "444222..6611..6", "444222..6.11..6", "44.2.2.....1..."}},  // 33
    {{"33322117777DDDD", "33.221177.7DDD.", "3..2.1.77..DDD.", "3..2.1.77..D.D.", ".....1.7.....D."}},  // 34
    {{"EEFFCCCCCDDDD55", "E..FCCCC.DDDD55", "E..FCCCC.DDD..5", "....CC...DD...5", ".....C...D....."}},  // 35
    {{"3333355553333BB", "33333.5553.33.B", "33333.5553.33.B", "333...5553.33.B", ".3....5..3.3..."}},  // 36
    {{"BBB66666CCCCC77", "BBB666.6CCC..77", "BBB666.6C.C..7.", "BB..6..6..C..7.", "B......6..C..7."}},  // 37
    {{"BBBBB1111199EEE", "BBB.B1111199E..", "BB..B.1..199...", ".B..B.1...9....", ".B..B.....9...."}},  // 38
    {{"77799999333CCCC", ".7799.99333CC.C", ".7..9.993.3CC.C", ".7....99..3C...", "......99...C..."}},  // 39
    {{"AAA333EEEE66666", "AAA3.3EEE.66666", "AAA3..EE..666..", "A.A3...E..666..", "A.A....E..66..."}},  // 40
    {{"44444DDDD666111", "4.444DDDD66.11.", "4.444DDDD66.11.", "..4.4.DDD66.1..", "..4.....D.6.1.."}},  // 41
    {{"EEEEE55552222DD", ".EE.E55552..2D.", ".EE.E55.52...D.", "..E.E55..2...D.", ".....55..2....."}},  // 42
    {{"77755555AADDDDD", "77.55.55A....DD", ".7.55.5......D.", ".7.55........D.", "..............."}},  // 43
    {{"333377744411111", "333377744.11111", "3333..74..1.11.", "3333..74..1.11.", "..3...74..1.11."}},  // 44
    {{"DD66666BB333555", ".D66.6.B.33.555", ".D6..6.B.33.55.", ".D6..6...3...5.", ".........3....."}},  // 45
    {{"AAAFFFFDDDDDFFF", "AA.F.FFDD.DDFF.", ".A.F.FFD..DDFF.", ".A.F.FFD..DDFF.", "...F...D....F.."}},  // 46
    {{"555666FFFFFEEEE", "555666.FFFFEEE.", "5.5..6.FF...EE.", ".....6......E..", ".....6......E.."}},  // 47
    {{"BBBBBEEEFF66677", "..BBBE.E.F6.67.", "....BE......6..", "............6..", "............6.."}},  // 48
    {{"7777733555FFFFF", "77777.355..FFFF", "777...355..FFF.", "777...355..F.F.", "7.7....55......"}},  // 49
    {{"CCCCC77777BBBBB", "CCCCC77777BBB..", ".C..C..777.BB..", ".C..C..77...B..", ".C..C...7......"}},  // 50
    {{"22222BBBAACCCCC", "22..2BBBAACC.C.", "22....BBAA.C.C.", ".2....B.A..C.C.", ".2.........C.C."}},  // 51
    {{"99966666FFF2222", "99.66666FFF2222", "99.6.6.6F.F.222", ".9...6..F.F..22", ".....6....F...."}},  // 52
    {{"222277772222777", "22.27777.2227.7", ".2.27.77.22....", "...27.77.......", "...2...7......."}},  // 53
    {{"EE999966333CCCC", "E.99996.3.3..CC", "E.99996...3...C", "...9996...3...C", "....9.6...3...."}},  // 54
    {{"BBBBBDDDD333444", "BB.BBDDDD33.444", "BB..B.DDD...44.", "BB..B.D.D...4..", ".B..B.......4.."}},  // 55
    {{"DD33333FFFFBBBB", "DD3.3.3FF.FBBBB", "DD3...3FF.FBBBB", ".D3........B..B", ".D3........B..B"}},  // 56
    {{"666AAAAA2222233", "666AAAA.222..3.", "66..AAA.222..3.", "......A......3.", "......A........"}},  // 57
    {{"CCCC11111669999", "CCCC1.1...6.9.9", "CC.C1.1.....9.9", "C...........9..", "C.............."}},  // 58
    {{"BB11111AAAABBBB", "BB111.1AAAABB.B", "BB111..AAAAB...", ".B11...AAA.....", "..1....A......."}},  // 59
    {{"FFFF55555DDD777", "FF.F55555DDD777", "FF..55555DDD7.7", "FF..55555DD.7.7", "F...5....DD.7.."}},  // 60
    {{"1111BBBB4444666", "1111BBBB4444666", ".111BBBB44.4.6.", "...1B.BB.4.4.6.", ".......B...4.6."}},  // 61
    {{"DDD111EEEEE2222", ".DD111EEEE.22.2", ".DD.11EEE..22.2", "....1..EE..22..", "....1...E...2.."}},  // 62
    {{"22CCCC333344444", ".2CCCC333344444", ".2..CC33..44444", ".2...C33..4444.", ".....C....4.44."}},  // 63
    {{"1177444BBBB6666", ".17...4B.B.6.66", ".17...4B.....66", ".17..........66", ".1............6"}},  // 64
    {{"666655553355555", "66.655553355555", "66.65555.3..555", "...6555..3...55", "....5.5......55"}},  // 65
    {{"666DDDD11115555", "6.6..DD111.5555", "6.6..D..11.5555", "6.6..D.....55..", "6.6............"}},  // 66
    {{"2221144444CCCBB", "22211.4...CCCBB", "22211.4...CCCB.", "..21..4...CC...", "..2............"}},  // 67
    {{"7766666AAAAA111", "7766.66.AAAA111", ".7.6..6....A111", ".7.........A1..", "..............."}},  // 68
    {{"111999933334444", "1.19.99333.4444", "..19.99333.4.44", "..1..993.3.4...", "..1...93.3.4..."}},  // 69
    {{"4499999AAABBBBB", "4.99999A.ABBBBB", "4.999.9A..BBBBB", "4.9.9.9A..BB..B", "......9....B..B"}},  // 70
    {{"EEEEDDDDD667777", "EEEEDD.DD6.7777", "EEEEDD..D6.7777", "EEE.D....6.77..", "EE..D.........."}},  // 71
    {{"555DDAAA5555511", "55.DDAAA.55.511", "5...D.AA.5..5.1", "5...D.......5.1", "5...........5.."}},  // 72
    {{"EEEEE991111FFFF", ".E.EE9911.1FFFF", ".E.EE9911..FFF.", ".E.E..911..FF..", ".E.E..9.1..F..."}},  // 73
    {{"2222CCCCCFFFBBB", "222.CCCCCFF.BBB", "222.CCCC.FF..BB", "22..C..C.F...BB", "22.....C.F....B"}},  // 74
    {{"AAA994466662222", "AAA99.4666.222.", "AA.9..4666.222.", ".A.9..4666.222.", ".A....46.6.2..."}},  // 75
    {{"334444477711111", "33.444477.11111", ".3.4444.7.1.1.1", ".3..44..7.1.1..", "....4...7.1.1.."}},  // 76
    {{"444499555544444", ".44499.555444.4", ".4.499.5554...4", ".4.4.9.55.....4", ".4.4.9.55.....4"}},  // 77
    {{"77733337777CCCC", "77.33337777CCC.", "7..33.37777CCC.", "7..33.3.777CC..", "..............."}},  // 78
    {{"4411777766666FF", "4..1777766666FF", "4..1777766666FF", "4...777..6.6..F", "4...7....6....F"}},  // 79
    {{"6655557777FFF44", ".655.57.77FFF4.", "..55..7.77FFF4.", "..55......F.F..", "..55......F...."}},  // 80
    {{"EEEE33BBBB33333", ".EEE33BBB.333..", "..EE3..BB.333..", "...E...B..333..", "..........333.."}},  // 81
    {{"BB9999AABBBB666", "BB99.9AABBBB.66", "BB99..AAB.B..66", "B.99..AAB.B..6.", "..99..A.B.B..6."}},  // 82
    {{"BBB333CCCC555DD", "BBB3.3C..C555DD", "BBB..3C..C55.D.", "B....3...C.5...", "B....3...C.5..."}},  // 83
    {{"99999FFFF66FFFF", "99999FFFF.6FFFF", "999.9.F...6FFF.", "9.9...F...6FF..", "......F....F..."}},  // 84
    {{"777444446622222", ".77..4446622222", ".77..44.66..22.", ".7...4..66...2.", ".7.......6....."}},  // 85
    {{"33FFFFF55DDD999", "33F.FFF55DDD9..", ".3F..F..5D.D9..", ".3F..F...D.D9..", ".3...F.....D..."}},  // 86
    {{"AAAAA333AAADDDD", "AAAAA333.AADDDD", ".AAA.333..AD..D", ".AA....3...D..D", ".A............D"}},  // 87
    {{"66666DD4444EEEE", "66.66DD4444E.E.", "....6.D4.44E.E.", "....6.D...4E.E.", "....6.D......E."}},  // 88
    {{"EE11112244EEEEE", "EE11.1.24.EEEEE", "EE11.1.24.EEEEE", "EE11.1.....E.E.", ".E11.1.....E..."}},  // 89
    {{"777733333666111", "7.7733333666111", "7...33.33666111", "7...33..366611.", ".....3..366..1."}},  // 90
    {{"EEAAADDDDD99999", "E.A.AD.DDD999.9", "..A.AD..DD.99.9", "..A.AD..DD.9..9", "..A......D....."}},  // 91
    {{"DD555111777AAAA", "D..55111777AAA.", "D..55111.77A.A.", "...55111.77A.A.", "....5.1..7.A.A."}},  // 92
    {{"11111CCCCC22222", "1111.CCCCC22222", "1111.CCCC.2.222", "..11..CC....222", ".............2."}},  // 93
    {{"CCFFFFFBBBBB777", "CCFFFFFBB.BB7.7", "CCFFFFFBB..B7.7", "C.FFFFFBB..B7.7", "C...FFF.B..B..."}},  // 94
    {{"44444AAAA335555", "44444AAA.3355..", "4.44.A...3355..", "4.44.A...335...", "..4..A...3.5..."}},  // 95
    {{"3331111BBBB5555", "3331111BBBB.55.", "3331111.BBB....", "3.3.111.B......", "3.3.1.1........"}},  // 96
    {{"FFFFFEEEEE55EEE", "..FFFE.E.E55.EE", "..FFFE.E.E55...", ".....E.E.E.5...", ".....E.E.E....."}},  // 97
    {{"55577744444EEEE", ".55.7.444.4..EE", ".55.7..44.4...E", ".5..7..44.4...E", "..............E"}},  // 98
    {{"444AAAAA6666777", "444A.AA.66.677.", "..4..AA..6...7.", ".....A...6...7.", "..............."}},  // 99
}};

// Turns one character of the pattern text into a cell byte: '7' gives 7, 'A' gives 10 and 'F'
// gives 15. Whatever lies outside 1-9 and A-F gives kEmpty, so '0' and a lower-case 'a' count as
// empty just as '.' does, without an error here; in a top row PatternKeepsTheRules then refuses
// the gap.
constexpr uint8_t CellOf(char ch) {
    if (ch >= '1' && ch <= '9') return static_cast<uint8_t>(ch - '0');
    if (ch >= 'A' && ch <= 'F') return static_cast<uint8_t>(ch - 'A' + 10);
    return kEmpty;
}

// Builds the VGA table by reading the text one character a cell. The table starts zeroed, so byte
// 0 of rows 1-4 stays 0 and only the top row carries an id. It has to stay usable in constant
// evaluation, because the widths, the rule check and the CGA table are all computed from its
// result by the compiler.
constexpr std::array<PatternRows, kPatterns> CompilePatterns() {
    std::array<PatternRows, kPatterns> table{};
    for (int n = 0; n < kPatterns; ++n) {
        for (int k = 0; k < kPatternRows; ++k) {
            const char* text = kPatternText[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
            // Text position 0 is column 1, hence c - 1. A row needs its 15 characters: one that is
            // a character short has its terminator read as an empty last cell, and a still shorter
            // one is read past its end, which constant evaluation refuses to compile.
            for (int c = 1; c < kColumns; ++c) table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = CellOf(text[c - 1]);
        }
        // The id goes into the same array as the cells, where 0 means empty, so pattern 0 cannot
        // use its own number and gets 101 instead. Patterns 1-99 use their number: pattern 42 has
        // id 42.
        table[static_cast<std::size_t>(n)][0][0] = n == 0 ? kSpecialId : static_cast<uint8_t>(n);
    }
    return table;
}

// The source for the tables that follow: the widths, the CGA colours and kVgaPatterns are derived
// from it, so a change to the text reaches them all without a second edit.
constexpr auto kPatternTable = CompilePatterns();

using Widths = std::array<uint8_t, kSegments + 1>;

// Measures the runs of equal colour along the top row, indexed from 1 like the segments; entry 0
// stays 0. Pattern 3's top row 443335555522666 gives 2, 3, 5, 2, 3, which add up to the 15
// columns. A pattern with fewer than five runs leaves the remaining entries at 0.
constexpr Widths WidthsOf(const PatternRows& rows) {
    Widths widths{};
    int s = 0;
    for (int c = 1; c < kColumns; ++c) {
        // A column opens a new segment when its colour differs from its left neighbour's. The test
        // for c == 1 comes first because column 0 holds the id, not a colour: in pattern 7 the id
        // 7 equals the colour of column 1, and a comparison alone would miss the first segment.
        // Two separate runs of one colour count apart, as the 2s at both ends of pattern 11 do.
        if (c == 1 || rows[0][static_cast<std::size_t>(c)] != rows[0][static_cast<std::size_t>(c - 1)]) ++s;
        // Keeps a sixth run from being counted past the end of the array.
        if (s <= kSegments) ++widths[static_cast<std::size_t>(s)];
    }
    return widths;
}

// Indexed by id, not by pattern number, so it needs 102 entries, 0 to 101. Entry 0 stays all zero,
// because an id byte of 0 stands for no pattern.
constexpr std::array<Widths, kSpecialId + 1> CompileWidths() {
    std::array<Widths, kSpecialId + 1> widths{};
    for (int id = 1; id < kPatterns; ++id) widths[static_cast<std::size_t>(id)] = WidthsOf(kPatternTable[static_cast<std::size_t>(id)]);
    // Fills the gap between the ids of patterns 1-99 and the special id 101, so that a lookup of
    // 100 finds pattern 1's widths 2, 4, 4, 5 and not zeros.
    widths[kShot] = widths[1];
    // The special pattern is number 0 in the pattern table but 101 here; its widths are 2, 4, 4,
    // 5, with 0 for the fifth segment it lacks.
    widths[kSpecialId] = WidthsOf(kPatternTable[0]);
    return widths;
}

constexpr auto kSegmentWidths = CompileWidths();

// The rules above, checked when the table is compiled.
constexpr bool PatternKeepsTheRules(int n) {
    const PatternRows& p = kPatternTable[static_cast<std::size_t>(n)];
    // column is the first column of the segment being looked at. It starts at 1 to pass over the
    // id byte.
    int segments = 0, column = 1, specials = 0;
    while (column < kColumns) {
        const uint8_t colour = p[0][static_cast<std::size_t>(column)];
        if (colour == kEmpty) return false;
        if (colour == kSpecialColour && n != 0) return false;
        // end moves to the last column of the same colour. In pattern 3, column 3 gives end 5 and
        // so width 3, and the next segment starts at column 6.
        int end = column;
        while (end + 1 < kColumns && p[0][static_cast<std::size_t>(end + 1)] == colour) ++end;
        const int width = end - column + 1;
        if (width < 2 || width > 5) return false;
        ++segments;
        if (colour == kSpecialColour) ++specials;
        // -1 means no column of this segment has been measured yet. A measured length is at least
        // 1, since the top cell has the segment's colour, so the mark cannot be taken for a
        // length.
        int first = -1;
        bool differ = false;
        for (int c = column; c <= end; ++c) {
            int length = 0;
            while (length < kPatternRows && p[static_cast<std::size_t>(length)][static_cast<std::size_t>(c)] == colour) ++length;
            // Below its run a column must be empty to the bottom. This refuses a hole with more
            // colour beneath it as well as a second colour in the same column.
            for (int k = length; k < kPatternRows; ++k)
                if (p[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] != kEmpty) return false;
            if (first < 0) first = length;
            else if (length != first) differ = true;
        }
        // With all columns of one length the segment would be a solid rectangle before the player
        // fired at it, which is the shape ClearSegments removes. Pattern 0's first segment passes
        // with lengths 5 and 3.
        if (!differ) return false;
        // Goes on at the next colour. The width is at least 2 here, so the walk moves forward each
        // time and ends when column reaches kColumns.
        column = end + 1;
    }
    // The upper limit matters most: seven runs of two columns would fit the width rule, but the
    // segment flags and widths have room for kSegments. The lower limit already follows from the
    // widths, as two runs of five cover just 10 of the 15 columns.
    if (segments < 3 || segments > kSegments) return false;
    // Other patterns with the special colour were refused in the loop, so this asks only pattern 0
    // for its two special segments, columns 1-2 and 7-10.
    return n != 0 || specials == 2;
}

// Stops at the first pattern that fails; to find which one it was, assert PatternKeepsTheRules for
// single numbers.
constexpr bool AllPatternsKeepTheRules() {
    for (int n = 0; n < kPatterns; ++n)
        if (!PatternKeepsTheRules(n)) return false;
    return true;
}
// A slip in the text that breaks a rule stops the build here. One that keeps them, such as a
// column a cell too long, goes through. The CGA table is made later from the checked one and is
// not checked itself.
static_assert(AllPatternsKeepTheRules());

// The CGA colours: segment s (from 1) of pattern n takes the first colour of its pair when s
// is odd, the second when even; odd patterns take 1 and 2, even ones 3 and 4; the special
// colour becomes 9. The runs of the top row, and so the widths, stay as they are.
constexpr std::array<PatternRows, kPatterns> CompileCgaPatterns() {
    // Starts as a copy, so the ids in column 0 and the empty cells carry over; the loop below
    // changes colours alone.
    std::array<PatternRows, kPatterns> table = kPatternTable;
    for (int n = 0; n < kPatterns; ++n) {
        PatternRows& p = table[static_cast<std::size_t>(n)];
        const PatternRows& vga = kPatternTable[static_cast<std::size_t>(n)];
        // Pattern 7 is odd and gets 1, 2, 1, 2 for its four segments; pattern 2 is even and gets
        // 3, 4, 3, 4.
        const uint8_t first = n % 2 == 1 ? 1 : 3;
        int s = 0;
        for (int c = 1; c < kColumns; ++c) {
            // Segments are found in the VGA rows, not in the table being recoloured. There the
            // column on the left already has its new colour, so nearly every column would look
            // like the start of a segment.
            if (c == 1 || vga[0][static_cast<std::size_t>(c)] != vga[0][static_cast<std::size_t>(c - 1)]) ++s;
            const uint8_t vgaColour = vga[0][static_cast<std::size_t>(c)];
            // (s + 1) % 2 is 0 for an odd segment and 1 for an even one. The special colour
            // replaces the pair's colour but still uses up its place in the count: pattern 0
            // becomes 9, 4, 9, 4, and neighbours still differ.
            const uint8_t colour = vgaColour == kSpecialColour ? kCgaSpecialColour : static_cast<uint8_t>(first + (s + 1) % 2);
            for (int k = 0; k < kPatternRows; ++k) {
                uint8_t& cell = p[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
                // Empty cells stay empty, so the shape is kept.
                if (cell != kEmpty) cell = colour;
            }
        }
    }
    // Two columns a cell longer than on VGA.
    table[7][4][12] = table[7][3][12];
    // Row 3 already has its CGA colour at this point, so the new cell gets 1, the colour of
    // pattern 33's fifth segment. That segment's columns are then 1, 2 and 5 cells long and still
    // not a rectangle.
    table[33][4][15] = table[33][3][15];
    return table;
}

// Both tables are constants with static storage, ready before any code runs. A ShootingField can
// therefore take the address of one in its member initialiser and keep it for the whole run.
constexpr PatternTable kVgaPatterns{kPatternTable, kSpecialColour};
constexpr PatternTable kCgaPatterns{CompileCgaPatterns(), kCgaSpecialColour};

}  // namespace

const PatternTable& VgaPatterns() { return kVgaPatterns; }
const PatternTable& CgaPatterns() { return kCgaPatterns; }

// Takes a pattern number, not an id: the special pattern is 0 here, and 101 is out of range. at()
// throws std::out_of_range for a number outside 0..99; a negative one becomes a huge index in the
// cast and throws too. The rows are in VGA colours whichever table a field uses.
const PatternRows& Pattern(int n) { return kPatternTable.at(static_cast<std::size_t>(n)); }

// One width table serves both builds, since recolouring leaves the top row's runs as they were. An
// id or segment out of range gives 0 rather than an error, so an empty id byte can be passed
// straight in. For example, id 3 with s 3 gives 5, and id 101 with s 5 gives 0.
uint8_t SegmentWidth(int id, int s) {
    if (id < 1 || id > kSpecialId || s < 1 || s > kSegments) return 0;
    return kSegmentWidths[static_cast<std::size_t>(id)][static_cast<std::size_t>(s)];
}

}  // namespace shooting

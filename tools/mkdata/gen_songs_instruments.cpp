// The instrument list: each instrument names its connection and then its two operators with
// key=value parameters; what is not given is 0 (the multiple 1, the attack 15).
//
//   instrument NAME fm|add
//   mod ksl=0 mult=1 fb=0 ar=15 dr=0 sl=0 rr=0 tl=0 wave=0 sus am vib ksr
//   car ...
#include <string>

#include "sound/song_format.h"
#include "tools/mkdata/gen_songs_score.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace {

// Turns the text of the instrument list into a library of instruments keyed by name.
// ParseInstruments takes the lines in order: an instrument line opens an entry, and the mod and
// car lines after it fill that entry through ParseOperator, which looks each word up in one of two
// tables. The connection from the instrument line ends up in both operators. An unknown word, a
// repeated name or an instrument lacking either operator line ends the parse with a DataError.
struct ParamName {
    const char* key;
    int param;  // index in the operator's 13, or -1 for the wave
    int max;
};

constexpr ParamName kValueParams[] = {
    {"ksl", song::kKeyScaleLevel, 3}, {"mult", song::kMultiple, 15}, {"fb", song::kFeedback, 7},
    {"ar", song::kAttack, 15},        {"sl", song::kSustainLevel, 15}, {"dr", song::kDecay, 15},
    {"rr", song::kRelease, 15},       {"tl", song::kTotalLevel, 63},   {"wave", -1, 3},
};

// Bare words are looked up here and words with "=" in the table above, so "sus" is accepted while
// "sus=1" or a bare "ar" is an unknown parameter.
constexpr ParamName kFlagParams[] = {
    {"sus", song::kSustaining, 1}, {"am", song::kAmplitudeMod, 1}, {"vib", song::kVibrato, 1},
    {"ksr", song::kKeyScaleRate, 1},
};

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> w;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        // Blanks at the end of the text leave j equal to i, and no empty word is added.
        if (j > i) w.push_back(text.substr(i, j - i));
        i = j;
    }
    return w;
}

// Starts from the defaults each time, so a second mod line replaces the first one whole. "mod
// ar=12 sus" gives attack 12, sustaining 1, multiple 1 and 0 elsewhere. The reset clears the
// connection too; the caller has to put it back.
void ParseOperator(const SourceLine& line, const std::vector<std::string>& words, std::array<uint8_t, 13>& op,
                   uint8_t& wave) {
    op = {};
    op[song::kMultiple] = 1;
    op[song::kAttack] = 15;
    wave = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        const size_t eq = w.find('=');
        bool known = false;
        if (eq == std::string::npos) {
            for (const ParamName& p : kFlagParams)
                if (w == p.key) {
                    op[static_cast<size_t>(p.param)] = 1;
                    known = true;
                }
        } else {
            const std::string key = w.substr(0, eq);
            for (const ParamName& p : kValueParams)
                if (key == p.key) {
                    const int v = ParseIntField(line.where, w.substr(eq + 1), 0, p.max);
                    // The wave lies outside the 13 values, so its -1 must be caught before it is
                    // used as an index.
                    if (p.param < 0) wave = static_cast<uint8_t>(v);
                    else op[static_cast<size_t>(p.param)] = static_cast<uint8_t>(v);
                    known = true;
                }
        }
        if (!known) throw DataError(line.where + ": unknown operator parameter " + w);
    }
}

}  // namespace

InstrumentLibrary ParseInstruments(const std::string& sourceName, const std::string& text) {
    InstrumentLibrary lib;
    Instrument* current = nullptr;
    bool haveMod = false, haveCar = false;
    std::string where;
    // Runs when the next instrument starts and once more after the last line; where still holds
    // the line that opened the unfinished instrument.
    auto finish = [&] {
        if (current && (!haveMod || !haveCar)) throw DataError(where + ": instrument needs mod and car lines");
    };
    for (const SourceLine& line : MeaningfulLines(sourceName, text)) {
        const std::vector<std::string> words = Words(line.text);
        if (words[0] == "instrument") {
            finish();
            if (words.size() != 3 || (words[2] != "fm" && words[2] != "add"))
                throw DataError(line.where + ": instrument NAME fm|add");
            if (lib.count(words[1])) throw DataError(line.where + ": instrument " + words[1] + " given twice");
            // The pointer stays good while more instruments are added, since a std::map does not
            // move its elements.
            current = &lib[words[1]];
            current->name = words[1];
            // the format's connection word: 0 adds the operators, anything else is FM
            current->modulator[song::kConnection] = words[2] == "fm" ? 1 : 0;
            haveMod = haveCar = false;
            where = line.where;
        } else if ((words[0] == "mod" || words[0] == "car") && current) {
            // Saved here because ParseOperator zeroes the whole operator, this value included.
            const uint8_t connection = current->modulator[song::kConnection];
            if (words[0] == "mod") {
                ParseOperator(line, words, current->modulator, current->modulatorWave);
                haveMod = true;
            } else {
                ParseOperator(line, words, current->carrier, current->carrierWave);
                haveCar = true;
            }
            current->modulator[song::kConnection] = connection;
            current->carrier[song::kConnection] = connection;
        } else {
            throw DataError(line.where + ": expected instrument, mod or car");
        }
    }
    finish();
    return lib;
}

}  // namespace mkdata

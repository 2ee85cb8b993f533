// The song notation. A song file is a list of directives; a line that starts with a directive's
// word begins it, other lines continue the one before. ";" starts a comment to the end of the
// line.
//
//   song NAME.EXT            the file it becomes
//   tempo BPM  ticks N  meter N/D  rhythm on|off  bend SEMITONES
//   phrase NAME  MML...      a piece of notation that voices insert with $NAME
//   voice V INSTRUMENT MML...
//   chords CHART...          the chord chart the accompaniment voices follow
//   accomp V INSTRUMENT [oN] [lN] [vN] [qN] pattern STEPS
//   pattern NAME DRUM[:NOTE] STEPS   one drum's row in a one-bar drum pattern
//   drums SEQUENCE...        the drum patterns, one a bar
//
// MML: notes c d e f g a b with # or + (sharp) and - (flat), a length (1 2 4 8 16 32, 3 6 12
// 24 for triplets) with dots, & ties to the next note of the same pitch; r rest; oN octave
// (o4 c is middle C), < and > an octave down or up; lN default length; vN velocity 1-127;
// qN the part of the length a note sounds, in eighths; k+N / k-N transposes the notes that
// follow by N semitones (k0 back); @NAME another instrument; tBPM a tempo
// change; p+N / p-N bend by N cents (p0 back); [ ... ]N repeat; | a bar line (checked).
//
// Chart: chord symbols (C, F#m, Bb7, Gmaj7, Ddim, Eaug, Asus4, C6, Am6, Bdim7, Dsus2, Cm7; x
// is no chord) in bars between |; the chords of a bar share it equally; % repeats the bar
// before; [ ... ]N repeats. STEPS of an accompaniment voice: one step per lN, restarting at
// each chord: a digit is a chord tone (0 the root placed in octave oN, then upwards; past the
// chord's tones the next octave), - holds the previous step, . rests. Drum rows: X x o are hits
// (loud, normal, soft), . is none; the drums are bd sd tt cy hh.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "sound/song_format.h"
#include "tools/mkdata/gen_songs_score.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace {

// Compiles a song's text into a Score of timbres and timed events. SplitDirectives cuts the text
// into directives, and ParseSong carries them out in file order on one Builder, which gathers
// everything the parts produce. Melodic voices run through Mml after their phrases are expanded;
// chords become spans of ticks that Accompany turns into notes, and PlayDrums lays out drum
// patterns bar by bar. Settings, phrases, charts and patterns must stand before the directives
// that use them. Events are added part by part, not in time order, so BuildSongImage sorts them.
// At the end the recorded lengths must agree.
struct Directive {
    // The place of the directive's first line; errors in its continuation lines are reported there
    // as well.
    std::string where;
    std::string keyword;
    std::vector<std::string> args;
    std::string body;
};

// How many words after the keyword are fixed arguments; the rest is the body. The keys also decide
// where a directive begins, so a continuation line cannot start with one of these words.
const std::map<std::string, size_t> kDirectiveArgs = {
    {"song", 1},  {"tempo", 1},   {"ticks", 1},  {"meter", 1},   {"rhythm", 1}, {"bend", 1},
    {"phrase", 1}, {"voice", 2},  {"chords", 0}, {"accomp", 2},  {"pattern", 3}, {"drums", 0},
};

// Without a ";" find gives npos, and substr then returns the whole line.
std::string StripComment(const std::string& s) { return s.substr(0, s.find(';')); }

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> w;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j > i) w.push_back(text.substr(i, j - i));
        i = j;
    }
    return w;
}

std::vector<Directive> SplitDirectives(const std::string& sourceName, const std::string& text) {
    std::vector<Directive> out;
    for (const SourceLine& line : MeaningfulLines(sourceName, text)) {
        const std::string t = StripComment(line.text);
        const std::vector<std::string> words = Words(t);
        // A line that held only a comment has no words left by now.
        if (words.empty()) continue;
        const auto d = kDirectiveArgs.find(words[0]);
        if (d == kDirectiveArgs.end()) {
            if (out.empty()) throw DataError(line.where + ": expected a directive, not " + words[0]);
            // The blank keeps the last word of the line before from running into this one.
            out.back().body += " " + t;
            continue;
        }
        if (words.size() < 1 + d->second) throw DataError(line.where + ": " + words[0] + " needs " + std::to_string(d->second) + " arguments");
        // "voice 2 PIANO o4 c" becomes the arguments 2 and PIANO and the body " o4 c".
        Directive dir{line.where, words[0], {words.begin() + 1, words.begin() + 1 + static_cast<long>(d->second)}, ""};
        for (size_t i = 1 + d->second; i < words.size(); ++i) dir.body += " " + words[i];
        out.push_back(dir);
    }
    return out;
}

int ParseInt(const std::string& where, const std::string& s, int lo, int hi) { return ParseIntField(where, s, lo, hi); }

// --- building the score ------------------------------------------------------------------------

struct Builder {
    Score score;
    const InstrumentLibrary* library = nullptr;
    // Ticks in a bar. ParseSong works it out anew before it acts on each directive, so a part uses
    // the ticks and meter lines above it.
    uint32_t barTicks = 96;
    // Bodies are kept unexpanded, so a phrase may name another that is defined further down, as
    // long as both stand before the voice that uses them.
    std::map<std::string, std::string> phrases;

    // Gives the instrument's index in score.timbres and adds it on first use. The song thus
    // carries just the instruments it names, in order of first use, and voices with the same
    // instrument share one timbre.
    uint8_t Program(const std::string& where, const std::string& name) {
        for (size_t p = 0; p < score.timbres.size(); ++p)
            if (score.timbres[p].name == name) return static_cast<uint8_t>(p);
        const auto it = library->find(name);
        if (it == library->end()) throw DataError(where + ": no instrument " + name);
        score.timbres.push_back(it->second);
        return static_cast<uint8_t>(score.timbres.size() - 1);
    }

    // Appends without regard to time; a and b are narrowed to bytes, so callers pass values that
    // fit.
    void Add(uint32_t tick, EventKind kind, int voice, int a, int b = 0) {
        TimedEvent e;
        e.tick = tick;
        e.kind = kind;
        e.voice = static_cast<uint8_t>(voice);
        e.a = static_cast<uint8_t>(a);
        e.b = static_cast<uint8_t>(b);
        score.events.push_back(e);
    }

    void Note(int voice, uint32_t at, uint32_t sounding, int note, int velocity) {
        Add(at, EventKind::NoteOn, voice, note, velocity);
        // At least one tick passes between the two events, so a very short note does not end on
        // the tick it starts.
        Add(at + std::max<uint32_t>(sounding, 1), EventKind::NoteOff, voice, note);
    }

    // Turns a note length into ticks and refuses fractions. With 24 ticks a beat a whole note is
    // 96: length 4 is 24, one dot makes 36, two 42 and three 45; a fourth dot would halve 3 and
    // throws, as does length 64.
    uint32_t LengthTicks(const std::string& where, int n, int dots) const {
        const uint32_t whole = 4u * score.ticksPerBeat;
        if (n <= 0 || whole % static_cast<uint32_t>(n) != 0)
            throw DataError(where + ": length " + std::to_string(n) + " is not a whole number of ticks");
        uint32_t t = whole / static_cast<uint32_t>(n), add = t;
        for (int i = 0; i < dots; ++i) {
            if (add % 2) throw DataError(where + ": dotted length is not a whole number of ticks");
            add /= 2;
            t += add;
        }
        return t;
    }
};

// Replaces each $NAME by the phrase's text, itself expanded. The depth limit also stops a phrase
// that names itself, directly or through others, which would otherwise recurse without end.
std::string Expand(const Builder& b, const std::string& where, const std::string& text, int depth = 0) {
    if (depth > 8) throw DataError(where + ": phrases nest too deep");
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        // The name takes every letter, digit and underscore that follows, so "$A4" asks for phrase
        // A4, not for A and a length.
        size_t j = i + 1;
        while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
        const std::string name = text.substr(i + 1, j - i - 1);
        const auto it = b.phrases.find(name);
        if (it == b.phrases.end()) throw DataError(where + ": no phrase " + name);
        // appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + std::string at -O3
        out += ' ';
        // The blanks on both sides keep a number or name in the phrase from joining the text
        // around it.
        out += Expand(b, where, it->second, depth + 1);
        out += ' ';
        // The loop's ++i then lands on the first character after the name.
        i = j - 1;
    }
    return out;
}

// The text between a "[" at open and its "]", and the count after it.
size_t MatchingBracket(const std::string& where, const std::string& s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '[') ++depth;
        // The count goes up to 1 at open itself and returns to 0 at the bracket that closes it, so
        // inner pairs are passed over: in "[c[d]2]3" the outer one closes before the 3.
        if (s[i] == ']' && --depth == 0) return i;
    }
    throw DataError(where + ": [ without ]");
}

// Expects i just after the "]" and moves it past the digits. No blank may come between; the voices
// and the token lists of charts and drums both use it.
int RepeatCount(const std::string& where, const std::string& s, size_t& i) {
    size_t j = i;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    if (j == i) throw DataError(where + ": ] needs a repeat count");
    const int n = ParseInt(where, s.substr(i, j - i), 1, 64);
    i = j;
    return n;
}

// --- MML voices --------------------------------------------------------------------------------

struct VoiceState {
    // What a voice carries from one command to the next. It is kept outside Mml so that ParseSong
    // can set the default length beforehand and read the end tick from t afterwards.
    int voice = 0;
    uint32_t t = 0;
    int octave = 4;
    uint32_t length = 24;
    int velocity = 100;
    // In eighths of a note's length: 7 leaves a short gap before the next note, 8 none.
    int gate = 7;
    int transpose = 0;
};

// Runs one voice's notation, one command per Step, and writes notes and changes into the Builder.
// It keeps references to the builder, the place and the voice state, so these must outlive it.
class Mml {
public:
    Mml(Builder& b, const std::string& where, VoiceState& v) : b_(b), where_(where), v_(v) {}

    void Run(const std::string& s) {
        // Step moves i forward by at least one character or throws, so the loop ends.
        size_t i = 0;
        while (i < s.size()) Step(s, i);
    }

private:
    [[noreturn]] void Fail(const std::string& s, size_t i, const std::string& what) const {
        // The quoted text is what Step was given, with phrases already put in, so it may not
        // appear in that form in the song file.
        throw DataError(where_ + ": " + what + " at \"" + s.substr(i, 24) + "\"");
    }

    int Number(const std::string& s, size_t& i, bool allowSign = false) {
        size_t j = i;
        if (allowSign && j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        // A "+" or "-" with no digit after it moves j by one but is no number.
        const bool signOnly = allowSign && j == i + 1 && !std::isdigit(static_cast<unsigned char>(s[i]));
        // Six characters at most, sign included, which keeps std::stoi within an int.
        if (j == i || signOnly || j - i > 6) Fail(s, i, "number expected");
        const int n = std::stoi(s.substr(i, j - i));
        i = j;
        return n;
    }

    bool HasNumber(const std::string& s, size_t i) const {
        return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
    }

    // A written number gives the length by itself; without one the voice's default counts, and
    // dots add to that. After "l4." at 24 ticks a beat the default is 36, so a further "c." lasts
    // 54.
    uint32_t Length(const std::string& s, size_t& i) {
        uint32_t t = v_.length;
        if (HasNumber(s, i)) {
            const int n = Number(s, i);
            int dots = 0;
            while (i < s.size() && s[i] == '.') ++dots, ++i;
            return b_.LengthTicks(where_, n, dots);
        }
        int dots = 0;
        while (i < s.size() && s[i] == '.') ++dots, ++i;
        uint32_t add = t;
        for (int k = 0; k < dots; ++k) {
            // These halves round down, unlike those in LengthTicks: a default of 3 with one dot
            // gives 4.
            add /= 2;
            t += add;
        }
        return t;
    }

    int Pitch(const std::string& s, size_t& i) {
        static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        // Middle C, octave 4, is 0 + 12 * 5 = 60.
        int p = kSemis[s[i] - 'a'] + 12 * (v_.octave + 1);
        ++i;
        while (i < s.size() && (s[i] == '#' || s[i] == '+' || s[i] == '-')) p += s[i++] == '-' ? -1 : 1;
        p += v_.transpose;
        // Tested after accidentals and transposition. This is also where an octave moved too far
        // by < or > is caught, as those commands do not check it. The limits are c of octave 0 and
        // b of octave 8.
        if (p < 12 || p > 119) Fail(s, i, "note out of range");
        return p;
    }

    void SkipBlanks(const std::string& s, size_t& i) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }

    // Carries out the command at i and leaves i at the next one. Past the note branch i already
    // stands behind the command letter, which is why some errors point to i - 1.
    void Step(const std::string& s, size_t& i) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            return;
        }
        if (c >= 'a' && c <= 'g') {
            const int pitch = Pitch(s, i);
            uint32_t len = Length(s, i);
            // Looks ahead with k and moves i only once a tie is complete. At 24 ticks a beat "c4 &
            // c8" is one note of 36 ticks. Only blanks may stand around the "&", so a tie cannot
            // be written across a bar line.
            for (;;) {
                size_t k = i;
                SkipBlanks(s, k);
                if (k >= s.size() || s[k] != '&') break;
                ++k;
                SkipBlanks(s, k);
                if (k >= s.size() || s[k] < 'a' || s[k] > 'g') Fail(s, k, "& needs a note");
                const int next = Pitch(s, k);
                // Compares the final pitches, so a tie may spell the same key in two ways, such as
                // c+ and d-.
                if (next != pitch) Fail(s, k, "& ties notes of one pitch only");
                len += Length(s, k);
                i = k;
            }
            // A length of 24 with gate 7 sounds for 21 ticks. The voice still moves on by the full
            // length, so the gate changes the gap and not the rhythm.
            const uint32_t sounding = v_.gate >= 8 ? len : std::max<uint32_t>(1, len * static_cast<uint32_t>(v_.gate) / 8);
            b_.Note(v_.voice, v_.t, sounding, pitch, v_.velocity);
            v_.t += len;
            return;
        }
        ++i;
        switch (c) {
            case 'r':
                v_.t += Length(s, i);
                break;
            case 'o':
                v_.octave = Number(s, i);
                if (v_.octave < 0 || v_.octave > 8) Fail(s, i, "octave out of range");
                break;
            case '<':
                // Not checked here: the octave may leave the range for a while, provided no note
                // is played there.
                --v_.octave;
                break;
            case '>':
                ++v_.octave;
                break;
            case 'l': {
                const int n = Number(s, i);
                int dots = 0;
                while (i < s.size() && s[i] == '.') ++dots, ++i;
                v_.length = b_.LengthTicks(where_, n, dots);
                break;
            }
            case 'v':
                v_.velocity = Number(s, i);
                if (v_.velocity < 1 || v_.velocity > 127) Fail(s, i, "velocity out of range");
                break;
            case 'k':
                // Replaces the earlier transposition rather than adding to it.
                v_.transpose = Number(s, i, true);
                if (v_.transpose < -36 || v_.transpose > 36) Fail(s, i, "transposition out of range");
                break;
            case 'q':
                v_.gate = Number(s, i);
                if (v_.gate < 1 || v_.gate > 8) Fail(s, i, "gate out of range");
                break;
            case '@': {
                size_t j = i;
                while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
                // Takes effect at the current tick and, for an instrument not used so far, adds a
                // timbre to the song.
                b_.Add(v_.t, EventKind::Program, v_.voice, b_.Program(where_, s.substr(i, j - i)));
                i = j;
                break;
            }
            case 't': {
                const int bpm = Number(s, i);
                // The event holds the new tempo's ratio to the song's tempo, as a whole part and
                // 128ths. The tempo line must therefore come before this voice.
                const int base = b_.score.tempo;
                int whole = bpm / base;
                // Rounded to the nearest 128th: from 120 to 150 gives whole 1 and 3900 / 120 = 32,
                // a ratio of 1.25.
                int fraction = ((bpm - whole * base) * 128 + base / 2) / base;
                // Rounding can fill up the whole part: at tempo 400, t399 gives 128, which becomes
                // 1 and 0.
                if (fraction == 128) ++whole, fraction = 0;
                if (whole > 255 || bpm < 1) Fail(s, i, "tempo out of range");
                b_.Add(v_.t, EventKind::Tempo, v_.voice, whole, fraction);
                break;
            }
            case 'p': {
                const int cents = Number(s, i, true);
                const int range = b_.score.bendRange;
                // 0x2000 is no bend, and the full range either way is 0x2000 more or less. With a
                // range of 2, p+50 gives 8192 + 2048 = 10240, sent as the low seven bits 0 and the
                // high ones 80. The clamp is needed at the top, where p+200 would reach 0x4000.
                const int value = std::clamp(0x2000 + cents * 0x2000 / (100 * range), 0, 0x3FFF);
                b_.Add(v_.t, EventKind::Bend, v_.voice, value & 0x7F, value >> 7);
                break;
            }
            case '|':
                // Takes no time; it only checks that the lengths so far fill whole bars.
                if (v_.t % b_.barTicks != 0) Fail(s, i - 1, "bar line inside a bar (voice " + std::to_string(v_.voice) + ")");
                break;
            case '[': {
                const size_t close = MatchingBracket(where_, s, i - 1);
                const std::string inner = s.substr(i, close - i);
                size_t k = close + 1;
                const int n = RepeatCount(where_, s, k);
                // Each pass goes on from the state the last one left: "[c >]2" plays the second c
                // an octave higher.
                for (int r = 0; r < n; ++r) Run(inner);
                i = k;
                break;
            }
            default:
                Fail(s, i - 1, "unknown command");
        }
    }

    Builder& b_;
    const std::string& where_;
    VoiceState& v_;
};

// --- chords and accompaniment ------------------------------------------------------------------

struct ChordSpan {
    uint32_t start = 0, length = 0;
    // A silent span takes up time but has no tones.
    bool silent = true;
    int root = 0;              // pitch class
    std::vector<int> tones;    // semitones above the root
};

std::vector<int> ChordIntervals(const std::string& where, const std::string& quality) {
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},       {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},     {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"dim7", {0, 3, 6, 9}},
    };
    const auto it = kQualities.find(quality);
    if (it == kQualities.end()) throw DataError(where + ": unknown chord quality \"" + quality + "\"");
    return it->second;
}

ChordSpan ParseChord(const std::string& where, const std::string& symbol) {
    ChordSpan c;
    if (symbol == "x") return c;
    static const int kRoots[7] = {9, 11, 0, 2, 4, 5, 7};
    if (symbol[0] < 'A' || symbol[0] > 'G') throw DataError(where + ": bad chord " + symbol);
    c.silent = false;
    c.root = kRoots[symbol[0] - 'A'];
    size_t i = 1;
    // A flat adds 11 and wraps, so no root turns negative: Bb is (11 + 11) % 12 = 10. What follows
    // the accidental is the quality.
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) c.root = (c.root + (symbol[i++] == '#' ? 1 : 11)) % 12;
    c.tones = ChordIntervals(where, symbol.substr(i));
    return c;
}

// Tokens with [ ]N and | standing alone.
std::vector<std::string> ChartTokens(const std::string& text) {
    std::string spaced;
    for (char ch : text) {
        if (ch == '[' || ch == '|') {
            spaced += ' ';
            spaced += ch;
            spaced += ' ';
        } else if (ch == ']') {
            // No blank is put after the "]", so its count stays in the same token: "[C G]2|F"
            // gives [, C, G, ]2, |, F.
            spaced += " ]";
        } else {
            spaced += ch;
        }
    }
    return Words(spaced);
}

// Expands [ ... ]N in a token list.
std::vector<std::string> ExpandRepeats(const std::string& where, const std::vector<std::string>& t, size_t& i, bool inner) {
    std::vector<std::string> out;
    while (i < t.size()) {
        if (t[i] == "[") {
            ++i;
            // The inner call stops with i on the "]" token, from which the count is then read.
            const std::vector<std::string> body = ExpandRepeats(where, t, i, true);
            if (i >= t.size()) throw DataError(where + ": [ without ]");
            // Starts behind the "]" character of the token.
            size_t k = 1;
            const int n = RepeatCount(where, t[i], k);
            ++i;
            for (int r = 0; r < n; ++r) out.insert(out.end(), body.begin(), body.end());
            continue;
        }
        if (t[i][0] == ']') {
            if (!inner) throw DataError(where + ": ] without [");
            return out;
        }
        out.push_back(t[i++]);
    }
    if (inner) throw DataError(where + ": [ without ]");
    return out;
}

// Bars of tokens, split at |; a bar of "%" is the bar before.
std::vector<std::vector<std::string>> Bars(const std::string& where, const std::string& text) {
    const std::vector<std::string> tokens = ChartTokens(text);
    size_t i = 0;
    // Repeats are written out before the bars are split, so bar lines belong inside the brackets:
    // "[C | G]2" gives the three bars C, G C and G, while "[C | G |]2" gives four.
    const std::vector<std::string> flat = ExpandRepeats(where, tokens, i, false);
    std::vector<std::vector<std::string>> bars(1);
    for (const std::string& tok : flat) {
        if (tok == "|") {
            // A leading or doubled "|" opens no empty bar, and a trailing one is dropped below.
            // ParseChart divides by a bar's size and needs every bar to hold something.
            if (!bars.back().empty()) bars.emplace_back();
            continue;
        }
        bars.back().push_back(tok);
    }
    if (bars.back().empty()) bars.pop_back();
    for (size_t b = 0; b < bars.size(); ++b) {
        if (bars[b] == std::vector<std::string>{"%"}) {
            if (b == 0) throw DataError(where + ": % in the first bar");
            // Going from front to back, the bar before is already filled in, so several "%" in a
            // row all repeat the same bar.
            bars[b] = bars[b - 1];
        }
    }
    return bars;
}

std::vector<ChordSpan> ParseChart(const Builder& b, const Directive& d) {
    std::vector<ChordSpan> spans;
    uint32_t t = 0;
    for (const auto& bar : Bars(d.where, d.body)) {
        // A bar of 96 ticks can hold 3 chords of 32 ticks each, but not 5.
        if (b.barTicks % bar.size() != 0) throw DataError(d.where + ": a bar's chords do not share it evenly");
        const uint32_t each = b.barTicks / static_cast<uint32_t>(bar.size());
        for (const std::string& sym : bar) {
            ChordSpan c = ParseChord(d.where, sym);
            c.start = t;
            c.length = each;
            t += each;
            spans.push_back(c);
        }
    }
    return spans;
}

// Plays the pattern over the chart as it stands at this directive and returns the tick where the
// chart ends. Notes are collected with their held lengths first, because a later "-" may still
// lengthen one.
uint32_t Accompany(Builder& b, const Directive& d, const std::vector<ChordSpan>& chart) {
    const int voice = ParseInt(d.where, d.args[0], 0, 8);
    const uint8_t program = b.Program(d.where, d.args[1]);
    b.Add(0, EventKind::Program, voice, program);
    const std::vector<std::string> opts = Words(d.body);
    int octave = 4, velocity = 90, gate = 7;
    uint32_t step = b.score.ticksPerBeat;
    std::string pattern;
    for (size_t i = 0; i < opts.size(); ++i) {
        const std::string& o = opts[i];
        if (o == "pattern") {
            // The steps must be a single word without blanks, the last on the line.
            if (i + 1 != opts.size() - 1) throw DataError(d.where + ": pattern STEPS comes last");
            pattern = opts[i + 1];
            break;
        }
        if (o.size() < 2) throw DataError(d.where + ": bad option " + o);
        const std::string n = o.substr(1);
        switch (o[0]) {
            case 'o': octave = ParseInt(d.where, n, 0, 7); break;
            case 'v': velocity = ParseInt(d.where, n, 1, 127); break;
            case 'q': gate = ParseInt(d.where, n, 1, 8); break;
            case 'l': {
                const size_t dot = n.find('.');
                // Everything from the first dot on counts as dots: "8." has length 8 and one dot.
                const int dots = dot == std::string::npos ? 0 : static_cast<int>(n.size() - dot);
                step = b.LengthTicks(d.where, ParseInt(d.where, n.substr(0, dot), 1, 64), dots);
                break;
            }
            default: throw DataError(d.where + ": bad option " + o);
        }
    }
    if (pattern.empty()) throw DataError(d.where + ": accompaniment needs a pattern");
    if (chart.empty()) throw DataError(d.where + ": accompaniment without a chord chart before it");

    struct Held {
        uint32_t start, length;
        int note;
    };
    std::vector<Held> notes;
    for (const ChordSpan& c : chart) {
        // Reset for each chord, so a "-" at a chord's start is a rest and no note is held into the
        // next chord.
        bool holding = false;
        for (uint32_t k = 0; k * step < c.length; ++k) {
            const char s = pattern[k % pattern.size()];
            const uint32_t at = c.start + k * step;
            // The last step is cut at the chord's end: steps of 36 in a chord of 96 start at 0, 36
            // and 72, and the third lasts 24.
            const uint32_t len = std::min(step, c.start + c.length - at);
            if (s == '-') {
                if (holding) notes.back().length += len;
                continue;
            }
            holding = false;
            // Has to come before the tones are used, as a silent chord has none and the division
            // by n would fail.
            if (s == '.' || c.silent) continue;
            if (!std::isdigit(static_cast<unsigned char>(s))) throw DataError(d.where + ": bad pattern step " + std::string(1, s));
            const size_t idx = static_cast<size_t>(s - '0');
            const int n = static_cast<int>(c.tones.size());
            // Digit 4 on a C major chord in octave 4: index 4 of 3 tones is tone 1, the third, one
            // octave up, so 60 + 0 + 4 + 12 = 76.
            const int note = 12 * (octave + 1) + c.root + c.tones[idx % static_cast<size_t>(n)] + 12 * static_cast<int>(idx / static_cast<size_t>(n));
            notes.push_back({at, len, note});
            holding = true;
        }
    }
    for (const Held& h : notes) {
        // The gate applies to the whole held length: two steps of 24 with gate 7 sound for 42
        // ticks, without a break between them.
        const uint32_t sounding = gate >= 8 ? h.length : std::max<uint32_t>(1, h.length * static_cast<uint32_t>(gate) / 8);
        b.Note(voice, h.start, sounding, h.note, velocity);
    }
    return chart.back().start + chart.back().length;
}

// --- drums -------------------------------------------------------------------------------------

struct DrumRow {
    int voice;
    int note;
    std::string steps;
};

// Returns the drum's voice and sets note to its usual pitch, or to the number after a colon:
// "bd:40" is the bass drum at note 40.
int DrumVoice(const std::string& where, const std::string& name, int& note) {
    struct Drum {
        const char* name;
        int voice, note;
    };
    static const Drum kDrums[] = {{"bd", song::kBassDrumVoice, 36}, {"sd", song::kSnareVoice, 60},
                                  {"tt", song::kTomTomVoice, 48},   {"cy", song::kCymbalVoice, 60},
                                  {"hh", song::kHiHatVoice, 60}};
    const std::string base = name.substr(0, name.find(':'));
    for (const Drum& d : kDrums)
        if (base == d.name) {
            note = d.note;
            if (name.find(':') != std::string::npos) note = ParseInt(where, name.substr(name.find(':') + 1), 12, 107);
            return d.voice;
        }
    throw DataError(where + ": unknown drum " + name);
}

uint32_t PlayDrums(Builder& b, const Directive& d, const std::map<std::string, std::vector<DrumRow>>& patterns) {
    if (!b.score.rhythm) throw DataError(d.where + ": drums need rhythm on");
    const std::vector<std::string> tokens = ChartTokens(d.body);
    size_t i = 0;
    uint32_t t = 0;
    for (const std::string& name : ExpandRepeats(d.where, tokens, i, false)) {
        // Bar lines are for the reader only; each name is one bar by itself.
        if (name == "|") continue;
        // "-" is an empty bar, which still moves the time on.
        if (name != "-") {
            const auto it = patterns.find(name);
            if (it == patterns.end()) throw DataError(d.where + ": no drum pattern " + name);
            for (const DrumRow& row : it->second) {
                // Exact, because the pattern directive has checked that the steps divide the bar;
                // the meter and ticks should not change in between. Sixteen steps in 96 ticks are
                // 6 each, sounding for 3.
                const uint32_t step = b.barTicks / static_cast<uint32_t>(row.steps.size());
                for (size_t k = 0; k < row.steps.size(); ++k) {
                    const char s = row.steps[k];
                    const int velocity = s == 'X' ? 108 : s == 'x' ? 92 : s == 'o' ? 70 : 0;
                    if (velocity) b.Note(row.voice, t + static_cast<uint32_t>(k) * step, std::max<uint32_t>(1, step / 2), row.note, velocity);
                }
            }
        }
        t += b.barTicks;
    }
    return t;
}

}  // namespace

Score ParseSong(const std::string& sourceName, const std::string& text, const InstrumentLibrary& library) {
    Builder b;
    b.library = &library;
    const std::vector<Directive> dirs = SplitDirectives(sourceName, text);
    int meterBeats = 4, meterUnit = 4;
    // The latest chords directive replaces the chart for the accomp lines that follow it.
    std::vector<ChordSpan> chart;
    std::map<std::string, std::vector<DrumRow>> patterns;
    std::map<std::string, uint32_t> lengths;  // what ends where, for the check that all agree
    std::set<int> voices;
    // Gives each melodic voice to one directive only, shared between voice and accomp lines. With
    // rhythm on just voices 0 to 5 are allowed, so the rhythm line must come first.
    auto claim = [&](const Directive& d, int v) {
        const int limit = b.score.rhythm ? 6 : song::kMelodicVoices;
        if (v >= limit) throw DataError(d.where + ": voice " + std::to_string(v) + " is not melodic in this mode");
        if (!voices.insert(v).second) throw DataError(d.where + ": voice " + std::to_string(v) + " used twice");
    };
    for (const Directive& d : dirs) {
        const std::string arg = d.args.empty() ? "" : d.args[0];
        if (d.keyword == "song") {
            b.score.fileName = arg;
        } else if (d.keyword == "tempo") {
            b.score.tempo = static_cast<uint16_t>(ParseInt(d.where, arg, 20, 400));
        } else if (d.keyword == "ticks") {
            b.score.ticksPerBeat = static_cast<uint8_t>(ParseInt(d.where, arg, 1, 96));
        } else if (d.keyword == "meter") {
            const size_t slash = arg.find('/');
            if (slash == std::string::npos) throw DataError(d.where + ": meter N/D");
            meterBeats = ParseInt(d.where, arg.substr(0, slash), 1, 16);
            meterUnit = ParseInt(d.where, arg.substr(slash + 1), 2, 16);
        } else if (d.keyword == "rhythm") {
            if (arg != "on" && arg != "off") throw DataError(d.where + ": rhythm on|off");
            b.score.rhythm = arg == "on";
        } else if (d.keyword == "bend") {
            b.score.bendRange = static_cast<uint8_t>(ParseInt(d.where, arg, 1, 12));
        }
        // Both 3/4 and 6/8 come to 72 ticks at 24 a beat: 24 * 3 and 12 * 6.
        b.barTicks = b.LengthTicks(d.where, meterUnit, 0) * static_cast<uint32_t>(meterBeats);
        if (d.keyword == "phrase") {
            b.phrases[arg] = d.body;
        } else if (d.keyword == "voice") {
            VoiceState v;
            v.voice = ParseInt(d.where, arg, 0, 8);
            claim(d, v.voice);
            // Until an l command, a note without a number lasts one beat.
            v.length = b.score.ticksPerBeat;
            b.Add(0, EventKind::Program, v.voice, b.Program(d.where, d.args[1]));
            Mml(b, d.where, v).Run(Expand(b, d.where, d.body));
            lengths[d.where + " voice " + arg] = v.t;
        } else if (d.keyword == "chords") {
            chart = ParseChart(b, d);
            lengths[d.where + " chords"] = chart.empty() ? 0 : chart.back().start + chart.back().length;
        } else if (d.keyword == "accomp") {
            claim(d, ParseInt(d.where, arg, 0, 8));
            // Its end needs no entry in lengths, since it is that of the chart, which has one.
            Accompany(b, d, chart);
        } else if (d.keyword == "pattern") {
            int note = 0;
            const int voice = DrumVoice(d.where, d.args[1], note);
            for (char c : d.args[2])
                if (c != 'X' && c != 'x' && c != 'o' && c != '.') throw DataError(d.where + ": drum steps are X x o .");
            if (b.barTicks % d.args[2].size() != 0) throw DataError(d.where + ": steps do not divide the bar");
            // Rows with the same pattern name add up and sound together in one bar.
            patterns[arg].push_back({voice, note, d.args[2]});
        } else if (d.keyword == "drums") {
            lengths[d.where + " drums"] = PlayDrums(b, d, patterns);
        }
    }
    if (b.score.fileName.empty()) throw DataError(sourceName + ": no song line");
    if (lengths.empty()) throw DataError(sourceName + ": no voices");
    // The length counts trailing rests, so the song ends where its parts end and not at the last
    // note. The first entry is merely the one the others are compared with.
    b.score.length = lengths.begin()->second;
    for (const auto& [what, len] : lengths)
        if (len != b.score.length)
            throw DataError(sourceName + ": parts differ in length: " + what + " ends at tick " + std::to_string(len) +
                            ", " + lengths.begin()->first + " at " + std::to_string(b.score.length));
    if (b.score.length % b.barTicks != 0) throw DataError(sourceName + ": the song does not end on a bar line");
    return b.score;
}

}  // namespace mkdata

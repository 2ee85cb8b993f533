/*
 * Turns a command line into one run of one program on a virtual PC and gives back a process exit
 * code. The words are first parsed into a single options struct, and the rest is built from it in
 * a fixed order: folders checked, machine powered on, drives and limits set, scripted input
 * queued, sound and host attached, program run. The machine holds plain pointers to the host and
 * the sound sink, while local owners keep both alive until the run is over. Trouble during setup
 * ends with a message on stderr and code 2, before the program starts.
 */
#include "host/runner.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "host/headless.h"
#include "host/keyscript.h"
#include "host/sdl_audio.h"
#include "host/sdl_host.h"
#include "host/wav.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace vpc {

namespace {

struct HostOptions {
    bool headless = false;
    std::string keys;
    // Pairs of tick and file name, in command line order; a tick may appear more than once.
    std::vector<std::pair<long long, std::string>> shots;
    std::string exitShot;
    std::string audio;
    std::string dir = ".";
    std::vector<std::pair<char, std::string>> drives;
    // -1 means no limit was asked for. The option accepts only 1 and up, so a test for > 0 tells
    // the two apart.
    long long maxTicks = -1;
    // Optional rather than a plain number because 0 is a valid seed and must differ from "not
    // given".
    std::optional<uint32_t> seed;
    std::string unlock;
    int scale = 3;
    bool fullscreen = false;
    bool integerScale = false;
    Presentation presentation = Presentation::Auto;
    // The words that are not host options, joined by single spaces: the program's DOS command
    // line.
    std::string tail;
    bool help = false;
};

// Shared by --help, which prints it on stdout, and by a failed parse, which prints it on stderr
// after the error.
const char kHostOptions[] =
    "host options:\n"
    "  --headless              no window, no sound device; machine time as fast as it goes\n"
    "  --keys FILE             key script: lines \"TICK KEY\" or \"+N KEY\", \"TICK mouse DX DY BUTTONS\"\n"
    "  --screenshot TICK:FILE  write the screen as a PNG at that tick (may repeat)\n"
    "  --screenshot-exit FILE  write the screen as a PNG when the program ends\n"
    "  --audio FILE            write all sound as a WAV file\n"
    "  --dir PATH              the folder that is drive C: (default: the current folder)\n"
    "  --drive X=PATH          map drive X: to a folder\n"
    "  --max-ticks N           end with exit code 124 at tick N (N from 1)\n"
    "  --seed N                the random seed instead of the clock (0 to 4294967295)\n"
    "  --unlock LETTERS        the title menus' hidden key sequence\n"
    "  --scale N --fullscreen --integer-scale   the window's size and scaling\n"
    "  --present auto|accelerated|software      how the window draws (default: by the machine)\n"
    "  --help                  this text\n";

void Help(const char* programName) {
    std::printf("%s: a program of the package, run on a virtual PC.\n"
                "Every word that does not start with -- is its DOS command line (for example RACE 3 C:).\n%s",
                programName, kHostOptions);
}

// A whole decimal number in [low, high], or false.
bool ParseRange(const std::string& s, long long low, long long high, long long& out) {
    // Eighteen digits at most keep v below 10^18, so the multiplication below cannot overflow a
    // long long. Leading zeros count as digits: "007" gives 7, but nineteen zeros are refused.
    if (s.empty() || s.size() > 18) return false;
    long long v = 0;
    for (char c : s) {
        // Signs and spaces fail here too, so a negative number is never accepted. The cast is
        // needed because isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    // Written only on success; a caller's default survives a refused number.
    out = v;
    return true;
}

// Reads the options; on a bad one, error names it and why.
bool ParseOptions(int argc, char** argv, HostOptions& o, std::string& error) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following word whatever it looks like and moves i past it, so the loop does
        // not see it again: "--keys --help" names a key script called "--help".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " wants a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Both failures set error, either for the missing word or for the range, so callers need
        // only return false.
        auto number = [&](long long low, long long high, long long& out) {
            std::string v;
            if (!value(v)) return false;
            if (ParseRange(v, low, high, out)) return true;
            error = a + " wants a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" + v + "'";
            return false;
        };
        std::string v;
        long long n = 0;
        // Parsing goes on after --help, so a bad option later in the line still wins and ends in
        // an error instead of the help text.
        if (a == "--help") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--integer-scale") o.integerScale = true;
        else if (a == "--keys") { if (!value(o.keys)) return false; }
        else if (a == "--audio") { if (!value(o.audio)) return false; }
        else if (a == "--unlock") { if (!value(o.unlock)) return false; }
        else if (a == "--dir") { if (!value(o.dir)) return false; }
        else if (a == "--present") {
            if (!value(v)) return false;
            const std::optional<Presentation> p = ParsePresentation(v);
            if (!p) {
                error = "--present wants auto, accelerated or software, not '" + v + "'";
                return false;
            }
            o.presentation = *p;
        }
        else if (a == "--screenshot-exit") { if (!value(o.exitShot)) return false; }
        else if (a == "--screenshot") {
            if (!value(v)) return false;
            // The first colon splits the value, so the file name may hold more of them:
            // "100:a:b.png" is tick 100 and file "a:b.png".
            size_t colon = v.find(':');
            if (colon == std::string::npos || !ParseRange(v.substr(0, colon), 0, kMaxScriptNumber, n)) {
                error = "--screenshot wants TICK:FILE, not '" + v + "'";
                return false;
            }
            o.shots.emplace_back(n, v.substr(colon + 1));
        } else if (a == "--drive") {
            if (!value(v)) return false;
            // At least three characters means the path has one or more: "d=/x" becomes drive 'D'
            // and folder "/x", while "d=" is refused.
            if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0]))) {
                error = "--drive wants X=PATH, not '" + v + "'";
                return false;
            }
            o.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))), v.substr(2));
        } else if (a == "--max-ticks") {
            // 0 would read as "no limit" to the machine: a limit starts at one tick
            if (!number(1, kMaxScriptNumber, o.maxTicks)) return false;
        } else if (a == "--seed") {
            if (!number(0, 0xFFFFFFFFLL, n)) return false;
            // The range check above makes this narrowing lossless.
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--scale") {
            if (!number(1, 16, n)) return false;
            o.scale = static_cast<int>(n);
        } else if (a.rfind("--", 0) == 0) {
            // Anything beginning with two dashes stops here, so a mistyped option never reaches
            // the program. A word with a single dash is passed on to it.
            error = "unknown option " + a;
            return false;
        } else words.push_back(a);
    }
    // Spacing inside the shell's words is kept, but between words there is exactly one space:
    // RACE, 3 and C: give "RACE 3 C:".
    for (size_t i = 0; i < words.size(); ++i) o.tail += (i ? " " : "") + words[i];
    return true;
}

bool IsFolder(const std::string& path) {
    // The error_code form reports a missing or unreadable path as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Headless runs start at noon so they repeat; a window starts at the host's time of day.
uint64_t StartTicks(bool headless) {
    long seconds = 12 * 3600;
    if (!headless) {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        seconds = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    }
    // A tick is 65536 counts of the PIT. Multiplying before dividing keeps the precision, and the
    // product is widened first because a day's worth of counts does not fit in 32 bits.
    return static_cast<uint64_t>(seconds) * kPitHz / 65536;
}

}  // namespace

// Returns 0 for help, 2 when setup fails, and otherwise the code of the run. The order of the
// steps matters: the registry must be filled before the program is looked up, and the host and
// sink attached before it runs.
int HostMain(int argc, char** argv, std::vector<ProgramInfo> programs, const char* programName) {
    HostOptions o;
    std::string optionError;
    if (!ParseOptions(argc, argv, o, optionError)) {
        std::fprintf(stderr, "%s: %s\n%s", programName, optionError.c_str(), kHostOptions);
        return 2;
    }
    if (o.help) {
        Help(programName);
        return 0;
    }
    if (!IsFolder(o.dir)) {
        std::fprintf(stderr, "%s: --dir %s is not a folder\n", programName, o.dir.c_str());
        return 2;
    }
    for (auto& [letter, path] : o.drives) {
        if (!IsFolder(path)) {
            std::fprintf(stderr, "%s: --drive %c=%s is not a folder\n", programName, letter, path.c_str());
            return 2;
        }
    }
    auto machine = std::make_unique<Machine>();
    Machine& m = *machine;
    PowerOn(m, StartTicks(o.headless));
    MachineScope scope(m);
    SetProgramRegistry(std::move(programs));
    MapDrive(m, 'C', o.dir);
    // Applied after --dir, in command line order.
    for (auto& [letter, path] : o.drives) MapDrive(m, letter, path);
    if (o.seed) {
        m.hasSeed = true;
        m.seed = *o.seed;
    }
    m.unlockLetters = o.unlock;
    // A window without --max-ticks keeps the limit PowerOn left; only headless runs get a default
    // one, since nobody is there to close them.
    if (o.maxTicks > 0) m.maxNs = TicksToNs(static_cast<uint64_t>(o.maxTicks));
    else if (o.headless) m.maxNs = TicksToNs(65536);  // an hour of machine time at most

    if (!o.keys.empty()) {
        std::ifstream in(o.keys);
        if (!in) {
            std::fprintf(stderr, "cannot read key script %s\n", o.keys.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        KeyScript script;
        std::string error;
        if (!ParseKeyScript(text.str(), script, error)) {
            std::fprintf(stderr, "%s: %s\n", o.keys.c_str(), error.c_str());
            return 2;
        }
        // Stable, so that scan codes due at the same time keep their order in the script; a key's
        // press must not change places with its release.
        std::stable_sort(script.scans.begin(), script.scans.end(),
                         [](const ScriptScan& a, const ScriptScan& b) { return a.at < b.at; });
        for (const ScriptScan& s : script.scans) QueueScanCode(s.code, s.at);
        for (const ScriptMouse& mo : script.mouse) QueueMouse(mo.dx, mo.dy, mo.buttons, mo.at);
    }

    // These own what the machine points to. They are declared after it and so are destroyed before
    // it.
    std::unique_ptr<Host> host;
    std::unique_ptr<AudioSink> audio;
    std::unique_ptr<WavSink> wav;
    if (!o.audio.empty()) {
        wav = std::make_unique<WavSink>(o.audio);
        if (!wav->ok()) {
            std::fprintf(stderr, "%s: cannot write the sound file %s: %s\n", programName, o.audio.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }
    if (o.headless) {
        std::vector<ScheduledShot> shots;
        for (auto& [tick, file] : o.shots) shots.push_back(ScheduledShot{TicksToNs(static_cast<uint64_t>(tick)), file});
        host = std::make_unique<HeadlessHost>(std::move(shots));
        // Null without --audio, which is why the sink is tested before use at the end.
        m.audio = wav.get();
    } else {
        SdlHostOptions w;
        w.scale = o.scale;
        w.fullscreen = o.fullscreen;
        w.integerScale = o.integerScale;
        w.presentation = o.presentation;
        w.title = programName;
        host = MakeSdlHost(w);
        if (!host) {
            std::fprintf(stderr, "cannot open a window (try --headless)\n");
            return 2;
        }
        // A WAV file takes the place of the sound device: with --audio a window plays nothing
        // aloud.
        if (wav) {
            m.audio = wav.get();
        } else {
            audio = std::make_unique<SdlAudioSink>();
            m.audio = audio.get();
        }
        m.realtime = true;
    }
    m.host = host.get();

    const ProgramInfo* program = FindProgram(programName);
    if (!program) {
        std::fprintf(stderr, "no program %s\n", programName);
        return 2;
    }
    int code = RunProgramEntry(*program, o.tail);
    // A stop recorded in the machine outranks the value the program returned.
    if (m.stopping) code = m.stopCode;
    // Taken while the machine still holds the program's last screen.
    if (!o.exitShot.empty()) WriteScreenshot(m, o.exitShot);
    // Brings the sink up to the final machine time, so that the stretch after the last report is
    // accounted for.
    if (m.audio) m.audio->AdvanceTo(m.now);
    // The pointers are cleared before their owners go, so the machine is not left pointing at a
    // destroyed sink or host.
    m.audio = nullptr;
    m.host = nullptr;
    wav.reset();
    return code;
}

}  // namespace vpc

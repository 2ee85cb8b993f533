#include "host/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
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
    std::vector<std::pair<long long, std::string>> shots;
    std::string exitShot;
    std::string audio;
    std::string dir = ".";
    std::vector<std::pair<char, std::string>> drives;
    long long maxTicks = -1;
    std::optional<uint32_t> seed;
    std::string unlock;
    int scale = 3;
    bool fullscreen = false;
    bool integerScale = false;
    Presentation presentation = Presentation::Auto;
    std::string tail;
};

void Usage() {
    std::fprintf(stderr,
                 "host options: --headless --keys FILE --screenshot TICK:FILE --screenshot-exit FILE\n"
                 "  --audio FILE --dir PATH --drive X=PATH --max-ticks N --seed N\n"
                 "  --unlock LETTERS --scale N --fullscreen --integer-scale\n"
                 "  --present auto|accelerated|software\n");
}

bool ParseOptions(int argc, char** argv, HostOptions& o) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        try {
            if (a == "--headless") o.headless = true;
            else if (a == "--fullscreen") o.fullscreen = true;
            else if (a == "--integer-scale") o.integerScale = true;
            else if (a == "--keys") { if (!value(o.keys)) return false; }
            else if (a == "--audio") { if (!value(o.audio)) return false; }
            else if (a == "--unlock") { if (!value(o.unlock)) return false; }
            else if (a == "--dir") { if (!value(o.dir)) return false; }
            else if (a == "--screenshot-exit") { if (!value(o.exitShot)) return false; }
            else if (a == "--screenshot") {
                if (!value(v)) return false;
                size_t colon = v.find(':');
                if (colon == std::string::npos) return false;
                o.shots.emplace_back(std::stoll(v.substr(0, colon)), v.substr(colon + 1));
            } else if (a == "--drive") {
                if (!value(v) || v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0]))) return false;
                o.drives.emplace_back(static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))), v.substr(2));
            } else if (a == "--max-ticks") { if (!value(v)) return false; o.maxTicks = std::stoll(v); }
            else if (a == "--seed") { if (!value(v)) return false; o.seed = static_cast<uint32_t>(std::stoul(v)); }
            else if (a == "--present") {
                if (!value(v)) return false;
                const std::optional<Presentation> p = ParsePresentation(v);
                if (!p) return false;
                o.presentation = *p;
            } else if (a == "--scale") { if (!value(v)) return false; o.scale = std::max(1, std::stoi(v)); }
            else if (a.rfind("--", 0) == 0) return false;
            else words.push_back(a);
        } catch (const std::exception&) {
            return false;
        }
    }
    for (size_t i = 0; i < words.size(); ++i) o.tail += (i ? " " : "") + words[i];
    return true;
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
    return static_cast<uint64_t>(seconds) * kPitHz / 65536;
}

}  // namespace

int HostMain(int argc, char** argv, std::vector<ProgramInfo> programs, const char* programName) {
    HostOptions o;
    if (!ParseOptions(argc, argv, o)) {
        Usage();
        return 2;
    }
    auto machine = std::make_unique<Machine>();
    Machine& m = *machine;
    PowerOn(m, StartTicks(o.headless));
    MachineScope scope(m);
    SetProgramRegistry(std::move(programs));
    MapDrive(m, 'C', o.dir);
    for (auto& [letter, path] : o.drives) MapDrive(m, letter, path);
    if (o.seed) {
        m.hasSeed = true;
        m.seed = *o.seed;
    }
    m.unlockLetters = o.unlock;
    if (o.maxTicks >= 0) m.maxNs = TicksToNs(static_cast<uint64_t>(o.maxTicks));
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
        std::stable_sort(script.scans.begin(), script.scans.end(),
                         [](const ScriptScan& a, const ScriptScan& b) { return a.at < b.at; });
        for (const ScriptScan& s : script.scans) QueueScanCode(s.code, s.at);
        for (const ScriptMouse& mo : script.mouse) QueueMouse(mo.dx, mo.dy, mo.buttons, mo.at);
    }

    std::unique_ptr<Host> host;
    std::unique_ptr<AudioSink> audio;
    std::unique_ptr<WavSink> wav;
    if (o.headless) {
        std::vector<ScheduledShot> shots;
        for (auto& [tick, file] : o.shots) shots.push_back(ScheduledShot{TicksToNs(static_cast<uint64_t>(tick)), file});
        host = std::make_unique<HeadlessHost>(std::move(shots));
        if (!o.audio.empty()) {
            wav = std::make_unique<WavSink>(o.audio);
            m.audio = wav.get();
        }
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
        auto sdlAudio = std::make_unique<SdlAudioSink>();
        if (!o.audio.empty()) {
            wav = std::make_unique<WavSink>(o.audio);
            m.audio = wav.get();
        } else {
            m.audio = sdlAudio.get();
        }
        audio = std::move(sdlAudio);
        m.realtime = true;
    }
    m.host = host.get();

    const ProgramInfo* program = FindProgram(programName);
    if (!program) {
        std::fprintf(stderr, "no program %s\n", programName);
        return 2;
    }
    int code = RunProgramEntry(*program, o.tail);
    if (m.stopping) code = m.stopCode;
    if (!o.exitShot.empty()) WriteScreenshot(m, o.exitShot);
    if (m.audio) m.audio->AdvanceTo(m.now);
    m.audio = nullptr;
    m.host = nullptr;
    wav.reset();
    return code;
}

}  // namespace vpc

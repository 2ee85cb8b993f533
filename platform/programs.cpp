// Program runs: fresh state per run, exit procedures, Halt, child runs and their backstop.
#include "platform/programs.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>

#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/voice_driver.h"

namespace vpc {

namespace {

// Drops a drive prefix and one leading backslash, then uppercases: "c:\play.exe" becomes
// "PLAY.EXE". Directories further in stay part of the name.
std::string UpperBaseName(const std::string& name) {
    std::string s = name;
    if (s.size() >= 2 && s[1] == ':') s = s.substr(2);
    if (!s.empty() && s[0] == '\\') s = s.substr(1);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Runs of blanks and tabs count as one separator, so no word is ever empty: " a  b" gives "a" and
// "b".
std::vector<std::string> SplitWords(const std::string& tail) {
    std::vector<std::string> words;
    std::string w;
    for (char c : tail) {
        if (c == ' ' || c == '\t') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    // The last word has no blank after it to push it.
    if (!w.empty()) words.push_back(w);
    return words;
}

// What a child may leave changed on the machine, taken when it starts.
struct MachineSnapshot {
    std::array<Vector, 256> vectors;
    uint32_t divisor0;
    uint16_t mouseMask;
    std::shared_ptr<const std::function<void(Regs&)>> mouseHandler;
    uint16_t* voiceStatus;
    bool voiceInitialised;
    bool interruptsEnabled;
};

MachineSnapshot TakeSnapshot(const Machine& m) {
    return MachineSnapshot{m.vectors,          m.pit.divisor0,          m.mouse.callMask, m.mouse.handler,
                           m.voice.statusWord, m.voice.initialised, m.interruptsEnabled};
}

// Vectors go back first because the port writes below yield, and an interrupt taken there should
// find the parent's handlers.
void GiveBack(Machine& m, const MachineSnapshot& s) {
    m.vectors = s.vectors;
    // Rewriting the divisor restarts channel 0's period in PitPortOut, so an unchanged one is left
    // alone to keep the parent's timer in step.
    if (m.pit.divisor0 != s.divisor0) {
        // 65536 does not fit the two bytes and is written as 0, which PitPortOut turns back into
        // 65536.
        uint32_t d = s.divisor0 == 65536 ? 0 : s.divisor0;
        // The control word comes first so that the next byte counts as the low one, even if the
        // child stopped between its two writes.
        PortOut(0x43, 0x36);
        PortOut(0x40, static_cast<uint8_t>(d & 0xFF));
        PortOut(0x40, static_cast<uint8_t>((d >> 8) & 0xFF));
    }
    m.mouse.callMask = s.mouseMask;
    m.mouse.handler = s.mouseHandler;
    if (m.voice.statusWord != s.voiceStatus || m.voice.playing) {
        // the child's status word is gone with it
        VoiceResetDriver(m);
        m.voice.statusWord = s.voiceStatus;
    }
    m.voice.initialised = s.voiceInitialised;
    m.interruptsEnabled = s.interruptsEnabled;
    // A child that ended inside an interrupt handler may not have reached its write to port 20h,
    // which would leave a request marked as in service.
    m.timerInService = false;
    m.keyboardInService = false;
}

}  // namespace

void SetProgramRegistry(std::vector<ProgramInfo> programs) { Pc().programs = std::move(programs); }

// Both names pass through UpperBaseName, so they compare alike. The pointer leads into the
// registry's vector and does not outlast a new SetProgramRegistry.
const ProgramInfo* FindProgram(const std::string& dosName) {
    std::string want = UpperBaseName(dosName);
    for (const ProgramInfo& p : Pc().programs)
        if (UpperBaseName(p.dosName) == want) return &p;
    return nullptr;
}

size_t NextProgramStateNumber() {
    // One counter for the whole process, atomic so that two threads cannot draw the same number
    // for different types.
    static std::atomic<size_t> next{0};
    return next++;
}

ProgramRun& CurrentProgram() {
    Machine& m = Pc();
    if (m.programStack.empty()) return m.outsideRun;  // code run outside any program (the host)
    return *m.programStack.back();
}

int RunProgramEntry(const ProgramInfo& program, const std::string& commandTail) {
    Machine& m = Pc();
    auto run = std::make_unique<ProgramRun>();
    run->name = UpperBaseName(program.dosName);
    run->commandTail = commandTail;
    run->args = SplitWords(commandTail);
    // Taken before the entry runs, so it holds the parent's settings.
    MachineSnapshot snapshot = TakeSnapshot(m);
    m.programStack.push_back(run.get());
    int code = 0;
    try {
        program.entry();
        code = run->exitCode;
    } catch (const ProgramEnd& e) {
        code = e.code;
    }
    // Stored before the exit procedures run, so they can read the code through CurrentProgram;
    // RunError leaves it to this line.
    run->exitCode = code;
    ++m.endingPrograms;  // a stopping machine lets the ending program clean up
    // exit procedures, last added first; one that halts ends only itself
    while (!run->exitProcs.empty()) {
        // Taken off the list before the call, so a procedure that halts is not run again, and one
        // that adds another has it run next.
        auto proc = std::move(run->exitProcs.back());
        run->exitProcs.pop_back();
        try {
            proc();
        } catch (const ProgramEnd& e) {
            run->exitCode = code = e.code;
        }
    }
    try {
        // These are bare pointers into the states below, so they go first. The run is still on the
        // stack, so a destructor that asks for CurrentProgram gets this one.
        run->stateByNumber.clear();
        run->state.clear();  // the program's globals go with it
    } catch (const ProgramEnd&) {
    }
    m.programStack.pop_back();
    GiveBack(m, snapshot);
    // Lowered only after GiveBack, whose port writes yield, so the restoring still counts as
    // clean-up.
    --m.endingPrograms;
    // A stop of the machine unwinds one run at a time: each parent gets the same end, and the
    // outermost run returns normally.
    if (m.stopping && !m.programStack.empty()) throw ProgramEnd{m.stopCode};
    // An exit code is one byte: 256 comes back as 0 and -1 as 255.
    return code & 0xFF;
}

int ExecProgram(const std::string& dosName, const std::string& commandTail) {
    const ProgramInfo* p = FindProgram(dosName);
    // Cannot be mistaken for an exit code, since those are 0 to 255.
    if (!p) return -1;
    Yield(kBiosCallCostNs);
    return RunProgramEntry(*p, commandTail);
}

void AddExitProc(std::function<void()> proc) { CurrentProgram().exitProcs.push_back(std::move(proc)); }

void Halt(int code) {
    CurrentProgram().exitCode = code & 0xFF;
    throw ProgramEnd{code & 0xFF};
}

void RunError(int code) {
    std::fprintf(stderr, "%s: Runtime error %03d\n", CurrentProgram().name.c_str(), code);
    throw ProgramEnd{code & 0xFF};
}

int ParamCount() { return static_cast<int>(CurrentProgram().args.size()); }

std::string ParamStr(int i) {
    ProgramRun& run = CurrentProgram();
    if (i == 0) return "C:\\" + run.name;
    // Parameters count from 1, so i equal to the size is still the last word.
    if (i < 0 || i > static_cast<int>(run.args.size())) return "";
    return run.args[static_cast<size_t>(i - 1)];
}

}  // namespace vpc

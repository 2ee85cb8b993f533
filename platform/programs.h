// Programs on the virtual PC: the registry of program entries by DOS name, the run of a program
// with its own fresh state, exit procedures, Halt and run-time errors, the command line, and
// child runs on the same machine with the backstop that gives back what a child left changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vpc {

struct Machine;

using ProgramEntry = void (*)();  // returns normally for exit code 0, or calls Halt

struct ProgramInfo {
    const char* dosName;  // the 8.3 name that a parent runs it by, ending in .EXE
    ProgramEntry entry;
};

// The programs this executable carries. They appear as read-only files of those names in the
// folder of drive C:.
void SetProgramRegistry(std::vector<ProgramInfo> programs);
const ProgramInfo* FindProgram(const std::string& dosName);  // without regard to case; ignores a drive prefix

// Thrown by Halt and RunError; caught where the program's run began.
struct ProgramEnd {
    int code;
};

struct ProgramRun {
    std::string name;
    std::string commandTail;
    std::vector<std::string> args;  // blank-separated words of the command tail
    std::unordered_map<std::type_index, std::shared_ptr<void>> state;
    // The same states by a small number per type, so that the play loops' many lookups do not
    // hash a type's name each time; emptied before the states go.
    std::vector<void*> stateByNumber;
    std::vector<std::function<void()>> exitProcs;
    int exitCode = 0;
};

// Run a program on the current machine with a fresh state; returns its exit code.
int RunProgramEntry(const ProgramInfo& program, const std::string& commandTail);
// DOS exec of a registered program by name; returns the exit code, or -1 when there is no such
// program (DosError 2). Vectors, PIT divisor, mouse handler and voice output that the child
// left changed are given back when it ends, however it ended.
int ExecProgram(const std::string& dosName, const std::string& commandTail);

// State of the running program: one T per run, zero-initialised on first use, gone when the
// program ends. A child program gets its own.
ProgramRun& CurrentProgram();
size_t NextProgramStateNumber();
template <class T>
T& ProgramState() {
    static const size_t number = NextProgramStateNumber();
    ProgramRun& run = CurrentProgram();
    if (number < run.stateByNumber.size() && run.stateByNumber[number] != nullptr) return *static_cast<T*>(run.stateByNumber[number]);
    auto it = run.state.find(std::type_index(typeid(T)));
    if (it == run.state.end()) {
        it = run.state.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
    }
    if (number >= run.stateByNumber.size()) run.stateByNumber.resize(number + 1, nullptr);
    run.stateByNumber[number] = it->second.get();
    return *static_cast<T*>(it->second.get());
}

void AddExitProc(std::function<void()> proc);  // run in reverse order at every end
[[noreturn]] void Halt(int code);
[[noreturn]] void RunError(int code);

int ParamCount();
std::string ParamStr(int i);  // 0: the program's name; past the count: ""

}  // namespace vpc

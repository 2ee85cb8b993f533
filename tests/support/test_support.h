// Helpers for tests: a powered-on machine with a package folder, and running code as a program.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace vpc::test {

// A machine powered on at noon, current for the lifetime of the object.
struct TestMachine {
    TestMachine();
    ~TestMachine();
    Machine m;
    MachineScope scope;
};

// Run body as the entry of a program named "TEST.EXE" with the given command tail; returns the
// exit code.
int RunAsProgram(const std::function<void()>& body, const std::string& tail = "");

// Run body as a program that has started graphics on the 256-colour driver, the way the
// programs do (the driver installed with DetectGraphMode, automatic detection).
int RunInVgaProgram(const std::function<void()>& body);

// The bytes of a host file, or nothing when it cannot be read; and a host file written whole.
std::optional<std::vector<uint8_t>> ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A fresh empty folder under the test temp area.
std::string MakeTempDir(const std::string& tag);

// Run a built program executable headless; returns its exit code.
int RunExecutable(const std::string& exe, const std::string& args);

std::string PackageDir();
std::string BinaryDir();
std::string SourceDir();

}  // namespace vpc::test

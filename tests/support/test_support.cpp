#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include "platform/bgi.h"
#include "runtime/blit.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace vpc::test {

namespace {

thread_local const std::function<void()>* currentBody = nullptr;

void BodyEntry() { (*currentBody)(); }

}  // namespace

TestMachine::TestMachine() : scope(m) { PowerOn(m, 12ull * 3600 * kPitHz / 65536); }
TestMachine::~TestMachine() = default;

int RunAsProgram(const std::function<void()>& body, const std::string& tail) {
    const std::function<void()>* previous = currentBody;
    currentBody = &body;
    ProgramInfo info{"TEST.EXE", BodyEntry};
    int code = RunProgramEntry(info, tail);
    currentBody = previous;
    return code;
}

int RunInVgaProgram(const std::function<void()>& body) {
    return RunAsProgram([&] {
        InstallUserDriver("SVGA256", DetectGraphMode);
        int16_t driver = 0, mode = 0;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
        body();
    });
}

std::optional<std::vector<uint8_t>> ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("vpc-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

int RunExecutable(const std::string& exe, const std::string& args) {
    std::string cmd = BinaryDir() + "/" + exe + " --headless " + args;
    int status = std::system(cmd.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string PackageDir() { return PACKAGE_DIR; }
std::string BinaryDir() { return BINARY_DIR; }
std::string SourceDir() { return SOURCE_DIR; }

}  // namespace vpc::test

/*
 * Plays voice samples through a driver reached only by CallDriver, which puts the function number
 * in BX. The calls share one per-program state: VoiceInit must succeed before play or stop reaches
 * the driver, and VoiceDone closes that window. The driver writes the status word held in this
 * state by itself, and that is how the end of a sample is noticed. Loaded blocks belong to the
 * caller until FreeVoiceSample, which checks the last block played before it releases memory.
 */
#include "sound/voice.h"

#include <cstring>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/quiet_file_errors.h"
#include "platform/rtl.h"
#include "platform/voice_driver.h"

namespace {

constexpr uint8_t kWaitVector = 0x90;
constexpr int kWaitReads = 16;

// Driver functions (BX).
constexpr uint16_t kFnInitialise = 3;
constexpr uint16_t kFnStatusWord = 5;
constexpr uint16_t kFnOutput = 6;
constexpr uint16_t kFnStop = 8;
constexpr uint16_t kFnTerminate = 9;

struct VoiceUnitState {
    bool present = false;        // VoiceInit found the card
    bool driverReady = false;    // between VoiceInit and VoiceDone
    VoiceWaitForm form = VoiceWaitForm::kOwnWaitLoop;
    bool waitHooked = false;
    vpc::Vector savedWaitVector;
    uint16_t statusWord = 0;     // written by the driver
    const uint8_t* lastPlayed = nullptr;  // the block the driver was last handed
};

VoiceUnitState& Unit() { return vpc::ProgramState<VoiceUnitState>(); }

// A far call into the driver: the call path is the yield point.
vpc::Regs CallDriver(uint16_t function, uint8_t* ptr = nullptr, size_t len = 0) {
    vpc::Yield(vpc::kBiosCallCostNs);
    vpc::Regs r;
    r.bx = function;
    r.ptr = ptr;
    r.len = len;
    vpc::CtVoiceCall(r);
    return r;
}

// The flag lets both a failed VoiceInit and VoiceDone call this in either form; without it a
// second call would install the emptied vector.
void RestoreWaitVector(VoiceUnitState& u) {
    if (!u.waitHooked) return;
    vpc::SetIntVec(kWaitVector, u.savedWaitVector);
    u.savedWaitVector = vpc::Vector{};
    u.waitHooked = false;
}

// The file's size in bytes, or -1 when it cannot be opened.
int64_t OpenForReading(vpc::DosFile& file, const std::string& name) {
    vpc::Assign(file, name);
    if (!vpc::Reset(file, 1)) return -1;
    return vpc::FileSize(file);
}

}  // namespace

bool VoiceInit(VoiceWaitForm form) {
    VoiceUnitState& u = Unit();
    if (u.driverReady) return true;
    u.form = form;
    if (form == VoiceWaitForm::kWaitThroughInt90) {
        // Hooked before the initialise call, so a wait inside that call already finds the handler.
        u.savedWaitVector = vpc::GetIntVec(kWaitVector);
        vpc::SetIntVec(kWaitVector, vpc::MakeVector(VoiceWaitHook));
        u.waitHooked = true;
    }
    if (CallDriver(kFnInitialise).ax != 0) {
        RestoreWaitVector(u);
        u.present = false;
        return false;
    }
    // Cleared before the driver learns its address; from then on the driver may change it at any
    // yield.
    u.statusWord = 0;
    CallDriver(kFnStatusWord, reinterpret_cast<uint8_t*>(&u.statusWord), sizeof u.statusWord);
    u.driverReady = true;
    u.present = true;
    return true;
}

void VoicePlay(const VoiceSample& sample) {
    VoiceUnitState& u = Unit();
    if (!u.driverReady) return;
    uint8_t* blocks = nullptr;
    size_t len = 0;
    // A 1000-byte sample hands over 974 bytes; one of 26 bytes still makes the call, with null and
    // length 0.
    if (sample.data != nullptr && sample.size > kVoiceHeaderBytes) {
        blocks = sample.data + kVoiceHeaderBytes;
        len = sample.size - kVoiceHeaderBytes;
    }
    // Keeps the start of the block, not the address past the header, because FreeVoiceSample
    // compares it with sample.data.
    u.lastPlayed = sample.data;
    CallDriver(kFnOutput, blocks, len);
}

void VoiceStop() {
    if (!Unit().driverReady) return;
    CallDriver(kFnStop);
}

void VoiceDone() {
    VoiceUnitState& u = Unit();
    if (u.driverReady) CallDriver(kFnTerminate);
    u.driverReady = false;
    u.lastPlayed = nullptr;
    u.statusWord = 0;
    // Comes after the terminate call, so the hook is in place for as long as the driver runs.
    RestoreWaitVector(u);
}

uint16_t VoiceStatusWord() {
    // the driver changes the word at yield points: a busy wait must let time pass
    vpc::Yield(vpc::kPollCostNs, vpc::YieldKind::Poll);
    return Unit().statusWord;
}

bool VoicePresent() { return Unit().present; }

void VoiceWaitHook(vpc::Regs& r) {
    uint8_t value = 0;
    // Reads of FFh, 80h, 2Ah end at the third with AL = 2Ah; the limit keeps a port that stays
    // busy from hanging the wait.
    for (int i = 0; i < kWaitReads; ++i) {
        value = vpc::PortIn(r.dx);
        if ((value & 0x80) == 0) break;
    }
    r.setAl(value);
}

VoiceSample LoadVoiceSample(const std::string& name, uint32_t extraZeros) {
    QuietFileErrors quiet;
    vpc::DosFile file;
    const int64_t size = OpenForReading(file, name);
    if (size < 0) return VoiceSample{};
    VoiceSample sample;
    // Each part is tested by itself, so the sum is at most 130560 and cannot overflow; a file too
    // large skips to the close and returns no data.
    if (size <= kMaxVoiceFileBytes && extraZeros <= kMaxVoiceFileBytes) {
        const uint32_t fileBytes = static_cast<uint32_t>(size);
        sample.size = fileBytes + extraZeros;
        sample.data = static_cast<uint8_t*>(vpc::GetMem(sample.size));
        vpc::BlockRead(file, sample.data, fileBytes);
    }
    vpc::Close(file);
    return sample;
}

VoiceSample LoadVoiceSampleBytes(const std::string& name, uint32_t fileBytes, uint32_t extraZeros) {
    if (fileBytes > kMaxVoiceFileBytes || extraZeros > kMaxVoiceFileBytes) return VoiceSample{};
    QuietFileErrors quiet;
    VoiceSample sample;
    sample.size = fileBytes + extraZeros;
    // Allocated before the file is opened, unlike in LoadVoiceSample, so the sample has its full
    // size even when the file is missing.
    sample.data = static_cast<uint8_t*>(vpc::GetMem(sample.size));
    vpc::DosFile file;
    if (OpenForReading(file, name) >= 0) {
        vpc::BlockRead(file, sample.data, fileBytes);
        vpc::Close(file);
    }
    return sample;
}

void FreeVoiceSample(VoiceSample& sample) {
    if (sample.data == nullptr) return;
    VoiceUnitState& u = Unit();
    if (u.lastPlayed == sample.data) {
        if (u.driverReady && VoiceStatusWord() != 0) VoiceStop();
        // Forgotten here so that a later block at the same address is not taken for the one
        // played.
        u.lastPlayed = nullptr;
    }
    vpc::FreeMem(sample.data, sample.size);
    sample = VoiceSample{};
}

#include "sound/recorder.h"

#include <cstring>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/quiet_file_errors.h"
#include "platform/read_file.h"
#include "platform/rtl.h"

namespace {

struct SessionRecorderState {
    vpc::DosFile file;
    uint8_t* buffer = nullptr;  // kSessionLogBytes, or null while not open
    uint16_t count = 0;
    bool complete = false;      // a group did not fit: nothing more is stored
};

struct SessionReaderState {
    uint8_t* buffer = nullptr;  // kSessionLogBytes, or null while not open
    uint16_t count = 0;
    uint16_t position = 0;      // bytes delivered; the next one is buffer[position]
    bool ended = false;         // a read has found no more data
    uint8_t endValue = kReaderEndOfData;
};

SessionRecorderState& Recorder() { return vpc::ProgramState<SessionRecorderState>(); }
SessionReaderState& Reader() { return vpc::ProgramState<SessionReaderState>(); }

// Stores the codes if all of them fit. The caller holds the timer off.
void Append(SessionRecorderState& r, const uint8_t* codes, uint16_t count) {
    if (r.buffer == nullptr || r.complete) return;
    if (count > kSessionLogBytes - r.count) {
        // a single code finds the log full; a group that would be cut ends the log instead
        if (count > 1) r.complete = true;
        return;
    }
    std::memcpy(r.buffer + r.count, codes, count);
    r.count = static_cast<uint16_t>(r.count + count);
}

}  // namespace

void RecorderOpen(const std::string& name) {
    SessionRecorderState& r = Recorder();
    QuietFileErrors quiet;
    if (vpc::IsOpen(r.file)) vpc::Close(r.file);
    if (r.buffer == nullptr) r.buffer = static_cast<uint8_t*>(vpc::GetMem(kSessionLogBytes));
    {
        vpc::InterruptsOff off;
        r.count = 0;
        r.complete = false;
    }
    if (name.empty()) return;
    vpc::Assign(r.file, name);
    vpc::Rewrite(r.file, 1);
}

void RecorderPut(uint8_t code) {
    vpc::InterruptsOff off;
    Append(Recorder(), &code, 1);
}

void RecorderPutGroup(const uint8_t* codes, uint16_t count) {
    if (codes == nullptr || count == 0) return;
    vpc::InterruptsOff off;
    Append(Recorder(), codes, count);
}

void RecorderPutGroup(std::initializer_list<uint8_t> codes) {
    if (codes.size() > kSessionLogBytes) {
        vpc::InterruptsOff off;
        Recorder().complete = true;
        return;
    }
    RecorderPutGroup(codes.begin(), static_cast<uint16_t>(codes.size()));
}

void RecorderClose() {
    SessionRecorderState& r = Recorder();
    QuietFileErrors quiet;
    uint8_t* buffer = nullptr;
    uint16_t count = 0;
    {
        // the timer handler may still append: take the buffer away from it first
        vpc::InterruptsOff off;
        buffer = r.buffer;
        count = r.count;
        r.buffer = nullptr;
        r.count = 0;
    }
    if (vpc::IsOpen(r.file)) {
        if (buffer != nullptr && count > 0) vpc::BlockWrite(r.file, buffer, count);
        vpc::Close(r.file);
    }
    vpc::FreeMem(buffer, kSessionLogBytes);
}

uint16_t RecorderCount() { return Recorder().count; }

void ReaderOpen(const std::string& name) {
    SessionReaderState& r = Reader();
    QuietFileErrors quiet;
    if (r.buffer == nullptr) r.buffer = static_cast<uint8_t*>(vpc::GetMem(kSessionLogBytes));
    r.count = 0;
    r.position = 0;
    r.ended = false;
    if (name.empty()) return;
    const uint32_t got = vpc::ReadFileInto(name, r.buffer, kSessionLogBytes);
    r.count = static_cast<uint16_t>(got < kSessionLogBytes ? got : kSessionLogBytes);
}

uint8_t ReaderNext() {
    SessionReaderState& r = Reader();
    if (!r.ended && r.buffer != nullptr && r.position < r.count) return r.buffer[r.position++];
    r.ended = true;
    return r.endValue;
}

void ReaderUnread() {
    SessionReaderState& r = Reader();
    if (!r.ended && r.position > 0) --r.position;
}

bool ReaderAtEnd() { return Reader().ended; }

void ReaderSetEndValue(uint8_t value) {
    Reader().endValue = value;
}

void ReaderFree() {
    SessionReaderState& r = Reader();
    vpc::FreeMem(r.buffer, kSessionLogBytes);
    r.buffer = nullptr;
    r.count = 0;
    r.position = 0;
    r.ended = true;
}

// The WAV file is written as it is rendered; its two size fields are filled in at the end.
// Bytes are written little-endian one by one, so the file does not depend on the host.
#include "host/wav.h"

#include <algorithm>

namespace vpc {

namespace {

constexpr size_t kHeaderBytes = 44;
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;
constexpr uint64_t kRenderStepNs = 1'000'000'000;

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

std::vector<uint8_t> Header(uint32_t rate, uint32_t dataBytes) {
    std::vector<uint8_t> h;
    h.reserve(kHeaderBytes);
    PutTag(h, "RIFF");
    Put32(h, 36 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, 16);        // size of the format chunk
    Put16(h, 1);         // PCM
    Put16(h, 1);         // mono
    Put32(h, rate);
    Put32(h, rate * 2);  // bytes a second
    Put16(h, 2);         // bytes a frame
    Put16(h, 16);        // bits a sample
    PutTag(h, "data");
    Put32(h, dataBytes);
    return h;
}

}  // namespace

WavSink::WavSink(const std::string& path, int rate) : renderer_(rate) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        failed_ = true;
        return;
    }
    const std::vector<uint8_t> h = Header(static_cast<uint32_t>(renderer_.rate()), 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) {
        std::fclose(file_);
        file_ = nullptr;
        failed_ = true;
    }
}

WavSink::~WavSink() { Finish(); }

void WavSink::Push(const AudioEvent& e) {
    if (finished_) return;
    renderer_.Push(e);
    lastEventAt_ = std::max(lastEventAt_, e.at);
}

void WavSink::AdvanceTo(uint64_t t) {
    if (finished_ || t <= reached_) return;
    // a headless clock can jump far: render a second at a time to bound the buffers
    while (reached_ < t) {
        reached_ = std::min(t, reached_ + kRenderStepNs);
        renderer_.RenderUntil(reached_, buffer_);
        WriteSamples();
    }
}

void WavSink::WriteSamples() {
    if (buffer_.empty()) return;
    if (file_ != nullptr) {
        bytes_.clear();
        bytes_.reserve(buffer_.size() * 2);
        for (int16_t s : buffer_) Put16(bytes_, static_cast<uint16_t>(s));
        if (std::fwrite(bytes_.data(), 1, bytes_.size(), file_) != bytes_.size()) {
            std::fclose(file_);
            file_ = nullptr;
            failed_ = true;
        }
    }
    samples_ += buffer_.size();
    buffer_.clear();
}

void WavSink::Finish() {
    if (finished_) return;
    AdvanceTo(std::max(reached_, lastEventAt_));
    finished_ = true;
    if (file_ == nullptr) return;
    const uint64_t dataBytes = std::min<uint64_t>(samples_ * 2, kMaxDataBytes);
    const std::vector<uint8_t> h =
        Header(static_cast<uint32_t>(renderer_.rate()), static_cast<uint32_t>(dataBytes));
    if (std::fseek(file_, 0, SEEK_SET) != 0 ||
        std::fwrite(h.data(), 1, h.size(), file_) != h.size()) {
        failed_ = true;
    }
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
}

}  // namespace vpc

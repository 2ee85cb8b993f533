// The unit keeps, per program, its driver, the vectors it replaced and the attenuation that the
// volume hook reads. The hook and the driver's entries hold that state only weakly, so nothing
// of a program outlives it.
#include "sound/music_unit.h"

#include <memory>

#include "platform/machine.h"
#include "platform/programs.h"
#include "sound/music_driver.h"

namespace {

struct VolumeHookData {
    uint8_t attenuation = 0;
};

struct MusicUnitState {
    bool present = false;
    bool installed = false;
    std::shared_ptr<MusicDriver> driver;
    std::shared_ptr<VolumeHookData> hookData;
    vpc::Vector saved61, saved62, saved65;
};

MusicUnitState& Unit() { return vpc::ProgramState<MusicUnitState>(); }

uint16_t CallDriver(uint16_t service, const uint8_t* song = nullptr, uint32_t size = 0) {
    vpc::Regs r;
    r.ax = service;
    r.ptr = const_cast<uint8_t*>(song);  // the driver only reads the image
    r.len = size;
    vpc::Intr(kMusicServiceInt, r);
    return r.ax;
}

// Interrupt 65h: the driver hands over a note volume (0-127); the attenuation comes off it,
// down to 0. The result is written back and returned in AL.
void MusicVolumeHook(const VolumeHookData& data, vpc::Regs& r) {
    uint8_t volume = r.ptr && r.len >= 1 ? r.ptr[0] : r.al();
    volume = volume > data.attenuation ? static_cast<uint8_t>(volume - data.attenuation) : 0;
    if (r.ptr && r.len >= 1) r.ptr[0] = volume;
    r.setAl(volume);
}

}  // namespace

bool MusicInit() {
    MusicUnitState& u = Unit();
    if (u.installed) return u.present;
    if (!AdlibDetect()) {
        u.present = false;
        return false;
    }
    u.driver = NewMusicDriver();
    u.hookData = std::make_shared<VolumeHookData>();
    u.saved61 = vpc::GetIntVec(kMusicInstallInt);
    u.saved62 = vpc::GetIntVec(kMusicServiceInt);
    u.saved65 = vpc::GetIntVec(kMusicVolumeHookInt);
    u.installed = true;
    vpc::AddExitProc(MusicDone);
    vpc::SetIntVec(kMusicInstallInt, u.driver->installEntry);
    vpc::Regs r;
    vpc::Intr(kMusicInstallInt, r);
    u.hookData->attenuation = 0;
    CallDriver(kMusicReset);
    u.present = true;
    std::weak_ptr<VolumeHookData> weak = u.hookData;
    vpc::SetIntVec(kMusicVolumeHookInt, vpc::MakeVector([weak](vpc::Regs& regs) {
                       if (auto data = weak.lock()) MusicVolumeHook(*data, regs);
                   }));
    return true;
}

bool MusicPresent() { return Unit().present; }

// Without the chip there is no driver to call: nothing plays, and nothing is ever playing.
void MusicPlay(const uint8_t* song, uint32_t size, bool loop) {
    if (!Unit().present) return;
    MusicSetAttenuation(0);
    CallDriver(kMusicStart, song, size);
    CallDriver(loop ? kMusicRepeatOn : kMusicRepeatOff);
}

void MusicStop() {
    if (!Unit().present) return;
    CallDriver(kMusicStopSong);
    CallDriver(kMusicReset);
}

bool MusicFinished() {
    if (!Unit().present) return true;
    return (CallDriver(kMusicStatus) & 0xFF) == 0;
}

void MusicSetAttenuation(uint8_t value) {
    MusicUnitState& u = Unit();
    if (!u.hookData) return;
    u.hookData->attenuation = value <= kMaxAttenuation ? value : kMaxAttenuation;
}

uint8_t MusicAttenuation() {
    const MusicUnitState& u = Unit();
    return u.hookData ? u.hookData->attenuation : 0;
}

void MusicDone() {
    MusicUnitState& u = Unit();
    if (!u.installed) return;
    u.installed = false;
    if (u.driver->timerInstalled) CallDriver(kMusicStopSong);
    vpc::SetIntVec(kMusicServiceInt, u.saved62);
    vpc::SetIntVec(kMusicVolumeHookInt, u.saved65);
    vpc::SetIntVec(kMusicInstallInt, u.saved61);
}

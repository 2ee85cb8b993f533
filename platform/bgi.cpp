// The graphics library's session: user drivers, start-up and shut-down, the result code, and
// the settings that drawing uses (colours, line and fill styles, viewport, position).

#include "platform/bgi.h"

#include <cctype>
#include <cstring>

#include "platform/bgi_state.h"
#include "platform/programs.h"
#include "platform/video.h"

namespace vpc {

namespace bgi {

BgiState& State() { return ProgramState<BgiState>(); }

// With no adapter the result is 0, which GetMaxColor also returns after CloseGraph.
uint16_t MaxColour(Adapter a) {
    switch (a) {
        case Adapter::Vga256: return 255;
        case Adapter::Cga4: return 3;
        case Adapter::None: break;
    }
    return 0;
}

// With 256 colours only the low byte counts, so 256 draws as 0. Otherwise 0 to 3 pass unchanged, 5
// becomes 1 and 8 becomes 3.
uint8_t DeviceColour(uint16_t colour) {
    if (State().adapter == Adapter::Vga256) return static_cast<uint8_t>(colour & 0xFF);
    if (colour <= 3) return static_cast<uint8_t>(colour);
    // Keep colours above the mode's range visible: only a multiple of 4 would map to the
    // background, so it takes the brightest colour instead.
    const uint8_t low = static_cast<uint8_t>(colour & 3);
    return low != 0 ? low : 3;
}

// With clipping off, the limit is the default rectangle, the same one SetDefaults gives the
// viewport.
Rect ClipRect() {
    const BgiState& s = State();
    if (s.clip) return s.viewport;
    return Rect{};
}

}  // namespace bgi

namespace {

using bgi::Adapter;
using bgi::BgiState;
using bgi::State;

// The linked driver images: what RegisterBGIdriver is handed.
struct DriverImage {
    // Links an installed driver to its adapter: the name is matched against the user driver list,
    // while the image itself is recognised by its address.
    const char* name;
    Adapter adapter;
};
constexpr DriverImage kSvga256Image{"SVGA256", Adapter::Vga256};
constexpr DriverImage kCgaImage{"CGA", Adapter::Cga4};

// Compares without regard to case. The lengths must be equal, so a name that merely starts with
// the other does not match.
bool SameName(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // The casts matter because toupper is undefined for negative char values.
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A name may be installed without a linked image; it gives None here, and InitGraph then fails
// with grFileNotFound.
Adapter LinkedAdapter(const std::string& name) {
    if (SameName(name, kSvga256Image.name)) return Adapter::Vga256;
    if (SameName(name, kCgaImage.name)) return Adapter::Cga4;
    return Adapter::None;
}

// Returns the position in the list, or -1. Driver numbers are this position plus kFirstUserDriver,
// so the order of the list must not change.
int FindUserDriver(const std::string& name) {
    const BgiState& s = State();
    for (size_t i = 0; i < s.userDrivers.size(); ++i) {
        if (SameName(s.userDrivers[i].name, name.c_str())) return static_cast<int>(i);
    }
    return -1;
}

// The adapter must be set before this call, because the drawing and fill colours start at its
// highest colour.
void SetDefaults(BgiState& s) {
    const uint16_t maxColour = bgi::MaxColour(s.adapter);
    s.colour = maxColour;
    s.lineStyle = SolidLn;
    s.linePattern = 0xFFFF;
    s.thickness = NormWidth;
    s.fillStyle = SolidFill;
    s.fillColour = maxColour;
    s.userPattern.fill(0xFF);
    s.viewport = bgi::Rect{};
    s.clip = true;
    s.cpX = 0;
    s.cpY = 0;
}

// The caller gets the code twice, in its driver variable and through GraphResult. All failures
// come before the mode switch, so the screen and any running session stay as they were.
void FailInit(int16_t& driver, int16_t code) {
    State().result = code;
    driver = code;
}

}  // namespace

// --- drivers and session -------------------------------------------------------------------

int16_t InstallUserDriver(const std::string& name, DetectRoutine detect) {
    BgiState& s = State();
    const int existing = FindUserDriver(name);
    if (existing >= 0) {
        // Installing a known name again replaces its detect routine and keeps its number, so
        // numbers already handed out stay valid and the list does not grow.
        s.userDrivers[static_cast<size_t>(existing)].detect = detect;
        return static_cast<int16_t>(kFirstUserDriver + existing);
    }
    // A full list refuses new names only; a known one was already handled above.
    if (static_cast<int>(s.userDrivers.size()) >= kMaxUserDrivers) {
        s.result = grError;
        return grError;
    }
    s.userDrivers.push_back(bgi::UserDriver{name, detect});
    return static_cast<int16_t>(kFirstUserDriver + static_cast<int>(s.userDrivers.size()) - 1);
}

const void* Svga256DriverImage() { return &kSvga256Image; }
const void* CgaDriverImage() { return &kCgaImage; }

// The pointer is compared with the two linked images and never read, so any other address gives
// grInvalidDriver. Nothing is stored on success: the call confirms that the image's name is
// installed and returns its driver number.
int16_t RegisterBGIdriver(const void* driverImage) {
    const DriverImage* image = nullptr;
    if (driverImage == &kSvga256Image) image = &kSvga256Image;
    if (driverImage == &kCgaImage) image = &kCgaImage;
    const int index = image ? FindUserDriver(image->name) : -1;
    if (index < 0) {
        State().result = grInvalidDriver;
        return grInvalidDriver;
    }
    return static_cast<int16_t>(kFirstUserDriver + index);
}

// Driver 0 tries the detect routines in order of installation and takes the first result that is
// not negative as the mode. Any other value must be the number of an installed driver, and then
// the caller's mode is used.
void InitGraph(int16_t& driver, int16_t& mode, const std::string& /*path*/) {
    BgiState& s = State();
    int index = -1;
    int16_t chosenMode = mode;
    if (driver == 0) {
        for (size_t i = 0; i < s.userDrivers.size() && index < 0; ++i) {
            // A driver without a detect routine can be chosen only by its number.
            if (!s.userDrivers[i].detect) continue;
            const int16_t detected = s.userDrivers[i].detect();
            if (detected >= 0) {
                index = static_cast<int>(i);
                chosenMode = detected;
            }
        }
        if (index < 0) return FailInit(driver, grNotDetected);
    } else {
        index = driver - kFirstUserDriver;
        if (index < 0 || index >= static_cast<int>(s.userDrivers.size())) return FailInit(driver, grInvalidDriver);
    }
    const Adapter adapter = LinkedAdapter(s.userDrivers[static_cast<size_t>(index)].name);
    if (adapter == Adapter::None) return FailInit(driver, grFileNotFound);
    // Mode 0 is the only one accepted, whether detected or given by the caller.
    if (chosenMode != 0) return FailInit(driver, grInvalidMode);

    // BIOS modes 13h and 04h are both 320 by 200, with 256 and 4 colours.
    SetVideoMode(Pc(), adapter == Adapter::Vga256 ? 0x13 : 0x04);
    // Stored before SetDefaults, which takes the colours from it.
    s.adapter = adapter;
    SetDefaults(s);
    ClearDevice();
    s.result = grOk;
    // A caller that passed 0 learns here which driver was chosen.
    driver = static_cast<int16_t>(kFirstUserDriver + index);
    mode = 0;
}

// Reading resets the code to grOk, so a second call no longer shows the error; keep the value if
// it is needed twice.
int16_t GraphResult() {
    BgiState& s = State();
    const int16_t r = s.result;
    s.result = grOk;
    return r;
}

// Does nothing when no session is open, so a repeated call does not switch the mode again. Mode
// 03h is the 80-column colour text mode.
void CloseGraph() {
    BgiState& s = State();
    if (s.adapter == Adapter::None) return;
    SetVideoMode(Pc(), 0x03);
    s.adapter = Adapter::None;
}

// --- settings -------------------------------------------------------------------------------

int16_t GetMaxX() { return bgi::Active() ? static_cast<int16_t>(kScreenWidth - 1) : int16_t{0}; }
int16_t GetMaxY() { return bgi::Active() ? static_cast<int16_t>(kScreenHeight - 1) : int16_t{0}; }
int16_t GetX() { return State().cpX; }
int16_t GetY() { return State().cpY; }

// Both corners belong to the viewport, so x1 = x2 is allowed and is one pixel wide. A rejected
// call sets grError and keeps the old viewport, clipping and position; an accepted one moves the
// position to 0, 0.
void SetViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip) {
    BgiState& s = State();
    if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2) {
        s.result = grError;
        return;
    }
    s.viewport = bgi::Rect{x1, y1, x2, y2};
    s.clip = clip;
    s.cpX = 0;
    s.cpY = 0;
}

void SetColor(uint16_t colour) { State().colour = colour; }
uint16_t GetColor() { return State().colour; }
uint16_t GetMaxColor() { return bgi::MaxColour(State().adapter); }

void MoveTo(int16_t x, int16_t y) {
    BgiState& s = State();
    s.cpX = x;
    s.cpY = y;
}

void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness) {
    static constexpr uint16_t kPatterns[4] = {0xFFFF, 0xCCCC, 0xFF18, 0xF0F0};  // solid, dotted, center, dashed
    BgiState& s = State();
    // This check also keeps the table index below in range.
    if (style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
        s.result = grError;
        return;
    }
    s.lineStyle = style;
    // The pattern argument counts only for UserBitLn; the other styles take theirs from the table.
    s.linePattern = style == UserBitLn ? pattern : kPatterns[style];
    s.thickness = thickness;
}

void GetLineSettings(LineSettingsType& settings) {
    const BgiState& s = State();
    settings = LineSettingsType{s.lineStyle, s.linePattern, s.thickness};
}

// The stored user pattern is not touched, so UserFill here goes with the bytes last given to
// SetFillPattern, or with the all-ones default.
void SetFillStyle(uint16_t pattern, uint16_t colour) {
    BgiState& s = State();
    if (pattern > UserFill) {
        s.result = grError;
        return;
    }
    s.fillStyle = pattern;
    s.fillColour = colour;
}

void SetFillPattern(const FillPatternType pattern, uint16_t colour) {
    BgiState& s = State();
    // The bytes are copied, so the caller may reuse its array. An array parameter is really a
    // pointer, hence the size is taken from userPattern.
    std::memcpy(s.userPattern.data(), pattern, s.userPattern.size());
    s.fillStyle = UserFill;
    s.fillColour = colour;
}

// Returns the stored user pattern even while another fill style is in force.
void GetFillPattern(FillPatternType pattern) {
    std::memcpy(pattern, State().userPattern.data(), State().userPattern.size());
}

void GetFillSettings(FillSettingsType& settings) {
    const BgiState& s = State();
    settings = FillSettingsType{s.fillStyle, s.fillColour};
}

}  // namespace vpc

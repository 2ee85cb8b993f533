// The program's thread does everything here: it polls and waits for SDL events, renders and
// presents. Presenting never waits for the display's vertical blank, so a slow display cannot
// hold the machine back; frames that show nothing new are not presented again, and a change
// made in answer to input is presented as soon as the program waits again. On the software
// path SDL's software renderer scales the picture straight into the window's frame buffer (the
// frame buffer itself not handed to OpenGL either).
#include "host/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/picture_scale.h"
#include "platform/machine.h"

namespace vpc {

namespace {

// The picture's proportion: 320 x 200 pixels shown 4:3.
constexpr int kPictureW = kScreenWidth;
constexpr int kPictureH = 240;

// Frames come at 70 Hz of machine time, give or take the few milliseconds by which machine time
// runs ahead of the host clock or a wake-up comes late. A frame closer than half a refresh to the
// start of the last present is skipped (two presents for one refresh); one that comes a little
// early after a late or slow present is shown, not left to the refresh after it.
constexpr auto kMinPresentGap = std::chrono::microseconds(static_cast<int64_t>(kFrameNs / 2000));

// A frame is rendered again at least this often (in frames) even when nothing it is made of
// seems changed.
constexpr int kForcedRenderEvery = 70;

// Mouse motion: one mickey per step of the mouse driver's 640 x 200 virtual screen at its
// default ratios (8 mickeys per 8 pixels across, 16 per 8 pixels down), so that the driver's
// position follows the host pointer across the picture.
constexpr int64_t kMickeysAcross = 640;
constexpr int64_t kMickeysDown = 400;

// The longest single wait for events: the machine always asks again soon (its next refresh),
// this only bounds a wait for a far machine time.
constexpr uint64_t kMaxWaitMs = 100;

uint8_t ButtonBit(uint8_t sdlButton) {
    if (sdlButton == SDL_BUTTON_LEFT) return 1;
    if (sdlButton == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

bool IsEnter(SDL_Scancode sc) { return sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER; }

// 32-bit pixels laid out as the frame's (0x00RRGGBB), so it can be written straight in.
bool IsXrgb(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0xFF0000 && f.Gmask == 0xFF00 && f.Bmask == 0xFF;
}

}  // namespace

// Everything the display is made of: what RenderFrame reads, and the graphics controller too
// (should RenderFrame ever read more of the machine, it belongs here). A program that waits for
// a key keeps showing the same picture; comparing these 82 KB is far cheaper than rendering
// 128000 pixels 70 times a second.
struct DisplayInputs {
    VideoMode mode = VideoMode::Text;
    std::array<uint8_t, 768> dac{};
    std::array<uint8_t, 32> crtc{};
    std::array<uint8_t, 16> gc{};
    std::array<uint8_t, 65536> vga{};
    std::array<uint8_t, 16384> cga{};

    bool SameAs(const Machine& m) const {
        return mode == m.mode && dac == m.dac && crtc == m.crtc && gc == m.gc && vga == m.vga && cga == m.cga;
    }
    void Take(const Machine& m) {
        mode = m.mode;
        dac = m.dac;
        crtc = m.crtc;
        gc = m.gc;
        vga = m.vga;
        cga = m.cga;
    }
};

PictureRect FitPicture(int outW, int outH, bool integerScale) {
    if (integerScale) {
        const int k = std::min(outW / kPictureW, outH / kPictureH);
        if (k >= 1) return PictureRect{(outW - k * kPictureW) / 2, (outH - k * kPictureH) / 2, k * kPictureW, k * kPictureH};
        // smaller than one whole multiple: fall back to the plain fit
    }
    int w = outW;
    int h = outW * kPictureH / kPictureW;
    if (h > outH) {
        h = outH;
        w = outH * kPictureW / kPictureH;
    }
    return PictureRect{(outW - w) / 2, (outH - h) / 2, w, h};
}

SdlHost::SdlHost(const SdlHostOptions& o)
    : options_(o),
      frame_(std::make_unique<Frame>()),
      shown_(std::make_unique<Frame>()),
      rendered_(std::make_unique<DisplayInputs>()) {
    options_.scale = std::clamp(options_.scale, 1, 16);
    shown_->fill(0);
}

SdlHost::~SdlHost() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlHost::Open() {
    // Alt+F4 belongs to the programs, not to the window.
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody sees would
    // run for ever, so those count as no window unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(wanted && std::strcmp(wanted, driver) == 0)) {
        std::fprintf(stderr, "SDL: no display (video driver %s)\n", driver);
        return false;
    }
    // the sound sink opens the sound subsystem and its device itself, only when it is used

    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPictureW * options_.scale, kPictureH * options_.scale, flags);
    if (!window_) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return false;
    }
    fullscreen_ = options_.fullscreen;
    SDL_SetWindowMinimumSize(window_, kPictureW, kPictureH);
    path_ = ChoosePresentation(options_.presentation);
    if (path_ == Presentation::Accelerated) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        path_ = Presentation::Software;
        // the window's own frame buffer, not an OpenGL texture (set before it is asked for)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        onSurface_ = surface && IsXrgb(*surface->format);
        if (!onSurface_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!onSurface_) {
        if (renderer_) {
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                         kScanLines);
        }
        if (!texture_) {
            std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
            return false;
        }
    }
    Present(std::chrono::steady_clock::now());
    return true;
}

std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions& options) {
    std::unique_ptr<SdlHost> host(new SdlHost(options));
    if (!host->Open()) return nullptr;
    return host;
}

void SdlHost::Present(std::chrono::steady_clock::time_point started) {
    if (onSurface_) PresentOnSurface();
    else PresentWithRenderer();
    lastPresent_ = started;
    needPresent_ = false;
    answerPending_ = false;
    ++presents_;
}

void SdlHost::PresentWithRenderer() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    const PictureRect r = FitPicture(w, h, options_.integerScale);
    const SDL_Rect dest{r.x, r.y, r.w, r.h};
    // the black bars; a picture that fills the output leaves none
    if (r.x != 0 || r.y != 0 || r.w != w || r.h != h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_UpdateTexture(texture_, nullptr, shown_->data(), kScreenWidth * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

// The software path scales the picture itself straight into the window's frame buffer (SDL's
// software renderer would scale into a texture and copy that again), and hands the display only
// the rows that changed; the whole window after anything that may have spoilt it.
void SdlHost::PresentOnSurface() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || !IsXrgb(*s->format)) return;
    const PictureRect r = FitPicture(s->w, s->h, options_.integerScale);
    const bool whole = needPresent_ || s != surface_ || s->w != surfaceW_ || s->h != surfaceH_;
    surface_ = s;
    surfaceW_ = s->w;
    surfaceH_ = s->h;
    if (whole && (r.x != 0 || r.y != 0 || r.w != s->w || r.h != s->h)) SDL_FillRect(s, nullptr, 0);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    auto* origin = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(r.y) * s->pitch + r.x * 4;
    const RowSpan rows = ScalePicture(*shown_, reinterpret_cast<uint32_t*>(origin), s->pitch, r.w, r.h,
                                      whole ? 0 : changedFirst_, whole ? kScanLines - 1 : changedLast_);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (rows.first <= rows.last) {
        const SDL_Rect band{r.x, r.y + rows.first, r.w, rows.last - rows.first + 1};
        SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }
}

bool SdlHost::RefreshWouldShowChange(const Machine& m) {
    return needPresent_ || !haveRendered_ || !rendered_->SameAs(m);
}

void SdlHost::OnFrame(Machine& m) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPresent_ < kMinPresentGap) return;
    if (!needPresent_ && haveRendered_ && ++unchangedFrames_ < kForcedRenderEvery && rendered_->SameAs(m)) return;
    Show(m, now);
}

void SdlHost::Show(Machine& m, std::chrono::steady_clock::time_point now) {
    unchangedFrames_ = 0;
    rendered_->Take(m);
    haveRendered_ = true;
    RenderFrame(m, *frame_);
    auto sameLine = [&](int y) {
        const size_t at = static_cast<size_t>(y) * kScreenWidth;
        return std::memcmp(frame_->data() + at, shown_->data() + at, kScreenWidth * sizeof(uint32_t)) == 0;
    };
    int first = 0;
    while (first < kScanLines && sameLine(first)) ++first;
    if (!needPresent_ && first == kScanLines) return;
    int last = kScanLines - 1;
    while (last > first && sameLine(last)) --last;
    changedFirst_ = first;
    changedLast_ = last;
    std::swap(frame_, shown_);
    Present(now);
}

void SdlHost::ToggleFullscreen() {
    const bool want = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = want;
    needPresent_ = true;
}

void SdlHost::QueueKeyBytes(Machine& m, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) QueueScanCode(b, m.now);
}

void SdlHost::QueueMouseMotion(Machine& m, int xrel, int yrel) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const PictureRect r = FitPicture(w, h, options_.integerScale);
    if (r.w <= 0 || r.h <= 0) return;
    mouseRestX_ += xrel * kMickeysAcross;
    mouseRestY_ += yrel * kMickeysDown;
    const int64_t dx = mouseRestX_ / r.w;
    const int64_t dy = mouseRestY_ / r.h;
    mouseRestX_ -= dx * r.w;
    mouseRestY_ -= dy * r.h;
    if (dx != 0 || dy != 0) QueueMouse(static_cast<int>(dx), static_cast<int>(dy), mouseButtons_, m.now);
}

bool SdlHost::HandleEvent(Machine& m, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            keyBytes_.clear();
            HostReleaseAll(keys_, keyBytes_);
            QueueKeyBytes(m, keyBytes_);
            return !keyBytes_.empty();
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            needPresent_ = true;
            return false;
        default:
            return false;
        }
    case SDL_KEYDOWN: {
        const SDL_Scancode sc = e.key.keysym.scancode;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0 || keys_.held[SDL_SCANCODE_LALT] ||
                         keys_.held[SDL_SCANCODE_RALT];
        if (alt && IsEnter(sc) && !keys_.held[static_cast<size_t>(sc)]) {
            // the window's own key: the program sees neither its make nor its break
            if (!e.key.repeat) ToggleFullscreen();
            return false;
        }
        keyBytes_.clear();
        HostKeyDown(keys_, sc, e.key.repeat != 0, keyBytes_);
        QueueKeyBytes(m, keyBytes_);
        return !keyBytes_.empty();
    }
    case SDL_KEYUP:
        keyBytes_.clear();
        HostKeyUp(keys_, e.key.keysym.scancode, keyBytes_);
        QueueKeyBytes(m, keyBytes_);
        return !keyBytes_.empty();
    case SDL_MOUSEMOTION:
        QueueMouseMotion(m, e.motion.xrel, e.motion.yrel);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const uint8_t bit = ButtonBit(e.button.button);
        if (bit == 0) return false;
        const uint8_t now = e.type == SDL_MOUSEBUTTONDOWN ? static_cast<uint8_t>(mouseButtons_ | bit)
                                                          : static_cast<uint8_t>(mouseButtons_ & ~bit);
        if (now == mouseButtons_) return false;
        mouseButtons_ = now;
        QueueMouse(0, 0, mouseButtons_, m.now);
        return true;
    }
    default:
        return false;
    }
}

bool SdlHost::TakeEvent(Machine& m, const SDL_Event& e) {
    const bool input = HandleEvent(m, e);
    if (input) answerPending_ = true;
    return input;
}

void SdlHost::Pump(Machine& m) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) TakeEvent(m, e);
}

uint64_t SdlHost::HostNow(const Machine& m) {
    const auto now = std::chrono::steady_clock::now();
    if (!clockStarted_) {
        clockStarted_ = true;
        clockStartHost_ = now;
        clockStartMachineNs_ = m.now;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - clockStartHost_).count();
    return clockStartMachineNs_ + static_cast<uint64_t>(std::max<int64_t>(0, elapsed));
}

void SdlHost::SleepUntil(Machine& m, uint64_t t) {
    // What the program drew in answer to input is shown when it waits again, not at the next
    // refresh: up to a refresh sooner.
    if (answerPending_ && RefreshWouldShowChange(m)) Show(m, std::chrono::steady_clock::now());
    for (;;) {
        const uint64_t h = HostNow(m);
        if (h >= t) return;
        // round up: waking a little late only makes the machine deliver what came due meanwhile
        const uint64_t ms = std::min<uint64_t>((t - h + 999'999) / 1'000'000, kMaxWaitMs);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(ms)) == 1 && TakeEvent(m, e)) {
            while (SDL_PollEvent(&e)) TakeEvent(m, e);  // take the rest of a burst too
            return;
        }
    }
}

}  // namespace vpc

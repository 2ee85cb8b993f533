// The window host: an SDL2 window that shows the machine's screen as a 4:3 picture, turns host
// keys and mouse into the machine's input, and lets machine time follow the host clock.
//
// The 320 x 400 scan lines of a frame are shown as a 4:3 picture (a 320 x 200 pixel is 1.2
// times taller than wide), centred and letterboxed in a resizable window; with integerScale the
// picture is the largest whole multiple of 320 x 240 that fits. Alt+Enter toggles full screen
// and is not passed to the program. Closing the window makes QuitRequested() true; the machine
// then ends every running program with exit code 0.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "host/sdl_present.h"
#include "host/sdl_keys.h"
#include "platform/host_interface.h"
#include "platform/video.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace vpc {

struct DisplayInputs;

struct SdlHostOptions {
    int scale = 3;              // the window starts at 320*scale x 240*scale
    bool fullscreen = false;    // start in full screen (on the desktop's resolution)
    bool integerScale = false;  // whole multiples of 320 x 240 only
    std::string title = "VPC";
    Presentation presentation = Presentation::Auto;  // see ChoosePresentation
};

// Where the picture goes in an output of w x h pixels.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};
PictureRect FitPicture(int outW, int outH, bool integerScale);

class SdlHost : public Host {
public:
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    void OnFrame(Machine& m) override;
    bool RefreshWouldShowChange(const Machine& m) override;
    void Pump(Machine& m) override;
    uint64_t HostNow(const Machine& m) override;
    void SleepUntil(Machine& m, uint64_t t) override;
    // The user closed the window (or the process got SIGINT/SIGTERM).
    bool QuitRequested() const override { return quit_; }
    bool Fullscreen() const { return fullscreen_; }
    // The path taken: Accelerated or Software.
    Presentation PresentationPath() const { return path_; }
    // Pictures presented so far.
    uint64_t Presents() const { return presents_; }

private:
    friend std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions&);
    explicit SdlHost(const SdlHostOptions& o);
    bool Open();
    // Returns true when the event gave the machine input (or asked it to stop).
    bool HandleEvent(Machine& m, const SDL_Event& e);
    // HandleEvent, noting input whose answer is to be shown early.
    bool TakeEvent(Machine& m, const SDL_Event& e);
    void QueueKeyBytes(Machine& m, const std::vector<uint8_t>& bytes);
    void QueueMouseMotion(Machine& m, int xrel, int yrel);
    void ToggleFullscreen();
    // Renders the machine's screen and presents it when it differs from what is shown.
    void Show(Machine& m, std::chrono::steady_clock::time_point now);
    void Present(std::chrono::steady_clock::time_point started);
    void PresentWithRenderer();
    void PresentOnSurface();

    SdlHostOptions options_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the frame, 320 x 400, for a renderer
    // The software path draws into the window's own surface when its pixels are laid out as
    // the frame's (else it takes SDL's software renderer); the surface last drawn on:
    bool onSurface_ = false;
    SDL_Surface* surface_ = nullptr;
    int surfaceW_ = 0, surfaceH_ = 0;
    int changedFirst_ = 0, changedLast_ = kScanLines - 1;  // the scan lines of the last change
    Presentation path_ = Presentation::Accelerated;

    std::unique_ptr<Frame> frame_;   // rendered at each refresh
    std::unique_ptr<Frame> shown_;   // what the texture holds
    std::unique_ptr<DisplayInputs> rendered_;  // what frame_ was last rendered from
    bool haveRendered_ = false;
    int unchangedFrames_ = 0;
    bool needPresent_ = true;        // the window must be drawn again (exposed, resized)
    bool answerPending_ = false;     // input came since the last present
    uint64_t presents_ = 0;
    std::chrono::steady_clock::time_point lastPresent_{};  // when the last present began

    // machine time follows the host clock from the first time the machine asks for it
    bool clockStarted_ = false;
    uint64_t clockStartMachineNs_ = 0;
    std::chrono::steady_clock::time_point clockStartHost_{};

    HostKeyboard keys_;
    std::vector<uint8_t> keyBytes_;
    int64_t mouseRestX_ = 0, mouseRestY_ = 0;  // motion not yet whole mickeys (scaled units)
    uint8_t mouseButtons_ = 0;

    bool fullscreen_ = false;
    bool quit_ = false;
};

// Opens the window; null when there is no display to open it on.
std::unique_ptr<Host> MakeSdlHost(const SdlHostOptions& options);

}  // namespace vpc

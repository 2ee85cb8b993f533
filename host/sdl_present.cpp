// Choosing the presentation path. The OpenGL renderer's name is read from a context on a hidden
// window of its own, so the program's window is never recreated for a different visual.
#include "host/sdl_present.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vpc {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// GL_RENDERER of the current OpenGL, empty when there is no OpenGL to ask.
std::string ProbeOpenGlRenderer() {
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string name;
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned);
        auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const unsigned char* s = get ? get(kGlRenderer) : nullptr) name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return name;
}

}  // namespace

std::optional<Presentation> ParsePresentation(std::string_view name) {
    if (name == "auto") return Presentation::Auto;
    if (name == "accelerated") return Presentation::Accelerated;
    if (name == "software") return Presentation::Software;
    return std::nullopt;
}

bool IsSoftwareOpenGl(std::string_view glRenderer) {
    // Mesa's three, Windows' OpenGL 1.1 and macOS's fallback
    constexpr std::array<std::string_view, 6> kSoftware{"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                                        "GDI Generic", "Apple Software Renderer"};
    for (std::string_view s : kSoftware) {
        if (glRenderer.find(s) != std::string_view::npos) return true;
    }
    return false;
}

Presentation ChoosePresentation(Presentation requested) {
    if (requested != Presentation::Auto) return requested;
    if (const char* env = std::getenv("VPC_PRESENT")) {
        const std::optional<Presentation> p = ParsePresentation(env);
        if (!p) std::fprintf(stderr, "VPC_PRESENT=%s: not auto, accelerated or software; taken as auto\n", env);
        else if (*p != Presentation::Auto) return *p;
    }
    return IsSoftwareOpenGl(ProbeOpenGlRenderer()) ? Presentation::Software : Presentation::Accelerated;
}

}  // namespace vpc

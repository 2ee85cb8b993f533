// How the window hands its picture to the display. An accelerated renderer is the cheap way where
// there is a graphics chip; where the only OpenGL is a software rasteriser (virtual machines,
// remote desktops, Xvfb) a texture handed to it costs several times what it costs to scale the
// picture straight into the window's frame buffer, so there the software renderer is used.
#pragma once

#include <optional>
#include <string_view>

namespace vpc {

enum class Presentation { Auto, Accelerated, Software };

// "auto", "accelerated" or "software"; nothing for anything else.
std::optional<Presentation> ParsePresentation(std::string_view name);

// The name of an OpenGL renderer (GL_RENDERER) that rasterises in software.
bool IsSoftwareOpenGl(std::string_view glRenderer);

// The path to take: a forced one as it is; for Auto the variable VPC_PRESENT when set, else the
// software path where the OpenGL found is a software one, else the accelerated path. Call with
// SDL's video started.
Presentation ChoosePresentation(Presentation requested);

}  // namespace vpc

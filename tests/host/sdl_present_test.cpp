// Which presentation path the window takes: the software rasterisers are told from real graphics
// chips by the names their OpenGL drivers report, and a forced path wins over the variable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "host/sdl_present.h"

using namespace vpc;

TEST(SdlPresent, SoftwareOpenGlIsToldByItsRendererName) {
    // The word LLVM alone must not decide, since the name of a real Radeon chip carries it as well
    // as llvmpipe, and Mesa also stands in names of both kinds. An empty name counts as hardware.
    const struct {
        std::string_view glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareOpenGl(c.glRenderer), c.software) << c.glRenderer;
}

TEST(SdlPresent, NamesForcedPathsAndTheVariableWhenLeftToChoose) {
    EXPECT_EQ(ParsePresentation("auto"), Presentation::Auto);
    EXPECT_EQ(ParsePresentation("accelerated"), Presentation::Accelerated);
    EXPECT_EQ(ParsePresentation("software"), Presentation::Software);
    // Unknown words and an empty one give no value instead of Auto, so a caller can tell a wrong
    // name from a free choice.
    EXPECT_EQ(ParsePresentation("gl"), std::nullopt);
    EXPECT_EQ(ParsePresentation(""), std::nullopt);

    const char* old = std::getenv("VPC_PRESENT");
    // Copied now, since setenv may invalidate old. From here on old serves only to tell whether
    // the variable was set.
    const std::string saved = old ? old : "";
    setenv("VPC_PRESENT", "software", 1);
    EXPECT_EQ(ChoosePresentation(Presentation::Auto), Presentation::Software);
    // The variable names the opposite path here and in the second round, so a forced choice cannot
    // pass by agreeing with it.
    EXPECT_EQ(ChoosePresentation(Presentation::Accelerated), Presentation::Accelerated);
    setenv("VPC_PRESENT", "accelerated", 1);
    EXPECT_EQ(ChoosePresentation(Presentation::Auto), Presentation::Accelerated);
    EXPECT_EQ(ChoosePresentation(Presentation::Software), Presentation::Software);
    if (old) setenv("VPC_PRESENT", saved.c_str(), 1);
    else unsetenv("VPC_PRESENT");
}

#include <gtest/gtest.h>

#include "platform/sdl_graphics_device.h"

namespace quelbrin {
namespace {

// OpenGL drawn by the processor is swapped for the software renderer; a graphics card's driver is kept,
// also when it names the compiler it was built with.
TEST(SoftwareRasterizer, IsToldFromAGraphicsCardByItsName) {
    const struct {
        const char* name;
        bool software;
    } table[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) UHD Graphics 620)", false},
        {"", false},
    };
    for (const auto& row : table) EXPECT_EQ(IsSoftwareRasterizer(row.name), row.software) << row.name;
}

}  // namespace
}  // namespace quelbrin

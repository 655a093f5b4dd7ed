/*
 * Lets a test run frame code against a device whose DrawQuad always throws std::runtime_error, so
 * it can check how a failure in the middle of a frame is handled. The other members succeed or do
 * nothing, and file loads return null. Present still advances the presented-frame count, and the
 * blend switch is remembered.
 */
#pragma once
// A graphics device whose quads fail to draw: stands in for any failure in the middle of a frame.
#include <stdexcept>

#include "platform/graphics_device.h"

namespace quelbrin::testing {

struct FailingDevice : GraphicsDevice {
    TextureRef CreateTextureFromFile(const std::string&, bool, uint32_t) override { return nullptr; }
    SurfaceRef LoadSurfaceFromFile(const std::string&) override { return nullptr; }
    void CopySurfaceToBackBuffer(const Surface&) override {}
    CooperativeLevel TestCooperativeLevel() override { return CooperativeLevel::Ready; }
    bool Reset() override { return true; }
    void BeginScene() override {}
    void EndScene() override {}
    void Present() override { ++framesPresented_; }
    void SetTexture(const TextureRef&) override {}
    void SetAlphaBlend(bool on) override { blend_ = on; }
    bool AlphaBlend() const override { return blend_; }
    // Throws on each call and never draws, so any frame that reaches a quad leaves through this
    // exception unless its caller catches it.
    void DrawQuad(const ScreenVertex*) override { throw std::runtime_error("the quad could not be drawn"); }
    bool TextureAlphaSupported() const override { return true; }
    bool CreateTextFont(const std::string&, int, bool) override { return false; }
    void DrawCenteredText(const std::string&, uint32_t, const TextRect&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }

private:
    // AlphaBlend reads back the last value given to SetAlphaBlend, and false before any is given.
    bool blend_ = false;
};

}  // namespace quelbrin::testing

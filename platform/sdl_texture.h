#pragma once
// The SDL texture and surface behind the graphics device's handles, shared by the device's files.

#include <SDL_render.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/graphics_device.h"
#include "platform/texel_coverage.h"

namespace quelbrin {

class SdlTexture final : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, std::string name) : tex(t), w_(w), h_(h), name_(std::move(name)) {}
    ~SdlTexture() override { if (tex) SDL_DestroyTexture(tex); }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    const std::string& Name() const override { return name_; }
    SDL_Texture* tex;
    bool smooth = false;  // the sampling the texture was last set to draw with
    TexelCoverage coverage;

private:
    int w_, h_;
    std::string name_;
};

class SdlSurface final : public Surface, public std::enable_shared_from_this<SdlSurface> {
public:
    explicit SdlSurface(SDL_Texture* t) : tex(t) {}
    ~SdlSurface() override { if (tex) SDL_DestroyTexture(tex); }
    SDL_Texture* tex;
};

}  // namespace quelbrin

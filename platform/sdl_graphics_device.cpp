#include "platform/sdl_graphics_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "core/log_sink.h"
#include "platform/gl_renderer_probe.h"
#include "platform/sdl_texture.h"
#include "platform/scene_scaling.h"
#include "platform/texel_coverage.h"

namespace quelbrin {
namespace {

std::string BaseName(const std::string& path) {
    auto p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

// Loads a picture as 32-bit ARGB pixels in memory.
SDL_Surface* LoadArgb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return argb;
}

// The OpenGL renderer's name for the renderer just made (its context is current), or "" when it does
// not draw with OpenGL.
std::string CurrentGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool IsSoftwareRasterizer(const std::string& glRenderer) {
    // Mesa's llvmpipe, softpipe and swrast, and the rasterisers that name themselves "software".
    std::string lower;
    for (char c : glRenderer) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::CreateHeadless() {
    std::unique_ptr<SdlGraphicsDevice> d(new SdlGraphicsDevice());
    d->target_ = SDL_CreateRGBSurfaceWithFormat(0, kSceneWidth, kSceneHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d->target_) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    d->renderer_ = SDL_CreateSoftwareRenderer(d->target_);
    if (!d->renderer_) return nullptr;
    d->copiesRectangles_ = true;
    d->ChooseScaling();
    return d;
}

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::CreateForWindow(SDL_Window* window, bool software) {
    std::unique_ptr<SdlGraphicsDevice> d(new SdlGraphicsDevice());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // OpenGL drawn by the processor (a virtual machine, a remote desktop, a virtual display) costs
    // several times what SDL's own software renderer costs writing straight into the window's shared
    // memory, for the same picture: use that one instead, unless the player chose a render driver.
    // The game asks a copy of itself which renderer OpenGL has here, so that the driver never loads
    // into the game when it is not used; without that answer it opens OpenGL and looks.
    const bool choose = !software && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::optional<std::string> told = choose ? GlRendererProbeAnswer() : std::nullopt;
    const auto useSoftware = [&](const std::string& gl) {
        LogLine("OpenGL is drawn by the processor here (" + gl + "): drawing with the software renderer");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    };
    if (told && IsSoftwareRasterizer(*told)) {
        useSoftware(*told);
        if (!d->renderer_) return nullptr;
    } else {
        // Only the one kind asked for: the caller decides about falling back.
        d->renderer_ = SDL_CreateRenderer(window, -1,
                                          (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                                              SDL_RENDERER_TARGETTEXTURE);
        if (!d->renderer_)
            d->renderer_ = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (!d->renderer_) return nullptr;
        if (const std::string gl = choose && !told ? CurrentGlRenderer(d->renderer_) : ""; IsSoftwareRasterizer(gl)) {
            SDL_DestroyRenderer(d->renderer_);
            d->renderer_ = nullptr;
            useSoftware(gl);
            if (!d->renderer_) return nullptr;
        }
    }
    SDL_RendererInfo info;
    d->copiesRectangles_ = SDL_GetRendererInfo(d->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The scene keeps its own 640 x 480 coordinates; pointer events come back in them too.
    SDL_RenderSetLogicalSize(d->renderer_, kSceneWidth, kSceneHeight);
    d->SetIntegerScale(false);
    return d;
}

void SdlGraphicsDevice::SetIntegerScale(bool on) {
    integerScale_ = on;
    DrawPending();
    if (target_) return;  // headless: the scene is the whole picture
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetIntegerScale(renderer_, on ? SDL_TRUE : SDL_FALSE);
    ChooseScaling();
}

void SdlGraphicsDevice::SetKeepScene(bool on) {
    DrawPending();
    keepScene_ = on;
    ChooseScaling();
}

// A scene scaled by a fraction is drawn at its own size into a picture, enlarged by the largest whole
// factor that fits with nearest sampling, and that picture stretched to the final size with linear
// filtering: even pixels with soft edges only between them. At a whole factor it is drawn directly.
// The scene's picture is also what is kept between frames when the window shows it at its own size
// (or through the enlargement); at a larger whole factor every frame is drawn straight to the window.
void SdlGraphicsDevice::ChooseScaling() {
    bool sharp = false, keep = keepScene_;
    int factor = 1;
    if (!target_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
        const ScenePlacement p = PlaceScene(w, h, integerScale_);
        sharp = !integerScale_ && !p.Whole();
        factor = p.factor;
        keep = keepScene_ && (sharp || factor == 1);
    }
    if ((sharp || keep) && !sceneTexture_) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        sceneTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSceneWidth,
                                          kSceneHeight);
        if (sceneTexture_) {
            SDL_SetTextureScaleMode(sceneTexture_, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(sceneTexture_, SDL_BLENDMODE_NONE);
            sceneScale_ = SDL_ScaleModeNearest;
        }
        // Without a picture to draw into, the scene is drawn directly.
    }
    if (sharp && sceneTexture_ && factor_ != factor) {
        if (enlarged_) SDL_DestroyTexture(enlarged_);
        enlarged_ = nullptr;
        // Below twice the size the scene itself is stretched with linear filtering.
        if (factor > 1) {
            enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          kSceneWidth * factor, kSceneHeight * factor);
            if (enlarged_) {
                SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
            }
        }
        factor_ = factor;
    }
    const bool wasSharp = sharp_, wasKeeping = keeping_;
    sharp_ = sharp && sceneTexture_ && (enlarged_ || factor_ == 1);
    keeping_ = keep && sceneTexture_;
    // A picture copied at its own size is sampled texel for texel.
    const SDL_ScaleMode scale = sharp_ && factor_ == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (sceneTexture_ && scale != sceneScale_) {
        SDL_SetTextureScaleMode(sceneTexture_, scale);
        sceneScale_ = scale;
    }
    if (sharp_ != wasSharp || keeping_ != wasKeeping) pictureKept_ = false;
    if (!target_) SDL_SetRenderTarget(renderer_, sharp_ ? sceneTexture_ : nullptr);
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    pending_.clear();
    kept_.clear();
    current_.reset();
    ForgetTextLine();
    if (sceneTexture_) SDL_DestroyTexture(sceneTexture_);
    if (enlarged_) SDL_DestroyTexture(enlarged_);
    if (font_) TTF_CloseFont(font_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

const char* SdlGraphicsDevice::RendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "";
}

TextureRef SdlGraphicsDevice::CreateTextureFromFile(const std::string& path, bool withKey, uint32_t colorKey) {
    SDL_Surface* s = LoadArgb(path);
    if (!s) return nullptr;
    if (withKey) {
        // Pixels of exactly the key colour (alpha included) become transparent black.
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if (row[x] == colorKey) row[x] = 0;
        }
        SDL_UnlockSurface(s);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    int w = s->w, h = s->h;
    if (!t) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    auto texture = std::make_shared<SdlTexture>(t, w, h, BaseName(path));
    SDL_LockSurface(s);
    texture->coverage = TexelCoverage(static_cast<const uint32_t*>(s->pixels), w, h, s->pitch / 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return texture;
}

SurfaceRef SdlGraphicsDevice::LoadSurfaceFromFile(const std::string& path) {
    SDL_Surface* s = LoadArgb(path);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return std::make_shared<SdlSurface>(t);
}

void SdlGraphicsDevice::CopySurfaceToBackBuffer(const Surface& surface) {
    // The picture covers the whole scene: nothing drawn before it shows.
    pending_.clear();
    const auto& s = static_cast<const SdlSurface&>(surface);
    DrawItem item;
    item.owner = std::const_pointer_cast<SdlSurface>(s.shared_from_this());
    item.tex = s.tex;
    item.copy = true;
    item.dst = {0, 0, kSceneWidth, kSceneHeight};
    int w = 0, h = 0;
    SDL_QueryTexture(s.tex, nullptr, nullptr, &w, &h);
    item.stretched = w != kSceneWidth || h != kSceneHeight;
    item.right = kSceneWidth;
    item.bottom = kSceneHeight;
    item.covers = true;
    pending_.push_back(std::move(item));
}

void SdlGraphicsDevice::NoteDeviceReset(bool texturesLost) {
    // The kept scene's pixels went with the targets.
    pictureKept_ = false;
    needsReset_ = true;
    if (texturesLost) {
        lostFrames_ = 1;
        texturesLost_ = true;
    }
}

CooperativeLevel SdlGraphicsDevice::TestCooperativeLevel() {
    // A full-screen window that is minimised has given the screen away until it comes back.
    if (window_ && window_->FullScreen() && window_->Minimized()) {
        needsReset_ = true;
        return CooperativeLevel::Lost;
    }
    if (lostFrames_ > 0) {
        --lostFrames_;
        return CooperativeLevel::Lost;
    }
    return needsReset_ ? CooperativeLevel::NeedsReset : CooperativeLevel::Ready;
}

bool SdlGraphicsDevice::Reset() {
    needsReset_ = false;
    lostFrames_ = 0;
    pictureKept_ = false;
    // Textures the renderer dropped cannot be brought back here: the caller makes everything again.
    const bool texturesLost = texturesLost_;
    texturesLost_ = false;
    return renderer_ != nullptr && !texturesLost;
}

void SdlGraphicsDevice::BeginScene() {}
void SdlGraphicsDevice::EndScene() {}

void SdlGraphicsDevice::Present() {
    DrawPending();
    if (sharp_) {
        if (enlarged_) {
            SDL_SetRenderTarget(renderer_, enlarged_);
            SDL_RenderCopy(renderer_, sceneTexture_, nullptr, nullptr);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect whole{0, 0, kSceneWidth, kSceneHeight};
        SDL_RenderCopy(renderer_, enlarged_ ? enlarged_ : sceneTexture_, nullptr, &whole);
    }
    SDL_RenderPresent(renderer_);
    pending_.clear();
    ++framesPresented_;
    // The window may have changed size (switched to or from full screen): the next frame follows it.
    ChooseScaling();
}

void SdlGraphicsDevice::ForgetTextLine() {
    textLine_.reset();
    textLineKey_.clear();
}

bool SdlGraphicsDevice::CreateTextFont(const std::string& face, int points, bool bold) {
    ForgetTextLine();
    if (font_) {
        TTF_CloseFont(font_);
        font_ = nullptr;
    }
    fontTried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    // The system faces the game asks for are not part of Debian; DejaVu Sans is the free stand-in.
    (void)face;
    const char* const boldFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    const char* const plainFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    // Points at 96 dots per inch (8 points are about 11 pixels).
    const int pixels = points * 96 / 72 + 1;
    for (const char* p : bold ? boldFiles : plainFiles) {
        font_ = TTF_OpenFont(p, pixels);
        if (font_) return true;
    }
    return false;
}

void SdlGraphicsDevice::DrawCenteredText(const std::string& text, uint32_t argb, const TextRect& rect) {
    if (!fontTried_) CreateTextFont("Verdana", 8, true);
    if (!font_ || text.empty()) return;
    // The line changes rarely (the frame rate once a second): it is rendered again only when it does.
    const std::string key = std::to_string(argb) + '|' + text;
    if (key != textLineKey_) {
        ForgetTextLine();
        SDL_Color col{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                      static_cast<Uint8>(argb >> 24)};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), col);
        if (!s) return;
        SDL_Texture* line = SDL_CreateTextureFromSurface(renderer_, s);
        textLineW_ = s->w;
        textLineH_ = s->h;
        SDL_FreeSurface(s);
        if (!line) return;
        // Frames that still show the line keep it until they are done with it.
        textLine_.reset(line, SDL_DestroyTexture);
        textLineKey_ = key;
    }
    DrawItem item;
    item.owner = textLine_;
    item.tex = textLine_.get();
    item.copy = true;
    item.mode = SDL_BLENDMODE_BLEND;
    item.dst = {rect.left + (rect.right - rect.left - textLineW_) / 2, rect.top, textLineW_, textLineH_};
    item.left = static_cast<float>(item.dst.x);
    item.top = static_cast<float>(item.dst.y);
    item.right = static_cast<float>(item.dst.x + item.dst.w);
    item.bottom = static_cast<float>(item.dst.y + item.dst.h);
    pending_.push_back(std::move(item));
}

bool SdlGraphicsDevice::SaveScreenshot(const std::string& path) {
    DrawPending();
    if (target_) return IMG_SavePNG(target_, path.c_str()) == 0;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSceneWidth, kSceneHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // Reads the scene at its own size (the logical size maps it back from the window's scale).
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace quelbrin

#pragma once
// The graphics device on an SDL renderer: a window's accelerated (or software) renderer, or, headless,
// a software renderer drawing into a 640 x 480 picture in memory.
#include <SDL_render.h>

#include "platform/graphics_device.h"
#include "platform/window.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace quelbrin {

class SdlGraphicsDevice final : public GraphicsDevice {
public:
    // Headless: a software renderer on a 640 x 480 surface in memory.
    static std::unique_ptr<SdlGraphicsDevice> CreateHeadless();
    // On a window: the accelerated renderer, or with `software` the software one. Null when that
    // renderer cannot be created on this window.
    static std::unique_ptr<SdlGraphicsDevice> CreateForWindow(SDL_Window* window, bool software);
    ~SdlGraphicsDevice() override;

    TextureRef CreateTextureFromFile(const std::string& path, bool withKey, uint32_t colorKey) override;
    SurfaceRef LoadSurfaceFromFile(const std::string& path) override;
    void CopySurfaceToBackBuffer(const Surface& surface) override;
    CooperativeLevel TestCooperativeLevel() override;
    bool Reset() override;
    void BeginScene() override;
    void EndScene() override;
    void Present() override;
    void SetTexture(const TextureRef& texture) override;
    void SetAlphaBlend(bool on) override { blend_ = on; }
    bool AlphaBlend() const override { return blend_; }
    void DrawQuad(const ScreenVertex* vertices) override;
    bool TextureAlphaSupported() const override { return true; }
    bool CreateTextFont(const std::string& face, int points, bool bold) override;
    void DrawCenteredText(const std::string& text, uint32_t argb, const TextRect& rect) override;
    bool SaveScreenshot(const std::string& path) override;

    void NoteDeviceReset(bool texturesLost) override;
    // The window shown full screen: while it is minimised the device is lost.
    void SetWindow(const Window* window) { window_ = window; }
    // How the scene fills a full-screen window: whole-number scaling only, or (the default) the
    // display's height at 4:3 through a sharp intermediate picture.
    void SetIntegerScale(bool on);

    SDL_Renderer* Renderer() const { return renderer_; }
    // Quads handed to the renderer since the device was made (those that could not show are not).
    uint64_t QuadsSent() const { return quadsSent_; }
    const char* RendererName() const;

private:
    SdlGraphicsDevice() = default;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless back buffer
    TextureRef current_;

    // The frame's quads wait here until something shows or reads the picture: then quads that
    // another, opaque one covers later are dropped and runs that share a texture and blending go
    // to the renderer in one call.
    struct PendingQuad {
        TextureRef texture;
        SDL_Vertex vertices[4];
        SDL_BlendMode mode;
        bool smooth;
        float left, top, right, bottom;  // the quad's bounds on the scene
        bool covers;  // an opaque axis-aligned rectangle on whole pixels: nothing under it shows
        bool plain;   // one colour on all four corners and axis-aligned
    };
    void DrawPending();
    std::vector<PendingQuad> pending_;
    uint64_t quadsSent_ = 0;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<char> shown_;  // per pending quad: whether it can show (kept between frames)
    bool blend_ = false;
    int lostFrames_ = 0;
    bool needsReset_ = false;
    bool texturesLost_ = false;
    const Window* window_ = nullptr;
    TTF_Font* font_ = nullptr;
    // The last line of the small font, kept as a texture while it does not change.
    void ForgetTextLine();
    SDL_Texture* textLine_ = nullptr;
    std::string textLineKey_;
    int textLineW_ = 0, textLineH_ = 0;
    bool fontTried_ = false;
    // Scaling by a fraction: the scene's own picture and its whole-number enlargement.
    void ChooseScaling();
    bool integerScale_ = false;
    bool sharp_ = false;
    int factor_ = 0;
    SDL_Texture* sceneTexture_ = nullptr;
    SDL_Texture* enlarged_ = nullptr;
};

}  // namespace quelbrin

#pragma once
// The graphics device on an SDL renderer: a window's accelerated (or software) renderer, or, headless,
// a software renderer drawing into a 640 x 480 picture in memory.
#include <SDL_render.h>

#include <string>

#include "platform/changed_area.h"
#include "platform/graphics_device.h"
#include "platform/window.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace quelbrin {

// Whether an OpenGL renderer's name (GL_RENDERER) is one that draws with the processor.
bool IsSoftwareRasterizer(const std::string& glRenderer);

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

    // Whether the scene is kept as a picture between frames, so that a frame draws again only where
    // something changed and the window gets one opaque copy of it (the default). Off, every frame draws
    // all it shows straight to the window. The picture is the same either way.
    void SetKeepScene(bool on);

    SDL_Renderer* Renderer() const { return renderer_; }
    // Quads handed to the renderer since the device was made (those that could not show are not).
    uint64_t QuadsSent() const { return quadsSent_; }
    // Scene pixels drawn again since the device was made: the areas redrawn into the kept scene, or
    // the whole scene each frame while it is not kept.
    uint64_t PixelsRedrawn() const { return pixelsRedrawn_; }
    const char* RendererName() const;

private:
    SdlGraphicsDevice() = default;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless back buffer
    TextureRef current_;

    // What a frame draws waits here until something shows or reads the picture: then quads that
    // another, opaque one covers later are dropped and runs that share a texture and blending go to
    // the renderer in one call.
    struct DrawItem {
        std::shared_ptr<void> owner;  // keeps the picture alive while a frame or the kept scene uses it
        SDL_Texture* tex = nullptr;   // null for an untextured quad
        void* texture = nullptr;      // the game's texture the quad samples (null for copies)
        bool copy = false;            // a whole picture copied to `dst` rather than a quad
        SDL_Rect dst{};
        SDL_Vertex vertices[4];
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        bool smooth = false;
        float left = 0, top = 0, right = 0, bottom = 0;  // the bounds on the scene
        bool covers = false;  // an opaque axis-aligned rectangle on whole pixels: nothing under it shows
        bool plain = false;   // one colour on all four corners and axis-aligned
        bool stretched = false;  // drawn at another size than its texels'
    };
    static bool SameDraw(const DrawItem& a, const DrawItem& b);
    void DrawPending();
    // Picks the draws of the frame that can show into `frame_`.
    void SelectShown();
    // Draws the frame's draws that reach into `clip` (all of them without one).
    void DrawItems(const SceneRect* clip);
    void RedrawChanges();
    void ShowKeptScene();
    std::vector<DrawItem> pending_;     // everything drawn since the frame began
    std::vector<const DrawItem*> frame_;  // those of them that can show
    uint64_t quadsSent_ = 0;
    uint64_t pixelsRedrawn_ = 0;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<char> shown_;  // per pending draw: whether it can show (kept between frames)
    // The kept scene (in `sceneTexture_`): asked for, possible on the window as it is now, up to date
    // with the last frame's draws (else only the window showed them), and those draws.
    bool keepScene_ = true;
    bool keeping_ = false;
    bool pictureKept_ = false;
    std::vector<DrawItem> kept_;
    // The software renderer copies plain rectangles as pictures, and a stretched copy cut by the clip
    // samples its texels a little differently: such a copy is never cut.
    bool copiesRectangles_ = false;
    bool blend_ = false;
    int lostFrames_ = 0;
    bool needsReset_ = false;
    bool texturesLost_ = false;
    const Window* window_ = nullptr;
    TTF_Font* font_ = nullptr;
    // The last line of the small font, kept as a texture while it does not change.
    void ForgetTextLine();
    std::shared_ptr<SDL_Texture> textLine_;
    std::string textLineKey_;
    int textLineW_ = 0, textLineH_ = 0;
    bool fontTried_ = false;
    // Scaling by a fraction: the scene's own picture and its whole-number enlargement.
    void ChooseScaling();
    bool integerScale_ = false;
    bool sharp_ = false;
    int factor_ = 0;
    // The scene's own 640 x 480 picture: enlarged when scaling by a fraction, kept between frames.
    SDL_Texture* sceneTexture_ = nullptr;
    SDL_ScaleMode sceneScale_ = SDL_ScaleModeNearest;
    SDL_Texture* enlarged_ = nullptr;
};

}  // namespace quelbrin

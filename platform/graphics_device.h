#pragma once
// The graphics device the game draws through: pre-transformed, textured quads in a 640 x 480 scene,
// drawn in call order, point-sampled, with optional alpha blending (source alpha over inverse source alpha).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quelbrin {

// One corner of a quad: screen position, depth, rhw, diffuse and specular colour (A8R8G8B8), texture u, v.
struct ScreenVertex {
    float x = 0, y = 0, z = 0, rhw = 0;
    uint32_t diffuse = 0, specular = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(ScreenVertex) == 32, "a screen vertex is 32 bytes");

// The vertex format code of ScreenVertex: position with rhw, diffuse, specular, one texture set.
inline constexpr uint32_t kScreenVertexFormat = 0x1C4;

inline constexpr int kSceneWidth = 640;
inline constexpr int kSceneHeight = 480;

class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The file the texture came from (used in draw records and the log).
    virtual const std::string& Name() const = 0;
};
using TextureRef = std::shared_ptr<Texture>;

// A 640 x 480 off-screen picture copied over the whole back buffer (the loading screen's splash).
class Surface {
public:
    virtual ~Surface() = default;
};
using SurfaceRef = std::shared_ptr<Surface>;

enum class CooperativeLevel { Ready, Lost, NeedsReset };

// One recorded draw, for tests that check what a frame drew.
struct DrawRecord {
    std::string texture;  // the texture's name, empty for an untextured quad
    ScreenVertex vertices[4];
    bool blended = false;
};

struct TextRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // Loads a picture; pixels of exactly colorKey (A8R8G8B8) become transparent black when withKey is set.
    // Returns null when the file is missing or unreadable.
    virtual TextureRef CreateTextureFromFile(const std::string& path, bool withKey, uint32_t colorKey) = 0;
    virtual SurfaceRef LoadSurfaceFromFile(const std::string& path) = 0;
    virtual void CopySurfaceToBackBuffer(const Surface& surface) = 0;

    virtual CooperativeLevel TestCooperativeLevel() = 0;
    // Rebuilds the device after a loss; true when it worked.
    virtual bool Reset() = 0;
    // Told by the message pump that the renderer lost its targets, or with `texturesLost` all its
    // textures: the device answers Lost for a frame, then NeedsReset.
    virtual void NoteDeviceReset(bool texturesLost) {}

    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;

    virtual void SetTexture(const TextureRef& texture) = 0;
    virtual void SetAlphaBlend(bool on) = 0;
    virtual bool AlphaBlend() const = 0;
    // Draws four vertices as a two-triangle strip (0 bottom-left, 1 top-left, 2 bottom-right, 3 top-right).
    virtual void DrawQuad(const ScreenVertex* vertices) = 0;

    // Quads drawn from now on sample their texture smoothly (linear filtering) or, the default, by the
    // nearest texel, which keeps pictures drawn at their own size sharp.
    void SetSmoothSampling(bool on) { smooth_ = on; }
    bool SmoothSampling() const { return smooth_; }

    // Whether textures carry alpha in their pixels (the capability the sprites read).
    virtual bool TextureAlphaSupported() const = 0;

    // Makes the frame-rate font from a system font of that face, size and weight (a free sans-serif
    // font stands in for faces the system does not have). False when no font could be made.
    virtual bool CreateTextFont(const std::string& face, int points, bool bold) = 0;
    // The frame-rate font: a small bold sans-serif line, centred horizontally in the rectangle.
    virtual void DrawCenteredText(const std::string& text, uint32_t argb, const TextRect& rect) = 0;

    // Saves the current back buffer as a PNG; true when written.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Fixed render states (blend factors, lighting) and the vertex format, kept by number. The quads
    // are always blended by source alpha over inverse source alpha; the values are kept so the
    // game's settings can be read back.
    void SetRenderState(int32_t state, uint32_t value) { renderStates_[static_cast<size_t>(state & 0xFF)] = value; }
    uint32_t GetRenderState(int32_t state) const { return renderStates_[static_cast<size_t>(state & 0xFF)]; }
    void SetVertexShader(uint32_t format) { vertexShader_ = format; }
    uint32_t VertexShader() const { return vertexShader_; }

    // Draw recording for tests: while on, every DrawQuad is appended to Records().
    void SetRecording(bool on) { recording_ = on; if (on) records_.clear(); }
    bool Recording() const { return recording_; }
    const std::vector<DrawRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }

    // Number of frames presented since the device was made.
    uint64_t FramesPresented() const { return framesPresented_; }

protected:
    bool recording_ = false;
    std::vector<DrawRecord> records_;
    uint64_t framesPresented_ = 0;
    uint32_t renderStates_[256] = {};
    uint32_t vertexShader_ = 0;
    bool smooth_ = false;
};

}  // namespace quelbrin

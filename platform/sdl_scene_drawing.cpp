// The frame's draws: each quad is recorded as it comes, the ones that would show are chosen, and the
// scene is drawn either straight to the window or into the kept picture, redrawing only what changed
// since the last frame.
#include "platform/sdl_graphics_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw_list_match.h"
#include "platform/scene_scaling.h"
#include "platform/sdl_texture.h"
#include "platform/texel_coverage.h"

namespace quelbrin {

void SdlGraphicsDevice::SetTexture(const TextureRef& texture) { current_ = texture; }

void SdlGraphicsDevice::DrawQuad(const ScreenVertex* v) {
    if (recording_) {
        DrawRecord r;
        r.texture = current_ ? current_->Name() : std::string();
        for (int i = 0; i < 4; ++i) r.vertices[i] = v[i];
        r.blended = blend_;
        records_.push_back(r);
    }
    auto* texture = static_cast<SdlTexture*>(current_.get());
    // A quad turned inside out (its right edge left of its left edge, or its bottom above its top)
    // faces away and is not drawn: that is what clipping leaves of a sprite wholly outside an edge,
    // and what a sprite of negative size gives.
    if (v[2].x < v[0].x || v[0].y < v[1].y) return;
    DrawItem q;
    q.left = q.right = v[0].x;
    q.top = q.bottom = v[0].y;
    for (int i = 1; i < 4; ++i) {
        q.left = std::min(q.left, v[i].x);
        q.right = std::max(q.right, v[i].x);
        q.top = std::min(q.top, v[i].y);
        q.bottom = std::max(q.bottom, v[i].y);
    }
    // Nothing of a quad wholly beside the scene shows.
    if (q.right <= 0 || q.bottom <= 0 || q.left >= kSceneWidth || q.top >= kSceneHeight) return;
    // Textures repeat: a frame addressed one whole sheet further (frame 1 of a one-frame sheet)
    // shows the same picture. Coordinates are brought back into the sheet; a quad that would
    // need more than one repeat is not drawn.
    float du = 0, dv = 0;
    bool opaque = true;
    if (texture) {
        float uMin = v[0].u, uMax = v[0].u, vMin = v[0].v, vMax = v[0].v;
        for (int i = 1; i < 4; ++i) {
            uMin = std::min(uMin, v[i].u);
            uMax = std::max(uMax, v[i].u);
            vMin = std::min(vMin, v[i].v);
            vMax = std::max(vMax, v[i].v);
        }
        constexpr float kSlack = 1e-4f;
        du = std::floor(uMin + kSlack);
        dv = std::floor(vMin + kSlack);
        if (uMax - du > 1 + kSlack || vMax - dv > 1 + kSlack) return;
        // The texels the quad can sample, with one more all round for rounding and smooth sampling.
        const int w = texture->Width(), h = texture->Height();
        const int x0 = static_cast<int>(std::floor(std::max(uMin - du, 0.0f) * w)) - 1;
        const int y0 = static_cast<int>(std::floor(std::max(vMin - dv, 0.0f) * h)) - 1;
        const int x1 = static_cast<int>(std::ceil(std::min(uMax - du, 1.0f) * w)) + 1;
        const int y1 = static_cast<int>(std::ceil(std::min(vMax - dv, 1.0f) * h)) + 1;
        // Blending texels that are all fully transparent leaves the picture as it was.
        if (blend_ && texture->coverage.Transparent(x0, y0, x1, y1)) return;
        opaque = texture->coverage.Opaque(x0, y0, x1, y1);
        constexpr float kSameSize = 0.01f;
        q.stretched = std::fabs(q.right - q.left - (uMax - uMin) * w) > kSameSize ||
                      std::fabs(q.bottom - q.top - (vMax - vMin) * h) > kSameSize;
    }
    // The diffuse alpha has no effect (the pixel's alpha is the texture's alone), so an untextured
    // quad is always opaque; blending opaque texels gives the texels themselves.
    q.mode = blend_ && !opaque ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (texture) {
        q.owner = current_;
        q.tex = texture->tex;
        q.texture = texture;
    }
    q.smooth = smooth_;
    for (int i = 0; i < 4; ++i) {
        q.vertices[i].position = {v[i].x, v[i].y};
        const uint32_t c = v[i].diffuse;
        q.vertices[i].color = {static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255};
        q.vertices[i].tex_coord = {std::clamp(v[i].u - du, 0.0f, 1.0f), std::clamp(v[i].v - dv, 0.0f, 1.0f)};
    }
    // Corners 0 bottom-left, 1 top-left, 2 bottom-right, 3 top-right.
    const bool upright = v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y;
    const auto whole = [](float f) { return f == std::floor(f); };
    q.covers = upright && q.mode == SDL_BLENDMODE_NONE && whole(q.left) && whole(q.top) && whole(q.right) &&
               whole(q.bottom);
    q.plain = upright && v[0].diffuse == v[1].diffuse && v[0].diffuse == v[2].diffuse && v[0].diffuse == v[3].diffuse;
    pending_.push_back(std::move(q));
}

bool SdlGraphicsDevice::SameDraw(const DrawItem& a, const DrawItem& b) {
    if (a.tex != b.tex || a.copy != b.copy || a.mode != b.mode || a.smooth != b.smooth) return false;
    if (a.copy) return a.dst.x == b.dst.x && a.dst.y == b.dst.y && a.dst.w == b.dst.w && a.dst.h == b.dst.h;
    return std::memcmp(a.vertices, b.vertices, sizeof a.vertices) == 0;
}

void SdlGraphicsDevice::SelectShown() {
    // From the last draw back: a draw lying wholly under a later opaque rectangle is dropped. Its
    // bounds are widened by a pixel each way for the rounding of edges.
    constexpr size_t kCoversKept = 4;
    const DrawItem* covers[kCoversKept];
    size_t coverCount = 0;
    std::vector<char>& shown = shown_;
    shown.assign(pending_.size(), 1);
    for (size_t i = pending_.size(); i-- > 0;) {
        const DrawItem& q = pending_[i];
        const float left = std::max(std::floor(q.left) - 1, 0.0f);
        const float top = std::max(std::floor(q.top) - 1, 0.0f);
        const float right = std::min(std::ceil(q.right) + 1, static_cast<float>(kSceneWidth));
        const float bottom = std::min(std::ceil(q.bottom) + 1, static_cast<float>(kSceneHeight));
        for (size_t c = 0; c < coverCount; ++c) {
            const DrawItem& k = *covers[c];
            if (left >= k.left && top >= k.top && right <= k.right && bottom <= k.bottom) {
                shown[i] = 0;
                break;
            }
        }
        if (shown[i] && q.covers && coverCount < kCoversKept) covers[coverCount++] = &q;
    }
    frame_.clear();
    for (size_t i = 0; i < pending_.size(); ++i)
        if (shown[i]) frame_.push_back(&pending_[i]);
}

namespace {

// Whether a draw can touch any pixel of the rectangle (its bounds widened by a pixel for rounding).
bool Reaches(float left, float top, float right, float bottom, const SceneRect& r) {
    return std::floor(left) - 1 < r.right && std::ceil(right) + 1 > r.left && std::floor(top) - 1 < r.bottom &&
           std::ceil(bottom) + 1 > r.top;
}

}  // namespace

void SdlGraphicsDevice::DrawItems(const SceneRect* clip) {
    static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
    const auto reaches = [clip](const DrawItem& q) {
        return !clip || Reaches(q.left, q.top, q.right, q.bottom, *clip);
    };
    for (size_t i = 0; i < frame_.size(); ++i) {
        const DrawItem& q = *frame_[i];
        if (!reaches(q)) continue;
        if (q.tex) {
            auto* texture = static_cast<SdlTexture*>(q.texture);
            // The sampling changes only when it must: a change ends the renderer's batch of quads.
            if (texture && texture->smooth != q.smooth) {
                SDL_SetTextureScaleMode(q.tex, q.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                texture->smooth = q.smooth;
            }
            // The software renderer may draw a plain rectangle through a path that changes these; set them each time.
            SDL_SetTextureColorMod(q.tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(q.tex, 255);
            SDL_SetTextureBlendMode(q.tex, q.mode);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, q.mode);
        }
        if (q.copy) {
            ++quadsSent_;
            SDL_RenderCopy(renderer_, q.tex, nullptr, &q.dst);
            continue;
        }
        // Quads that follow with the same texture, blending and sampling go in the same call; a plain
        // rectangle goes alone (the software renderer copies it as a rectangle).
        batchVertices_.assign(q.vertices, q.vertices + 4);
        batchIndices_.assign(kIndices, kIndices + 6);
        if (!q.plain) {
            for (size_t j = i + 1; j < frame_.size(); ++j) {
                const DrawItem& n = *frame_[j];
                if (!reaches(n)) {
                    i = j;
                    continue;
                }
                if (n.copy || n.plain || n.tex != q.tex || n.mode != q.mode || n.smooth != q.smooth) break;
                i = j;
                const int base = static_cast<int>(batchVertices_.size());
                batchVertices_.insert(batchVertices_.end(), n.vertices, n.vertices + 4);
                for (int k : kIndices) batchIndices_.push_back(base + k);
            }
        }
        quadsSent_ += batchVertices_.size() / 4;
        SDL_RenderGeometry(renderer_, q.tex, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    }
}

namespace {

// The pixels of a draw's bounds inside a rectangle.
double AreaWithin(float left, float top, float right, float bottom, const SceneRect& r) {
    const float w = std::min(right, float(r.right)) - std::max(left, float(r.left));
    const float h = std::min(bottom, float(r.bottom)) - std::max(top, float(r.top));
    return w > 0 && h > 0 ? double(w) * h : 0;
}

}  // namespace

// The kept scene is brought up to this frame: only where a draw differs from the last frame's (or
// came or went) is the scene drawn again, clipped to those places. When so much changed that the
// redraw and the copy to the window cost more than drawing the frame straight to the window, it is
// drawn there instead (and the kept picture is made whole again once the frames settle).
void SdlGraphicsDevice::RedrawChanges() {
    ChangedArea changed;
    MatchDrawLists(
        kept_.size(), frame_.size(), [&](size_t i, size_t j) { return SameDraw(kept_[i], *frame_[j]); },
        [&](size_t i) { changed.Mark(kept_[i].left, kept_[i].top, kept_[i].right, kept_[i].bottom); },
        [&](size_t j) { changed.Mark(frame_[j]->left, frame_[j]->top, frame_[j]->right, frame_[j]->bottom); });
    kept_.clear();
    for (const DrawItem* q : frame_) kept_.push_back(*q);

    // The cost of each way in pixels filled.
    const SceneRect scene{0, 0, kSceneWidth, kSceneHeight};
    double whole = 0;
    for (const DrawItem* q : frame_) whole += AreaWithin(q->left, q->top, q->right, q->bottom, scene);
    std::vector<SceneRect> rects = changed.Empty() ? std::vector<SceneRect>() : changed.Rects();
    bool partial = !changed.Whole();
    if (copiesRectangles_ && partial && !rects.empty()) {
        // A stretched rectangle copy cut by the clip samples its texels a little differently: each
        // rectangle grows to hold every such copy it reaches whole, and rectangles that then overlap
        // become one, until no copy is cut and no pixel is drawn twice.
        const auto overlap = [](const SceneRect& a, const SceneRect& b) {
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        };
        const auto join = [](SceneRect& a, const SceneRect& b) {
            a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
        };
        for (bool grew = true; grew;) {
            grew = false;
            for (SceneRect& r : rects)
                for (const DrawItem* q : frame_) {
                    if (!(q->plain || q->copy) || !q->stretched) continue;
                    if (!Reaches(q->left, q->top, q->right, q->bottom, r)) continue;
                    const SceneRect b{std::max(int(std::floor(q->left)) - 1, 0),
                                      std::max(int(std::floor(q->top)) - 1, 0),
                                      std::min(int(std::ceil(q->right)) + 1, kSceneWidth),
                                      std::min(int(std::ceil(q->bottom)) + 1, kSceneHeight)};
                    if (b.left < r.left || b.top < r.top || b.right > r.right || b.bottom > r.bottom) {
                        join(r, b);
                        grew = true;
                    }
                }
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size();) {
                    if (overlap(rects[i], rects[j])) {
                        join(rects[i], rects[j]);
                        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                        grew = true;
                    } else {
                        ++j;
                    }
                }
        }
        partial = !(rects.size() == 1 && rects.front().Area() == kSceneWidth * kSceneHeight);
    }
    double redraw = 0;
    if (partial)
        for (const SceneRect& r : rects)
            for (const DrawItem* q : frame_) redraw += AreaWithin(q->left, q->top, q->right, q->bottom, r);
    else
        redraw = whole;
    const double copy = sharp_ ? 0 : double(scene.Area());
    if (!sharp_ && whole <= redraw + copy) {
        // Straight to the window; the kept picture falls behind.
        SDL_SetRenderTarget(renderer_, nullptr);
        DrawItems(nullptr);
        pixelsRedrawn_ += static_cast<uint64_t>(scene.Area());
        pictureKept_ = false;
        return;
    }
    SDL_SetRenderTarget(renderer_, sceneTexture_);
    const std::vector<SceneRect> all{scene};
    const bool clipped = pictureKept_ && partial && redraw < whole;
    for (const SceneRect& r : clipped ? rects : all) {
        const SDL_Rect clip{r.left, r.top, r.right - r.left, r.bottom - r.top};
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        // What no draw covers is black (an opaque rectangle over all of it leaves nothing to clear).
        const bool covered = std::any_of(frame_.begin(), frame_.end(), [&](const DrawItem* q) {
            return q->covers && q->left <= r.left && q->top <= r.top && q->right >= r.right && q->bottom >= r.bottom;
        });
        if (!covered) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderFillRect(renderer_, &clip);
        }
        DrawItems(clipped ? &r : nullptr);
        pixelsRedrawn_ += static_cast<uint64_t>(r.Area());
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    pictureKept_ = true;
    ShowKeptScene();
}

void SdlGraphicsDevice::ShowKeptScene() {
    // Enlarged, the scene's picture is copied on at the present; at its own size it is copied here.
    if (sharp_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect whole{0, 0, kSceneWidth, kSceneHeight};
    SDL_RenderCopy(renderer_, sceneTexture_, nullptr, &whole);
}

void SdlGraphicsDevice::DrawPending() {
    if (keeping_) {
        // Everything since the frame began is matched against the kept scene (so a picture read in the
        // middle of a frame leaves the rest of it right). A frame that has drawn nothing yet shows the
        // picture as it was.
        if (!pending_.empty()) {
            SelectShown();
            RedrawChanges();
        } else if (pictureKept_) {
            ShowKeptScene();
        }
        return;
    }
    if (pending_.empty()) return;
    SelectShown();
    DrawItems(nullptr);
    pixelsRedrawn_ += static_cast<uint64_t>(kSceneWidth) * kSceneHeight;
    pending_.clear();
}

}  // namespace quelbrin

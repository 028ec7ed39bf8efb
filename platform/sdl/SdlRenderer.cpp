/*
 * Each frame is drawn by walking the scene tree and joining every node's transform to its
 * parent's, down to output pixels. Pictures and fills end up in addQuad, which either draws an
 * upright rectangle at once or adds triangles to a batch; progress shapes go straight to the
 * batch. The batch shares one texture and blend mode, and flush() hands it to SDL. Drawing order
 * holds only because flush() runs before each direct copy or fill, each change of clip and each
 * change of texture or blending. The clip stack is rebuilt for every tree, with the visible design
 * area at its bottom.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/system/Director.h"
#include "platform/system/View.h"

namespace platform {

// It adds no data to SDL_Vertex, so the vector's storage can go to SDL_RenderGeometry as it is,
// while the header needs no SDL include.
struct SdlRenderer::Vertex : SDL_Vertex {};

namespace {
Color4F tintOf(const Node& n) {
    const Color3B c = n.getDisplayedColor();
    return Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, n.getDisplayedOpacity() / 255.f);
}

Color4F times(Color4F a, Color4F b) { return Color4F(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

Uint8 toByte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

SDL_Color toColor(Color4F c) { return SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {}

// The SDL renderer is borrowed and not destroyed here; it has to outlive this object, whose fade
// texture belongs to it.
SdlRenderer::~SdlRenderer() {
    if (fade_) SDL_DestroyTexture(fade_);
}

void SdlRenderer::drawFrame(Director& director) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const View& view = director.getOpenGLView();
    if (TransitionCrossFade* t = director.getTransition()) {
        drawTree(t->getInScene(), view);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        // The outgoing scene is composed alone (as it looked on the screen) and then laid over the
        // incoming one as a whole, so its overlapping pictures do not show through each other.
        if (SDL_Texture* fade = fadeTarget(w, h)) {
            SDL_SetRenderTarget(renderer_, fade);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            drawTree(t->getOutScene(), view);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            // At progress 0.25 the alpha is 0.75 of 255, or 191, so a quarter of the incoming
            // scene shows through. The target was cleared to opaque black, so its borders fade
            // along with the scene.
            SDL_SetTextureAlphaMod(fade, toByte(1 - t->getProgress()));
            SDL_RenderCopy(renderer_, fade, nullptr, nullptr);
        }
    } else if (Scene* s = director.getRunningScene()) {
        drawTree(s, view);
    }
    // Each drawTree has flushed by now, so no gathered triangles still refer to a texture.
    textures_.sweep();
}

SDL_Texture* SdlRenderer::fadeTarget(int width, int height) {
    // The target is kept from frame to frame until the output size changes. After a failure fade_
    // is null, so the next call tries again.
    if (fade_ && fadeWidth_ == width && fadeHeight_ == height) return fade_;
    if (fade_) SDL_DestroyTexture(fade_);
    fade_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    fadeWidth_ = width, fadeHeight_ = height;
    if (!fade_) {
        KERROR("renderer: no %d x %d drawing target for the cross-fade (%s); the incoming scene shows alone", width,
               height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(fade_, SDL_BLENDMODE_BLEND);
    return fade_;
}

void SdlRenderer::beginTree(const View& view) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The view lays the design area out in its frame; the frame covers the whole output (they
    // differ only while the game has not yet caught up with a window resize).
    const Size frame = view.getFrameSize();
    // These are output pixels per frame unit: a frame 400 wide on an 800 pixel output gives 2. An
    // empty frame gives 1 instead of a division by zero.
    const float kx = frame.width > 0 ? float(w) / frame.width : 1, ky = frame.height > 0 ? float(h) / frame.height : 1;
    const Rect& vp = view.getViewPortRect();
    // The negative scale turns y over. With a frame 600 high, a viewport starting at y 60, a scale
    // of 2 and ky 1, design y 0 lands on row 540 and y 240 on row 60.
    designToOutput_ = AffineTransform{view.getScaleX() * kx, 0, 0, -view.getScaleY() * ky, vp.origin.x * kx,
                                      (frame.height - vp.origin.y) * ky};
    clips_.clear();
    // The design area is the first clip: show-all leaves black borders around it.
    clips_.push_back(toPixels(designToOutput_.apply(Rect(Vec2(), view.getDesignResolutionSize()))));
    // The design area can reach past the output, so the first clip is cut to it.
    PixelRect& all = clips_.back();
    all.x0 = std::max(all.x0, 0), all.y0 = std::max(all.y0, 0);
    all.x1 = std::min(all.x1, w), all.y1 = std::min(all.y1, h);
    applyClip();
}

void SdlRenderer::drawTree(Node* node, const View& view) {
    if (!node) return;
    beginTree(view);
    if (!clips_.back().empty()) {
        const Node* parent = node->getParent();
        // A node drawn on its own still stands where its parents put it, but their clipping is not
        // applied.
        visit(node, parent ? parent->getNodeToWorldTransform().then(designToOutput_) : designToOutput_);
    }
    // What is left in the batch must be drawn before the clip is lifted.
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::visit(Node* node, const AffineTransform& parentToOutput) {
    if (!node->isVisible()) return;
    const AffineTransform toOutput = node->getNodeToParentTransform().then(parentToOutput);
    auto* clip = dynamic_cast<ClippingRectangleNode*>(node);
    const bool clipping = clip && clip->isClippingEnabled();
    if (clipping) {
        // A turned clipping node clips to the upright box around its turned region, as a scissor
        // rectangle can only be upright.
        pushClip(toPixels(toOutput.apply(clip->getClippingRegion())));
        // Nothing below can show in an empty clip, so the subtree is skipped, but the push must
        // still be undone.
        if (clips_.back().empty()) {
            popClip();
            return;
        }
    }
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Children with negative z go behind the node, the rest in front: with z of -1, 0 and 2, the
    // first is drawn, then the node, then the other two. The loop stops at the first z that is not
    // negative, so it counts on the children being sorted by z.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i].get(), toOutput);
    drawNode(node, toOutput);
    for (; i < kids.size(); ++i) visit(kids[i].get(), toOutput);
    if (clipping) popClip();
}

void SdlRenderer::drawNode(Node* node, const AffineTransform& toOutput) {
    const Color4F tint = tintOf(*node);
    // The first match wins, so a type derived from another one listed here has to be tested before
    // it. A node that matches none draws nothing itself.
    if (auto* p = dynamic_cast<ProgressTimer*>(node)) return drawProgress(*p, toOutput, tint);
    if (auto* p = dynamic_cast<ParticleSystemQuad*>(node)) return drawParticles(*p, toOutput, tint);
    if (auto* l = dynamic_cast<Label*>(node)) return drawLabel(*l, toOutput, tint);
    if (auto* s = dynamic_cast<Sprite*>(node)) return drawSprite(*s, toOutput, tint);
    if (dynamic_cast<LayerColor*>(node)) {
        const Size& size = node->getContentSize();
        addQuad(nullptr, false, toOutput, Rect(0, 0, size.width, size.height), AffineTransform(), tint);
    }
}

void SdlRenderer::drawSprite(Sprite& s, const AffineTransform& toOutput, Color4F tint) {
    if (!s.hasPicture()) return;
    addQuad(s.getTexture(), false, toOutput, s.getQuadRect(), s.getLocalToTexel(), tint);
}

void SdlRenderer::drawLabel(Label& l, const AffineTransform& toOutput, Color4F tint) {
    if (l.isBMFont()) {
        const Color4F glyphTint = times(tint, Color4F(l.getTextColor()));
        for (const PlacedGlyph& g : l.getGlyphs()) {
            Texture* page = l.getPageTexture(g.metrics.page);
            if (!page) continue;
            const Rect& tr = g.metrics.textureRect;
            // Upright glyph: texel x follows x, texel y runs down from the glyph box's top.
            const AffineTransform toTexel{1, 0, 0, -1, tr.origin.x - g.position.x,
                                          tr.origin.y + tr.size.height + g.position.y};
            // For a glyph at y 10 whose box is 20 texels high and starts at row 100, y 10 maps to
            // row 120 and y 30 to row 100.
            addQuad(page, false, toOutput, Rect(g.position, tr.size), toTexel, glyphTint);
        }
        return;
    }
    Texture* t = l.getTexture();
    if (!t) return;
    const float h = float(t->getPixelsHigh());
    addQuad(t, false, toOutput, Rect(0, 0, float(t->getPixelsWide()), h), AffineTransform{1, 0, 0, -1, 0, h}, tint);
}

void SdlRenderer::drawProgress(ProgressTimer& p, const AffineTransform& toOutput, Color4F tint) {
    Sprite* s = p.getSprite();
    const auto& v = p.getVertices();
    // use() stands last because it may flush and switch the batch, which is pointless when there
    // is nothing to draw.
    if (!s || !s->hasPicture() || v.size() < 3 || !use(s->getTexture(), false)) return;
    const SDL_Color color = toColor(times(tint, tintOf(*s)));
    // Read after use(), as a flush there empties the vertices and indices start again from 0.
    const int base = int(vertices_.size());
    for (const ProgressVertex& pv : v) {
        const Vec2 at = toOutput.apply(pv.position);
        Vertex vx;
        vx.position = SDL_FPoint{at.x, at.y};
        vx.color = color;
        vx.tex_coord = SDL_FPoint{pv.texCoord.x, pv.texCoord.y};
        vertices_.push_back(vx);
    }
    // The outline is drawn as a fan around its first point: five points give the triangles 0-1-2,
    // 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < int(v.size()); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

void SdlRenderer::drawParticles(ParticleSystemQuad& ps, const AffineTransform& toOutput, Color4F tint) {
    Texture* t = ps.getTexture();
    const bool additive = ps.getBlendFunc().isAdditive();
    // The unit square spans the whole texture, its top at y = 1.
    const float tw = t ? float(t->getPixelsWide()) : 1, th = t ? float(t->getPixelsHigh()) : 1;
    const AffineTransform unitToTexel{tw, 0, 0, -th, 0, th};
    for (const ParticleQuad& q : ps.getQuads())
        addQuad(t, additive, q.toNode.then(toOutput), Rect(0, 0, 1, 1), unitToTexel, times(tint, q.color));
}

void SdlRenderer::addQuad(Texture* texture, bool additive, const AffineTransform& toOutput, Rect local,
                          const AffineTransform& localToTexel, Color4F tint) {
    if (tint.a <= 0 || local.size.width == 0 || local.size.height == 0) return;
    // Only maps without turning or shearing can go as a rectangle; a frame stored rotated in its
    // atlas goes as triangles. A true result also covers quads that need no drawing.
    if (toOutput.b == 0 && toOutput.c == 0 && (!texture || (localToTexel.b == 0 && localToTexel.c == 0)) &&
        copyUpright(texture, additive, toOutput, local, localToTexel, tint))
        return;
    if (!use(texture, additive)) return;
    const SDL_Color color = toColor(tint);
    const float tw = texture ? float(texture->getPixelsWide()) : 1, th = texture ? float(texture->getPixelsHigh()) : 1;
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()}, {local.getMaxX(), local.getMinY()},
                             {local.getMaxX(), local.getMaxY()}, {local.getMinX(), local.getMaxY()}};
    const int base = int(vertices_.size());
    for (Vec2 c : corners) {
        const Vec2 at = toOutput.apply(c);
        Vertex v;
        v.position = SDL_FPoint{at.x, at.y};
        v.color = color;
        if (texture) {
            const Vec2 texel = localToTexel.apply(c);
            // SDL wants texture coordinates as fractions: texel 64 of a 256 wide texture is 0.25.
            v.tex_coord = SDL_FPoint{texel.x / tw, texel.y / th};
        } else {
            v.tex_coord = SDL_FPoint{0, 0};
        }
        vertices_.push_back(v);
    }
    // The corners run around the quad, so these two triangles share the diagonal from corner 0 to
    // corner 2.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Upright rectangles of whole texels (most pictures most of the time) go as rectangle copies and
// fills, which renderers draw far faster than triangles; the result is the same.
bool SdlRenderer::copyUpright(Texture* texture, bool additive, const AffineTransform& toOutput, Rect local,
                              const AffineTransform& localToTexel, Color4F tint) {
    const PixelRect d = toPixels(toOutput.apply(local));
    // A quad that covers no pixel centre is finished, not handed on to the triangles.
    if (d.empty()) return true;
    const SDL_Rect dst{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
    const SDL_Color c = toColor(tint);
    if (!texture) {
        // Triangles gathered earlier lie beneath this fill, so they are drawn first.
        flush();
        // An opaque fill needs no blending: the plain fill is many times faster.
        const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &dst);
        return true;
    }
    const Rect t = localToTexel.apply(local);
    const int sx = int(std::lround(t.getMinX())), sy = int(std::lround(t.getMinY()));
    const int sw = int(std::lround(t.size.width)), sh = int(std::lround(t.size.height));
    constexpr float kWhole = 1e-3f;
    // SDL_Rect holds whole texels only. A width of 31.9995 passes as 32, the gap being rounding
    // noise; 31.5 is refused and goes as triangles.
    if (sw <= 0 || sh <= 0 || std::fabs(t.getMinX() - float(sx)) > kWhole || std::fabs(t.getMinY() - float(sy)) > kWhole ||
        std::fabs(t.size.width - float(sw)) > kWhole || std::fabs(t.size.height - float(sh)) > kWhole)
        return false;
    SDL_Texture* copy = textures_.get(*texture);
    // The triangle path would ask the same cache for this texture, so the quad is dropped here.
    if (!copy) return true;
    // This comes before the tint is set: flush() resets the tint of its batch texture, which may
    // be this very one.
    flush();
    const SDL_Rect src{sx, sy, sw, sh};
    // Output y runs down like texel y, so a picture is upright when both maps agree in sign.
    const int flip = ((toOutput.a > 0) != (localToTexel.a > 0) ? SDL_FLIP_HORIZONTAL : 0) |
                     ((toOutput.d > 0) != (localToTexel.d > 0) ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureBlendMode(copy, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(copy, c.a);
    if (flip) SDL_RenderCopyEx(renderer_, copy, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopy(renderer_, copy, &src, &dst);
    return true;
}

bool SdlRenderer::use(Texture* texture, bool additive) {
    SDL_Texture* copy = texture ? textures_.get(*texture) : nullptr;
    if (texture && !copy) return false;
    // A null texture stands for plain colour and forms a batch of its own, so fills and pictures
    // never mix in one call.
    if (copy != batchTexture_ || additive != batchAdditive_) {
        flush();
        batchTexture_ = copy;
        batchAdditive_ = additive;
    }
    return true;
}

void SdlRenderer::flush() {
    if (indices_.empty()) return;
    const SDL_BlendMode mode = batchAdditive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (batchTexture_) {
        // Rectangle copies leave their tint on the texture; triangles carry theirs per vertex.
        SDL_SetTextureBlendMode(batchTexture_, mode);
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size())) != 0)
        KERROR("renderer: drawing %zu triangles failed: %s", indices_.size() / 3, SDL_GetError());
    // The batch is emptied even when drawing failed, so the same triangles are not tried again.
    vertices_.clear();
    indices_.clear();
}

SdlRenderer::PixelRect SdlRenderer::toPixels(Rect r) const {
    // A pixel is inside when its centre is.
    auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
    // Rectangles that share an edge neither overlap nor leave a gap: 0 to 10.5 becomes pixels 0 to
    // 10, and 10.5 to 20 becomes 10 to 20.
    return PixelRect{edge(r.getMinX()), edge(r.getMinY()), edge(r.getMaxX()), edge(r.getMaxY())};
}

void SdlRenderer::pushClip(PixelRect r) {
    const PixelRect& top = clips_.back();
    // A clip can only shrink: a region from 80 to 150 inside one from 0 to 100 becomes 80 to 100.
    // The reference to the outer clip is not used after push_back, which may move the storage.
    r.x0 = std::max(r.x0, top.x0), r.y0 = std::max(r.y0, top.y0);
    r.x1 = std::min(r.x1, top.x1), r.y1 = std::min(r.y1, top.y1);
    flush();
    clips_.push_back(r);
    // An empty clip stays on the stack for popClip() but is not set, so nothing may be drawn under
    // it.
    if (!r.empty()) applyClip();
}

void SdlRenderer::popClip() {
    // The gathered triangles belong to the inner clip and must be drawn before the outer one
    // returns.
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    const PixelRect& c = clips_.back();
    const SDL_Rect rect{c.x0, c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace platform

/*
 * Walks a node tree depth first and paints each node according to its type. visit() handles
 * visibility, clipping and the order of children; drawNode() chooses a routine, which builds a
 * Paint and fills rectangles or triangles on the canvas. Shapes go through the world transform,
 * and textured paints carry the way back from device to texel.
 */
#include "platform/scene/SoftwareRenderer.h"

#include "platform/scene/ClippingRectangleNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace platform {

namespace {
Color4F tintOf(const Node& n) {
    Color3B c = n.getDisplayedColor();
    return Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, n.getDisplayedOpacity() / 255.f);
}

Color4F times(Color4F a, Color4F b) { return Color4F(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// Goes backwards from the device: undo toDevice, then map local to texel. The shape filled with
// this paint must therefore use the same toDevice.
Paint texturePaint(const Texture* texture, const AffineTransform& toDevice, const AffineTransform& localToTexel, Rect bounds,
                   Color4F tint) {
    Paint p;
    p.texture = texture;
    p.deviceToTexel = toDevice.inverse().then(localToTexel);
    p.texelBounds = bounds;
    p.tint = tint;
    return p;
}

// The texels a sprite's frame occupies (turned when the sheet stores it rotated).
Rect frameTexels(const Sprite& s) {
    Rect r = s.getTextureRect();
    // A picture 30 wide and 10 high that is stored turned covers 10 x 30 texels.
    if (s.isTextureRectRotated()) r.size = Size(r.size.height, r.size.width);
    return r;
}
}  // namespace

void SoftwareRenderer::draw(Node* node) {
    if (node) visit(node);
}

void SoftwareRenderer::visit(Node* node) {
    if (!node->isVisible()) return;
    auto* clip = dynamic_cast<ClippingRectangleNode*>(node);
    const bool clipping = clip && clip->isClippingEnabled();
    if (clipping) canvas_.pushClip(clip->getClippingRegionInWorld());
    const auto& kids = node->getChildren();
    size_t i = 0;
    // Children below zero go under the node, the rest over it. This needs them sorted by z order:
    // for -2, -1, 0, 3 two are drawn, then the node, then two; a -1 after the 0 would land on top.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i].get());
    drawNode(node, node->getNodeToWorldTransform());
    for (; i < kids.size(); ++i) visit(kids[i].get());
    if (clipping) canvas_.popClip();
}

void SoftwareRenderer::drawNode(Node* node, const AffineTransform& toDevice) {
    const Color4F tint = tintOf(*node);
    if (auto* p = dynamic_cast<ProgressTimer*>(node)) return drawProgress(*p, toDevice, tint);
    if (auto* p = dynamic_cast<ParticleSystemQuad*>(node)) return drawParticles(*p, toDevice, tint);
    if (auto* l = dynamic_cast<Label*>(node)) return drawLabel(*l, toDevice, tint);
    if (auto* s = dynamic_cast<Sprite*>(node)) return drawSprite(*s, toDevice, tint);
    if (dynamic_cast<LayerColor*>(node)) {
        Paint paint;
        paint.tint = tint;
        const Size& size = node->getContentSize();
        canvas_.fillRect(toDevice, Rect(0, 0, size.width, size.height), paint);
    }
}

void SoftwareRenderer::drawSprite(const Sprite& s, const AffineTransform& toDevice, Color4F tint) {
    if (!s.hasPicture()) return;
    // The quad is the trimmed picture's place in the full-size sprite, so trimmed margins stay
    // unpainted.
    canvas_.fillRect(toDevice, s.getQuadRect(), texturePaint(s.getTexture(), toDevice, s.getLocalToTexel(), frameTexels(s), tint));
}

void SoftwareRenderer::drawLabel(const Label& l, const AffineTransform& toDevice, Color4F tint) {
    if (l.isBMFont()) {
        const Color4B tc = l.getTextColor();
        const Color4F glyphTint = times(tint, Color4F(tc));
        for (const PlacedGlyph& g : l.getGlyphs()) {
            const Texture* page = l.getPageTexture(g.metrics.page);
            if (!page) continue;
            // With tr.origin.y 50, height 20 and g.position.y 10 the y offset below is 80: the
            // glyph's top at y 30 maps to texel row 50, its bottom at y 10 to row 70.
            const Rect& tr = g.metrics.textureRect;
            // Upright glyph: texel x follows x, texel y runs down from the glyph box's top.
            AffineTransform toTexel{1, 0, 0, -1, tr.origin.x - g.position.x, tr.origin.y + tr.size.height + g.position.y};
            canvas_.fillRect(toDevice, Rect(g.position, tr.size), texturePaint(page, toDevice, toTexel, tr, glyphTint));
        }
        return;
    }
    // Any other label is one picture of the whole text, and the text colour isn't multiplied in
    // here.
    const Texture* t = l.getTexture();
    if (!t) return;
    const float h = float(t->getPixelsHigh());
    AffineTransform toTexel{1, 0, 0, -1, 0, h};
    canvas_.fillRect(toDevice, Rect(0, 0, float(t->getPixelsWide()), h),
                     texturePaint(t, toDevice, toTexel, Rect(Vec2(), t->getContentSize()), tint));
}

void SoftwareRenderer::drawProgress(const ProgressTimer& p, const AffineTransform& toDevice, Color4F tint) {
    const Sprite* s = p.getSprite();
    const auto& v = p.getVertices();
    if (!s || !s->hasPicture() || v.size() < 3) return;
    // The sprite's own tint is multiplied in because only its picture is used here, not its node:
    // opacity 0.5 on both gives 0.25. Its transform plays no part; the vertices are in the timer's
    // space.
    const Paint paint = texturePaint(s->getTexture(), toDevice, s->getLocalToTexel(), frameTexels(*s), times(tint, tintOf(*s)));
    const Vec2 hub = toDevice.apply(v[0].position);
    // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < v.size(); ++i)
        canvas_.fillTriangle(hub, toDevice.apply(v[i].position), toDevice.apply(v[i + 1].position), paint);
}

void SoftwareRenderer::drawParticles(const ParticleSystemQuad& ps, const AffineTransform& toDevice, Color4F tint) {
    const Texture* t = ps.getTexture();
    const BlendMode mode = ps.getBlendFunc().isAdditive() ? BlendMode::Additive : BlendMode::Normal;
    for (const ParticleQuad& q : ps.getQuads()) {
        const AffineTransform quadToDevice = q.toNode.then(toDevice);
        Paint paint;
        paint.tint = times(tint, q.color);
        paint.blend = mode;
        if (t) {
            // The unit square spans the whole texture, its top at y = 1.
            const float w = float(t->getPixelsWide()), h = float(t->getPixelsHigh());
            paint = texturePaint(t, quadToDevice, AffineTransform{w, 0, 0, -h, 0, h}, Rect(Vec2(), t->getContentSize()), paint.tint);
            // texturePaint() returned a new Paint, so the blend mode has to be set again.
            paint.blend = mode;
        }
        canvas_.fillRect(quadToDevice, Rect(0, 0, 1, 1), paint);
    }
}

}  // namespace platform

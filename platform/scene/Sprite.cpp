#include "platform/scene/Sprite.h"

#include <unordered_set>
#include <utility>

#include "platform/base/Log.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/scene/TextureCache.h"
#include "platform/system/FileUtils.h"

namespace platform {

namespace {
// The texture of an image file; one error line when it is missing (the first time) or does not
// decode.
RefPtr<Texture> textureOfFile(const std::string& fileName) {
    bool firstMiss = false;
    if (FileUtils::getInstance().fullPathForAsset(fileName, &firstMiss).empty()) {
        if (firstMiss) KERROR("sprite: picture not found: \"%s\" (not reported again)", fileName.c_str());
        return nullptr;
    }
    return TextureCache::getInstance().addImage(fileName);
}

// A missing frame is asked for over and over; one line says so. Without any sheet (a run that
// draws nothing) every frame is missing and one line says that, sparing each name a lookup.
void reportMissingFrame(const SpriteFrameCache& cache, const std::string& frameName) {
    if (cache.size() == 0) {
        static bool reportedNoSheets = false;
        if (!std::exchange(reportedNoSheets, true))
            KERROR("sprite: no sprite sheet is loaded, so no sprite frame is found (first asked: \"%s\"; not reported again)",
                   frameName.c_str());
        return;
    }
    static std::unordered_set<std::string> reported;
    if (reported.insert(frameName).second)
        KERROR("sprite: no sprite frame named \"%s\" (not reported again)", frameName.c_str());
}
}  // namespace

RefPtr<Sprite> Sprite::create() { return makeRef<Sprite>(); }

RefPtr<Sprite> Sprite::create(const std::string& fileName) {
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(SpriteFrame::createWithTexture(textureOfFile(fileName)));
    s->frameName_ = fileName;
    return s;
}

RefPtr<Sprite> Sprite::create(const std::string& fileName, Rect rect) {
    RefPtr<Sprite> s = create();
    if (RefPtr<Texture> t = textureOfFile(fileName)) s->setSpriteFrame(SpriteFrame::create(t, rect));
    s->frameName_ = fileName;
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    RefPtr<Sprite> s = create();
    s->setTexture(std::move(texture));
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, Rect rect, bool rotated) {
    RefPtr<Sprite> s = create();
    if (texture) s->setSpriteFrame(SpriteFrame::create(std::move(texture), rect, rotated, Vec2(), rect.size));
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(std::move(frame));
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(frameName);
    return s;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    const SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    RefPtr<SpriteFrame> frame = cache.getSpriteFrameByName(frameName);
    if (!frame) reportMissingFrame(cache, frameName);
    setSpriteFrame(frame);
    frameName_ = frameName;
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (frame && !frame->getTexture()) frame = nullptr;
    frame_ = std::move(frame);
    frameName_.clear();
    setContentSize(frame_ ? frame_->getOriginalSize() : Size());
}

void Sprite::setTexture(RefPtr<Texture> texture) {
    setSpriteFrame(texture ? SpriteFrame::createWithTexture(std::move(texture)) : nullptr);
}

void Sprite::setTextureRect(Rect rect, bool rotated) {
    if (!hasPicture()) {
        KERROR("sprite: setTextureRect on a sprite without texture");
        return;
    }
    setSpriteFrame(SpriteFrame::create(frame_->getTexture(), rect, rotated, Vec2(), rect.size));
}

Rect Sprite::getQuadRect() const { return frame_ ? frame_->getTrimmedRectInOriginal() : Rect(); }

AffineTransform Sprite::getLocalToTexel() const {
    if (!frame_) return AffineTransform::identity();
    const Rect q = getQuadRect();
    const Rect& r = frame_->getRect();
    const float w = q.size.width, h = q.size.height;
    // Position inside the upright picture, flips applied: qu = su * u + cu, qv = sv * v + cv.
    const float su = flippedX_ ? -1.f : 1.f, cu = flippedX_ ? w + q.origin.x : -q.origin.x;
    const float sv = flippedY_ ? -1.f : 1.f, cv = flippedY_ ? h + q.origin.y : -q.origin.y;
    AffineTransform t;
    if (!frame_->isRotated()) {
        // Texel x = r.x + qu; texel y counts down from the picture's top edge.
        t.a = su, t.c = 0, t.tx = r.origin.x + cu;
        t.b = 0, t.d = -sv, t.ty = r.origin.y + h - cv;
    } else {
        // Stored turned a quarter clockwise: the picture's left column is the stored top row.
        t.a = 0, t.c = sv, t.tx = r.origin.x + cv;
        t.b = su, t.d = 0, t.ty = r.origin.y + cu;
    }
    return t;
}

}  // namespace platform

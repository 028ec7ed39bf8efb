/*
 * Builds textures from ready pixels, encoded bytes, a file or a plain size. All these routes end
 * in createWithImage(), which checks that the pixel buffer matches the dimensions, and a failure
 * on the way is logged and returned as nullptr.
 */
#include "platform/scene/Texture.h"

#include "platform/base/Log.h"

namespace platform {

RefPtr<Texture> Texture::createWithImage(Image image) {
    // The sides are widened to size_t before multiplying, so the product is not computed in int.
    if (image.empty() || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        KERROR("texture: an empty or inconsistent picture was given");
        return nullptr;
    }
    RefPtr<Texture> t = makeRef<Texture>();
    t->image_ = std::move(image);
    return t;
}

RefPtr<Texture> Texture::createWithData(const uint8_t* data, size_t size, const std::string& what) {
    Image image;
    std::string error;
    if (!decodeImage(data, size, image, error)) {
        KERROR("picture %s does not decode: %s", what.c_str(), error.c_str());
        return nullptr;
    }
    return createWithImage(std::move(image));
}

RefPtr<Texture> Texture::createWithFile(const std::string& path) {
    Image image;
    std::string error;
    if (!loadImageFile(path, image, error)) {
        KERROR("picture %s cannot be loaded: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    RefPtr<Texture> t = createWithImage(std::move(image));
    // The path is set only once a texture exists, since creation may still have failed.
    if (t) t->path_ = path;
    return t;
}

RefPtr<Texture> Texture::createEmpty(int width, int height) {
    // Checked before the buffer is allocated, as a negative side would turn into a huge size_t.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        KERROR("texture: unsupported size %dx%d", width, height);
        return nullptr;
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    return createWithImage(std::move(image));
}

Color4B Texture::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return Color4B{0, 0, 0, 0};
    // Four bytes per texel, row after row: in a picture 10 wide, x 3 and y 2 lie at byte 92.
    const uint8_t* p = &image_.rgba[(size_t(y) * size_t(image_.width) + size_t(x)) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
}

void Texture::setImage(Image image) {
    image_ = std::move(image);
    // Bumped even when the new pixels equal the old ones.
    ++revision_;
}

}  // namespace platform

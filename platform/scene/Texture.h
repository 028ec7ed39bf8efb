#pragma once
// A picture in memory: RGBA8 pixels kept on the CPU (straight alpha, rows from the top), the
// form every drawer starts from. A drawer that uploads to a GPU compares `getRevision()` to know
// when the pixels changed (render textures are redrawn in place).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/image/Image.h"

namespace platform {

class Texture : public Ref {
public:
    // A texture holding the decoded picture `image` (which must not be empty).
    static RefPtr<Texture> createWithImage(Image image);
    // Decodes PNG or JPEG bytes; nullptr (and an error line naming `what`) when they do not decode.
    static RefPtr<Texture> createWithData(const uint8_t* data, size_t size, const std::string& what);
    // Reads and decodes the file at an exact path; nullptr (and an error line) on failure.
    static RefPtr<Texture> createWithFile(const std::string& path);
    // A fully transparent texture of the given size.
    static RefPtr<Texture> createEmpty(int width, int height);

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // The size in design units: one texel is one unit.
    Size getContentSize() const { return Size(float(image_.width), float(image_.height)); }
    const Image& getImage() const { return image_; }
    // The texel at column x, row y (row 0 at the top); transparent black outside the picture.
    Color4B getPixel(int x, int y) const;
    // Replaces the pixels (same or new size) and bumps the revision.
    void setImage(Image image);
    uint64_t getRevision() const { return revision_; }
    // The file it was loaded from, or "" for a texture made in memory.
    const std::string& getPath() const { return path_; }

private:
    Image image_;
    std::string path_;
    uint64_t revision_ = 1;
};

}  // namespace platform

#include <gtest/gtest.h>

#include "platform/image/Image.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextureCache.h"
#include "tests/platform/PictureFixtures.h"

using namespace platform;
using namespace kelvara::test;

namespace {
// A 3 x 2 picture with distinct colours and alphas, so a swapped channel, row or column shows.
const std::vector<Color4B> kPixels = {
    {255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
    {10, 20, 30, 255}, {200, 100, 50, 64}, {255, 255, 255, 255},
};

// Big-endian 16- and 32-bit fields, as JPEG and PNG headers hold them.
void put16(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v & 0xffff);
}

uint32_t crc32Of(const unsigned char* data, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real 8 x 8 JPEG whose frame header (the SOF0 marker) now declares width x height: libjpeg
// reads it as that large a picture with its data cut short.
std::vector<unsigned char> jpegDeclaring(uint32_t width, uint32_t height) {
    std::vector<unsigned char> b = encodeJpeg(8, 8, std::vector<Color4B>(64, Color4B{90, 90, 90, 255}), 90);
    for (size_t i = 2; i + 9 < b.size(); ++i)
        if (b[i] == 0xff && b[i + 1] == 0xc0) {
            put16(b, i + 5, height);
            put16(b, i + 7, width);
            return b;
        }
    return {};
}

// A real 1 x 1 PNG whose IHDR chunk (right after the signature) now declares width x height,
// with its checksum redone so that only the size is wrong.
std::vector<unsigned char> pngDeclaring(uint32_t width, uint32_t height) {
    std::vector<unsigned char> b = encodePng(1, 1, {Color4B{1, 2, 3, 255}});
    put32(b, 16, width);
    put32(b, 20, height);
    put32(b, 29, crc32Of(b.data() + 12, 17));  // over the chunk type and its 13 data bytes
    return b;
}

void expectPixels(const Texture& t, const std::vector<Color4B>& want, int width) {
    for (size_t i = 0; i < want.size(); ++i) {
        Color4B got = t.getPixel(int(i) % width, int(i) / width);
        EXPECT_EQ(got, want[i]) << "pixel " << i << " is " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                << int(got.a);
    }
}
}  // namespace

TEST(ImageDecode, PngFromFileAndFromBytesKeepsEveryChannel) {
    AssetFolder assets;
    assets.writePng("pic.png", 3, 2, kPixels);
    RefPtr<Texture> fromFile = TextureCache::getInstance().addImage("pic.png");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->getPixelsWide(), 3);
    EXPECT_EQ(fromFile->getPixelsHigh(), 2);
    expectPixels(*fromFile, kPixels, 3);

    std::vector<unsigned char> bytes = encodePng(3, 2, kPixels);
    RefPtr<Texture> fromBytes = TextureCache::getInstance().addImageData(bytes, "picture of 1234");
    ASSERT_TRUE(fromBytes);
    expectPixels(*fromBytes, kPixels, 3);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("picture of 1234"), fromBytes);
}

TEST(ImageDecode, JpegFromBytesGivesOpaqueColoursCloseToTheOriginal) {
    // Two flat 8 x 8 blocks side by side: JPEG keeps flat blocks nearly exact.
    std::vector<Color4B> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) pixels[size_t(y * 16 + x)] = x < 8 ? Color4B{220, 30, 40, 255} : Color4B{20, 60, 200, 255};
    std::vector<unsigned char> bytes = encodeJpeg(16, 8, pixels, 95);
    ASSERT_EQ(detectImageFormat(bytes.data(), bytes.size()), ImageFormat::Jpeg);
    RefPtr<Texture> t = Texture::createWithData(bytes.data(), bytes.size(), "l1.jpg");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_EQ(t->getPixelsHigh(), 8);
    for (auto [x, want] : {std::pair{3, pixels[3]}, std::pair{12, pixels[12]}}) {
        Color4B got = t->getPixel(x, 4);
        EXPECT_NEAR(got.r, want.r, 6);
        EXPECT_NEAR(got.g, want.g, 6);
        EXPECT_NEAR(got.b, want.b, 6);
        EXPECT_EQ(got.a, 255);
    }
}

TEST(ImageDecode, BadBytesAreRefusedWithALineNamingThePicture) {
    std::vector<unsigned char> png = encodePng(3, 2, kPixels);
    std::vector<unsigned char> jpeg = encodeJpeg(16, 8, std::vector<Color4B>(128, Color4B{1, 2, 3, 255}), 90);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", std::vector<unsigned char>(png.begin(), png.begin() + long(png.size() / 2))},
        {"truncated jpeg", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 40)},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Texture::createWithData(c.bytes.data(), c.bytes.size(), c.what)) << c.what;
        EXPECT_EQ(log.errorsWith(c.what), 1) << c.what;
    }
}

// The declared size is checked before any pixel memory is taken: a tiny file must not make us
// allocate hundreds of megabytes, whether its sides or only its pixel count are too large.
TEST(ImageDecode, PicturesDeclaringMorePixelsThanTheGameShowsAreRefusedFromTheHeader) {
    struct Case {
        uint32_t width, height;
    };
    const Case tooLarge[] = {{8208, 9050}, {8192, 4096}, {4097, 4097}, {1, 20000}, {20000, 1}};
    for (const Case& c : tooLarge) {
        for (auto* craft : {&jpegDeclaring, &pngDeclaring}) {
            std::vector<unsigned char> bytes = craft(c.width, c.height);
            ASSERT_FALSE(bytes.empty());
            const std::string what = (craft == &jpegDeclaring ? "jpeg " : "png ") + std::to_string(c.width) + " x " +
                                     std::to_string(c.height);
            Image image;
            std::string error;
            EXPECT_FALSE(decodeImage(bytes.data(), bytes.size(), image, error)) << what;
            EXPECT_NE(error.find("declares " + std::to_string(c.width) + " x " + std::to_string(c.height)),
                      std::string::npos)
                << what << ": " << error;
            EXPECT_TRUE(image.rgba.empty()) << what;
        }
    }
    // The largest sheet the game ships is 2048 x 1832; a picture that size still decodes.
    std::vector<unsigned char> sheet = jpegDeclaring(2048, 1832);
    Image image;
    std::string error;
    ASSERT_TRUE(decodeImage(sheet.data(), sheet.size(), image, error)) << error;
    EXPECT_EQ(image.width, 2048);
    EXPECT_EQ(image.height, 1832);
}

TEST(ImageDecode, TextureCacheSharesLoadsAndReleasesByName) {
    AssetFolder assets;
    assets.writePng("l1.jpg.png", 3, 2, kPixels);
    assets.write("l1.jpg", [] {
        std::vector<unsigned char> j = encodeJpeg(8, 8, std::vector<Color4B>(64, Color4B{9, 9, 9, 255}), 90);
        return std::string(j.begin(), j.end());
    }());
    TextureCache& cache = TextureCache::getInstance();
    RefPtr<Texture> first = cache.addImage("l1.jpg");
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.addImage("l1.jpg"), first);
    EXPECT_EQ(cache.getTextureForKey("l1.jpg"), first);

    cache.removeTextureForKey("l1.jpg");
    EXPECT_FALSE(cache.getTextureForKey("l1.jpg"));
    RefPtr<Texture> again = cache.addImage("l1.jpg");
    EXPECT_NE(again, first);

    // A texture still shown by a sprite survives removeUnusedTextures; a forgotten one does not.
    RefPtr<Sprite> shown = Sprite::create("l1.jpg.png");
    first = again = nullptr;
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.getTextureForKey("l1.jpg.png"));
    EXPECT_FALSE(cache.getTextureForKey("l1.jpg"));

    LogCapture log;
    EXPECT_FALSE(cache.addImage("l99.jpg"));
    EXPECT_EQ(log.errorsWith("l99.jpg"), 1);
}

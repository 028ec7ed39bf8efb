// Bitmap-font files (.fnt): any text gives a font or a reason, and a font lays out any text.
#include "platform/scene/BMFont.h"
#include "platform/scene/TextLayout.h"
#include "tests/fuzz/AssetFileFuzz.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    const std::string text = fuzz::text(data, size);
    const fuzz::AssetFiles& files = fuzz::AssetFiles::get();
    std::string error;
    platform::RefPtr<platform::BMFont> font = platform::BMFont::parse(text, files.folder(), error);
    FUZZ_CHECK(font || !error.empty());
    if (font) {
        FUZZ_CHECK(font->getLineHeight() > 0);
        platform::TextLayoutOptions options;
        options.maxLineWidth = 40;
        const platform::TextLayoutResult laid = platform::layoutText(platform::decodeUtf8("Kelvara 12\nAV wi"), *font, options);
        FUZZ_CHECK(laid.lineCount >= 1);
        options = {};
        options.hAlignment = platform::TextHAlignment::CENTER;
        options.box = platform::Size(100, 50);
        platform::layoutText(platform::decodeUtf8(text.substr(0, 64)), *font, options);
    }
    // The same text through the file finder, as the labels load fonts.
    const std::string path = files.write("input.fnt", text);
    platform::BMFont::get(path);
    files.emptyCaches();
    return 0;
}

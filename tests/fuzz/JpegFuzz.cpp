// JPEG decoding (profile pictures from the network).
#include "tests/fuzz/PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    fuzz::decodePicture(platform::decodeJpeg, data, size);
    return 0;
}

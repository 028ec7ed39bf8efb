// PNG decoding (the game's sheets and the profile pictures from the network).
#include "tests/fuzz/PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    fuzz::decodePicture(platform::decodePng, data, size);
    return 0;
}

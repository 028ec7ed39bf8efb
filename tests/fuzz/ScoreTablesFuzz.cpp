// The stored score tables: any stored text reads without harm, and what is written from the tables
// reads back as the same tables and the same text.
#include "profile/ScoreTables.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    ScoreTables tables;
    const bool read = tables.fromStoredText(fuzz::text(data, size));
    const std::string written = *tables.toStoredText();
    FUZZ_CHECK(read || written == *ScoreTables().toStoredText());
    ScoreTables back;
    FUZZ_CHECK(back.fromStoredText(written));
    for (int level = 0; level < ScoreTables::kLevels; ++level)
        FUZZ_CHECK(back.best(level) == tables.best(level) && back.stars(level) == tables.stars(level) &&
                   back.unsent(level) == tables.unsent(level));
    FUZZ_CHECK(*back.toStoredText() == written);
    return 0;
}

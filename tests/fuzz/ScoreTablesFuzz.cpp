// The stored score tables: any stored text reads without harm, and what is written from the tables
// reads back as the same tables and the same text.
#include "profile/ScoreTables.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz::quietLog(), true);
    (void)ready;
    ScoreTables tables;
    const bool read = tables.fromStoredText(fuzz::text(data, size));
    FUZZ_CHECK(read || (tables.unsent.none() && tables.best == std::vector<int>(ScoreTables::kLevels, 0)));
    const std::string written = tables.toStoredText();
    ScoreTables back;
    FUZZ_CHECK(back.fromStoredText(written));
    FUZZ_CHECK(back.unsent == tables.unsent && back.best == tables.best && back.stars == tables.stars);
    FUZZ_CHECK(back.toStoredText() == written);
    return 0;
}

/*
 * Reads one numbered level file below the source directory, whose path is compiled in, into a
 * string.
 */
#include "tests/support/StarterLevels.h"

#include "platform/system/FileUtils.h"

namespace kelvara::test {

std::string starterLevelText(int n) {
    std::string text;
    platform::readWholeFile(std::string(KELVARA_SOURCE_DIR) + "/content/levels/level" + std::to_string(n) + ".fml",
                            text);
    return text;
}

}  // namespace kelvara::test

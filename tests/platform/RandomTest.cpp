#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Random.h"

using namespace platform;

// The game's draws must be the C library's: stored results and replays rest on them.
TEST(Random, SeedsAndDrawsAsTheCLibraryDoes) {
    for (long seed : {0L, 1L, 12345L, 1700000000L, -1L, -987654321L, 0x1234567890L}) {
        srand48(seed);
        seedRandom(seed);
        for (int k = 0; k < 1000; ++k) ASSERT_EQ(nextRandom(), lrand48()) << "seed " << seed << " draw " << k;
    }
}

TEST(Random, AStateHandedBackRepeatsTheDraws) {
    seedRandom(42);
    nextRandom();
    const uint64_t saved = randomState();
    const long first = nextRandom(), second = nextRandom();
    setRandomState(saved);
    EXPECT_EQ(nextRandom(), first);
    EXPECT_EQ(nextRandom(), second);

    // The state is the one seed48 would hand back: three 16-bit words, lowest first.
    srand48(42);
    lrand48();
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* words = seed48(probe);
    EXPECT_EQ(saved, uint64_t(words[0]) | uint64_t(words[1]) << 16 | uint64_t(words[2]) << 32);
}

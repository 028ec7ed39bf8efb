#pragma once
// The process-wide pseudo-random generator of the game: the 48-bit linear congruential generator
// of the C library's drand48 family, X' = (0x5DEECE66D X + 0xB) mod 2^48, a draw being the top 31
// bits of X'. Seeding and drawing give exactly the values srand48 and lrand48 give; it lives here
// so that a draw, which gravity makes thousands of times a run, costs a few inline instructions,
// and so that its state can be read and set back directly.
#include <cstdint>

namespace platform {

namespace random_detail {
inline constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
inline constexpr uint64_t kIncrement = 0xB;
inline constexpr uint64_t kMask = (uint64_t(1) << 48) - 1;
// Unseeded, the C library starts from 0 as well.
inline uint64_t state = 0;
}  // namespace random_detail

// As srand48: the low 32 bits of `seed` above 0x330E.
inline void seedRandom(long seed) { random_detail::state = (uint64_t(uint32_t(seed)) << 16) | 0x330E; }

// As lrand48: the next value, in 0 .. 2^31 - 1.
inline long nextRandom() {
    using namespace random_detail;
    state = (state * kMultiplier + kIncrement) & kMask;
    return long(state >> 17);
}

// The whole state, to be handed back by setRandomState so that later draws repeat.
inline uint64_t randomState() { return random_detail::state; }
inline void setRandomState(uint64_t state) { random_detail::state = state & random_detail::kMask; }

}  // namespace platform

/*
 * Hashes a message in blocks of 64 bytes. update gathers bytes in the buffer and hands each full
 * block to transform, which mixes it into the four state words; digest adds padding and length
 * through the same update, stores the result and closes the object. The step number is a template
 * argument that fixes a step's constant, shift, word and mixing rule.
 */
#include "app/MD5.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie between 1 and 31, as a shift by 32 bits is undefined; the table holds 4 to 23.
constexpr uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The four rounds of sixteen steps differ in how they mix three registers and in the order they
// read the block's words.
template <int Round>
constexpr uint32_t mix(uint32_t b, uint32_t c, uint32_t d) {
    // A bit of b picks the bit of c where it is 1 and that of d where it is 0; in the next round d
    // picks between b and c.
    if constexpr (Round == 0) return (b & c) | (~b & d);
    else if constexpr (Round == 1) return (d & b) | (~d & c);
    else if constexpr (Round == 2) return b ^ c ^ d;
    else return c ^ (b | ~d);
}

// Every round reads each of the 16 words once, since the factors 5, 3 and 7 are odd. Step 17 reads
// word 86 % 16 = 6.
constexpr int wordOf(int step) {
    return step < 16 ? step : step < 32 ? (5 * step + 1) % 16 : step < 48 ? (3 * step + 5) % 16 : (7 * step) % 16;
}

// The steps are written out with their constants, so that the compiler sees every shift and word.
template <int Step>
void step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, const uint32_t (&m)[16]) {
    a = b + rotl(a + mix<Step / 16>(b, c, d) + kSine[Step] + m[wordOf(Step)], kShift[Step]);
}

// Each step writes the register the one before it read last.
template <int First>
void fourSteps(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, const uint32_t (&m)[16]) {
    // After four steps each register has been written once, so the next group can start with a
    // again.
    step<First>(a, b, c, d, m);
    step<First + 1>(d, a, b, c, m);
    step<First + 2>(c, d, a, b, m);
    step<First + 3>(b, c, d, a, m);
}

// The comma fold runs the groups strictly from 0 to 15; each needs the registers as the one before
// left them.
template <size_t... Group>
void allSteps(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, const uint32_t (&m)[16],
              std::index_sequence<Group...>) {
    (fourSteps<int(Group) * 4>(a, b, c, d, m), ...);
}

}  // namespace

MD5::MD5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, buffer_{} {}

void MD5::transform(const uint8_t block[64]) {
    uint32_t m[16];
    // Low byte first, whatever the machine's own order: bytes 01 02 03 04 give 0x04030201.
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    allSteps(a, b, c, d, m, std::make_index_sequence<16>());
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void MD5::update(std::string_view bytes) {
    if (finished_) return;
    // Taken before length_ grows, because it is the fill of the buffer left by earlier calls.
    size_t used = size_t(length_ % 64);
    length_ += bytes.size();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    if (used) {
        // With 60 bytes waiting and 10 arriving, 4 complete the block and the other 6 go to the
        // start of the buffer below.
        size_t take = std::min(n, 64 - used);
        std::memcpy(buffer_ + used, p, take);
        p += take;
        n -= take;
        if (used + take < 64) return;
        transform(buffer_);
    }
    for (; n >= 64; p += 64, n -= 64) transform(p);
    std::memcpy(buffer_, p, n);
}

std::array<uint8_t, 16> MD5::digest() {
    if (!finished_) {
        // Must be read before the padding, since update counts the padding bytes too.
        uint64_t bits = length_ * 8;
        static const uint8_t pad[64] = {0x80};
        size_t used = size_t(length_ % 64);
        // Pads to 56 bytes past a block boundary, leaving 8 for the length: a message of 3 bytes
        // gets 53 more, one of 56 gets 64. The amount is 1 to 64, so pad is long enough.
        size_t padLen = used < 56 ? 56 - used : 120 - used;
        update(std::string_view(reinterpret_cast<const char*>(pad), padLen));
        uint8_t len[8];
        for (int i = 0; i < 8; ++i) len[i] = uint8_t(bits >> (8 * i));
        // This completes the last block, so state_ is final afterwards.
        update(std::string_view(reinterpret_cast<const char*>(len), 8));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) result_[size_t(i * 4 + j)] = uint8_t(state_[i] >> (8 * j));
        // Set only now, because update ignores bytes once it is true.
        finished_ = true;
    }
    return result_;
}

std::string MD5::hexdigest() {
    static const char* digits = "0123456789abcdef";
    const std::array<uint8_t, 16> bytes = digest();
    std::string out(2 * bytes.size(), '0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

std::string MD5::hex(std::string_view text) {
    MD5 m;
    m.update(text);
    return m.hexdigest();
}

/*
 * Checks the MD5 digest against known test vectors, then checks that a text hashed in small pieces
 * gives the same digest as the text hashed whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/MD5.h"

// The test suite of RFC 1321, appendix A.5, plus block-boundary lengths fed in pieces.
TEST(MD5, Rfc1321Suite) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(MD5::hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(MD5, PiecewiseUpdatesMatchOneShotAcrossBlockEdges) {
    // The lengths lie around the points where padding changes. A 64-byte block has room for 55
    // message bytes beside the 0x80 byte and the 8-byte length, so 56 needs a second block and 120
    // a third.
    for (size_t len : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        std::string text(len, 'x');
        for (size_t i = 0; i < len; ++i) text[i] = char('a' + i % 26);
        MD5 m;
        // 64 is no multiple of 7, so pieces cross block edges: the tenth covers bytes 63 to 69.
        // substr shortens the last one.
        for (size_t i = 0; i < len; i += 7) m.update(std::string_view(text).substr(i, 7));
        EXPECT_EQ(m.hexdigest(), MD5::hex(text)) << len;
    }
}

#pragma once
// The MD5 message digest (RFC 1321), written out as 32 lowercase hexadecimal digits.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class MD5 {
public:
    MD5();
    // Adds bytes to the message.
    void update(std::string_view bytes);
    // The 16-byte digest; the message is finished and cannot be extended afterwards.
    std::array<uint8_t, 16> digest();
    std::string hexdigest();

    // The digest of `text` as 32 lowercase hexadecimal digits.
    static std::string hex(std::string_view text);

private:
    void transform(const uint8_t block[64]);
    uint32_t state_[4];
    uint64_t length_ = 0;  // bytes so far
    uint8_t buffer_[64];
    bool finished_ = false;
    std::array<uint8_t, 16> result_{};
};

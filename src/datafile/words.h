// Eight bytes at a time: a piece of text held in a 64-bit word, and tests
// that find one kind of byte in it without a branch per byte. Each test
// sets the top bit of exactly the bytes it means and no other bit (no carry
// crosses from one byte into the next), so the first or last such byte is
// found by counting bits, on either byte order. For the readers of this
// folder only.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kt::words {

constexpr int WORD = 8;
constexpr uint64_t EACH_BYTE = 0x0101010101010101;
constexpr uint64_t TOP_BITS = EACH_BYTE * 0x80;
constexpr uint64_t LOW_BITS = EACH_BYTE * 0x7F;

// FIRST_BYTES[n] keeps the first n bytes of a word as they lie in memory.
inline constexpr std::array<uint64_t, WORD + 1> FIRST_BYTES = [] {
    std::array<uint64_t, WORD + 1> masks{};
    for (int n = 0; n <= WORD; ++n) {
        std::array<uint8_t, WORD> bytes{};
        for (int i = 0; i < n; ++i) bytes[static_cast<size_t>(i)] = 0xFF;
        // The builtin, as the browser build's C++ library has no std::bit_cast.
        masks[static_cast<size_t>(n)] = __builtin_bit_cast(uint64_t, bytes);
    }
    return masks;
}();

inline uint64_t load(const void* p) {
    uint64_t w;
    std::memcpy(&w, p, WORD);
    return w;
}

inline void store(void* p, uint64_t w) { std::memcpy(p, &w, WORD); }

// The bytes below 0x20.
inline uint64_t control_bytes(uint64_t w) {
    return ~(((w & LOW_BITS) + EACH_BYTE * 0x60) | w) & TOP_BITS;
}

// The zero bytes.
inline uint64_t zero_bytes(uint64_t w) { return ~(((w & LOW_BITS) + LOW_BITS) | w) & TOP_BITS; }

// The blanks and the zero bytes: 0x20 and 0x00 differ only in bit 5.
inline uint64_t blank_or_zero_bytes(uint64_t w) { return zero_bytes(w & (EACH_BYTE * 0xDF)); }

// How many bytes lie in memory before the first marked byte (WORD when none
// is marked), and after the last one.
inline int bytes_before_first(uint64_t marks) {
    int bits = std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                          : std::countl_zero(marks);
    return bits / 8;
}

inline int bytes_after_last(uint64_t marks) {
    int bits = std::endian::native == std::endian::little ? std::countl_zero(marks)
                                                          : std::countr_zero(marks);
    return bits / 8;
}

}  // namespace kt::words

/*
 * Builds random identifiers from two 64-bit words and checks the shape of given ones. Each thread
 * has its own generator, so no lock is needed.
 */
#include "services/vantor/VGuid.h"

#include <random>

namespace Vantor {

std::string VGuid::NewGuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    // Seeded once per thread, at that thread's first call, from four values of the random device.
    thread_local std::mt19937_64 random = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    uint64_t bits[2] = {random(), random()};
    // Clears bits 12 to 15 and sets them to 4, which makes the character at index 14 a '4'. The
    // next line forces the top two bits to 10, so index 19 is 8, 9, a or b.
    bits[0] = (bits[0] & ~0xf000ULL) | 0x4000ULL;                   // version 4
    bits[1] = (bits[1] & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // variant 1
    std::string out(36, '-');
    int nibble = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        const uint64_t word = bits[nibble / 16];
        // Digits are taken from the highest down: nibble 0 shifts by 60, nibble 15 by 0, and
        // nibble 16 starts the second word at 60 again.
        out[i] = kHex[(word >> (60 - 4 * (nibble % 16))) & 15];
        ++nibble;
    }
    return out;
}

// Upper-case digits are refused; the version and variant digits are not checked.
bool VGuid::IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace Vantor

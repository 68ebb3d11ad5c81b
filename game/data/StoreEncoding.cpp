/*
 * Converts between numbers and the texts they are stored as. A currency amount goes out through
 * std::to_string and Base64Encode, and comes back through Base64Decode and LeadingNumber before it
 * is narrowed to int; a timer skips the base64 layer. No function keeps state or reports an error:
 * bad input ends the reading early, and a text without leading digits gives 0.
 */
#include "game/data/StoreEncoding.h"

#include <limits>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a base64 character, or -1 outside the alphabet.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string StoreEncoding::Base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        // The cast to an unsigned byte stops a negative char from sign-extending over the rest of
        // the group. For "100" the group is 0x313030, which splits into 12, 19, 0 and 48, written
        // "MTAw".
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (n > 1) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (n > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += n > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += n > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::string StoreEncoding::Base64Decode(const std::string& text) {
    std::string out;
    std::uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        const int v = sextet(c);
        if (v < 0) break;  // "=", or a character outside the alphabet
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // Two characters hold 12 bits, one byte and 4 spare bits that the shift drops: "NQ" is 13 and
    // 16, so the group is 848, and 848 >> 4 is 53, the character "5".
    if (count == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (count == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

std::int64_t StoreEncoding::LeadingNumber(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;  // the number's magnitude, negated at the end
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before the multiplication, since signed overflow is undefined. At
        // 922337203685477580 a further 7 still fits, while an 8 returns the limit for the sign.
        if (value > (limit - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : limit;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::string StoreEncoding::CurrencyText(int value) { return Base64Encode(std::to_string(value)); }

int StoreEncoding::CurrencyValue(const std::string& stored) {
    const std::int64_t value = LeadingNumber(Base64Decode(stored));
    // Clamped before the cast, so 3000000000 reads as 2147483647 instead of wrapping negative.
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::string StoreEncoding::TimerText(std::int64_t endSec) { return std::to_string(endSec); }

std::int64_t StoreEncoding::TimerEnd(const std::string& stored) { return LeadingNumber(stored); }

#pragma once
#include <cstdint>
#include <string>

// How stored progress turns numbers into texts: gold and bucks as base64 of
// their decimal text, timers as the decimal text of their end time.
class StoreEncoding {
public:
    // RFC 4648 base64, standard alphabet, "=" padding, no line breaks.
    static std::string Base64Encode(const std::string& bytes);
    // Reads up to the end of `text`, its first "=" or its first character
    // outside the alphabet; a last group of 2 or 3 characters gives 1 or 2
    // bytes, a single leftover character none.
    static std::string Base64Decode(const std::string& text);

    // The decimal number at the start of `text`: an optional sign, then
    // digits; 0 when there are no digits. Held at the 64-bit limits.
    static std::int64_t LeadingNumber(const std::string& text);

    // The stored text of a gold or bucks amount.
    static std::string CurrencyText(int value);
    // The amount a stored currency text holds (0 when it holds no number),
    // held at the 32-bit limits.
    static int CurrencyValue(const std::string& stored);

    // The stored text of a timer that ends at `endSec` (seconds since the epoch).
    static std::string TimerText(std::int64_t endSec);
    // The end time a stored timer text holds; 0 for an absent timer. Read
    // in 64 bits, so timers keep working after 2038.
    static std::int64_t TimerEnd(const std::string& stored);
};

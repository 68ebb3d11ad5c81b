#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/data/StoreEncoding.h"

namespace {

TEST(StoreEncoding, Base64MatchesTheStandardVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"1500", "MTUwMA=="},
        {"-5", "LTU="},
        {"2147483647", "MjE0NzQ4MzY0Nw=="},
        {std::string("\xff\xfe\x00\x3e\x3f", 5), "//4APj8="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoreEncoding::Base64Encode(c.bytes), c.text);
        EXPECT_EQ(StoreEncoding::Base64Decode(c.text), c.bytes);
    }
}

// Decoding stops at the end, the first "=" or the first character outside
// the alphabet; a leftover of 2 or 3 characters gives 1 or 2 bytes, of 1 none.
TEST(StoreEncoding, Base64DecodeStopsAtPaddingOrForeignCharacters) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"Zm9v=Zm9v", "foo"},  // stops at the first "="
        {"Zm9v Zm9v", "foo"},  // a space is outside the alphabet
        {"Zm9v\nYmFy", "foo"},
        {"Zm9vY", "foo"},      // one leftover character gives nothing
        {"Zm9vYm", "foob"},    // two give one byte
        {"Zm9vYmE", "fooba"},  // three give two
        {"Zg", "f"},           // no padding needed
        {"Zh==", "f"},         // the padding bits are dropped
        {"!!!!", ""},
        {"-_-_", ""},  // the URL alphabet is not ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoreEncoding::Base64Decode(c.text), c.bytes);
    }
}

TEST(StoreEncoding, LeadingNumberTakesSignAndDigitsAtTheStart) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+7", 7},
        {"-5", -5},
        {"1500", 1500},
        {"12ab34", 12},
        {" 12", 0},  // no room for spaces in front
        {"--3", 0},
        {"0042", 42},
        {"4102444800", 4102444800},  // 2100-01-01, past 32 bits
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"99999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoreEncoding::LeadingNumber(c.text), c.value);
    }
}

TEST(StoreEncoding, CurrencyTextIsBase64OfTheDecimalText) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {{0, "MA=="}, {1500, "MTUwMA=="}, {-5, "LTU="}, {2147483647, "MjE0NzQ4MzY0Nw=="},
                          {-2147483647 - 1, "LTIxNDc0ODM2NDg="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StoreEncoding::CurrencyText(c.value), c.text);
        EXPECT_EQ(StoreEncoding::CurrencyValue(c.text), c.value);
    }
}

TEST(StoreEncoding, CurrencyValueOfDamagedTexts) {
    struct Case {
        const char* stored;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"1500", 0},              // plain digits are no base64 of digits
        {"MTUwMA", 1500},         // padding missing
        {"MTUwMGFi", 1500},       // "1500ab"
        {"YWJj", 0},              // "abc"
        {"OTk5OTk5OTk5OTk=", 2147483647},  // "99999999999" is held at the 32-bit limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(StoreEncoding::CurrencyValue(c.stored), c.value);
    }
}

TEST(StoreEncoding, TimerTextsHoldSixtyFourBitEndTimes) {
    const std::int64_t after2038 = 2147483647LL + 7200;
    EXPECT_EQ(StoreEncoding::TimerText(1700007200), "1700007200");
    EXPECT_EQ(StoreEncoding::TimerText(after2038), "2147490847");
    EXPECT_EQ(StoreEncoding::TimerEnd("2147490847"), after2038);
    EXPECT_EQ(StoreEncoding::TimerEnd(""), 0);
    EXPECT_EQ(StoreEncoding::TimerEnd("soon"), 0);
}

}  // namespace

/*
 * Checks how a locale name is cut down to a language code and how that code becomes the current
 * language. The parser is tested by table, then setCurrent, then the environment variables that
 * can feed it. Both the variables and the current language belong to the whole process, so the
 * fixture saves the variables before each of its tests, puts them back afterwards and leaves the
 * language at en.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/platform/DeviceLanguage.h"

using eng::DeviceLanguage;

TEST(DeviceLanguage, ReadsTheLanguageOfALocaleName) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"ko_KR.UTF-8", "ko"}, {"ja_JP.eucJP", "ja"}, {"en_US", "en"},  {"en-GB", "en"},
        {"de_DE@euro", "de"},  {"fr", "fr"},          {"KO_kr", "ko"},  {"fil_PH.UTF-8", "fil"},
        {"C", ""},             {"C.UTF-8", ""},       {"POSIX", ""},    {"", ""},
        {"k", ""},             {"english", ""},       {"k1_KR", ""},    {".UTF-8", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DeviceLanguage::fromLocale(c.locale), c.code);
    }
}

TEST(DeviceLanguage, SetCurrentKeepsTheLanguageWhenTheValueNamesNone) {
    ASSERT_TRUE(DeviceLanguage::setCurrent("ja_JP.UTF-8"));
    EXPECT_EQ(DeviceLanguage::current(), "ja");
    // A value that names no language answers false and must leave ja in place, which the next read
    // of current() confirms.
    EXPECT_FALSE(DeviceLanguage::setCurrent("C"));
    EXPECT_FALSE(DeviceLanguage::setCurrent(""));
    EXPECT_EQ(DeviceLanguage::current(), "ja");
    ASSERT_TRUE(DeviceLanguage::setCurrent("en"));
    EXPECT_EQ(DeviceLanguage::current(), "en");
}

namespace {

class LanguageEnvironment : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* v = ::getenv(name);
            // The flag keeps unset apart from empty, so a variable that was missing is removed
            // again in TearDown instead of coming back as an empty one.
            m_saved.emplace_back(v != nullptr, v ? v : "");
        }
    }
    void TearDown() override {
        // m_saved was filled in the order of kNames, so index i means the same variable in both.
        for (size_t i = 0; i < m_saved.size(); ++i) put(kNames[i], m_saved[i].first, m_saved[i].second);
        DeviceLanguage::setCurrent("en");
    }
    static void put(const char* name, bool present, const std::string& value) {
        if (present)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::pair<bool, std::string>> m_saved;
};

}  // namespace

TEST_F(LanguageEnvironment, TheFirstSetVariableDecides) {
    struct Case {
        const char* lcAll;  // null: unset
        const char* lcMessages;
        const char* lang;
        const char* code;
    } cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", "ko"},
        {"ja_JP.UTF-8", nullptr, "ko_KR.UTF-8", "ja"},
        {nullptr, "de_DE", "ko_KR.UTF-8", "de"},
        {"", nullptr, "ko_KR.UTF-8", "ko"},  // empty counts as unset
        {"C", nullptr, "ko_KR.UTF-8", ""},   // the C locale names no language
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lang ? c.lang : "-"));
        // Each row sets or removes all three variables, so nothing left by the row before can
        // decide the answer.
        put("LC_ALL", c.lcAll != nullptr, c.lcAll ? c.lcAll : "");
        put("LC_MESSAGES", c.lcMessages != nullptr, c.lcMessages ? c.lcMessages : "");
        put("LANG", c.lang != nullptr, c.lang ? c.lang : "");
        EXPECT_EQ(DeviceLanguage::fromEnvironment(), c.code);
    }
}

TEST_F(LanguageEnvironment, SetFromEnvironmentLeavesTheLanguageWhenNoneIsNamed) {
    // A known start value: reading ko after the failed call shows that the call changed nothing.
    DeviceLanguage::setCurrent("ko");
    put("LC_ALL", false, "");
    put("LC_MESSAGES", false, "");
    put("LANG", true, "POSIX");
    EXPECT_FALSE(DeviceLanguage::setFromEnvironment());
    EXPECT_EQ(DeviceLanguage::current(), "ko");
    put("LANG", true, "ja_JP.UTF-8");
    EXPECT_TRUE(DeviceLanguage::setFromEnvironment());
    EXPECT_EQ(DeviceLanguage::current(), "ja");
}

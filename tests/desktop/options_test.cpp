/*
 * Checks how the desktop program's command line becomes an Options value. Each test passes a list
 * of arguments, without the program's name, through the parse() helper and then looks at the
 * fields or at the error text. A good line returns true and fills the fields; a bad one returns
 * false with a message that names the option. The last test keeps the usage text in step with the
 * options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/Options.h"

namespace {

using Args = std::vector<std::string>;

// "/pack" is the asset folder used when --assets is not given; the test of the defaults expects it
// back in assetDir.
bool parse(const Args& args, eng::Options& out, std::string& error) {
    return eng::Options::parse(args, "/pack", out, error);
}

TEST(Options, NoArgumentsGiveThePhoneDefaults) {
    eng::Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error)) << error;
    EXPECT_EQ(o.widthPx, 1136);
    EXPECT_EQ(o.heightPx, 640);
    EXPECT_EQ(o.assetDir, "/pack");
    EXPECT_EQ(o.dataDir, "");
    EXPECT_EQ(o.language, "");
    // A flag of its own tells whether a seed was given, so every whole number, 0 and negative ones
    // included, stays usable as a seed.
    EXPECT_FALSE(o.seedFixed);
    EXPECT_FALSE(o.headless);
    // The option itself refuses 0, so 0 here can only mean that --frames was not given.
    EXPECT_EQ(o.frames, 0u);
    EXPECT_FALSE(o.purchasesFail);
    EXPECT_TRUE(o.screenshots.empty());
    EXPECT_FALSE(o.help);
}

TEST(Options, EveryOptionReachesItsField) {
    eng::Options o;
    std::string error;
    // The value after an option is taken as it stands, even when it starts with a dash: "-42" is
    // the seed and not an unknown option.
    ASSERT_TRUE(parse({"--size", "960x720", "--assets", "/a", "--data-dir", "/d", "--lang", "ko", "--seed", "-42",
                       "--services-log", "s.txt", "--friends", "f.txt", "--purchases", "fail", "--headless",
                       "--frames", "300", "--script", "in.txt", "--screenshot", "60:shots/a.png", "--screenshot",
                       "120:/tmp/b:c.png", "--clock", "1700000000"},
                      o, error))
        << error;
    EXPECT_EQ(o.widthPx, 960);
    EXPECT_EQ(o.heightPx, 720);
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.language, "ko");
    EXPECT_TRUE(o.seedFixed);
    EXPECT_EQ(o.seed, -42);
    EXPECT_EQ(o.servicesLog, "s.txt");
    EXPECT_EQ(o.friendsFile, "f.txt");
    EXPECT_TRUE(o.purchasesFail);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 300u);
    EXPECT_EQ(o.scriptFile, "in.txt");
    EXPECT_TRUE(o.clockFixed);
    EXPECT_EQ(o.clockStart, 1700000000);
    // Repeatable, in order; the path is everything after the first colon.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 60u);
    EXPECT_EQ(o.screenshots[0].path, "shots/a.png");
    EXPECT_EQ(o.screenshots[1].frame, 120u);
    EXPECT_EQ(o.screenshots[1].path, "/tmp/b:c.png");
}

TEST(Options, HelpAndLaterValuesWin) {
    eng::Options o;
    std::string error;
    // A repeated option overwrites its earlier value, so "en" replaces "ja"; only --screenshot
    // collects its values. Asking for help is a successful parse that sets a flag, not an error.
    ASSERT_TRUE(parse({"--lang", "ja", "--lang", "en", "-h"}, o, error)) << error;
    EXPECT_EQ(o.language, "en");
    EXPECT_TRUE(o.help);
}

TEST(Options, BadCommandLinesNameTheOption) {
    // Numbers have to fill the whole argument and fit their range. The seeds show what a bare
    // strtoll would let through: it skips the space in " 12", stops at the "a" in "12ab" and
    // clamps the value that is too long. For the clock, "17e8" is refused although it equals the
    // accepted 1700000000, and 253402300800 is the first second of the year 10000.
    const struct {
        Args args;
        const char* errorHas;
    } cases[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--size"}, "--size needs a value"},
        {{"--size", "1136"}, "--size wants WxH"},
        {{"--size", "1136x"}, "--size wants WxH"},
        {{"--size", "0x640"}, "--size wants WxH"},
        {{"--size", "-1136x640"}, "--size wants WxH"},
        {{"--size", "99999x640"}, "--size wants WxH"},
        {{"--size", "1136x640x2"}, "--size wants WxH"},
        // What --help names, and nothing else.
        {{"--lang", "C"}, "--lang wants ko, en or ja"},
        {{"--lang", ""}, "--lang wants ko, en or ja"},
        {{"--lang", "fr"}, "--lang wants ko, en or ja"},
        {{"--lang", "en_US.UTF-8"}, "--lang wants ko, en or ja"},
        {{"--lang", "KO"}, "--lang wants ko, en or ja"},
        {{"--clock"}, "--clock needs a value"},
        {{"--clock", "-1"}, "--clock wants the seconds since 1970"},
        {{"--clock", "17e8"}, "--clock wants the seconds since 1970"},
        {{"--clock", "253402300800"}, "--clock wants the seconds since 1970"},
        {{"--seed", "12ab"}, "--seed wants a whole number"},
        {{"--seed", " 12"}, "--seed wants a whole number"},
        {{"--seed", "99999999999999999999999"}, "--seed wants a whole number"},
        {{"--frames", "0"}, "--frames wants a number of frames from 1 up"},
        {{"--frames", "-5"}, "--frames wants a number of frames from 1 up"},
        {{"--frames", "many"}, "--frames wants a number of frames from 1 up"},
        {{"--screenshot", "shot.png"}, "--screenshot wants FRAME:FILE.png"},
        {{"--screenshot", "0:shot.png"}, "--screenshot wants FRAME:FILE.png"},
        {{"--screenshot", "60:"}, "--screenshot wants FRAME:FILE.png"},
        {{"--purchases", "maybe"}, "--purchases wants succeed or fail"},
        {{"--data-dir", ""}, "--data-dir needs a file or folder name"},
        {{"--friends"}, "--friends needs a value"},
    };
    for (const auto& c : cases) {
        // The cases have no names, so a failure prints the arguments themselves.
        SCOPED_TRACE(testing::PrintToString(c.args));
        eng::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        // Only a part of the message is compared; text around it may change freely.
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
}

TEST(Options, UsageNamesEveryOption) {
    const std::string usage = eng::Options::usage();
    // The names are listed by hand, so a new option has to be added here before its place in the
    // usage text is checked.
    for (const char* option : {"--size", "--assets", "--data-dir", "--lang", "--seed", "--friends", "--services-log",
                               "--purchases", "--headless", "--frames", "--script", "--screenshot", "--clock",
                               "--help"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(usage.find(option), std::string::npos);
    }
}

}  // namespace

/*
 * Checks the game's label tables, flat arrays of UTF-8 strings in which each row takes three
 * entries, Korean, English and Japanese, so a text sits at row * 3 + language. Small helpers turn
 * a text into code points, line counts and runs of digits, and the tests compare these across the
 * languages of a row or against the goal that QuestGoal gives. Other tests pin exact English texts
 * to row numbers, because callers find a text by its position alone. The tests share no mutable
 * state, only the tables they read, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/LabelText.h"
#include "game/data/QuestData.h"

namespace {

// These are column offsets within a row, not mere labels: row 7 has its Korean text at index 21,
// English at 22 and Japanese at 23. kLanguageName is indexed by the same values.
constexpr int KO = 0;
constexpr int EN = 1;
constexpr int JA = 2;
const char* const kLanguageName[3] = {"Korean", "English", "Japanese"};

// The code points of a UTF-8 text; false when the bytes are no valid UTF-8.
bool decodeUtf8(const std::string& text, std::vector<std::uint32_t>& out) {
    // On a false return `out` still holds the code points decoded before the bad byte, so a caller
    // must test the result before using it.
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow and gives the top bits of the
        // code point; each continuation byte then adds six more. For EB A7 88, the lead leaves
        // 0xB, then 0x2E7, then 0xB9C8, which is 마.
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) where a character should start ends up here, as
            // do lead bytes from 0xF8 up.
            return false;
        }
        // The last continuation byte is at i + extra and must lie inside the text. A three-byte
        // lead at index 0 of a two-byte text gives 0 + 2 >= 2 and is refused before the loop below
        // reads past the end.
        if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the number of continuation
        // bytes. It refuses overlong forms: C0 80 decodes to 0, which is below 0x80. The surrogate
        // range and values above 0x10FFFF are no characters in UTF-8 either.
        static const std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// One precomposed syllable is enough, since a Korean text may also hold digits, spaces and
// punctuation. Single jamo letters lie outside this range and do not count.
bool hasHangul(const std::vector<std::uint32_t>& cps) {
    for (std::uint32_t c : cps) {
        if (c >= 0xAC00 && c <= 0xD7A3) return true;
    }
    return false;
}

// The first range covers hiragana and katakana, including the long vowel mark of マーク; the second
// covers the common kanji. Japanese punctuation such as 。 is in neither, so a text of punctuation
// alone does not pass.
bool hasKanaOrKanji(const std::vector<std::uint32_t>& cps) {
    for (std::uint32_t c : cps) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
    }
    return false;
}

// The cast matters where char is signed: there a UTF-8 byte such as 0xEB is negative and would
// never compare as >= 0x80.
bool isAscii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Counts line breaks plus one, so an empty text has one line, and a trailing line break counts as
// a further line.
int lineCount(const std::string& text) {
    int n = 1;
    for (char c : text) n += c == '\n';
    return n;
}

// The runs of ASCII digits in a text, in order: "Agent 32" -> {"32"}.
std::vector<std::string> numbers(const std::string& text) {
    // Bytes of multi-byte characters are not ASCII digits, so they end a run just as a space does.
    // Full-width digits are therefore not collected, and a translation that used them would not
    // match its English row.
    std::vector<std::string> out;
    std::string run;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            run += c;
        } else if (!run.empty()) {
            out.push_back(run);
            run.clear();
        }
    }
    // A run that reaches the end of the text has no following character to close it, as with the
    // 32 in "Agent 32".
    if (!run.empty()) out.push_back(run);
    return out;
}

// `size` counts entries, not rows; a loop over rows has to divide it by 3.
struct Table {
    const char* name;
    const char* const* texts;
    int size;
};

const Table kTables[] = {
    {"LabelInfo", LabelInfo, kLabelInfoSize},
    {"LabelQuestText1", LabelQuestText1, kLabelQuestTextSize},
    {"LabelQuestText2", LabelQuestText2, kLabelQuestTextSize},
    {"LabelQuestText3", LabelQuestText3, kLabelQuestTextSize},
    {"LabelWarningText", LabelWarningText, kLabelWarningTextSize},
};

// Indexed by quest slot. Each of the three tables holds the same quest kinds in the same order and
// differs in the goal the sentences name.
const char* const* const kQuestTables[3] = {LabelQuestText1, LabelQuestText2, LabelQuestText3};

// Rows of LabelInfo that hold a text in every language.
bool infoRowHasContent(int row) { return row <= 32 && row != 6; }

}  // namespace

// The literal sizes are rows times three languages: 200, 39 and 20 rows. Adding a row means
// changing these numbers and the row counts written into the loops of the later tests.
TEST(LabelText, TablesHaveTheirSizesAndEveryEntryIsValidUtf8) {
    EXPECT_EQ(std::size(LabelInfo), 600u);
    EXPECT_EQ(std::size(LabelQuestText1), 117u);
    EXPECT_EQ(std::size(LabelQuestText2), 117u);
    EXPECT_EQ(std::size(LabelQuestText3), 117u);
    EXPECT_EQ(std::size(LabelWarningText), 60u);
    std::vector<std::uint32_t> cps;
    for (const Table& t : kTables) {
        for (int i = 0; i < t.size; ++i) {
            SCOPED_TRACE(testing::Message() << t.name << "[" << i << "]");
            // This has to stop the test, because the next line builds a std::string from the
            // pointer, which must not be null.
            ASSERT_NE(t.texts[i], nullptr);
            EXPECT_TRUE(decodeUtf8(t.texts[i], cps));
        }
    }
}

TEST(LabelText, EachColumnHoldsItsLanguage) {
    // Catches a row whose three texts are out of order, which would shift
    // every later row of the table by one language.
    std::vector<std::uint32_t> cps;
    for (const Table& t : kTables) {
        for (int row = 0; row < t.size / 3; ++row) {
            const std::string ko = t.texts[row * 3 + KO];
            const std::string en = t.texts[row * 3 + EN];
            const std::string ja = t.texts[row * 3 + JA];
            // Rows without an English text are skipped here; which LabelInfo rows may be empty is
            // settled by the next test.
            if (en.empty()) continue;
            SCOPED_TRACE(testing::Message() << t.name << " row " << row << ": " << en);
            EXPECT_TRUE(isAscii(en));
            ASSERT_TRUE(decodeUtf8(ko, cps));
            EXPECT_TRUE(hasHangul(cps));
            ASSERT_TRUE(decodeUtf8(ja, cps));
            EXPECT_TRUE(hasKanaOrKanji(cps));
            // Without this check a Korean text with a few kanji in it could pass as Japanese.
            EXPECT_FALSE(hasHangul(cps));
        }
    }
}

// The comparison works both ways: a row that loses a text fails, and so does a text put into an
// empty row before infoRowHasContent is told of it.
TEST(LabelText, InfoRowsWithAReaderAreFilledAndTheRestAreEmpty) {
    for (int row = 0; row < 200; ++row) {
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(testing::Message() << "LabelInfo row " << row << " " << kLanguageName[lang]);
            const std::string text = LabelInfo[row * 3 + lang];
            EXPECT_EQ(text.empty(), !infoRowHasContent(row));
        }
    }
}

// The row numbers are the contract here. Inserting a row in the middle of LabelInfo moves every
// later name to another index, even though all texts would still be valid in their languages.
TEST(LabelText, NamesAndTutorialLinesReadAsGiven) {
    struct Case {
        int row;
        const char* english;
    };
    const Case cases[] = {
        {0, "Marc"}, {1, "Kate"}, {2, "Dean"}, {3, "Suzy"}, {4, "Turb"}, {5, "Nia"},
        // Classes 7 and 8 stand apart from classes 1-6.
        {29, "Pyroid"}, {30, "Agent 32"},
        {7, "TAP TO CONTINUE"},
        {8, "That's it for the tutorial!\nNow defeat the enemies!"},
        {9, "Tony"}, {10, "Emily"}, {11, "Jin"}, {12, "Teona"}, {13, "Kaz"}, {14, "Alice"},
        {31, "Fire Maniac"}, {32, "Retbanco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_STREQ(LabelInfo[c.row * 3 + EN], c.english);
    }
    EXPECT_STREQ(LabelInfo[0 * 3 + KO], "마크");
    EXPECT_STREQ(LabelInfo[0 * 3 + JA], "マーク");
    EXPECT_STREQ(LabelInfo[7 * 3 + KO], "진행하시려면 터치를 하세요");
    EXPECT_STREQ(LabelInfo[7 * 3 + JA], "タッチすると進めます。");
}

// Tip 1 is row 15 and tip 14 is row 28. The comparison is exact to the byte, so the spaces that
// end tips 10 and 11 count, and any edit of a tip in the table has to be made here as well.
TEST(LabelText, LoadingTipsReadAsGivenWithTheirTrailingSpaces) {
    const char* const tips[14] = {
        "If you don't kill an enemy for some time,\nenemy dogs appear.",
        "If you make a combo attack,\nyou will get bonus score.",
        "If your unit and boss bump into each other,\nthe unit will be down.",
        "If you unlock and upgrade a commander more,\nYou can get more gold with a buck.\n"
        "Gold per a buck will raise in the shop menu.",
        "If you attack an enemy from behind,\nyou can bring down the enemy with no damage.",
        "Commander over 5 level\ncan meet other unlocked commanders\n"
        "and make them as your party member in a game.",
        "You can play with your friend's\nhighest-level commander.",
        "If your main commander is down while playing,\nthe command of the party is turned over\n"
        "to other commander in the party.",
        "Commander who is not played for more than two hours\nwill be in the best condition.\n"
        "(The Cdr.'s all stats are increased temporary.)",
        "When a unit passes through the mud,\nthe unit will be slow. ",
        "When a unit is in the contamination area,\nthe unit will be damaged. ",
        "A unit can be recoverd a little under the cloud.",
        "When the wind blows,\nmovement speed changes\naccording to wind direction.",
        "Aboid a speeding Humvee!",
    };
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(testing::Message() << "tip " << i + 1 << ", row " << 15 + i);
        EXPECT_STREQ(LabelInfo[(15 + i) * 3 + EN], tips[i]);
    }
}

// Ties each enumerator to the row it opens: the enum value is used directly as the row number, so
// reordering the enum or the table alone would show the wrong message.
TEST(LabelText, MessageTypesNameTheirRows) {
    struct Case {
        e_PopupMessage type;
        int row;
        const char* english;
    };
    const Case cases[] = {
        {PM_NOT_ENOUGH_GOLD, 0, "Not enough golds.\nWould you like to get more?"},
        {PM_BUY_SWAT, 1, "Swat Buy?"},
        {PM_BUY_SNIPER, 2, "Sniper Buy?"},
        {PM_BUY_SCOUT, 3, "Scout Buy?"},
        {PM_BUY_RANGER, 4, "Ranger Buy?"},
        {PM_BUY_MEDIC, 5, "Medic Buy?"},
        {PM_NOT_ENOUGH_CASH, 6, "Not enough cashs."},
        {PM_PLAY_ALONE, 7, "Are you sure you\nwant to play alone?"},
        {PM_EXIT_GAME, 8, "Exit Game?"},
        {PM_RATE_GAME, 9,
         "We hope you are enjoyng the game!\nPlease take a moment to rate it!\n"
         "If you tell us what you'd like to have,\nwe will reflect in future updates!"},
        {PM_UPDATE_GAME, 10, "Please update the game\nwith the latest version."},
        {PM_FIELD_WIDENED, 11, "The battle fields have been widened!"},
        {PM_MUD, 12, "The mud area appears from now on."},
        {PM_CONTAMINATION, 13, "The contamination area\nappears from now on."},
        {PM_CLOUDY, 14, "The cloudy weather appears\nfrom now on."},
        {PM_FIRE_TRAP, 15, "Fire trap appears from now on."},
        {PM_FIELD_WIDER, 16, "The battle fields have been widened!"},
        {PM_WINDY, 17, "The windy weather appears from now on."},
        {PM_FIELD_WIDEST, 18, "The widest battle fields \nhave been unlocked!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Stops before the enum value is used as an index, so a shifted enumerator is reported as
        // such and not as a wrong text.
        ASSERT_EQ(static_cast<int>(c.type), c.row);
        EXPECT_STREQ(LabelWarningText[c.type * 3 + EN], c.english);
    }
    EXPECT_STREQ(LabelWarningText[PM_NOT_ENOUGH_GOLD * 3 + KO], "골드 부족. 상점으로 가시겠습니까?");
    // Every row has its text in every language, also the rows no code opens
    // and the placeholder row 19; rows that announce different things do not
    // share one text, but for the two widened-field messages in English.
    for (int row = 0; row < 20; ++row) {
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(testing::Message() << "LabelWarningText row " << row << " " << kLanguageName[lang]);
            const std::string text = LabelWarningText[row * 3 + lang];
            EXPECT_FALSE(text.empty());
            // Comparing only with earlier rows visits each pair once. The exception below is for
            // English alone: in Korean and Japanese rows 11 and 16 must differ.
            for (int other = 0; other < row; ++other) {
                if (lang == EN && other == PM_FIELD_WIDENED && row == PM_FIELD_WIDER) continue;
                EXPECT_NE(text, LabelWarningText[other * 3 + lang]) << "the same as row " << other;
            }
        }
    }
    EXPECT_STREQ(LabelWarningText[PM_FIELD_WIDER * 3 + EN], LabelWarningText[PM_FIELD_WIDENED * 3 + EN]);
}

// Takes the English text as the measure for the other two. Row 20 of LabelInfo says "over 5
// level", so its translations must contain exactly the number 5; row 23 spells out "two hours", so
// its translations may contain no ASCII digits. Empty rows pass, having one line and no numbers in
// each language.
TEST(LabelText, TranslationsKeepTheLinesAndNumbersOfTheEnglishRow) {
    struct Source {
        const char* name;
        const char* const* texts;
        int rows;
    };
    const Source sources[] = {{"LabelInfo", LabelInfo, 200}, {"LabelWarningText", LabelWarningText, 20}};
    for (const Source& s : sources) {
        for (int row = 0; row < s.rows; ++row) {
            const std::string en = s.texts[row * 3 + EN];
            for (int lang : {KO, JA}) {
                // The Korean "not enough gold" message is fixed as one line.
                if (s.texts == LabelWarningText && row == PM_NOT_ENOUGH_GOLD && lang == KO) continue;
                SCOPED_TRACE(testing::Message() << s.name << " row " << row << " " << kLanguageName[lang]);
                const std::string text = s.texts[row * 3 + lang];
                EXPECT_EQ(lineCount(text), lineCount(en));
                EXPECT_EQ(numbers(text), numbers(en));
            }
        }
    }
}

// Keeps the texts and QuestGoal in step: a goal changed in one place only fails here, in whichever
// language was forgotten. Kinds start at 1, so kind k has its texts in row k - 1.
TEST(LabelText, EveryQuestTextStatesTheGoalOfItsKindAndSlot) {
    static const char kOneGame[] = "1ゲーム";  // the Japanese "in one game"
    for (int slot = 0; slot < 3; ++slot) {
        for (int kind = 1; kind <= kQuestKinds; ++kind) {
            const std::string goal = std::to_string(QuestGoal(kind, slot));
            for (int lang = 0; lang < 3; ++lang) {
                SCOPED_TRACE(testing::Message() << "slot " << slot << " kind " << kind << " "
                                                << kLanguageName[lang]);
                std::string text = kQuestTables[slot][(kind - 1) * 3 + lang];
                EXPECT_EQ(lineCount(text), 1);
                // Kinds 1 to 15 are the ones whose sentence says "in one game", and the Japanese
                // phrase brings a digit of its own. Kind 1 in slot 0 would yield 1 and 5; with the
                // phrase cut off, only the goal 5 is left. The assertion comes before the erase so
                // that nothing else is cut.
                if (lang == JA && kind <= 15) {
                    ASSERT_EQ(text.compare(0, std::strlen(kOneGame), kOneGame), 0) << text;
                    text.erase(0, std::strlen(kOneGame));
                }
                EXPECT_EQ(numbers(text), std::vector<std::string>{goal}) << text;
            }
        }
    }
}

TEST(LabelText, QuestTextsAreOneSentenceWithTheSlotsNumber) {
    // Listed in the order of the kinds, as slot0[kind - 1] is the pattern for all three slots.
    const char* const slot0[kQuestKinds] = {
        "Rescue 5 allies in one game.",    "Rescue 2 riflemans in one game.",
        "Rescue 2 swats in one game.",     "Rescue 2 snipers in one game.",
        "Rescue 2 scouts in one game.",    "Rescue 2 rangers in one game.",
        "Rescue 2 medics in one game.",    "Defeat 20 enemies in one game.",
        "Defeat 5 riflemans in one game.", "Defeat 5 swats in one game.",
        "Defeat 5 snipers in one game.",   "Defeat 5 scouts in one game.",
        "Defeat 5 rangers in one game.",   "Defeat 5 medics in one game.",
        "Defeat 3 dogs in one game.",      "Defeat 3 Bosses.",
        "Rescue 30 allies.",               "Rescue 10 riflemans.",
        "Rescue 10 swats.",                "Rescue 10 snipers.",
        "Rescue 10 scouts.",               "Rescue 10 rangers.",
        "Rescue 10 medics.",               "Defeat 50 enemies.",
        "Defeat 20 enemy riflemans.",      "Defeat 20 enemy swats.",
        "Defeat 20 enemy snipers.",        "Defeat 20 enemy scouts.",
        "Defeat 20 enemy rangers.",        "Defeat 20 enemy medics.",
        "Defeat 10 enemy dogs.",           "Defeat 10 Bosses.",
        "Achieve 10 multikills.",          "Play 2 games with Marc.",
        "Play 2 games with Kate.",         "Play 2 games with Dean.",
        "Play 2 games with Suzy.",         "Play 2 games with Turb.",
        "Play 2 games with Nia.",
    };
    for (int kind = 1; kind <= kQuestKinds; ++kind) {
        SCOPED_TRACE(kind);
        const std::string text0 = slot0[kind - 1];
        // Finds the sentence's number and swaps in the slot's goal. For kind 1, `at` is 7 and
        // `len` is 1, so slot 1 with goal 20 gives "Rescue 20 allies in one game." The number is
        // replaced for slot 0 too, so the digits in the list above are not themselves compared
        // with anything.
        const size_t at = text0.find_first_of("0123456789");
        const size_t len = text0.find_first_not_of("0123456789", at) - at;
        for (int slot = 0; slot < 3; ++slot) {
            std::string expected = text0;
            expected.replace(at, len, std::to_string(QuestGoal(kind, slot)));
            EXPECT_EQ(kQuestTables[slot][(kind - 1) * 3 + EN], expected) << "slot " << slot;
        }
    }
    // Written out in full, these pin the goals of kind 1 at 20, 50 and 5 without going through
    // QuestGoal.
    EXPECT_STREQ(LabelQuestText2[0 * 3 + EN], "Rescue 20 allies in one game.");
    EXPECT_STREQ(LabelQuestText3[0 * 3 + EN], "Rescue 50 allies in one game.");
    EXPECT_STREQ(LabelQuestText1[0 * 3 + KO], "한게임에 아군을 5명 구출하라");
    EXPECT_STREQ(LabelQuestText1[0 * 3 + JA], "1ゲームに5人の味方を助けよ。");
}

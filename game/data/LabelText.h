#pragma once

// Every translated text of the game, as constant UTF-8 texts. Each table is
// laid out in rows of three languages: the text of row r in language l
// (0 Korean, 1 English, 2 Japanese) stands at index r * 3 + l. A \n in a
// text is a line break; spaces at the end of a text belong to it. No entry is
// null: a row without content holds empty texts.

constexpr int kLabelLanguages = 3;

constexpr int kLabelInfoSize = 600;         // 200 rows
constexpr int kLabelQuestTextSize = 117;    // 39 rows, one per quest kind (row = kind - 1)
constexpr int kLabelWarningTextSize = 60;   // 20 rows, one per message type

// Names, tutorial lines and loading tips:
//   rows 0-5    commander names of classes 1-6, rows 29 and 30 those of classes 7 and 8;
//   row 7       the tutorial's "tap to continue", row 8 its closing line;
//   rows 9-14   boss names of classes 1-6, rows 31 and 32 those of classes 7 and 8;
//   rows 15-28  the 14 loading tips;
//   row 6 and rows 33-199 are empty.
// A lookup by class has to branch for classes 7 and 8.
extern const char* const LabelInfo[kLabelInfoSize];

// Quest texts of quest slots 0, 1 and 2; each states its slot's goal number.
extern const char* const LabelQuestText1[kLabelQuestTextSize];
extern const char* const LabelQuestText2[kLabelQuestTextSize];
extern const char* const LabelQuestText3[kLabelQuestTextSize];

// Message popup texts, row = message type (e_PopupMessage).
extern const char* const LabelWarningText[kLabelWarningTextSize];

// The message types of the message popup: the row of LabelWarningText.
// Types 1-5 and 10 are never shown, so their rows are empty, as is row 19.
enum e_PopupMessage {
    PM_NOT_ENOUGH_GOLD = 0,
    PM_BUY_SWAT = 1,
    PM_BUY_SNIPER = 2,
    PM_BUY_SCOUT = 3,
    PM_BUY_RANGER = 4,
    PM_BUY_MEDIC = 5,
    PM_NOT_ENOUGH_CASH = 6,
    PM_PLAY_ALONE = 7,
    PM_EXIT_GAME = 8,
    PM_RATE_GAME = 9,
    PM_UPDATE_GAME = 10,
    PM_FIELD_WIDENED = 11,
    PM_MUD = 12,
    PM_CONTAMINATION = 13,
    PM_CLOUDY = 14,
    PM_FIRE_TRAP = 15,
    PM_FIELD_WIDER = 16,
    PM_WINDY = 17,
    PM_FIELD_WIDEST = 18,
};

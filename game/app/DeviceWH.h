#pragma once
#include "engine/scene/Geometry.h"

// The language index of the three-language texts and of the font table:
// a text table is read at row x 3 + this index.
enum e_Language {
    LANG_KOREAN = 0,
    LANG_ENGLISH = 1,
    LANG_JAPANESE = 2,
};

// Screen and language helpers every part uses.
class DeviceWH {
public:
    // The window in design points: x = width (568 at the fixed width), y = height.
    static eng::Point WH();
    // The device language, asked afresh at each call: Korean 0, Japanese 2,
    // every other language 1.
    static e_Language WhatLang();
};

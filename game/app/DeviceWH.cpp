/*
 * Asks the engine for the window size and the language at each call and keeps neither.
 */
#include "game/app/DeviceWH.h"

#include <string>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Director.h"

eng::Point DeviceWH::WH() {
    const eng::Size size = eng::Director::getInstance()->getWinSize();
    return eng::Point(size.width, size.height);
}

e_Language DeviceWH::WhatLang() {
    const std::string lang = eng::DeviceLanguage::current();
    // The match is exact, so a longer form such as "ko-KR" would end as English.
    if (lang == "ko") return LANG_KOREAN;
    if (lang == "ja") return LANG_JAPANESE;
    return LANG_ENGLISH;
}

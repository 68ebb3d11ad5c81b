#pragma once
// The game as the desktop program runs it: its start-up entry, its
// activity class, the limits of its friend records and the activity's
// native methods, which the desktop's Java stand-in calls as a Java VM
// would. The program (desktop/main.cpp) and the tools that run the program
// in-process take them from here, so they all run the same game.
#include "desktop/GameEntryPoints.h"
#include "game/app/AppActivity.h"
#include "game/app/AppInit.h"
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/TitleCallbacks.h"

inline eng::GameEntryPoints DesktopEntryPoints() {
    eng::GameEntryPoints game;
    game.startUp = app_native_init;
    game.activityClass = AppActivity::ClassPath;
    game.friendList = {kFriendRecords, kMaxFriendIdChars};
    game.purchased = Java_com_tellorinegames_quarnvexolt_AppActivity_InappSuccess;
    game.purchaseFailed = Java_com_tellorinegames_quarnvexolt_AppActivity_InappFaild;
    // One native method takes the records and the closing call.
    game.friendRecord = Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend;
    game.friendListClosed = Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend;
    return game;
}

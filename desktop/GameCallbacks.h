#pragma once
// The game's exported functions that the app's Java side calls back: the
// store's purchase answers (InappSuccess, InappFaild) and the friend records
// (YourInfoSend). The game's title defines them under these very names; the
// desktop's Java stand-in calls them, from its own thread. A program that
// links desktop_lib links the game too (or defines them itself, as the
// desktop tests do).
#include "game/scenes/title/FriendRecords.h"
#include "game/scenes/title/TitleCallbacks.h"

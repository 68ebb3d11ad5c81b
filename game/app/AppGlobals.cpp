#include "game/app/AppGlobals.h"

bool b_homebutton = false;

/*
 * Adds two points axis by axis: (10, 20) and (3, 4) give (13, 24).
 */
#include "game/app/Common.h"

eng::Point Common::PopupSetupXY(eng::Point a, eng::Point b) { return eng::Point(a.x + b.x, a.y + b.y); }

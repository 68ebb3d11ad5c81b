#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "game/battle/units/Character.h"
#include "tests/game/battle/units/UnitFixture.h"

class DataManager;
class ImageDraw;

namespace eng {
// Readable points and colours in failure messages.
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Color3B& c, std::ostream* os) {
    *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace eng

namespace character_test {

// The unit images a Character loads by name (first art frames and marks).
std::vector<std::string> characterImageFiles();
// The sounds a Character plays.
std::vector<std::string> characterSoundFiles();

// The ground of the player-side unit tests: the unit manager's ground
// (a running scene with a layer standing in for the battle layer, the battle
// state, the manager), every image a Character loads by name in the asset
// root, and the battle's texture slots filled with empty textures named after
// the files they stand for ("AA2_1_go3.png", "lv_4.png"), so that a test
// reads which frame a unit shows by name. Units made here are handed to the
// manager, which deletes them at the end.
class CharacterTest : public units_test::UnitsTest {
protected:
    CharacterTest();

    // The window centre of the 568 x 320 window: map point (512, 384) with no
    // tiles taken off.
    static constexpr float kCentreX = 284;
    static constexpr float kCentreY = 160;

    // A Character built as the battle scene builds one, handed to the manager.
    Character* make(int kind, e_direction dir = DIRECT_DOWN, e_isUser user = USER_AI,
                    eng::Point pos = eng::Point(kCentreX, kCentreY));
    // A unit past its drop-in: the player's commander halted, any other
    // waiting for rescue (the 0.4 s drop and a frame more).
    Character* landed(int kind, e_direction dir = DIRECT_DOWN, e_isUser user = USER_AI);
    // An active allied soldier or commander of `kind` facing `dir`, its range
    // flash gone, its clock at 0 (rescued, with the 1 s join and the flash's
    // 1.5 s over).
    Character* active(int kind, e_direction dir = DIRECT_DOWN);
    // `frames` calls of the unit's own update (no engine frame).
    static void update(Character* unit, int frames);

    // Steps engine frames (timed actions), not the units.
    void frames(int n) { engine().step(n); }

    // The name of the texture a holder's sprite shows; "" when there is none.
    static std::string imageOf(const ImageDraw* holder);
    // The texture the unit sprite shows.
    static std::string art(const Character* unit);
    // How many children of the unit sprite show `file`.
    static int imagesOnUnit(const Character* unit, const std::string& file);

    DataManager* data = nullptr;  // singleton
};

}  // namespace character_test

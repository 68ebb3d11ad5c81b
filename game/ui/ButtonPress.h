#pragma once
#include "engine/scene/Geometry.h"

class DrawHandle;

// The two-phase button of both scenes. Touch-down: the first button hit
// (and, where the button can be disabled, enabled) is pressed: a click when
// sound effects are on, its id recorded, its sprite grown by 1.1. Touch-up:
// every button of the screen shrinks back to 1 over 0.2 s, and only the
// button whose id was recorded and that still holds the touch-up point acts.
// Points are in the button sprite's parent space; the caller maps a window
// point into a popup's space first. A button not shown (an empty handle, or
// a holder with no sprite) is never hit.
class ButtonPress {
public:
    // Whether the sprite's bounding box (current scale included) contains p.
    static bool Hit(const DrawHandle& button, eng::Point p);
    // Enabled means an opacity of exactly 255 (disabled ones are drawn at 100).
    static bool IsEnabled(const DrawHandle& button);
    // The press of the touch-down: when `button` is hit (and, with
    // `needsEnabled`, enabled) plays "button1.wav" (only while isSound is 0),
    // sets `touchButton` to `id` and multiplies the sprite's scale by 1.1.
    // Returns whether it was pressed, so the caller stops testing.
    static bool Press(const DrawHandle& button, eng::Point p, int id, int& touchButton, bool needsEnabled = false);
    // The touch-up's shrink back to scale 1 over 0.2 s.
    static void ScaleBack(const DrawHandle& button);
    // Whether the touch-up acts on `button`: the recorded id is its id and p
    // lies inside it. The enabled test is not repeated.
    static bool Released(const DrawHandle& button, eng::Point p, int id, int touchButton);
};

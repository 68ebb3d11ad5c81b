/*
 * Paints soldiers and dogs as small frames built from plain shapes. A pose, frame number and view
 * are first turned into a set of offsets, then the parts are painted back to front onto a scratch
 * canvas, which is outlined and laid into the caller's frame. Later shapes cover earlier ones, so
 * the order of the draw calls decides what lies in front. Death frames reuse the upright figure
 * and get their fall from a rotation in the last step. Nothing is kept between calls.
 */
#include "tools/assetgen/Figures.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;
const Color kOutline = {22, 24, 32, 255};
const Color kSkin = {238, 196, 156, 255};
const Color kHair = {70, 48, 34, 255};
const Color kBoots = {44, 38, 34, 255};
const Color kMetal = {72, 74, 82, 255};
const Color kMetalDark = {40, 42, 48, 255};
const Color kGold = {246, 204, 64, 255};
const Color kWhite = {246, 246, 246, 255};
const Color kRed = {214, 40, 40, 255};

// Clothing colours of one figure, worked out once per paint and handed to the part painters so
// that sleeves, torso, belt and legs agree.
struct Palette {
    Color uniform, dark, light, pants;
};

// Starts from the side's two colours and then overrides by class. Class 8 replaces the dark tone
// and the trousers too; class 2 changes the uniform only, so its belt and legs keep the side's
// colour.
Palette paletteFor(const UnitLook& look) {
    Palette p;
    p.uniform = sideColor(look.enemy);
    p.dark = sideDark(look.enemy);
    p.light = mix(p.uniform, kWhite, 0.35f);
    p.pants = shade(p.dark, 0.9f);
    if (look.unitClass == 8) {  // the hitman wears a dark suit in the side's tint
        // On the right-hand side p.uniform still holds the side's colour, so this has to run after
        // the default assignment above.
        p.uniform = mix(rgb(34, 34, 40), p.uniform, 0.25f);
        p.dark = rgb(22, 22, 28);
        p.pants = rgb(26, 26, 32);
    }
    if (look.unitClass == 2) p.uniform = mix(p.uniform, rgb(30, 30, 36), 0.35f);  // swat armour
    return p;
}

// The moving parts of one frame.
struct Motion {
    float bob = 0;       // body drop in pixels
    float sway = 0;      // body shift in x
    // The unit depends on the view: up to 4 pixels of lift from the front or back, but 24 degrees
    // either way from the side. A Motion must therefore be painted in the view it was made for.
    float legA = 0;      // front/back views: lift of the left leg; side view: leg angle
    float legB = 0;
    float arm = 0;       // arm swing in pixels
    // Dogs reuse this field as the tail wag, where it can also be negative.
    float gunTilt = 0;   // weapon sway in pixels at the muzzle
    bool blink = false;
    // From 0 up, the soldier's eyes close, the hands go up and the weapon is left out. 0 alone
    // adds the hit flash, and composeFrame uses the value as the index into its fall tables.
    int death = -1;      // -1 alive, 0..3 the death frames
};

// Looks the offsets up in tables with one entry per frame. Fields a pose does not set keep their
// defaults, so a death frame is a still, upright body that differs only in its death number.
Motion motionFor(UnitPose pose, int frame, int view) {
    Motion m;
    // Wraps a running counter onto the four-entry tables: 6 becomes 2 and -1 becomes 3. Without it
    // a larger frame number would read past their ends.
    frame &= 3;
    switch (pose) {
    case UnitPose::Wait: {
        // The wait values climb and come back, so the step from frame 3 to frame 0 is as small as
        // the others and the loop shows no jump.
        const float bob[4] = {0, 1, 1, 0};
        const float tilt[4] = {0, 1.2f, 2.4f, 1.2f};
        const float arm[4] = {0, 0.5f, 1, 0.5f};
        m.bob = bob[frame];
        m.gunTilt = tilt[frame];
        m.arm = arm[frame];
        m.blink = frame == 2;
        if (frame == 3) m.sway = 0.5f;
        break;
    }
    case UnitPose::Go: {
        if (view == 2) {
            // Frames 0 and 2 are the two strides. In 1 and 3 both legs hang straight and the body
            // sits one pixel lower. legB is the negative of legA, so the legs always swing apart
            // by the same angle.
            const float a[4] = {24, 0, -24, 0};
            m.legA = a[frame];
            m.legB = -a[frame];
            m.bob = (frame % 2) ? 1.0f : 0.0f;
            m.arm = (frame == 1) ? 1.5f : (frame == 3 ? -1.5f : 0);
            m.sway = (frame == 1) ? -0.5f : (frame == 3 ? 0.5f : 0);
        } else {
            // Seen from the front or back a step shows as lift. The left foot is up 4 pixels in
            // frame 0 and the right one in frame 2; each is already 1 pixel up in the frame
            // before.
            const float la[4] = {4, 0, 0, 1};
            const float lb[4] = {0, 1, 4, 0};
            const float sw[4] = {0, -1, 0, 1};
            m.legA = la[frame];
            m.legB = lb[frame];
            m.sway = sw[frame];
            m.bob = (frame % 2) ? 1.0f : 0.0f;
            m.arm = (frame == 0) ? 2 : (frame == 2 ? -2 : 0);
            m.gunTilt = (frame == 0) ? 1.5f : (frame == 2 ? -1.5f : 0);
        }
        break;
    }
    case UnitPose::Death:
        m.death = frame;
        break;
    }
    return m;
}

// ------------------------------------------------------------------ parts

void drawLegsFrontBack(Canvas& c, const Palette& p, const Motion& m, float hipY) {
    // The feet ignore the bob, so a body drop shortens the legs instead of pushing the boots down.
    // Standing legs are 45 - 37 = 8 pixels high, a bob of 1 makes them 7, and a foot lifted by 4
    // without bob leaves 4.
    const float feet = 45;
    const float xs[2] = {28.5f, 35.5f};
    const float lift[2] = {m.legA, m.legB};
    for (int i = 0; i < 2; ++i) {
        // The legs take half of the torso's sway, which reads as a shift of weight rather than the
        // whole figure sliding.
        const float x = xs[i] + m.sway * 0.5f;
        const float bottom = feet - lift[i];
        c.fillRoundRect(x - 2.8f, hipY, 5.6f, bottom - hipY, 1.5f, p.pants);
        c.fillRoundRect(x - 3.2f, bottom - 3.2f, 6.4f, 3.6f, 1.2f, kBoots);
    }
}

void drawLegsSide(Canvas& c, const Palette& p, const Motion& m, float hipY) {
    const float hipX = 32 + m.sway;
    // A fixed length makes the foot travel on a circle around the hip. At 24 degrees it lies 9 *
    // sin = 3.7 pixels to the side and 9 * cos = 8.2 below the hip, against 9 straight down at 0.
    const float len = 9;
    const float angles[2] = {m.legB, m.legA};  // far leg first
    for (int i = 0; i < 2; ++i) {
        const float a = angles[i] * kPi / 180.0f;
        // The figure faces left, so a positive angle has to lower x for the leg to swing forward.
        const float fx = hipX - std::sin(a) * len;
        const float fy = hipY + std::cos(a) * len - (i == 0 ? 0 : 0);
        // The far leg and its boot get a different shade, since in the same colour the two legs
        // would merge where they overlap near the hip.
        const Color col = i == 0 ? shade(p.pants, 0.75f) : p.pants;
        c.line(hipX, hipY, fx, fy, 5.2f, col);
        c.fillRoundRect(fx - 4.2f, fy - 2.0f, 6.2f, 3.4f, 1.2f, i == 0 ? shade(kBoots, 0.8f) : kBoots);
    }
}

// The upper half of an ellipse whose flat side lies at y = cy: helmets and
// caps, which must leave the eyes free.
void dome(Canvas& c, float cx, float cy, float rx, float ry, Color col) {
    // The angle runs from pi to 2 pi, where the sine is not positive, and y grows downwards. The
    // points therefore go from the left end (cx - rx, cy) over the top (cx, cy - ry) at i = 8 to
    // the right end; closing the polygon gives the flat side.
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
        const float a = kPi + i * kPi / 16;
        pts.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
    }
    c.fillPolygon(pts, col);
}

// (hx, hy) is the centre of a head of radius 6, and the offsets here are chosen for that size.
// Call it after drawFace, because visors and masks are meant to cover what is already painted. A
// class outside 1-8 stays bareheaded but can still get the leader's star.
void drawHeadgear(Canvas& c, const UnitLook& look, const Palette& p, int view, float hx, float hy) {
    const int k = look.unitClass;
    const bool side = view == 2;
    const bool back = view == 3;
    switch (k) {
    case 1:  // rifle: round helmet
    case 5: {  // ranger: heavier helmet with goggles
        // Both classes share one helmet shape. Class 1 takes its colour from the side, while class
        // 5 has the same brown as its pack on both sides.
        const Color helmet = k == 1 ? shade(p.dark, 1.1f) : rgb(120, 92, 56);
        dome(c, hx, hy - 0.6f, 7.2f, 7.4f, helmet);
        // The rim hides the dome's flat edge. It ends at hy + 0.2, and the open eyes painted by
        // drawFace begin at hy + 0.4 in front and hy + 0.2 from the side, so a lower rim would cut
        // into them.
        c.fillRect(hx - 7.6f, hy - 1.6f, 15.2f, 1.8f, shade(helmet, 0.75f));
        if (k == 5 && !back) {
            if (side) {
                c.fillRoundRect(hx - 7.2f, hy - 4.5f, 5.0f, 3.0f, 1.2f, rgb(60, 60, 66));
                c.fillEllipse(hx - 5.4f, hy - 3.0f, 1.3f, 1.2f, rgb(140, 220, 240));
            } else {
                c.fillRoundRect(hx - 6.0f, hy - 5.0f, 12.0f, 3.2f, 1.5f, rgb(60, 60, 66));
                c.fillEllipse(hx - 3.0f, hy - 3.4f, 1.5f, 1.2f, rgb(140, 220, 240));
                c.fillEllipse(hx + 3.0f, hy - 3.4f, 1.5f, 1.2f, rgb(140, 220, 240));
            }
        }
        break;
    }
    case 2: {  // swat: black helmet with a visor
        const Color helmet = rgb(30, 30, 36);
        // This dome reaches lower than the other ones. From the front the visor spans hy - 1.8 to
        // hy + 1.6 and so lies over the upper part of the eyes.
        dome(c, hx, hy + 0.2f, 7.4f, 8.0f, helmet);
        if (!back) {
            if (side)
                c.fillRoundRect(hx - 7.4f, hy - 1.5f, 6.0f, 3.4f, 1.2f, rgb(80, 150, 190, 220));
            else
                c.fillRoundRect(hx - 6.0f, hy - 1.8f, 12.0f, 3.4f, 1.4f, rgb(80, 150, 190, 220));
        }
        break;
    }
    case 3: {  // sniper: boonie hat
        const Color hat = rgb(104, 122, 64);
        // The brim goes first so that the crown stands on it, and the band last so that it covers
        // the line where the two meet.
        c.fillEllipse(hx, hy - 2.4f, 9.6f, 2.2f, shade(hat, 0.8f));
        dome(c, hx, hy - 2.6f, 6.0f, 5.2f, hat);
        c.fillRect(hx - 6, hy - 3.6f, 12, 1.2f, rgb(70, 84, 40));
        break;
    }
    case 4: {  // scout: cap in the class colour
        // Taken from classAccent so that the cap and the chest badge keep the same colour when the
        // accent changes.
        const Color cap = classAccent(4);
        dome(c, hx, hy - 1.4f, 6.6f, 6.2f, cap);
        if (side)
            c.fillRoundRect(hx - 10.0f, hy - 2.6f, 6.0f, 1.8f, 0.9f, shade(cap, 0.7f));
        else if (!back)
            c.fillEllipse(hx, hy - 1.4f, 5.8f, 1.2f, shade(cap, 0.7f));
        // Apart from a leader's star, this spot is what tells the two sides apart on the cap.
        c.fillEllipse(hx, hy - 4.5f, 1.4f, 1.0f, p.uniform);
        break;
    }
    case 6: {  // medic: white helmet with a red cross
        dome(c, hx, hy - 0.6f, 7.0f, 7.2f, kWhite);
        c.fillRect(hx - 7.4f, hy - 1.6f, 14.8f, 1.6f, rgb(200, 200, 200));
        // From the side the cross moves one pixel towards the back of the head, as the figure
        // faces left.
        const float crossX = side ? hx + 1.0f : hx;
        c.fillRect(crossX - 0.9f, hy - 6.0f, 1.8f, 4.6f, kRed);
        c.fillRect(crossX - 2.3f, hy - 4.6f, 4.6f, 1.8f, kRed);
        break;
    }
    case 7: {  // fire: hood and gas mask
        const Color hood = rgb(214, 104, 28);
        c.fillEllipse(hx, hy - 1.5f, 7.0f, 6.0f, hood);
        if (!back) {
            if (side) {
                c.fillEllipse(hx - 4.0f, hy + 1.5f, 3.6f, 3.2f, rgb(90, 92, 98));
                c.fillEllipse(hx - 6.6f, hy + 2.6f, 2.0f, 2.0f, rgb(50, 50, 56));
                c.fillEllipse(hx - 3.0f, hy - 1.8f, 1.6f, 1.4f, rgb(150, 230, 250));
            } else {
                c.fillRoundRect(hx - 5.0f, hy - 3.2f, 10.0f, 3.4f, 1.5f, rgb(150, 230, 250));
                c.fillEllipse(hx, hy + 2.8f, 4.2f, 3.0f, rgb(90, 92, 98));
                c.fillEllipse(hx, hy + 3.6f, 2.0f, 1.8f, rgb(50, 50, 56));
            }
        }
        break;
    }
    case 8: {  // hitman: slick hair and dark glasses
        c.fillEllipse(hx, hy - 3.6f, 6.4f, 3.6f, rgb(24, 20, 20));
        if (back) {
            c.fillEllipse(hx, hy - 1.0f, 6.2f, 4.4f, rgb(24, 20, 20));
        } else if (side) {
            c.fillRoundRect(hx - 6.4f, hy - 1.2f, 4.4f, 2.0f, 0.8f, rgb(10, 10, 14));
        } else {
            c.fillRoundRect(hx - 5.0f, hy - 1.0f, 4.2f, 2.0f, 0.8f, rgb(10, 10, 14));
            c.fillRoundRect(hx + 0.8f, hy - 1.0f, 4.2f, 2.0f, 0.8f, rgb(10, 10, 14));
        }
        break;
    }
    default:
        break;
    }
    // Runs after the switch so that the star lies on top of whichever headgear was painted.
    if (look.leader) {
        // Commanders wear a gold star, bosses a red one, on the headgear.
        const Color star = look.enemy ? rgb(255, 60, 40) : kGold;
        const float sx = side ? hx + 1.5f : hx;
        const float sy = hy - 5.5f;
        std::vector<Pt> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between the radii 2.6 and 1.1. Corner 0
            // points straight up at sy - 2.6 and corner 5 is the inner one straight below, which
            // gives five points.
            const float r = (i % 2) ? 1.1f : 2.6f;
            const float a = -kPi / 2 + i * kPi / 5;
            pts.push_back({sx + r * std::cos(a), sy + r * std::sin(a)});
        }
        // From behind there is no star; paintFigure paints a round mark there instead.
        if (!back) c.fillPolygon(pts, star);
    }
}

// Has to run after the skin of the head and before drawHeadgear. For classes 7 and 8 the early
// return leaves out the nose and the dying figure's mouth as well as the eyes, so those classes
// show only what their headgear paints.
void drawFace(Canvas& c, const Motion& m, int view, float hx, float hy, int unitClass) {
    const Color eye = rgb(30, 26, 26);
    if (view == 3) return;
    if (unitClass == 8) return;  // the glasses hide the eyes
    if (unitClass == 7) return;  // the mask does too
    const bool dying = m.death >= 0;
    if (view == 2) {
        // Closed eyes are a flat bar in place of the oval. A living figure blinks only in wait
        // frame 2, while a dying one keeps them shut in all its frames.
        if (m.blink || dying)
            c.fillRect(hx - 4.2f, hy + 1.0f, 2.0f, 0.8f, eye);
        else
            c.fillEllipse(hx - 3.3f, hy + 1.3f, 0.9f, 1.1f, eye);
        c.fillEllipse(hx - 6.2f, hy + 2.0f, 1.2f, 1.0f, shade(kSkin, 0.92f));  // nose
    } else {
        if (m.blink || dying) {
            c.fillRect(hx - 3.4f, hy + 1.2f, 2.0f, 0.8f, eye);
            c.fillRect(hx + 1.4f, hy + 1.2f, 2.0f, 0.8f, eye);
        } else {
            c.fillEllipse(hx - 2.4f, hy + 1.5f, 0.9f, 1.1f, eye);
            c.fillEllipse(hx + 2.4f, hy + 1.5f, 0.9f, 1.1f, eye);
        }
        if (dying) c.fillEllipse(hx, hy + 3.4f, 1.2f, 1.0f, rgb(120, 30, 30));
    }
}

// The weapon for the front view, pointing down at (36, 52).
void drawWeaponFront(Canvas& c, int k, const Motion& m, float gx, float gy) {
    // The muzzle follows gunTilt alone, while (gx, gy) arrives already moved by sway and bob, so
    // the barrel pivots in the hand. In wait frame 2 the tilt of 2.4 puts tx at 36 + 1.44 = 37.44.
    const float tx = 36 + m.gunTilt * 0.6f, ty = 51.5f;
    switch (k) {
    case 1:
        c.line(gx, gy, tx, ty, 3.0f, kMetal);
        c.fillRect(gx + 1.0f, gy + 5.0f, 3.0f, 3.0f, kMetalDark);
        break;
    case 2:
        c.line(gx, gy, tx, ty + 1.0f, 4.4f, kMetalDark);
        c.line(gx, gy + 6, tx, ty - 3, 2.0f, rgb(110, 80, 50));
        break;
    case 3:
        c.line(gx - 0.5f, gy - 4, tx, ty + 1.5f, 2.4f, rgb(80, 86, 60));
        c.fillEllipse(gx + 0.5f, gy + 2.0f, 1.8f, 3.0f, kMetalDark);
        break;
    case 4:
        c.line(gx, gy + 1, tx - 0.5f, ty - 6, 3.0f, kMetal);
        c.fillRect(gx - 0.5f, gy + 6.0f, 2.6f, 3.0f, kMetalDark);
        break;
    case 5:
        c.line(gx, gy - 1, tx, ty, 5.0f, kMetalDark);
        // An ammunition belt of four rounds, each 1.6 further left and 1.4 lower than the one
        // before, so it hangs away from the gun.
        for (int i = 0; i < 4; ++i) c.fillEllipse(gx - 3.0f - i * 1.6f, gy + 4.0f + i * 1.4f, 1.0f, 1.0f, kGold);
        break;
    case 6:  // medkit
        // The medkit is placed from the grip alone, as is the weapon of class 8, so both move with
        // the hand and ignore the muzzle point.
        c.fillRoundRect(gx - 2.0f, gy + 1.0f, 9.0f, 7.0f, 1.2f, kWhite);
        c.fillRect(gx + 1.6f, gy + 2.2f, 1.8f, 4.6f, kRed);
        c.fillRect(gx + 0.3f, gy + 3.6f, 4.4f, 1.8f, kRed);
        break;
    case 7:
        c.line(gx, gy, tx, ty - 1, 3.2f, kMetal);
        // Uses the same end point as the barrel line above; the two must change together or the
        // flame leaves the nozzle.
        c.fillEllipse(tx, ty - 1, 2.2f, 2.2f, rgb(255, 140, 30));
        break;
    case 8:
        c.line(gx + 0.5f, gy + 2, gx + 1.5f, gy + 8, 2.6f, kMetalDark);
        break;
    default:
        break;
    }
}

// The weapon for the side view, pointing left at (14, 38); the shotgun
// reaches to the frame's left edge.
void drawWeaponSide(Canvas& c, int k, const Motion& m, float gx, float gy) {
    // The muzzle's x is fixed and its height depends on gunTilt alone. The side-view walk leaves
    // gunTilt at 0, so there the muzzle stays at 38 while the grip moves with the body.
    const float ty = 38 + m.gunTilt * 0.5f;
    switch (k) {
    case 1:
        c.line(gx + 4, gy, 14, ty, 3.0f, kMetal);
        c.fillRect(gx - 5, gy + 1, 3, 4, kMetalDark);
        break;
    case 2:
        // The line ends at x = 2 and is 4.2 wide, so its half width of 2.1 just touches the
        // frame's edge. A longer barrel would be cut off.
        c.line(gx + 4, gy, 2, ty, 4.2f, kMetalDark);
        c.line(gx - 2, gy + 2.2f, 6, ty + 2.2f, 1.8f, rgb(110, 80, 50));
        break;
    case 3:
        c.line(gx + 6, gy - 0.5f, 11, ty, 2.4f, rgb(80, 86, 60));
        c.fillRoundRect(gx - 6, gy - 3.6f, 6, 2.4f, 1, kMetalDark);
        break;
    case 4:
        c.line(gx + 3, gy, 17, ty, 3.0f, kMetal);
        c.fillRect(gx - 3, gy + 1, 2.4f, 3.5f, kMetalDark);
        break;
    case 5:
        c.line(gx + 5, gy - 1, 13, ty, 5.0f, kMetalDark);
        for (int i = 0; i < 4; ++i) c.fillEllipse(gx + 1 - i * 1.6f, gy + 3.5f + (i % 2), 1.0f, 1.0f, kGold);
        break;
    case 6:
        c.fillRoundRect(gx - 8, gy - 1, 8, 7, 1.2f, kWhite);
        c.fillRect(gx - 4.9f, gy + 0.2f, 1.8f, 4.6f, kRed);
        c.fillRect(gx - 6.2f, gy + 1.6f, 4.4f, 1.8f, kRed);
        break;
    case 7:
        c.line(gx + 4, gy, 15, ty, 3.2f, kMetal);
        c.fillEllipse(15, ty, 2.2f, 2.2f, rgb(255, 140, 30));
        break;
    case 8:
        c.line(gx - 1, gy - 1, 16, ty - 2, 2.4f, kMetalDark);
        break;
    default:
        break;
    }
}

// Things carried on the back, drawn behind the body in the front and side
// views and over it in the back view.
void drawBackItems(Canvas& c, int k, const Palette& p, int view, float bx, float by) {
    // (bx, by) is the middle of the back, but its height differs: the front and side views pass
    // the shoulder line, the back view the torso's top, one pixel higher. Where a class has no
    // branch for the front view, the torso would hide the item. Classes 2 and 8 carry nothing.
    switch (k) {
    case 5: {  // ranger pack
        const Color pack = rgb(120, 92, 56);
        if (view == 3) {
            c.fillRoundRect(bx - 7, by + 1, 14, 11, 2.5f, pack);
            c.fillRect(bx - 7, by + 5, 14, 1.5f, shade(pack, 0.7f));
        } else if (view == 2) {
            // With bx = 32 the pack begins at 36.5, while the torso painted later reaches 38. The
            // overlap of 1.5 pixels keeps a gap from opening between them.
            c.fillRoundRect(bx + 4.5f, by + 1, 6, 11, 2, pack);
        }
        break;
    }
    case 7: {  // fuel tanks
        const Color tank = rgb(226, 110, 30);
        if (view == 3) {
            c.fillRoundRect(bx - 7, by, 6, 13, 2.8f, tank);
            c.fillRoundRect(bx + 1, by, 6, 13, 2.8f, tank);
            c.fillRect(bx - 7, by + 3, 14, 1.2f, shade(tank, 0.7f));
        } else if (view == 2) {
            c.fillRoundRect(bx + 4.5f, by - 1, 6, 13, 2.8f, tank);
        } else {
            // From the front just the tank tops matter. They reach up to about 2 pixels above the
            // torso, which then covers the rest.
            c.fillEllipse(bx - 6.5f, by - 1.0f, 2.6f, 2.2f, tank);
            c.fillEllipse(bx + 6.5f, by - 1.0f, 2.6f, 2.2f, tank);
        }
        break;
    }
    case 6: {  // medic pack
        if (view == 3) {
            c.fillRoundRect(bx - 5, by + 2, 10, 9, 2, kWhite);
            c.fillRect(bx - 0.9f, by + 3.8f, 1.8f, 5.4f, kRed);
            c.fillRect(bx - 2.7f, by + 5.6f, 5.4f, 1.8f, kRed);
        } else if (view == 2) {
            c.fillRoundRect(bx + 4.5f, by + 2, 5, 9, 1.6f, kWhite);
        }
        break;
    }
    case 1:
    case 3:
    case 4:
        if (view == 3) c.fillRoundRect(bx - 5, by + 2, 10, 8, 2, shade(p.dark, 0.9f));
        else if (view == 2) c.fillRoundRect(bx + 4.5f, by + 2, 4.5f, 8, 1.6f, shade(p.dark, 0.9f));
        break;
    default:
        break;
    }
}

// (tx, ty) is the torso's top left corner. The offsets assume the widths paintFigure uses, 18 from
// the front and 11 from the side, so a change to the torso there needs one here too. The back view
// does not call this.
void drawChest(Canvas& c, const UnitLook& look, const Palette& p, float tx, float ty, bool side) {
    const int k = look.unitClass;
    if (k == 2) {  // armour vest
        c.fillRoundRect(tx + (side ? 1.5f : 1.5f), ty + 1.5f, side ? 8 : 15, 8, 2, rgb(32, 32, 38));
        if (!side) c.fillRect(tx + 5.5f, ty + 3.5f, 7, 2, rgb(220, 220, 220));
    }
    if (k == 8 && !side) {  // shirt and tie
        c.fillPolygon({{tx + 6, ty}, {tx + 12, ty}, {tx + 9, ty + 6}}, kWhite);
        c.fillPolygon({{tx + 8.3f, ty + 1}, {tx + 9.7f, ty + 1}, {tx + 10.2f, ty + 7}, {tx + 9, ty + 8},
                       {tx + 7.8f, ty + 7}},
                      look.enemy ? kRed : rgb(60, 110, 230));
    }
    // The class badge on the chest, the side's stripe on the belt.
    if (!side && k != 8) c.fillRoundRect(tx + 11.5f, ty + 2, 4, 3.4f, 0.8f, classAccent(k));
    if (side && k != 8) c.fillRoundRect(tx + 2, ty + 2, 3.4f, 3.4f, 0.8f, classAccent(k));
    // The belt stays half a pixel inside the torso at both ends: 0.5 to 17.5 of 18 from the front,
    // 0.5 to 10.5 of 11 from the side.
    c.fillRect(tx + 0.5f, ty + 10, side ? 10 : 17, 1.8f, shade(p.dark, 0.6f));
    if (look.leader) {
        const Color pad = look.enemy ? rgb(40, 36, 44) : kGold;
        if (side) {
            c.fillEllipse(tx + 6, ty + 0.5f, 3.6f, 2.0f, pad);
        } else {
            // The two pads lie 8 pixels either side of the torso's middle at tx + 9, so they stay
            // symmetrical.
            c.fillEllipse(tx + 1.0f, ty + 0.8f, 3.6f, 2.0f, pad);
            c.fillEllipse(tx + 17.0f, ty + 0.8f, 3.6f, 2.0f, pad);
        }
        if (look.enemy) {  // spikes on the boss's shoulder armour
            // From the side one shoulder shows, so the loop stops after the first entry and the
            // second is not used.
            const float xs[2] = {side ? tx + 6 : tx + 1.0f, tx + 17.0f};
            for (int i = 0; i < (side ? 1 : 2); ++i)
                c.fillPolygon({{xs[i] - 1.4f, ty - 0.6f}, {xs[i] + 1.4f, ty - 0.6f}, {xs[i], ty - 4.0f}},
                              rgb(200, 200, 210));
        }
    }
}

// Returns at once for anyone but a leader, so it can be called without a check. (sx, sy) is a
// point on the shoulder line, and the caller decides the depth: before the body in the front and
// side views, after the arms and pack in the back view.
void drawCape(Canvas& c, const UnitLook& look, int view, float sx, float sy) {
    if (!look.leader) return;
    const Color cape = look.enemy ? rgb(60, 14, 22) : rgb(24, 40, 110);
    const Color edge = look.enemy ? rgb(170, 20, 30) : kGold;
    if (view == 2) {
        c.fillPolygon({{sx + 2, sy}, {sx + 8, sy + 1}, {sx + 12, sy + 17}, {sx + 4, sy + 16}}, cape);
        c.line(sx + 8, sy + 1, sx + 12, sy + 17, 1.0f, edge);
    } else {
        // Widens from 18 pixels at the shoulders to 22 at the hem, so from the front it shows on
        // both sides of the body. From a shoulder line of 27 it ends at 44, just above the feet.
        c.fillPolygon({{sx - 9, sy}, {sx + 9, sy}, {sx + 11, sy + 17}, {sx - 11, sy + 17}}, cape);
        c.fillRect(sx - 11, sy + 16, 22, 1.2f, edge);
    }
}

// Paints the whole standing figure (alive or in a death frame before its
// fall) into `c`, 64 x 64 frame coordinates.
void paintFigure(Canvas& c, const UnitLook& look, int view, const Motion& m) {
    // The helpers receive the literal view numbers 1, 2 and 3 from the branches below. A view
    // other than 1 or 2 is painted as the back.
    const Palette p = paletteFor(look);
    const int k = look.unitClass;
    const float by = m.bob;
    const float sx = m.sway;
    // The torso runs from 26 to 39, so legs that start at 37 are tucked 2 pixels under it and the
    // waist shows no gap.
    const float hipY = 37 + by;
    const float shoulderY = 27 + by;
    // From the side the head sits one pixel further left, towards the way the figure faces.
    const float hx = (view == 2 ? 31 : 32) + sx;
    const float hy = 21 + by;
    const bool dying = m.death >= 0;

    if (view == 1) {
        drawCape(c, look, 1, 32 + sx, shoulderY);
        drawBackItems(c, k, p, 1, 32 + sx, shoulderY);
        drawLegsFrontBack(c, p, m, hipY);
        c.fillRoundRect(23 + sx, 26 + by, 18, 13, 3.2f, p.uniform);
        drawChest(c, look, p, 23 + sx, 26 + by, false);
        // Left arm hangs, the right one holds the weapon.
        const float armUp = dying ? -9.0f : 0.0f;
        // y grows downwards, so the -9 of a dying figure raises this hand from 36 to 27, about
        // shoulder height.
        c.line(24.5f + sx, 28 + by, 22.5f + sx - m.arm * 0.3f, 35 + by + armUp, 4.0f, p.uniform);
        c.fillEllipse(22.5f + sx - m.arm * 0.3f, 36 + by + armUp, 2.0f, 2.0f, kSkin);
        // Painted between the two arms on purpose: the right sleeve and hand follow and cover the
        // grip, so the hand seems to close around it.
        if (!dying) drawWeaponFront(c, k, m, 35 + sx, 33 + by);
        c.line(39.5f + sx, 28 + by, 36 + sx + m.arm * 0.3f, 34 + by + armUp, 4.0f, p.uniform);
        c.fillEllipse(36 + sx + m.arm * 0.3f, 35 + by + armUp, 2.0f, 2.0f, kSkin);
        if (k == 6) c.fillRect(38.0f + sx, 29 + by, 3.2f, 2.0f, kWhite);  // armband
        c.fillEllipse(hx, hy, 6.0f, 6.0f, kSkin);
        drawFace(c, m, 1, hx, hy, k);
        drawHeadgear(c, look, p, 1, hx, hy);
    } else if (view == 2) {
        drawCape(c, look, 2, 31 + sx, shoulderY);
        drawBackItems(c, k, p, 2, 32 + sx, shoulderY);
        drawLegsSide(c, p, m, hipY);
        c.fillRoundRect(27 + sx, 26 + by, 11, 13, 3.0f, p.uniform);
        drawChest(c, look, p, 27 + sx, 26 + by, true);
        c.fillEllipse(hx, hy, 6.0f, 6.0f, kSkin);
        // Hair at the back of the head, for classes whose headgear leaves room for it. Class 8
        // gets its own hair in drawHeadgear.
        if (k != 8 && k != 7 && k != 2) c.fillEllipse(hx + 3.0f, hy - 0.5f, 3.0f, 4.0f, kHair);
        drawFace(c, m, 2, hx, hy, k);
        drawHeadgear(c, look, p, 2, hx, hy);
        // Comes after the chest and head so that the weapon lies across the body, and before the
        // arm so that the hand lies over the weapon.
        if (!dying) drawWeaponSide(c, k, m, 30 + sx, 34 + by);
        const float armUp = dying ? -9.0f : 0.0f;
        c.line(33 + sx, 28.5f + by, 27 + sx - m.arm, 34.5f + by + armUp, 4.0f, shade(p.uniform, 1.08f));
        c.fillEllipse(26.5f + sx - m.arm, 35 + by + armUp, 2.0f, 2.0f, kSkin);
    } else {
        if (!dying) {
            // The weapon is held in front, so only its end shows above the shoulder.
            const float gx = 28 + sx, gy = 24 + by - m.gunTilt * 0.4f;
            const Color gun = k == 3 ? rgb(80, 86, 60) : kMetalDark;
            // The line runs from y 34 up to 24 and the torso painted next covers it from 26 down,
            // so about 2 pixels stay visible. The wait pose raises the end by up to 2.4 * 0.4,
            // nearly one more. Class 6 is left out because its medkit has no barrel to show.
            if (k != 6) c.line(29 + sx, 34 + by, gx, gy, k == 5 ? 4.6f : 3.0f, gun);
        }
        drawLegsFrontBack(c, p, m, hipY);
        c.fillRoundRect(23 + sx, 26 + by, 18, 13, 3.2f, p.uniform);
        // Repeats the belt of drawChest, which this view does not call, at the same place: 23 +
        // 0.5 and 26 + 10.
        c.fillRect(23.5f + sx, 36 + by, 17, 1.8f, shade(p.dark, 0.6f));
        drawBackItems(c, k, p, 3, 32 + sx, 26 + by);
        const float armUp = dying ? -9.0f : 0.0f;
        // The arm swing has the opposite sign to the front view: with a positive value the hands
        // move inwards here and outwards there.
        c.line(24.5f + sx, 28 + by, 22.5f + sx + m.arm * 0.3f, 35 + by + armUp, 4.0f, p.uniform);
        c.line(39.5f + sx, 28 + by, 41.5f + sx - m.arm * 0.3f, 35 + by + armUp, 4.0f, p.uniform);
        c.fillEllipse(22.5f + sx + m.arm * 0.3f, 36 + by + armUp, 2.0f, 2.0f, kSkin);
        c.fillEllipse(41.5f + sx - m.arm * 0.3f, 36 + by + armUp, 2.0f, 2.0f, kSkin);
        // Has to follow the pack and the arms, which the cape hangs over, and come before the
        // head, which stands above its collar.
        if (look.leader) drawCape(c, look, 3, 32 + sx, shoulderY);
        c.fillEllipse(hx, hy, 6.0f, 6.0f, kSkin);
        c.fillEllipse(hx, hy + 0.5f, 6.0f, 5.0f, kHair);
        drawHeadgear(c, look, p, 3, hx, hy);
        if (look.leader) {  // the leader's mark on the back of the helmet
            const Color mark = look.enemy ? rgb(255, 60, 40) : kGold;
            c.fillEllipse(hx, hy - 3.5f, 1.6f, 1.6f, mark);
        }
    }
    // Painted onto the figure itself, so the flash tilts with the body when composeFrame rotates
    // it.
    if (m.death == 0) {
        // The moment of the hit: a red flash over the body.
        c.fillEllipse(32 + sx, 31 + by, 5.0f, 4.0f, rgb(255, 60, 40, 150));
    }
}

// The ellipse is flattened to 0.32 of its width, so a radius of 12 gives a height radius of 3.84.
void drawGroundShadow(Canvas& out, float cx, float cy, float rx) {
    out.fillEllipse(cx, cy, rx, rx * 0.32f, rgb(0, 0, 0, 70));
}

// Lays the figure canvas into the frame: standing, or falling and lying for
// the death frames.
void composeFrame(Canvas& out, Canvas& figure, const Motion& m, int view, bool bigShadow) {
    // Must run while the figure is alone on its canvas, so that the line follows the silhouette;
    // after the blit the shadow would be part of the shape. It changes the canvas passed in, which
    // callers use once and drop.
    figure.outline(kOutline);
    if (m.death < 0) {
        drawGroundShadow(out, 32, 45.5f, bigShadow ? 12.0f : 10.0f);
        out.blit(figure, 0, 0);
        return;
    }
    // Death: recoil, knees, fall, lying; the fall goes backwards.
    const float angle[4] = {-10, -38, -68, -90};
    // The tables share the death frame as index. Frame 2 turns the figure by 68 degrees and moves
    // its pivot 5 pixels sideways and 5 down.
    const float dx[4] = {0, 2, 5, 8};
    const float dy[4] = {0, 3, 5, 7};
    // The side view mirrors the fall: both the angle and the sideways shift change sign.
    const float sign = view == 2 ? -1.0f : 1.0f;
    const int f = m.death & 3;
    drawGroundShadow(out, 32 + dx[f] * 0.5f, 45.5f, 10.0f + f * 2.5f);
    // Turns about (32, 38), close to the hips. In the last frame that point lands at (40, 45) from
    // the front or back and at (24, 45) from the side, which brings the body down to the height of
    // the feet.
    out.blitRotated(figure, angle[f] * sign, 32, 38, 32 + dx[f] * (view == 2 ? -1.0f : 1.0f), 38 + dy[f]);
    if (f == 3) {
        // A small pool under the fallen unit.
        out.fillEllipse(26, 47, 7, 2.2f, rgb(150, 20, 20, 150));
    }
}

}  // namespace

Color sideColor(bool enemy) { return enemy ? rgb(204, 58, 52) : rgb(56, 112, 220); }
Color sideDark(bool enemy) { return enemy ? rgb(118, 28, 30) : rgb(28, 58, 136); }

// An unknown class gets a neutral grey instead of an error, matching the fallback name in
// className.
Color classAccent(int unitClass) {
    switch (unitClass) {
    case 1: return rgb(170, 176, 186);
    case 2: return rgb(36, 36, 40);
    case 3: return rgb(120, 142, 70);
    case 4: return rgb(246, 210, 46);
    case 5: return rgb(160, 110, 56);
    case 6: return rgb(250, 250, 250);
    case 7: return rgb(255, 128, 24);
    case 8: return rgb(150, 70, 210);
    default: return rgb(128, 128, 128);
    }
}

// Classes count from 1 and the table from 0, so class 3 reads entry 2. The range check keeps other
// values off the table. The result points to a string literal and must not be freed.
const char* className(int unitClass) {
    static const char* names[] = {"RIFLE", "SWAT", "SNIPER", "SCOUT", "RANGER", "MEDIC", "FIRE", "HITMAN"};
    return (unitClass >= 1 && unitClass <= 8) ? names[unitClass - 1] : "UNIT";
}

// Each call starts with a fresh figure canvas, since leftovers from another frame would be
// outlined too. A leader gets the wider shadow.
void drawUnitFrame(Canvas& out, const UnitLook& look, int view, UnitPose pose, int frame) {
    const Motion m = motionFor(pose, frame, view);
    Canvas figure(64, 64);
    paintFigure(figure, look, view, m);
    composeFrame(out, figure, m, view, look.leader);
}

// Goes around composeFrame, so there is no ground shadow and the outline has to be added here.
void drawStandingFigure(Canvas& out, const UnitLook& look, int frame, float scale, float footX, float footY) {
    const Motion m = motionFor(UnitPose::Wait, frame, 1);
    Canvas figure(64, 64);
    paintFigure(figure, look, 1, m);
    figure.outline(kOutline);
    // The outline is already part of the figure at this point, so it grows with the scale.
    out.blitRotated(figure, 0, 32, 45, footX, footY, scale);
}

// ------------------------------------------------------------------ dogs

namespace {

// Uses the same Motion as the soldiers, but bob is added to the legs too, so the whole dog moves
// up and down. Views other than 1 and 2 are painted from behind.
void paintDog(Canvas& c, int kind, int view, const Motion& m) {
    const bool big = kind == 2;
    const Color fur = big ? rgb(92, 74, 64) : rgb(206, 156, 92);
    const Color furDark = shade(fur, 0.72f);
    const Color belly = big ? rgb(140, 120, 104) : rgb(240, 214, 170);
    const Color collar = rgb(214, 40, 40);  // the enemy's colour
    const float s = big ? 1.22f : 1.0f;     // the big dog is drawn larger
    const float by = m.bob;
    const float legLift[2] = {m.legA, m.legB};
    // X and Y scale positions about the foot point (32, 45), so a bigger dog grows upwards and
    // keeps its feet on the ground: Y(34) is 34 for the small one and 45 - 11 * 1.22 = 31.6 for
    // the big one. They map points only; widths, heights and radii need their own factor s.
    auto X = [&](float x) { return 32 + (x - 32) * s + m.sway; };
    auto Y = [&](float y) { return 45 - (45 - y) * s + by; };
    if (view == 2) {
        // Side view, facing left.
        const float swing = m.legA * 0.12f;
        const float legX[4] = {24, 28, 38, 42};
        for (int i = 0; i < 4; ++i) {
            // The signs pair the outer legs against the inner ones. With legA at 24 the swing is
            // 2.88, so before scaling the first and last foot move 11.5 pixels right and the
            // middle two 11.5 left.
            const float sw = (i % 2 == 0 ? swing : -swing) * (i < 2 ? 1 : -1);
            const Color col = (i % 2) ? fur : furDark;
            c.line(X(legX[i]), Y(36), X(legX[i] + sw * 4), Y(44), 3.2f * s, col);
        }
        c.fillEllipse(X(34), Y(34), 11 * s, 6 * s, fur);
        c.fillEllipse(X(34), Y(37), 8 * s, 3 * s, belly);
        // Tail, wagging with the frame.
        c.line(X(44), Y(31), X(50), Y(26 + m.gunTilt * 2), 2.6f * s, furDark);
        // Head and snout.
        c.fillEllipse(X(22), Y(28), 6 * s, 5.5f * s, fur);
        c.fillRoundRect(X(13), Y(28), 8 * s, 4.5f * s, 2 * s, fur);
        c.fillEllipse(X(13.5f), Y(29.5f), 1.5f * s, 1.3f * s, rgb(20, 16, 16));
        c.fillPolygon({{X(23), Y(23)}, {X(27), Y(22)}, {X(26), Y(29)}}, furDark);  // ear
        c.fillEllipse(X(20), Y(27), 1.1f * s, 1.1f * s, m.blink ? fur : rgb(20, 16, 16));
        c.fillRect(X(24), Y(30), 2.4f * s, 5 * s, collar);
        if (m.death == 0) c.fillRoundRect(X(14), Y(31.5f), 5 * s, 2 * s, 1, rgb(240, 90, 90));
    } else if (view == 1) {
        // Front view: face towards the viewer, body behind.
        c.fillEllipse(X(32), Y(33), 8 * s, 7 * s, furDark);
        const float legX[2] = {28, 36};
        for (int i = 0; i < 2; ++i) {
            const float bottom = 45 - legLift[i];
            // The height is scaled by the same s as Y, so the leg ends exactly at Y(bottom), where
            // the paw is painted next.
            c.fillRoundRect(X(legX[i] - 2), Y(36), 4 * s, (bottom - 36) * s, 1.5f, fur);
            c.fillEllipse(X(legX[i]), Y(bottom - 0.5f), 2.4f * s, 1.4f * s, belly);
        }
        c.fillEllipse(X(32), Y(27), 7 * s, 6.5f * s, fur);
        c.fillPolygon({{X(25), Y(24)}, {X(27.5f), Y(18)}, {X(29.5f), Y(23)}}, furDark);
        c.fillPolygon({{X(39), Y(24)}, {X(36.5f), Y(18)}, {X(34.5f), Y(23)}}, furDark);
        c.fillEllipse(X(32), Y(30.5f), 3.6f * s, 3.0f * s, belly);
        c.fillEllipse(X(32), Y(29.2f), 1.6f * s, 1.2f * s, rgb(20, 16, 16));
        if (!m.blink) {
            c.fillEllipse(X(29.2f), Y(25.5f), 1.1f * s, 1.2f * s, rgb(20, 16, 16));
            c.fillEllipse(X(34.8f), Y(25.5f), 1.1f * s, 1.2f * s, rgb(20, 16, 16));
        } else {
            c.fillRect(X(28.2f), Y(25.5f), 2 * s, 0.8f, rgb(20, 16, 16));
            c.fillRect(X(33.8f), Y(25.5f), 2 * s, 0.8f, rgb(20, 16, 16));
        }
        // Among the wag values only the 1.5 of wait frame 2 is above 1, so a walking dog, whose
        // wag stays at 1 or -1, keeps its tongue in.
        if (m.death == 0 || m.gunTilt > 1.0f)
            c.fillRoundRect(X(30.5f), Y(32), 3 * s, 2.2f * s, 1, rgb(240, 90, 90));  // tongue
        c.fillRect(X(26), Y(33), 12 * s, 2.2f * s, collar);
    } else {
        // Back view: rump and tail, head beyond.
        c.fillEllipse(X(32), Y(25), 6 * s, 5.5f * s, fur);
        c.fillPolygon({{X(26), Y(23)}, {X(28), Y(17)}, {X(30), Y(22)}}, furDark);
        c.fillPolygon({{X(38), Y(23)}, {X(36), Y(17)}, {X(34), Y(22)}}, furDark);
        c.fillRect(X(27), Y(28), 10 * s, 2.2f * s, collar);
        const float legX[2] = {28, 36};
        for (int i = 0; i < 2; ++i) {
            const float bottom = 45 - legLift[i];
            c.fillRoundRect(X(legX[i] - 2), Y(37), 4 * s, (bottom - 37) * s, 1.5f, furDark);
        }
        c.fillEllipse(X(32), Y(35), 8 * s, 7 * s, fur);
        // The wag moves the tail tip sideways: 1.5 * 2.5 = 3.75 pixels before scaling. It is
        // painted after the rump so that it lies on top.
        c.line(X(32), Y(32), X(32 + m.gunTilt * 2.5f), Y(25), 2.6f * s, furDark);
    }
}

}  // namespace

void drawDogFrame(Canvas& out, int kind, int view, UnitPose pose, int frame) {
    Motion m = motionFor(pose, frame, view);
    if (pose == UnitPose::Wait) {
        // Dogs pant and wag instead of shifting a weapon.
        const float wag[4] = {-1.5f, 0, 1.5f, 0};
        // Replaces the weapon tilt that motionFor set. The mask is needed again because motionFor
        // wraps only its own copy of the frame number.
        m.gunTilt = wag[frame & 3];
    } else if (pose == UnitPose::Go) {
        const float wag[4] = {1, -1, 1, -1};
        m.gunTilt = wag[frame & 3];
    }
    Canvas figure(64, 64);
    paintDog(figure, kind, view, m);
    // The big dog gets the wider shadow that leaders get among the soldiers.
    composeFrame(out, figure, m, view, kind == 2);
}

}  // namespace assetgen

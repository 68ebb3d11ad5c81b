#pragma once

// The numbered slots of the texture cache (ImageLoading::m_Texture), counted
// from 0: one name for each range, used by the loads and frees of
// ImageLoading and by everything that takes a texture from a slot. The
// ranges follow each other without gaps; the static_asserts below keep them
// so.
class TextureSlot {
public:
    static constexpr int kCount = 1173;

    // --- the title's slots: MainSceneTexLoad, MainSceneTexDelete ------------------------
    // Title commanders of kind index 0-5 (rifle to medic), four frames each:
    // "title_rifle1.png" to "title_medic4.png".
    static constexpr int kTitleCommander = 0;
    static constexpr int kTitleCommanderKinds = 6;
    // Commander portraits of kind index 0-7 (rifle to hitman), four frames
    // each: "cmd_rifle1.png" to "cmd_hitman4.png".
    static constexpr int kPortrait = 24;
    static constexpr int kPortraitKinds = 8;
    // The frames of a title commander or a portrait.
    static constexpr int kTitleFrames = 4;
    // The two states of each title switch.
    static constexpr int kMusicOn = 56;   // "button_music.png"
    static constexpr int kMusicOff = 57;  // "button_musicoff.png"
    static constexpr int kFxOn = 58;      // "button_fx.png"
    static constexpr int kFxOff = 59;     // "button_fxoff.png"
    static constexpr int kTitleFirst = kTitleCommander;
    static constexpr int kTitleLast = kFxOff;

    // --- the how-to pages 1-5: the title's help popup (HelpSceneTexLoad) or
    // the tutorial's pages (TutoHelpSceneTexLoad), never both at once --------------------
    static constexpr int kHowtoPage = 60;  // page 1
    static constexpr int kHowtoPages = 5;

    // --- the battle's slots: InGameSceneTexLoad, kept for the whole run -------------------
    // The unit art table: five blocks of 36 slots a class, a frame found by
    // UnitArt below.
    static constexpr int kBlockAA = 65;   // player commanders, classes 1-8
    static constexpr int kBlockA = 353;   // player soldiers, classes 1-6
    static constexpr int kBlockBB = 569;  // enemy bosses, classes 1-8
    static constexpr int kBlockB = 857;   // enemy soldiers and guards, classes 1-6
    static constexpr int kBlockD = 1073;  // the two dog kinds
    static constexpr int kCommanderArtClasses = 8;  // blocks AA and BB
    static constexpr int kSoldierArtClasses = 6;    // blocks A and B
    static constexpr int kDogArtKinds = 2;          // block D
    // Per class: views 1-3, poses 0-2, frames 0-3.
    static constexpr int kArtViews = 3;
    static constexpr int kArtPoses = 3;
    static constexpr int kArtFrames = 4;
    static constexpr int kArtPerClass = 36;
    // The ground vehicle's frames 0-1: "attack03_01.png", "attack03_02.png".
    static constexpr int kVehicle = 1145;
    static constexpr int kVehicleFrames = 2;
    // A poisoned and a burning unit's mark, frames 0-1: "effect_poison00.png",
    // "effect_poison01.png"; "effect_fire00.png", "effect_fire01.png".
    static constexpr int kPoisonMark = 1147;
    static constexpr int kFireMark = 1149;
    static constexpr int kMarkFrames = 2;
    // The passable map objects' loops, frames 0-3 of each shape, 2 x 2, 2 x 4,
    // 4 x 2 in turn: "obj_pass_2x2_00.png" to "obj_pass_4x2_03.png".
    static constexpr int kPassObject = 1151;
    static constexpr int kPassShapes = 3;
    static constexpr int kPassFrames = 4;
    // The soldiers' level badges 1-10: "lv_1.png" to "lv_10.png".
    static constexpr int kLevelBadge = 1163;  // badge 1
    static constexpr int kLevelBadges = 10;
    static constexpr int kBattleFirst = kBlockAA;
    static constexpr int kBattleLast = kCount - 1;

    // Frame 0-3 of title commander or portrait `kindIndex` (a kind minus 1).
    static constexpr int TitleCommander(int kindIndex, int frame) {
        return kTitleCommander + kTitleFrames * kindIndex + frame;
    }
    static constexpr int Portrait(int kindIndex, int frame) { return kPortrait + kTitleFrames * kindIndex + frame; }
    // How-to page 1-5.
    static constexpr int HowtoPage(int page) { return kHowtoPage + page - 1; }
    // A unit art frame of block `block` (kBlockAA ... kBlockD): class 1-8 (a
    // dog kind 1-2 in block D), view 1 front, 2 side, 3 back; pose 0 stand,
    // 1 walk, 2 die; frame 0-3. A dog looked up as an enemy soldier of class
    // 7 or 8 in block B lands on dog kind 1 or 2: the blocks abut.
    static constexpr int UnitArt(int block, int unitClass, int view, int pose, int frame) {
        return block + kArtPerClass * (unitClass - 1) + 12 * (view - 1) + 4 * pose + frame;
    }
    // Frame 0-3 of passable shape 0-2 (2 x 2, 2 x 4, 4 x 2).
    static constexpr int PassObject(int shape, int frame) { return kPassObject + kPassFrames * shape + frame; }
    // Level badge 1-10.
    static constexpr int LevelBadge(int badge) { return kLevelBadge + badge - 1; }
};

// Each range begins where the one before it ends.
static_assert(TextureSlot::kPortrait == TextureSlot::TitleCommander(TextureSlot::kTitleCommanderKinds, 0));
static_assert(TextureSlot::kMusicOn == TextureSlot::Portrait(TextureSlot::kPortraitKinds, 0));
static_assert(TextureSlot::kHowtoPage == TextureSlot::kTitleLast + 1);
static_assert(TextureSlot::kBlockAA == TextureSlot::HowtoPage(TextureSlot::kHowtoPages + 1));
static_assert(TextureSlot::kArtPerClass == TextureSlot::kArtViews * TextureSlot::kArtPoses * TextureSlot::kArtFrames);
static_assert(TextureSlot::UnitArt(TextureSlot::kBlockAA, 2, 1, 0, 0) - 1 ==
              TextureSlot::UnitArt(TextureSlot::kBlockAA, 1, TextureSlot::kArtViews, TextureSlot::kArtPoses - 1,
                                   TextureSlot::kArtFrames - 1));
static_assert(TextureSlot::kBlockA ==
              TextureSlot::kBlockAA + TextureSlot::kArtPerClass * TextureSlot::kCommanderArtClasses);
static_assert(TextureSlot::kBlockBB ==
              TextureSlot::kBlockA + TextureSlot::kArtPerClass * TextureSlot::kSoldierArtClasses);
static_assert(TextureSlot::kBlockB ==
              TextureSlot::kBlockBB + TextureSlot::kArtPerClass * TextureSlot::kCommanderArtClasses);
static_assert(TextureSlot::kBlockD ==
              TextureSlot::kBlockB + TextureSlot::kArtPerClass * TextureSlot::kSoldierArtClasses);
static_assert(TextureSlot::kVehicle == TextureSlot::kBlockD + TextureSlot::kArtPerClass * TextureSlot::kDogArtKinds);
static_assert(TextureSlot::kPoisonMark == TextureSlot::kVehicle + TextureSlot::kVehicleFrames);
static_assert(TextureSlot::kFireMark == TextureSlot::kPoisonMark + TextureSlot::kMarkFrames);
static_assert(TextureSlot::kPassObject == TextureSlot::kFireMark + TextureSlot::kMarkFrames);
static_assert(TextureSlot::kLevelBadge == TextureSlot::PassObject(TextureSlot::kPassShapes, 0));
static_assert(TextureSlot::kCount == TextureSlot::LevelBadge(TextureSlot::kLevelBadges + 1));

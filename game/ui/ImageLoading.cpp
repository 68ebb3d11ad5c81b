/*
 * Builds lists of slot numbers and file names, one list for each scene, and turns them into
 * textures in one shared table. Every scene load goes through LoadSlots, which skips filled slots,
 * so a repeated load decodes nothing again and a range must be freed before other files can take
 * its slots. The frees go through FreeRange, which gives back the table's reference and nulls the
 * slot so that it counts as empty again. A file name and its slot number must be built from the
 * same indices, or a sprite shows the wrong picture.
 */
#include "game/ui/ImageLoading.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Image.h"
#include "game/app/DeviceWH.h"

ImageLoading* ImageLoading::instance = nullptr;

namespace {

const char* const kTitleClasses[6] = {"rifle", "swat", "sniper", "scout", "ranger", "medic"};
const char* const kIconClasses[8] = {"rifle", "swat", "sniper", "scout", "ranger", "medic", "fire", "hitman"};
const char* const kPoses[3] = {"wait", "go", "death"};

}  // namespace

ImageLoading* ImageLoading::get_instance() {
    if (!instance) instance = new ImageLoading();
    return instance;
}

ImageLoading::~ImageLoading() { FreeRange(0, TextureSlot::kCount - 1); }

void ImageLoading::LoadSlots(const std::vector<SlotFile>& files) {
    // The empty slots' files are decoded side by side first; the slots are
    // then filled one by one in their order, as ever.
    std::vector<std::string> names;
    // Same emptiness test as in LoadSlot, so no filled slot's file is decoded in vain.
    for (const SlotFile& f : files)
        if (!m_Texture[f.slot]) names.push_back(f.file);
    eng::Image::decodeAhead(names);
    for (const SlotFile& f : files) LoadSlot(f.slot, f.file.c_str());
}

std::vector<std::string> ImageLoading::MainSceneTexFiles() const {
    std::vector<std::string> names;
    for (const SlotFile& f : MainSceneSlots())
        if (!m_Texture[f.slot]) names.push_back(f.file);
    return names;
}

void ImageLoading::LoadSlot(int slot, const char* file) {
    // Keeps a loaded texture: overwriting the pointer would lose the table's reference to it.
    if (m_Texture[slot]) return;
    eng::Image image;
    image.initWithFile(file);
    eng::Texture* texture = eng::Texture::createEmpty();
    m_Texture[slot] = texture;
    texture->setSourceName(file);
    texture->initWithImage(std::move(image));
    texture->setAliasTexParameters();
}

// Both ends are included; an empty slot is passed over, so a range may be freed twice.
void ImageLoading::FreeRange(int first, int last) {
    for (int slot = first; slot <= last; ++slot) {
        if (!m_Texture[slot]) continue;
        m_Texture[slot]->release();
        m_Texture[slot] = nullptr;
    }
}

std::vector<ImageLoading::SlotFile> ImageLoading::MainSceneSlots() {
    static const char* const kSwitches[4] = {"button_music.png", "button_musicoff.png", "button_fx.png",
                                             "button_fxoff.png"};
    static const int kSwitchSlots[4] = {TextureSlot::kMusicOn, TextureSlot::kMusicOff, TextureSlot::kFxOn,
                                        TextureSlot::kFxOff};
    std::vector<SlotFile> files;
    for (int i = 0; i < 4; ++i) files.push_back({kSwitchSlots[i], kSwitches[i]});
    // One buffer serves all names, since each SlotFile copies it into its own string.
    char name[64];
    for (int c = 1; c <= TextureSlot::kTitleCommanderKinds; ++c)
        for (int n = 1; n <= TextureSlot::kTitleFrames; ++n) {
            // c and n count from 1 as in the file names, the slot helper from 0: c = 2, n = 3
            // gives "title_swat3.png" in slot 0 + 4 * 1 + 2 = 6.
            std::snprintf(name, sizeof name, "title_%s%d.png", kTitleClasses[c - 1], n);
            files.push_back({TextureSlot::TitleCommander(c - 1, n - 1), name});
        }
    for (int c = 1; c <= TextureSlot::kPortraitKinds; ++c)
        for (int n = 1; n <= TextureSlot::kTitleFrames; ++n) {
            // For c = 7, n = 1 this is "cmd_fire1.png" in slot 24 + 4 * 6 + 0 = 48.
            std::snprintf(name, sizeof name, "cmd_%s%d.png", kIconClasses[c - 1], n);
            files.push_back({TextureSlot::Portrait(c - 1, n - 1), name});
        }
    return files;
}

void ImageLoading::MainSceneTexLoad() { LoadSlots(MainSceneSlots()); }

void ImageLoading::HelpSceneTexLoad() {
    std::vector<SlotFile> files;
    char name[64];
    for (int n = 1; n <= TextureSlot::kHowtoPages; ++n) {
        std::snprintf(name, sizeof name, "howtoplay_0%d.png", n);
        files.push_back({TextureSlot::HowtoPage(n), name});
    }
    LoadSlots(files);
}

// These pages take the same slots as the help popup's, and filled slots are skipped: the popup's
// pages must be freed first, or they stay in place of the tutorial's.
void ImageLoading::TutoHelpSceneTexLoad() {
    static const char* const kSuffix[3] = {"kr", "en", "jp"};
    // The language number indexes this table, so it must be 0, 1 or 2 for kr, en, jp.
    const char* suffix = kSuffix[DeviceWH::WhatLang()];
    std::vector<SlotFile> files;
    char name[64];
    for (int n = 1; n <= TextureSlot::kHowtoPages; ++n) {
        std::snprintf(name, sizeof name, "tutohow0%d_%s.png", n, suffix);
        files.push_back({TextureSlot::HowtoPage(n), name});
    }
    LoadSlots(files);
}

void ImageLoading::InGameSceneTexLoad() {
    std::vector<SlotFile> files;
    char name[64];
    // One unit art frame: "<prefix><view>_<class>_<pose><frame>.png".
    auto art = [&](const char* prefix, int block, int cls, int view, int pose, int frame) {
        // View 2, class 3, pose 1, frame 0 of block AA is "AA2_3_go0.png" in slot 65 + 72 + 12 + 4
        // + 0 = 153.
        std::snprintf(name, sizeof name, "%s%d_%d_%s%d.png", prefix, view, cls, kPoses[pose], frame);
        files.push_back({TextureSlot::UnitArt(block, cls, view, pose, frame), name});
    };
    // Every view, pose and frame of class `cls`, of one block or of two side by side.
    auto classArt = [&](int cls, const char* prefix, int block, const char* prefix2, int block2) {
        for (int view = 1; view <= TextureSlot::kArtViews; ++view)
            for (int pose = 0; pose < TextureSlot::kArtPoses; ++pose)
                for (int frame = 0; frame < TextureSlot::kArtFrames; ++frame) {
                    // The two blocks' matching frames are queued one after the other; a null
                    // prefix2, as for the dogs, leaves the second out.
                    art(prefix, block, cls, view, pose, frame);
                    if (prefix2) art(prefix2, block2, cls, view, pose, frame);
                }
    };
    for (int cls = 1; cls <= TextureSlot::kCommanderArtClasses; ++cls)
        classArt(cls, "AA", TextureSlot::kBlockAA, "BB", TextureSlot::kBlockBB);
    for (int cls = 1; cls <= TextureSlot::kSoldierArtClasses; ++cls)
        classArt(cls, "A", TextureSlot::kBlockA, "B", TextureSlot::kBlockB);
    for (int dog = 1; dog <= TextureSlot::kDogArtKinds; ++dog) classArt(dog, "D", TextureSlot::kBlockD, nullptr, 0);
    for (int n = 1; n <= TextureSlot::kLevelBadges; ++n) {
        std::snprintf(name, sizeof name, "lv_%d.png", n);
        files.push_back({TextureSlot::LevelBadge(n), name});
    }
    // The vehicle, poison and fire frames side by side, n = 0-1.
    static_assert(TextureSlot::kVehicleFrames == TextureSlot::kMarkFrames);
    for (int n = 0; n < TextureSlot::kMarkFrames; ++n) {
        // Vehicle names count from 1, the marks from 0: n = 0 queues "attack03_01.png" for slot
        // 1145, "effect_poison00.png" for 1147 and "effect_fire00.png" for 1149.
        std::snprintf(name, sizeof name, "attack03_0%d.png", n + 1);
        files.push_back({TextureSlot::kVehicle + n, name});
        std::snprintf(name, sizeof name, "effect_poison0%d.png", n);
        files.push_back({TextureSlot::kPoisonMark + n, name});
        std::snprintf(name, sizeof name, "effect_fire0%d.png", n);
        files.push_back({TextureSlot::kFireMark + n, name});
    }
    static const char* const kPassShapes[TextureSlot::kPassShapes] = {"2x2", "2x4", "4x2"};
    for (int n = 0; n < TextureSlot::kPassFrames; ++n)
        for (int shape = 0; shape < TextureSlot::kPassShapes; ++shape) {
            // The shapes take turns in load order but not in the table: shape 2, frame 1 is
            // "obj_pass_4x2_01.png" in slot 1151 + 4 * 2 + 1 = 1160.
            std::snprintf(name, sizeof name, "obj_pass_%s_0%d.png", kPassShapes[shape], n);
            files.push_back({TextureSlot::PassObject(shape, n), name});
        }
    LoadSlots(files);
}

void ImageLoading::MainSceneTexDelete() { FreeRange(TextureSlot::kTitleFirst, TextureSlot::kTitleLast); }

void ImageLoading::HelpSceneTexDelete() { FreeHowtoPages(); }

void ImageLoading::TutoHelpSceneTexDelete() { FreeHowtoPages(); }

void ImageLoading::FreeHowtoPages() {
    FreeRange(TextureSlot::HowtoPage(1), TextureSlot::HowtoPage(TextureSlot::kHowtoPages));
}

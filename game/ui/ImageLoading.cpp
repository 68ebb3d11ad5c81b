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

ImageLoading::~ImageLoading() { FreeRange(0, kSlotCount - 1); }

int ImageLoading::UnitArtSlot(int blockFirstSlot, int unitClass, int view, int pose, int frame) {
    return blockFirstSlot + 36 * (unitClass - 1) + 12 * (view - 1) + 4 * pose + frame;
}

void ImageLoading::LoadSlots(const std::vector<SlotFile>& files) {
    // The empty slots' files are decoded side by side first; the slots are
    // then filled one by one in their order, as ever.
    std::vector<std::string> names;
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
    if (m_Texture[slot]) return;
    eng::Image image;
    image.initWithFile(file);
    eng::Texture* texture = eng::Texture::createEmpty();
    m_Texture[slot] = texture;
    texture->setSourceName(file);
    texture->initWithImage(std::move(image));
    texture->setAliasTexParameters();
}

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
    std::vector<SlotFile> files;
    for (int i = 0; i < 4; ++i) files.push_back({56 + i, kSwitches[i]});
    char name[64];
    for (int c = 1; c <= 6; ++c)
        for (int n = 1; n <= 4; ++n) {
            std::snprintf(name, sizeof name, "title_%s%d.png", kTitleClasses[c - 1], n);
            files.push_back({4 * (c - 1) + (n - 1), name});
        }
    for (int c = 1; c <= 8; ++c)
        for (int n = 1; n <= 4; ++n) {
            std::snprintf(name, sizeof name, "cmd_%s%d.png", kIconClasses[c - 1], n);
            files.push_back({24 + 4 * (c - 1) + (n - 1), name});
        }
    return files;
}

void ImageLoading::MainSceneTexLoad() { LoadSlots(MainSceneSlots()); }

void ImageLoading::HelpSceneTexLoad() {
    std::vector<SlotFile> files;
    char name[64];
    for (int n = 1; n <= 5; ++n) {
        std::snprintf(name, sizeof name, "howtoplay_0%d.png", n);
        files.push_back({59 + n, name});
    }
    LoadSlots(files);
}

void ImageLoading::TutoHelpSceneTexLoad() {
    static const char* const kSuffix[3] = {"kr", "en", "jp"};
    const char* suffix = kSuffix[DeviceWH::WhatLang()];
    std::vector<SlotFile> files;
    char name[64];
    for (int n = 1; n <= 5; ++n) {
        std::snprintf(name, sizeof name, "tutohow0%d_%s.png", n, suffix);
        files.push_back({59 + n, name});
    }
    LoadSlots(files);
}

void ImageLoading::InGameSceneTexLoad() {
    std::vector<SlotFile> files;
    char name[64];
    // One unit art frame: "<prefix><view>_<class>_<pose><frame>.png".
    auto art = [&](const char* prefix, int block, int cls, int view, int pose, int frame) {
        std::snprintf(name, sizeof name, "%s%d_%d_%s%d.png", prefix, view, cls, kPoses[pose], frame);
        files.push_back({UnitArtSlot(block, cls, view, pose, frame), name});
    };
    for (int cls = 1; cls <= 8; ++cls)
        for (int view = 1; view <= 3; ++view)
            for (int pose = 0; pose <= 2; ++pose)
                for (int frame = 0; frame <= 3; ++frame) {
                    art("AA", kBlockAA, cls, view, pose, frame);
                    art("BB", kBlockBB, cls, view, pose, frame);
                }
    for (int cls = 1; cls <= 6; ++cls)
        for (int view = 1; view <= 3; ++view)
            for (int pose = 0; pose <= 2; ++pose)
                for (int frame = 0; frame <= 3; ++frame) {
                    art("A", kBlockA, cls, view, pose, frame);
                    art("B", kBlockB, cls, view, pose, frame);
                }
    for (int dog = 1; dog <= 2; ++dog)
        for (int view = 1; view <= 3; ++view)
            for (int pose = 0; pose <= 2; ++pose)
                for (int frame = 0; frame <= 3; ++frame) art("D", kBlockD, dog, view, pose, frame);
    for (int n = 1; n <= 10; ++n) {
        std::snprintf(name, sizeof name, "lv_%d.png", n);
        files.push_back({1162 + n, name});
    }
    for (int n = 0; n <= 1; ++n) {
        std::snprintf(name, sizeof name, "attack03_0%d.png", n + 1);
        files.push_back({1144 + n + 1, name});
        std::snprintf(name, sizeof name, "effect_poison0%d.png", n);
        files.push_back({1147 + n, name});
        std::snprintf(name, sizeof name, "effect_fire0%d.png", n);
        files.push_back({1149 + n, name});
    }
    for (int n = 0; n <= 3; ++n) {
        std::snprintf(name, sizeof name, "obj_pass_2x2_0%d.png", n);
        files.push_back({1151 + n, name});
        std::snprintf(name, sizeof name, "obj_pass_2x4_0%d.png", n);
        files.push_back({1155 + n, name});
        std::snprintf(name, sizeof name, "obj_pass_4x2_0%d.png", n);
        files.push_back({1159 + n, name});
    }
    LoadSlots(files);
}

void ImageLoading::MainSceneTexDelete() { FreeRange(0, 59); }

void ImageLoading::HelpSceneTexDelete() { FreeRange(60, 64); }

void ImageLoading::TutoHelpSceneTexDelete() { FreeRange(60, 64); }

#pragma once
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"

// The texture cache of everything the game swaps at run time: title
// portraits, icons and switch states, how-to pages, and the whole battle art.
// One flat table of numbered slots; a slot holds one reference on its
// texture, which lives on while sprites still use it after the slot is freed.
class ImageLoading : public eng::Layer {
public:
    static constexpr int kSlotCount = 1173;
    // First slots of the unit art blocks.
    static constexpr int kBlockAA = 65;   // player commanders, classes 1-8
    static constexpr int kBlockA = 353;   // player soldiers, classes 1-6
    static constexpr int kBlockBB = 569;  // enemy bosses, classes 1-8
    static constexpr int kBlockB = 857;   // enemy soldiers and guards, classes 1-6
    static constexpr int kBlockD = 1073;  // the two dog kinds

    // The one instance, made on first use (every slot empty), never freed.
    static ImageLoading* get_instance();
    ~ImageLoading() override;

    // Slot of a unit art frame: view 1 front, 2 side, 3 back; pose 0 stand,
    // 1 walk, 2 die; frame 0-3.
    static int UnitArtSlot(int blockFirstSlot, int unitClass, int view, int pose, int frame);

    // Each load fills only the empty slots of its range, in the order
    // below; their files are decoded side by side first.
    void MainSceneTexLoad();      // 56-59, then 0-23, then 24-55
    void HelpSceneTexLoad();      // 60-64, the title's help pages
    void TutoHelpSceneTexLoad();  // 60-64, the tutorial's pages in the current language
    void InGameSceneTexLoad();    // 65-1172
    // The files MainSceneTexLoad would load now (its empty slots'), in its order.
    std::vector<std::string> MainSceneTexFiles() const;
    // Each free drops every filled slot of its range.
    void MainSceneTexDelete();      // 0-59
    void HelpSceneTexDelete();      // 60-64
    void TutoHelpSceneTexDelete();  // 60-64

    // The slot table; null = not loaded. Borrowed: retain to keep a texture.
    eng::Texture* m_Texture[kSlotCount] = {};

    static ImageLoading* instance;

private:
    ImageLoading() = default;
    struct SlotFile {
        int slot;
        std::string file;
    };
    static std::vector<SlotFile> MainSceneSlots();
    void LoadSlots(const std::vector<SlotFile>& files);
    void LoadSlot(int slot, const char* file);
    void FreeRange(int first, int last);
};

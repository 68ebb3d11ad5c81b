#pragma once
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"
#include "game/ui/TextureSlots.h"

// The texture cache of everything the game swaps at run time: title
// portraits, icons and switch states, how-to pages, and the whole battle art.
// One flat table of numbered slots, whose ranges TextureSlot names; a slot
// holds one reference on its texture, which lives on while sprites still use
// it after the slot is freed.
class ImageLoading : public eng::Layer {
public:
    // The one instance, made on first use (every slot empty), never freed.
    static ImageLoading* get_instance();
    ~ImageLoading() override;

    // Each load fills only the empty slots of its range, in the order
    // below; their files are decoded side by side first.
    void MainSceneTexLoad();      // the switches, then the title commanders, then the portraits
    void HelpSceneTexLoad();      // the how-to pages: the title's help pages
    void TutoHelpSceneTexLoad();  // the how-to pages: the tutorial's, in the current language
    void InGameSceneTexLoad();    // the battle's slots
    // The files MainSceneTexLoad would load now (its empty slots'), in its order.
    std::vector<std::string> MainSceneTexFiles() const;
    // Each free drops every filled slot of its range.
    void MainSceneTexDelete();      // the title's slots
    void HelpSceneTexDelete();      // the how-to pages
    void TutoHelpSceneTexDelete();  // the how-to pages

    // The slot table; null = not loaded. Borrowed: retain to keep a texture.
    eng::Texture* m_Texture[TextureSlot::kCount] = {};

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
    void FreeHowtoPages();
};

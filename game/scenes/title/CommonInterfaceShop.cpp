// The shop of CommonInterface on a 460 x 300 table: on the left three gold
// packs bought with bucks, whose gold grows with the sum of the commander
// levels; on the right three bucks packs ordered from the store on the Java
// side; a back button below. The title presses its buttons and carries out
// the purchases (MainSceneInput.cpp); the store's answers reach the bucks
// through the title's frame update.
#include <cassert>
#include <cstdio>

#include "engine/scene/Sprite.h"
#include "game/app/DeviceWH.h"
#include "game/app/FontPath.h"
#include "game/data/CommanderCodes.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLabel.h"
#include "game/ui/PopupGeometry.h"

using eng::Point;

namespace {

constexpr int kPacks = 3;

struct ShopPack {
    int goldPrice;       // bucks
    int goldBase;        // gold at a commander level sum of 1
    int bucks;           // bucks of the store's pack
    double money;        // the store pack's shown price in dollars
    const char* method;  // the Java method that orders the store's pack
};

constexpr ShopPack kShopPacks[kPacks] = {
    {10, 3000, 10, 0.99, "JniInApp1"},
    {100, 31000, 200, 9.99, "JniInApp2"},
    {1000, 330000, 1000, 29.99, "JniInApp3"},
};

// Captions of the packs: the English font in every language.
constexpr int kLabelSize = 15;
constexpr int kLabelZ = 103;

const ShopPack& Pack(int pack) {
    assert(pack >= 0 && pack < kPacks && "a shop pack is 0, 1 or 2");
    return kShopPacks[pack < 0 ? 0 : (pack >= kPacks ? kPacks - 1 : pack)];
}

// A caption on a pack button, so it scales with the button. A button whose
// image did not load carries none.
ImageLabel* Caption(const DrawHandle& button, const char* text, Point anchor, Point at) {
    eng::Sprite* sprite = button.Sprite();
    if (!sprite) return nullptr;
    return new ImageLabel(sprite, text, FontPath[LANG_ENGLISH], kLabelSize, anchor, 255, at, kLabelZ);
}

}  // namespace

int CommonInterface::ShopGoldPrice(int pack) { return Pack(pack).goldPrice; }

// In exactly this order, so the label and the credit agree to the gold: the
// product is truncated, and 0.05 is not exact in binary (a sum of 4 gives
// 3449 for the first pack, not 3450).
int CommonInterface::ShopGoldAmount(int pack, int totalLevel) {
    double factor = static_cast<double>(totalLevel - 1);
    factor *= 0.05;
    factor += 1.0;
    return static_cast<int>(factor * static_cast<double>(Pack(pack).goldBase));
}

const char* CommonInterface::ShopBuckMethod(int pack) { return Pack(pack).method; }

void CommonInterface::CreateShopPopup(void* parent) {
    m_Parent = parent;
    if (m_ShopBg || !parent) return;

    const Point mid(0.5f, 0.5f);
    m_ShopBg = new ImageDraw(parent, "table_background.png", mid, 255, PopupGeometry::Centre(), 100);
    if (!KeepBackground(m_ShopBg)) return;
    eng::Sprite* bg = m_ShopBg.Sprite();

    m_ShopTitle = new ImageDraw(bg, "shop_title.png", mid, 255, Point(230, 265), 100);
    // Nothing in the shop changes the levels, so the amounts shown hold
    // while it is open.
    const int totalLevel = TotalCommanderLevel();
    char text[32];
    for (int j = 0; j < kPacks; ++j) {
        const ShopPack& pack = kShopPacks[j];
        const float y = static_cast<float>(210 - 60 * j);

        m_ShopGoldButton[j] = new ImageDraw(bg, "button_shopgold.png", mid, 255, Point(130, y), 101);
        std::snprintf(text, sizeof text, "%d", ShopGoldAmount(j, totalLevel));
        m_ShopGoldLabel[j] = Caption(m_ShopGoldButton[j], text, Point(0, 0.5f), Point(40, 28));
        std::snprintf(text, sizeof text, "%d B", pack.goldPrice);
        m_ShopGoldPriceLabel[j] = Caption(m_ShopGoldButton[j], text, Point(1, 0.5f), Point(180, 11));

        m_ShopBuckButton[j] = new ImageDraw(bg, "button_shopbuck.png", mid, 255, Point(330, y), 101);
        std::snprintf(text, sizeof text, "%d B", pack.bucks);
        m_ShopBuckLabel[j] = Caption(m_ShopBuckButton[j], text, Point(0, 0.5f), Point(40, 21));
        std::snprintf(text, sizeof text, "$%.2f", pack.money);
        m_ShopBuckPriceLabel[j] = Caption(m_ShopBuckButton[j], text, Point(1, 0.5f), Point(180, 21));
    }
    m_ShopBackButton = new ImageDraw(bg, "button_back.png", Point(0.5f, 0), 255, Point(230, 5), 100);
    PopIn(m_ShopBg);
}

void CommonInterface::CloseShopPopup() { RunClosing(m_ShopBg, &CommonInterface::DeleteShopPopup); }

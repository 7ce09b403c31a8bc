// CProfileMgr: the profile items the player may use (by category and sub-category), the palette
// and the colour list, the album prizes the player has unlocked, random kits and the compact
// shield texts in which shields travel in public and rival profiles, and the nodes that draw a
// kit. A member of the player's data.
#pragma once

#include "data/ProfileInfo.h"
#include "system/core/VexaEvent.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kengine
{
class Node;
}
class CGamePlayerData;
class CProfileItemDef;
class CAlbumPrizeDef;

class CProfileMgr
{
public:
    typedef std::vector<const CProfileItemDef*> TItemList;

    // Shirts are category 0, sub-category 2; shield layers category 1, sub-categories 0 to 2;
    // association ornaments category 2; colours category 3.
    enum ECategory
    {
        eCategoryShirt = 0,
        eCategoryShield = 1,
        eCategoryAssociation = 2,
        eCategoryColor = 3
    };
    static constexpr int kShirtSubcategory = 2;

    // The local player's manager, or null.
    static CProfileMgr* GetInstance();

    // Indexes the available items, the palette and the colour list, then unlocks the prizes
    // already reached. Always true.
    bool Init(const CGamePlayerData* player, const std::set<int>& unlockedPrizes);
    void End() {}

    // Null when the category or sub-category has no list.
    const TItemList* GetItemDefsByCatAndSC(int category, int subcategory) const;
    TItemList GetItemDefsByCat(int category) const;
    bool IsPItemUnlock(int prizeId) const { return m_unlocked.count(prizeId) != 0; }
    int GetPrizeProgress(const CAlbumPrizeDef* prize) const;
    // Unlocks every prize whose progress reached its quantity; fires prizeUnlocked for each.
    void UpdateUnlockedPrices();
    const std::set<int>& GetUnlockedPrizes() const { return m_unlocked; }
    const std::vector<kengine::Color3B>& GetPalette() const { return m_palette; }
    const std::vector<kengine::Color3B>& GetColorList() const { return m_colors; }

    // A shield layer as "id:ci1-ci2;" (no scale); empty when the id names no profile item.
    std::string ToString(const Profile::TProfileItem& item) const;
    std::string ToString(const std::vector<Profile::TProfileItem>& items) const;
    // The layers of a shield text, padded with empty layers (id -2, black) to four; a part that
    // is not "id:ci1-ci2" is left out, and parts beyond four are ignored.
    std::vector<Profile::TProfileItem> FromString(const std::string& text) const;

    // The drawing of one kit element: an autoreleased node anchored at its centre with the
    // definition's graphic tinted with the first colour (the node takes its size), its detail
    // with the second and its frame with the third, an association ornament's frame, scaled by
    // the item's scale. Empty (no size) for no item or a graphic not loaded.
    static kengine::Node* CreateNode(const Profile::TProfileItem& item);
    // A shield: one element node per layer at the centre, later layers above, sized like the first.
    static kengine::Node* CreateNode(const std::vector<Profile::TProfileItem>& items);
    // A shield text (`FromString`) drawn as above.
    kengine::Node* CreateNode(const std::string& compactShield) const;

    void CreateRandomShirt(Profile::TProfileItem& item) const;
    void CreateRandomShield(std::vector<Profile::TProfileItem>& items, bool isAssociation) const;

    TVexaEvent<const CAlbumPrizeDef> prizeUnlocked;

private:
    void _AddItem(const CProfileItemDef* def, bool toPalette);
    void _Unlock(const CAlbumPrizeDef* prize);
    bool _IsCompleted(const CAlbumPrizeDef* prize) const;
    kengine::Color3B _RandomPaletteColor() const;

    const CGamePlayerData* m_player = nullptr;
    std::map<int, std::map<int, TItemList>> m_items;
    std::set<int> m_unlocked;
    std::vector<kengine::Color3B> m_palette;
    std::vector<kengine::Color3B> m_colors;
};

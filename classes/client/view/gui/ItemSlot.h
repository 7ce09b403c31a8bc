// The base of every row that shows one item or shop pack: name, description, icon, how many the
// player has and, for power-ups, how long one lasts. A pack row in the shop counts the item the
// pack delivers; in the locker it counts the packs.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"

#include <string>

class CGamePlayerData;
class CItemDef;
class CShopPackDef;

class CBaseItemSlot : public CBaseCCBSlot
{
public:
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit TSlotInitInfo(const std::string& slotClassName) : TSlotInitInfoBase(slotClassName) {}
        const CItemDef* definition = nullptr;
        bool locker = false;
    };

    ~CBaseItemSlot() override;
    // Calls InitFromPack for a shop pack, InitFromItem otherwise; follows the player's data.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    bool IsLocker() const override { return m_locker; }

    virtual void InitFromPack();
    virtual void InitFromItem();
    void InitSlot(const std::string& nameId, const std::string& descriptionId, kengine::Node* icon, int itemId);
    void OnModifyPlayerData(const CGamePlayerData* data);

    const CItemDef* GetDefinition() const { return m_definition; }
    // The definition as a shop pack, or null.
    const CShopPackDef* GetPack() const { return m_pack; }
    int GetOwned() const { return m_owned; }
    // The pack's delivered item, or the item itself.
    int GetItemId() const;

protected:
    // Bound by the derived layouts (any may be missing).
    kengine::Node* m_ownedLabel = nullptr;
    kengine::Node* m_durationLabel = nullptr;
    kengine::Node* m_nameLabel = nullptr;
    kengine::Node* m_descriptionLabel = nullptr;
    kengine::Node* m_packQuantityLabel = nullptr;
    kengine::Node* m_iconContainer = nullptr;

private:
    const CItemDef* m_definition = nullptr;
    const CShopPackDef* m_pack = nullptr;
    int m_owned = 0;
    bool m_locker = false;
    bool m_linked = false;
};

namespace itemslots
{
// The local player's data, or null.
CGamePlayerData* PlayerData();
// The packs of that kind the locker holds.
int LockerPacks(const CGamePlayerData& data, const CShopPackDef* pack);
// "##IDS_REQ_HAVE##: n".
std::string HaveText(const std::string& amount);
} // namespace itemslots

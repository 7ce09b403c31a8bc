/*
 * Fills one item or pack row and keeps its owned count in step with the player's data. Init takes
 * the definition from the init record and picks the pack or the item path; both end in InitSlot,
 * which writes the texts, the icon and the first count. After that the player-changed event calls
 * OnModifyPlayerData, which counts again and rewrites the label.
 */
#include "view/gui/ItemSlot.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/GamePlayerData.h"
#include "logic/GamePlayer.h"
#include "system/Utils.h"

CGamePlayerData* itemslots::PlayerData()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}

std::string itemslots::HaveText(const std::string& amount)
{
    return CSceneLayer::Localized("##IDS_REQ_HAVE##") + ": " + amount;
}

int itemslots::LockerPacks(const CGamePlayerData& data, const CShopPackDef* pack)
{
    return data.GetLockerPackAmount(pack);
}

CBaseItemSlot::~CBaseItemSlot() = default;

bool CBaseItemSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // A record of another slot type, or one without a definition, is accepted: nothing is filled
    // in and GetItemId answers -1.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_definition = record != nullptr ? record->definition : nullptr;
    m_locker = record != nullptr && record->locker;
    // A definition counts as a pack only if it says so and the cast succeeds; otherwise the row is
    // filled as a plain item.
    m_pack = m_definition != nullptr && m_definition->IsItemPack() ? dynamic_cast<const CShopPackDef*>(m_definition)
                                                                   : nullptr;
    m_owned = 0;
    if (m_definition != nullptr)
        setName("item" + std::to_string(m_definition->GetID()));
    if (m_definition != nullptr)
    {
        if (m_pack != nullptr)
            InitFromPack();
        else
            InitFromItem();
    }
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CBaseItemSlot::OnModifyPlayerData);
    m_linked = true;
    return IsInitialised();
}

void CBaseItemSlot::End()
{
    if (m_linked)
    {
        m_linked = false;
        if (m_iconContainer != nullptr)
            m_iconContainer->removeAllChildren();
    }
    CBaseCCBSlot::End();
}

int CBaseItemSlot::GetItemId() const
{
    if (m_pack != nullptr)
        return m_pack->GetObjectId();
    return m_definition != nullptr ? m_definition->GetID() : -1;
}

void CBaseItemSlot::InitFromPack()
{
    // A quantity of 1 is left off, so the label is written from 2 upwards.
    if (m_packQuantityLabel != nullptr && m_pack->GetQuantity() > 1)
        SetText(m_packQuantityLabel, Utils::FormatNumber(m_pack->GetQuantity(), false));
    InitSlot(m_pack->GetName(), m_pack->GetDescription(), m_pack->GetItemIcon(), m_pack->GetObjectId());
}

void CBaseItemSlot::InitFromItem()
{
    InitSlot(m_definition->GetName(), m_definition->GetDescription(), m_definition->GetItemIcon(),
             m_definition->GetID());
}

void CBaseItemSlot::InitSlot(const std::string& nameId, const std::string& descriptionId, kengine::Node* icon,
                             int itemId)
{
    SetLocalizedText(m_nameLabel, nameId);
    if (m_iconContainer != nullptr)
    {
        // A reused row may still hold an earlier icon, so the container is emptied even when the
        // new icon is null.
        m_iconContainer->removeAllChildren();
        if (icon != nullptr)
            m_iconContainer->addChild(icon);
    }
    SetLocalizedText(m_descriptionLabel, descriptionId);
    // Init subscribes to the event after this, so the first count has to be asked for here.
    OnModifyPlayerData(itemslots::PlayerData());
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const auto* powerup = content != nullptr ? content->FindDefinition<CPowerupDef>(itemId) : nullptr;
    if (powerup == nullptr)
    {
        Show(m_durationLabel, false);
        return;
    }
    SetText(m_descriptionLabel, powerup->GetFullDescription());
    int duration = powerup->GetDuration();
    // An accelerator takes its time from its modifier's value; without a modifier the time is 0,
    // which hides the label.
    if (powerup->GetCategory() == CItemDef::eCategoryAccelerators)
        duration = powerup->GetModifierDef() != nullptr ? powerup->GetModifierDef()->GetValue() : 0;
    SetText(m_durationLabel, Localized("##IDS_REQ_TIME##") + ": " + Utils::FormatTime(duration, true, 3, 0));
    Show(m_durationLabel, duration > 0);
}

void CBaseItemSlot::OnModifyPlayerData(const CGamePlayerData* data)
{
    if (data == nullptr || m_definition == nullptr)
        return;
    // This count stands for plain items; both pack branches below replace it.
    m_owned = data->GetItemAmount(m_definition);
    if (m_pack != nullptr && !m_locker)
        m_owned = data->GetItemAmount(m_pack->GetObjectId());
    else if (m_pack != nullptr)
        m_owned = itemslots::LockerPacks(*data, m_pack);
    SetText(m_ownedLabel, itemslots::HaveText(Utils::FormatNumber(m_owned, true)));
}

/*
 * Fills the list of power-ups for a set of ambits and keeps two totals, new and owned units, for
 * whoever listens to m_contentUpdated. Init hands the ambits to PopulatePowerupsList, which builds
 * the rows and counts; later player and notification events only recount and fire the event,
 * leaving the rows alone. A second layer can be slid in over the list and out again, and
 * m_subLayer holds it between the two calls.
 */
#include "view/screens/city/HubParts.h"
#include "view/screens/progress/PowerupScreens.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "logic/GamePlayer.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/screens/city/CityScene.h"

#include <kengine/Director.h>
#include <kengine/EaseActions.h>
#include <kengine/InstantActions.h>
#include <kengine/IntervalActions.h>

namespace
{
float ScreenWidth()
{
    return kengine::Director::getInstance()->getWinSize().width;
}
} // namespace

const CBaseCCBLayer::TMemberTable* CBuildingPowerUps::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CBuildingPowerUps::m_list),
    };
    return &kMembers;
}

bool CBuildingPowerUps::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
        m_list->setVisible(true);
    }
    // With m_populated down, the fill below cannot take its early return; otherwise an empty ambit
    // list would equal the cleared m_ambits and count as already shown.
    m_newCount = 0;
    m_subLayer = nullptr;
    m_populated = false;
    m_ambits.clear();
    // Another kind of init record fails the cast and gives no ambits: the panel then has no rows
    // and both counts stay 0.
    const auto* record = dynamic_cast<const TBPInitInfo*>(&info);
    PopulatePowerupsList(record != nullptr ? record->ambits : std::vector<int>());
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        Listen(player->GetEvents().notifsChanged, this, &CBuildingPowerUps::OnNotifsUpdatedCB);
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CBuildingPowerUps::OnPlayerModifiedCB);
    return IsInitialised();
}

void CBuildingPowerUps::End()
{
    m_subLayer = nullptr;
    m_ambits.clear();
    m_populated = false;
    m_newCount = 0;
    m_ownedCount = 0;
    CBaseCCBLayer::End();
}

void CBuildingPowerUps::PopulatePowerupsList(const std::vector<int>& ambits)
{
    // The comparison includes the order, so {2, 1} after {1, 2} rebuilds the list.
    if (m_populated && ambits == m_ambits)
    {
        if (m_list != nullptr)
            m_list->setTouchEnabled(true);
        return;
    }
    if (m_list != nullptr)
        m_list->Clear();
    m_ambits = ambits;
    m_populated = true;
    _Recount();
    const CGameContentMgr* content = CityServices::Content();
    if (m_list != nullptr && content != nullptr && !m_ambits.empty())
    {
        std::vector<CPowerupDisplaySlot::TSlotInitInfo> rows;
        for (const CModifierDef* modifier : content->GetModifierDefsByAmbits(m_ambits))
            rows.emplace_back(modifier);
        // The pointers are taken in a second loop, once rows has stopped growing: adding to rows
        // can move its elements and would leave earlier pointers dangling.
        std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
        for (CPowerupDisplaySlot::TSlotInitInfo& row : rows)
            infos.push_back(&row);
        m_list->AddListElements(infos, false);
    }
    if (m_list != nullptr)
        m_list->setTouchEnabled(true);
}

void CBuildingPowerUps::_Recount()
{
    m_newCount = 0;
    m_ownedCount = 0;
    const CGameContentMgr* content = CityServices::Content();
    const CGamePlayerData* data = CityServices::Player();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (content == nullptr || m_ambits.empty())
        return;
    // Units are summed, not kinds: two power-ups held 3 and 2 times, with one unit of the first
    // still new, give 5 owned and 1 new.
    for (const CModifierDef* modifier : content->GetModifierDefsByAmbits(m_ambits))
        for (const CPowerupDef* powerup : content->GetPowerupDefsByModifier(modifier))
        {
            // New: the units not yet acknowledged; owned: the units held.
            if (player != nullptr)
                m_newCount += player->GetPowerupNewAmount(powerup->GetID());
            if (data != nullptr)
                m_ownedCount += data->GetItemAmount(powerup->GetID());
        }
}

// The event fires after the recount, even if both totals came out the same. PopulatePowerupsList
// recounts without firing it.
void CBuildingPowerUps::OnPlayerModifiedCB(const CGamePlayerData*)
{
    _Recount();
    m_contentUpdated(this);
}

void CBuildingPowerUps::OnNotifsUpdatedCB(CGameObject*)
{
    _Recount();
    m_contentUpdated(this);
}

void CBuildingPowerUps::PushSubLayerFromRight(CSceneLayer* layer)
{
    if (layer == nullptr || m_list == nullptr || m_list->getParent() == nullptr)
        return;
    m_subLayer = layer;
    // The layer starts one screen width to the right and both moves share time and easing, so its
    // left edge follows the list: at width 960 the layer goes 960 to 0 while the list goes 0 to
    // -960.
    const float width = ScreenWidth();
    layer->setPosition(kengine::Point(width, 0.0f));
    m_list->getParent()->addChild(layer);
    // Input is unlocked about 0.4 s after the start (0.3 slide, 0.1 pause). The lock itself is not
    // taken here.
    layer->runAction(kengine::Sequence::create(
        kengine::EaseIn::create(kengine::MoveTo::create(kSlideTime, kengine::Point(0.0f, 0.0f)), 1.8f),
        kengine::DelayTime::create(0.1f), kengine::CallFunc::create([]() {
            if (CGameScene* hub = CCityScene::GetCurrScene())
                hub->UnlockInput();
        }),
        nullptr));
    m_list->runAction(kengine::EaseIn::create(kengine::MoveTo::create(kSlideTime, kengine::Point(-width, 0.0f)), 1.8f));
}

void CBuildingPowerUps::PopSubLayerFromLeft()
{
    if (m_subLayer == nullptr || m_list == nullptr)
        return;
    CSceneLayer* layer = m_subLayer;
    // Cleared at once, so a second call during the slide does nothing; the local pointer carries
    // the layer to its removal.
    m_subLayer = nullptr;
    // The list's sequence removes the layer 0.1 s after the slides end, when it is already off
    // screen.
    m_list->runAction(kengine::Sequence::create(
        kengine::EaseIn::create(kengine::MoveTo::create(kSlideTime, kengine::Point(0.0f, 0.0f)), 1.8f),
        kengine::DelayTime::create(0.1f), kengine::CallFunc::create([layer]() { layer->removeFromParentAndCleanup(true); }),
        nullptr));
    layer->runAction(kengine::EaseIn::create(kengine::MoveTo::create(kSlideTime, kengine::Point(ScreenWidth(), 0.0f)), 1.8f));
}

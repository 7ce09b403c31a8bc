/*
 * Announces a gain of levels, pays out its premium currency and shows what it unlocks. The first
 * popup's button closes it and hands the old and the new level to the rewards popup, whose Init
 * fills the list, runs the grant command and signals the metric. Amount and unlocks are both
 * worked out from the same pair of levels, with the old level excluded and the new one included.
 * FillRewards must run before the grant, because it sets the total. Closing the rewards popup
 * checks the same pair against two thresholds to choose a follow-up.
 */
#include "view/screens/progress/LevelUpPopups.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/LevelDefs.h"
#include "content/TaskDefs.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "system/MetricsGameEvents.h"
#include "system/Notifications.h"
#include "system/SoundMgr.h"
#include "system/SystemMgr.h"
#include "view/gui/BasicPopupImage.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/city/TaskList.h"
#include "view/screens/finish/FinishSlots.h"
#include "view/screens/match/MatchEventSlots.h"
#include "view/screens/progress/OfferPopups.h"

#include "kengine/Label.h"

#include <algorithm>
#include <string>

namespace
{
// The item shown in the reward row. kLevelUpItemType is a separate matter: it goes into the metric
// field of the grant.
const int kPremiumItem = 101;
const int kLevelUpItemType = 13;

// Closes a popup through the opening scene; without such a scene nothing happens. Callers copy
// what they need out of the layer beforehand, since its members should not be relied on once it is
// popped.
void PopSelf(CBaseCCBLayer* layer)
{
    if (CGameScene* hub = CBaseCCBLayer::OpeningScene())
        hub->PopLayer(layer);
}

CSceneLayer::TDisplayConfig LevelPopupConfig()
{
    // Standard popup settings with only the entry animation switched off. Both popups share this,
    // so a change here affects the two.
    CSceneLayer::TDisplayConfig config = CSceneLayer::TDisplayConfig::Popup();
    config.entryAnim = CSceneLayer::eEntryAnimNone;
    return config;
}
} // namespace

// --- Level-up ---------------------------------------------------------------------------------

CLevelUpPopup* CLevelUpPopup::Open(int previousLevel, int newLevel)
{
    TLPInitInfo info;
    info.previousLevel = previousLevel;
    info.newLevel = newLevel;
    return OpenLayer<CLevelUpPopup>(info);
}

CLevelUpPopup::~CLevelUpPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLevelUpPopup::GetMemberTable() const
{
    // Built on the first call and then shared, so the returned address stays valid. The entries
    // are pointers to members, not to objects, which lets one table serve every instance.
    static const TMemberTable kMembers = {
        Member("title", &CLevelUpPopup::m_title),
        Member("subtitle", &CLevelUpPopup::m_subtitle),
        Member("levelLbl", &CLevelUpPopup::m_level),
        Member("playbtn", &CLevelUpPopup::m_play),
    };
    return &kMembers;
}

bool CLevelUpPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Host scripts close it by its path ("levelupPopup/playbtn").
    setName(kCCBClassName);
    // Given another record type, the cast yields null and both levels become 0. The range is then
    // empty, so the rewards popup opened from here would have nothing to grant.
    const auto* record = dynamic_cast<const TLPInitInfo*>(&info);
    m_previousLevel = record != nullptr ? record->previousLevel : 0;
    m_newLevel = record != nullptr ? record->newLevel : 0;
    if (m_play != nullptr)
        InitComponent(m_play, CCustomButton::TCustomButtonInitInfo(
                                  this, "##IDS_BT_ACCEPT##", static_cast<kengine::SEL_ControlHandler>(&CLevelUpPopup::OnPlay)));
    SetLocalizedText(m_title, "##IDS_LEVELUP_HEAD##");
    SetLocalizedText(m_subtitle, "##IDS_LEVELUP_NEWLVL##");
    SetLocalizedText(m_level, "##IDS_LEVELUP_LVL##", {std::to_string(m_newLevel)});
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_LEVELUP, false);
    return IsInitialised();
}

CSceneLayer::TDisplayConfig CLevelUpPopup::GetDisplayConfig() const
{
    return LevelPopupConfig();
}

void CLevelUpPopup::OnPlay(kengine::Object*, unsigned int)
{
    // Both levels are copied before the pop, as the layer may no longer be usable after it.
    // Popping first also means the rewards do not open on top of this popup.
    const int previous = m_previousLevel;
    const int next = m_newLevel;
    PopSelf(this);
    CLevelRewardsPopup::TLRInitInfo rewards;
    rewards.previousLevel = previous;
    rewards.newLevel = next;
    OpenLayer<CLevelRewardsPopup>(rewards);
}

// --- Rewards ----------------------------------------------------------------------------------

int CLevelRewardsPopup::PremiumTotal(int previousLevel, int newLevel)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // Summed in 64 bits so that several large rewards cannot overflow on the way.
    long long total = 0;
    // Starts one above the old level: going from 3 to 5 adds the rewards of 4 and 5. If the levels
    // are equal or the content is missing, the loop does not run and the total is 0.
    for (int level = previousLevel + 1; content != nullptr && level <= newLevel; ++level)
    {
        const CLevelDef* def = content->GetLevelDefByLvl(level);
        if (def != nullptr && def->GetReward() > 0)
            total += def->GetReward();
    }
    // Caps the sum at the largest 32-bit int before narrowing: two rewards of 1500000000 make
    // 3000000000 and come back as 2147483647.
    return static_cast<int>(std::min<long long>(total, 2147483647LL));
}

CLevelRewardsPopup::TUnlocks CLevelRewardsPopup::FindUnlocks(int previousLevel, int newLevel)
{
    TUnlocks unlocks;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr)
        return unlocks;
    for (const CTaskDef* task : content->GetTaskDefsByType(CTaskDef::eTaskConstruction))
    {
        const auto* building = content->FindDefinition<CBuildingDef>(task->GetBuildingID());
        if (building == nullptr || !building->IsEnabled())
            continue;
        // Example for a gain from 3 to 6 with required levels 2, 5 and 6: index 0 is skipped as
        // already open, index 1 is stored, then index 2 replaces it, so the upgrade is listed
        // once, with index 2.
        for (int index = 0; index < task->GetNumLevels(); ++index)
        {
            const int level = task->GetRequisites(static_cast<unsigned>(index)).playerLevelReq;
            if (level <= previousLevel || level > newLevel)
                continue;
            // Index 0 is the building itself. The break keeps a new building out of the upgrades:
            // with required levels 4 and 5 in that same gain it appears under buildings only.
            if (index == 0)
            {
                unlocks.buildings.push_back(task);
                break;
            }
            unlocks.upgrades[task] = index;
        }
    }
    return unlocks;
}

CLevelRewardsPopup::~CLevelRewardsPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CLevelRewardsPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CLevelRewardsPopup::m_title),
        Member("list", &CLevelRewardsPopup::m_list),
        Member("closeBtn", &CLevelRewardsPopup::m_close),
    };
    return &kMembers;
}

bool CLevelRewardsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Host scripts close it by its path ("<its class name>/closeBtn").
    setName(kCCBClassName);
    const auto* record = dynamic_cast<const TLRInitInfo*>(&info);
    m_previousLevel = record != nullptr ? record->previousLevel : 0;
    m_newLevel = record != nullptr ? record->newLevel : 0;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    m_levelDef = content != nullptr ? content->GetLevelDefByLvl(m_newLevel) : nullptr;
    SetLocalizedText(m_title, "##IDS_LEVELUP_REWARDS##");
    // The list has to be set up before FillRewards and FillUnlocks add rows to it.
    if (m_list != nullptr)
        InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    if (m_close != nullptr)
        InitComponent(m_close,
                      CCustomButton::TCustomButtonInitInfo(
                          this, "##IDS_BT_ACCEPT##", static_cast<kengine::SEL_ControlHandler>(&CLevelRewardsPopup::OnClose)));
    FillRewards();
    FillUnlocks();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // The grant runs while the popup opens, so the payout does not depend on how it is closed.
    // Each Init with a positive total grants again, so it must run once per gain. A total of 0
    // sends no command.
    if (m_total > 0 && commands != nullptr)
    {
        CGameCmdModifyPlayer::TInitInfo grant;
        grant.premium = m_total;
        grant.metricItemType = kLevelUpItemType;
        grant.label = "LEVELUP";
        commands->RunCommand<CGameCmdModifyPlayer>(grant);
    }
    if (CMetricsMgr* metrics = CMetricsMgr::GetInstance())
    {
        // One record per popup with the new level only: a jump from 3 to 6 signals 6 and not the
        // levels between.
        SGameMetricDataLevelUp record(m_newLevel);
        metrics->Signal(record);
    }
    return IsInitialised();
}

CSceneLayer::TDisplayConfig CLevelRewardsPopup::GetDisplayConfig() const
{
    return LevelPopupConfig();
}

void CLevelRewardsPopup::FillRewards()
{
    // Set before the list check, because Init grants m_total even when the layout has no list.
    m_total = PremiumTotal(m_previousLevel, m_newLevel);
    if (m_list == nullptr)
        return;
    m_list->AddElement(CFinishEventSlotTitle::FESTInitInfo("##IDS_COMP_DES_REWARD##"), false);
    m_list->AddElement(CRewardSlot::TRSInitInfo(m_total, kPremiumItem), false);
    m_list->AddElement(CBaseCCBSlot::TSlotInitInfoBase(CLineSlot::kCCBClassName), false);
}

void CLevelRewardsPopup::FillUnlocks()
{
    m_unlocks = FindUnlocks(m_previousLevel, m_newLevel);
    if (m_list == nullptr)
        return;
    if (!m_unlocks.buildings.empty())
    {
        m_list->AddElement(CFinishEventSlotTitle::FESTInitInfo("##IDS_LEVELUP_BUILDINGS##"), false);
        for (const CTaskDef* task : m_unlocks.buildings)
        {
            CTaskSlot::TSlotInitInfo row;
            row.taskDef = task;
            row.decorations = false;
            row.unlockedFrame = true;
            m_list->AddElement(row, false);
        }
    }
    if (m_unlocks.upgrades.empty())
        return;
    // Separates the two sections, so it is needed only if buildings were listed. Otherwise the
    // line that ends FillRewards already stands above the upgrades.
    if (!m_unlocks.buildings.empty())
        m_list->AddElement(CBaseCCBSlot::TSlotInitInfoBase(CLineSlot::kCCBClassName), false);
    m_list->AddElement(CFinishEventSlotTitle::FESTInitInfo("##IDS_LEVELUP_UPGRADES##"), false);
    for (const auto& upgrade : m_unlocks.upgrades)
    {
        CTaskSlot::TSlotInitInfo row;
        row.taskDef = upgrade.first;
        row.decorations = false;
        // The last index unlocked by this gain, so a building that gained several upgrades still
        // gets one row.
        row.levelIndex = upgrade.second;
        m_list->AddElement(row, false);
    }
}

void CLevelRewardsPopup::OnClose(kengine::Object*, unsigned int)
{
    const int previous = m_previousLevel;
    const int next = m_newLevel;
    PopSelf(this);
    // Every level of the gain counts, so a jump over 2 or 6 still asks or offers.
    const bool crossed2 = previous < kNotificationsLevel && kNotificationsLevel <= next;
    // From 5 to 6 this is true; from 6 to 7 it is false, since 6 < 6 fails. A threshold therefore
    // counts only in the gain that reaches it.
    const bool crossed6 = previous < kStarterOfferLevel && kStarterOfferLevel <= next;
    CSystemMgr* system = CSystemMgr::GetInstance();
    Notifications* notifications = system != nullptr ? system->GetNotifications() : nullptr;
    // While approval is still needed, both paths in this block return, so the starter offer is not
    // considered. A jump from 1 to 7 then leads to the question alone.
    if (notifications != nullptr && notifications->NeedsUserApproval())
    {
        if (!crossed2)
            return;
        CBasicPopupImage::TBPInitInfo ask;
        ask.title = Localized("##IDS_NOTIFS_POPUP_HEADER##");
        ask.text = Localized("##IDS_NOTIFS_POPUP_QUESTION##");
        ask.notificationsMode = true;
        ask.notificationsAcceptText = Localized("##IDS_NOTIFS_POPUP_YES##");
        ask.notificationsRejectText = Localized("##IDS_NOTIFS_POPUP_NO##");
        // A free function, so the answer does not depend on this popup, which has already been
        // popped.
        ask.resultCallback = &AskForNotificationsPopupResult;
        CBasicPopupImage::AddPopUp(ask);
        return;
    }
    if (!crossed6)
        return;
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    // Without main data there is no offer. Otherwise the two flags give three cases: shown twice
    // ends here, shown once opens the reminder, and never shown opens the full offer.
    if (main == nullptr || main->GetPropBool("starterPackPopupShownTwice"))
        return;
    if (main->GetPropBool("starterPackPopupShown"))
        CStarterPackOfferPopup::OpenReminder();
    else
        CStarterPackOfferPopup::Open(true);
}

// The answer is passed on either way, so a refusal reaches the system manager too, as false.
void AskForNotificationsPopupResult(bool granted)
{
    if (CSystemMgr* system = CSystemMgr::GetInstance())
        system->RegisterForNotifications(granted);
}

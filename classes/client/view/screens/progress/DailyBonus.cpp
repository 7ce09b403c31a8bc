/*
 * Greets the player with the rewards of the day and leads on to the bonus boxes.
 * CDailyBonusPopup::Open carries the day counter into Init, which works out the five-day block,
 * and InitRewards fills the prize and the list from RewardsFor. That list is for display:
 * accepting runs a command that is given no rows, then swaps the popup for the bonus boxes. The
 * daily box is a separate path, in which the notification closes itself and opens a popup with one
 * group of the daily kind. Days count from 0 in the code and from 1 in the labels.
 */
#include "view/screens/progress/DailyBonus.h"

#include "content/BoxDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdDailyBonus.h"
#include "server/UserInfo.h"
#include "server/VexaServer.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/progress/BonusBoxes.h"

#include "kengine/ControlButton.h"
#include "kengine/Sprite.h"

#include <cstring>

namespace
{
// An item id, not an amount: the coin row pairs it with the support fee.
const int kCoins = 100;
const int kNormalKey = 127;
// The mail registration state of an e-mail login that the account popup follows up.
const int kMailRegistrationPending = 2;

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}
} // namespace

// --- Daily bonus ------------------------------------------------------------------------------

std::vector<CDailyBonusPopup::TReward> CDailyBonusPopup::RewardsFor(int day, int lastRewardedDay, int supportFee)
{
    std::vector<TReward> rows;
    const CGameContentMgr* content = Content();
    const CDailyBonusDef* today = content != nullptr ? content->GetDailyBonusDefByDay(day) : nullptr;
    bool feeInGift = false;
    // A day counts as rewarded once lastRewardedDay has reached it. A non-null today also proves
    // that content is not null, which is why content is used without a test inside.
    if (lastRewardedDay < day && today != nullptr && today->GetGift() != -1)
    {
        const CItemDef* gift = content->FindDefinition<CItemDef>(today->GetGift());
        int amount = today->GetAmount();
        // The fee joins a gift of sub-category 0 and otherwise gets its own row. With an amount of
        // 500 and a fee of 40, such a gift gives one row of 540; another gift gives 500 and then
        // 40 coins. A gift without a definition is still listed, with its plain amount.
        if (gift != nullptr && gift->GetSubcategory() == 0)
        {
            amount += supportFee;
            feeInGift = true;
        }
        rows.push_back({today->GetGift(), amount});
    }
    if (!feeInGift && supportFee > 0)
        rows.push_back({kCoins, supportFee});
    rows.push_back({kNormalKey, 1});
    return rows;
}

kengine::Color3B CDailyBonusPopup::HighlightFor(int day)
{
    // Days count from 0, so the fifth day of a block is the one where day + 1 divides by five: 4
    // and 9 are gold, 3 and 5 blue.
    return (day + 1) % kDays != 0 ? kengine::Color3B(63, 153, 254) : kengine::Color3B(249, 187, 94);
}

CDailyBonusPopup* CDailyBonusPopup::Open(int day)
{
    TDBUPInitInfo info;
    info.day = day;
    return OpenLayer<CDailyBonusPopup>(info);
}

CDailyBonusPopup::~CDailyBonusPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDailyBonusPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("titulo", &CDailyBonusPopup::m_title),
            Member("tituloV2", &CDailyBonusPopup::m_titleV2),
            Member("bocadilloLbl", &CDailyBonusPopup::m_bubble),
            Member("premio", &CDailyBonusPopup::m_prize),
            Member("glow", &CDailyBonusPopup::m_glow),
            Member("cineticLine", &CDailyBonusPopup::m_line),
            Member("list", &CDailyBonusPopup::m_list),
            Member("aceptarBtn", &CDailyBonusPopup::m_accept),
            Member("iconContainer", &CDailyBonusPopup::m_icon),
        };
        // Both name arrays must grow with kDays. If kDays alone grew, the missing entries would be
        // null pointers and would reach Member as names.
        static const char* const kLabels[kDays] = {"dia1", "dia2", "dia3", "dia4", "dia5"};
        static const char* const kNodes[kDays] = {"dia1Node", "dia2Node", "dia3Node", "dia4Node", "dia5Node"};
        for (int i = 0; i < kDays; ++i)
        {
            members.push_back(Member(kLabels[i], &CDailyBonusPopup::m_dayLabels, i));
            members.push_back(Member(kNodes[i], &CDailyBonusPopup::m_dayNodes, i));
        }
        return members;
    }();
    return &kMembers;
}

bool CDailyBonusPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TDBUPInitInfo*>(&info);
    // A record of another type or a negative day falls back to day 0, which keeps the index m_day
    // % kDays within the arrays.
    m_day = record != nullptr && record->day >= 0 ? record->day : 0;
    // Integer division finds the first day of the block: day 7 gives 5, the labels run from 6 to
    // 10, and the marker shown is index 2.
    const int start = (m_day / kDays) * kDays;
    for (int i = 0; i < kDays; ++i)
    {
        SetText(m_dayLabels[i], Localized("##IDS_DAILYBONUS_DAY##") + " " + std::to_string(start + i + 1));
        Show(m_dayNodes[i], false);
    }
    Show(m_dayNodes[m_day % kDays], true);
    const kengine::Color3B colour = HighlightFor(m_day);
    SetColour(m_glow, colour);
    SetColour(m_line, colour);
    if ((m_day + 1) % kDays == 0)
        RunAnimation("dia5");
    SetLocalizedText(m_bubble, "##IDS_DAILYBONUS_TEXT##");
    SetLocalizedText(m_title, "##IDS_DAILYBONUS_DAYS_1##");
    SetLocalizedText(m_titleV2, "##IDS_DAILYBONUS_TODAY##");
    InitComponent(m_accept, CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_ACCEPT##",
                                                                 kengine::cccontrol_selector(&CDailyBonusPopup::OnAcceptPressed)));
    InitRewards();
    VexaLogger("INFO", "CDailyBonusPopup: day %d, days %d to %d", m_day, start + 1, start + kDays);
    return IsInitialised();
}

void CDailyBonusPopup::InitRewards()
{
    const CGameContentMgr* content = Content();
    const int start = (m_day / kDays) * kDays;
    // The prize on show is that of the block's last day, whatever today is: on day 7 the block
    // starts at 5 and day 9 is looked up.
    const CDailyBonusDef* fifth = content != nullptr ? content->GetDailyBonusDefByDay(start + 4) : nullptr;
    const CItemDef* prize = fifth != nullptr ? content->FindDefinition<CItemDef>(fifth->GetGift()) : nullptr;
    SetLocalizedText(m_prize, prize != nullptr ? prize->GetName() : std::string());
    if (m_icon != nullptr)
    {
        m_icon->removeAllChildrenWithCleanup(true);
        if (prize != nullptr)
            if (kengine::Node* icon = prize->GetItemIcon())
                m_icon->addChild(icon);
    }
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // Without player data m_day itself stands in as the last rewarded day. The test m_day < m_day
    // then fails and the fee is 0, so the key is the one row left.
    m_rewards = RewardsFor(m_day, player != nullptr ? player->GetLastDayRewardGiven() : m_day,
                           player != nullptr ? player->GetSupportFee() : 0);
    if (m_list == nullptr)
        return;
    InitComponent(m_list, CGenericScrollList::TGLInitInfo());
    for (const TReward& reward : m_rewards)
        m_list->AddElement(CRewardSlot::TRSInitInfo(reward.amount, reward.itemId), false);
}

void CDailyBonusPopup::OnAcceptPressed(kengine::Object*, unsigned int)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameCommand::TInitInfoBase give;
    give.saveMode = CGameCommand::eSaveNow;
    CGameCommand::TResult* result = commands != nullptr ? commands->RunCommand<CGameCmdGiveDailyBonus>(give) : nullptr;
    // A failed command is logged and the flow goes on, so the player can still reach the bonus
    // boxes.
    if (result == nullptr || result->IsFailed())
        VexaLogger("ERROR", "CDailyBonusPopup: the daily reward of day %d could not be given", m_day);
    else
        VexaLogger("INFO", "CDailyBonusPopup: day %d rewarded", m_day);
    CPremiumBoxLayer::SPBInitInfo boxes;
    boxes.comeBack = true;
    boxes.launchKeyOpportunity = false;
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    boxes.showAccountPopup =
        server != nullptr && server->GetLoggedUserInfo().GetMailRegistrationState() == kMailRegistrationPending;
    CGameScene* scene = OpeningScene();
    CPremiumBoxLayer* layer = scene != nullptr ? TakeLayer<CPremiumBoxLayer>() : nullptr;
    // The layer is initialised before it takes over. If that fails, the popup is closed so that it
    // does not stay on screen. Past this test scene is not null either, since a layer is taken
    // only when there is one.
    if (layer == nullptr || !layer->Init(boxes))
    {
        VexaLogger("ERROR", "CDailyBonusPopup: the bonus boxes could not be opened");
        if (scene != nullptr)
            scene->PopLayer(this);
        return;
    }
    scene->ReplaceLayer(layer);
}

void CDailyBonusPopup::End()
{
    m_rewards.clear();
    // The destructor calls End as well, so this can run again after a normal close; the test keeps
    // the icon's children from being removed when the popup is not initialised.
    if (m_icon != nullptr && IsInitialised())
        m_icon->removeAllChildrenWithCleanup(true);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CDailyBonusPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

// --- Daily box --------------------------------------------------------------------------------

void CDailyBoxNotifPopup::OpenPopUp()
{
    OpenLayer<CDailyBoxNotifPopup>(CBaseCCBLayer::TCCBInitInfo());
}

CDailyBoxNotifPopup::~CDailyBoxNotifPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDailyBoxNotifPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelEnhorabuena", &CDailyBoxNotifPopup::m_congrats),
        Member("CCLabelJuega", &CDailyBoxNotifPopup::m_play),
        Member("CCControlButtonAceptar", &CDailyBoxNotifPopup::m_accept),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CDailyBoxNotifPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // The layout names its handler onPlay. Another name resolves to null, so a handler renamed in
    // the layout alone would no longer reach OnPlay.
    return std::strcmp(name, "onPlay") == 0 ? kengine::cccontrol_selector(&CDailyBoxNotifPopup::OnPlay) : nullptr;
}

bool CDailyBoxNotifPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    SetLocalizedText(m_congrats, "##IDS_SPECIAL_SUITCASE_HEADER##");
    SetLocalizedText(m_play, "##IDS_SPECIAL_SUITCASE_TEXT##");
    if (m_accept != nullptr)
        m_accept->setTitleForState(Localized("##IDS_BT_ACCEPT##"), kengine::kControlStateNormal);
    return IsInitialised();
}

CSceneLayer::TDisplayConfig CDailyBoxNotifPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CDailyBoxNotifPopup::OnPlay(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
    // A static call that uses no member, so it does not depend on this popup outliving PopLayer.
    CDailyBoxPopup::AddPopUp();
}

void CDailyBoxPopup::AddPopUp()
{
    OpenLayer<CDailyBoxPopup>(CBaseCCBLayer::TCCBInitInfo());
}

CDailyBoxPopup::~CDailyBoxPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDailyBoxPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("grupo", &CDailyBoxPopup::m_group, eSub),
    };
    return &kMembers;
}

bool CDailyBoxPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    CPremiumBoxGroup::SPBGInitInfo group;
    // Starting in eModeChoose passes over the key step that the default mode, eModeKey, would
    // begin with.
    group.kind = CPremiumBoxGroup::eKindDaily;
    group.mode = CPremiumBoxGroup::eModeChoose;
    InitComponent(m_group, group);
    return IsInitialised();
}

CSceneLayer::TDisplayConfig CDailyBoxPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

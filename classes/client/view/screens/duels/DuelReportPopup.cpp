/*
 * Lists the pending duel reports with their summed rewards and collects them with one command.
 * Opening the popup fills a row for each pending report and takes the reward totals from the
 * collect command's own class. In a report the local side is the attacker and the visitor side is
 * the player, so the A labels of a row belong to the attacker and the B labels to the player.
 * Accept runs the command under a wait popup, and duelcollect::Leave decides from the answer
 * whether the popup closes.
 */
#include "view/screens/duels/DuelReportPopup.h"

#include "data/DataServices.h"
#include "data/DuelMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdDuel.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/duels/DuelCollect.h"
#include "view/screens/profile/ProfileNode.h"

namespace
{
} // namespace

// Sets up one club's badge with the ids of the profile it stands for and a shield node built from
// the profile items.
void CDuelReportPopupSlot::InitBadge(CProfileNode* node, const std::string& userId, const std::string& dataId,
                                     const std::vector<Profile::TProfileItem>& shield)
{
    if (node == nullptr)
        return;
    // The node is ended first so that it starts afresh with the new ids and shield.
    node->End();
    InitComponent(node, CProfileNode::SPNInitInfo(false, userId, dataId, CProfileMgr::CreateNode(shield)));
}

// ---------------------------------------------------------------- a report row

CDuelReportPopupSlot::~CDuelReportPopupSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelReportPopupSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelEquipoA", &CDuelReportPopupSlot::m_teamA),
        Member("CCLabelEquipoB", &CDuelReportPopupSlot::m_teamB),
        Member("CCLabelResultadoA", &CDuelReportPopupSlot::m_goalsA),
        Member("CCLabelResultadoB", &CDuelReportPopupSlot::m_goalsB),
        Member("labelGuion", &CDuelReportPopupSlot::m_dash),
        Member("nickEquipoA", &CDuelReportPopupSlot::m_nickA),
        Member("nickEquipoB", &CDuelReportPopupSlot::m_nickB),
        Member("CCNodeEscudoEquipoAmitad", &CDuelReportPopupSlot::m_shieldA, eSub),
        Member("CCNodeEscudoEquipoBmitad", &CDuelReportPopupSlot::m_shieldB, eSub),
    };
    return &kMembers;
}

bool CDuelReportPopupSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // Without a report the row still initialises, but its labels keep what the layout gave them.
    if (record != nullptr && record->report != nullptr)
        _FillReport(*record->report);
    return IsInitialised();
}

void CDuelReportPopupSlot::InitButtons()
{
    // The popup's rows take no touches: the links take their own taps.
    InitLinkButton(m_nickA);
    InitLinkButton(m_nickB);
}

// Fills the attacker's half from the report and the player's half from the current local data, so
// the player's side shows today's team name and shield, not those at the time of the duel. Missing
// player or main data leaves empty texts.
void CDuelReportPopupSlot::_FillReport(const CDuelReportData& report)
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    SetText(m_teamA, report.GetLocalProfile().teamName);
    SetText(m_nickA, report.GetLocalNick());
    SetText(m_teamB, player != nullptr ? player->GetProfile().teamName : std::string());
    SetText(m_nickB, main != nullptr ? main->GetNick() : std::string());
    // Each club's badge and nick open its profile: the attacker's, then the player's own.
    const std::string self = CDataServices::GetLoggedUserId();
    // The player's ids are read once and used for both badge and nick, so the two lead to the same
    // profile.
    const std::string selfData = data != nullptr ? data->GetMainDataID() : std::string();
    InitBadge(m_shieldA, report.GetLocalId(), report.GetLocalDataId(), report.GetLocalProfile().shieldItems);
    InitBadge(m_shieldB, self, selfData,
              player != nullptr ? player->GetProfile().shieldItems : std::vector<Profile::TProfileItem>());
    if (m_nickA != nullptr)
        m_nickA->SetUserInfoID(report.GetLocalId(), report.GetLocalDataId());
    if (m_nickB != nullptr)
        m_nickB->SetUserInfoID(self, selfData);
    SetText(m_dash, "-");
    // For a report of 1 to 3, A shows 1 and B shows 3, and since the attacker has fewer goals the
    // score turns green. 3 to 1 turns it red and 2 to 2 leaves it white.
    SetText(m_goalsA, std::to_string(report.GetLocalResult()));
    SetText(m_goalsB, std::to_string(report.GetVisitorResult()));
    // Green when the attacker lost, red when the player did, white for a draw.
    const RgbColor colour = report.GetLocalResult() < report.GetVisitorResult()   ? Utils::GetGreenLightColor()
                                   : report.GetVisitorResult() < report.GetLocalResult() ? Utils::GetRedLightColor()
                                                                                         : RgbColor{255, 255, 255};
    // The dash and both numbers get one colour, so the score reads as a single text. The casts
    // give the list a common element type.
    for (kengine::Node* label : {static_cast<kengine::Node*>(m_dash), static_cast<kengine::Node*>(m_goalsA),
                                 static_cast<kengine::Node*>(m_goalsB)})
        SetColour(label, colour);
}

// ---------------------------------------------------------------- the popup

CDuelReportPopup* CDuelReportPopup::Open()
{
    return OpenLayer<CDuelReportPopup>(CBaseCCBLayer::TCCBInitInfo());
}

CDuelReportPopup::~CDuelReportPopup()
{
    // Inside a destructor the call resolves to this class or its bases, not to a derived override.
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelReportPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CDuelReportPopup::m_title),
        Member("textLbl", &CDuelReportPopup::m_text),
        Member("recompensaLbl", &CDuelReportPopup::m_rewardLbl),
        Member("aceptarBtn", &CDuelReportPopup::m_accept, eSub),
        Member("list", &CDuelReportPopup::m_list),
        Member("list2", &CDuelReportPopup::m_rewards),
    };
    return &kMembers;
}

bool CDuelReportPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The host's scripts reach the popup by its class name.
    setName(kCCBClassName);
    // Reset on each Init so a collect from earlier use of the popup cannot block accept.
    m_collecting = false;
    if (m_accept != nullptr)
        InitComponent(m_accept, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                                    this, "##IDS_BT_ACCEPT##",
                                    static_cast<kengine::SEL_ControlHandler>(&CDuelReportPopup::OnAcceptCB))));
    SetLocalizedText(m_title, "##IDS_DUELS_POPUP_TITLE##");
    SetLocalizedText(m_text, "##IDS_DUELS_POPUP_DESC##");
    SetLocalizedText(m_rewardLbl, "##IDS_COMP_DES_REWARD##");
    _FillReports();
    return IsInitialised();
}

// Builds the rows and the totals from the same player data. Both stay empty when there is none,
// and _FillRewards still runs so its list is set up in either case.
void CDuelReportPopup::_FillReports()
{
    m_totals.clear();
    m_collected = 0;
    if (m_list != nullptr)
    {
        // The list has to be initialised before rows are added to it. Its touch mode differs from
        // that of the rewards list, which uses 0.
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 1;
        InitComponent(m_list, list);
    }
    const CDuelMgrData* duels = CDuelMgrData::GetPlayers();
    const std::string self = CDataServices::GetLoggedUserId();
    const std::vector<CDuelReportData*> pending =
        duels != nullptr ? duels->GetPendingDuelReports() : std::vector<CDuelReportData*>();
    // Counted here for the log line after the collect, independently of whether the list widget
    // exists.
    m_collected = static_cast<int>(pending.size());
    // In stored order, shown top to bottom.
    for (CDuelReportData* report : pending)
    {
        if (m_list != nullptr)
            m_list->AddElement(CDuelReportPopupSlot::TSlotInitInfo(report), false);
    }
    // The sum comes from the command that will do the collecting, so the rule for which rewards
    // count is kept in one place. Two reports giving 2 and 3 of the same item appear as one entry
    // of 5.
    if (duels != nullptr)
        m_totals = CGameCmdCollectDuelReportReward::PendingRewards(*duels, self);
    _FillRewards();
}

void CDuelReportPopup::_FillRewards()
{
    if (m_rewards == nullptr)
        return;
    // m_totals must be complete by now. Its key is the item id and its value the amount, while the
    // slot info takes the amount first, hence second before first below.
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 0;
    InitComponent(m_rewards, list);
    // The lowest item id on top.
    for (const auto& total : m_totals)
        m_rewards->AddElement(CRewardSlot::TRSInitInfo(total.second, total.first), false);
}

void CDuelReportPopup::OnAcceptCB(kengine::Object*, unsigned int)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // A tap is dropped while a collect is running or when there is no command manager to run it.
    if (!IsInitialised() || m_collecting || commands == nullptr)
        return;
    // Set before the command starts, so the answer is what clears it.
    m_collecting = true;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_LABEL_UPDATING_TEAM##");
    CWaitPopup::ShowPopUp(wait);
    CGameCmdCollectDuelReportReward::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    // The team selected at the moment of the tap goes with the command, or -1 if there is none.
    info.teamDataId = duelcollect::SelectedTeamId();
    Await(commands->RunCommand<CGameCmdCollectDuelReportReward>(info), this, &CDuelReportPopup::OnReportsCollected);
}

void CDuelReportPopup::OnReportsCollected(CVexaLatentObject* result)
{
    // Cleared first, so a failed collect leaves the popup open with accept usable again.
    m_collecting = false;
    int members = 0;
    if (duelcollect::Leave(this, result, "CDuelReportPopup", &members))
        VexaLogger("INFO", "CDuelReportPopup: %d reports collected", m_collected);
}

/*
 * Builds and drives the team screen: a pitch inside a scroll, a footer list of pages and the
 * buttons around them. Init copies the record and sets up the pitch and footer before the buttons,
 * because the button setup links to the footer's scroll list. Sliding goes round in a loop: a
 * button asks the current page to move the list, and the list's slot events then swap the two
 * buttons. m_eventData and m_assocTransfer pick the player, event or loan variant. End drops the
 * borrowed pointers and the pending close before the base End.
 */
#include "view/screens/team/TeamLayer.h"

#include "data/EventData.h"
#include "data/TeamData.h"
#include "logic/DebugTeamEditorMgr.h"
#include "view/screens/team/DebugTeamEdition.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "logic/commands/GameCmdEventTeam.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/TeamCardsLayer.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/city/HubParts.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/team/AssocTransferTeamFootLayer.h"
#include "view/screens/team/TeamLayerFooter.h"

namespace
{
// The pitch's margin inside its scroll.
const kengine::Point kFieldOffset(30.0f, 30.0f);
} // namespace

CTeamLayer* CTeamLayer::Open(const TTLInitInfo& info)
{
    return OpenLayer<CTeamLayer>(info);
}

CTeamLayer::~CTeamLayer()
{
    // Virtual calls in a destructor stop at the class being destroyed, so the base destructor
    // could not reach this End. After an earlier End the m_initialised test makes it do nothing.
    End();
}

const CBaseCCBLayer::TMemberTable* CTeamLayer::GetMemberTable() const
{
    // The table holds member pointers, not values, so one static table serves all instances and
    // the returned address stays valid.
    static const TMemberTable kMembers = {
        Member("fieldScroll", &CTeamLayer::m_fieldScroll),
        Member("listSelector", &CTeamLayer::m_listSelector),
        Member("header", &CTeamLayer::m_header, eSub),
        Member("footer", &CTeamLayer::m_footer, eSub),
        Member("tacticBtn", &CTeamLayer::m_tacticBtn, eSub),
        Member("benchBtn", &CTeamLayer::m_benchBtn, eSub),
        Member("showCardsBtn", &CTeamLayer::m_showCardsBtn, eSub),
        Member("eventoCompeticionNode", &CTeamLayer::m_eventNode),
        Member("crearBtnNode", &CTeamLayer::m_createBtnNode),
        Member("crearBtn", &CTeamLayer::m_createBtn, eSub),
    };
    return &kMembers;
}

bool CTeamLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTLInitInfo*>(&info);
    if (record == nullptr)
    {
        // m_initialised is still false here, so this class's End would return at once; the base,
        // already initialised, is therefore ended directly.
        CVexaException::ThrowException("CTeamLayer::Init: the init info is not a TTLInitInfo", 0);
        CBaseCCBLayer::End();
        return false;
    }
    m_initialised = true;
    m_eventData = record->eventData;
    m_assocTransfer = record->assocTransfer;
    m_team = record->team;
    if (m_team == nullptr)
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            m_team = player->GetSelectedTeam();
    CHeaderCompBack::THCBInitInfo header;
    header.popOnBack = true;
    if (InitComponent(m_header, header))
        m_header->setVisible(true);
    // _InitTeam must come first: _InitButtons takes the scroll list from m_listSelector, which
    // _InitTeam initialises.
    _InitTeam();
    _InitButtons();
    // The developer team editor's panel, and the team change it makes followed.
    CDebugTeamEditorMgr* editor = CDebugTeamEditorMgr::GetInstance();
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (editor != nullptr && editor->IsActive())
    {
        // Init may run again on a reused layer; a panel that is still attached is kept, not
        // doubled.
        if (m_editorPanel == nullptr)
        {
            m_editorPanel = CDebugTeamEdition::CreateAndInit();
            if (m_editorPanel != nullptr)
                addChild(m_editorPanel, 100, 0);
        }
        if (player != nullptr)
            Listen(player->GetEvents().teamChanged, this, &CTeamLayer::_OnTeamChange);
    }
    // Without an event the footer is allowed. With one, a saved team gives the footer and no
    // create button, an unsaved team the create button and no footer. GetHeaderDisplayConfig reads
    // the flag later.
    m_showFooter = m_eventData != nullptr ? m_eventData->IsTeamSaved() : true;
    Show(m_eventNode, m_eventData != nullptr);
    Show(m_createBtnNode, m_eventData != nullptr && !m_eventData->IsTeamSaved());
    InitComponent(m_createBtn, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                                   this, "##IDS_EV_CREATE_TEAM##", kengine::cccontrol_selector(&CTeamLayer::_OnCreateTeam))));
    if (m_assocTransfer)
        Listen(CField::m_events.loanLinedUp, this, &CTeamLayer::_OnTransferHired);
    return true;
}

void CTeamLayer::_InitTeam()
{
    // Cleared first, so that a failed scroll or a content layer of another class leaves null,
    // which the later users of m_field test for.
    m_field = nullptr;
    CCCBScroll::TCCBScrollInitInfo scroll;
    scroll.bounceMargin = kFieldOffset;
    if (InitComponent(m_fieldScroll, scroll))
        m_field = dynamic_cast<CField*>(m_fieldScroll->GetContentLayer());
    CField::TFieldInitInfo field;
    field.team = m_team;
    field.match = nullptr;
    field.keepFormation = false;
    field.eventData = m_eventData != nullptr;
    field.assocTransfer = m_assocTransfer;
    InitComponent(m_field, field);
    if (!InitComponent(m_listSelector, CGenericScrollList::TGLInitInfo()))
        return;
    if (m_assocTransfer)
    {
        // The association's bench of loans for the next match.
        if (m_listSelector->AddElement(CAssocTransferTeamFootLayer::TATTFLInfo(), false) == nullptr)
            VexaLogger("WARN", "CTeamLayer: the loans' bench cannot be read");
        // Loan mode ends here with its single page; the tactics and bench pages are not added.
        return;
    }
    _AddFooterPages(m_eventData != nullptr ? m_eventData->GetEventID() : std::string());
    Show(m_footer, false);
}

// The order matters: _InitButtons starts with the bench button showing, and the slot handlers
// treat next as the bench and previous as the tactics. The bench record is a copy with the flag
// turned, so both pages share team and event id.
void CTeamLayer::_AddFooterPages(const std::string& eventId)
{
    CTeamLayerFooter::TTLFInfo tactics;
    tactics.tactics = true;
    tactics.team = m_team;
    tactics.eventId = eventId;
    m_listSelector->AddElement(tactics, false);
    CTeamLayerFooter::TTLFInfo bench = tactics;
    bench.tactics = false;
    m_listSelector->AddElement(bench, false);
}

void CTeamLayer::_InitButtons()
{
    const auto bind = [this](CCustomButton* button, kengine::SEL_ControlHandler handler) {
        InitComponent(button, CCustomButton::TCustomButtonInitInfo(this, "", handler));
    };
    // Both buttons share one handler, because the direction comes from where the list stands and
    // not from the button pressed.
    bind(m_tacticBtn, kengine::cccontrol_selector(&CTeamLayer::_OnBenchTactics));
    bind(m_benchBtn, kengine::cccontrol_selector(&CTeamLayer::_OnBenchTactics));
    bind(m_showCardsBtn, kengine::cccontrol_selector(&CTeamLayer::OnShowCardsBtn));
    Show(m_tacticBtn, false);
    CScrollList* list = m_listSelector != nullptr ? m_listSelector->GetScrollList() : nullptr;
    // The loan page has no partner to slide to, so loan mode leaves the slot events unlinked and
    // hides the bench and cards buttons below.
    if (!m_assocTransfer && list != nullptr)
    {
        Listen(list->GetEvents().eOnPreviousSlot, this, &CTeamLayer::_OnFooterPrevSlot);
        Listen(list->GetEvents().eOnNextSlot, this, &CTeamLayer::_OnFooterNextSlot);
    }
    Show(m_benchBtn, !m_assocTransfer);
    Show(m_showCardsBtn, !m_assocTransfer);
}

// Only asks the page to slide; the buttons change in the slot handlers, so they also follow a
// slide that did not start here. The cast gives null for an empty list or the loans' page, and the
// press then does nothing.
void CTeamLayer::_OnBenchTactics(kengine::Object*, unsigned int)
{
    CScrollList* list = m_listSelector != nullptr ? m_listSelector->GetScrollList() : nullptr;
    if (auto* page = dynamic_cast<CTeamLayerFooter*>(list != nullptr ? list->GetCurrSlot() : nullptr))
        page->OnSlide();
}

// The bench page is now in front, so the button that leads back to the tactics replaces the bench
// button.
void CTeamLayer::_OnFooterNextSlot(CScrollList*)
{
    Show(m_benchBtn, false);
    Show(m_tacticBtn, true);
}

void CTeamLayer::_OnFooterPrevSlot(CScrollList*)
{
    Show(m_tacticBtn, false);
    Show(m_benchBtn, true);
}

void CTeamLayer::OnShowCardsBtn(kengine::Object*, unsigned int)
{
    CTeamCardsLayer::SMCInitInfo info;
    info.mode = CTeamCardsLayer::eModeBrowse;
    const CTeamData* data = m_team != nullptr ? m_team->GetTeamData() : nullptr;
    info.isEvent = data != nullptr && data->IsEvent();
    if (m_team != nullptr)
    {
        for (const auto& entry : m_team->GetLineUp())
            if (entry.second != nullptr)
                info.cards[entry.first] = entry.second;
        // Line-up and bench share one map. Bench keys are shifted by kNumSlots, so bench position
        // 2 is stored under kNumSlots + 2 and does not overwrite line-up entry 2.
        for (const auto& entry : m_team->GetBench())
            if (entry.second != nullptr)
                info.cards[entry.first + CTeamData::kNumSlots] = entry.second;
    }
    CTeamCardsLayer::OpenForBrowse(info);
}

void CTeamLayer::_OnCreateTeam(kengine::Object*, unsigned int)
{
    if (m_eventData == nullptr)
        return;
    // Not awaited: the challenge screen opens whatever the outcome.
    if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
    {
        CGameCmdSaveEventTeam::TSTInitInfo info;
        info.eventId = m_eventData->GetEventID();
        commands->RunCommand<CGameCmdSaveEventTeam>(info);
    }
    _OpenEventChallenges();
}

// Without a hub no layer is taken, and the null test on challenges returns before hub is used.
// This screen stays in place when the challenge screen fails to initialise.
void CTeamLayer::_OpenEventChallenges()
{
    CGameScene* hub = OpeningScene();
    auto* challenges = hub != nullptr ? TakeLayer<CMainChallenge>() : nullptr;
    CMainChallenge::TMCInitInfo info;
    info.episode = nullptr;
    info.event = m_eventData;
    if (challenges == nullptr || !challenges->Init(info))
    {
        VexaLogger("WARN", "CTeamLayer: the event's challenge screen cannot be opened");
        return;
    }
    // The challenge screen takes this screen's place once it is pushed.
    hub->PushLayer(challenges, true);
}

void CTeamLayer::_OnTeamChange(CGameObject*)
{
    _UpdateTeam();
}

// Reads the selected team afresh, replacing the one Init stored. The footer pages are removed and
// added again because each took its team, and its link to that team's updates, when it was
// created.
void CTeamLayer::_UpdateTeam()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    m_team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    if (m_field != nullptr)
        m_field->SetTeam(m_team, true, false);
    if (m_assocTransfer || m_listSelector == nullptr)
        return;
    m_listSelector->Clear();
    _AddFooterPages(std::string());
    Show(m_footer, false);
}

// The pitch is locked for the 0.8 seconds until _OnCloseAfterHire, so that no further input
// reaches it while the close is pending.
void CTeamLayer::_OnTransferHired(CGameObjectData*)
{
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&CTeamLayer::_OnCloseAfterHire), kCloseAfterHireDelay);
    if (m_field != nullptr)
        m_field->SetInputLock(true);
}

void CTeamLayer::_OnCloseAfterHire(float)
{
    if (m_field != nullptr)
        m_field->SetInputLock(false);
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
}

CSceneLayer::TDisplayConfig CTeamLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CTeamLayer::GetHeaderDisplayConfig()
{
    // The fold-out footer's power-up panel lists the team's power-ups (ambit 0).
    auto* hub = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    // Any link of this chain may be null. The cast of a null content is null too, so the panel is
    // then left as it is.
    CFooterNode* footer = hub != nullptr && hub->m_pHeader != nullptr ? hub->m_pHeader->GetFooter() : nullptr;
    if (auto* powerUps = dynamic_cast<CBuildingPowerUps*>(footer != nullptr ? footer->GetContent() : nullptr))
        powerUps->PopulatePowerupsList(std::vector<int>(1, 0));
    CHeaderCompMain::THeaderDisplayInfo header;
    if (m_eventData != nullptr)
    {
        header.title = Localized("##IDS_EV_TEAM_HEADER##");
        header.contextText = Localized("##IDS_EV_TAB##");
        header.mode = CHeaderCompMain::eModeContext;
        header.showEventNode = true;
    }
    else
    {
        header.mode = 0;
        header.title = Localized("##IDS_GEN_LABEL_EDITION##");
    }
    // Loan mode hides the footer even when m_showFooter is true, and also disables the home
    // button.
    header.showFooter = m_showFooter && !m_assocTransfer;
    header.disableHome = m_assocTransfer;
    return header;
}

void CTeamLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // A close still pending from _OnTransferHired would otherwise fire on an ended layer and try
    // to pop it.
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CTeamLayer::_OnCloseAfterHire));
    // The components and links go with the base End.
    m_field = nullptr;
    m_eventData = nullptr;
    m_team = nullptr;
    // A reused layer shows the panel again only while the editor is on.
    if (m_editorPanel != nullptr)
        m_editorPanel->removeFromParentAndCleanup(true);
    m_editorPanel = nullptr;
    CBaseCCBLayer::End();
}

/*
 * Prepares a championship match, presents both teams, and hands over to the live match or to a
 * simulated one. Init asks for the match and the answer fills in the teams, line-ups and loan
 * offer and moves m_state to ready, which play, skip and hire all require. Play and skip may first
 * pass through an opportunity offer, whose answer resumes the chosen path. Play swaps in the live
 * screen at once; skip starts a simulated match and swaps in the finish screen when that match
 * reports its end. The match and team pointers are borrowed, and End drops them together with the
 * pending answers and listeners.
 */
#include "view/screens/prematch/MatchPreviousInfo.h"

#include "view/gui/BarGraph.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/Field.h"
#include "view/screens/finish/MatchFinish.h"
#include "view/screens/finish/ShieldNode.h"
#include "view/screens/match/MatchMainLayer.h"
#include "view/screens/match/MiniFieldComp.h"
#include "view/screens/prematch/PlayerSlots.h"
#include "view/screens/progress/OpportunityPopup.h"
#include "view/screens/team/TeamLayer.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/PlayerDef.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/TeamData.h"
#include "data/TransferCardData.h"
#include "data/TutorialMgrData.h"
#include "logic/AssociationMgr.h"
#include "logic/Championship.h"
#include "logic/ChampionshipMgr.h"
#include "logic/EventChallenge.h"
#include "logic/City.h"
#include "logic/GamePlayer.h"
#include "logic/GameRandomizer.h"
#include "logic/GameWorld.h"
#include "logic/MatchMgr.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/core/VexaLogger.h"
#include "system/core/VexaException.h"

#include "kengine/ControlButton.h"
#include "kengine/Label.h"

#include <algorithm>
#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{

bool TutorialRunning()
{
    // A missing manager counts as no tutorial running, so it does not hold back an opportunity
    // offer.
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    return tutorials != nullptr && tutorials->IsAnyTutorialRunning();
}

bool TutorialDone(int actionId)
{
    const CCity* city = CCity::GetInstance();
    const CCityData* data = city != nullptr ? city->GetCityData() : nullptr;
    const CTutorialMgrData* tutorial = data != nullptr ? data->GetTutorialMgrData() : nullptr;
    // If any link of the chain is missing the action counts as not done, which keeps the skip
    // button off.
    return tutorial != nullptr && tutorial->IsTutoDone(actionId);
}

// The result is a text key that InitTeamsInfo still passes through Localized, not finished display
// text.
const char* StrategyName(const CTeam* team)
{
    const CStrategyDef* strategy = team != nullptr ? team->GetStrategy() : nullptr;
    return strategy != nullptr ? strategy->GetName().c_str() : "";
}

const char* FormationName(const CTeam* team)
{
    const CFormationDef* formation = team != nullptr ? team->GetFormation() : nullptr;
    return formation != nullptr ? formation->GetName().c_str() : "";
}

} // namespace

CMatchPreviousInfo* CMatchPreviousInfo::Open(const TMPIInitInfo& info)
{
    CGameScene* scene = popupopener::CurrentScene();
    if (scene == nullptr)
        return nullptr;
    auto* screen = popupopener::TakeLayer<CMatchPreviousInfo>();
    // Init runs before the push, so a screen that refuses its info is not shown and the caller
    // gets null. It also means the match may already have been asked for when onEnter runs.
    if (screen == nullptr || !screen->Init(info))
        return nullptr;
    scene->PushLayer(screen, false);
    return screen;
}

CMatchPreviousInfo::~CMatchPreviousInfo()
{
    End();
}

kengine::SEL_ControlHandler CMatchPreviousInfo::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onPlay"))
        return kengine::cccontrol_selector(&CMatchPreviousInfo::OnPlay);
    // Two layout names lead to the same skip handler. A name not listed here resolves to null.
    if (Is(name, "onSkip") || Is(name, "onPremium"))
        return kengine::cccontrol_selector(&CMatchPreviousInfo::OnSkip);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CMatchPreviousInfo::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("teamName", &CMatchPreviousInfo::m_teamName),
            Member("rivalName", &CMatchPreviousInfo::m_rivalName),
            Member("formationName", &CMatchPreviousInfo::m_formationName),
            Member("rivalFormationName", &CMatchPreviousInfo::m_rivalFormationName),
            Member("strategy", &CMatchPreviousInfo::m_strategy),
            Member("rivalStrategy", &CMatchPreviousInfo::m_rivalStrategy),
            Member("escudo1", &CMatchPreviousInfo::m_shield1),
            Member("escudo2", &CMatchPreviousInfo::m_shield2),
            Member("localStar", &CMatchPreviousInfo::m_localStar),
            Member("rivalStar", &CMatchPreviousInfo::m_rivalStar),
            Member("footer", &CMatchPreviousInfo::m_footer),
            Member("vs", &CMatchPreviousInfo::m_vs),
            Member("barGraph", &CMatchPreviousInfo::m_barGraph, eSub),
            Member("rivalBarGraph", &CMatchPreviousInfo::m_rivalBarGraph, eSub),
            Member("skipBtn", &CMatchPreviousInfo::m_skipBtn),
            Member("playbtn", &CMatchPreviousInfo::m_playBtn),
            Member("fieldPlayerComp", &CMatchPreviousInfo::m_fieldPlayer, eSub),
            Member("fieldOpponentComp", &CMatchPreviousInfo::m_fieldOpponent, eSub),
            Member("asociacionBtn", &CMatchPreviousInfo::m_assocBtn),
        };
        // "slotPlayer01" .. "slotPlayer11", "slotOpponent01" .. "slotOpponent11".
        for (int number = 1; number <= kSlotCount; ++number)
        {
            // Pads to two digits: 1 becomes "01" and 10 stays "10".
            const std::string suffix = (number < 10 ? "0" : "") + std::to_string(number);
            // Layout names count from 1 but the map keys from 0, so "slotPlayer01" is key 0.
            // InitLineups looks slots up by the line-up's own keys and relies on this shift.
            members.push_back(
                Member("slotPlayer" + suffix, &CMatchPreviousInfo::m_playerSlots, number - 1, eSub));
            members.push_back(
                Member("slotOpponent" + suffix, &CMatchPreviousInfo::m_opponentSlots, number - 1, eSub));
        }
        return members;
    }();
    return &kMembers;
}

bool CMatchPreviousInfo::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TMPIInitInfo*>(&info);
    if (record == nullptr)
    {
        // A caller's programming error.
        CVexaException::ThrowException("CMatchPreviousInfo::Init: the init info is not a TMPIInitInfo", 0);
        // The base has been initialised by this point, so it is ended again before the failure is
        // reported.
        CBaseCCBLayer::End();
        return false;
    }
    m_offeredPack = nullptr;
    // Sparks left from an earlier Init are removed, or they would occupy the places the new ones
    // need.
    _ReleaseSparks();
    m_skipRequested = false;
    m_loanHired = false;
    m_waitShown = false;
    m_state = eStatePreparing;

    // Neither button may be used before there is a match; OnPrepareNewMatchCB turns them on.
    for (kengine::ControlButton* button : {m_skipBtn, m_playBtn})
        if (button != nullptr)
            button->setEnabled(false);
    InitButton(m_skipBtn, popupopener::Localized("##IDS_BT_SKIP##").c_str(), nullptr);
    InitButton(m_playBtn, popupopener::Localized("##IDS_BT_PLAY##").c_str(), nullptr);
    if (m_assocBtn != nullptr)
    {
        InitComponent(m_assocBtn, CCustomButton::TCustomButtonInitInfo(
                                      this, "##IDS_ASSOCIATION_HIRE_BT##",
                                      kengine::cccontrol_selector(&CMatchPreviousInfo::OnHireAssocPlayer)));
        // Members of an association see the button, but it stays disabled until a fitting loan has
        // been found.
        m_assocBtn->setVisible(_InAssociation());
        m_assocBtn->setEnabled(false);
    }
    if (m_vs != nullptr)
        m_vs->setString(popupopener::Localized("##IDS_GEN_VS##"));
    m_championship = record->championship;
    if (m_footer != nullptr)
        m_footer->setVisible(false);
    // Cleared before the match is asked for, so that whatever the callback stores is not wiped
    // afterwards.
    m_match = nullptr;
    m_localTeam = nullptr;
    m_visitorTeam = nullptr;

    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    if (champs == nullptr || m_championship == nullptr)
    {
        VexaLogger("WARN", "CMatchPreviousInfo: no championship to prepare a match for");
        // A made-up failed result sends this case down the same path as a preparation that really
        // failed, with -1 as the logged error code.
        OnPrepareNewMatchCB(TVexaLatentResult<CMatch*>::FailedResult(-1));
    }
    else
    {
        Await(champs->PrepareMatch(m_championship, record->strategyRevealed), this,
              &CMatchPreviousInfo::OnPrepareNewMatchCB);
    }
    // The event belongs to the pitch class as a whole and not to one pitch, so the screen can
    // listen before the loan screen has been opened.
    Listen(CField::m_events.loanLinedUp, this, &CMatchPreviousInfo::_OnTransferHired);
    return true;
}

bool CMatchPreviousInfo::_InAssociation() const
{
    const CGameWorld* world = CGameWorld::GetInstance();
    const CAssociationMgr* associations = world != nullptr ? world->GetAssociationMgr() : nullptr;
    return associations != nullptr && associations->IsInAssociation();
}

void CMatchPreviousInfo::OnPrepareNewMatchCB(CVexaLatentObject* result)
{
    auto* prepared = dynamic_cast<TVexaLatentResult<CMatch*>*>(result);
    // A result of another type, a failure and a success without a match are treated alike: m_state
    // stays at preparing and the handlers keep ignoring presses.
    if (prepared == nullptr || !prepared->IsSucceeded() || prepared->GetResult() == nullptr)
    {
        // Both buttons stay disabled; the header's home button leads away.
        VexaLogger("WARN", "CMatchPreviousInfo: the match could not be prepared (%d)",
                   result != nullptr ? static_cast<int>(result->GetErrorCode()) : -1);
        return;
    }
    m_match = prepared->GetResult();
    m_state = eStateReady;
    // Skipping is withheld until its tutorial action is done, while play is available as soon as
    // the match exists.
    if (m_skipBtn != nullptr)
        m_skipBtn->setEnabled(TutorialDone(kSkipTutorialAction));
    if (m_playBtn != nullptr)
        m_playBtn->setEnabled(true);
    // Both teams live inside the match, so these addresses are good only as long as it is. The
    // calls below depend on them being set.
    m_localTeam = &m_match->GetHomeTeam();
    m_visitorTeam = &m_match->GetRivalTeam();
    InitTeamsInfo();
    InitLineups();
    // Changes to the local team, such as a loan joining it, refresh the bar graph through this
    // link.
    if (m_localTeam->GetEvents() != nullptr)
        Listen(m_localTeam->GetEvents()->teamUpdated, this, &CMatchPreviousInfo::OnTeamUpdated);
    _LoadMatchTransfers();
}

void CMatchPreviousInfo::_AddSpark(kengine::Node* target)
{
    if (target == nullptr)
        return;
    // Takes the first free place; the reference lets the new spark be stored in the array itself.
    // When all places are taken the request is dropped silently.
    for (CPowerupSpark*& spark : m_sparks)
    {
        if (spark != nullptr)
            continue;
        spark = CBaseCCBLayer::CreateAndInit<CPowerupSpark>(target, CPowerupSpark::TPSInfo(target));
        return;
    }
}

void CMatchPreviousInfo::_ReleaseSparks()
{
    for (CPowerupSpark*& spark : m_sparks)
    {
        if (spark == nullptr)
            continue;
        // The spark is ended while still attached, then removed, and its place is freed for
        // _AddSpark.
        spark->End();
        spark->removeFromParentAndCleanup(true);
        spark = nullptr;
    }
}

int CMatchPreviousInfo::GetSparkCount() const
{
    return static_cast<int>(std::count_if(std::begin(m_sparks), std::end(m_sparks),
                                          [](const CPowerupSpark* spark) { return spark != nullptr; }));
}

void CMatchPreviousInfo::InitTeamsInfo()
{
    if (m_championship == nullptr || m_localTeam == nullptr || m_visitorTeam == nullptr)
        return;
    const Profile::TProfileInfo& local = m_championship->GetLocalProfile();
    SetText(m_teamName, local.teamName);
    shieldnode::Replace(m_shield1, local);
    SetText(m_formationName, Localized(FormationName(m_localTeam)));
    SetText(m_strategy, Localized(StrategyName(m_localTeam)));
    const CTeamData* localData = m_localTeam->GetTeamData();
    // The player's own tactic is shown in any case; the spark just marks that it is shielded.
    if (localData != nullptr && localData->HasTacticShield())
        _AddSpark(m_strategy);

    const Profile::TProfileInfo& rival = m_championship->GetVisitorProfile();
    SetText(m_rivalName, rival.teamName);
    shieldnode::Replace(m_shield2, rival);
    SetText(m_rivalFormationName, Localized(FormationName(m_visitorTeam)));
    const CTeamData* rivalData = m_visitorTeam->GetTeamData();
    const bool shielded = rivalData != nullptr && rivalData->HasTacticShield();
    // Three outcomes: an unshielded rival shows its strategy, a shielded one whose strategy was
    // revealed shows it too and gets no spark, and a shielded one still hidden shows question
    // marks with a spark.
    if (!shielded || (m_match != nullptr && m_match->IsStrategyRevealed()))
    {
        SetText(m_rivalStrategy, Localized(StrategyName(m_visitorTeam)));
    }
    else
    {
        _AddSpark(m_rivalStrategy);
        SetText(m_rivalStrategy, popupopener::Localized("?????"));
    }
    // Must follow the label texts, because the stars are placed by the width of the strategy
    // labels.
    _PlaceStars();

    InitComponent(m_barGraph, CBarGraph::BGInitInfo(0, true, 1, 1, 1, 2));
    InitComponent(m_rivalBarGraph, CBarGraph::BGInitInfo(1, true, 1, 1, 1, 2));
    // SetBars hands back the top value of that graph, or 0 stands in for a missing graph. The two
    // are brought to one scale next, without animation on this first showing.
    const int localMax = m_barGraph != nullptr ? m_barGraph->SetBars(m_localTeam, false) : 0;
    const int rivalMax = m_rivalBarGraph != nullptr ? m_rivalBarGraph->SetBars(m_visitorTeam, false) : 0;
    _EqualiseGraphs(localMax, rivalMax, false);

    InitComponent(m_fieldPlayer, CMiniFieldComp::TMFCInitInfo(m_localTeam->GetFormation()));
    InitComponent(m_fieldOpponent, CMiniFieldComp::TMFCInitInfo(m_visitorTeam->GetFormation()));
}

void CMatchPreviousInfo::_PlaceStars()
{
    const CStrategyDef* mine = m_localTeam != nullptr ? m_localTeam->GetStrategy() : nullptr;
    const CStrategyDef* theirs = m_visitorTeam != nullptr ? m_visitorTeam->GetStrategy() : nullptr;
    // If either side has no strategy the comparison counts as 0 and neither star is shown.
    const int compared =
        mine != nullptr && theirs != nullptr
            ? CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(mine->GetType()),
                                    static_cast<CStrategyDef::EStrategyType>(theirs->GetType()))
            : 0;
    if (m_localStar != nullptr && m_strategy != nullptr)
    {
        // Half the sum of both widths puts two centred nodes edge to edge. With a label 100 wide
        // and a star 20 wide the offset is 60: 50 to the label's edge and 10 to the star's middle.
        const float width = m_strategy->getContentSize().width + m_localStar->getContentSize().width;
        m_localStar->setPositionX(m_strategy->getPositionX() + width * 0.5f);
    }
    if (m_rivalStar != nullptr && m_rivalStrategy != nullptr)
    {
        const float width = m_rivalStrategy->getContentSize().width + m_rivalStar->getContentSize().width;
        // Mirrored for the rival: the star goes to the left of its label.
        m_rivalStar->setPositionX(m_rivalStrategy->getPositionX() - width * 0.5f);
    }
    if (m_localStar != nullptr)
        m_localStar->setVisible(compared < 0);
    if (m_rivalStar != nullptr)
        m_rivalStar->setVisible(compared > 0);
}

void CMatchPreviousInfo::_EqualiseGraphs(int localMax, int rivalMax, bool animate)
{
    if (m_barGraph == nullptr || m_rivalBarGraph == nullptr || localMax == rivalMax)
        return;
    // The graph with the lower top is raised to the other's, so equal values give equal bars. With
    // tops of 80 and 95, the first is rescaled to 95 and the second is left alone.
    if (localMax < rivalMax)
        m_barGraph->SetMaxValue(rivalMax, animate);
    else
        m_rivalBarGraph->SetMaxValue(localMax, animate);
}

void CMatchPreviousInfo::InitLineups()
{
    if (m_localTeam != nullptr)
    {
        for (const auto& entry : m_localTeam->GetLineUp())
        {
            // A line-up position without a bound slot is passed over.
            auto slot = m_playerSlots.find(entry.first);
            if (slot == m_playerSlots.end() || slot->second == nullptr)
                continue;
            // An empty local position still initialises its slot, with a null card, so a repeated
            // call after a loan also resets slots that have no player.
            CCardData* card = entry.second != nullptr ? entry.second->GetCardData() : nullptr;
            InitComponent(slot->second, CPlayerSlotL::TPSInitInfo(card, false));
        }
    }
    if (m_visitorTeam != nullptr)
    {
        for (const auto& entry : m_visitorTeam->GetLineUp())
        {
            // Unlike on the local side, an empty rival position leaves its slot untouched.
            if (entry.second == nullptr)
                continue;
            auto slot = m_opponentSlots.find(entry.first);
            if (slot == m_opponentSlots.end() || slot->second == nullptr)
                continue;
            InitComponent(slot->second, CPlayerSlotR::TPSInitInfo(entry.second->GetCardData()));
        }
    }
}

void CMatchPreviousInfo::onEnter()
{
    CBaseCCBLayer::onEnter();
    // Gets through if the match was prepared before the screen was entered. Otherwise there is no
    // local team yet, and OnPrepareNewMatchCB makes the call again.
    _LoadMatchTransfers();
}

void CMatchPreviousInfo::_LoadMatchTransfers()
{
    // The loans are offered for the prepared match's team: a screen entered before the
    // preparation answered looks them up once it has.
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    // Both callers can arrive too early, one before the teams are known and the other before the
    // screen is on stage, so both conditions are tested here.
    if (!_InAssociation() || associations == nullptr || m_localTeam == nullptr || !isRunning())
        return;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = popupopener::Localized("##IDS_GENERIC_UPDATE_LABEL##");
    // The flag records that this screen opened the wait popup. It is set only if the popup really
    // appeared, and a second request does not open another, so each opening is matched by one
    // close.
    if (!m_waitShown)
        m_waitShown = CWaitPopup::ShowPopUp(wait) != nullptr;
    Await(associations->FindMatchTransfers(m_localTeam), this, &CMatchPreviousInfo::OnLoadMatchTransfersCB);
}

void CMatchPreviousInfo::OnLoadMatchTransfersCB(CVexaLatentObject* result)
{
    // The wait popup is closed before anything else, so it is gone when the error popup opens.
    if (m_waitShown)
    {
        m_waitShown = false;
        CWaitPopup::ClosePopUp();
    }
    if (result == nullptr || !result->IsSucceeded())
    {
        CErrorPopup::TBPInitInfo error;
        error.text = popupopener::Localized("##IDS_ERROR_GARRAFAL##");
        error.buttonText = popupopener::Localized("##IDS_BT_ACCEPT##");
        error.showReportLink = false;
        CErrorPopup::CreateAndAddPopUp(error);
        // On failure the hire button keeps the state it had, which is disabled if no loan search
        // has succeeded so far.
        return;
    }
    const auto* offered = dynamic_cast<const TVexaLatentResult<const CAssociationMgr::TTransferList*>*>(result);
    int valid = 0;
    // Loans without a card and cards the local team may not take are left out. The number matters
    // only as zero or not.
    if (offered != nullptr && offered->GetResult() != nullptr && m_localTeam != nullptr)
        for (const CTransferCardData* loan : *offered->GetResult())
            if (loan != nullptr && loan->GetCard() != nullptr && m_localTeam->IsValidTransfer(loan->GetCard()->GetCardDef()))
                ++valid;
    // One loan per match: a hire made already keeps the button off.
    if (m_assocBtn != nullptr)
        m_assocBtn->setEnabled(valid > 0 && !m_loanHired);
}

void CMatchPreviousInfo::OnHireAssocPlayer(kengine::Object*, unsigned int)
{
    // Requires a prepared match and no offer or simulation under way, as well as a loan still to
    // be had.
    if (m_state != eStateReady || m_loanHired || m_localTeam == nullptr)
        return;
    // The pitch in loan mode pays and lines up the loan, then tells this screen.
    CTeamLayer::TTLInitInfo info;
    info.eventData = CEventChallenge::EventOf(m_championship);
    info.assocTransfer = true;
    // The loan screen works on the same team object, so a hire made there is seen here through the
    // two events this screen listens to.
    info.team = m_localTeam;
    if (CTeamLayer::Open(info) == nullptr)
        VexaLogger("WARN", "CMatchPreviousInfo: the team screen cannot be opened for a loan");
}

void CMatchPreviousInfo::_OnTransferHired(CGameObjectData*)
{
    // One loan per match.
    m_loanHired = true;
    if (m_assocBtn != nullptr)
        m_assocBtn->setEnabled(false);
    // Fills the slots again from the line-up that now contains the loan; the bar graph is
    // refreshed separately by OnTeamUpdated.
    InitLineups();
}

void CMatchPreviousInfo::OnTeamUpdated(CTeam*)
{
    if (m_barGraph == nullptr || m_rivalBarGraph == nullptr || m_localTeam == nullptr)
        return;
    // Only the local bars are worked out again, now animated. The rival's have not changed, so the
    // current top of its graph is read back for the comparison.
    const int localMax = m_barGraph->SetBars(m_localTeam, true);
    _EqualiseGraphs(localMax, m_rivalBarGraph->GetMaxValue(), true);
}

bool CMatchPreviousInfo::TryToLaunchOpportunity()
{
    // True means a popup is open and OnOpportunityCB will carry on; false means the caller has to
    // go on to the match itself. A running tutorial is not interrupted by an offer.
    if (TutorialRunning() || m_localTeam == nullptr || m_visitorTeam == nullptr)
        return false;
    // An offer is made when the rival is at least as strong by quality sum; equal sums still
    // qualify.
    if (m_visitorTeam->GetQualitySum() < m_localTeam->GetQualitySum())
        return false;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (content == nullptr || randomizer == nullptr)
        return false;
    const CPlayerDef* playerDef = content->GetPlayerDef();
    const int chance = playerDef != nullptr ? playerDef->probOppMatchPowerUp : 100;
    // With a chance of 30, a roll of 31 or more ends the attempt. Without player settings the
    // chance is 100, which no roll in the range exceeds.
    if (randomizer->RandomInteger(0, 100) > chance)
        return false;
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const CTeam* selected = player != nullptr ? player->GetSelectedTeam() : nullptr;
    const CTeamData* selectedData = selected != nullptr ? selected->GetTeamData() : nullptr;
    for (const CShopPackDef* pack : content->GetShopPacksByCategory(kOpportunityShopCategory))
    {
        if (pack == nullptr || !pack->IsAdAllowed())
            continue;
        // The pack has to contain a powerup, since accepting the offer uses its object id as one.
        const auto* powerup = content->FindDefinition<CPowerupDef>(pack->GetObjectId());
        if (powerup == nullptr)
            continue;
        // A powerup already active on the player's selected team is not offered again, and the
        // search goes on to the next pack.
        if (selectedData != nullptr && selectedData->IsModifierActive(powerup->GetModifierId()))
            continue;
        COpportunityPopup::TOPInitInfo offer;
        offer.pack = pack;
        offer.adZone = kOpportunityAdZone;
        offer.price = 0;
        offer.quantity = 0;
        TVexaLatentResult<int>* answer = COpportunityPopup::OpenPopup(offer);
        // Refused at once (another offer open, or no offer can be shown): no popup to wait for.
        if (answer == nullptr || answer->IsFailed())
            return false;
        // Set before waiting for the answer, because OnOpportunityCB checks the state and needs
        // the pack to know which powerup to use. The first suitable pack ends the search.
        m_offeredPack = pack;
        m_state = eStateOffering;
        Await(answer, this, &CMatchPreviousInfo::OnOpportunityCB);
        return true;
    }
    return false;
}

void CMatchPreviousInfo::OnPlay(kengine::Object*, unsigned int)
{
    // Presses are ignored while the match is being prepared, an offer is open or a simulation
    // runs, so a double press starts nothing twice.
    if (m_state != eStateReady)
        return;
    if (TryToLaunchOpportunity())
        return;
    Play();
}

void CMatchPreviousInfo::OnSkip(kengine::Object*, unsigned int)
{
    if (m_state != eStateReady)
        return;
    // Recorded before the offer, because OnOpportunityCB serves both buttons and uses this to
    // choose between simulating and playing.
    m_skipRequested = true;
    if (TryToLaunchOpportunity())
        return;
    Simulate();
}

void CMatchPreviousInfo::OnOpportunityCB(CVexaLatentObject* result)
{
    // Only an open offer (or one answered before its popup showed) leads on.
    if (m_state != eStateOffering && m_state != eStateReady)
        return;
    const auto* answer = dynamic_cast<const TVexaLatentResult<int>*>(result);
    // A non-zero answer from a succeeded result grants the powerup. A refusal or a failed offer
    // changes nothing else: the match goes ahead either way.
    if (answer != nullptr && answer->IsSucceeded() && answer->GetResult() != 0 && m_offeredPack != nullptr)
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            player->UsePowerup(m_offeredPack->GetObjectId(), false);
    m_offeredPack = nullptr;
    // Back to ready before moving on, so that if the live screen cannot be opened the player can
    // press again.
    m_state = eStateReady;
    if (m_skipRequested)
        Simulate();
    else
        Play();
}

void CMatchPreviousInfo::_PopSelfAndStatistics()
{
    CGameScene* scene = popupopener::CurrentScene();
    if (scene == nullptr)
        return;
    // Takes off two layers, this screen and the one beneath it, so it must be called while this
    // screen is on top.
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
    scene->PopLayer(CSceneLayer::eEntryAnimNone);
}

void CMatchPreviousInfo::Play()
{
    CGameScene* scene = popupopener::CurrentScene();
    if (scene == nullptr || m_championship == nullptr)
        return;
    // The live screen is built before anything is popped. If that fails, this screen stays where
    // it is and m_state is unchanged.
    CBaseCCBLayer* live = _InitMatchScreen();
    if (live == nullptr)
    {
        VexaLogger("WARN", "CMatchPreviousInfo: the live match screen is not available");
        return;
    }
    m_state = eStateLeft;
    _PopSelfAndStatistics();
    // Works on local variables alone, since the pops above may already have ended this screen.
    scene->PushLayer(live, false);
}

CBaseCCBLayer* CMatchPreviousInfo::_InitMatchScreen()
{
    // A layer that fails its Init is left to the engine's deferred release.
    auto* live = popupopener::TakeLayer<CMatchMainLayer>();
    if (live == nullptr || !live->Init(CMatchMainLayer::TMatchInitInfo(m_championship)))
        return nullptr;
    return live;
}

CBaseCCBLayer* CMatchPreviousInfo::_InitFinishScreen()
{
    auto* finish = popupopener::TakeLayer<CMatchFinish>();
    CMatchFinish::TMFInitInfo info;
    info.championship = m_championship;
    // Null covers both a layer that could not be taken and one that refused its info; the caller
    // decides what to do then.
    if (finish == nullptr || !finish->Init(info))
        return nullptr;
    return finish;
}

void CMatchPreviousInfo::Simulate()
{
    CMatchMgr* matches = CMatchMgr::GetInstance();
    if (matches == nullptr)
        return;
    // Leaving the ready state blocks play, skip and hire until the start has been answered.
    m_state = eStateSimulating;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = popupopener::Localized("##IDS_MATCH_SIMULATING##");
    m_waitShown = CWaitPopup::ShowPopUp(wait) != nullptr;
    // This starts the match in simulated mode; the skip to its end happens in the callback.
    Await(matches->StartMatch(Match::eMatchSimulated), this, &CMatchPreviousInfo::OnSimulateMatchCB);
}

void CMatchPreviousInfo::OnSimulateMatchCB(CVexaLatentObject* result)
{
    CMatchMgr* matches = CMatchMgr::GetInstance();
    // The match is taken from the manager that started it, not from m_match, and a success without
    // a current match counts as a failure.
    CMatch* match = matches != nullptr ? matches->GetCurrentMatch() : nullptr;
    if (result == nullptr || !result->IsSucceeded() || match == nullptr)
    {
        // The screen stays ready: play or skip again.
        if (m_waitShown)
        {
            m_waitShown = false;
            CWaitPopup::ClosePopUp();
        }
        // Cleared so that a later press of play, resumed after an offer, does not turn into a
        // simulation.
        m_skipRequested = false;
        m_state = eStateReady;
        return;
    }
    // Drops a link left by an earlier attempt, so that the end of the match is not handled twice.
    StopListening(kSkipLink);
    // Connected before SkipMatch, because the match may finish inside that call and the event
    // would otherwise be missed.
    Listen(match->GetEvents().eOnMatchFinished, this, &CMatchPreviousInfo::OnMatchFinishedEventCB, kSkipLink);
    match->SkipMatch(true);
}

void CMatchPreviousInfo::OnMatchFinishedEventCB(CMatch*)
{
    // The end is handled once; a further finish event must not pop two more layers.
    StopListening(kSkipLink);
    if (m_waitShown)
    {
        m_waitShown = false;
        CWaitPopup::ClosePopUp();
    }
    m_state = eStateLeft;
    // Built before the pops because it needs m_championship, which End clears.
    CBaseCCBLayer* finish = _InitFinishScreen();
    CGameScene* scene = popupopener::CurrentScene();
    _PopSelfAndStatistics();
    // Checked after the pops: unlike Play, this path leaves the screen even if no finish screen
    // can be shown, because the match is already over.
    if (finish == nullptr || scene == nullptr)
    {
        VexaLogger("WARN", "CMatchPreviousInfo: the match finish screen is not available");
        return;
    }
    scene->PushLayer(finish, false);
}

CHeaderCompMain::THeaderDisplayInfo CMatchPreviousInfo::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header;
    header.mode = 3;
    header.title = popupopener::Localized("##IDS_GEN_LAB_PREVIOPARTIDO##");
    // Before Init and after End there is no championship, and the context text is then left empty.
    header.contextText = m_championship != nullptr ? Localized(m_championship->GetMatchLabel()) : std::string();
    header.showFooter = false;
    header.disableHome = true;
    return header;
}

CPlayerSlotL* CMatchPreviousInfo::GetPlayerSlot(int index) const
{
    // Looked up with find, which does not add an entry for an unknown index; such an index gives
    // null.
    auto slot = m_playerSlots.find(index);
    return slot != m_playerSlots.end() ? slot->second : nullptr;
}

CPlayerSlotR* CMatchPreviousInfo::GetOpponentSlot(int index) const
{
    auto slot = m_opponentSlots.find(index);
    return slot != m_opponentSlots.end() ? slot->second : nullptr;
}

void CMatchPreviousInfo::End()
{
    // The destructor calls End as well, so a screen already ended stops here instead of being torn
    // down twice.
    if (!IsInitialised())
        return;
    // The skipped match may not finish into a screen that is ending.
    ReleaseOwned();
    _ReleaseSparks();
    // With the links released no callback is left to close the wait popup, so it is closed here if
    // this screen opened it.
    if (m_waitShown)
    {
        m_waitShown = false;
        CWaitPopup::ClosePopUp();
    }
    for (kengine::Node* holder : {m_shield1, m_shield2})
        shieldnode::Clear(holder);
    m_offeredPack = nullptr;
    m_championship = nullptr;
    m_match = nullptr;
    m_localTeam = nullptr;
    m_visitorTeam = nullptr;
    // Input handlers that still arrive find a state other than ready and return.
    m_state = eStateLeft;
    CBaseCCBLayer::End();
}

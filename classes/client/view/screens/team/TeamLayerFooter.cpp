/*
 * Runs one footer page of the team screen, which Init turns into either the tactics or the bench
 * page by the record's flag. Both pages use the same layout and differ in which nodes are shown
 * and filled. After Init the page listens to its team, and OnTeamUpdated refreshes the half in
 * use. The formation and strategy buttons open a popup with the stored event id, and the outcome
 * comes back as a team update. The sparkle is the one object held by a counted reference, so End
 * must let it go.
 */
#include "view/screens/team/TeamLayerFooter.h"

#include "content/TeamDefs.h"
#include "data/TeamData.h"
#include "logic/Team.h"
#include "logic/TeamPlayer.h"
#include "system/SoundMgr.h"
#include "system/core/VexaException.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/match/MiniFieldComp.h"
#include "view/screens/team/StrategyFormationPopup.h"

#include "kengine/ControlButton.h"
#include "kengine/Label.h"

#include <algorithm>

using layoutmembers::Is;

namespace
{
// The definition serves only as a null test; the text comes from the name, which the callers read
// from that same definition.
std::string LocalizedName(const CGameObjectDef* def, const std::string& name)
{
    return def != nullptr ? popupopener::Localized(name.c_str()) : std::string();
}

// The team's card on that bench position, or null.
CCard* BenchCard(const CTeam* team, int position)
{
    if (team == nullptr)
        return nullptr;
    // A position without an entry is normal and gives null, which the bench slots take as having
    // no card.
    const auto it = team->GetBench().find(position);
    return it != team->GetBench().end() ? it->second : nullptr;
}

bool HasShield(const CTeam* team)
{
    const CTeamData* data = team != nullptr ? team->GetTeamData() : nullptr;
    return data != nullptr && data->HasTacticShield();
}

// A null team is passed on as null team data, so the callers need no test of their own.
int Potential(const CTeam* team)
{
    return CTeamData::GetMaxTeamPotential(team != nullptr ? team->GetTeamData() : nullptr);
}

void PlayIn()
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_IN, false);
}
} // namespace

CTeamLayerFooter::~CTeamLayerFooter()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTeamLayerFooter::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("banquillo_nodo", &CTeamLayerFooter::m_benchNode),
        Member("listBanquillo", &CTeamLayerFooter::m_benchList),
        Member("tactica_nodo", &CTeamLayerFooter::m_tacticsNode),
        Member("graphBar", &CTeamLayerFooter::m_graphBar, eSub),
        Member("strategy_btn", &CTeamLayerFooter::m_strategyBtn),
        Member("alineacion_btn", &CTeamLayerFooter::m_formationBtn),
        Member("slideBtn", &CTeamLayerFooter::m_slideBtn),
        Member("formationName", &CTeamLayerFooter::m_formationName),
        Member("strategyLbl", &CTeamLayerFooter::m_strategyLbl),
        Member("fieldPlayerComp", &CTeamLayerFooter::m_miniField, eSub),
    };
    return &kMembers;
}

// Connects control names from the layout to handlers. The names are matched as text, so a renamed
// handler must keep its string here; note that "OnSlider" leads to OnSlide. An unknown name yields
// null.
kengine::SEL_ControlHandler CTeamLayerFooter::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onChangeFormation"))
        return kengine::cccontrol_selector(&CTeamLayerFooter::OnChangeFormation);
    if (Is(name, "onChangeStrategy"))
        return kengine::cccontrol_selector(&CTeamLayerFooter::OnChangeStrategy);
    if (Is(name, "OnSlider"))
        return kengine::cccontrol_selector(&CTeamLayerFooter::OnSlide);
    return nullptr;
}

bool CTeamLayerFooter::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTLFInfo*>(&info);
    if (record == nullptr)
    {
        // End would skip its work while m_initialised is false, so the base slot is ended directly
        // on this path.
        CVexaException::ThrowException("CTeamLayerFooter::Init: the init info is not a TTLFInfo", 0);
        CBaseCCBSlot::End();
        return false;
    }
    m_initialised = true;
    m_team = record->team;
    m_eventId = record->eventId;
    m_tactics = record->tactics;
    m_spark = nullptr;
    if (m_miniField != nullptr)
        InitComponent(m_miniField,
                      CMiniFieldComp::TMFCInitInfo(m_team != nullptr ? m_team->GetFormation() : nullptr));
    if (m_tactics)
        InitTactics();
    else
        InitBench();
    // Linked after the page is filled, so an update finds the widgets already set up. A missing
    // team leaves the page without updates.
    if (m_team != nullptr && m_team->GetEvents() != nullptr)
        Listen(m_team->GetEvents()->teamUpdated, this, &CTeamLayerFooter::OnTeamUpdated);
    return true;
}

void CTeamLayerFooter::InitButtons()
{
    kengine::Layer* list = GetScrollList();
    InitButton(m_slideBtn, "", list);
    InitButton(m_formationBtn, popupopener::Localized("##IDS_TEAM_ALINEACIONES##").c_str(), list);
    InitButton(m_strategyBtn, popupopener::Localized("##IDS_TEAM_ESTRG##").c_str(), list);
}

// Used for the first fill and for updates. A missing definition writes an empty text, so the name
// of an earlier formation or strategy does not linger.
void CTeamLayerFooter::_RefreshNames()
{
    const CFormationDef* formation = m_team != nullptr ? m_team->GetFormation() : nullptr;
    const CStrategyDef* strategy = m_team != nullptr ? m_team->GetStrategy() : nullptr;
    if (m_formationName != nullptr)
        m_formationName->setString(formation != nullptr ? LocalizedName(formation, formation->GetName()) : "");
    if (m_strategyLbl != nullptr)
        m_strategyLbl->setString(strategy != nullptr ? LocalizedName(strategy, strategy->GetName()) : "");
}

void CTeamLayerFooter::InitTactics()
{
    Show(m_benchNode, false);
    Show(m_tacticsNode, true);
    Show(m_slideBtn, false);
    _RefreshNames();
    if (HasShield(m_team))
        _UpdateSpark();
    if (m_graphBar != nullptr)
    {
        InitComponent(m_graphBar, CBarGraph::BGInitInfo(0, true, 1, 1, 1, 2));
        m_graphBar->SetBars(m_team, true);
        // The scale never drops below the team's potential: with a bar maximum of 80 and a
        // potential of 95 it becomes 95, with 100 and 95 it stays 100.
        m_graphBar->SetMaxValue(std::max(m_graphBar->GetMaxValue(), Potential(m_team)), true);
    }
}

void CTeamLayerFooter::InitBench()
{
    Show(m_benchNode, true);
    Show(m_tacticsNode, false);
    Show(m_formationBtn, false);
    Show(m_strategyBtn, false);
    if (m_benchList == nullptr)
        return;
    InitComponent(m_benchList, CGenericScrollList::TGLInitInfo());
    // Positions 0 to 4 get the tags 1011 to 1015. A position without a card still gets its slot,
    // so that OnTeamUpdated has a slot to fill when a card arrives there.
    for (int position = 0; position < kBenchSize; ++position)
    {
        CFieldPlayerSlot::TSlotInitInfo slot;
        slot.teamSlot = position;
        slot.tag = kBenchTagBase + position;
        slot.card = BenchCard(m_team, position);
        m_benchList->AddElement(slot, false);
    }
}

// Creates the sparkle over the strategy's name when the team holds an active tactic shield and
// none shows; lets it go when the shield is over.
void CTeamLayerFooter::_UpdateSpark()
{
    if (!HasShield(m_team))
    {
        _ReleaseSpark();
        return;
    }
    if (m_spark != nullptr || m_strategyLbl == nullptr)
        return;
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return;
    // A layer the director can hand out again is preferred; a new one is loaded only when there is
    // none.
    CBaseCCBLayer* layer = director->_PullCCBLayerByClass(CPowerupSpark::kCCBClassName);
    if (layer == nullptr)
        layer = director->_LoadCCBByClass(CPowerupSpark::kCCBClassName, m_strategyLbl);
    m_spark = dynamic_cast<CPowerupSpark*>(layer);
    if (m_spark == nullptr)
        return;
    // This reference keeps m_spark valid for as long as the page holds it; _ReleaseSpark gives it
    // back.
    m_spark->retain();
    m_spark->Init(CPowerupSpark::TPSInfo(m_strategyLbl));
}

void CTeamLayerFooter::_ReleaseSpark()
{
    if (m_spark == nullptr)
        return;
    // The member is cleared first, so a nested call finds nothing to release. The layer is handed
    // back while the page's reference still keeps it alive, and that reference goes last.
    CPowerupSpark* spark = m_spark;
    m_spark = nullptr;
    spark->ReleaseCCBLayer();
    spark->release();
}

void CTeamLayerFooter::OnTeamUpdated(CTeam* team)
{
    // A null argument means keeping the stored team and still refreshing the page from it.
    if (team != nullptr)
        m_team = team;
    if (m_tactics)
    {
        _RefreshNames();
        // Called without the shield test InitTactics makes, because this is also where the sparkle
        // of a shield that has ended is removed.
        _UpdateSpark();
        if (m_miniField != nullptr)
            m_miniField->SetFormation(m_team != nullptr ? m_team->GetFormation() : nullptr);
        if (m_graphBar != nullptr)
        {
            m_graphBar->SetBars(m_team, true);
            const int best = CBarGraph::GetMaxValue(m_team);
            const int potential = Potential(m_team);
            // The larger of the two becomes the scale, as in InitTactics, but the best value is
            // worked out anew from the updated team.
            m_graphBar->SetMaxValue(best < potential ? potential : best, true);
        }
        return;
    }
    if (m_benchList == nullptr)
        return;
    CScrollList* list = m_benchList->GetScrollList();
    const int count = list != nullptr ? list->GetNumElements() : 0;
    for (int i = 0; i < count; ++i)
        if (auto* slot = dynamic_cast<CFieldPlayerSlot*>(list->GetElement(i)))
            slot->LineUpPlayer(BenchCard(m_team, count - 1 - i), true, false, true);
}

// Also called without arguments by CTeamLayer's buttons, hence the defaults. A container at
// exactly (0, 0) means that the first page is in front, so the list moves on; at any other
// position it moves back.
void CTeamLayerFooter::OnSlide(kengine::Object*, unsigned int)
{
    CScrollList* list = GetScrollList();
    if (list == nullptr)
        return;
    const kengine::Node* container = list->getContainer();
    const kengine::Point at = container != nullptr ? container->getPosition() : kengine::Point();
    if (at.x == 0.0f && at.y == 0.0f)
        list->GoToNextSlot();
    else
        list->GoToPreviousSlot();
}

// The event id decides whose team the popup changes: empty for the player's team, otherwise the
// team of that event.
void CTeamLayerFooter::OnChangeFormation(kengine::Object*, unsigned int)
{
    PlayIn();
    CStrategyFormationPopup::OpenFormationPopup(m_eventId);
}

void CTeamLayerFooter::OnChangeStrategy(kengine::Object*, unsigned int)
{
    PlayIn();
    CStrategyFormationPopup::OpenStrategyPopup(m_eventId);
}

void CTeamLayerFooter::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // Must run on each End, since dropping the pointer without it would leave the reference taken
    // in _UpdateSpark outstanding.
    _ReleaseSpark();
    m_team = nullptr;
    m_eventId.clear();
    CBaseCCBSlot::End();
}

/*
 * Fills three embedded result panels from an init record and, for the player's own side, from the
 * shared player and main data. Node pointers are bound by layout name through the member tables,
 * and the code treats most of them as optional. The shields panel stores the goals first and then
 * derives the result text and the glow from them. In the rewards panel, rows are added after Init,
 * OnReward starts collecting them, and each finished row starts the next until the shared latent
 * result is settled. Ending that panel early fails a collection still under way, so a waiting
 * caller gets an answer.
 */
#include "view/screens/finish/ResultPanels.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/QuestDefs.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "logic/GamePlayer.h"
#include "logic/match/Match.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ResourceRows.h"
#include "view/screens/finish/ShieldNode.h"
#include "view/screens/profile/ProfileNode.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include <map>

using layoutmembers::Bind;
using layoutmembers::Is;
using popupopener::Localized;

namespace
{
std::string LocalizedText(const std::string& id)
{
    return Localized(id.c_str());
}
} // namespace

// --- Both clubs ---

CFinishInfoShields::~CFinishInfoShields()
{
    // Inside a destructor the call resolves to this class's own End, even though End is virtual.
    End();
}

// The table is built once and shared by every instance, so it holds pointers to members and no
// object state. The three glow entries carry their index into m_glows, which must agree with EGlow
// because InitGlow picks the sprite by that index.
const CBaseCCBLayer::TMemberTable* CFinishInfoShields::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("playerTeamName", &CFinishInfoShields::m_playerTeamName),
        Member("potencial1_lbl", &CFinishInfoShields::m_ownQualityLbl),
        Member("playerName", &CFinishInfoShields::m_playerName),
        Member("rivalTeamName", &CFinishInfoShields::m_rivalTeamName),
        Member("potencial2_lbl", &CFinishInfoShields::m_rivalQualityLbl),
        Member("rivalName", &CFinishInfoShields::m_rivalName),
        Member("ganaste_lbl", &CFinishInfoShields::m_result),
        Member("equipoPower1A", &CFinishInfoShields::m_ownPower),
        Member("equipoPower2A", &CFinishInfoShields::m_rivalPower),
        Member("vs_lbl", &CFinishInfoShields::m_vs),
        Member("escudo1", &CFinishInfoShields::m_ownShield, eSub),
        Member("escudo2", &CFinishInfoShields::m_rivalShield, eSub),
        Member("green_glow", &CFinishInfoShields::m_glows, eGlowWon),
        Member("orange_glow", &CFinishInfoShields::m_glows, eGlowDrawn),
        Member("red_glow", &CFinishInfoShields::m_glows, eGlowLost),
    };
    return &kMembers;
}

// The map is rebuilt on each call, so it reflects the labels as they are bound now. Null means
// either an unknown name or a known label that the layout did not supply.
CShadowLabel* CFinishInfoShields::GetLabel(const std::string& member) const
{
    const std::map<std::string, CShadowLabel*> labels = {
        {"playerTeamName", m_playerTeamName}, {"potencial1_lbl", m_ownQualityLbl}, {"playerName", m_playerName},
        {"rivalTeamName", m_rivalTeamName},   {"potencial2_lbl", m_rivalQualityLbl}, {"rivalName", m_rivalName},
        {"ganaste_lbl", m_result}};
    const auto it = labels.find(member);
    return it != labels.end() ? it->second : nullptr;
}

bool CFinishInfoShields::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TFISInitInfo*>(&info);
    // A record of another type is not an error: the defaults give empty rival names and 0-0, which
    // InitGlow then shows as a draw.
    const TFISInitInfo values = record != nullptr ? *record : TFISInitInfo();
    if (m_ownPower != nullptr)
        m_ownPower->setString(std::to_string(values.ownPower));
    if (m_rivalPower != nullptr)
        m_rivalPower->setString(std::to_string(values.rivalPower));
    // The goals have to be stored before InitGlow runs below, since it compares these fields and
    // not the record.
    m_ownGoals = values.ownGoals;
    m_rivalGoals = values.rivalGoals;
    if (m_vs != nullptr)
        m_vs->setString(Localized("##IDS_GEN_VS##").c_str());
    SetText(m_ownQualityLbl, Localized("##IDS_GEN_LAB_CAL##"));
    SetText(m_rivalQualityLbl, Localized("##IDS_GEN_LAB_CAL##"));
    SetText(m_rivalTeamName, values.rivalTeamName);
    SetText(m_rivalName, values.rivalName);
    Profile::TProfileInfo rival;
    // Filling the shield layers alone is enough, because shieldnode::Create reads nothing else
    // from the profile.
    rival.shieldItems = values.rivalShield;
    InitComponent(m_rivalShield, CProfileNode::SPNInitInfo(false, values.rivalUserId, values.rivalMainDataId,
                                                           shieldnode::Create(rival)));
    InitGlow();
    InitLocal();
    return true;
}

// Hides the three glows before showing one, so a panel initialised again does not keep the glow of
// its earlier result. With 2-1 the index is eGlowWon, 0, which selects both the win text and the
// green glow; 1-1 gives index 1 for both.
void CFinishInfoShields::InitGlow()
{
    for (kengine::Sprite* glow : m_glows)
        Show(glow, false);
    const int glow = m_ownGoals > m_rivalGoals ? eGlowWon : m_ownGoals < m_rivalGoals ? eGlowLost : eGlowDrawn;
    // The order must follow EGlow, as the same index picks the text here and the sprite below.
    static const char* const kTexts[3] = {"##IDS_FINPARTIDO_RES_WIN##", "##IDS_FINPARTIDO_RES_DRAW##",
                                          "##IDS_FINPARTIDO_RES_LOSE##"};
    SetText(m_result, Localized(kTexts[glow]));
    Show(m_glows[glow], true);
}

// Takes nothing from the init record: the team name and shield come from the player's profile, the
// nick and id from the main data. Where a source is null, the panel is still filled, with an empty
// text or a default profile in its place.
void CFinishInfoShields::InitLocal()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    const CGamePlayerData* data = player != nullptr ? player->GetPlayerData() : nullptr;
    const Profile::TProfileInfo profile = data != nullptr ? data->GetProfile() : Profile::TProfileInfo();
    SetText(m_playerTeamName, profile.teamName);
    CGameDataMgr* mgr = CGameDataMgr::GetInstance();
    const CMainData* main = mgr != nullptr ? mgr->GetMainData() : nullptr;
    SetText(m_playerName, main != nullptr ? main->GetNick() : std::string());
    InitComponent(m_ownShield, CProfileNode::SPNInitInfo(false, CDataServices::GetLoggedUserId(),
                                                         mgr != nullptr ? mgr->GetMainDataID() : std::string(),
                                                         shieldnode::Create(profile)));
}

void CFinishInfoShields::End()
{
    // The badges are components: the base end ends them, and they drop their shields.
    CBaseCCBLayer::End();
}

// --- Rewards ---

CFinishInfoReward::~CFinishInfoReward()
{
    // End may still set a failed status on m_result, so the result itself is ended after it.
    End();
    m_result.End();
}

const CBaseCCBLayer::TMemberTable* CFinishInfoReward::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CFinishInfoReward::m_list),
        Member("lbl_draw", &CFinishInfoReward::m_caption),
    };
    return &kMembers;
}

bool CFinishInfoReward::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_index = 0;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        // Touches reach the rows: a row with an info text opens its tooltip.
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
        // The inner scroll list is looked up after the component's initialisation and may still be
        // null; the rows are then not listened to.
        if (m_list->GetScrollList() != nullptr)
            Listen(m_list->GetScrollList()->GetEvents().eOnSlotTouched, this, &CFinishInfoReward::OnSlotTouched);
    }
    SetText(m_caption, Localized("##IDS_COMP_DES_REWARD##"));
    m_tooltip = nullptr;
    // Each Init switches the tooltips back on, so SetTooltipEnabled(false) has to be called after
    // it.
    m_tooltipsEnabled = true;
    return true;
}

// Turns an item id into a row. The skipped item and a missing list end quietly, while an id that
// is no item definition is logged. With an empty text, an amount of 5 becomes "5" followed by the
// item's localized name; a given text replaces both, and the amount is then not shown.
void CFinishInfoReward::AddItem(int itemId, int amount, const std::string& text)
{
    if (itemId == kSkippedItem || m_list == nullptr)
        return;
    CGameContentMgr* content = CGameContentMgr::GetInstance();
    // The cast gives null for an absent definition and for one of another type, so a single check
    // covers both.
    const auto* item = content != nullptr ? dynamic_cast<const CItemDef*>(content->FindDefinition(itemId)) : nullptr;
    if (item == nullptr)
    {
        VexaLogger("WARN", "CFinishInfoReward: item %d is not an item of the tables; no row", itemId);
        return;
    }
    CResourceSlot::TSlotInitInfo row;
    row.typeText = !text.empty() ? text : Utils::FormatNumber(amount, false) + " " + LocalizedText(item->GetName());
    row.icon = item->GetRewIcon();
    // An item without a tooltip keeps an empty info text, which OnSlotTouched takes as having
    // nothing to open.
    row.infoText = item->GetTooltip().empty() ? std::string() : LocalizedText(item->GetTooltip());
    m_list->AddElement(row, false);
}

// Appends to the rows already present and clears none. The order of the calls is also the order of
// collection: coins, experience, then the items.
void CFinishInfoReward::SetQuest(const CQuestDef* quest)
{
    if (quest == nullptr)
        return;
    const CQuestDef::SRewards& rewards = quest->GetRewards();
    AddItem(kCoinsItem, rewards.coins, "");
    AddItem(kExperienceItem, rewards.xp, "");
    for (const auto& entry : rewards.items)
        AddItem(entry.first, entry.second, "");
}

// Maps a collection index to a list position. In a list of three that is not inverse, index 0
// gives element 2 and index 2 gives element 0. The null returned past the end is what tells
// OnReward and OnElementRewarded that no row is left.
CBaseCCBSlot* CFinishInfoReward::_Row(int index) const
{
    // Rows are collected as they stand, from the first added: a list that is not inverse keeps
    // its newest row first.
    CScrollList* list = m_list != nullptr ? m_list->GetScrollList() : nullptr;
    if (list == nullptr || index < 0 || index >= list->GetNumElements())
        return nullptr;
    const bool inverse = list->GetHandler() != nullptr && list->GetHandler()->IsInverse();
    return list->GetElement(inverse ? index : list->GetNumElements() - 1 - index);
}

// Restarts the panel's single result and hands out its address, so the panel keeps ownership and
// must outlive the wait. The result is initialised before _Collect, which can reach
// OnElementRewarded at once, and that method ignores a result that is not pending.
CVexaLatentResult* CFinishInfoReward::OnReward()
{
    m_result.End();
    m_result.Init();
    m_index = 0;
    if (_Row(0) == nullptr)
    {
        // Nothing to collect: done at once.
        m_result.SetStatus(eLatentSucceeded);
        return &m_result;
    }
    _Collect(0);
    return &m_result;
}

// Plays one row's "cobrar" timeline and continues in OnElementRewarded. Rows without that timeline
// call it directly, so a run of such rows is worked through by nested calls within one frame.
void CFinishInfoReward::_Collect(int index)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_QUEST_COLLECT, false);
    CBaseCCBSlot* row = _Row(index);
    kengine::LayoutAnimationManager* animations = row != nullptr ? row->GetCCBAnimationMgr() : nullptr;
    if (animations == nullptr || animations->findTimeline("cobrar") == nullptr)
    {
        // A row with nothing to play is collected at once rather than never.
        OnElementRewarded();
        return;
    }
    row->RunAnimation("cobrar", this, kengine::callfunc_selector(&CFinishInfoReward::OnElementRewarded));
}

// Moves to the next row or settles the result. With three rows, m_index becomes 1 and 2 and starts
// those rows; at 3 _Row returns null and the collection succeeds. The pending check drops an
// animation callback that arrives after End has already failed the result.
void CFinishInfoReward::OnElementRewarded()
{
    if (!m_result.IsPending())
        return;
    ++m_index;
    if (_Row(m_index) != nullptr)
        _Collect(m_index);
    else
        m_result.SetStatus(eLatentSucceeded);
}

void CFinishInfoReward::OnSlotTouched(CBaseCCBSlot* slot)
{
    auto* row = dynamic_cast<CResourceSlot*>(slot);
    if (row == nullptr || row->GetInfoText().empty() || !m_tooltipsEnabled)
        return;
    // The row is highlighted only when ShowFor reports true for its tooltip.
    if (CTooltipResources::ShowFor(m_tooltip, row, row->GetInfoText()))
        row->Highlight();
}

void CFinishInfoReward::onExit()
{
    CBaseCCBLayer::onExit();
    CTooltipResources::Dismiss(m_tooltip);
}

// Settles the pending result before the base class is ended, so whoever waits hears of the failure
// first. The pending check keeps a collection that already succeeded from being turned into a
// failed one.
void CFinishInfoReward::End()
{
    CTooltipResources::Dismiss(m_tooltip);
    // A collection still running when the panel goes fails: nobody waits for ever.
    if (m_result.IsPending())
    {
        m_result.SetErrorCode(-1);
        m_result.SetStatus(eLatentFailed);
    }
    CBaseCCBLayer::End();
}

// --- Plain score ---

CFinishInfoSimple::~CFinishInfoSimple()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishInfoSimple::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("resultado1_lbl", &CFinishInfoSimple::m_goals1),
        Member("resultado2_lbl", &CFinishInfoSimple::m_goals2),
        Member("ganaste_lbl", &CFinishInfoSimple::m_result),
    };
    return &kMembers;
}

bool CFinishInfoSimple::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TFSInitInfo*>(&info);
    // A missing record or a null match is shown as 0-0 rather than refused.
    const CMatch* match = record != nullptr ? record->match : nullptr;
    SetText(m_result, Localized("##IDS_PARTIDO_RESULTADO##"));
    SetText(m_goals1, std::to_string(match != nullptr ? match->GetScore(true) : 0));
    SetText(m_goals2, std::to_string(match != nullptr ? match->GetScore(false) : 0));
    return true;
}

void CFinishInfoSimple::End()
{
    CBaseCCBLayer::End();
}

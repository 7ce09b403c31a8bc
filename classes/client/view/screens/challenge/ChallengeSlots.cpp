/*
 * Fills and runs four rows laid out in CCB files: each binds its nodes through a member table,
 * sets its texts in Init and opens a screen when tapped or played, except the title row, which
 * only shows text. An episode or challenge row starts locked or open according to the record it is
 * given, then follows events of the progress, the episode, the challenge or the live event, which
 * call back into the same handlers Init uses. Those handlers store the data pointer first and
 * redraw from it, so a null pointer means locked or ended. End clears the pointers before handing
 * over to the base.
 */
#include "view/screens/challenge/ChallengeSlots.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "data/ChallengeData.h"
#include "data/EventData.h"
#include "logic/Challenge.h"
#include "logic/ChallengeMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/EventChallenge.h"
#include "logic/EventMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdChallenges.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/challenge/ChallengeScreenSupport.h"
#include "view/screens/challenge/MainChallenge.h"

#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;
namespace cs = challengescreens;

// ---------------------------------------------------------------- stadium entry

CChallengeStadiumSlot::~CChallengeStadiumSlot()
{
    // A virtual call made in a destructor runs this class's version, so the row's own cleanup
    // happens here, before the base part is destroyed. After an explicit End the guard inside
    // makes it a no-op.
    End();
}

const CBaseCCBLayer::TMemberTable* CChallengeStadiumSlot::GetMemberTable() const
{
    // Built on the first call and shared by all rows of the class: it holds pointers to members,
    // not one row's nodes. The names must match those in the layout file.
    static const TMemberTable kMembers = {
        Member("title", &CChallengeStadiumSlot::m_title),
        Member("txt01", &CChallengeStadiumSlot::m_text),
        Member("playbtn", &CChallengeStadiumSlot::m_playBtn, eSub),
    };
    return &kMembers;
}

bool CChallengeStadiumSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName(kCCBClassName);
    if (m_title != nullptr)
        m_title->setString(cs::Localized("##IDS_COMP_DES##"));
    SetText(m_text, cs::Localized("##IDS_COMP_DES_TEXTO##"));
    // The button comes from the layout, so it may be null. Its handler is cast to the control
    // signature, which is why OnPlay takes a sender and an event it doesn't use.
    if (m_playBtn != nullptr)
        InitComponent(m_playBtn,
                      CCustomButton::TCustomButtonInitInfo(
                          this, "##IDS_BT_PLAY##",
                          static_cast<kengine::SEL_ControlHandler>(&CChallengeStadiumSlot::OnPlay)));
    return IsInitialised();
}

void CChallengeStadiumSlot::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBSlot::End();
}

void CChallengeStadiumSlot::OnPlay(kengine::Object*, unsigned int)
{
    // A default record names no episode, so the screen opens on the episode list;
    // CChallengeEpSlot::OnTouch fills the episode in to go one level deeper.
    CMainChallenge::Open(CMainChallenge::TMCInitInfo());
}

// ---------------------------------------------------------------- episode row

CChallengeEpSlot::~CChallengeEpSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CChallengeEpSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelTTFPais", &CChallengeEpSlot::m_name),
        Member("CCLabelTTFPaisDefinicion", &CChallengeEpSlot::m_desc),
        Member("CCLabelTTFCompletaDesafios", &CChallengeEpSlot::m_condition),
        Member("CCLabelNumeroEstrellas", &CChallengeEpSlot::m_stars),
        Member("CCLabelNumeroDesafios", &CChallengeEpSlot::m_won),
        Member("desafioNum", &CChallengeEpSlot::m_number),
        Member("desafiosExtra", &CChallengeEpSlot::m_extras),
        Member("completadoLbl", &CChallengeEpSlot::m_completed),
        Member("pressedEffect", &CChallengeEpSlot::m_pressed),
        Member("CCSpriteFlecha", &CChallengeEpSlot::m_arrowOn),
        Member("CCSpriteFlechaApagada", &CChallengeEpSlot::m_arrowOff),
        Member("CCSpriteIconoCandado", &CChallengeEpSlot::m_lock),
        Member("CCNodeEstrellas", &CChallengeEpSlot::m_starsNode),
        Member("CCNodeBandera", &CChallengeEpSlot::m_flagHolder),
        Member("CCSpriteEstrella", &CChallengeEpSlot::m_starIcon),
        Member("barraColor", &CChallengeEpSlot::m_bar),
        Member("slotCompleted", &CChallengeEpSlot::m_completedFrame),
    };
    return &kMembers;
}

// Order matters here: the definition is chosen first, the texts and the flag are made from it, the
// lock state is applied over them, and the listeners come last. A record of another type leaves
// the definition null and gives a blank, locked row named "episode0".
bool CChallengeEpSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCESInitInfo*>(&info);
    m_episode = nullptr;
    m_def = nullptr;
    // An unlocked episode brings its own definition, which wins over episodeDef; a locked one has
    // only episodeDef.
    if (record != nullptr)
        m_def = record->episode != nullptr ? record->episode->GetEpisodeDef() : record->episodeDef;
    if (m_pressed != nullptr)
        SetHighlightNode(m_pressed);
    // Set before the flag and the listeners exist, so that End doesn't return early and leave them
    // behind.
    m_initialised = true;
    // Must be read before OnEpisodeUnlocked below, which may grey the label; Enable(true) puts
    // this colour back.
    if (m_desc != nullptr)
        m_descColor = m_desc->getColor();
    SetText(m_name, m_def != nullptr ? cs::Localized(m_def->GetName()) : std::string());
    SetText(m_desc, m_def != nullptr ? cs::Localized(m_def->GetDesc()) : std::string());
    // The counters start blank. The won count is filled in for locked and open rows alike, the
    // stars only for an open one, and the extras only once the normal challenges are won.
    SetText(m_stars, "");
    SetText(m_won, "");
    SetText(m_extras, "");
    const int order = m_def != nullptr ? m_def->GetOrder() : 0;
    // Rows read one layout: the name tells host scripts which one they tap.
    setName("episode" + std::to_string(order));
    SetText(m_number, cs::Localized("##IDS_GEN_LAB_GHALLENGE2##") + " " + std::to_string(order));
    SetText(m_completed, cs::Localized("##IDS_COMP_DES_COMPLETADO##"));
    std::string condition = " ";
    // An episode is announced as blocked by the one before it: order 3 names the episode of order
    // 2. Order 1 has none before it and keeps the single space. Without the localization manager
    // the bare name is shown.
    if (order > 1)
    {
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        const CChallengeEpisodeDef* previous = content != nullptr ? content->GetChallengeEpByOrder(order - 1) : nullptr;
        const std::string previousName = previous != nullptr ? cs::Localized(previous->GetName()) : std::string();
        CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
        condition = texts != nullptr ? texts->Localize("##IDS_CHALL_SLOT_BLK##", previousName) : previousName;
    }
    SetText(m_condition, condition);
    // A row initialised again would otherwise keep the old flag beside the new one.
    _RemoveFlag();
    // Made before the lock state is applied, because Enable tints and fades the flag together with
    // the texts.
    if (m_def != nullptr && m_flagHolder != nullptr)
        if ((m_flag = kengine::Sprite::createWithSpriteFrameName(m_def->GetGraphic())) != nullptr)
            m_flagHolder->addChild(m_flag);
    // A null episode fails the cast inside and takes the locked branch, so one call settles both
    // cases.
    OnEpisodeUnlocked(record != nullptr ? record->episode : nullptr);
    // Both events belong to the whole progress, not to this episode: the first handler filters by
    // definition, the second ignores its argument and recounts the row's own episode.
    if (CChallengeMgrData* progress = GameCmd::ChallengeProgress())
    {
        Listen(progress->GetEvents().episodeUnlocked, this, &CChallengeEpSlot::OnEpisodeUnlocked);
        Listen(progress->GetEvents().episodeModified, this, &CChallengeEpSlot::OnchallengeModified);
    }
    return IsInitialised();
}

// Runs once per Init: the flag is cleared at the start, so the later call from the destructor
// returns at once.
void CChallengeEpSlot::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    _RemoveFlag();
    // With no episode, OnTouch and OnchallengeModified return at their null checks.
    m_episode = nullptr;
    CBaseCCBSlot::End();
}

void CChallengeEpSlot::_RemoveFlag()
{
    if (m_flag == nullptr)
        return;
    m_flag->removeFromParentAndCleanup(true);
    m_flag = nullptr;
}

// Called by Init with the row's episode or null, and by the progress event with whichever episode
// was unlocked. Another episode leaves the row untouched; null, or data that isn't an episode,
// locks it.
void CChallengeEpSlot::OnEpisodeUnlocked(const CGameObjectData* data)
{
    if (const auto* episode = dynamic_cast<const CChallengeEpData*>(data))
    {
        // Definitions are compared by address, so the row and the episode must share the same
        // definition object.
        if (episode->GetEpisodeDef() != m_def)
            return;
        // Only the progress's own episodes reach here: the row may read them as its own.
        m_episode = const_cast<CChallengeEpData*>(episode);
        // Needs m_episode set just above, as does Enable, which reads it to choose between the
        // open and the completed look.
        OnchallengeModified(episode);
        Enable(true);
        return;
    }
    Enable(false);
    int normal = 0;
    if (const CGameContentMgr* content = m_def != nullptr ? CGameContentMgr::GetInstance() : nullptr)
    {
        // With no episode data, the normal count comes from the definitions: it is the position of
        // the last challenge marked IsLast. With seven challenges and the mark at index 4 it is 5,
        // the label reads "0/5" and the other two are extras. With no mark it stays 0.
        const std::vector<const CChallengeDef*> challenges = content->GetChallengesByEpisodeId(m_def->GetID());
        for (size_t i = 0; i < challenges.size(); ++i)
            if (challenges[i]->IsLast())
                normal = static_cast<int>(i) + 1;
    }
    SetText(m_won, "0/" + std::to_string(normal));
    SetColour(m_won, cs::kLockedText);
    if (m_won != nullptr)
        m_won->setOpacity(cs::kLockedOpacity);
    Show(m_starsNode, false);
}

// Redraws the counters from the episode. With 7 challenges, 5 of them normal, 6 won and 15 stars,
// the labels read "15/21" for stars, "5/5" for wins and "1/2" for extras.
void CChallengeEpSlot::OnchallengeModified(const CGameObjectData*)
{
    if (m_episode == nullptr)
        return;
    const int total = m_episode->GetTotalChallengesCount();
    const int normal = m_episode->GetNormalChallengesCount();
    const int won = m_episode->GetCompletedChallengesCount();
    const int stars = m_episode->GetStarsScore();
    // Three stars for each challenge, extras included. A higher score is only logged; the labels
    // still show it.
    const int maximum = 3 * total;
    if (stars > maximum)
        VexaLogger("ERROR", "Error en el calculo de estrellas");
    SetText(m_stars, std::to_string(stars) + "/" + std::to_string(maximum));
    // The won count includes extras, so it is capped at the normal count: 6 won of 5 reads "5/5"
    // and the surplus goes to the extras label.
    SetText(m_won, std::to_string(std::min(won, normal)) + "/" + std::to_string(normal));
    // Below the normal count the difference would be negative, so the label keeps the text it had,
    // blank after Init.
    if (won >= normal)
        SetText(m_extras, cs::Localized("##IDS_CHALLENGE_EXTRA_OFF##") + " " + std::to_string(won - normal) + "/" +
                              std::to_string(total - normal));
    // Stricter than the frame shown by Enable: this label needs the full star score, the frame
    // only a completed episode.
    Show(m_completed, stars == maximum);
}

// Colours what a locked and an open row tint alike. The description is left out because its open
// colour comes from the layout; Enable handles it.
void CChallengeEpSlot::_SetTextColor(const kengine::Color3B& color)
{
    SetColour(m_name, color);
    SetColour(m_stars, color);
    SetColour(m_condition, color);
    SetColour(m_number, color);
    if (m_flag != nullptr)
        m_flag->setColor(color);
}

// Switches the whole look between open and locked. Set m_episode before calling it, since the
// completed bar and frame depend on it; without an episode an enabled row gets the plain open bar.
void CChallengeEpSlot::Enable(bool enabled)
{
    CBaseCCBSlot::Enable(enabled);
    // Complete as the progress counts it: every normal challenge won and at least one win (an
    // episode without a last challenge has no normal count to reach).
    const bool completed = m_episode != nullptr && m_episode->IsCompleted();
    if (enabled)
    {
        if (m_bar != nullptr)
            m_bar->setColor(completed ? cs::kCompletedBar : cs::kOpenBar);
        Show(m_completedFrame, completed);
        SetColour(m_desc, m_descColor);
        _SetTextColor(cs::kOpenText);
    }
    else
    {
        if (m_bar != nullptr)
            m_bar->setColor(cs::kLockedBar);
        SetColour(m_desc, cs::kLockedText);
        _SetTextColor(cs::kLockedText);
        Show(m_completedFrame, false);
    }
    if (m_flag != nullptr)
        m_flag->setOpacity(enabled ? 255 : cs::kLockedOpacity);
    // The unlock condition, the lock and the dimmed arrow belong to a locked row; the lit arrow
    // and the stars take their place when it opens.
    Show(m_condition, !enabled);
    Show(m_arrowOff, !enabled);
    Show(m_lock, !enabled);
    Show(m_arrowOn, enabled);
    Show(m_starIcon, enabled);
    Show(m_stars, enabled);
}

void CChallengeEpSlot::OnTouch()
{
    // The episode is tested as well as the touch state, because it is the only thing the screen is
    // told to open.
    if (!IsTouchable() || m_episode == nullptr)
        return;
    CMainChallenge::TMCInitInfo info;
    info.episode = m_episode;
    CMainChallenge::Open(info);
}

// ---------------------------------------------------------------- title row

CChallengeSlotTitle::~CChallengeSlotTitle()
{
    // This row has no End of its own, so the inherited one runs.
    End();
}

const CBaseCCBLayer::TMemberTable* CChallengeSlotTitle::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelNumero", &CChallengeSlotTitle::m_number),
        Member("CCLabelEquipoA", &CChallengeSlotTitle::m_teamA),
        Member("CCLabelEquipoB", &CChallengeSlotTitle::m_teamB),
        Member("CCLabelTTFvs", &CChallengeSlotTitle::m_vs),
        Member("barraColor", &CChallengeSlotTitle::m_bar),
    };
    return &kMembers;
}

bool CChallengeSlotTitle::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCSTInitInfo*>(&info);
    // Stands in when the record is of another type, giving blank texts and the normal bar. It must
    // outlive row, which is a reference and copies nothing.
    const SCSTInitInfo empty;
    const SCSTInitInfo& row = record != nullptr ? *record : empty;
    SetText(m_vs, cs::Localized("##IDS_GEN_VS##"));
    // An extra challenge shows the fixed label, and its numberText is ignored.
    SetText(m_number, row.isExtra ? cs::Localized("##IDS_LAB_EXTRA##") : row.numberText);
    if (m_bar != nullptr)
        m_bar->setColor(row.isExtra ? cs::kExtraBar : cs::kOpenBar);
    SetText(m_teamA, row.teamA);
    SetText(m_teamB, row.teamB);
    return IsInitialised();
}

// ---------------------------------------------------------------- challenge row

CChallengeSlot::~CChallengeSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CChallengeSlot::GetMemberTable() const
{
    // The three star sprites share one array member; the last argument is the index each name is
    // bound to.
    static const TMemberTable kMembers = {
        Member("CCLabelTTFEquipo", &CChallengeSlot::m_rivalName),
        Member("CCLabelTTFSoloCartasBasicas", &CChallengeSlot::m_condition),
        Member("CCSpriteEstrella1", &CChallengeSlot::m_starsSprites, 0),
        Member("CCSpriteEstrella2", &CChallengeSlot::m_starsSprites, 1),
        Member("CCSpriteEstrella3", &CChallengeSlot::m_starsSprites, 2),
        Member("shieldContainer", &CChallengeSlot::m_shieldHolder),
        Member("CCSpriteCompleted", &CChallengeSlot::m_completed),
        Member("playbtn", &CChallengeSlot::m_playBtn, eSub),
    };
    return &kMembers;
}

// Sets the parts common to both kinds of row, then splits: an event row is finished by
// InitFromEvent, an episode row looks up its definition and waits for its challenge if that is
// still locked.
bool CChallengeSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SCSInitInfo*>(&info);
    // Kept by value, since the handlers and OnPlay read it long after the caller's record may be
    // gone. The pointers in it are still borrowed.
    m_info = record != nullptr ? *record : SCSInitInfo();
    m_initialised = true;
    // Event rows are numbered from 1, so index 0 gives "eventChallenge1"; episode rows use the
    // definition id, so id 12 gives "challenge12".
    setName(m_info.event != nullptr ? "eventChallenge" + std::to_string(m_info.eventIndex + 1)
                                    : "challenge" + std::to_string(m_info.challengeDefId));
    for (kengine::Node* star : m_starsSprites)
        Show(star, false);
    Show(m_completed, false);
    SetText(m_rivalName, m_info.rivalTeamDef != nullptr ? cs::Localized(m_info.rivalTeamDef->GetName()) : "");
    if (m_playBtn != nullptr)
        InitComponent(m_playBtn, CCustomButton::TCustomButtonInitInfo(
                                     this, "##IDS_BT_PLAY##",
                                     static_cast<kengine::SEL_ControlHandler>(&CChallengeSlot::OnPlay)));
    if (m_info.event != nullptr)
    {
        InitFromEvent();
        return IsInitialised();
    }
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    m_def = content != nullptr ? content->FindDefinition<CChallengeDef>(m_info.challengeDefId) : nullptr;
    SetText(m_condition,
            m_def != nullptr ? CChampionshipDef::GetConditionLabel(
                                   static_cast<CChampionshipDef::ECondition>(m_def->GetCond()), m_def->GetCondVal())
                             : std::string());
    // Taken out and cleared so that only Enable puts it back, once OnChallengeUnlocked has matched
    // its id. The null test after the call therefore tells whether the row really opened.
    CChallengeData* challenge = m_info.challenge;
    m_info.challenge = nullptr;
    OnChallengeUnlocked(challenge);
    // Only a row still locked waits for the unlock, and only if it knows its episode.
    if (m_info.challenge == nullptr && m_info.episode != nullptr)
        Listen(m_info.episode->GetChallengeUnlockedEvent(), this, &CChallengeSlot::OnChallengeUnlocked, kUnlockedLink);
    return IsInitialised();
}

void CChallengeSlot::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (m_shieldHolder != nullptr)
        m_shieldHolder->removeAllChildrenWithCleanup(true);
    // Clears the event and the challenge together, so OnPlay and the modified handlers find null
    // and do nothing.
    m_info = SCSInitInfo();
    m_def = nullptr;
    CBaseCCBSlot::End();
}

// Shared by Init, which passes the row's challenge or null, and by the episode's unlock event,
// which may report any of its challenges. A different id is ignored; null locks the row.
void CChallengeSlot::OnChallengeUnlocked(const CGameObjectData* data)
{
    if (const auto* challenge = dynamic_cast<const CChallengeData*>(data))
    {
        if (challenge->GetDefID() != m_info.challengeDefId)
            return;
        // The row has its challenge, so later unlocks in the episode no longer concern it. When
        // Init calls, this link hasn't been made yet.
        StopListening(kUnlockedLink);
        // The episode's own record: the row keeps it to play it.
        Enable(const_cast<CChallengeData*>(challenge));
        return;
    }
    Disable();
}

// Builds the shield anew on each change of state, because greying alters the node itself. Emptying
// the holder first keeps it to one shield.
void CChallengeSlot::_AddShield(bool greyed)
{
    if (m_shieldHolder == nullptr)
        return;
    m_shieldHolder->removeAllChildrenWithCleanup(true);
    // Without the profile manager the static overload makes a node from an empty item list
    // instead.
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    const std::string shield = m_info.rivalTeamDef != nullptr ? m_info.rivalTeamDef->GetShieldId() : std::string();
    kengine::Node* node = profiles != nullptr ? profiles->CreateNode(shield) : CProfileMgr::CreateNode(
                                                                                  std::vector<Profile::TProfileItem>());
    if (greyed)
        Utils::ApplyNodeColorAndOpacity(node, cs::kLockedText, cs::kLockedOpacity, 0.0f);
    // Centres the shield: a holder of 80 by 60 puts it at (40, 30).
    const kengine::Size size = m_shieldHolder->getContentSize();
    node->setPosition(kengine::Point(size.width * 0.5f, size.height * 0.5f));
    m_shieldHolder->addChild(node);
}

// Only the look and the button, with no challenge data, so that event rows can use it too.
void CChallengeSlot::EnableSlot()
{
    SetColour(m_rivalName, cs::kOpenText);
    SetColour(m_condition, cs::kOpenText);
    _AddShield(false);
    if (m_playBtn != nullptr)
        m_playBtn->setEnabled(true);
}

// Star i shows when the score exceeds i: 2 lights the sprites 0 and 1 and hides 2. Zero hides them
// all, and a score above three lights no more than three.
void CChallengeSlot::_ShowStars(int stars)
{
    for (int i = 0; i < kStars; ++i)
        Show(m_starsSprites[i], stars > i);
}

// Opens an episode's row on its challenge, which must not be null. The challenge is stored before
// listening, as OnChallengeModified reads it from m_info.
void CChallengeSlot::Enable(CChallengeData* challenge)
{
    EnableSlot();
    m_info.challenge = challenge;
    Show(m_completed, challenge->IsWon());
    _ShowStars(challenge->GetBestStars());
    // Dropped first, so that enabling the row twice doesn't leave two links to the handler.
    StopListening(kModifiedLink);
    Listen(challenge->GetEvents(), this, &CChallengeSlot::OnChallengeModified, kModifiedLink);
}

void CChallengeSlot::OnChallengeModified(const CGameObjectData*)
{
    if (m_info.challenge == nullptr)
        return;
    const int stars = m_info.challenge->GetBestStars();
    // A win without stars still counts as completed.
    Show(m_completed, stars > 0 || m_info.challenge->IsWon());
    _ShowStars(stars);
}

// Greys the row and turns its button off, but keeps m_info, the stars and the listeners, so a
// later unlock can still reach it.
void CChallengeSlot::Disable()
{
    SetColour(m_rivalName, cs::kLockedText);
    SetColour(m_condition, cs::kLockedText);
    if (m_playBtn != nullptr)
        m_playBtn->setEnabled(false);
    _AddShield(true);
}

// Requires m_info.event, which Init has checked. The rival list is used only for the win
// condition; an index outside it leaves that label as it was.
void CChallengeSlot::InitFromEvent()
{
    const CEventDef* def = m_info.event->GetEventDef();
    const int count = def != nullptr ? static_cast<int>(def->GetRivalTeams().size()) : 0;
    if (m_info.eventIndex >= 0 && m_info.eventIndex < count)
    {
        const CEventDef::TLimitedChallenge& entry = def->GetRivalTeams()[static_cast<size_t>(m_info.eventIndex)];
        SetText(m_condition, CChampionshipDef::GetConditionLabel(
                                 static_cast<CChampionshipDef::ECondition>(entry.winCondition), entry.winValue));
    }
    EnableSlot();
    _ShowEventStars();
    // The row is drawn open first and locked again if the previous challenge has no star yet.
    if (!_PreviousHasStar())
        Disable();
    // A locked row listens too: the star that opens it is won in another row and arrives through
    // this event.
    Listen(m_info.event->changedEvent, this, &CChallengeSlot::OnEventModified, kModifiedLink);
}

bool CChallengeSlot::_PreviousHasStar() const
{
    // The index is tested first, so the first challenge is open without asking for the stars of
    // index -1. Index 2 opens once index 1 has at least one star.
    return m_info.eventIndex <= 0 || m_info.event->GetChallengeStars(m_info.eventIndex - 1) > 0;
}

void CChallengeSlot::_ShowEventStars()
{
    const int stars = m_info.event->GetChallengeStars(m_info.eventIndex);
    Show(m_completed, stars > 0);
    _ShowStars(stars);
}

void CChallengeSlot::OnEventModified(const CGameObjectData* data)
{
    if (m_info.event == nullptr || data != m_info.event)
        return;
    _ShowEventStars();
    // The first challenge was open from the start and needs no redraw. This handler only opens
    // rows, it doesn't lock them.
    if (m_info.eventIndex > 0 && _PreviousHasStar())
        EnableSlot();
}

bool CChallengeSlot::IsPlayable() const
{
    return m_playBtn != nullptr && m_playBtn->isEnabled();
}

// An event's challenge is started by the event manager, an episode's one is fetched from the
// challenge manager; both end in the same statistics screen. If either manager is absent or gives
// no challenge, nothing opens, and only the event case is logged.
void CChallengeSlot::OnPlay(kengine::Object*, unsigned int)
{
    if (m_info.event != nullptr)
    {
        // A locked row's button is off; a tap that still arrives plays nothing.
        if (!_PreviousHasStar())
            return;
        CEventMgr* events = CEventMgr::GetInstance();
        CEventChallenge* challenge = events != nullptr ? events->StartChallenge(m_info.event, m_info.eventIndex) : nullptr;
        if (challenge == nullptr)
        {
            VexaLogger("ERROR", "CChallengeSlot: challenge %d of event %s cannot be played", m_info.eventIndex,
                       m_info.event->GetEventID().c_str());
            return;
        }
        challengescreens::OpenStatistics(challenge);
        return;
    }
    // Still locked, or already ended.
    if (m_info.challenge == nullptr)
        return;
    CChampionshipMgr* champs = CChampionshipMgr::GetInstance();
    CChallenge* challenge = champs != nullptr ? champs->GetChallengeMgr().GetChallenge(m_info.challenge) : nullptr;
    if (challenge == nullptr)
        return;
    // Done before the statistics screen opens, so that it is built after the refresh.
    challenge->RefreshLocalInfo();
    challengescreens::OpenStatistics(challenge);
}

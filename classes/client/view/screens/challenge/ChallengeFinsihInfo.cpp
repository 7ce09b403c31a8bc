/*
 * Plays out the result of a finished challenge as a chain of callbacks. CChallengeFinsihInfo::Init
 * resolves the competition, fills every row while keeping it hidden, then starts the win or lose
 * effect. The end of that effect enters OnResultAnim, which reveals one reward row per call and
 * hands over to FillStars, which does the same for each newly won star. All steps share the
 * indices, the new star numbers and the previous best computed in Init, so the data has to be
 * complete before the first callback. OnFinish pops the screen, and whichever of onExit or End
 * comes first runs _Leave, which resolves the match once per showing.
 */
#include "view/screens/challenge/ChallengeFinsihInfo.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/ChallengeData.h"
#include "data/EventData.h"
#include "data/GamePlayerData.h"
#include "data/TeamData.h"
#include "logic/Challenge.h"
#include "logic/EventChallenge.h"
#include "logic/GamePlayer.h"
#include "logic/MatchMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdChallenges.h"
#include "logic/match/Match.h"
#include "system/LocalizationMgr.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/challenge/ChallengeScreenSupport.h"
#include "view/screens/social/MembersLostPopup.h"

#include "kengine/Label.h"

#include <algorithm>
#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;
namespace cs = challengescreens;

namespace
{
// The timeline played by a reward row or a star bonus row when it is revealed.
const char* const kDefaultTimeline = "Default Timeline";

// Lets callers choose between animating and carrying on directly. A null layer or one without an
// animation manager counts as having no timeline, so callers need no check of their own.
bool HasTimeline(const CBaseCCBLayer* layer, const char* name)
{
    const kengine::LayoutAnimationManager* manager = layer != nullptr ? layer->GetCCBAnimationMgr() : nullptr;
    return manager != nullptr && manager->findTimeline(name) != nullptr;
}

// The shield of a club look, centred on the holder (replacing what an earlier use placed).
void PlaceShield(kengine::Node* holder, const Profile::TProfileInfo& profile)
{
    if (holder == nullptr)
        return;
    // The holder keeps nothing between uses, so a second call leaves one shield instead of
    // stacking them.
    holder->removeAllChildrenWithCleanup(true);
    kengine::Node* shield = CProfileMgr::CreateNode(profile.shieldItems);
    const kengine::Size size = holder->getContentSize();
    // Half the holder's content size: a holder of 80 by 60 puts the shield at (40, 30).
    shield->setPosition(kengine::Point(size.width * 0.5f, size.height * 0.5f));
    holder->addChild(shield);
}
} // namespace

// ---------------------------------------------------------------- completed effect

CChallengeCompletedEffect::~CChallengeCompletedEffect()
{
    End();
}

// The table is static and holds pointers to members, so it is built on the first call and shared
// by all instances; the names must match the nodes of the layout.
const CBaseCCBLayer::TMemberTable* CChallengeCompletedEffect::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelGanaste", &CChallengeCompletedEffect::m_label),
        Member("green_glow", &CChallengeCompletedEffect::m_green),
        Member("red_glow", &CChallengeCompletedEffect::m_red),
    };
    return &kMembers;
}

bool CChallengeCompletedEffect::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCCEInitInfo*>(&info);
    // Init info of another type is treated as a loss, since won then stays false.
    const bool won = record != nullptr && record->won;
    // Exactly one glow is asked to show. The visibility of the red one is also the state that
    // RunCompletedAnimation reads later to pick its timeline, so the glows must be set before it
    // is called.
    Show(m_green, won);
    Show(m_red, !won);
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(won ? CSoundMgr::FX_APPLAUSE : CSoundMgr::FX_BOO, false);
    SetText(m_label, cs::Localized(won ? "##IDS_DES_WIN##" : "##IDS_DES_LOSE##"));
    return IsInitialised();
}

// Reports its end through the callback on both paths. The callback can therefore run before this
// method returns, and the caller must have finished its own setup by then.
void CChallengeCompletedEffect::RunCompletedAnimation(kengine::Object* target, kengine::SEL_CallFunc callback)
{
    const char* name = m_red != nullptr && m_red->isVisible() ? "no completed" : "completed";
    if (!HasTimeline(this, name))
    {
        // Without the timeline the reveal would wait for ever: it goes on at once.
        if (target != nullptr && callback != nullptr)
            (target->*callback)();
        return;
    }
    RunAnimation(name, target, callback);
}

// ---------------------------------------------------------------- star bonus row

CRewardStarsSlot::~CRewardStarsSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRewardStarsSlot::GetMemberTable() const
{
    // The three star entries share one array member; the last argument is the index in m_stars
    // that the node is stored in.
    static const TMemberTable kMembers = {
        Member("recompensa_lbl", &CRewardStarsSlot::m_text),
        Member("iconContainer", &CRewardStarsSlot::m_iconContainer),
        Member("CCSpriteBoni1Estrella1", &CRewardStarsSlot::m_stars, 0),
        Member("CCSpriteBoni1Estrella2", &CRewardStarsSlot::m_stars, 1),
        Member("CCSpriteBoni1Estrella3", &CRewardStarsSlot::m_stars, 2),
    };
    return &kMembers;
}

bool CRewardStarsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SRSSInitInfo*>(&info);
    // The record is copied, so the caller may pass a temporary, as InitRewardStar does. Without a
    // matching record the defaults apply: no item, amount 0, star 1.
    m_info = record != nullptr ? *record : SRSSInitInfo();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CItemDef* item = content != nullptr ? content->FindDefinition<CItemDef>(m_info.itemId) : nullptr;
    std::string text;
    // The "x" prefix depends on the item's kind: 5 units read "x5 Name" for an item with a
    // subcategory outside category 11, and "5 Name" otherwise. With no definition found, just the
    // amount is written.
    if (item != nullptr && item->GetSubcategory() != 0 && item->GetCategory() != 11)
        text = "x";
    text += std::to_string(m_info.amount) + " ";
    if (item != nullptr)
        text += cs::Localized(item->GetName());
    SetText(m_text, text);
    // A slot can be initialised again with another item, so the former icon is taken out of its
    // container before a new one is added.
    if (m_icon != nullptr)
    {
        m_icon->removeFromParentAndCleanup(true);
        m_icon = nullptr;
    }
    // m_icon is assigned inside the condition and stays null when the item gives no icon, which
    // keeps the removal here and in End correct.
    if (item != nullptr && m_iconContainer != nullptr)
        if ((m_icon = item->GetRewIcon()) != nullptr)
            m_iconContainer->addChild(m_icon);
    // Lights the sprites cumulatively: star number 2 shows sprites 0 and 1 and hides sprite 2.
    for (int i = 0; i < kStars; ++i)
        Show(m_stars[i], m_info.starNumber >= i + 1);
    return IsInitialised();
}

void CRewardStarsSlot::End()
{
    // The destructor calls End as well, so a slot that was already ended, or never initialised,
    // must pass through here without effect.
    if (!IsInitialised())
        return;
    if (m_icon != nullptr)
    {
        m_icon->removeFromParentAndCleanup(true);
        m_icon = nullptr;
    }
    CBaseCCBSlot::End();
}

// ---------------------------------------------------------------- result screen

CChallengeFinsihInfo* CChallengeFinsihInfo::Open(const TCFInitInfo& info)
{
    return cs::Push<CChallengeFinsihInfo>(info);
}

// The three vectors get their full size here because the member table's binders write to them by
// index; binding into empty vectors would go out of range.
CChallengeFinsihInfo::CChallengeFinsihInfo()
    : m_rewardSlots(kSlots, nullptr), m_starSlots(kSlots, nullptr), m_starSprites(kSlots, nullptr)
{
}

CChallengeFinsihInfo::~CChallengeFinsihInfo()
{
    // During destruction the call resolves to this class's End, not to an override in a derived
    // class, and it returns at once if the screen was already ended.
    End();
}

const CBaseCCBLayer::TMemberTable* CChallengeFinsihInfo::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("CCLabelResultado", &CChallengeFinsihInfo::m_resultLbl),
            Member("teamName", &CChallengeFinsihInfo::m_teamName),
            Member("rivalName", &CChallengeFinsihInfo::m_rivalName),
            Member("dospuntos", &CChallengeFinsihInfo::m_colon),
            Member("resultado1_lbl", &CChallengeFinsihInfo::m_goals1),
            Member("resultado2_lbl", &CChallengeFinsihInfo::m_goals2),
            Member("CCLabelEstrellas", &CChallengeFinsihInfo::m_starsLbl),
            Member("CCLabelBonificacion", &CChallengeFinsihInfo::m_bonusLbl),
            Member("CCLabelRecompensa", &CChallengeFinsihInfo::m_rewardLbl),
            Member("btn_finish", &CChallengeFinsihInfo::m_finishBtn, eSub),
            Member("vs_lbl", &CChallengeFinsihInfo::m_vsLbl),
            Member("escudo1", &CChallengeFinsihInfo::m_shield1),
            Member("escudo2", &CChallengeFinsihInfo::m_shield2),
            Member("desafioCompletedV", &CChallengeFinsihInfo::m_effect, eSub),
        };
        for (std::size_t i = 0; i < kSlots; ++i)
        {
            // Layout names count from 1 and the vectors from 0: index 0 binds
            // "CCBFileRecompensa1", "CCBFileBonifEstrellas1" and "CCSpriteEstrella1".
            const std::string n = std::to_string(i + 1);
            // The index is captured by value because the binders outlive this loop; they stay in
            // the static table and run whenever a layout is bound.
            members.push_back(Bound<CChallengeFinsihInfo>("CCBFileRecompensa" + n,
                                                          [i](CChallengeFinsihInfo* info, kengine::Node* node)
                                                          { return BindSub(info->m_rewardSlots[i], node); }));
            members.push_back(Bound<CChallengeFinsihInfo>("CCBFileBonifEstrellas" + n,
                                                          [i](CChallengeFinsihInfo* info, kengine::Node* node)
                                                          { return BindSub(info->m_starSlots[i], node); }));
            members.push_back(Bound<CChallengeFinsihInfo>(
                "CCSpriteEstrella" + n, [i](CChallengeFinsihInfo* info, kengine::Node* node)
                { return (info->m_starSprites[i] = node) != nullptr; }));
        }
        return members;
    }();
    return &kMembers;
}

kengine::SEL_ControlHandler CChallengeFinsihInfo::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "OnFinish"))
        return static_cast<kengine::SEL_ControlHandler>(&CChallengeFinsihInfo::OnFinish);
    return nullptr;
}

bool CChallengeFinsihInfo::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCFInitInfo*>(&info);
    m_championship = record != nullptr ? record->championship : nullptr;
    // Both casts run on the same pointer, and the rest of the class asks which one is set to
    // choose between the two kinds. A null competition makes both casts null and ends in the
    // failure branch below.
    m_challenge = dynamic_cast<CChallenge*>(m_championship);
    m_eventChallenge = dynamic_cast<CEventChallenge*>(m_championship);
    if (m_challenge == nullptr && m_eventChallenge == nullptr)
    {
        m_championship = nullptr;
        VexaLogger("ERROR", "CChallengeFinsihInfo: the competition is neither a challenge nor an event challenge");
        // The base End is called directly because this class's own End returns immediately while
        // m_initialised is false.
        CBaseCCBLayer::End();
        return false;
    }
    // The screen can be reused from a cache, so the state of the previous showing is reset. A
    // leftover m_left would keep _Leave from running for this match, and a leftover m_rewardIndex
    // would skip reward rows.
    m_membersPopupShown = false;
    m_rewardIndex = 0;
    m_newStars = 0;
    m_left = false;
    // Set before the effect starts, since OnResultAnim, FillStars and OnFinish ignore calls while
    // it is false.
    m_initialised = true;
    SetText(m_rewardLbl, cs::Localized("##IDS_COMP_DES_REWARD##"));
    if (m_vsLbl != nullptr)
        m_vsLbl->setString(cs::Localized("##IDS_GEN_VS##"));
    SetText(m_resultLbl, cs::Localized("##IDS_LAB_MATCH_RES##"));
    SetText(m_bonusLbl, cs::Localized("##IDS_COMP_DES_BONIF##"));
    SetText(m_colon, ":");
    if (m_finishBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(
            this, "##IDS_BT_FINISH##", static_cast<kengine::SEL_ControlHandler>(&CChallengeFinsihInfo::OnFinish));
        InitComponent(m_finishBtn, button);
    }
    m_starIndex = 0;
    InitTeamsInfo();
    // Works out m_newStars and the star numbers, which the log lines and FillStars use, and
    // initialises the reward rows hidden.
    InitRewards();
    InitStars();
    const CMatch* played = m_championship->GetMatch();
    if (m_eventChallenge != nullptr)
        VexaLogger("INFO", "CChallengeFinsihInfo: event %s challenge %d, %d-%d, %d new stars over %d",
                   m_eventChallenge->GetEventData() != nullptr ? m_eventChallenge->GetEventData()->GetEventID().c_str() : "",
                   m_eventChallenge->GetChallengeIndex() + 1, played != nullptr ? played->GetSummary().homeGoals : 0,
                   played != nullptr ? played->GetSummary().rivalGoals : 0, m_newStars, m_previousBest);
    else
        VexaLogger("INFO", "CChallengeFinsihInfo: challenge %d, %d-%d, %d new stars over %d", m_challenge->GetChallengeDef() != nullptr ? m_challenge->GetChallengeDef()->GetID() : -1,
               played != nullptr ? played->GetSummary().homeGoals : 0,
               played != nullptr ? played->GetSummary().rivalGoals : 0, m_newStars,
               m_previousBest);
    // Comes last on purpose: without its timeline the effect calls OnResultAnim at once, which
    // reveals rows that must already be filled. A layout without the effect node enters the same
    // chain directly.
    if (m_effect != nullptr)
    {
        CChallengeCompletedEffect::TCCEInitInfo effect;
        // The effect follows _IsPast, the same test that opens the star stage in OnResultAnim, and
        // not the match result kept in m_matchResult.
        effect.won = _IsPast();
        InitComponent(m_effect, effect);
        m_effect->RunCompletedAnimation(this, static_cast<kengine::SEL_CallFunc>(&CChallengeFinsihInfo::OnResultAnim));
    }
    else
        OnResultAnim();
    return IsInitialised();
}

void CChallengeFinsihInfo::End()
{
    if (!m_initialised)
        return;
    // The scene ends a popped layer before it leaves the stage: leaving is seen here first.
    if (!m_left)
        _Leave();
    // Cleared after _Leave, which still needs the competition, and before the pointers are
    // dropped, so that a late animation callback finds the screen closed and does nothing.
    m_initialised = false;
    if (m_shield1 != nullptr)
        m_shield1->removeAllChildrenWithCleanup(true);
    if (m_shield2 != nullptr)
        m_shield2->removeAllChildrenWithCleanup(true);
    m_challenge = nullptr;
    m_eventChallenge = nullptr;
    m_championship = nullptr;
    m_newStarNumbers.clear();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CChallengeFinsihInfo::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CChallengeFinsihInfo::GetHeaderDisplayConfig()
{
    // m_championship is null before Init and after End; the header then gets an empty match label.
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Context(
        Localized("##IDS_GEN_LAB_GHALLENGE_RESULT##"),
        m_championship != nullptr ? Localized(m_championship->GetMatchLabel()) : std::string());
    header.disableHome = true;
    return header;
}

CRewardSlot* CChallengeFinsihInfo::GetRewardSlot(int index) const
{
    // Index 3 gives null, and OnResultAnim relies on that to notice that the last reward row has
    // been shown.
    return index >= 0 && index < kSlots ? m_rewardSlots[index] : nullptr;
}

CRewardStarsSlot* CChallengeFinsihInfo::GetStarSlot(int index) const
{
    return index >= 0 && index < kSlots ? m_starSlots[index] : nullptr;
}

kengine::Node* CChallengeFinsihInfo::GetStarSprite(int index) const
{
    return index >= 0 && index < kSlots ? m_starSprites[index] : nullptr;
}

void CChallengeFinsihInfo::InitTeamsInfo()
{
    const Profile::TProfileInfo& local = m_championship->GetLocalProfile();
    const Profile::TProfileInfo& rival = m_championship->GetVisitorProfile();
    SetText(m_teamName, local.teamName);
    SetText(m_rivalName, rival.teamName);
    PlaceShield(m_shield1, local);
    PlaceShield(m_shield2, rival);
    const CMatch* match = m_championship->GetMatch();
    // A competition without a match shows 0 for both sides.
    SetText(m_goals1, std::to_string(match != nullptr ? match->GetSummary().homeGoals : 0));
    SetText(m_goals2, std::to_string(match != nullptr ? match->GetSummary().rivalGoals : 0));
}

void CChallengeFinsihInfo::InitStars()
{
    // Clamped to 0 to 3 so that it can serve as a count of star sprites.
    m_previousBest = std::max(0, std::min(_LastStars(), kSlots));
    for (int i = 0; i < kSlots; ++i)
    {
        kengine::Node* star = m_starSprites[i];
        if (star == nullptr)
            continue;
        // Stars from earlier attempts are visible from the start; the new ones stay hidden until
        // FillStars reaches them. With a previous best of 1, sprite 0 shows and sprites 1 and 2
        // wait.
        star->setVisible(i < m_previousBest);
        if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(star))
            rgba->setOpacity(255);
    }
    // Once the condition is met the label is the heading of the stars; otherwise it tells the
    // player the condition. An ordinary challenge without a definition leaves the label untouched.
    if (_IsPast())
        SetText(m_starsLbl, cs::Localized("##IDS_DES_STARS##"));
    else if (m_eventChallenge != nullptr)
        SetText(m_starsLbl, m_eventChallenge->GetCondLbl());
    else if (const CChallengeDef* def = m_challenge->GetChallengeDef())
        SetText(m_starsLbl, CChampionshipDef::GetConditionLabel(static_cast<CChampionshipDef::ECondition>(def->GetCond()),
                                                                def->GetCondVal()));
}

// Fills the three reward rows from the pay record and works out which stars are new. The order
// matters: the experience row is written last because its amount includes what InitRewardStar
// returns for each new star.
void CChallengeFinsihInfo::InitRewards()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const CGamePlayerData* playerData = player != nullptr ? player->GetPlayerData() : nullptr;
    const CLeagueDef* league = playerData != nullptr ? playerData->GetLeagueDef() : nullptr;
    // The match was paid with its outcome: the screen shows what was given.
    const CChampionship::SMatchPay& pay = m_championship->GetMatchPay();
    // An unpaid match is just logged; the rows still show whatever amounts the record holds.
    if (!pay.given)
        VexaLogger("WARN", "CChallengeFinsihInfo: the match was not paid");

    // Attendance and ticket price feed the text in brackets and nothing else. The coin amount
    // itself is pay.coins and is not recomputed here, and without a league the price reads as 0.
    const int attendance = m_championship->GetMatAssistance();
    const float price = league != nullptr ? league->GetMTValue() : 0.0f;
    m_coinsReward = pay.coins;
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    const std::string people = Utils::FormatNumber(attendance, false);
    const std::string attendances =
        texts != nullptr ? texts->Localize("##IDS_ATTENDANCES##", people) : people;
    InitReward(kCoinsItem, m_coinsReward, 0, " (" + attendances + " x " + Utils::FormatNumber(price) + ")");
    InitReward(kPrestigeItem, pay.prestige, 1, "");
    m_membersLost = pay.membersLost;
    m_matchResult = pay.result;
    const CPlayerDef* rules = content != nullptr ? content->GetPlayerDef() : nullptr;
    int experience = 0;
    // Any result other than a win or a draw takes the lose reward; without the player rules the
    // base is 0 and just the star experience counts.
    if (rules != nullptr)
        experience = m_matchResult == CGameCmdGiveChallengeReward::eWon    ? rules->matchWinReward
                     : m_matchResult == CGameCmdGiveChallengeReward::eDraw ? rules->matchDrawReward
                                                                           : rules->matchLoseReward;

    m_previousBest = std::max(0, std::min(_LastStars(), kSlots));
    const int earned = m_eventChallenge != nullptr ? m_eventChallenge->GetStarsWon() : m_challenge->GetStarsEarned();
    // The earned count is capped at 3 before subtracting, and a result below the previous best
    // gives 0 rather than a negative count. Earned 3 over a best of 1 gives 2 new stars; earned 1
    // over a best of 2 gives none.
    m_newStars = std::max(0, std::min(earned, kSlots) - m_previousBest);
    // Sized before the loop because InitRewardStar writes its star number by index.
    m_newStarNumbers.assign(static_cast<size_t>(m_newStars), 0);
    // Runs over all three slots, not just the new stars, so that the unused bonus rows get hidden
    // too. A base of 50 with star bonuses of 10 and 20 makes 80.
    for (int i = 0; i < kSlots; ++i)
        experience += InitRewardStar(i);
    m_experience = experience;
    InitReward(kExperienceItem, experience, 2, "");
}

// Prepares the bonus row for the new star at this index and returns that star's experience. The
// experience counts even when the layout has no row to show it.
int CChallengeFinsihInfo::InitRewardStar(int index)
{
    CRewardStarsSlot* slot = GetStarSlot(index);
    if (slot != nullptr)
        slot->setVisible(false);
    if (index >= m_newStars)
        return 0;
    // Turns a position among the new stars into the star's own number: with a previous best of 1,
    // index 0 is star 2 and index 1 is star 3.
    const int star = index + m_previousBest + 1;
    m_newStarNumbers[static_cast<size_t>(index)] = star;
    if (m_eventChallenge != nullptr)
    {
        int itemId = 0;
        int amount = 0;
        int experience = 0;
        m_eventChallenge->GetStarReward(star, itemId, amount, experience);
        // An event star without an item shows no bonus row.
        if (slot != nullptr && itemId != 0)
        {
            InitComponent(slot, CRewardStarsSlot::SRSSInitInfo(itemId, amount, star));
            // Filled but kept hidden: FillStars makes the row visible when its star is reached.
            slot->setVisible(false);
        }
        return experience;
    }
    const CChallengeDef* def = m_challenge->GetChallengeDef();
    if (def == nullptr)
        return 0;
    if (slot != nullptr)
    {
        InitComponent(slot, CRewardStarsSlot::SRSSInitInfo(def->GetStarCondRewId(star),
                                                           def->GetStarCondRewVal(star), star));
        slot->setVisible(false);
    }
    return def->GetStarCondRewXP(star);
}

void CChallengeFinsihInfo::InitReward(int itemId, int amount, int slot, const std::string& text)
{
    CRewardSlot* row = GetRewardSlot(slot);
    if (row == nullptr)
        return;
    // Hidden first, so a row whose item has no definition stays out of sight after the early
    // return.
    row->setVisible(false);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (content == nullptr || content->FindDefinition<CItemDef>(itemId) == nullptr)
        return;
    CRewardSlot::TRSInitInfo reward(amount, itemId);
    reward.text = text;
    InitComponent(row, reward);
    // OnResultAnim shows the row when its turn comes.
    row->setVisible(false);
}

// One step of the reward stage: shows the row at m_rewardIndex and comes back here when its
// animation ends. Three filled rows take four calls, the fourth finding no row and moving on to
// the stars.
void CChallengeFinsihInfo::OnResultAnim()
{
    if (!m_initialised)
        return;
    CRewardSlot* slot = GetRewardSlot(m_rewardIndex);
    // A missing or uninitialised row ends the reward stage just as running past the last one does.
    if (slot != nullptr && slot->IsInitialised())
    {
        // Advanced before the row is animated, because without a timeline the method calls itself
        // straight away; with the old index it would show the same row without end.
        ++m_rewardIndex;
        if (CSoundMgr* sound = CSoundMgr::GetInstance())
            sound->PlayEffectSound(CSoundMgr::FX_REWARD, false);
        slot->setVisible(true);
        if (HasTimeline(slot, kDefaultTimeline))
            slot->RunAnimation(kDefaultTimeline, this, static_cast<kengine::SEL_CallFunc>(&CChallengeFinsihInfo::OnResultAnim));
        else
            OnResultAnim();
        return;
    }
    // When the condition was not met the chain stops here, and the screen waits for the finish
    // button.
    if (m_championship != nullptr && _IsPast())
    {
        m_starIndex = 0;
        FillStars();
    }
}

// One step of the star stage, called again at the end of each star's timeline. It lights the
// star's sprite and shows its bonus row together.
void CChallengeFinsihInfo::FillStars()
{
    if (!m_initialised)
        return;
    if (m_starIndex < m_newStars)
    {
        // The two numbers differ: index picks the bonus row, which fills from the first slot,
        // while star picks the sprite and the timeline. For star 3 as the second new star, that is
        // row 1, sprite 2 and "estrella3".
        const int index = m_starIndex++;
        const int star = m_newStarNumbers[static_cast<size_t>(index)];
        if (kengine::Node* sprite = GetStarSprite(star - 1))
            sprite->setVisible(true);
        // A star whose bonus row was never initialised, such as an event star without an item,
        // still gets its sprite and timeline.
        if (CRewardStarsSlot* slot = GetStarSlot(index))
            if (slot->IsInitialised())
            {
                slot->setVisible(true);
                // The row's animation has no callback; the star's own timeline below sets the
                // pace, so the chain advances once per star.
                if (HasTimeline(slot, kDefaultTimeline))
                    slot->RunAnimation(kDefaultTimeline);
            }
        const std::string timeline = "estrella" + std::to_string(star);
        if (HasTimeline(this, timeline.c_str()))
            RunAnimation(timeline.c_str(), this, static_cast<kengine::SEL_CallFunc>(&CChallengeFinsihInfo::FillStars));
        else
            FillStars();
        return;
    }
    // Reached when no new star is left. The new stars were worked out against the former score
    // during Init, so updating it now does not disturb the reveal. _Leave makes the same call for
    // a player who goes before the chain ends.
    _UpdateLastStarScore();
}

bool CChallengeFinsihInfo::_IsPast() const
{
    if (m_eventChallenge != nullptr)
        return m_eventChallenge->IsPast();
    return m_challenge != nullptr && m_challenge->IsPast();
}

// The star score before this match is taken into account, unclamped; callers limit it to the range
// of the slots.
int CChallengeFinsihInfo::_LastStars() const
{
    if (m_eventChallenge != nullptr)
        return m_eventChallenge->GetLastStars();
    return m_challenge != nullptr ? m_challenge->GetLastStarScore() : 0;
}

void CChallengeFinsihInfo::_UpdateLastStarScore()
{
    if (m_eventChallenge != nullptr)
        m_eventChallenge->UpdateLastStarScore();
    else if (m_challenge != nullptr)
        m_challenge->UpdateLastStarScore();
}

void CChallengeFinsihInfo::OnFinish(kengine::Object*, unsigned int)
{
    if (!m_initialised)
        return;
    // With members lost, the first press opens the popup and the second one leaves; with none
    // lost, the first press leaves.
    if (!m_membersPopupShown && m_membersLost >= 1)
    {
        // Set before the popup is created, so a press after that goes on to leave whether or not
        // the popup could be shown. If it cannot be, this same press falls through to the pop
        // below.
        m_membersPopupShown = true;
        CGameScene* hub = cs::Hub();
        CMembersLostPopup* popup = hub != nullptr ? CBaseCCBLayer::CreateAndInit<CMembersLostPopup>(
                                                        nullptr, CMembersLostPopup::TPopupInitInfo(m_membersLost, false))
                                                  : nullptr;
        if (popup != nullptr)
        {
            hub->PushLayer(popup, false);
            return;
        }
    }
    if (CGameScene* hub = cs::Hub())
        hub->PopLayer(this);
}

void CChallengeFinsihInfo::onExit()
{
    // The base class goes first; m_initialised is still true here when the layer leaves the stage
    // without having been ended.
    CBaseCCBLayer::onExit();
    // Leaving by any road (finish, home, a scene change) ends the match once per showing.
    if (m_initialised && !m_left)
        _Leave();
}

void CChallengeFinsihInfo::_Leave()
{
    // Set before anything else, so that an onExit or End triggered by the steps below cannot run
    // them a second time.
    m_left = true;
    if (m_championship == nullptr)
        return;
    // Applies to ordinary challenges; an event challenge leaves m_challenge null and skips this.
    if (m_challenge != nullptr)
        m_challenge->RotateStrategy();
    _UpdateLastStarScore();
    CSceneLayer::m_events[CSceneLayer::TTutoEvents::eChallengeInfoLeft](this);
    // Resolving the match comes last because the calls above still work on the competition, and
    // the event's listeners receive a screen whose pointers are still set.
    if (CMatchMgr* matches = CMatchMgr::GetInstance())
        matches->ResolveMatch();
}

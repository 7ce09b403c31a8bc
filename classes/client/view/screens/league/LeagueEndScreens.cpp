/*
 * Runs the league's closing screens: the popup for playing a match at once, the result of a match
 * day, the final place and the count of league points. The screens read the current league through
 * the leaguescreens helpers and cope with a missing league by showing defaults. The final-place
 * popup pops itself and opens the points popup with the same position, from which each works out
 * the reward separately. The points popup then counts frame by frame, shows at most one promotion
 * or relegation, and leaves the league when accepted. Layout nodes are bound by name and several
 * buttons get their handlers by name too.
 */
#include "view/screens/league/LeagueEndScreens.h"

#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "data/DataServices.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/SharedProfileData.h"
#include "data/TeamData.h"
#include "logic/GameCmdMgr.h"
#include "logic/LeagueMgr.h"
#include "logic/MatchMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdLeague.h"
#include "logic/match/Match.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/finish/ResultPanels.h"
#include "view/screens/social/MembersLostPopup.h"

#include "kengine/ControlButton.h"
#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>

namespace ls = leaguescreens;

namespace
{
// Indexed by league type, 0 to 4, in the same order as kLeagueNames. Callers check or clamp the
// type before they index.
const char* const kCupFrames[] = {"grpEsp_iconstandardleague@2x.png", "grpEsp_iconbronzeleague@2x.png",
                                  "grpEsp_iconsilverleague@2x.png", "grpEsp_icongoldleague@2x.png",
                                  "grpEsp_icondiamondleague@2x.png"};
const char* const kLeagueNames[] = {"##IDS_LEAGUE_RESULTS_LEAGUE_BASIC##", "##IDS_LEAGUE_RESULTS_LEAGUE_BRONZE##",
                                    "##IDS_LEAGUE_RESULTS_LEAGUE_SILVER##", "##IDS_LEAGUE_RESULTS_LEAGUE_GOLD##",
                                    "##IDS_LEAGUE_RESULTS_LEAGUE_DIAMOND##"};

std::string Num(int value)
{
    return std::to_string(value);
}

// A type outside 0 to 4 gives an empty text, so a label for a tier that does not exist stays
// blank.
std::string TierName(int type)
{
    return type >= 0 && type <= 4 ? CSceneLayer::Localized(kLeagueNames[type]) : std::string();
}

void AddFrame(kengine::Node* holder, const char* frame)
{
    if (holder == nullptr || frame == nullptr)
        return;
    // An unknown frame name yields no sprite, and the holder is then left as it was.
    if (kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(frame))
        holder->addChild(sprite);
}

void Empty(kengine::Node* holder)
{
    if (holder != nullptr)
        holder->removeAllChildrenWithCleanup(true);
}

// Without a team the quality counts as 0, so the power labels still show a number.
int Quality(const CTeamData* team)
{
    return team != nullptr ? CTeamData::GetTeamQuality(team, false, false).GetTotal() : 0;
}

// Null covers both an unknown id and a definition that is no league, so callers need one check
// before using a neighbouring league.
const CLeagueDef* LeagueDef(int id)
{
    return dynamic_cast<const CLeagueDef*>(CDataServices::FindDefinition(id));
}

// Looks up the points for a zero-based final place in the current league's definition. The result
// can be negative, which the popups present as a penalty; without a league it is 0.
int Reward(int position)
{
    const CLeagueData* league = ls::Record();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    return def != nullptr ? def->GetPointsReward(position) : 0;
}

void Pop(CBaseCCBLayer* layer)
{
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(layer);
}

// Gives the handler when the layout asks for the wanted name and null for another name, which lets
// each screen's resolver be a single line.
kengine::SEL_ControlHandler Resolve(const char* name, const char* wanted, kengine::SEL_ControlHandler handler)
{
    return layoutmembers::Is(name, wanted) ? handler : nullptr;
}
} // namespace

// ---------------------------------------------------------------- match hour popup

CSelectMatchHour::~CSelectMatchHour()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CSelectMatchHour::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("ItemButton", &CSelectMatchHour::m_item, eSub),
        Member("closeButton", &CSelectMatchHour::m_close),
        Member("title", &CSelectMatchHour::m_title),
        Member("text", &CSelectMatchHour::m_text),
    };
    return &kMembers;
}

bool CSelectMatchHour::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSHInitInfo*>(&info);
    // The slot is kept while the popup shows: a list cleared under the popup hands it back.
    m_slot = record != nullptr ? record->slot : nullptr;
    // This hold is paired with the release in End.
    if (m_slot != nullptr)
        m_slot->retain();
    m_home = record != nullptr ? record->home : -1;
    m_away = record != nullptr ? record->away : -1;
    m_hiding = m_playAfterHide = false;
    RunAnimation("salir");
    // The popup's buttons lead to Hide and not straight to Pop, so that the hide animation plays
    // before the layer goes.
    InitComponent(m_close, CCustomButton::TCustomButtonInitInfo(
                               this, "", static_cast<kengine::SEL_ControlHandler>(&CSelectMatchHour::OnCloseHourPressed)));
    if (m_item != nullptr)
    {
        CItemsButton::SBTInitInfo button(this, "##IDS_BT_PLAY_NOW##",
                                         static_cast<kengine::SEL_ControlHandler>(&CSelectMatchHour::OnPlayNowPressed));
        button.itemId = kHourToken;
        // The price shown matches the check in OnPlayNowPressed, which asks for at least one
        // token; the two have to change together.
        button.price = 1;
        InitComponent(m_item, button);
    }
    SetLocalizedText(m_title, "##IDS_MATCH_HOUR_CHANGE_TEXT##");
    SetLocalizedText(m_text, "##IDS_MATCH_HOUR_CHANGE_DESC##");
    return IsInitialised();
}

// The check makes a second call harmless to the slot: the destructor calls End again, and the slot
// must be released once for its one retain in Init.
void CSelectMatchHour::End()
{
    if (!IsInitialised())
        return;
    if (m_slot != nullptr)
        m_slot->release();
    m_slot = nullptr;
    CBaseCCBLayer::End();
}

// Starts the hide animation and remembers what follows it. The first choice wins: while m_hiding
// is set, a press on the other button is ignored and cannot change m_playAfterHide.
void CSelectMatchHour::Hide(bool playAfter)
{
    if (m_hiding)
        return;
    m_hiding = true;
    m_playAfterHide = playAfter;
    // A layout without the hide timeline hides at once.
    if (GetCCBAnimationMgr() == nullptr)
    {
        // m_hiding is already set here, so the direct call passes the guard in OnHidden just as
        // the animation's callback does.
        OnHidden();
        return;
    }
    RunAnimation("ocultarse", this, static_cast<kengine::SEL_CallFunc>(&CSelectMatchHour::OnHidden));
}

void CSelectMatchHour::OnHidden()
{
    if (!m_hiding)
        return;
    // Cleared before going on, so a repeated callback neither closes the popup nor starts the
    // match twice.
    m_hiding = false;
    if (m_playAfterHide)
        OnPlayMatchNow();
    else
        OnClosePopup();
}

void CSelectMatchHour::OnCloseHourPressed(kengine::Object*, unsigned int)
{
    Hide(false);
}

void CSelectMatchHour::OnClosePopup()
{
    Pop(this);
}

// Checks the token first and the tickets second, and hides the popup only when both suffice or the
// player accepts the ticket warning. Nothing is spent here; the slot's PlayMatchNow is called
// after the hide. With 2 tickets and a cost of 3 the warning opens, with 3 it does not. Without a
// league definition the ticket check is skipped.
void CSelectMatchHour::OnPlayNowPressed(kengine::Object*, unsigned int)
{
    const CGamePlayerData* player = ls::Player();
    if (player == nullptr || player->GetItemAmount(kHourToken) < 1)
    {
        CListPopUp::OpenShopItemList(Localized("##IDS_RES_CAMBIOHORA_NAME##"), 2, 6, 2);
        return;
    }
    const CLeagueData* league = ls::Record();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    if (def != nullptr && player->GetTickets() < def->GetTicketsCost())
    {
        CConfirmationPopup::TBPInitInfo warning;
        warning.title = Localized("##IDS_WARNING_HEADER##");
        warning.text = Localized("##IDS_NO_TICKETS_PLAYNOW##");
        // The roles are swapped on purpose of the answer: accept means going back and cancel means
        // continuing, which is why OnTicketsWarning looks for false.
        warning.acceptText = "##IDS_BT_BACK##";
        warning.cancelText = "##IDS_BT_CONTINUE##";
        Await(CConfirmationPopup::AddPopUp(warning), this, &CSelectMatchHour::OnTicketsWarning);
        return;
    }
    Hide(true);
}

// Continues only on a succeeded answer of false, the "continue" button. A failed wait, a result of
// another type or a true answer leaves the popup open as it is.
void CSelectMatchHour::OnTicketsWarning(CVexaLatentObject* latent)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(latent);
    if (answer != nullptr && answer->IsSucceeded() && !answer->GetResult())
        Hide(true);
}

// Pop can end this popup, and End releases its hold on the slot. The slot is therefore copied to a
// local and retained before the Pop, and after it no member is touched; the extra hold is given
// back once the match has been started.
void CSelectMatchHour::OnPlayMatchNow()
{
    CLeagueDayPlaySlot* slot = m_slot;
    if (slot != nullptr)
        slot->retain();
    Pop(this);
    // A slot given back to its cache meanwhile plays nothing.
    if (slot != nullptr)
    {
        if (slot->IsInitialised())
            slot->PlayMatchNow();
        slot->release();
    }
}

// ---------------------------------------------------------------- match result

bool CFinishLeagueResultRow::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    SetText(m_first, record != nullptr ? record->first : "-");
    SetText(m_second, record != nullptr ? record->second : "-");
    // A missing record counts as the home row, with "-" in place of both scores.
    SetLocalizedText(m_caption, record == nullptr || record->home ? "##IDS_LAB_MATCH_RES_HOME##"
                                                                  : "##IDS_LAB_MATCH_RES_AWAY##");
    return IsInitialised();
}

const CBaseCCBLayer::TMemberTable* CFinishLeagueResultRow::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("ganaste_lbl", &CFinishLeagueResultRow::m_caption),
        Member("resultado1_lbl", &CFinishLeagueResultRow::m_first),
        Member("resultado2_lbl", &CFinishLeagueResultRow::m_second),
    };
    return &kMembers;
}

const CBaseCCBLayer::TMemberTable* CFinishLeagueResults::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("ganaste_lbl", &CFinishLeagueResults::m_caption),
        Member("resultRow1", &CFinishLeagueResults::m_row1, eSub),
        Member("resultRow2", &CFinishLeagueResults::m_row2, eSub),
    };
    return &kMembers;
}

// Fills two rows: the match just played, from the record, and the other fixture against the same
// rival, from the league's stored results. The second row keeps "-" on both sides until that
// fixture has been played.
bool CFinishLeagueResults::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TInitInfo*>(&info);
    SetLocalizedText(m_caption, "##IDS_GEN_LAB_MATCH_RESULT##");
    CFinishLeagueResultRow::TInitInfo first;
    first.home = true;
    first.first = Num(record != nullptr ? record->homeGoals : 0);
    first.second = Num(record != nullptr ? record->awayGoals : 0);
    InitComponent(m_row1, first);
    CFinishLeagueResultRow::TInitInfo second;
    second.home = false;
    second.first = "-";
    second.second = "-";
    const CLeagueData* league = ls::Record();
    const int me = ls::LocalClub(league);
    // The league pointer is not checked again here: the line relies on LocalClub giving a negative
    // index when there is no league.
    const int rival = me >= 0 ? league->GetOpponnent(league->GetDay(), me) : -1;
    // The pair is passed with the rival first, and the goals are shown in the stored order. If
    // homeGoals is 3 and awayGoals is 1, the row reads 3 and 1 under the away caption, without
    // being turned round to the player's side.
    if (rival >= 0 && league->GetResult(rival, me).played)
    {
        second.first = Num(league->GetResult(rival, me).homeGoals);
        second.second = Num(league->GetResult(rival, me).awayGoals);
    }
    InitComponent(m_row2, second);
    // Initialising this panel also reaches outside it, by resolving the match in the match
    // manager. CFinishLeagueLayer reads the score, the pay and both teams before it initialises
    // the panel; keep that order.
    if (CMatchMgr* matches = CMatchMgr::GetInstance())
        matches->ResolveMatch();
    return IsInitialised();
}

CFinishLeagueLayer::~CFinishLeagueLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishLeagueLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelJornada", &CFinishLeagueLayer::m_day),
        Member("CCBResultadoTop", &CFinishLeagueLayer::m_shields, eSub),
        Member("CCBFileResultadoDoble", &CFinishLeagueLayer::m_results, eSub),
        Member("btn_finish", &CFinishLeagueLayer::m_finish),
        Member("rewards", &CFinishLeagueLayer::m_rewards, eSub),
    };
    return &kMembers;
}

// The layout's "OnFinish" control is connected here, so the button's initialisation in Init passes
// no handler of its own.
kengine::SEL_ControlHandler CFinishLeagueLayer::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    return Resolve(name, "OnFinish", static_cast<kengine::SEL_ControlHandler>(&CFinishLeagueLayer::OnFinishPressed));
}

bool CFinishLeagueLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // This layer keeps its own flag, which End and onEnter test, and sets it as soon as the base
    // Init has succeeded.
    m_initialised = true;
    m_finished = false;
    m_membersShown = false;
    const CLeagueData* league = ls::Record();
    CLeague* competition = ls::League();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    const int day = league != nullptr ? league->GetDay() : 0;
    // The day is counted from 0, so day 0 is shown as 1; the log line below adds the same 1.
    SetText(m_day, Localized("##IDS_WTT_JOR_2##", Num(day + 1)));
    const CMatch* match = competition != nullptr ? competition->GetMatch() : nullptr;
    const int homeGoals = match != nullptr ? match->GetScore(true) : 0;
    const int awayGoals = match != nullptr ? match->GetScore(false) : 0;
    const int attendance = competition != nullptr ? competition->GetMatAssistance() : 0;
    const float coinValue = def != nullptr ? def->GetMTValue() : 0.0f;
    // The league pays the match with its result (CLeague::OnMatchFinishedEventCB): shown here.
    const CChampionship::SMatchPay pay = competition != nullptr ? competition->GetMatchPay() : CChampionship::SMatchPay();
    // A missing pay is logged and the screen goes on with the values of the pay record as they
    // stand.
    if (!pay.given)
        VexaLogger("WARN", "CFinishLeagueLayer: the match has no pay");
    m_coins = pay.coins;
    m_prestige = pay.prestige;
    m_result = pay.result;
    m_points = pay.leaguePoints;
    m_membersLost = pay.membersLost;
    // The brackets explain the sum as attendance times the value per head, but nothing is
    // multiplied here: the total is the pay's own coin figure, and only the two factors are read
    // separately.
    const std::string coinsText = Utils::FormatNumber(m_coins, false) + " (" +
                                  Localized("##IDS_ATTENDANCES##", Utils::FormatNumber(attendance, false)) + " x " +
                                  Utils::FormatNumber(coinValue) + ")";
    // Rows are added only after the panel has been initialised successfully, because AddItem needs
    // its list. The coins bring their own text; the other two pass an empty one and show the
    // amount with the item's name.
    if (InitComponent(m_rewards, CBaseCCBLayer::TCCBInitInfo()))
    {
        m_rewards->AddItem(kCoinsItem, m_coins, coinsText);
        m_rewards->AddItem(kPrestigeItem, m_prestige, "");
        m_rewards->AddItem(kLeaguePointsItem, m_points, "");
    }
    InitShields(homeGoals, awayGoals);
    CFinishLeagueResults::TInitInfo results;
    results.homeGoals = homeGoals;
    results.awayGoals = awayGoals;
    InitComponent(m_results, results);
    InitButton(m_finish, Localized("##IDS_BT_FINISH##").c_str(), nullptr);
    VexaLogger("INFO", "CFinishLeagueLayer: day %d, %d-%d, %d coins, %d league points", day + 1, homeGoals, awayGoals,
               m_coins, m_points);
    return IsInitialised();
}

// Describes the rival from the league's player list and the strengths from the competition's two
// teams. Without a rival the names and shield stay empty, while goals and power are still filled
// in. The home goals go in as the player's own, and the local team's quality as the player's
// power, so score and power refer to the same side.
void CFinishLeagueLayer::InitShields(int homeGoals, int awayGoals)
{
    const CLeagueData* league = ls::Record();
    const int me = ls::LocalClub(league);
    const int rival = me >= 0 ? league->GetOpponnent(league->GetDay(), me) : -1;
    CFinishInfoShields::TFISInitInfo shields;
    if (rival >= 0)
    {
        const CLeagueData::TPlayer& club = league->GetPlayers()[static_cast<std::size_t>(rival)];
        shields.rivalName = club.nick;
        shields.rivalUserId = club.userId;
        shields.rivalMainDataId = club.dataId;
        shields.rivalTeamName = club.teamName;
        shields.rivalShield = club.shieldItems;
    }
    shields.ownGoals = homeGoals;
    shields.rivalGoals = awayGoals;
    const CLeague* competition = ls::League();
    shields.ownPower = competition != nullptr ? Quality(competition->GetLocalTeam()) : 0;
    shields.rivalPower = competition != nullptr ? Quality(competition->GetVisitorTeam()) : 0;
    InitComponent(m_shields, shields);
}

// The flag is cleared before the base End, so the later call from the destructor finds nothing
// left to do.
void CFinishLeagueLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    CBaseCCBLayer::End();
}

// The lost members are announced when the screen enters, after Init has read the pay. Entering can
// happen more than once, so m_membersShown limits the popup to one per Init; it is set even when
// nobody was lost.
void CFinishLeagueLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_membersShown || !m_initialised)
        return;
    m_membersShown = true;
    if (m_membersLost > 0)
        OpenLayer<CMembersLostPopup>(CMembersLostPopup::TPopupInitInfo(m_membersLost, false));
}

void CFinishLeagueLayer::OnFinishPressed(kengine::Object*, unsigned int)
{
    // The rewards came with the match's result; the screen leaves once.
    if (m_finished)
        return;
    m_finished = true;
    Pop(nullptr);
}

CHeaderCompMain::THeaderDisplayInfo CFinishLeagueLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_LAB_MATCH_RES##"));
}

// ---------------------------------------------------------------- end of the league

CFinishLeaguePopup::~CFinishLeaguePopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFinishLeaguePopup::GetMemberTable() const
{
    typedef CFinishLeaguePopup C;
    static const TMemberTable kMembers = {
        Member("CCLabelTitulo", &C::m_title),
        Member("CCLabelEnhorabuena", &C::m_congratulation),
        Member("CCLabelPuesto", &C::m_position),
        Member("CCLabelPuestoth", &C::m_positionTh),
        Member("CCLabelRecompensa", &C::m_reward),
        Member("CCLabelRecompensa1", &C::m_reward1),
        Member("CCLabelRecompensa2", &C::m_reward2),
        Member("CCNodeIconReco2", &C::m_rewardIcon),
        Member("CCNodePrimeros", &C::m_podium),
        Member("CCNodeMedio", &C::m_middle),
        Member("CCNodeUltimos", &C::m_last),
        Member("nodeTop", &C::m_top),
        Member("shinePosit", &C::m_glows, 0),
        Member("cineticLinePost", &C::m_glows, 1),
        Member("shineRec", &C::m_glows, 2),
        Member("playbtn", &C::m_play),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CFinishLeaguePopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    return Resolve(name, "onPlay", static_cast<kengine::SEL_ControlHandler>(&CFinishLeaguePopup::OnContinuePressed));
}

bool CFinishLeaguePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TLPInitInfo*>(&info);
    // Places count from 0. A negative or missing position becomes 0, which the labels show as
    // place 1.
    m_place = std::max(0, record != nullptr ? record->position : 0);
    // InitLabels and InitNodes both read m_place and m_points, so these are set before either
    // runs.
    m_points = Reward(m_place);
    InitButton(m_play, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    // The layout's colours are read once, before InitLabels can paint the labels red for a
    // penalty. Reading them at every Init would take that red for the normal colour of a reused
    // popup.
    if (!m_coloursRead)
    {
        kengine::LabelTTF* labels[] = {m_position, m_positionTh, m_reward1};
        for (int i = 0; i < 3; ++i)
            m_colours[i] = labels[i] != nullptr ? labels[i]->getColor() : ls::kWhite;
        m_coloursRead = true;
    }
    InitLabels();
    InitNodes();
    return IsInitialised();
}

// Writes the texts for the place and its reward. For place index 1 with 30 points, the position
// reads "2" and the reward "30" followed by the points' name. A negative reward switches the
// caption to the penalty text and turns the three labels red; otherwise their saved colours are
// put back.
void CFinishLeaguePopup::InitLabels()
{
    const int k = m_place;
    const int reward = m_points;
    if (m_title != nullptr)
        m_title->setString(Localized("##IDS_LIG_HEADER##"));
    SetText(m_reward1, Num(reward) + " " + Localized("##IDS_RES_PUNTOLIGA##"));
    const ls::EEndLook look = ls::EndLook(k, reward);
    SetLocalizedText(m_congratulation, look == ls::ePodium ? "##IDS_LIG_CHAMPIONS_LABEL##"
                                       : look == ls::eLast ? "##IDS_LIG_LOSER_LABEL##"
                                                           : "##IDS_LIG_MID_LABEL##");
    SetText(m_position, Num(k + 1));
    SetLocalizedText(m_positionTh, ls::OrdinalId(k));
    SetLocalizedText(m_reward, reward < 0 ? "##IDS_LIG_PEN##" : "##IDS_LIG_REW##");
    kengine::LabelTTF* labels[] = {m_position, m_positionTh, m_reward1};
    for (int i = 0; i < 3; ++i)
        SetColour(labels[i], reward < 0 ? kengine::Color3B{247, 30, 27} : m_colours[i]);
    // The second reward belongs to place indices 0 to 2, so it is hidden from the fourth place on.
    Show(m_reward2, k <= 2);
    const CLeagueData* league = ls::Record();
    if (k <= 2 && league != nullptr)
    {
        // The pair holds an item id and a count: a count of 3 gives "x3" and the item's name. An
        // id that finds no item leaves the text empty.
        const std::pair<int, int> prize = league->GetReward(k);
        const auto* item = dynamic_cast<const CItemDef*>(CDataServices::FindDefinition(prize.first));
        SetText(m_reward2, item != nullptr ? "x" + Num(prize.second) + " " + Localized(item->GetName()) : "");
    }
}

// Chooses cup, place node, glow, timeline and sound from the league type and the look. The
// defaults describe a middle place; a podium or a last place overrides them. The last place
// changes the sound as well, while the podium keeps the good one.
void CFinishLeaguePopup::InitNodes()
{
    // Emptied first, so that a popup initialised again does not stack a second cup or prize icon
    // on the first.
    Empty(m_top);
    Empty(m_rewardIcon);
    const CLeagueData* league = ls::Record();
    const CLeagueDef* def = league != nullptr ? league->GetLeagueDef() : nullptr;
    // Without a definition the type is -1, which fails the range check below and shows no cup; 0
    // would wrongly pick the first frame.
    const int type = def != nullptr ? def->GetLeagueType() : -1;
    if (type >= 0 && type <= 4)
        AddFrame(m_top, kCupFrames[type]);
    const ls::EEndLook look = ls::EndLook(m_place, m_points);
    Show(m_podium, look == ls::ePodium);
    Show(m_middle, look == ls::eMiddle);
    // Tested on the points themselves, unlike the two nodes above, which follow the look.
    Show(m_last, m_points < 0);
    kengine::Color3B glow{200, 200, 200};
    const char* timeline = "medios";
    const char* sound = "FX_LEAGUE_END_GOOD";
    if (look == ls::ePodium)
    {
        const std::pair<int, int> prize = league != nullptr ? league->GetReward(m_place) : std::make_pair(-1, 0);
        const auto* item = dynamic_cast<const CItemDef*>(CDataServices::FindDefinition(prize.first));
        kengine::Node* icon = item != nullptr ? item->GetRewIcon() : nullptr;
        // The icon is added as a child of the holder, so emptying the holder in End or in a later
        // InitNodes removes it.
        if (icon != nullptr && m_rewardIcon != nullptr)
            m_rewardIcon->addChild(icon);
        glow = kengine::Color3B{87, 146, 229};
        timeline = "primeros";
    }
    else if (look == ls::eLast)
    {
        glow = kengine::Color3B{247, 34, 34};
        timeline = "ultimo";
        sound = "FX_LEAGUE_END_BAD";
    }
    for (kengine::Sprite* sprite : m_glows)
        SetColour(sprite, glow);
    RunAnimation(timeline);
    if (CSoundMgr* sounds = CSoundMgr::GetInstance())
        sounds->PlayEffectSound(sound, false);
}

// The holders are emptied while the popup still counts as initialised; after the base End the
// check above turns a repeated call away.
void CFinishLeaguePopup::End()
{
    if (!IsInitialised())
        return;
    Empty(m_rewardIcon);
    Empty(m_top);
    CBaseCCBLayer::End();
}

void CFinishLeaguePopup::OnContinuePressed(kengine::Object*, unsigned int)
{
    // The place is copied first because Pop can end this popup. The points popup is opened after
    // the Pop, and it takes the position rather than the points, which it looks up itself.
    const int place = m_place;
    Pop(nullptr);
    CFinishLeaguePointsPopup::TFLPInitInfo info;
    info.position = place;
    OpenLayer<CFinishLeaguePointsPopup>(info);
}

// ---------------------------------------------------------------- league points

CFinishLeaguePointsPopup::~CFinishLeaguePointsPopup()
{
    End();
}

// The entries with a lambda bind nodes inside m_bar: a plain pointer to a member of this class
// cannot name a field of a nested object. The cup indices run from left to right, with 2 as the
// middle cup, and SetSprites relies on that order.
const CBaseCCBLayer::TMemberTable* CFinishLeaguePointsPopup::GetMemberTable() const
{
    typedef CFinishLeaguePointsPopup C;
    static const TMemberTable kMembers = {
        Member("CCNodePrimeros", &C::m_podium),
        Member("CCNodeMedio", &C::m_middle),
        Member("CCNodeUltimos", &C::m_last),
        Member("nodeIzqNueva", &C::m_cups, 0),
        Member("nodeIzq", &C::m_cups, 1),
        Member("nodeTop", &C::m_cups, 2),
        Member("nodeDer", &C::m_cups, 3),
        Member("nodeDerNueva", &C::m_cups, 4),
        TMember{"CCSpriteMarcador", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.marker, n); }},
        TMember{"CCSpriteRedGreen", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.redGreen, n); }},
        TMember{"CCSpriteRed0", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.red0, n); }},
        TMember{"CCSpriteGreen0B", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.green0B, n); }},
        TMember{"CCSpriteGreenScale", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.green, n); }},
        TMember{"CCSpriteRedScale", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.red, n); }},
        TMember{"CCScale9SpriteBackBarra", [](CBaseCCBLayer* l, kengine::Node* n) { return layoutmembers::Bind(static_cast<C*>(l)->m_bar.back, n); }},
        Member("CCLabelTitulo", &C::m_title),
        Member("CCLabelCopaIzq", &C::m_cupLeft),
        Member("CCLabelCopaDer", &C::m_cupRight),
        Member("CCLabelCopaIzq2", &C::m_cupLeft2),
        Member("CCLabelCopaDer2", &C::m_cupRight2),
        Member("CCLabelPuntosMin", &C::m_min),
        Member("CCLabelPuntosMax", &C::m_max),
        Member("CCLabelPuntos", &C::m_points),
        Member("CCLabelRecompensa", &C::m_reward),
        Member("CCLabelEnhorabuena", &C::m_congratulation),
        Member("CCLabeLigaActual", &C::m_current),
        Member("aceptarbtn", &C::m_accept),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CFinishLeaguePointsPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    return Resolve(name, "onPlay",
                   static_cast<kengine::SEL_ControlHandler>(&CFinishLeaguePointsPopup::OnContinuePressed));
}

// Prepares the count but does not start it; onEnter schedules the updates. The count's reward and
// starting points come first, then the bounds, then the bar, as each step reads what the one
// before has set.
bool CFinishLeaguePointsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    const auto* record = dynamic_cast<const TFLPInitInfo*>(&info);
    const int place = std::max(0, record != nullptr ? record->position : 0);
    // A negative value means that no counting sound is playing.
    m_effect = -1;
    m_changed = false;
    const CLeagueData* league = ls::Record();
    // Stays the league that was played for as long as the popup lives. UpLeague and DownLeague
    // change the bounds and texts, not this pointer.
    m_def = league != nullptr ? league->GetLeagueDef() : nullptr;
    const CGamePlayerData* player = ls::Player();
    m_count = ls::TPointsCount();
    m_count.reward = Reward(place);
    // The count begins at the player's present points, and a missing player begins at 0.
    m_count.start = m_count.shown = player != nullptr ? player->GetLeaguePoints() : 0;
    const ls::EEndLook look = ls::EndLook(place, m_count.reward);
    Show(m_podium, look == ls::ePodium);
    Show(m_middle, look == ls::eMiddle);
    Show(m_last, m_count.reward < 0);
    InitButton(m_accept, Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
    if (m_accept != nullptr)
        m_accept->setEnabled(true);
    // SetPoints reads m_count.shown and writes m_lower and m_upper, so it belongs after the count
    // is filled and before the bar is drawn with those bounds.
    SetPoints(m_def);
    m_bar.Measure();
    const int type = m_def != nullptr ? m_def->GetLeagueType() : 0;
    m_bar.Draw(m_count.shown, m_lower, m_upper, m_def != nullptr ? m_def->GetRelegationPoints() : 0, type);
    SetLabels();
    SetSprites();
    return IsInitialised();
}

void CFinishLeaguePointsPopup::End()
{
    // The sound and the updates are stopped ahead of the initialised check, each under its own
    // flag, so they end even where the rest of the teardown has nothing to do.
    StopEffect();
    if (m_updating)
    {
        unscheduleUpdate();
        m_updating = false;
    }
    if (!m_initialised)
        return;
    m_initialised = false;
    ClearCups();
    CBaseCCBLayer::End();
}

// Schedules the updates unless the count has finished, so coming back to a completed popup starts
// nothing. m_updating records the schedule, and the places that unschedule clear it.
void CFinishLeaguePointsPopup::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!m_count.done)
    {
        scheduleUpdate();
        m_updating = true;
    }
}

// Stops updates and sound while the popup is off the stage. The count is kept, so a later onEnter
// goes on from the points already shown.
void CFinishLeaguePointsPopup::onExit()
{
    CBaseCCBLayer::onExit();
    if (m_updating)
    {
        unscheduleUpdate();
        m_updating = false;
    }
    StopEffect();
}

// Forgets the id after stopping, so the several callers can call it in turn without stopping a
// sound twice.
void CFinishLeaguePointsPopup::StopEffect()
{
    if (m_effect < 0)
        return;
    if (CSoundMgr* sounds = CSoundMgr::GetInstance())
        sounds->StopEffect(static_cast<unsigned int>(m_effect));
    m_effect = -1;
}

// Takes the bounds for the given league at the points shown now, and writes them under the bar.
// The league is a parameter because a promotion or relegation passes the neighbour while m_def
// stays.
void CFinishLeaguePointsPopup::SetPoints(const CLeagueDef* def)
{
    const ls::TBounds bounds = ls::LeagueBounds(def, m_count.shown, ls::LeagueRanking());
    m_lower = bounds.lower;
    m_upper = bounds.upper;
    SetText(m_min, Num(m_lower));
    SetText(m_max, Num(m_upper));
}

// Writes the texts for the state before a league change. The lowest tier has no name on the left,
// and the highest shows the player's ranking place on the right instead of a next league. The
// congratulation and the two outer cup names stay hidden or empty until UpLeague or DownLeague
// fills them.
void CFinishLeaguePointsPopup::SetLabels()
{
    const int type = m_def != nullptr ? m_def->GetLeagueType() : 0;
    if (m_title != nullptr)
        m_title->setString(Localized("##IDS_LEAGUE_RESULTS_HEADER##"));
    const CLeagueDef* previous = m_def != nullptr ? LeagueDef(m_def->GetPrevLeague()) : nullptr;
    const CLeagueDef* next = m_def != nullptr ? LeagueDef(m_def->GetNextLeague()) : nullptr;
    SetText(m_cupLeft, type != 0 && previous != nullptr ? Localized(previous->GetName()) : std::string());
    const ls::TRankingPlace place = ls::RankingPlace(ls::LeagueRanking(), m_count.shown);
    SetText(m_cupRight, type == 4 ? ls::RankingEnd(Localized("##IDS_RANK_HEADER##"), "", place)
                                  : next != nullptr ? Localized(next->GetName()) : std::string());
    SetText(m_points, Num(m_count.shown));
    Show(m_congratulation, false);
    SetLocalizedText(m_reward, "##IDS_LEAGUE_RESULTS_ACTUAL##");
    SetText(m_current, TierName(type));
    SetText(m_cupLeft2, "");
    SetText(m_cupRight2, "");
}

void CFinishLeaguePointsPopup::ClearCups()
{
    for (kengine::Node* cup : m_cups)
        Empty(cup);
}

void CFinishLeaguePointsPopup::SetSprites()
{
    ClearCups();
    // Clamped to the tiers that have a frame; without a definition the row is drawn for type 0.
    const int type = std::clamp(m_def != nullptr ? m_def->GetLeagueType() : 0, 0, 4);
    // Cup i of the row shows the tier type - 2 + i; beyond the diamond the shield of the club at
    // the player's place in the league ranking (none without a ranking).
    const CSharedProfileData* ranked = ls::RankingPlace(ls::LeagueRanking(), m_count.shown).profile;
    for (int i = 0; i < kCups; ++i)
    {
        // With type 0 the tiers are -2 to 2, so the first two holders stay empty. With type 4 they
        // are 2 to 6: three cups, the ranked club's shield at 5, and nothing at 6.
        const int tier = type - 2 + i;
        if (tier >= 0 && tier <= 4)
            AddFrame(m_cups[i], kCupFrames[tier]);
        else if (tier == 5 && ranked != nullptr && m_cups[i] != nullptr)
            m_cups[i]->addChild(CProfileMgr::CreateNode(ranked->GetProfileInfo().shieldItems));
    }
    // The lowest tier has no league to fall to, so its bar hides the red parts and shows the plain
    // green start instead.
    const bool zone = type != 0;
    Show(m_bar.red0, zone);
    Show(m_bar.red, zone);
    Show(m_bar.redGreen, zone);
    Show(m_bar.green0B, !zone);
}

// Advances the count by one frame, then refreshes what is shown. A finished count unschedules
// itself and stops its sound, and before counting begins nothing is redrawn. The player's data is
// not written here; the popup only shows the change.
void CFinishLeaguePointsPopup::update(float dt)
{
    if (m_count.Step(dt))
    {
        // The id is kept so that StopEffect can end this sound when the count finishes or the
        // popup leaves. The sign of the reward picks which of the two sounds plays.
        if (CSoundMgr* sounds = CSoundMgr::GetInstance())
            m_effect = static_cast<int>(
                sounds->PlayEffectSound(m_count.reward < 0 ? "FX_LEAGUE_POINTS_NEG" : "FX_LEAGUE_POINTS_POS", true));
    }
    if (m_count.done)
    {
        unscheduleUpdate();
        m_updating = false;
        StopEffect();
        return;
    }
    if (!m_count.counting)
        return;
    SetText(m_points, Num(m_count.shown));
    // The marker follows the points only strictly between the bounds. At or beyond one it stays
    // put, until a league change sets new bounds and places it again.
    if (m_lower < m_count.shown && m_count.shown < m_upper)
        m_bar.PlaceMarker(m_count.shown, m_lower, m_upper);
    // One league change per Init: after it the number and the marker go on within the new bounds,
    // but reaching another bound changes nothing more.
    if (m_changed)
        return;
    // Touching a bound is enough. With bounds of 100 and 200, a count of 200 goes up and a count
    // of 100 goes down.
    if (m_count.shown >= m_upper)
        UpLeague();
    else if (m_count.shown <= m_lower)
        DownLeague();
}

// Shows the promotion. In the highest tier, or without a next league, it returns before setting
// m_changed, and the bar keeps its bounds. From type 2 the current name becomes tier 3, with tier
// 2 on its left and tier 4 on its right.
void CFinishLeaguePointsPopup::UpLeague()
{
    const int type = m_def != nullptr ? m_def->GetLeagueType() : 0;
    if (type >= 4 || m_def == nullptr)
        return;
    const CLeagueDef* next = LeagueDef(m_def->GetNextLeague());
    if (next == nullptr)
        return;
    // The new bounds must be in place before the marker is set, because its position is worked out
    // from them.
    SetPoints(next);
    m_bar.PlaceMarker(m_count.shown, m_lower, m_upper);
    m_changed = true;
    RunAnimation("ligaSubir");
    Show(m_reward, false);
    Show(m_congratulation, true);
    SetLocalizedText(m_congratulation, "##IDS_LEAGUE_RESULTS_UP##");
    SetText(m_current, TierName(type + 1));
    SetText(m_cupLeft2, TierName(type));
    // From type 3 the promotion ends in the highest tier, which has no tier to its right, so the
    // name is empty.
    SetText(m_cupRight2, type <= 2 ? TierName(type + 2) : std::string());
    VexaLogger("INFO", "CFinishLeaguePointsPopup: promoted at %d points", m_count.shown);
}

// The counterpart of UpLeague. From type 2 the current name becomes tier 1, with tier 0 on the
// left and tier 2 on the right; from type 1 the left name is empty. Type 0 returns at once, as
// there is nothing below it.
void CFinishLeaguePointsPopup::DownLeague()
{
    const int type = m_def != nullptr ? m_def->GetLeagueType() : 0;
    if (type <= 0 || m_def == nullptr)
        return;
    const CLeagueDef* previous = LeagueDef(m_def->GetPrevLeague());
    if (previous == nullptr)
        return;
    SetPoints(previous);
    m_bar.PlaceMarker(m_count.shown, m_lower, m_upper);
    m_changed = true;
    RunAnimation("ligaBajar");
    Show(m_reward, false);
    Show(m_congratulation, true);
    SetLocalizedText(m_congratulation, "##IDS_LEAGUE_RESULTS_DOWN##");
    SetText(m_current, TierName(type - 1));
    SetText(m_cupLeft2, type >= 2 ? TierName(type - 2) : std::string());
    SetText(m_cupRight2, TierName(type));
    VexaLogger("INFO", "CFinishLeaguePointsPopup: relegated at %d points", m_count.shown);
}

// Asks to leave the league and keeps the popup open until the answer. The button is disabled
// first, so a second press cannot send another request while the first is pending. Without a
// league the press does nothing and the button stays usable.
void CFinishLeaguePointsPopup::OnContinuePressed(kengine::Object*, unsigned int)
{
    CLeague* league = ls::League();
    if (league == nullptr)
        return;
    if (m_accept != nullptr)
        m_accept->setEnabled(false);
    Await(league->ExitLeague(), this, &CFinishLeaguePointsPopup::OnLeagueExitCB);
}

void CFinishLeaguePointsPopup::OnLeagueExitCB(CVexaLatentObject* latent)
{
    // A null latent is treated like a failure, and logged with the code -1.
    if (latent != nullptr && latent->IsSucceeded())
    {
        Pop(nullptr);
        return;
    }
    // A failed leave says so and lets the player try again.
    VexaLogger("WARN", "CFinishLeaguePointsPopup: leaving the league failed (%d)",
               latent != nullptr ? latent->GetErrorCode() : -1);
    CErrorPopup::TBPInitInfo error;
    error.text = Localized("##IDS_ERROR_GARRAFAL##");
    error.buttonText = Localized("##IDS_BT_ACCEPT##");
    CErrorPopup::CreateAndAddPopUp(error);
    // Undoes the disabling in OnContinuePressed; without it a failed leave would leave the player
    // with no button to press.
    if (m_accept != nullptr)
        m_accept->setEnabled(true);
}

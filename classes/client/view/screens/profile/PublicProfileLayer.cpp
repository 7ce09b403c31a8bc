/*
 * Shows another club's profile by gathering it in stages and drawing it once the stages are done.
 * Init looks for a bot in the local league data first; otherwise a chain of awaited requests runs
 * from the profile through the optional favourite team and the blackboard to the optional
 * association, each callback starting the next. Both routes fill m_shown and meet in
 * InitFromShown, which writes the labels and decides which buttons work. Scene input stays locked
 * from the first request to the end of the chain, so a new exit from the chain has to call
 * _Loading(false). Duel, mail and block act on what the chain left in m_shown, m_profile and
 * m_blackboard.
 */
#include "view/screens/profile/PublicProfileLayer.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "content/PlayerDef.h"
#include "data/AssociationData.h"
#include "data/DataServices.h"
#include "data/DuelMgrData.h"
#include "data/FavoriteTeamData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/DuelMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/LeagueMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdSharedLoads.h"
#include "logic/commands/GameCmdSocial.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/prematch/MatchStatistics.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/profile/Trophies.h"
#include "view/screens/social/MailReader.h"

#include "kengine/Sprite.h"

#include <cjson/cJSON.h>

#include <algorithm>

namespace
{
// The cast turns a handler of a derived class into the engine's general handler type, which C++
// allows only for a member taking the same arguments. The handler is later called on the layer
// passed here, so both must belong to the same class.
template <class H> CCustomButton::TCustomButtonInitInfo ButtonOf(CPublicProfileLayer* layer, const char* title, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(layer, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

// Null when the content manager is missing. Callers then fall back on a default SDuelParams, or on
// a minimum level of 0, so the screen still works without definitions.
const CPlayerDef* PlayerDef()
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr ? content->GetPlayerDef() : nullptr;
}

CMainData* Main()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

// Shield end times are compared with this clock and built from it, so both sides of the comparison
// share one time base.
int ServerNow()
{
    return CDataServices::Now();
}

// Title and text are localisation keys, not finished text; they are translated here.
void Popup(const char* title, const char* text)
{
    CBasicPopup::TBPInitInfo popup;
    popup.title = CSceneLayer::Localized(title);
    popup.text = CSceneLayer::Localized(text);
    popup.buttonText = CSceneLayer::Localized("##IDS_BT_ACCEPT##");
    CBasicPopup::AddPopUp(popup);
}

void ErrorPopup()
{
    CErrorPopup::TBPInitInfo popup;
    popup.text = CSceneLayer::Localized("##IDS_ERROR_GARRAFAL##");
    CErrorPopup::CreateAndAddPopUp(popup);
}
} // namespace

// The arguments only choose which club to look up. The nick and ids shown later come from the
// record that is found, not from these values.
CPublicProfileLayer* CPublicProfileLayer::Open(const std::string& nick, const std::string& userId,
                                               const std::string& profileId)
{
    SPPInitInfo info;
    info.nick = nick;
    info.userId = userId;
    info.profileId = profileId;
    return OpenLayer<CPublicProfileLayer>(info);
}

CPublicProfileLayer::CPublicProfileLayer() = default;

// A virtual call in a destructor runs this class's own End, never an override further down. End
// returns at once if the layer is not initialised, so destroying a layer that was never set up
// does nothing here.
CPublicProfileLayer::~CPublicProfileLayer()
{
    End();
}

// Ties node names in the layout to fields of this class. The entries marked eSub are the ones that
// also go through InitComponent before use, and the three trophy entries fill one array by index.
const CBaseCCBLayer::TMemberTable* CPublicProfileLayer::GetMemberTable() const
{
    // Built once and shared by all instances: it holds pointers to members, not addresses inside
    // one layer, so it stays valid after the layer that first asked for it is gone.
    static const TMemberTable kMembers = {
        Member("teamNameLbl", &CPublicProfileLayer::m_teamName),
        Member("ligaLbl", &CPublicProfileLayer::m_league),
        Member("ptsLigaLbl", &CPublicProfileLayer::m_leaguePoints),
        Member("trofeosLbl", &CPublicProfileLayer::m_trophiesCaption),
        Member("nivelLbl", &CPublicProfileLayer::m_levelCaption),
        Member("nivelNumLbl", &CPublicProfileLayer::m_level),
        Member("nodeShield", &CPublicProfileLayer::m_shieldNode),
        Named("nodeShirt", TMember::eOptional),
        Member("trophy1", &CPublicProfileLayer::m_trophies, 0, eSub),
        Member("trophy2", &CPublicProfileLayer::m_trophies, 1, eSub),
        Member("trophy3", &CPublicProfileLayer::m_trophies, 2, eSub),
        Member("camisetaBase", &CPublicProfileLayer::m_shirtBase),
        Member("camisetaMotivo", &CPublicProfileLayer::m_shirtPattern),
        Member("dueloBtn", &CPublicProfileLayer::m_duelBtn, eSub),
        Member("bloquearBtn", &CPublicProfileLayer::m_blockBtn, eSub),
        Member("enviarBtn", &CPublicProfileLayer::m_sendBtn, eSub),
        Member("chatBtn", &CPublicProfileLayer::m_chatBtn, eSub),
        Named("assocInvitBtn", TMember::eOptional),
        Member("nodeEscudo", &CPublicProfileLayer::m_shieldMark),
        Member("escudoLbl", &CPublicProfileLayer::m_shieldText),
        Member("asociacionTituloLbl", &CPublicProfileLayer::m_assocCaption),
        Member("asociacionLbl", &CPublicProfileLayer::m_assocName),
        Member("nodeShieldAsoc", &CPublicProfileLayer::m_assocBadge, eSub),
        Member("NCartas", &CPublicProfileLayer::m_cardsCaption),
        Member("NCartasNum", &CPublicProfileLayer::m_cards),
        Member("equipoFavTitLbl", &CPublicProfileLayer::m_favCaption),
        Member("equipoFavLbl", &CPublicProfileLayer::m_favName),
        Member("nodeEscudoFav", &CPublicProfileLayer::m_favShield),
    };
    return &kMembers;
}

// Returns the per-club state to its starting values so that a reused layer carries nothing over.
// m_loading is left alone on purpose of balance: it mirrors a lock held on the scene, and clearing
// it without unlocking would leave that lock in place.
void CPublicProfileLayer::_Reset()
{
    m_shown = SShownClub();
    m_profile = nullptr;
    m_blackboard = nullptr;
    m_reloadedBlackboard.reset();
    m_favouriteTeam.reset();
    m_isLeagueBot = false;
    m_isBlocked = false;
    m_shielded = false;
    m_creating = false;
    m_duelType = -1;
    m_title.clear();
}

void CPublicProfileLayer::_Clear(kengine::Node* holder)
{
    if (holder != nullptr)
        holder->removeAllChildrenWithCleanup(true);
}

// Puts placeholders everywhere, then either fills the screen at once from a league bot or starts
// the request chain. It returns before the chain has finished, so true means the layer is ready,
// not that a club is shown.
bool CPublicProfileLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // An info of another type gives a null pointer here rather than an error; the empty defaults
    // are then used, which leads to a lookup by an empty nick.
    const auto* record = dynamic_cast<const SPPInitInfo*>(&info);
    const SPPInitInfo defaults;
    const SPPInitInfo& asked = record != nullptr ? *record : defaults;
    _Reset();
    // A reused layer shows nothing of the club it showed before.
    for (kengine::Node* holder : {m_shieldNode, m_shirtPattern, m_favShield})
        _Clear(holder);
    SetLocalizedText(m_trophiesCaption, "##IDS_PROFILE_TROPHY##");
    for (int i = 0; i < 3; ++i)
    {
        if (m_trophies[i] == nullptr)
            continue;
        CProfileTrophy::TPTInitInfo trophy;
        trophy.position = i;
        trophy.touchDisabled = true;
        InitComponent(m_trophies[i], trophy);
    }
    SetLocalizedText(m_levelCaption, "##IDS_GEN_LABEL_LEVEL##");
    SetText(m_assocCaption, Localized("##IDS_ASSOCIATION##") + ":");
    SetText(m_cardsCaption, Localized("##IDS_SHOP_CAT_CAR##") + ":");
    SetText(m_favCaption, Localized("##IDS_FAVTEAM_TITLE##") + ":");
    SetText(m_favName, "-");
    SetText(m_assocName, "-");
    SetText(m_teamName, "");
    SetText(m_cards, "-");
    if (m_duelBtn != nullptr)
        InitComponent(m_duelBtn, ButtonOf(this, "##IDS_BT_DUEL##", &CPublicProfileLayer::OnDuel));
    if (m_blockBtn != nullptr)
        InitComponent(m_blockBtn, ButtonOf(this, "##bloquear##", &CPublicProfileLayer::OnBlock));
    if (m_sendBtn != nullptr)
        InitComponent(m_sendBtn, ButtonOf(this, "##IDS_BT_SEND_MAIL##", &CPublicProfileLayer::OnSend));
    if (m_chatBtn != nullptr)
        InitComponent(m_chatBtn, ButtonOf(this, "##IDS_GEN_LAB_CHAT##", &CPublicProfileLayer::OnChat));
    // The buttons stay off until InitFromShown turns on those that apply, so no handler is reached
    // by a press while m_shown is still empty. If the profile is not found they simply remain off.
    for (CCustomButton* button : {m_duelBtn, m_blockBtn, m_sendBtn, m_chatBtn})
        if (button != nullptr)
            button->setEnabled(false);
    Show(m_chatBtn, false);
    Show(m_shirtBase, false);
    Show(m_shirtPattern, false);
    Show(m_shieldMark, false);
    for (kengine::Node* label : {static_cast<kengine::Node*>(m_level), static_cast<kengine::Node*>(m_leaguePoints),
                                 static_cast<kengine::Node*>(m_league)})
        SetText(label, "-");
    Show(m_assocBadge, false);
    // Tried before any request, since a bot's data is already in the local league record and needs
    // neither a lock nor a callback.
    if (FillFromLeagueBot(asked.userId))
    {
        // InitFromShown has already run inside FillFromLeagueBot and enabled mail, because a bot
        // is not the player's own club. Switching it off therefore has to come after that call.
        if (m_sendBtn != nullptr)
            m_sendBtn->setEnabled(false);
        return IsInitialised();
    }
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    if (championships == nullptr)
        return IsInitialised();
    _Loading(true);
    // One id is enough to search by id; the nick is used only when both are empty.
    if (asked.userId.empty() && asked.profileId.empty())
        Await(championships->GetMPSharedProfileByNick(asked.nick), this, &CPublicProfileLayer::OnGetSProfileCB);
    else
        Await(championships->GetMPSharedProfile(asked.userId, asked.profileId), this, &CPublicProfileLayer::OnGetSProfileCB);
    return IsInitialised();
}

// Gives back the input lock if a load was still running, and drops the raw pointers before the
// records they may point into are freed.
void CPublicProfileLayer::End()
{
    if (!IsInitialised())
        return;
    _Loading(false);
    m_profile = nullptr;
    m_blackboard = nullptr;
    m_reloadedBlackboard.reset();
    m_favouriteTeam.reset();
    CBaseCCBLayer::End();
}

// Lock and unlock calls stay paired because a repeated request for the same state is ignored: two
// calls with false in a row release the scene once. This lets End call it without knowing whether
// a load is under way.
void CPublicProfileLayer::_Loading(bool on)
{
    if (on == m_loading)
        return;
    m_loading = on;
    CGameScene* scene = OpeningScene();
    if (scene == nullptr)
        return;
    if (on)
        scene->LockInput();
    else
        scene->UnlockInput();
}

// The title is empty until InitFromShown sets it, which is why that method asks the header to
// display again.
CHeaderCompMain::THeaderDisplayInfo CPublicProfileLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Titled(m_title);
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

// Returns true only for a league entry without a dataId, and in that case the whole screen has
// been drawn on return. False leaves m_shown untouched, so Init can go on with the normal lookup.
bool CPublicProfileLayer::FillFromLeagueBot(const std::string& userId)
{
    CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    const CLeagueData* league = leagues != nullptr ? leagues->GetLeagueData() : nullptr;
    // A missing manager, missing league or empty id all become -1, so the range test below stops
    // before it reads through a null league.
    const int index = league != nullptr && !userId.empty() ? league->GetPlayerIdxByUserID(userId) : -1;
    if (index < 0 || index >= static_cast<int>(league->GetPlayers().size()))
        return false;
    const CLeagueData::TPlayer& bot = league->GetPlayers()[static_cast<std::size_t>(index)];
    if (!bot.dataId.empty())
        return false;
    // Set before InitFromShown, which reads it. The bot's userId stays empty in m_shown, and that
    // alone keeps the duel and block buttons off.
    m_isLeagueBot = true;
    m_shown.nick = bot.nick;
    m_shown.teamName = bot.teamName;
    m_shown.leaguePoints = bot.leaguePoints;
    m_shown.level = bot.level;
    const CLeagueDef* def = league->GetLeagueDef();
    m_shown.leagueDefId = def != nullptr ? def->GetID() : 0;
    // The drawn count never passes the album: a small album is owned whole.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const int album = content != nullptr ? static_cast<int>(content->GetCardDefs().size()) : 0;
    // With an album of 500 cards the draw is from 100 to 120; with 110 it is from 100 to 110; with
    // 80 both bounds become 80. The lower bound can never pass the upper one.
    const int least = std::min(kBotMinCards, album);
    const int most = std::min(kBotMaxCards, album);
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    m_shown.cards = random != nullptr ? random->RandomInteger(least, most) : least;
    m_shown.shield = bot.shieldItems;
    m_shown.shirt = bot.shirt;
    // A bot is always under an active shield, an hour from now, and in no association.
    InitFromShown(ServerNow() + 3600, 0, "", "", {}, true);
    VexaLogger("INFO", "CPublicProfileLayer: league bot %s, cards %d/%d", bot.nick.c_str(), m_shown.cards, album);
    return true;
}

// Copies the profile into m_shown and picks the next stage. On failure the chain ends here with
// the lock released, and the placeholders from Init stay on screen.
void CPublicProfileLayer::OnGetSProfileCB(CVexaLatentObject* result)
{
    const auto* found = dynamic_cast<CChampionshipLookups::TProfileResult*>(result);
    // The layer keeps a plain pointer and never deletes the profile; it is also needed later for
    // the blackboard requests and for creating a duel.
    m_profile = found != nullptr && result->IsSucceeded() ? found->GetResult() : nullptr;
    if (m_profile == nullptr)
    {
        _Loading(false);
        VexaLogger("WARN", "CPublicProfileLayer: no profile (%d)", result->GetErrorCode());
        return;
    }
    m_shown.nick = m_profile->GetNick();
    m_shown.userId = m_profile->GetUserID();
    m_shown.profileId = m_profile->GetId();
    m_shown.teamName = m_profile->GetProfileInfo().teamName;
    m_shown.leaguePoints = m_profile->GetLeaguePoints();
    m_shown.leagueDefId = m_profile->GetLeagueDefID();
    m_shown.level = m_profile->GetLevel();
    m_shown.cards = m_profile->GetNumCards();
    m_shown.shield = m_profile->GetProfileInfo().shieldItems;
    m_shown.shirt = m_profile->GetProfileInfo().shirt;
    m_shown.trophyIds = m_profile->GetProfileInfo().trophyIds;
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    // The favourite team is an extra: without an id or a storage manager the chain skips straight
    // to the blackboard.
    if (m_profile->GetFavTeamId().empty() || storage == nullptr)
    {
        GetBlackBoard();
        return;
    }
    VexaServer::TQueryBuilder query;
    query._Add("teamId", VexaServer::TQueryBuilder::TValue(m_profile->GetFavTeamId()));
    Await(storage->FindEntities("favTeamData", query.GetText(), 0, 1, "fans", "desc"), this,
          &CPublicProfileLayer::OnGetFavTeamCB);
}

// Reads the answer as a JSON array of teams. Whether it fails, is empty or cannot be parsed, the
// chain goes on to the blackboard, and the favourite team then shows as a dash.
void CPublicProfileLayer::OnGetFavTeamCB(CVexaLatentObject* result)
{
    auto* found = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    if (found != nullptr && result->IsSucceeded())
    {
        cJSON* list = cJSON_Parse(found->GetResult().c_str());
        if (cJSON_IsArray(list))
        {
            for (cJSON* element = list->child; element != nullptr; element = element->next)
            {
                // The loader takes text, so each element is printed back to a string of its own.
                // That string is not part of the parsed tree and needs its own free, while
                // cJSON_Delete releases the tree. If several elements load, the last one is kept.
                char* text = cJSON_PrintUnformatted(element);
                auto team = std::make_unique<CFavoriteTeamData>();
                if (text != nullptr && CVexaStorageMgr::LoadObjectFromText(*team, "TRANSIENT", text))
                    m_favouriteTeam = std::move(team);
                cJSON_free(text);
            }
        }
        // Reached for a failed parse too: cJSON accepts null both here and in the array test.
        cJSON_Delete(list);
    }
    GetBlackBoard();
}

// Asks for the record that holds the shield, the day's reports and the association id. If it
// cannot be asked for, the club is drawn without it, which keeps duels off.
void CPublicProfileLayer::GetBlackBoard()
{
    CChampionshipMgr* championships = CChampionshipMgr::GetInstance();
    if (championships == nullptr || m_profile == nullptr)
    {
        _Loading(false);
        InitFromShown(0, 0, "", "", {}, false);
        return;
    }
    Await(championships->GetMPBlackBoardData(m_profile->GetUserID(), m_profile->GetId()), this,
          &CPublicProfileLayer::OnGetBlackBoardCB);
}

// Either goes on to the association, with input still locked, or ends the chain and draws the
// club. A failed load is passed on as withBlackBoard false, so that it is not mistaken for a club
// without a shield.
void CPublicProfileLayer::OnGetBlackBoardCB(CVexaLatentObject* result)
{
    const auto* found = dynamic_cast<CChampionshipLookups::TBlackBoardResult*>(result);
    m_blackboard = found != nullptr && result->IsSucceeded() ? found->GetResult() : nullptr;
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    if (m_blackboard != nullptr && !m_blackboard->GetAssocID().empty() && associations != nullptr)
    {
        Await(associations->FindAssocData(m_blackboard->GetAssocID()), this, &CPublicProfileLayer::OnFindAssocReadyCB);
        return;
    }
    _Loading(false);
    if (m_blackboard != nullptr)
        InitFromShown(m_blackboard->GetActiveShield(), m_blackboard->GetDayReports(), "", "", {}, true);
    else
        InitFromShown(0, 0, "", "", {}, false);
}

// Last stage of the longest route. It unlocks input first, so both the error and the success path
// leave the scene usable.
void CPublicProfileLayer::OnFindAssocReadyCB(CVexaLatentObject* result)
{
    _Loading(false);
    const auto* found = dynamic_cast<CAssociationMgr::TAssocResult*>(result);
    const CAssociationData* association = found != nullptr && result->IsSucceeded() ? found->GetResult() : nullptr;
    if (association == nullptr || m_blackboard == nullptr)
    {
        ErrorPopup();
        return;
    }
    // The name as its founder typed it; the lower-case one is only for searching.
    const std::string& name =
        association->GetOriginalName().empty() ? association->GetName() : association->GetOriginalName();
    InitFromShown(m_blackboard->GetActiveShield(), m_blackboard->GetDayReports(), m_blackboard->GetAssocID(),
                  name, association->GetShield(), true);
}

// Two separate reasons protect a club: a shield whose end lies in the future, or enough reports
// for the day. A shield ending exactly now no longer counts, while reaching the limit does: with a
// limit of 3, a third report protects the club even if activeShield is 0.
bool CPublicProfileLayer::_ShieldActive(int activeShield, int dayReports) const
{
    const CPlayerDef* def = PlayerDef();
    const int limit = def != nullptr ? def->duelParams.maxDuelReportsPerDay : CPlayerDef::SDuelParams().maxDuelReportsPerDay;
    return activeShield > ServerNow() || dayReports >= limit;
}

// Draws everything gathered so far; each route that finds a club ends here. The order matters: the
// duel button is first set from the general rules, and the shield or a missing blackboard can then
// only switch it off.
void CPublicProfileLayer::InitFromShown(int activeShield, int dayReports, const std::string& assocId,
                                        const std::string& assocName, const std::vector<Profile::TProfileItem>& assocBadge,
                                        bool withBlackBoard)
{
    const CMainData* main = Main();
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // The player's own club is recognised by nick. The bot test keeps a bot that happens to bear
    // the same nick from being taken for it.
    const bool own = main != nullptr && m_shown.nick == main->GetNick() && !m_isLeagueBot;
    const bool hasUser = !m_shown.userId.empty();
    const CPlayerDef* def = PlayerDef();
    const int minLevel = def != nullptr ? def->minDuelsLvl : 0;
    // A duel needs a local player of sufficient level, a rival other than oneself and a user id to
    // play against.
    if (m_duelBtn != nullptr)
        m_duelBtn->setEnabled(player != nullptr && player->GetLevel() >= minLevel && !own && hasUser);
    if (m_blockBtn != nullptr)
        m_blockBtn->setEnabled(!own && hasUser);
    // The social switch is on: the terms bridge never restricts on this platform.
    if (m_sendBtn != nullptr)
        m_sendBtn->setEnabled(!own);
    Show(m_sendBtn, true);
    Show(m_blockBtn, true);
    // Other players' names are shown as they wrote them.
    SetText(m_teamName, m_shown.teamName);
    SetText(m_favCaption, Localized("##IDS_FAVTEAM_TITLE##") + ":");
    _Clear(m_favShield);
    if (m_favouriteTeam != nullptr)
    {
        SetText(m_favName, m_favouriteTeam->GetProfile().teamName);
        if (m_favShield != nullptr)
            m_favShield->addChild(CProfileMgr::CreateNode(m_favouriteTeam->GetProfile().shieldItems));
    }
    else
        SetText(m_favName, "-");
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // A league id of 0 means none was recorded, so the league is worked out from the points
    // instead. If no definition is found the label shows a dash.
    const CLeagueDef* league = nullptr;
    if (content != nullptr)
        league = m_shown.leagueDefId != 0 ? content->FindDefinition<CLeagueDef>(m_shown.leagueDefId)
                                          : content->GetLeagueDefByPoints(m_shown.leaguePoints);
    SetText(m_league, league != nullptr ? Localized(league->GetName()) : std::string("-"));
    SetText(m_leaguePoints, Utils::FormatNumber(m_shown.leaguePoints, false));
    const int allCards = content != nullptr ? static_cast<int>(content->GetCardDefs().size()) : 0;
    SetText(m_cards, std::to_string(m_shown.cards) + "/" + std::to_string(allCards));
    // Ids that name no trophy (the -1 pads) leave their place empty.
    for (std::size_t i = 0; i < 3 && i < m_shown.trophyIds.size(); ++i)
        if (m_trophies[i] != nullptr)
            m_trophies[i]->SetTrophy(trophies::TrophyOf(m_shown.trophyIds[i]));
    // Emptied before the new node is added, as a second fill would otherwise stack one shield on
    // top of another. The shirt and the favourite team's shield are handled the same way.
    _Clear(m_shieldNode);
    if (m_shieldNode != nullptr)
        m_shieldNode->addChild(CProfileMgr::CreateNode(m_shown.shield));
    _Clear(m_shirtPattern);
    if (m_shirtPattern != nullptr)
        m_shirtPattern->addChild(CProfileMgr::CreateNode(m_shown.shirt));
    Show(m_shirtBase, true);
    Show(m_shirtPattern, true);
    if (m_chatBtn != nullptr)
        m_chatBtn->setEnabled(false);
    Show(m_chatBtn, false);
    // Set before the header is redrawn and before the block check, since both read it.
    m_title = m_shown.nick;
    auto* city = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    // The header belongs to the city scene, so it is changed only while this layer is the current
    // one there; otherwise this would put the club's name above another screen.
    if (city != nullptr && city->m_pHeader != nullptr && city->GetCurrentLayer() == this)
        city->m_pHeader->Display(GetHeaderDisplayConfig());
    m_shielded = false;
    if (withBlackBoard)
    {
        // Must follow the enabling of the duel button above, because InitShield turns it off.
        if (_ShieldActive(activeShield, dayReports))
            InitShield();
        if (assocId.empty())
            SetText(m_assocName, "-");
        else
        {
            SetText(m_assocName, assocName);
            if (m_assocBadge != nullptr)
            {
                InitComponent(m_assocBadge,
                              CProfileNode::SPNInitInfo(true, assocId, "", CProfileMgr::CreateNode(assocBadge)));
                Show(m_assocBadge, true);
            }
        }
    }
    else
    {
        SetText(m_assocName, "-");
        // Without a blackboard neither the rival's shield nor its quality is known, and OnDuel
        // would return without doing anything.
        if (m_duelBtn != nullptr)
            m_duelBtn->setEnabled(false);
    }
    // Levels below 1 count as unknown: 0 gives a dash, 1 gives "1".
    SetText(m_level, m_shown.level < 1 ? std::string("-") : std::to_string(m_shown.level));
    m_duelType = 1;
    SetLocalizedText(m_duelBtn != nullptr ? static_cast<kengine::Node*>(m_duelBtn->GetTitleLabel()) : nullptr,
                     "##IDS_BT_DUEL##");
    // Without the main data nobody counts as blocked, and the button offers to block.
    m_isBlocked = main != nullptr && main->IsUserBlocked(m_shown.userId, m_title);
    _UpdateBlockText();
}

// Marks the club as protected and shuts off duels. Nothing here undoes it; the mark is hidden
// again only by Init. It is called both on the first drawing and after a reload, and calling it
// twice does no harm.
void CPublicProfileLayer::InitShield()
{
    m_shielded = true;
    if (m_duelBtn != nullptr)
        m_duelBtn->setEnabled(false);
    Show(m_shieldMark, true);
    SetLocalizedText(m_shieldText, "##IDS_DUELS_ACTIVE_SHIELD##");
}

// The caption names what a press will do, not the present state: a blocked player gets the unlock
// text. Call it after each change of m_isBlocked.
void CPublicProfileLayer::_UpdateBlockText()
{
    if (m_blockBtn != nullptr)
        SetLocalizedText(static_cast<kengine::Node*>(m_blockBtn->GetTitleLabel()),
                         m_isBlocked ? "##IDS_GEN_UNLOCK_PLAYER##" : "##IDS_GEN_LOCK_PLAYER##");
}

// Bots and profiles that never loaded are skipped, as they have no ids to load a blackboard by.
void CPublicProfileLayer::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (m_isLeagueBot || m_profile == nullptr || commands == nullptr)
        return;
    // Loaded afresh from the backend: a duel played meanwhile may have shielded the club.
    CGameCmdGetMPBlackBoard::TInitInfo load;
    load.saveMode = CGameCommand::eSaveNone;
    load.lockInput = true;
    load.userId = m_profile->GetUserID();
    load.entityId = m_profile->GetId();
    Await(commands->RunCommand<CGameCmdGetMPBlackBoard>(load), this, &CPublicProfileLayer::OnReloadedBlackBoardCB);
}

// Refreshes only the blackboard and the shield; the labels keep their earlier values. If the
// reload fails, the previous blackboard stays in use.
void CPublicProfileLayer::OnReloadedBlackBoardCB(CVexaLatentObject* result)
{
    const auto* answer = dynamic_cast<CGameCommand::TResult*>(result);
    const auto* loaded = answer != nullptr && result->IsSucceeded()
                             ? dynamic_cast<const CGameCmdGetMPBlackBoard::TCmdResult*>(answer->GetResult())
                             : nullptr;
    if (loaded == nullptr || loaded->record == nullptr)
        return;
    // Ownership moves to the layer first, then m_blackboard is pointed at the new record. Keep the
    // two lines together: on a second reload the assignment frees the record m_blackboard was
    // still pointing to.
    m_reloadedBlackboard = std::move(loaded->record);
    m_blackboard = m_reloadedBlackboard.get();
    // Shown when it now holds; never hidden again here.
    if (_ShieldActive(m_blackboard->GetActiveShield(), m_blackboard->GetDayReports()))
        InitShield();
}

// Runs the checks that need the blackboard and the duel history, then starts creating the duel.
// Each refusal comes before m_creating is set, so the button can be pressed again afterwards.
void CPublicProfileLayer::OnDuel(kengine::Object*, unsigned int)
{
    if (m_profile == nullptr || m_blackboard == nullptr || m_creating)
        return;
    if (CDuelMgr::DifficultyOf(m_blackboard->GetQuality()) == 0)
    {
        Popup("##IDS_DUEL_WARNING_BULLY_TITLE##", "##IDS_DUEL_WARNING_BULLY_BODY##");
        return;
    }
    const CPlayerDef* def = PlayerDef();
    const int maxSame = def != nullptr ? def->duelParams.maxSameDuelPerDay : CPlayerDef::SDuelParams().maxSameDuelPerDay;
    const CDuelMgrData* duels = CDuelMgrData::GetPlayers();
    // The limit itself already refuses: with maxSame at 2, a rival met twice cannot be challenged
    // a third time. Without duel data the check is passed over.
    if (duels != nullptr && duels->GetNumDuelsPlayed(m_shown.userId) >= maxSame)
    {
        Popup("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##", "##IDS_DUEL_MORETHAN_2DUELS_BODY##");
        return;
    }
    CDuelMgr* manager = CDuelMgr::GetInstance();
    if (manager == nullptr)
        return;
    // Stops a second press from creating another duel while the first is pending. OnCreateDuelCB
    // clears it on success and failure alike.
    m_creating = true;
    CWaitPopup::TPopupInitInfo wait;
    wait.text = Localized("##IDS_DUELS_LOADING_RIVAL##");
    CWaitPopup::ShowPopUp(wait);
    Await(manager->CreateDuel(static_cast<CDuelData::EDuelType>(m_duelType), m_profile, -1), this,
          &CPublicProfileLayer::OnCreateDuelCB);
}

// The wait popup is closed before anything else, so it does not linger over the match screen or
// the error. A duel that was created but whose screen does not open is reported as an error too.
void CPublicProfileLayer::OnCreateDuelCB(CVexaLatentObject* result)
{
    CWaitPopup::ClosePopUp();
    m_creating = false;
    const auto* created = dynamic_cast<CDuelMgr::TCreateResult*>(result);
    CDuel* duel = created != nullptr && result->IsSucceeded() ? created->GetResult() : nullptr;
    if (duel == nullptr || CMatchStatistics::Open(duel) == nullptr)
        ErrorPopup();
}

void CPublicProfileLayer::OnSend(kengine::Object*, unsigned int)
{
    // Copied before the layer is popped, because its members should not be relied on after that.
    // The rest of the method uses only these copies.
    const std::string nick = m_shown.nick;
    const std::string userId = m_shown.userId;
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
    CMailNewPopup::InitInfo mail;
    mail.recipient = nick;
    mail.recipientUserId = userId;
    OpenLayer<CMailNewPopup>(mail);
}

// Sends the command opposite to the present state; both commands take the same init info. Without
// a user id, as with a bot, nothing is sent.
void CPublicProfileLayer::OnBlock(kengine::Object*, unsigned int)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_shown.userId.empty())
        return;
    CGameCmdBlockUser::TInitInfo command;
    command.saveMode = CGameCommand::eSaveNow;
    command.userId = m_shown.userId;
    command.nick = m_title;
    if (m_isBlocked)
        commands->RunCommand<CGameCmdUnblockUser>(command);
    else
        commands->RunCommand<CGameCmdBlockUser>(command);
    // Flipped as soon as the command is issued, without waiting for its result, so the next press
    // sends the opposite command.
    m_isBlocked = !m_isBlocked;
    _UpdateBlockText();
}

/*
 * Runs the player's side of sponsor codes through asynchronous backend searches and saves. The own
 * code is drawn, copied to the shared profile and looked up there; a code held by another user is
 * replaced by a longer one. Once the player reaches the sponsor level, OnLevelUp finds the
 * sponsor's blackboard, adds one invitation, saves it and, after a successful save, mails the
 * reward. Pending results sit in slots that block a second request of the same kind and let
 * _Detach unhook the handler before its data is replaced or destroyed.
 */
#include "data/SponsorHandler.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdMail.h"
#include "logic/commands/GameCmdSocial.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"
#include "system/GlobalConfig.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLatentResult.h"
#include "system/core/VexaLogger.h"

#include <cjson/cJSON.h>

namespace
{
// The defaults are static because a reference is returned; they stand in while there is no global
// config.
const CGlobalConfig::SGameSettings& Settings()
{
    static const CGlobalConfig::SGameSettings kDefaults;
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings() : kDefaults;
}

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

// Level 0 without a local player, which keeps HasToNotify false as long as the sponsor level is
// above 0.
int PlayerLevel()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetLevel() : 0;
}

std::string Localize(const char* id, const std::vector<std::string>& args = {})
{
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    // Without a localization manager the id itself is the text, and the arguments are dropped.
    return localization != nullptr ? localization->Localize(id, args) : std::string(id);
}

std::string QueryOn(const char* field, const std::string& value)
{
    VexaServer::TQueryBuilder query;
    query._Add(field, VexaServer::TQueryBuilder::TValue(value));
    return query.GetText();
}

// The body text gets the sponsor level as its only argument. Nothing is sent without a command
// manager or a receiver.
void Mail(const std::string& userId, const char* subject, const char* body, const std::map<int, int>& gifts)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || userId.empty())
        return;
    CGameCmdSendMail::TInitInfo info;
    info.receiverUserId = userId;
    info.subject = Localize(subject);
    info.text = Localize(body, {std::to_string(Settings().m_sponsorLvl)});
    info.gifts = gifts;
    // Only a failure known as soon as the command returns is logged; a result still pending is not
    // followed.
    if (commands->RunCommand<CGameCmdSendMail>(info)->IsFailed())
        VexaLogger("WARN", "CSponsorHandler: the mail to sponsor %s could not be sent", userId.c_str());
}
} // namespace

CSponsorHandler::CSponsorHandler() = default;

CSponsorHandler::~CSponsorHandler()
{
    _Detach();
}

CSponsorHandler::CSponsorHandler(const CSponsorHandler& other) : m_data(other.m_data), m_codeLength(other.m_codeLength)
{
}

CSponsorHandler& CSponsorHandler::operator=(const CSponsorHandler& other)
{
    if (this != &other)
    {
        // Answers still on their way belong to the old data; left attached, they would write into
        // the data copied below.
        _Detach();
        m_data = other.m_data;
        m_codeLength = other.m_codeLength;
    }
    return *this;
}

void CSponsorHandler::_Detach()
{
    // The storage manager and the blackboard answer later: nothing may reach a gone handler.
    for (CVexaLatentObject** pending : {&m_pCodeSearch, &m_pBoardSearch, &m_pBoardSave, &m_pNickSearch})
    {
        if (*pending != nullptr)
            (*pending)->RemoveOnReadyDelegatesOf(this);
        *pending = nullptr;
    }
    // The storage manager was handed a raw pointer to this board by the save or reload, so it has
    // to forget the board before the reset frees it.
    if (m_pBlackBoard != nullptr)
        if (CVexaStorageMgr* storage = Storage())
            storage->ForgetObject(m_pBlackBoard.get());
    m_pBlackBoard.reset();
    m_pRetired.reset();
    m_conflicts = 0;
}

// Keeps the result in the slot only while it is pending, so an answered one does not block later
// requests. The slot is written before the delegate is added: should the callback run at once and
// start another request in the same slot, that newer value is not overwritten.
void CSponsorHandler::_Watch(CVexaLatentObject*& slot, CVexaLatentObject* result,
                             void (CSponsorHandler::*cb)(CVexaLatentObject*))
{
    slot = result->IsPending() ? result : nullptr;
    result->AddOnReadyDelegate(this, cb);
}

void CSponsorHandler::Init()
{
    _Detach();
    // Also empties myCode, without which CreateCode would return at once.
    m_data = SSponsorData();
    m_codeLength = kFirstCodeLength;
    CreateCode();
}

// Values left out are the ones LoadFromJSON takes as defaults, so a missing key reads back the
// same. "rewardsClaimed" and "codeChecked" follow the same rule.
cJSON* CSponsorHandler::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    const std::pair<const char*, const std::string*> texts[] = {{"friendCode", &m_data.friendCode},
                                                                {"sponsorUID", &m_data.sponsorUID},
                                                                {"sponsorNick", &m_data.sponsorNick}};
    for (const auto& text : texts)
    {
        if (!text.second->empty())
            cJSON_AddStringToObject(object, text.first, text.second->c_str());
    }
    if (m_data.notified)
        cJSON_AddNumberToObject(object, "notified", 1);
    if (!m_data.myCode.empty())
        cJSON_AddStringToObject(object, "myCode", m_data.myCode.c_str());
    if (m_data.invitations > 0)
        cJSON_AddNumberToObject(object, "invitations", m_data.invitations);
    if (m_data.rewardsClaimed > 0)
        cJSON_AddNumberToObject(object, "rewardsClaimed", m_data.rewardsClaimed);
    if (m_data.codeChecked)
        cJSON_AddNumberToObject(object, "codeChecked", 1);
    return object;
}

void CSponsorHandler::LoadFromJSON(const cJSON* object)
{
    // Set before the branches, so a length grown for an earlier record does not carry over to this
    // one.
    m_codeLength = kFirstCodeLength;
    if (!cJSON_IsObject(object))
    {
        Init();
        return;
    }
    _Detach();
    const CDataSnapshot::CObjectItemHandler handler = DataReader::HandlerOf(object);
    m_data.friendCode = DataReader::ReadString(handler, "friendCode", "");
    m_data.sponsorUID = DataReader::ReadString(handler, "sponsorUID", "");
    m_data.sponsorNick = DataReader::ReadString(handler, "sponsorNick", "");
    // Saved as 1; a true flag reads the same.
    m_data.notified = DataReader::ReadInt(handler, "notified", 0) != 0 || DataReader::ReadBool(handler, "notified", false);
    m_data.myCode = DataReader::ReadString(handler, "myCode", "");
    m_data.invitations = DataReader::ReadInt(handler, "invitations", 0);
    m_data.rewardsClaimed = DataReader::ReadInt(handler, "rewardsClaimed", 0);
    m_data.codeChecked = DataReader::ReadInt(handler, "codeChecked", 0) != 0;
    // A saved code that had already grown keeps its length: with 7 characters m_codeLength becomes
    // 7, and if that code is taken the next has 8. Shorter codes leave it at 5.
    if (m_data.myCode.size() > kFirstCodeLength)
        m_codeLength = static_cast<int>(m_data.myCode.size());
    CheckSponsorNick();
    // A saved game without a code gets one once the player is signed in (it must be checked);
    // a load outside a session changes nothing of the record.
    if (m_data.myCode.empty())
    {
        if (!CDataServices::GetLoggedUserId().empty())
            CreateCode();
    }
    else if (!m_data.codeChecked)
        CheckCode();
}

// --- The own code ------------------------------------------------------------------------------

std::string CSponsorHandler::GetRandomLetter()
{
    // Without a randomizer each character is "0", so a first code would be "00000".
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    if (random == nullptr)
        return "0";
    // The bounds are character codes: 48 to 57 are '0' to '9', 65 to 90 are 'A' to 'Z'. Both
    // candidates are drawn before the choice, so one character uses three random numbers and a
    // five-character code fifteen.
    const int digit = random->RandomInteger(48, 57);
    const int capital = random->RandomInteger(65, 90);
    return std::string(1, static_cast<char>(random->RandomInteger(0, 1) == 0 ? digit : capital));
}

// Only spaces and tabs at the ends are cut, and blanks inside stay: " ab1c2 " becomes "AB1C2". A
// text of blanks alone becomes empty.
std::string CSponsorHandler::NormalizeCode(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    std::string code = text.substr(first, last - first);
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return code;
}

void CSponsorHandler::CreateCode()
{
    // An existing code is never replaced here; a caller that wants a new one clears myCode first,
    // as RedrawCode and OnCodeValidated do.
    if (!m_data.myCode.empty())
        return;
    m_data.invitations = 0;
    m_data.codeChecked = false;
    for (int i = 0; i < m_codeLength; ++i)
        m_data.myCode += GetRandomLetter();
    // The profile reads the code back from the local player's handler, so this must follow the
    // loop that completes it. It also precedes the check, which searches the published profiles.
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    if (CSharedProfileData* profile = data != nullptr ? data->GetSharedProfile() : nullptr)
        profile->UpdateSponsorCode();
    CheckCode();
}

void CSponsorHandler::CheckCode()
{
    CVexaStorageMgr* storage = Storage();
    // One search at a time: while an answer is awaited, a further call does nothing.
    if (storage == nullptr || m_data.myCode.empty() || m_pCodeSearch != nullptr)
        return;
    _Watch(m_pCodeSearch, storage->FindEntities("sharedProfile", QueryOn("sCode", m_data.myCode), 0, 1, "", "ASC"),
           &CSponsorHandler::OnCodeValidated);
}

void CSponsorHandler::OnCodeValidated(CVexaLatentObject* result)
{
    // Cleared first, because CreateCode below ends in CheckCode, which refuses to search while the
    // slot is filled.
    m_pCodeSearch = nullptr;
    if (result->IsFailed())
    {
        // Nobody else holds it; any other failure leaves it to the next start's check.
        if (result->GetErrorCode() == 204)
            m_data.codeChecked = true;
        return;
    }
    auto* found = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    const std::vector<GameCmd::SFoundEntity> profiles =
        found != nullptr ? GameCmd::FoundEntities(found->GetResult()) : std::vector<GameCmd::SFoundEntity>();
    // A successful answer without a readable profile proves nothing, so the code stays unchecked.
    if (profiles.empty())
        return;
    // The player's own published profile holds it: it is his.
    if (!profiles.front().userId.empty() && profiles.front().userId == CDataServices::GetLoggedUserId())
    {
        m_data.codeChecked = true;
        return;
    }
    // At the longest length the code is kept but stays unchecked, so the redrawing ends.
    if (m_codeLength >= kMaxCodeLength)
    {
        VexaLogger("WARN", "CSponsorHandler: code %s is taken and codes may grow no longer", m_data.myCode.c_str());
        return;
    }
    m_data.myCode.clear();
    // One more character gives 36 times as many codes: 36^5 is about 60 million, 36^6 about 2.2
    // billion.
    ++m_codeLength;
    CreateCode();
}

// --- Being sponsored -----------------------------------------------------------------------------

bool CSponsorHandler::CanBeSponsored() const
{
    // The level test is strict and HasToNotify starts where it ends: with a sponsor level of 10, a
    // code may be entered up to level 9 and the sponsor is notified from level 10.
    return m_data.friendCode.empty() && PlayerLevel() < Settings().m_sponsorLvl;
}

bool CSponsorHandler::HasToNotify() const
{
    return !m_data.sponsorUID.empty() && !m_data.notified && PlayerLevel() >= Settings().m_sponsorLvl;
}

// Changes none of the handler's fields itself; they are written by SetSponsor. Without a command
// manager the caller still gets a result, already failed with -1.
CVexaLatentObject* CSponsorHandler::CheckSponsor(const std::string& code)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    CGameCmdSetSponsorCode::TInitInfo info;
    info.code = NormalizeCode(code);
    info.giftItem = Settings().m_sponsorRewardPDef;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    return commands->RunCommand<CGameCmdSetSponsorCode>(info);
}

void CSponsorHandler::SetSponsor(const std::string& code, const std::string& sponsorUserId,
                                 const std::string& sponsorNick, int sponsorInvitations)
{
    m_data.friendCode = code;
    m_data.sponsorUID = sponsorUserId;
    m_data.sponsorNick = sponsorNick;
    // A sponsor who has reached the limit earns nothing more, so he is not mailed: with a limit of
    // 10, a sponsor with 9 is mailed and one with 10 is not. The fields are set first because the
    // mail goes to sponsorUID.
    if (sponsorInvitations < Settings().m_sponsorInvitations)
        SetNotificationMail();
}

void CSponsorHandler::SetNotificationMail()
{
    Mail(m_data.sponsorUID, "##IDS_SPONSOR_NEW_MAIL_SUB##", "##IDS_SPONSOR_NEW_MAIL_BODY##", {});
}

// Unlike the first mail, which has no gifts, this one carries the reward items.
void CSponsorHandler::SendRewardMail()
{
    Mail(m_data.sponsorUID, "##IDS_SPONSOR_REWARD_MAIL_SUB##", "##IDS_SPONSOR_REWARD_MAIL_BODY##", GetSponsorRewards());
}

// --- The sponsor level -----------------------------------------------------------------------------

void CSponsorHandler::OnLevelUp()
{
    // A board search or a board in hand means an update is already running; a second one could
    // count the same player twice.
    if (!HasToNotify() || m_pBlackBoard != nullptr || m_pBoardSearch != nullptr)
        return;
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
        return;
    // The board of an earlier attempt was kept only until its result had finished firing, so it
    // can be freed now.
    m_pRetired.reset();
    _Watch(m_pBoardSearch, storage->FindEntities("mpBlackBoard", QueryOn("userId", m_data.sponsorUID), -1, -1, "", "ASC"),
           &CSponsorHandler::OnSponsorBoardFoundCB);
}

void CSponsorHandler::OnSponsorBoardFoundCB(CVexaLatentObject* result)
{
    m_pBoardSearch = nullptr;
    auto* found = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    // Each early return here leaves notified false, so a later level-up starts again from the
    // search.
    if (!result->IsSucceeded() || found == nullptr)
        return;
    const std::vector<GameCmd::SFoundEntity> boards = GameCmd::FoundEntities(found->GetResult(), "userId");
    if (boards.empty())
        return;
    std::unique_ptr<CMPBlackBoardData> board(new CMPBlackBoardData());
    // Loaded under the sponsor's user id, since the board is his and not the local player's.
    // Without an entity id it could not be saved.
    if (!CVexaStorageMgr::LoadObjectFromText(*board, m_data.sponsorUID, boards.front().text) || board->GetId().empty())
    {
        VexaLogger("WARN", "CSponsorHandler: the blackboard of sponsor %s does not load", m_data.sponsorUID.c_str());
        return;
    }
    m_pBlackBoard = std::move(board);
    // Each update starts with its full number of retries.
    m_conflicts = 0;
    _UpdateSponsorBoard();
}

// Runs for the freshly found board and again after each reload, so the limit is tested against the
// newest copy every time.
void CSponsorHandler::_UpdateSponsorBoard()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        // Moved aside rather than freed, because this may run inside the callback of the board's
        // own reload.
        m_pRetired = std::move(m_pBlackBoard);
        return;
    }
    // A full board counts as done: the player is marked as notified, but nothing is saved and no
    // reward is mailed.
    if (m_pBlackBoard->GetSponsorInvitations() >= Settings().m_sponsorInvitations)
    {
        Notify(false);
        return;
    }
    // Changes only the local copy. If the save is refused, the reload replaces that copy, so the
    // invitation is added once to what the server holds.
    m_pBlackBoard->CompleteSponsorInvitation(1);
    _Watch(m_pBoardSave, storage->SaveEntity("mpBlackBoard", m_pBlackBoard->GetId(), m_pBlackBoard.get(), nullptr),
           &CSponsorHandler::OnSponsorBoardSavedCB);
}

void CSponsorHandler::OnSponsorBoardSavedCB(CVexaLatentObject* result)
{
    m_pBoardSave = nullptr;
    if (result->IsSucceeded())
    {
        Notify(true);
        return;
    }
    CVexaStorageMgr* storage = Storage();
    // Only a conflict is retried. m_conflicts runs from 0 to 4 here, which allows five reloads and
    // so six saves in all.
    if (result->GetErrorCode() == 409 && m_conflicts < kMaxConflictRetries && storage != nullptr)
    {
        // Someone saved first: the invitation goes again onto the server's copy.
        ++m_conflicts;
        // Copied, because the load is given the same board the id comes from and overwrites it.
        const std::string id = m_pBlackBoard->GetId();
        _Watch(m_pBoardSave, storage->LoadEntity("mpBlackBoard", m_data.sponsorUID, id, m_pBlackBoard.get()),
               &CSponsorHandler::OnSponsorBoardReloadedCB);
        return;
    }
    // Not notified: the next level-up tries again.
    VexaLogger("WARN", "CSponsorHandler: the blackboard of sponsor %s was not saved (%d)", m_data.sponsorUID.c_str(),
               result->GetErrorCode());
    m_pRetired = std::move(m_pBlackBoard);
}

// The reload shares the save's slot, as the two follow each other and never wait together. If it
// fails, the board is retired and notified stays false, leaving the update to a later level-up.
void CSponsorHandler::OnSponsorBoardReloadedCB(CVexaLatentObject* result)
{
    m_pBoardSave = nullptr;
    if (result->IsSucceeded())
        _UpdateSponsorBoard();
    else
        m_pRetired = std::move(m_pBlackBoard);
}

void CSponsorHandler::Notify(bool sendReward)
{
    // Its storage result is still firing: it goes at the next update or with the handler.
    m_pRetired = std::move(m_pBlackBoard);
    // Set before the mail and kept even if the mail fails, so the reward is sent at most once. It
    // also makes HasToNotify false for any further level-up.
    m_data.notified = true;
    if (sendReward)
        SendRewardMail();
}

// --- Rewards and the sponsor's nick ------------------------------------------------------------------

std::map<int, int> CSponsorHandler::ParseRewards(const std::string& text)
{
    // "101:2,102:5,101:3,x:1" gives 101 -> 3 and 102 -> 5: the second 101 overwrites the first,
    // and "x" is not a number.
    std::map<int, int> rewards;
    for (const std::string& pair : Utils::SplitString(text, ','))
    {
        const std::vector<std::string> parts = Utils::SplitString(pair, ':');
        int item = 0;
        int amount = 0;
        if (parts.size() == 2 && Utils::ParseInt(parts[0], item) && Utils::ParseInt(parts[1], amount))
            rewards[item] = amount;
    }
    return rewards;
}

std::map<int, int> CSponsorHandler::GetSponsorRewards() const
{
    return ParseRewards(Settings().m_sponsorReward);
}

std::string CSponsorHandler::GetRewardLbl() const
{
    // Walks the text instead of the parsed map, which would sort the items by id and merge
    // repeated ones. The amount is not read here.
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    std::string label;
    for (const std::string& pair : Utils::SplitString(Settings().m_sponsorReward, ','))
    {
        const std::vector<std::string> parts = Utils::SplitString(pair, ':');
        int item = 0;
        if (parts.size() != 2 || !Utils::ParseInt(parts[0], item))
            continue;
        const CItemDef* def = content != nullptr ? content->FindDefinition<CItemDef>(item) : nullptr;
        // Items without a definition are skipped before the comma is added, so they leave no gap
        // in the label.
        if (def == nullptr)
            continue;
        if (!label.empty())
            label += ",";
        label += Localize(def->GetName().c_str());
    }
    return label;
}

void CSponsorHandler::CheckSponsorNick()
{
    CVexaStorageMgr* storage = Storage();
    // Needs both a sponsor and the code he was found by, since the search goes by friendCode and
    // not by his user id.
    if (storage == nullptr || m_data.sponsorUID.empty() || m_data.friendCode.empty() || m_pNickSearch != nullptr)
        return;
    _Watch(m_pNickSearch, storage->FindEntities("sharedProfile", QueryOn("sCode", m_data.friendCode), 0, 1, "", "ASC"),
           &CSponsorHandler::OnSponsorNickFoundCB);
}

void CSponsorHandler::OnSponsorNickFoundCB(CVexaLatentObject* result)
{
    m_pNickSearch = nullptr;
    auto* found = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    // On a failure or an empty answer the nick from the saved game stays in use.
    if (!result->IsSucceeded() || found == nullptr)
        return;
    const std::vector<GameCmd::SFoundEntity> profiles = GameCmd::FoundEntities(found->GetResult());
    if (profiles.empty())
        return;
    // Text that does not parse gives null, which the cJSON calls below accept, so the old nick is
    // kept.
    cJSON* profile = cJSON_Parse(profiles.front().text.c_str());
    const cJSON* nick = cJSON_GetObjectItem(profile, "nick");
    // An empty nick never replaces a known one. The text is copied into the string here because it
    // belongs to the parsed tree, which is deleted next.
    if (cJSON_IsString(nick) && nick->valuestring[0] != '\0')
        m_data.sponsorNick = nick->valuestring;
    cJSON_Delete(profile);
}

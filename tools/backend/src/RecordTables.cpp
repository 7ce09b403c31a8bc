// The record tables: for every type the game registers, in the game's order, who owns it, who
// creates, writes, deletes and re-lists it, and what each field may become. docs/backend.md
// prints these tables (a test keeps the two equal).
#include "RecordPolicies.h"

#include "AssociationRules.h"
#include "DuelRules.h"

namespace backend
{
namespace
{
const Policy kBackendsFiles = {"nobody: the backend stores it from its files", nullptr};
const Policy kLocalNumber = {"any: each client numbers the objects it holds", nullptr};
const Policy kWritersVersion = {"any: the data version of the writer's game", nullptr};
const Policy kUniverseRecount = {"a player recounting his own universe: only that entry's \"activeUsers\" (the backend's own "
                                 "count) and \"updatedAt\" (now), as `UniverseListRules.h` checks first",
                                 nullptr};

// A record the backend publishes: written by no client (the entity calls refuse it first).
RecordTable Published(const char* type)
{
    return {type, "nobody: the backend's", nullptr, kBackendsFiles, kNobody, kNobody, kNobody, {}};
}

// A record its creator alone writes.
RecordTable CreatorsOwn(const char* type, const Policy& creators, std::vector<FieldRule> fields = {})
{
    return {type, "its creator", CreatorOwns, creators, kNobodyElse, kItsOwner, kItsOwner, std::move(fields)};
}

// A member naming its creator: his when made, never changed by another.
FieldRule NamesItsCreator(const char* name)
{
    return {name, kNamesCreator, kFillsHimselfIn, kKept};
}
FieldRule NamesItsCreatorsGame(const char* name)
{
    return {name, kNamesCreatorsGame, kFillsHisGameIn, kKept};
}
// Fixed once made, for its owner too.
FieldRule Fixed(const char* name)
{
    return {name, kFree, kKept, kKept};
}
} // namespace

const std::vector<RecordTable>& RecordTables()
{
    static const std::vector<RecordTable> tables = [] {
        std::vector<RecordTable> t;
        t.push_back(Published("appConfig"));
        // The one write of it a client makes is the recount of his own universe, which
        // UniverseListRules.h checks before the table (it needs the backend's own count).
        t.push_back(Published("serversConfig"));
        t.back().writers = kUniverseRecount;
        t.back().fields = {{"servers", kFree, kKept, kUniverseRecount}};
        t.push_back(CreatorsOwn("mainData", kAnybody));
        t.push_back({"socialNotification", "its receiver (\"receiverId\")", NotificationOwner,
                     {"its sender (\"senderId\")", nullptr}, kNobodyElse, kItsOwner, kItsOwner,
                     {NamesItsCreator("senderId"), Fixed("receiverId")}});
        t.push_back({"LEAGUE", "nobody: its clubs' shared record", nullptr, kLeagueCreation, kLeagueWriters, kLeagueDeleters,
                     kLeagueRelist,
                     {{"creator", kNamesCreator, kKept, kKept},
                      {"universe", kFree, kKept, kKept},
                      {"defID", kFree, kKept, kKept},
                      {"creation", kFree, kKept, kLeagueClock},
                      {"utc", kFree, kKept, kKept},
                      {"start", kFree, kKept, kLeagueClock},
                      {"expireAt", kFree, kKept, kKept},
                      {"rewards", kFree, kKept, kKept},
                      {"players", kFree, kKept, kLeagueClubs},
                      {"numPlayers", kFree, kKept, kLeagueCount},
                      {"average", kFree, kKept, kLeagueAverage},
                      {"strikes", kFree, kKept, kLeagueStrikes},
                      {"exited", kFree, kKept, kLeagueExited},
                      {"results", kFree, kKept, kLeagueResults},
                      {"hours", kFree, kKept, kLeagueHours},
                      {"utcs", kFree, kKept, kLeagueUtcs},
                      {"state", kFree, kKept, kLeagueState},
                      {"day", kFree, kKept, kLeagueDay},
                      {"permissions", kFree, kKept, kLeaguePermissions}}});
        t.push_back(CreatorsOwn("internalMail", kAnybody));
        t.push_back(Published("internalMailOCC"));
        t.push_back({"chat", "nobody: the room is everybody's", nullptr, kRoomCreation, kAnybody, kNobody, kNobody,
                     {{"messages", kNewChatLines, kKept, kChatLines},
                      {"numUsers", kFree, kKept, kRoomUsers},
                      {"lastRefreshedTS", kFree, kKept, kRoomRefresh},
                      {"open", kFree, kKept, kRoomOpen}}});
        {
            RecordTable chat{"assocChat", "nobody: its association's", nullptr, kAssocChatMembers, kAssocChatMembers,
                             kAssocChatDeleters, kAssocChatRelist,
                             {{"messages", kNewChatLines, kKept, kChatLines},
                              {"lastRefreshedTS", kFree, kKept, kRoomRefresh}}};
            chat.readers = {"its association's members (anybody its access list lets, once that is gone)", AssocChatReaders};
            t.push_back(chat);
        }
        {
            RecordTable chat{"privateChat", "nobody: its two players'", nullptr, kPrivateCreation, kPrivatePlayers,
                             kPrivatePlayers, kPrivatePlayers,
                             {{"messages", kNewChatLines, kKept, kPrivateLines},
                              {"user1MaindataID", kFree, kKept, kKept},
                              {"user2MaindataID", kFree, kKept, kKept}}};
            chat.uniqueWords = "One per pair of players and universe (409 code 58)";
            chat.unique = PrivateChatUnique;
            t.push_back(chat);
        }
        t.push_back(CreatorsOwn("chatLog", kAnybody, {NamesItsCreator("senderUserId")}));
        {
            RecordTable profile = CreatorsOwn("sharedProfile", kTheGamesOwner);
            profile.uniqueWords = "Its \"nick\" and \"sCode\" held by no other profile (409 code 59)";
            profile.unique = ProfileUnique;
            t.push_back(profile);
        }
        t.push_back(CreatorsOwn("sharedTeam", kTheGamesOwner));
        {
            RecordTable ranking{"ranking", "nobody: the backend's, rebuilt by any player", nullptr, kAnybody, kAnybody,
                                kNobody, kNobody,
                                {{"rankingEntities", kHonestTop, kKept, kHonestTop},
                                 {"rankingDatas", kHonestTop, kKept, kHonestTop},
                                 {"universe", kFree, kKept, kKept},
                                 {"param", kFree, kKept, kKept},
                                 {"update", kFree, kKept, kFree}}};
            ranking.uniqueWords = "One per universe and ranking parameter (409 code 58)";
            ranking.unique = RankingTableUnique;
            t.push_back(ranking);
        }
        t.push_back({"mailInbox", "its recipient (\"user_id\")", MailOwner, kMailCreation, kNobodyElse, kItsOwner,
                     kItsOwner,
                     {{"user_id", kFree, kMailKept, kKept},
                      {"fromUserID", kFree, kMailKept, kKept},
                      {"fromUserDataID", kFree, kMailKept, kKept},
                      {"internalMailId", kFree, kMailKept, kKept},
                      {"gifts", kFree, kMailGifts, kKept}}});
        t.push_back(Published("gameEvent"));
        {
            RecordTable record = CreatorsOwn("gameEventData", kPlayerEventCreation,
                                             {NamesItsCreatorsGame("userDataID"),
                                              {"eventDataId", kFree, kKept, kKept},
                                              {"amount", kWholeCount, kWholeCount, kKept}});
            record.uniqueWords = "One per player and event (409 code 58)";
            record.unique = PlayerEventUnique;
            t.push_back(record);
        }
        {
            RecordTable record{"assocEventData", "nobody: its association's (\"assocID\")", nullptr, kAssocEventCreation,
                               kAssocEventWriters, kAssocEventDeleters, kNobody,
                               {{"members", kOwnEntry, kKept, kOwnEntry},
                                {"totalAmount", kBackendsSum, kKept, kBackendsSum},
                                {"assocID", kFree, kKept, kKept},
                                {"eventDataID", kFree, kKept, kKept},
                                {"universe", kFree, kKept, kKept},
                                {"assocName", kFree, kKept, kAssocEventBadge},
                                {"badge", kFree, kKept, kAssocEventBadge}}};
            record.uniqueWords = "One per event and association (409 code 58)";
            record.unique = AssocEventUnique;
            record.complete = CompleteAssocEvent;
            t.push_back(record);
        }
        t.push_back({"duelReport", "its rival (\"visitorID\")", DuelReportOwner, kDuelReportCreation, kNobodyElse,
                     kItsOwner, kItsOwner,
                     {NamesItsCreator("localID"),
                      {"localDataID", kNamesCreatorsGame, kKept, kKept},
                      Fixed("visitorID"),
                      {"rewards", kDuelRewards, kKept, kKept},
                      Fixed("localResult"),
                      Fixed("visitorResult"),
                      {"duelTS", kNow, kKept, kKept},
                      {"collected", kFalse, kSetOnce, kKept},
                      {"revenged", kFalse, kSetOnce, kKept}}});
        t.back().noted = NoteDuelReport;
        t.push_back(CreatorsOwn("mpBlackBoard", kTheGamesOwner,
                                {NamesItsCreator("userId"),
                                 {"activeShield", kFree, kFree, kBoardDuelShield},
                                 {"dayReports", kFree, kFree, kBoardDuelReport},
                                 {"association", kFree, kFree, kBoardAssociation},
                                 {"assocName", kFree, kFree, kBoardAssocName},
                                 {"leagueId", kFree, kFree, kBoardLeague},
                                 {"leagueDate", kFree, kFree, kBoardLeagueDate},
                                 {"expireAt", kFree, kFree, kBoardExpiry},
                                 {"sponsorInv", kFree, kFree, kBoardSponsorInvitation}}));
        t.back().writers = kAnybody;
        t.back().noted = NoteBoardWrite;
        t.push_back(CreatorsOwn("rankingEntity", kTheGamesOwner,
                                {{"leaguePoints", kShownPoints, kShownPoints, kKept},
                                 {"popularityPoints", kShownPoints, kShownPoints, kKept}}));
        t.push_back(Published("offer"));
        {
            RecordTable table{"rankingEvent", "nobody: the backend's, rebuilt by any player", nullptr, kAnybody, kAnybody,
                              kNobody, kNobody,
                              {{"rankingDatas", kEventTableRows, kKept, kEventTableRows},
                               {"eventDataID", kFree, kKept, kKept},
                               {"universe", kFree, kKept, kKept},
                               {"isAssocEvent", kFree, kKept, kKept},
                               {"update", kFree, kKept, kFree}}};
            table.uniqueWords = "One per event and universe (409 code 58)";
            table.unique = EventTableUnique;
            t.push_back(table);
        }
        t.push_back({"transferCard", "its lender (\"ownerUserID\", its creator)", CreatorOwns, kLoanCreation, kLoanWriters,
                     kItsOwner, kItsOwner,
                     {NamesItsCreator("ownerUserID"),
                      Fixed("assocID"),
                      {"card", kFree, kLoanCard, kKept},
                      {"reserveUserID", kFree, kFree, kLoanReservation},
                      {"reserveTS", kFree, kFree, kLoanReservation},
                      {"hirerUserID", kFree, kFree, kLoanFinish},
                      {"hirerUserDataID", kFree, kFree, kLoanFinish},
                      {"XP", kNoLoanXp, kLoanOwnXp, kLoanFinish},
                      {"random", kFree, kFree, kLoanRandom}}});
        {
            RecordTable association{"association", "its president (\"president\")", AssociationOwner, kFounding,
                                    kAssocWriters, kAssocDeleters, kAssocRelist,
                                    {Fixed("name"),
                                     Fixed("originalName"),
                                     Fixed("universe"),
                                     {"president", kFree, kAssocPresident, kKept},
                                     {"members", kFree, kAssocMembers, kAssocMembers},
                                     {"admins", kFree, kAssocAdmins, kAssocAdmins},
                                     {"prestige", kAssocPrestige, kAssocPrestige, kAssocPrestige},
                                     {"prestigeUpdateTS", kFree, kNow, kNow},
                                     {"rankingPos", kFree, kRankingPosition, kRankingPosition},
                                     {"open", kFree, kAssocOpen, kAssocOpen}}};
            association.uniqueWords = "A name held by no other association of its universe (409 code 58)";
            association.unique = AssociationUnique;
            association.noted = NoteAssociationWrite;
            t.push_back(association);
        }
        t.push_back({"associationRequest", "its applicant (its creator)", CreatorOwns, kRequestCreation, kNobodyElse,
                     kRequestDeleters, kItsOwner, {NamesItsCreatorsGame("userDataID"), Fixed("assocID")}});
        t.push_back({"assocRankigEntityData", "nobody: its association's (that of its id)", nullptr, kRowMembers,
                     kRowMembers, kRowDeleters, kNobody,
                     {{"prestige", kRowPrestige, kKept, kRowPrestige},
                      {"expireAt", kFree, kKept, kRowExpiry},
                      {"universe", kFree, kKept, kKept},
                      {"name", kFree, kKept, kKept},
                      {"shield", kFree, kKept, kKept}}});
        {
            RecordTable ranking{"rankingAssociation", "nobody: the backend's, rebuilt by any player", nullptr, kAnybody,
                                kAnybody, kNobody, kNobody,
                                {{"rankingEntities", kHonestTop, kKept, kHonestTop},
                                 {"universe", kFree, kKept, kKept},
                                 {"update", kFree, kKept, kFree}}};
            ranking.uniqueWords = "One per universe (409 code 58)";
            ranking.unique = RankingTableUnique;
            t.push_back(ranking);
        }
        {
            RecordTable team{"favTeamData", "nobody: its fans'", nullptr, kFavTeamCreation, kAnybody, kFavTeamDeleters,
                             kNobody,
                             {{"fans", kNoFans, kKept, kOneFanMoreOrLess},
                              {"teamId", kFree, kKept, kKept},
                              {"profile", kFree, kKept, kKept}}};
            team.uniqueWords = "One per \"teamId\" (409 code 58)";
            team.unique = FavTeamUnique;
            t.push_back(team);
        }
        // Each client numbers the objects it holds ("dataID"), another player's copy of a record
        // too, and marks what it writes with its own data version.
        for (RecordTable& table : t)
            if (table.creators.words != kBackendsFiles.words)
            {
                table.fields.push_back({"dataID", kFree, kFree, kLocalNumber});
                table.fields.push_back({"VERSION_DATA", kFree, kFree, kWritersVersion});
            }
        return t;
    }();
    return tables;
}
} // namespace backend

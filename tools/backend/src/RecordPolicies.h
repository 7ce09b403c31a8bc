// The named policies the record tables use (RecordTables.cpp), each with its docs' words and its
// check; defined beside the rules of their records.
#pragma once

#include "RecordTable.h"

namespace backend
{
// --- Anyone's records (RecordPolicies.cpp) --------------------------------------------------
extern const Policy kAnybody;      // record: anybody
extern const Policy kNobodyElse;   // record: nobody but its owner
extern const Policy kItsOwner;     // record: its owner
extern const Policy kTheGamesOwner; // record: the owner of the saved game ("mainData") of its id
extern const Policy kNamesCreator;     // field, new record: the creator's user id, or none
extern const Policy kNamesCreatorsGame; // field, new record: a saved game of the creator, or none
extern const Policy kFillsHimselfIn;   // field, owner: kept, or his user id where it named nobody
extern const Policy kFillsHisGameIn;   // field, owner: kept, or a saved game of his where it named nobody
extern const Policy kNow;              // field: now (seconds, within the clock slack)
extern const Policy kWholeCount;       // field: a whole number from 0 to 2^31 - 1

// The owner named by a member (a user id), or the creator.
std::string CreatorOwns(const Write& w);

// --- Blackboards (BoardRules.cpp) -------------------------------------------------------------
extern const Policy kBoardDuelShield;
extern const Policy kBoardDuelReport;
extern const Policy kBoardAssociation;
extern const Policy kBoardAssocName;
extern const Policy kBoardLeague;
extern const Policy kBoardLeagueDate;
extern const Policy kBoardExpiry;
extern const Policy kBoardSponsorInvitation;
// After a stored write: a duel's shield on a rival's board is noted for the report it allows.
void NoteBoardWrite(const Write& w);

// --- Duel reports (DuelRules.cpp) -----------------------------------------------------------
std::string DuelReportOwner(const Write& w);
extern const Policy kDuelReportCreation;
extern const Policy kDuelRewards;
extern const Policy kSetOnce;
extern const Policy kFalse;

// --- Mails and notifications (MailRules.cpp) -------------------------------------------------
std::string MailOwner(const Write& w);
std::string NotificationOwner(const Write& w);
extern const Policy kMailCreation;
extern const Policy kMailKept;
extern const Policy kMailGifts;

// --- Chats (ChatRules.cpp) ------------------------------------------------------------------
extern const Policy kChatLines;
extern const Policy kNewChatLines;
extern const Policy kPrivateLines;
extern const Policy kRoomCreation;
extern const Policy kRoomUsers;
extern const Policy kRoomRefresh;
extern const Policy kRoomOpen;
extern const Policy kAssocChatMembers;   // record: the members of the association of its id
extern const Policy kAssocChatDeleters;  // record: anybody once that association is gone
extern const Policy kAssocChatRelist;
extern const Policy kPrivateCreation;
extern const Policy kPrivatePlayers;
std::string AssocChatReaders(const Write& w);
std::optional<ApiResponse> PrivateChatUnique(const Write& w);

// --- Leagues (LeagueRules.cpp) --------------------------------------------------------------
extern const Policy kLeagueCreation;
extern const Policy kLeagueWriters;
extern const Policy kLeagueDeleters;
extern const Policy kLeagueRelist;
extern const Policy kLeagueClubs;
extern const Policy kLeagueCount;
extern const Policy kLeagueAverage;
extern const Policy kLeagueStrikes;
extern const Policy kLeagueExited;
extern const Policy kLeagueResults;
extern const Policy kLeagueHours;
extern const Policy kLeagueUtcs;
extern const Policy kLeagueState;
extern const Policy kLeagueDay;
extern const Policy kLeagueClock;
extern const Policy kLeaguePermissions;

// --- Associations and what hangs off them (AssociationRules.cpp) -------------------------------
std::string AssociationOwner(const Write& w);
extern const Policy kFounding;
extern const Policy kAssocWriters;       // record: its members
extern const Policy kAssocDeleters;
extern const Policy kAssocRelist;
extern const Policy kAssocMembers;
extern const Policy kAssocAdmins;
extern const Policy kAssocPresident;
extern const Policy kAssocPrestige;
extern const Policy kAssocOpen;
extern const Policy kRankingPosition;
std::optional<ApiResponse> AssociationUnique(const Write& w);
extern const Policy kRequestCreation;
extern const Policy kRequestDeleters;
extern const Policy kLoanCreation;
extern const Policy kLoanWriters;
extern const Policy kLoanReservation;
extern const Policy kLoanFinish;
extern const Policy kLoanRandom;
extern const Policy kLoanCard;
extern const Policy kNoLoanXp;
extern const Policy kLoanOwnXp;
extern const Policy kRowMembers;         // record: the members of the association of its id
extern const Policy kRowDeleters;
extern const Policy kRowPrestige;
extern const Policy kRowExpiry;

// --- Timed events (EventRules.cpp) ------------------------------------------------------------
extern const Policy kPlayerEventCreation;
std::optional<ApiResponse> PlayerEventUnique(const Write& w);
extern const Policy kAssocEventCreation;
extern const Policy kAssocEventWriters;
extern const Policy kAssocEventDeleters;
extern const Policy kOwnEntry;
extern const Policy kBackendsSum;
extern const Policy kAssocEventBadge;
std::optional<ApiResponse> AssocEventUnique(const Write& w);
void CompleteAssocEvent(const Write& w, cJSON* body);
extern const Policy kEventTableRows;
std::optional<ApiResponse> EventTableUnique(const Write& w);

// --- Rankings (RankingRules.cpp) --------------------------------------------------------------
extern const Policy kHonestTop;
extern const Policy kShownPoints;
std::optional<ApiResponse> RankingTableUnique(const Write& w);

// --- Public profiles (ProfileRules.cpp) -------------------------------------------------------
std::optional<ApiResponse> ProfileUnique(const Write& w);

// --- Favourite teams (RecordPolicies.cpp) -----------------------------------------------------
extern const Policy kFavTeamCreation;
extern const Policy kFavTeamDeleters;
extern const Policy kNoFans;
extern const Policy kOneFanMoreOrLess;
std::optional<ApiResponse> FavTeamUnique(const Write& w);
} // namespace backend

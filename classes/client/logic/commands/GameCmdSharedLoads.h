// Other players' public records loaded for the championship manager's caches and the profile
// screens: one public profile, team or blackboard, the teams of several users, and the profiles
// and blackboards of a list of users in batches of the server client's size. Each object is
// registered under its owner's user id; the caller takes it out of the result inside its
// delegate, and whatever it leaves there is deleted with the command.
#pragma once

#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/GameCommand.h"
#include "logic/commands/EntityBatchLoads.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CVexaLatentObject;

// Loads one record of type TRecord: "sharedProfile", "sharedTeam" or "mpBlackBoard".
template <class TRecord> class TGameCmdGetShared : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string userId;   // the owner
        std::string entityId; // the owner's main data id
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        mutable std::unique_ptr<TRecord> record;
        std::string userId;
    };

    explicit TGameCmdGetShared(const char* type) : m_type(type) {}
    ~TGameCmdGetShared() override;
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    void OnLoadedCB(CVexaLatentObject* latent);

    const char* m_type;
    std::string m_entityId;
    CVexaLatentObject* m_pWaiting = nullptr;
    TCmdResult m_result;
};

class CGameCmdGetSharedProfile : public TGameCmdGetShared<CSharedProfileData>
{
public:
    CGameCmdGetSharedProfile() : TGameCmdGetShared("sharedProfile") {}
};

class CGameCmdGetSharedTeam : public TGameCmdGetShared<CSharedTeamData>
{
public:
    CGameCmdGetSharedTeam() : TGameCmdGetShared("sharedTeam") {}
};

class CGameCmdGetMPBlackBoard : public TGameCmdGetShared<CMPBlackBoardData>
{
public:
    CGameCmdGetMPBlackBoard() : TGameCmdGetShared("mpBlackBoard") {}
};

// The published teams of several users (user id -> entity id), filed under the user id; the
// users whose team did not load are missing from the result.
class CGameCmdGetSharedTeamArray : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::map<std::string, std::string> users;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        mutable std::map<std::string, std::unique_ptr<CSharedTeamData>> teams;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    void OnLoadedCB(CVexaLatentObject* latent);

    std::map<std::string, std::string> m_users;
    std::vector<std::unique_ptr<CSharedTeamData>> m_teams;
    CEntityBatchLoads m_loads;
    TCmdResult m_result;
};

// Public profiles, then blackboards, of a list of users. With skip-self the logged user is left
// out; with only-with-blackboard the result holds only the users whose blackboard loaded (and
// fails when none did), otherwise every profile that loaded, with its blackboard or none.
class CGameCmdGetSharedProfilesArrayAndBB : public CGameCommand
{
public:
    struct TDuelResult
    {
        std::unique_ptr<CSharedProfileData> profile;
        std::unique_ptr<CMPBlackBoardData> blackboard;
    };
    // By user id; either object may be null.
    typedef std::map<std::string, TDuelResult> TDuelResultArray;

    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::map<std::string, std::string> users; // user id -> entity id
        bool skipSelf = false;
        bool onlyWithBlackBoard = false;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        mutable TDuelResultArray users;
    };

    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

    // The user ids requested, in key order.
    const std::vector<std::string>& GetUserIds() const { return m_ids; }

private:
    void _LoadBlackBoards();
    void _Finish();
    void OnProfilesCB(CVexaLatentObject* latent);
    void OnBlackBoardsCB(CVexaLatentObject* latent);

    std::map<std::string, std::string> m_users;
    std::vector<std::string> m_ids;
    bool m_onlyWithBlackBoard = false;
    std::vector<std::unique_ptr<CSharedProfileData>> m_profiles;
    std::vector<std::unique_ptr<CMPBlackBoardData>> m_boards;
    CEntityBatchLoads m_profileLoads;
    CEntityBatchLoads m_boardLoads;
    TCmdResult m_result;
};

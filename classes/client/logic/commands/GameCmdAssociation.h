// Commands of the associations: asking to join and resolving the requests, changing a member's
// rank, purging members, founding, editing, leaving, loading, searching and suggesting, keeping
// the association record, the members' blackboards and the association chat's rights in step
// and telling the players concerned (push texts by their blackboard language, social
// notifications). Codes: 1000 founding refused by the backend, 1001 closed or administrators
// full, 1002 status conflict, 1003 the applicant's blackboard is gone.
#pragma once

#include "data/AssocBlackBoard.h"
#include "data/PlayerSharedData.h"
#include "data/ProfileInfo.h"
#include "logic/GameCommand.h"
#include "logic/commands/GameCmdConventions.h"
#include "system/core/VexaLatentSet.h"

#include <memory>
#include <string>
#include <vector>

class CAssociationData;
class CAssociationRequestData;

// What the association commands share: one latent object waited on at a time (left when the
// command goes away), and the association state.
class CGameCmdAssocBase : public GameCmd::CWaitingCommand
{
public:
    ~CGameCmdAssocBase() override;

protected:
    void _Fail(int code) { _FailAs("association", code); }
    // The analytics record "kva_assoc_event" with the action.
    static void _Signal(int action);
    // The other player's blackboard, loaded into board (the command's own) under his user id.
    CVexaLatentObject* _LoadBoard(const std::string& userId, const std::string& boardId);
    // Sends the push text (stem by the board's language) with the arguments to the board's user.
    static void _Push(const CMPBlackBoardData* board, const char* stem, const std::vector<std::string>& args);
    static void _Notify(const std::string& receiver, int type, const std::string& related);

    std::unique_ptr<CMPBlackBoardData> m_board;
    std::unique_ptr<CAssocBlackBoardWrite> m_boardWrite;
    GameCmd::CConflictRetry m_retry;
};

class CGameCmdAskJoinAssoc : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string assocID;
    };
    ~CGameCmdAskJoinAssoc() override;
    bool Init(const TInitInfoBase& info) override;
    // The player's city has an association building (type 10).
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnCreatedCB(CVexaLatentObject* latent);
    void OnPresidentBoardCB(CVexaLatentObject* latent);
    void _Done();

    std::string m_assocID;
    CAssociationRequestData* m_request = nullptr;
};

class CGameCmdResolveRequestAssoc : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string userID;
        std::string userDataID;
        std::string requestID;
        bool accept = false;
    };
    bool Init(const TInitInfoBase& info) override;
    // An administrator of the player's association.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnBoardCB(CVexaLatentObject* latent);
    void _AddMember();
    void OnMemberSavedCB(CVexaLatentObject* latent);
    void OnRightsCB(CVexaLatentObject* latent);
    void OnBoardSavedCB(CVexaLatentObject* latent);
    void _DropRequest();
    void _RemoveRequest();
    void OnRequestDeletedCB(CVexaLatentObject* latent);

    std::string m_userID;
    std::string m_userDataID;
    std::string m_requestID;
    bool m_accept = false;
    std::unique_ptr<CVexaLatentSet> m_rights;
};

class CGameCmdLoadAssocRequests : public CGameCmdAssocBase
{
public:
    void DoExecute() override;

private:
    void OnLoadedCB(CVexaLatentObject* latent);
};

class CGameCmdChangeMemberStatusAssoc : public CGameCmdAssocBase
{
public:
    enum EAction
    {
        eExpel = 0,
        ePromote = 1,
        eDemote = 2,
    };
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string userID;
        std::string userDataID;
        int action = eExpel;
    };
    bool Init(const TInitInfoBase& info) override;
    // An administrator of the player's association; only the president changes the presidency,
    // an administrator's rank, or expels an administrator.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnBoardCB(CVexaLatentObject* latent);
    void OnBoardClearedCB(CVexaLatentObject* latent);
    void _ChangeAssociation();
    void OnSavedCB(CVexaLatentObject* latent);
    void OnRightsCB(CVexaLatentObject* latent);
    void _Finish();

    std::string m_userID;
    std::string m_userDataID;
    int m_action = eExpel;
    bool m_boardFound = false;
};

class CGameCmdPurgeAssocMembers : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::vector<std::string> userIDs;
    };
    bool Init(const TInitInfoBase& info) override;
    // An administrator of the player's association.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void _Save();
    void OnSavedCB(CVexaLatentObject* latent);

    std::vector<std::string> m_userIDs;
};

class CGameCmdCreateAssociation : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string name;
        std::string motto;
        std::vector<Profile::TProfileItem> shield;
    };
    ~CGameCmdCreateAssociation() override;
    bool Init(const TInitInfoBase& info) override;
    // Coins for "createCost" and no association.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnCreatedCB(CVexaLatentObject* latent);
    void OnChatCB(CVexaLatentObject* latent);
    void _WriteBoard();
    void OnBoardSavedCB(CVexaLatentObject* latent);
    void OnOldLoadedCB(CVexaLatentObject* latent);
    void _LeaveOld();
    void OnOldSavedCB(CVexaLatentObject* latent);
    void _Pay();

    std::string m_name;
    std::string m_motto;
    std::vector<Profile::TProfileItem> m_shield;
    CAssociationData* m_old = nullptr;
};

class CGameCmdEditAssociation : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string motto;
        std::vector<Profile::TProfileItem> shield;
    };
    // The item that editing costs.
    static const int kEditItem = 137;
    bool Init(const TInitInfoBase& info) override;
    // The president of the player's association, holding one item 137.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnSavedCB(CVexaLatentObject* latent);
    bool ApplyEdit(CSharedEntityData* entity);

    std::string m_motto;
    std::vector<Profile::TProfileItem> m_shield;
};

class CGameCmdExitAssociation : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
    };
    // The player has an association.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnLeftCB(CVexaLatentObject* latent);
};

class CGameCmdGetAssociation : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string id;
        std::string name;
        bool asPlayerAssoc = false;
    };
    struct TResultInfo : CGameCommand::TCmdResultBase
    {
        const CAssociationData* association = nullptr;
    };
    bool Init(const TInitInfoBase& info) override;
    // An id or a name.
    bool CanExecute() const override { return !m_id.empty() || !m_name.empty(); }
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_resultInfo; }

private:
    void OnLoadedCB(CVexaLatentObject* latent);

    std::string m_id;
    std::string m_name;
    bool m_asPlayerAssoc = false;
    TResultInfo m_resultInfo;
};

// The ids of the associations found, their records added to the association state.
struct TAssocListResult : CGameCommand::TCmdResultBase
{
    std::vector<std::string> ids;
};

class CGameCmdSearchAssociation : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string text;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_resultInfo; }

private:
    void OnFoundCB(CVexaLatentObject* latent);

    std::string m_text;
    TAssocListResult m_resultInfo;
};

class CGameCmdFindCandidatesAssoc : public CGameCmdAssocBase
{
public:
    // The most suggestions answered.
    static const int kMaxSuggestions = 6;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_resultInfo; }

private:
    void _Search();
    void OnFoundCB(CVexaLatentObject* latent);

    bool m_repeated = false;
    TAssocListResult m_resultInfo;
};

class CGameCmdUpdateAssociation : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int rankingPos = 0;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnGameSavedCB(CVexaLatentObject* latent);
    void OnPopularityCB(CVexaLatentObject* latent);

    int m_rankingPos = 0;
};

// Built by nobody: a mail inviting a player without association, sent through the mailbox.
class CGameCmdSendAssocInvitation : public CGameCmdAssocBase
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string userID;
        std::string userDataID;
    };
    bool Init(const TInitInfoBase& info) override;
    void DoExecute() override;

private:
    void OnBoardCB(CVexaLatentObject* latent);
    void OnSentCB(CVexaLatentObject* latent);

    std::string m_userID;
    std::string m_userDataID;
};

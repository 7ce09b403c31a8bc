// The duel rival search by a text the player typed: public profiles of the player's universe
// whose nick (0), favourite team id (1) or club name (3) holds the text, case-blind and taken
// literally, each with its blackboard; users whose blackboard did not load are left out.
#pragma once

#include "logic/GameCommand.h"
#include "logic/commands/EntityBatchLoads.h"
#include "logic/commands/GameCmdSharedLoads.h"

#include <memory>
#include <string>
#include <vector>

class CGameCmdDuelSearchByNick : public CGameCommand
{
public:
    enum ECriterion : int
    {
        eByNick = 0,
        eByFavTeam = 1,
        eByClubName = 3,
    };
    typedef CGameCmdGetSharedProfilesArrayAndBB::TDuelResultArray TDuelResultByNick;

    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string text;
        int criterion = eByNick;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        mutable TDuelResultByNick users;
    };

    // The profile field searched for a criterion; empty for any other value.
    static const char* SearchField(int criterion);

    ~CGameCmdDuelSearchByNick() override;
    bool Init(const TInitInfoBase& info) override;
    // Refused for a criterion that names no field.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    void OnFoundCB(CVexaLatentObject* latent);
    void OnBlackBoardsCB(CVexaLatentObject* latent);

    std::string m_text;
    int m_criterion = eByNick;
    CVexaLatentObject* m_pWaiting = nullptr;
    std::vector<std::string> m_userIds;
    std::vector<std::unique_ptr<CSharedProfileData>> m_profiles;
    std::vector<std::unique_ptr<CMPBlackBoardData>> m_boards;
    CEntityBatchLoads m_loads;
    TCmdResult m_result;
};

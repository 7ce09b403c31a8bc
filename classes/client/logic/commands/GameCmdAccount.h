// The account commands: the terms acceptance (the accepted terms version becomes the current
// one), the creation gems of an e-mail account (once per game: the main data's initial-gems flag)
// and the nick change (saved on the server at once; every change after the first costs premium).
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CVexaLatentObject;

class CGameCmdAcceptNewTerms : public CGameCommand
{
public:
    static constexpr const char* kAcceptedProperty = "lastTCAccepted";

    bool CanExecute() const override;
    void DoExecute() override;
};

class CGameCmdGiveCreationGems : public CGameCommand
{
public:
    static constexpr int kAnalyticsType = 13;

    // Refused once the gems were given (the flag is set).
    bool CanExecute() const override;
    void DoExecute() override;
};

class CGameCmdChangeNick : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        std::string nick;
    };

    ~CGameCmdChangeNick() override;

    // Keeps the current nick and whether it was changed before, to put them back on a failed save.
    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    void OnSavedCB(CVexaLatentObject* result);

    std::string m_nick;
    std::string m_oldNick;
    bool m_wasChanged = false;
    CVexaLatentObject* m_pSaving = nullptr;
};

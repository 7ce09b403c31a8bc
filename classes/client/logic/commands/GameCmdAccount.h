// The account commands: the terms acceptance (the accepted terms version becomes the current
// one) and the creation gems of an e-mail account (once per game: the main data's initial-gems
// flag). The nick change is a profile command (GameCmdProfile.h).
#pragma once

#include "logic/GameCommand.h"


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

// Commands that take care of one card of the player: energy recovery with an item (132), injury
// and paid healing, renaming with experience, and selling surplus copies. All local: the change
// is made in DoExecute. Cards are found under the logged user.
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CCardData;

// Energy back to 100 for one item 132.
class CGameCmdRecoverCard : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDataId = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // The card exists, is not injured and the player holds an item 132.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    CCardData* m_card = nullptr;
};

// Injures a card (the result holds the injury's days) or heals it, paying premium currency
// unless free: the payload's price when at least 1, else the definition's cost for the days left.
class CGameCmdModifyInjury : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDataId = -1;
        bool heal = false;
        bool free = false;
        int price = 0;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        int days = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // The card exists; a paid heal also needs the premium currency it costs.
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    // What a heal charges: nothing when free, the payload's price when at least 1, else the
    // definition's cost for the days the injury still lasts.
    int _HealPrice() const;

    CCardData* m_card = nullptr;
    bool m_heal = false;
    bool m_free = false;
    int m_price = 0;
    TCmdResult m_result;
};

// Renames a card and gives it experience, paying one unit of an item when one is named.
class CGameCmdModifyCard : public CGameCommand
{
public:
    struct TGCMCInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDataId = -1;
        std::string name;
        std::string surname;
        int payItemId = -1;
        int xp = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // The card exists, and no paying item or one unit of it held.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    CCardData* m_card = nullptr;
    TGCMCInitInfo m_info;
};

// Sells copies of a card for the sale price of its category; at least one copy stays.
class CGameCmdSellCards : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDataId = -1;
        int number = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // The card exists and 1 <= number < copies.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    CCardData* m_card = nullptr;
    int m_number = 0;
};

// Commands that change the player's counters and possessions: the generic resource change,
// buying cards and shop packs, packs, power-ups and accelerators, and the bookkeeping the player
// facade runs on a timer. All local: the change is made in DoExecute; refusals come only from
// CanExecute.
#pragma once

#include "logic/GameCommand.h"

#include <map>
#include <string>
#include <vector>

class CCardData;
class CShopPackDef;
class CPowerupDef;
class CTaskData;

// A card for premium currency at its album or offer price.
class CGameCmdBuyCard : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int cardDefId = -1;
        bool offer = false;
        bool endPromotion = false;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        CCardData* card = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    int _Price() const;

    TInitInfo m_info;
    TCmdResult m_result;
};

// A shop pack: paid in its currency unless free; card packs and safety boxes go to the locker
// (the daily booster packs note today's day), anything else gives its item.
class CGameCmdBuyItem : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int packId = -1;
        bool free = false;
        // Below 1: the pack's price.
        int price = 0;
        // Below 1: the pack's quantity.
        int amount = 0;
    };

    // The daily booster packs.
    static bool IsDailyBoosterPack(int packId) { return packId == 5202 || (packId >= 5238 && packId <= 5242); }

    bool Init(const TInitInfoBase& info) override;
    // Free, or the price held in the pack's currency; refused without the pack.
    bool CanExecute() const override;
    void DoExecute() override;

    int GetPrice() const { return m_price; }
    int GetAmount() const { return m_amount; }

private:
    const CShopPackDef* m_pack = nullptr;
    bool m_free = false;
    int m_price = 0;
    int m_amount = 0;
};

// Speeds a running task up by an accelerator item's duration (or by all its time), capped at
// the time left, paid with one item or with premium currency.
class CGameCmdUseAccelerator : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int itemId = -1;
        int taskDataId = -1;
        bool payWithPremium = false;
        int price = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

    int GetPrice() const { return m_info.price; }
    // Seconds taken off the task by the last execution.
    int GetAccelerated() const { return m_accelerated; }

private:
    TInitInfo m_info;
    CTaskData* m_task = nullptr;
    int m_accelerated = 0;
};

// Applies a power-up, bought with premium currency (mode 0), paid with an owned unit (1) or free.
class CGameCmdUsePowerup : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int powerupId = -1;
        int payment = 1;
        int unused = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    int _Price() const;

    const CPowerupDef* m_powerup = nullptr;
    const CShopPackDef* m_pack = nullptr;
    int m_payment = 1;
};

// Opens a stored pack that is not a card pack.
class CGameCmdUsePack : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int packId = -1;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        std::map<int, int> items;
        std::map<int, int> randomItems;
    };

    bool Init(const TInitInfoBase& info) override;
    // The locker holds the pack and it is not a card pack (category 8).
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    const CShopPackDef* m_pack = nullptr;
    TCmdResult m_result;
};

// Opens a card pack into the cards drawn for it in advance.
class CGameCmdOpenCardPack : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int packId = -1;
    };

    bool Init(const TInitInfoBase& info) override;
    // Only a pack the player's locker holds: opening adds cards and takes the pack.
    bool CanExecute() const override;
    void DoExecute() override;

private:
    const CShopPackDef* m_pack = nullptr;
};

// Draws a card pack's cards in advance (kept until opened), or adds packs and opens them.
class CGameCmdPreOpenCardPack : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int packId = -1;
        bool addAndOpen = false;
        int count = 0;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        std::vector<CCardData*> cards;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override { return m_pack != nullptr; }
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

private:
    const CShopPackDef* m_pack = nullptr;
    bool m_addAndOpen = false;
    int m_count = 0;
    TCmdResult m_result;
};

// The player facade's timers: tickets due, card energy, expired modifiers.
class CGameCmdGenerateTickets : public CGameCommand
{
public:
    bool CanExecute() const override;
    void DoExecute() override;
};

class CGameCmdUpdateEnergyLevels : public CGameCommand
{
public:
    bool CanExecute() const override;
    void DoExecute() override;
};

class CGameCmdPurgeModifiers : public CGameCommand
{
public:
    bool CanExecute() const override;
    void DoExecute() override;
};

// Ends the promotion of base players.
class CGameCmdCancelPromote : public CGameCommand
{
public:
    bool CanExecute() const override;
    void DoExecute() override;
};

// The main data's last news shown.
class CGameCmdChangeLastNewShown : public CGameCommand
{
public:
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int newsId = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    bool CanExecute() const override;
    void DoExecute() override;

private:
    int m_newsId = 0;
};

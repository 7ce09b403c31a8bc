// Turns cards into a better card. Every listed card the same card (or fewer than two listed):
// an upgrade that spends two copies for the level's "fussXp". Different cards: a fusion that
// spends one copy of each and draws a new card from the definitions whose quality lies in a
// window ("fussionRanges") around the listed cards' average quality, weighted 100 / rarity².
// A fusion costs the "fussionPrices" price of the average quality in coins, an upgrade the card
// upgrade cost of the card's level and category (the price the upgrade panel shows).
#pragma once

#include "logic/GameCommand.h"

#include <map>
#include <vector>

class CCardData;
class CCardDef;

class CGameCmdCardsFussion : public CGameCommand
{
public:
    struct SGCCFInitInfo : CGameCommand::TInitInfoBase
    {
        // One entry per copy taking part; an id may repeat.
        std::vector<int> cardDataIds;
    };
    struct TCmdResult : CGameCommand::TCmdResultBase
    {
        CCardData* card = nullptr;
    };

    // The price of the last "fussionPrices" pair whose minimum is at most the quality; 0 below all.
    static int CalcFussionPrice(int quality);
    // The card upgrade cost of the card's level for its category (0 when not listed).
    static int CalcUpgradePrice(const CCardData* card);
    // The window chosen by a draw in [0, 100]: the first range whose running sum of percents
    // reaches the draw, the last one past the sum. {0, 0} without ranges.
    static std::pair<int, int> GetRange(float draw);

    bool Init(const TInitInfoBase& info) override;
    // Refused for an empty list, an id that names no card of the player, a card without the
    // copies it spends, or fewer coins than the price (GetPrice).
    bool CanExecute() const override;
    void DoExecute() override;
    const TCmdResultBase* GetCmdResult() const override { return &m_result; }

    bool IsTheSameCard() const;
    int GetAverageQuality() const { return m_averageQuality; }
    int GetPrice() const { return m_price; }
    // The definitions a fusion may draw for the window (see the class comment).
    std::vector<const CCardDef*> GetCandidates(int low, int high) const;

private:
    void ProcessCardDatas();
    int GetMaxCat() const;
    void DoUpgrade();
    void DoFussion();

    std::vector<int> m_ids;
    std::vector<CCardData*> m_cards;
    std::vector<int> m_defIds;
    bool m_unresolved = false;
    int m_averageQuality = -1;
    int m_averageCategory = -1;
    int m_price = 0;
    TCmdResult m_result;
};

// CCard: one card at run time over its CCardData and definition. Screens, the match and the team
// ask it what depends on more than the stored record (may it train, be lent, play; its quality
// after sanctions, fatigue and injury) and ask it to injure, heal or refresh the card, which the
// player's own cards do through commands. Cards of other users are only marked locally.
#pragma once

#include "system/core/GameObject.h"

#include <vector>

class CCardData;
class CCardDef;

class CCard : public CGameObject
{
public:
    struct TInitInfo : public CGameObject::TInitInfoBase
    {
        TInitInfo() = default;
        explicit TInitInfo(CCardData* card, bool isNew = false);
        // The card joined the collection during play.
        bool newCard = false;
    };

    CCard() = default;
    ~CCard() override;

    // Resets the sanction and the local injury; false without card data.
    bool Init(const TInitInfoBase& info) override;
    void End() override;

    CCardData* GetCardData() const { return m_cardData; }
    const CCardDef* GetCardDef() const;
    // The card's position type, -1 without a definition.
    int GetCardType() const;

    virtual bool IsInjured() const;
    // The player's own card through the injury command; another user's card only locally.
    virtual void ApplyInjury();
    virtual void HealInjury();
    // Always true for a card outside a team.
    virtual bool IsCorrectlyLinedUp() const { return true; }
    virtual bool IsTraining() const;
    virtual bool IsTrainable() const;
    virtual bool IsTransferable() const;
    virtual bool IsTransfered() const;
    // The loans building's level against "transferCategoryUnlock" for the card's category.
    virtual bool IsTransfereableByPlayerLevel() const;
    virtual float GetEnergyLevel() const;
    virtual float GetMaxEnergyLevel() const { return 100.0f; }
    // Energy at or below the match definition's "cardTiredThreshold".
    virtual bool IsTired() const;
    // Runs the recovery command when it may run (not injured, one item 132 held).
    virtual bool RecoverEnergy();
    virtual int GetQuality(bool withPenalty) const;
    virtual int GetSkillPoints(int skill, bool withPenalty) const;
    int GetMaxSkillPoints(int skill) const;

    // The transfer rule itself: the levels of every building of type 10 in the city. An empty
    // unlock list, or none or several such buildings, allow it; a category past the list's end
    // is allowed.
    static bool IsTransfereableAtLevels(const std::vector<int>& unlockLevels, int category,
                                        const std::vector<int>& loanBuildingLevels);

    // 0 none, 1 one yellow card, 2 sent off.
    int GetSanctionLevel() const { return m_sanction; }
    // clamp(current + level, 0, 2); a goalkeeper gets none.
    void AddSanction(int level);
    bool IsSentOff() const { return m_sanction >= 2; }
    bool IsNewCard() const { return m_newCard; }
    void SetNewCard(bool isNew) { m_newCard = isNew; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    // Set while the card sits in a fusion or upgrade slot; such cards are not offered again.
    bool IsReserved() const { return m_reserved; }
    void SetReserved(bool reserved) { m_reserved = reserved; }
    bool IsLocallyInjured() const { return m_localInjured; }

protected:
    // Sanction, tiredness and injury factors of the match definition.
    float _CalcQualityPenalty() const;
    int _StoredSkillPoints(int skill) const;
    // The stored points times the quality penalty given, truncated.
    int _PenalisedSkillPoints(int skill, float penalty) const;

private:
    bool _IsOwnCard() const;
    void _RunInjury(bool heal);

    // The data object as a card's (looked up in Init) and its definition (once found): a match
    // asks for them thousands of times.
    CCardData* m_cardData = nullptr;
    mutable const CCardDef* m_cardDef = nullptr;
    int m_sanction = 0;
    bool m_newCard = false;
    bool m_selected = false;
    bool m_reserved = false;
    bool m_localInjured = false;
};

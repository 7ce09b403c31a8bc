// The challenge result screen ("challengeResult") that the match finish screen pushes after a
// challenge: both clubs and the score, the win or lose effect (CChallengeCompletedEffect,
// "desafioCompleted"), then the three rewards (coins from the attendance, prestige, experience)
// and, when the challenge's condition was met, each star earned above the previous best with its
// bonus (CRewardStarsSlot, "rewardStarsSlot"). The competition paid the match with its outcome
// (CChampionship::GetMatchPay): the screen shows the pay; leaving ends the match. Members lost
// are told first, on the finish button.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>
#include <vector>

class CChallenge;
class CChampionship;
class CEventChallenge;
class CCustomButton;
class CRewardSlot;
class CShadowLabel;

namespace kengine
{
class LabelTTF;
class Sprite;
} // namespace kengine

class CChallengeCompletedEffect : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "desafioCompleted";
    static constexpr const char* kCCBFile = "common/resources/layout/building/estadium/slots/desafioCompleted.ccbi";

    class TCCEInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool won = false;
    };

    ~CChallengeCompletedEffect() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // "completed", or "no completed" when the red glow shows; the callback at its end.
    void RunCompletedAnimation(kengine::Object* target, kengine::SEL_CallFunc callback);

    CShadowLabel* GetLabel() const { return m_label; }
    kengine::Node* GetGreenGlow() const { return m_green; }
    kengine::Node* GetRedGlow() const { return m_red; }

private:
    CShadowLabel* m_label = nullptr;
    kengine::Node* m_green = nullptr;
    kengine::Node* m_red = nullptr;
};

class CRewardStarsSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "rewardStarsSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/resultadoRecompensaEstrellasSlotAnim.ccbi";
    static constexpr int kStars = 3;

    class SRSSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        SRSSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        SRSSInitInfo(int itemId, int amount, int starNumber)
            : TSlotInitInfoBase(kCCBClassName), itemId(itemId), amount(amount), starNumber(starNumber)
        {
        }
        int itemId = 0;
        int amount = 0;
        // 1 to 3.
        int starNumber = 1;
    };

    ~CRewardStarsSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    const SRSSInitInfo& GetInfo() const { return m_info; }
    CShadowLabel* GetText() const { return m_text; }
    kengine::Node* GetIconContainer() const { return m_iconContainer; }
    kengine::Node* GetStar(int index) const { return index >= 0 && index < kStars ? m_stars[index] : nullptr; }

private:
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    kengine::Node* m_stars[kStars] = {nullptr, nullptr, nullptr};
    kengine::Node* m_icon = nullptr;
    SRSSInitInfo m_info;
};

class CChallengeFinsihInfo : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "challengeResult";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/desafiosResultado.ccbi";
    static constexpr int kSlots = 3;
    static constexpr int kCoinsItem = 100;
    static constexpr int kExperienceItem = 105;
    static constexpr int kPrestigeItem = 106;

    class TCFInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // A CChallenge (type 0) or a CEventChallenge (type 3).
        CChampionship* championship = nullptr;
    };

    // Takes the screen from its cache (or reads it), initialises it and pushes it on the city
    // scene; null when there is no scene or layer, or the competition is no challenge of either kind.
    static CChallengeFinsihInfo* Open(const TCFInitInfo& info);

    CChallengeFinsihInfo();
    ~CChallengeFinsihInfo() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void InitTeamsInfo();
    void InitStars();
    void InitRewards();
    int InitRewardStar(int index);
    void InitReward(int itemId, int amount, int slot, const std::string& text);
    void OnResultAnim();
    void FillStars();
    void OnFinish(kengine::Object* sender, unsigned int event);

    int GetRewardIndex() const { return m_rewardIndex; }
    int GetStarIndex() const { return m_starIndex; }
    int GetCoinsReward() const { return m_coinsReward; }
    int GetMembersLost() const { return m_membersLost; }
    int GetNewStars() const { return m_newStars; }
    int GetExperience() const { return m_experience; }
    bool IsMembersPopupShown() const { return m_membersPopupShown; }
    const std::vector<int>& GetNewStarNumbers() const { return m_newStarNumbers; }
    CChallenge* GetChallenge() const { return m_challenge; }
    CEventChallenge* GetEventChallenge() const { return m_eventChallenge; }
    CRewardSlot* GetRewardSlot(int index) const;
    CRewardStarsSlot* GetStarSlot(int index) const;
    kengine::Node* GetStarSprite(int index) const;
    CChallengeCompletedEffect* GetEffect() const { return m_effect; }
    CCustomButton* GetFinishButton() const { return m_finishBtn; }
    CShadowLabel* GetStarsLabel() const { return m_starsLbl; }
    CShadowLabel* GetTeamName() const { return m_teamName; }
    CShadowLabel* GetRivalName() const { return m_rivalName; }
    CShadowLabel* GetLocalGoals() const { return m_goals1; }
    CShadowLabel* GetRivalGoals() const { return m_goals2; }
    kengine::Node* GetLocalShield() const { return m_shield1; }
    kengine::Node* GetRivalShield() const { return m_shield2; }

private:
    void _Leave();
    bool _IsPast() const;
    int _LastStars() const;
    void _UpdateLastStarScore();

    std::vector<CRewardSlot*> m_rewardSlots;
    std::vector<CRewardStarsSlot*> m_starSlots;
    std::vector<kengine::Node*> m_starSprites;
    CCustomButton* m_finishBtn = nullptr;
    CShadowLabel* m_resultLbl = nullptr;
    CShadowLabel* m_teamName = nullptr;
    CShadowLabel* m_rivalName = nullptr;
    CShadowLabel* m_colon = nullptr;
    CShadowLabel* m_goals1 = nullptr;
    CShadowLabel* m_goals2 = nullptr;
    CShadowLabel* m_starsLbl = nullptr;
    CShadowLabel* m_bonusLbl = nullptr;
    CShadowLabel* m_rewardLbl = nullptr;
    kengine::LabelTTF* m_vsLbl = nullptr;
    kengine::Node* m_shield1 = nullptr;
    kengine::Node* m_shield2 = nullptr;
    CChallengeCompletedEffect* m_effect = nullptr;

    CChampionship* m_championship = nullptr;
    CChallenge* m_challenge = nullptr;
    CEventChallenge* m_eventChallenge = nullptr;
    int m_rewardIndex = 0;
    int m_starIndex = 0;
    int m_coinsReward = 0;
    int m_membersLost = 0;
    int m_newStars = 0;
    int m_experience = 0;
    int m_previousBest = 0;
    int m_matchResult = 0;
    bool m_membersPopupShown = false;
    bool m_left = false;
    bool m_initialised = false;
    std::vector<int> m_newStarNumbers;
};

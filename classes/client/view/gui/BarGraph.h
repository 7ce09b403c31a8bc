// The three-bar graph of a team's defence, control and attack quality ("bargraph"): bars on a
// shared maximum, a total that counts to its new value, bonus and penalty previews on the back
// bars, and the sparkle laid over it while power-ups are active ("powerupFXB").
#pragma once

#include "view/gui/BaseCCBLayer.h"

namespace kengine
{
class ProgressTimer;
class Sprite;
} // namespace kengine
class CCustomBMFontLabel;
class CShadowLabel;
class CTeam;

class CPowerupSpark : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "powerupFXB";
    static constexpr const char* kCCBFile = "common/resources/layout/components/powerupFXB.ccbi";

    class TPSInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TPSInfo() = default;
        explicit TPSInfo(kengine::Node* target) : target(target) {}
        // The node to cover.
        kengine::Node* target = nullptr;
    };

    ~CPowerupSpark() override;

    // Centres and scales itself over the target and moves under it.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    void onExit() override;
    // Follows the size of the node it covers.
    void update(float dt) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    const kengine::Size& GetCoveredSize() const { return m_coveredSize; }

private:
    void Cover(const kengine::Size& size);

    kengine::Size m_coveredSize;
};

class CBarGraph : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "bargraph";
    static constexpr const char* kCCBFile = "common/resources/layout/components/bargraph.ccbi";

    // A bar never shows full.
    static constexpr float kMaxPercentage = 99.9f;
    static constexpr float kBarTime = 1.0f;
    static constexpr float kBonusTime = 0.5f;

    enum EBar
    {
        eDefenceBack = 0,
        eControlBack = 1,
        eAttackBack = 2,
        eDefence = 3,
        eControl = 4,
        eAttack = 5,
        eBarCount = 6,
    };

    class BGInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        BGInitInfo() = default;
        BGInitInfo(int side, bool showTotal, int defence, int control, int attack, int maximum)
            : side(side), showTotal(showTotal), defence(defence), control(control), attack(attack), maximum(maximum)
        {
        }
        // 1 left, any other value right.
        int side = 0;
        bool showTotal = false;
        int defence = 0;
        int control = 0;
        int attack = 0;
        int maximum = 1;
    };

    ~CBarGraph() override;

    // Progress bars take the places of the six bar sprites.
    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void onEnter() override;
    void onExit() override;
    // Counts the shown total towards the total.
    void update(float dt) override;

    // The maximum only grows here. Animated, the bars move for 1 s and the total counts up in
    // 0.5 s. Returns the maximum.
    int SetBars(int defence, int control, int attack, bool animate, bool sparkle);
    int SetBars(const CTeam* team, bool animate);
    // At least 1; the bars are drawn again on the new scale.
    void SetMaxValue(int maximum, bool animate);
    int GetMaxValue() const { return m_maximum; }
    static int GetMaxValue(const CTeam* team);

    float GetDefProp() const { return Percentage(m_defence); }
    float GetConProp() const { return Percentage(m_control); }
    float GetAtkProp() const { return Percentage(m_attack); }
    // Tints the bar red and nudges it.
    void OnNerf(kengine::ProgressTimer* bar);

    // Previews of a change of amount on a value: a bonus on the back bar, a penalty cut out of
    // the front bar.
    void BonusDef(int amount, bool animate);
    void BonusCtrl(int amount, bool animate);
    void BonusAtk(int amount, bool animate);

    kengine::ProgressTimer* GetBar(int bar) const;
    int GetTotal() const { return m_total; }
    float GetShownTotal() const { return m_shownTotal; }
    CPowerupSpark* GetSpark() const { return m_spark; }

private:
    float Percentage(int value) const;
    void ShowTotals();
    void Bonus(int value, int amount, bool animate, EBar front, EBar back, const kengine::Color3B& colour);
    static void RunProgress(kengine::ProgressTimer* bar, float duration, float percentage);

    int m_maximum = 1;
    int m_defence = 0;
    int m_control = 0;
    int m_attack = 0;
    int m_total = 0;
    float m_shownTotal = 0.0f;
    float m_countSpeed = 0.0f;
    kengine::ProgressTimer* m_bars[eBarCount] = {};
    kengine::Sprite* m_sprites[eBarCount] = {};
    CCustomBMFontLabel* m_maxValue = nullptr;
    CCustomBMFontLabel* m_maxValueLeft = nullptr;
    CShadowLabel* m_defenseLbl = nullptr;
    CShadowLabel* m_controlLbl = nullptr;
    CShadowLabel* m_attackLbl = nullptr;
    kengine::Node* m_qualityLeftFx = nullptr;
    kengine::Node* m_qualityRightFx = nullptr;
    CPowerupSpark* m_spark = nullptr;
    int m_side = 0;
};

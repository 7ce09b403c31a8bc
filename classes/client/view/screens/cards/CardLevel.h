// The level badge inside a card view ("cardLevel"): the frame of the card's category, the level
// number and stars, a radial bar of the way to the next level and an experience-earned caption
// with the power-up sparkle when the player has a card-experience bonus.
#pragma once

#include "view/gui/BaseCCBLayer.h"

namespace kengine
{
class LabelTTF;
class ProgressTimer;
class Sprite;
} // namespace kengine
class CCard;
class CPowerupSpark;
class CShadowLabel;

class CCardLevel : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardLevel";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardLevel.ccbi";
    static constexpr int kNumCategories = 5;
    static constexpr int kNumStars = 4;

    class TCLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TCLInitInfo() = default;
        TCLInitInfo(int category, int xp, int earnedXp, bool showEarned)
            : category(category), xp(xp), earnedXp(earnedXp), showEarnedXp(showEarned)
        {
        }
        int category = 0;
        int xp = 0;
        int earnedXp = 0;
        bool showEarnedXp = false;
    };

    ~CCardLevel() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void PreInitialize(const char* className) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void update(float dt) override;

    void UpdateWithCard(const CCard* card);
    // At once when time <= 0; otherwise counts up over the time after the "anim" timeline.
    void SetXp(int xp, float time);
    void UpdateXp(int xp);
    void SetEarnedXp(int earned);
    void Update();

    int GetCategory() const { return m_category; }
    int GetXp() const { return m_xp; }
    int GetLevelNumber() const { return m_levelNumber; }
    kengine::ProgressTimer* GetBar() const { return m_bar; }
    kengine::Node* GetFrame(int category) const;
    kengine::Node* GetStar(int index) const;
    kengine::LabelTTF* GetNumberLabel() const { return m_numNivel; }
    CShadowLabel* GetXpLabel() const { return m_xpLbl; }
    CPowerupSpark* GetSpark() const { return m_spark; }

private:
    void OnAnimEnded();
    void ReleaseSpark();

    kengine::Node* m_frames[kNumCategories] = {};
    kengine::Node* m_stars[kNumStars] = {};
    kengine::Sprite* m_progresoNivel = nullptr;
    kengine::LabelTTF* m_numNivel = nullptr;
    CShadowLabel* m_xpLbl = nullptr;
    kengine::ProgressTimer* m_bar = nullptr;
    CPowerupSpark* m_spark = nullptr;

    int m_category = 0;
    int m_xp = 0;
    int m_levelNumber = 0;
    // Counting animation.
    int m_startXp = 0;
    int m_targetXp = 0;
    float m_time = 0.0f;
    float m_rate = 0.0f;
    float m_elapsed = 0.0f;
    bool m_counting = false;
};

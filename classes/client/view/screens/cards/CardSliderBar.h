// The carousel's category slider ("slider"): a bar whose five segments are as wide as the shares of
// the carousel's diamond, gold, silver, bronze and standard cards, with dividers between them, and
// a handle that follows the carousel's scroll and, dragged, scrolls it. The bar's base takes the
// colour of the selected card's category.
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CCardFlow;
class CCardFlowCard;
struct CCardFlowColours;

namespace kengine
{
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CCardSliderBar : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "slider";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardFlowSliderComp.ccbi";

    enum ESegment
    {
        eDiamond = 0,
        eGold = 1,
        eSilver = 2,
        eBronze = 3,
        eStandard = 4,
        eSegments = 5,
    };

    class CSBInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CCardFlow* carousel = nullptr;
        const CCardFlowColours* counts = nullptr;
        // The row's content width.
        float valueRange = 0.0f;
    };

    ~CCardSliderBar() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Segment widths and dividers from the category counts.
    void SetBGIntervals(const CCardFlowColours* counts);
    void GoTo(float value);
    // The handle to x (clamped to its range); the value follows.
    void Slide(float x);
    void OnChangeSelection(CCardFlowCard* card);
    void OnPrepareCardSwipe(int count);
    void SetValueRange(float range) { m_valueRange = range; }

    // 1 bronze, 2 silver, 3 gold, 4 diamond, anything else standard.
    static kengine::Color3B GetColorFromCardType(int category);
    float GetValueFromPosX(float x) const;
    float GetPosXFromValue(float value) const;

    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    float GetValue() const { return m_value; }
    float GetValueRange() const { return m_valueRange; }
    float GetMinX() const { return m_minX; }
    float GetMaxX() const { return m_maxX; }
    bool IsDragging() const { return m_dragging; }
    kengine::Scale9Sprite* GetSegment(int segment) const;
    kengine::Sprite* GetDivider(int index) const;
    kengine::Node* GetHandle() const { return m_handle; }
    kengine::Node* GetBaseColour() const { return m_baseColor; }

private:
    float TouchX(kengine::Touch* touch) const;

    kengine::Scale9Sprite* m_segments[eSegments] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    kengine::Scale9Sprite* m_base = nullptr;
    kengine::Sprite* m_dividers[eSegments - 1] = {nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_handle = nullptr;
    kengine::Node* m_highlight = nullptr;
    kengine::Node* m_baseColor = nullptr;
    float m_value = 0.0f;
    float m_valueRange = 0.0f;
    float m_minX = 0.0f;
    float m_maxX = 0.0f;
    CCardFlow* m_carousel = nullptr;
    bool m_dragging = false;
};

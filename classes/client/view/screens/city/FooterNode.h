// The fold-out drawer at the bottom of the screen: a strip with a title, a counter and a badge,
// over a content layer of the class its layout names. A tap on the strip opens or closes it; a
// drag moves it, and on release it snaps open or closed by how far it went (60 points), in the
// remaining fraction of 0.5 s, with the scene's input locked while it moves.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

#include <memory>
#include <string>

class CBuildingPowerUps;
class CCounterNotifier;
class CFooterHeader;
class CShadowLabel;

namespace kengine
{
class Sprite;
}

class CFooterNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "footerNode";
    static constexpr const char* kCCBFile = "";
    static constexpr const char* kPowerUpsContent = "buildingPowerUps";

    class TFInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        // Passed on to the content layer.
        std::shared_ptr<CSceneLayer::TInitInfo> contentInitInfo;
    };

    ~CFooterNode() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    bool HandleCustomStringProp(const char* name, const char* value) override;
    bool HandleCustomIntProp(const char* name, int value) override;

    void OnContentUpdated(CBuildingPowerUps* panel);
    void OnUnfold();
    void PushContentSublayerFromRight(CSceneLayer* layer);
    void PopContentSublayerFromLeft();

    CFooterHeader* GetStrip() const { return m_strip; }
    CBaseCCBLayer* GetContent() const { return m_content; }
    int GetTopPos() const { return m_topPos; }
    const std::string& GetContentClass() const { return m_contentClass; }

private:
    CBuildingPowerUps* _PowerUps() const;

    CFooterHeader* m_strip = nullptr;
    CBaseCCBLayer* m_content = nullptr;
    int m_topPos = 0;
    std::string m_contentClass;
};

class CFooterHeader : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "footerHeader";
    static constexpr const char* kCCBFile = "common/resources/layout/components/footerHeader.ccbi";
    // At most this many points between touch and release is a tap.
    static constexpr int kTapDistance = 2;
    // A drag of more than this opens (upwards); at least this closes (downwards).
    static constexpr int kSnapDistance = 60;
    static constexpr float kMoveTime = 0.5f;

    class TFHinitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TFHinitInfo() { touch = true; }
        std::string title;
        CFooterNode* footer = nullptr;
        int topPos = 0;
    };

    ~CFooterHeader() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    virtual void SetNotifier(int count);

    void SetCounter(int number);
    // A move stopped from outside (the header showing or hiding the footer): the input lock it
    // took is given back.
    void CancelMove();
    void MoveTo(const kengine::Point& point, float factor);
    void OnMovememtFinished();

    const kengine::Point& GetOpenPosition() const { return m_openPosition; }
    bool IsMoving() const { return m_moving; }
    kengine::Sprite* GetArrow() const { return m_arrow; }
    kengine::Node* GetHighlight() const { return m_highlight; }
    CCounterNotifier* GetNotifier() const { return m_notifier; }
    CShadowLabel* GetCounter() const { return m_counter; }

private:
    void _Open(float factor);
    void _Close(float factor);
    float _ClampY(float y) const;

    CFooterNode* m_footer = nullptr;
    kengine::Point m_openPosition;
    float m_touchY = 0.0f;
    float m_grabOffset = 0.0f;
    float m_startY = 0.0f;
    bool m_moving = false;
    bool m_locked = false;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_counter = nullptr;
    CCounterNotifier* m_notifier = nullptr;
    kengine::Sprite* m_arrow = nullptr;
    kengine::Node* m_highlight = nullptr;
};

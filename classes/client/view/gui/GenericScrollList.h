// Scroll lists and scroll layers placed in layout files. CGenericScrollList puts a CScrollList
// into a layout and configures it from the layout's custom properties ("VList" vertical,
// "HList" horizontal); CCCBScroll ("scroll") scrolls another layout class; CScrollableNode
// ("scrollNode") is a component whose layout names a node "scrollNode".
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include <string>
#include <vector>

class CBaseScrollLayer;
class CScrollList;

class CGenericScrollList : public CBaseCCBLayer
{
public:
    class TGLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // See CScrollList::SSLInitInfo.
        int slotTouchMode = 1;
        // Shown while rows lie beyond the top or the bottom of the view.
        kengine::Node* moreAbove = nullptr;
        kengine::Node* moreBelow = nullptr;
    };

    ~CGenericScrollList() override;

    // The record must be a TGLInitInfo; the list takes this layer's content size as its view.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    virtual int GetDirection() const = 0;

    CBaseCCBSlot* AddElement(const CBaseCCBSlot::TSlotInitInfoBase& info, bool animated);
    void AddListElements(std::vector<CBaseCCBSlot::TSlotInitInfoBase*>& infos, bool animated);
    CBaseCCBSlot* GetElement(int index) const;
    void Clear();

    void setVisible(bool visible) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void onEnter() override;
    void onExit() override;
    // Shows the more-above and more-below indicators of a vertical list.
    void update(float dt) override;

    bool HandleCustomStringProp(const char* name, const char* value) override;
    bool HandleCustomBoolProp(const char* name, bool value) override;
    bool HandleCustomIntProp(const char* name, int value) override;

    CScrollList* GetScrollList() const { return m_scrollList; }
    const std::string& GetSlotType() const { return m_slotType; }
    bool IsSlotButton() const { return m_slotButton; }

private:
    CScrollList* m_scrollList = nullptr;
    std::string m_slotType;
    std::string m_background;
    std::string m_verticalAlign;
    bool m_slotButton = false;
    bool m_discrete = false;
    bool m_inverse = false;
    bool m_bottom = false;
    int m_initialOffset = 0;
    int m_slotOffset = 0;
    int m_verticalMargin = 0;
    kengine::Node* m_moreAbove = nullptr;
    kengine::Node* m_moreBelow = nullptr;
};

class CVList : public CGenericScrollList
{
public:
    static constexpr const char* kCCBClassName = "VList";
    static constexpr const char* kCCBFile = "";
    int GetDirection() const override { return 1; }
};

class CHList : public CGenericScrollList
{
public:
    static constexpr const char* kCCBClassName = "HList";
    static constexpr const char* kCCBFile = "";
    int GetDirection() const override { return 0; }
};

class CCCBScroll : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "scroll";
    static constexpr const char* kCCBFile = "";

    class TCCBScrollInitInfo : public CSceneLayer::TInitInfo
    {
    public:
        bool decelerate = true;
        bool bounceZone = false;
        bool exactLimits = false;
        kengine::Point bounceMargin;
    };

    ~CCCBScroll() override;

    // Loads the "container" layout class into a scroll layer of this layer's size.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    // Also gives the scrolled layout back and removes the scroll layer, so that a reused
    // layer scrolls one content.
    void End() override;
    bool HandleCustomStringProp(const char* name, const char* value) override;

    CBaseScrollLayer* GetScrollLayer() const { return m_scrollLayer; }
    CBaseCCBLayer* GetContentLayer() const { return m_contentLayer; }
    const std::string& GetContainerClass() const { return m_containerClass; }
    int GetDirectionValue() const { return m_direction; }

private:
    CBaseScrollLayer* m_scrollLayer = nullptr;
    std::string m_containerClass;
    // Layouts set it; both directions when they do not.
    int m_direction = 2;
    CBaseCCBLayer* m_contentLayer = nullptr;
};

class CScrollableNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "scrollNode";
    static constexpr const char* kCCBFile = "common/resources/layout/components/scrollNode.ccbi";

    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::Node* GetScrollNode() const { return m_scrollNode; }

private:
    kengine::Node* m_scrollNode = nullptr;
};

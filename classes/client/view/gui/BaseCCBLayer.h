// The base of every layer read from a layout file: binds the layout's members and handlers by
// name, takes its custom properties, plays its named timelines (with a completion call and a sound
// event) and is built for reuse: Init saves the layout's position and visibility and End puts
// them back, so that the layer can wait in a cache of the view director and serve again.
#pragma once

#include "view/gui/SceneLayer.h"

#include "kengine/ControlButton.h"
#include "kengine/LayoutReader.h"

#include <string>
#include <vector>

class CSlideButton;

class CBaseCCBLayer : public CSceneLayer,
                      public kengine::LayoutSelectorResolver,
                      public kengine::LayoutMemberAssigner,
                      public kengine::LayoutAnimationDelegate
{
public:
    struct TSoundEvent
    {
        std::string timeline;
        float delay = 0.0f;
        std::string sound;
    };

    // The base of every layout class's init record: no engine layer init, touch off.
    class TCCBInitInfo : public CSceneLayer::TInitInfo
    {
    public:
        TCCBInitInfo() : CSceneLayer::TInitInfo(false, false) {}
    };

    CBaseCCBLayer();
    ~CBaseCCBLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // A pooled layer's last release hands it back to its cache instead of destroying it.
    void release() override;
    void onEnter() override;
    void onExit() override;

    // Hands the layer back to the view director at once.
    void ReleaseCCBLayer();

    virtual void PreInitialize(const char* className);
    virtual const char* GetCCBDebugInfo() const { return ""; }
    virtual void RunAnimation(const char* name, kengine::Object* target = nullptr,
                              kengine::SEL_CallFunc callback = nullptr);
    virtual void StopAnimation();
    virtual void SetCCBAnimationMgr(kengine::LayoutAnimationManager* manager);

    // Custom property handlers: true consumes the property; false leaves it to the engine.
    virtual bool HandleCustomStringProp(const char* name, const char* value);
    virtual bool HandleCustomBoolProp(const char*, bool) { return false; }
    virtual bool HandleCustomIntProp(const char*, int) { return false; }
    virtual bool HandleCustomSpriteFrame(const char*, kengine::SpriteFrame*) { return false; }
    virtual bool HandlePropTypeFontTTF(const char*, const char*) { return false; }
    virtual bool HandlePropTypeFloatScale(const char*, float) { return false; }
    virtual bool HandlePropTypeSize(const char*, const kengine::Size&) { return false; }
    virtual bool HandlePropTypeIntegerLabeled(const char*, int) { return false; }
    virtual bool HandlePropTypeText(const char*, const char*) { return false; }
    virtual bool HandlePropTypeColor3(const char*, const kengine::Color3B&) { return false; }
    virtual bool HandlePropTypeByte(const char*, kengine::GLubyte) { return false; }
    virtual bool HandlePropTypePoint(const char*, const kengine::Point&) { return false; }
    virtual bool HandlePropTypeBlockCCControl(const char*, const kengine::LayoutSelector&) { return false; }
    virtual bool HandlePropTypeFntFile(const char*, const char*) { return false; }
    virtual bool HandlePropTypeBlendFunc(const char*, const kengine::BlendFunc&) { return false; }

    void completedAnimationSequenceNamed(const char* name) override;
    kengine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(kengine::Object*, const char*) override
    {
        return nullptr;
    }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object*, const char*) override
    {
        return nullptr;
    }
    bool onAssignCCBMemberVariable(kengine::Object*, const char*, kengine::Node*) override { return true; }

    // Sets the button's title when given; with a scroll layer, wraps the button so that a drag
    // starting on it scrolls that layer.
    void InitButton(kengine::ControlButton* button, const char* title, kengine::Layer* scrollLayer);

    // A layer of T's class from its cache or read from T's file under the parent, initialised.
    template <class T> static T* CreateAndInit(kengine::Node* parent, const CSceneLayer::TInitInfo& info);

    kengine::LayoutAnimationManager* GetCCBAnimationMgr() const { return m_animationMgr; }
    const std::string& GetCCBClassName() const { return m_className; }
    const std::string& GetCurrentAnimation() const { return m_currentAnimation; }
    const std::vector<TSoundEvent>& GetSoundEvents() const { return m_soundEvents; }
    bool IsPooled() const { return m_pooled; }
    void SetPooled(bool pooled) { m_pooled = pooled; }

private:
    kengine::LayoutAnimationManager* m_animationMgr = nullptr;
    std::vector<CSlideButton*> m_slideButtons;
    kengine::Point m_savedPosition;
    bool m_savedVisible = true;
    std::string m_currentAnimation;
    kengine::Object* m_completionTarget = nullptr;
    kengine::SEL_CallFunc m_completion = nullptr;
    bool m_pooled = false;
    std::vector<TSoundEvent> m_soundEvents;
    std::string m_className;
};

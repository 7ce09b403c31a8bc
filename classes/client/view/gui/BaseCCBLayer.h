// The base of every layer read from a layout file: binds the layout's members and handlers by
// name, takes its custom properties, plays its named timelines (with a completion call and a sound
// event) and is built for reuse: Init saves the layout's position and visibility and End puts
// them back, so that the layer can wait in a cache of the view director and serve again.
//
// A class lists its layout members once, in a table (GetMemberTable): the table binds them, the
// tests find them by name (GetMember), and a layout that names a member the table lacks, or lacks
// one the table needs, is logged as an error. OpenLayer<T> is the one way a screen or popup is
// taken from its cache, initialised and pushed.
#pragma once

#include "view/gui/LayoutMembers.h"
#include "view/gui/SceneLayer.h"

#include "kengine/ControlButton.h"
#include "kengine/LayoutReader.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CGameScene;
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

    // One member of a layout class's table. `bind` stores the node in the class's field and
    // answers whether it is of the field's kind.
    struct TMember
    {
        enum EFlags
        {
            eRequired = 0,
            // The layouts of the class may leave it out (the class copes without it).
            eOptional = 1,
        };
        std::string name;
        std::function<bool(CBaseCCBLayer*, kengine::Node*)> bind;
        int flags = eRequired;
    };
    typedef std::vector<TMember> TMemberTable;

    // A member bound to a field of class C: a node of the field's kind, or (eSub) a sub-layout
    // node whose first child is one.
    enum EBind
    {
        eDirect = 0,
        eSub = 1,
    };
    template <class C, class T>
    static TMember Member(const char* name, T* C::*field, EBind how = eDirect, int flags = TMember::eRequired)
    {
        return TMember{name,
                       [field, how](CBaseCCBLayer* layer, kengine::Node* node) {
                           T*& slot = static_cast<C*>(layer)->*field;
                           return how == eSub ? layoutmembers::BindSub(slot, node) : layoutmembers::Bind(slot, node);
                       },
                       flags};
    }
    // A member bound to one element of an array field.
    template <class C, class T, std::size_t N>
    static TMember Member(const char* name, T* (C::*field)[N], std::size_t index, EBind how = eDirect,
                          int flags = TMember::eRequired)
    {
        return TMember{name,
                       [field, index, how](CBaseCCBLayer* layer, kengine::Node* node) {
                           T*& slot = (static_cast<C*>(layer)->*field)[index];
                           return how == eSub ? layoutmembers::BindSub(slot, node) : layoutmembers::Bind(slot, node);
                       },
                       flags};
    }
    // A member bound to one entry of a map field (the entry is made only for a node of its kind).
    template <class C, class T, class K>
    static TMember Member(std::string name, std::map<K, T*> C::*field, K key, EBind how = eDirect,
                          int flags = TMember::eRequired)
    {
        return TMember{
            std::move(name),
            [field, key, how](CBaseCCBLayer* layer, kengine::Node* node)
            {
                T* slot = nullptr;
                if (!(how == eSub ? layoutmembers::BindSub(slot, node) : layoutmembers::Bind(slot, node)))
                    return false;
                (static_cast<C*>(layer)->*field)[key] = slot;
                return true;
            },
            flags};
    }
    // A member the class binds itself (a binding with a side effect, a map entry, a cell of a
    // two-level array): `bind` answers whether the node is of the member's kind.
    template <class C>
    static TMember Bound(std::string name, std::function<bool(C*, kengine::Node*)> bind,
                         int flags = TMember::eRequired)
    {
        return TMember{std::move(name),
                       [bind](CBaseCCBLayer* layer, kengine::Node* node)
                       { return bind(static_cast<C*>(layer), node); },
                       flags};
    }
    // A member the class reads only by name (GetMember), of any kind.
    static TMember Named(const char* name, int flags = TMember::eRequired)
    {
        return TMember{name, [](CBaseCCBLayer*, kengine::Node* node) { return node != nullptr; }, flags};
    }
    template <class C, class T>
    static TMember Optional(const char* name, T* C::*field, EBind how = eDirect)
    {
        return Member(name, field, how, TMember::eOptional);
    }

    // Where OpenLayer pushes: the hub when one runs (else the current scene), or the current scene.
    enum EOpenOn
    {
        eOnHub = 0,
        eOnCurrentScene = 1,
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
    // With a member table: binds a listed name, refuses (and logs) any other. Without one: binds
    // nothing and refuses nothing.
    bool onAssignCCBMemberVariable(kengine::Object* target, const char* name, kengine::Node* node) override;
    // The class's layout members; null for a class that binds none by table.
    virtual const TMemberTable* GetMemberTable() const { return nullptr; }
    // A member the table bound, by its layout name; null when the layout had none of that name.
    kengine::Node* GetMember(const std::string& name) const;
    // The table's required members the layout did not name.
    std::vector<std::string> GetMissingMembers() const;
    // Logs (ERROR) each of those and each name the layout gave that the table refused; the
    // class's loader calls it once the layout is read.
    void CheckLayoutMembers() const;

    // Sets the button's title when given; with a scroll layer, wraps the button so that a drag
    // starting on it scrolls that layer.
    void InitButton(kengine::ControlButton* button, const char* title, kengine::Layer* scrollLayer);
    // Wraps any touchable layer (a linked label, a button) so that a drag starting on it scrolls
    // the scroll layer while a tap still reaches it; End lets the wrapper go. A second wrap of
    // the same layer replaces the first. Returns the wrapper, or null when it could not wrap.
    CSlideButton* AddSlideButton(kengine::Layer* button, kengine::Layer* scrollLayer);

    // A layer of T's class from its cache or read from T's file under the parent, initialised.
    template <class T> static T* CreateAndInit(kengine::Node* parent, const CSceneLayer::TInitInfo& info);
    // The same, added under the parent at the z order and owned by this layer: End ends it and
    // takes it off. Null (nothing added) when it cannot be read or its Init fails.
    template <class T> T* AddComponent(kengine::Node* parent, const CSceneLayer::TInitInfo& info, int z = 0);
    // A layer of T's class from its cache or read from T's file, not initialised; null without a
    // view director. The caller holds no reference (a layer it never shows simply goes).
    template <class T> static T* TakeLayer()
    {
        return dynamic_cast<T*>(TakeLayerOf(T::kCCBClassName, T::kCCBFile));
    }
    // The same by class name and file (an empty file: from the cache only).
    static CBaseCCBLayer* TakeLayerOf(const char* className, const char* file);
    // Takes a layer of T's class, initialises it with the record and pushes it on the hub (or
    // the current scene), logging one line; null (logged) when there is no scene, no layer or
    // its Init fails.
    template <class T> static T* OpenLayer(const CSceneLayer::TInitInfo& info, EOpenOn on = eOnHub)
    {
        CGameScene* scene = OpeningScene(on);
        T* layer = scene != nullptr ? TakeLayer<T>() : nullptr;
        return _PushOpened(scene, layer, info, T::kCCBClassName) ? layer : nullptr;
    }
    // The scene OpenLayer pushes on: the hub when one runs, else (and for eOnCurrentScene) the
    // view director's current scene; null without either.
    static CGameScene* OpeningScene(EOpenOn on = eOnHub);

    kengine::LayoutAnimationManager* GetCCBAnimationMgr() const { return m_animationMgr; }
    const std::string& GetCCBClassName() const { return m_className; }
    const std::string& GetCurrentAnimation() const { return m_currentAnimation; }
    const std::vector<TSoundEvent>& GetSoundEvents() const { return m_soundEvents; }
    bool IsPooled() const { return m_pooled; }
    void SetPooled(bool pooled) { m_pooled = pooled; }

private:
    static bool _PushOpened(CGameScene* scene, CBaseCCBLayer* layer, const CSceneLayer::TInitInfo& info,
                            const char* className);

    std::map<std::string, kengine::Node*> m_members;
    // Names the layout gave that the table refused, with the reason.
    std::vector<std::pair<std::string, std::string>> m_unboundMembers;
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

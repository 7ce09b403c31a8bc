// The base of every layer that stands on a game scene's layer stack: a two-phase life (Init from
// an init record, End, so that cached layers can be reused), the display settings the scene
// reads, hooks for the stages of a push or pop, a hit test by which a layer claims the touches
// that fall on it, touch priorities handed down to children, and the tutorial events.
// It also keeps what a screen would otherwise end by hand: the sub-components it initialised,
// its event links and the latent results it awaits all go in End. And it has the label helpers
// every screen uses (text, localised text, visibility, colour).
#pragma once

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentObject.h"
#include "view/gui/OwnedLinks.h"

#include "kengine/Layer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kengine
{
struct Color3B;
}

class CSceneLayer : public kengine::Layer, public COwnedLinks
{
public:
    enum ELayerEntryAnim : int
    {
        // In a pop request: the leaving layer's own animation, read when the pop starts.
        eEntryAnimOwn = -1,
        eEntryAnimNone = 0,
        // Slides in from the right (and out to the right when popped).
        eEntryAnimRight = 1,
        eEntryAnimLeft = 2,
    };

    // The base of every layer init record; derived records add their fields after these.
    class TInitInfo
    {
    public:
        TInitInfo() = default;
        TInitInfo(bool initEngineLayer, bool touch) : initEngineLayer(initEngineLayer), touch(touch) {}
        virtual ~TInitInfo() = default;

        // Run the engine layer's own initialisation (window-sized content).
        bool initEngineLayer = false;
        bool touch = false;
    };

    // How the layer wants the scene to show it.
    struct TDisplayConfig
    {
        // The layer below is hidden once the push has finished.
        bool hideBelow = true;
        // 0 tutorial, 1 popups, 2 the wait popup (blocks the transition queue), 3 screens.
        int touchGroup = 3;
        ELayerEntryAnim entryAnim = eEntryAnimNone;
        // The layer below slides away (push) or back (pop) together with this one.
        bool slideBelow = false;
        // The scene shows its dimmed snapshot behind the layer.
        bool dimBehind = false;

        // Shown over the layer below, which stays visible (popups, effects, tutorial steps).
        static TDisplayConfig Overlay(int touchGroup);
        // The common modal popup: Overlay(1).
        static TDisplayConfig Popup();
        // A popup that hides the layer below once shown; with `slide` it comes in from the
        // right and pushes the one below away, as a screen does.
        static TDisplayConfig CoveringPopup(bool slide);
        // A whole screen sliding in from the right and pushing the one below away.
        static TDisplayConfig Screen();
        // A whole screen that appears in place, without a slide.
        static TDisplayConfig StillScreen();
    };

    // Events that screens fire with themselves (or the node concerned); tutorial layers link to
    // them by position.
    struct TTutoEvents
    {
        enum EPosition
        {
            eCardPicked = 0,
            eNameChanged = 1,
            eMatchContinueShown = 2,
            eProfileTabsPopped = 3,
            eChallengeInfoLeft = 4,
            eQuestInfoLeft = 5,
            ePackOpened = 6,
            eCount = 7,
        };

        // Null for a position outside 0 to 6.
        TVexaEvent<kengine::Node>* Get(int position);
        TVexaEvent<kengine::Node>& operator[](EPosition position) { return events[position]; }

        TVexaEvent<kengine::Node> events[eCount];
    };
    static TTutoEvents m_events;

    CSceneLayer();
    ~CSceneLayer() override;

    void onEnter() override;
    // Also hands the layer to the current scene's limbo, which ends it at the next frame unless
    // it has been given a new parent by then.
    void onExit() override;
    using kengine::Layer::addChild;
    // A layer or control child gets this layer's touch priority and its subtree that minus 1,
    // so children take touches before the layer.
    void addChild(kengine::Node* child, int zOrder, int tag) override;
    // Claims exactly the touches that hit the layer.
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    // Priority -1 registers nothing; otherwise targeted and swallowing.
    void registerWithTouchDispatcher() override;

    // A new layer of T made in code (not read from a layout), initialised and autoreleased; null
    // when its Init fails.
    template <class T> static T* CreateAndInit(const TInitInfo& info)
    {
        T* layer = new T();
        if (!layer->Init(info))
        {
            delete layer;
            return nullptr;
        }
        return kengine::createAutoreleased(layer);
    }

    // Ends a previous use first. Derived Inits call this first and go on only when it is true.
    virtual bool Init(const TInitInfo& info);
    // Stops the layer's actions; nothing when not initialised.
    virtual void End();
    virtual TDisplayConfig GetDisplayConfig() const;
    virtual void OnShow() {}
    virtual bool HitTest(kengine::Touch* touch);
    // Stages of the scene's transitions.
    virtual void OnPushBegin() {}
    virtual void OnPushFinished() {}
    virtual void OnPopBegin() {}
    virtual void OnPopFinished() {}
    // Covered by a push, revealed by the last queued pop; passed on to direct scene-layer children.
    virtual void OnBeingPushed();
    virtual void OnBeingPopped();

    // False for a node that is itself hidden; otherwise whether the touch lies in the node's
    // content rectangle (a scroll view's visible area).
    static bool HitTest(kengine::Node* node, kengine::Touch* touch);

    bool IsInitialised() const { return m_initialised; }

    // ---- owned for one use: all of it goes in End
    // Initialises a sub-component with its record and keeps it (one reference) until End, which
    // ends and lets it go, newest first. False (and nothing kept) when its Init fails or it is null.
    // A component the layer added as a child in code is taken off its parent at End too.
    bool InitComponent(CSceneLayer* component, const TInitInfo& info, bool removeFromParentAtEnd = false);
    // Event links (Listen, Relisten, StopListening) come from COwnedLinks and go in End too.
    // Hands the result's answer to the handler; a result still pending at End loses the handler
    // (it is never called on an ended layer), and one destroyed first is forgotten. A finished
    // result calls it at once.
    template <class O, class C> void Await(CVexaLatentObject* result, O* object, void (C::*handler)(CVexaLatentObject*))
    {
        _Await(result, CVexaLatentObject::TOnReadyDelegate(object, handler));
    }
    // Whether the result is awaited and has not answered yet.
    bool IsAwaiting(const CVexaLatentObject* result) const;
    // Drops the handlers awaiting the result before it answers; false when none was.
    bool StopAwaiting(CVexaLatentObject* result);
    std::size_t GetNumOwnedComponents() const { return m_components.size(); }
    // What End does first: drops the awaited handlers, unlinks the links, ends the components.
    // An End that must be unlinked before it answers or resumes something calls it first.
    void ReleaseOwned();

    // ---- label helpers: a null node is skipped, a node of another kind is left alone
    // The text of a TrueType, bitmap-font or shadowed label (the engine's or the game's).
    static void SetText(kengine::Node* label, const std::string& text);
    // What such a label shows; empty for a null node or one of another kind.
    static std::string GetText(const kengine::Node* label);
    // The localised text of an id with its arguments ("%s1", "%s2", ... in the text).
    static void SetLocalizedText(kengine::Node* label, const std::string& id, const std::vector<std::string>& args = {});
    static void Show(kengine::Node* node, bool visible);
    // The colour of any node that has one (sprites, labels, shadowed labels).
    static void SetColour(kengine::Node* node, const kengine::Color3B& colour);
    // The localised text, or the id itself without a localisation manager.
    static std::string Localized(const std::string& id, const std::vector<std::string>& args = {});
    static std::string Localized(const std::string& id, const std::string& arg)
    {
        return Localized(id, std::vector<std::string>{arg});
    }

private:
    struct TAwaited
    {
        CVexaLatentObject* result;
        CVexaLatentObject::TOnReadyDelegate handler;
    };
    void _Await(CVexaLatentObject* result, const CVexaLatentObject::TOnReadyDelegate& handler);
    void _OnAwaitedReady(CVexaLatentObject* result);
    void _OnAwaitedDestroyed(CVexaLatentObject* result);
    void _Forget(const TAwaited& entry);
    struct TComponent
    {
        CSceneLayer* layer;
        bool removeFromParent;
    };

    bool m_initialised = false;
    std::vector<TComponent> m_components;
    std::vector<TAwaited> m_awaited;
};

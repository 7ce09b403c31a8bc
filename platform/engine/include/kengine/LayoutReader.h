// Layout files (docs/layout-format.md): a JSON node graph read through node loaders registered by
// class name, with typed properties, member and selector binding by name, embedded sub-layouts and
// named timelines played by an animation manager on the scheduler.
#pragma once

#include "kengine/BlendFunc.h"

#include "kengine/Control.h"
#include "kengine/Geometry.h"
#include "kengine/Node.h"
#include "kengine/Selectors.h"

#include <map>
#include <string>
#include <vector>

namespace kengine
{
class LayoutReader;
class SpriteFrame;

// A selector block of a button or menu item: the handler's name and whom to ask for it.
struct LayoutSelector
{
    std::string name;
    // "owner" or "root".
    std::string target;
    unsigned int events = kControlEventTouchUpInside;
};

// Answers handler names of the layout with member functions.
class LayoutSelectorResolver
{
public:
    virtual ~LayoutSelectorResolver() = default;
    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(Object* target, const char* name) = 0;
    virtual SEL_ControlHandler onResolveCCBCCControlSelector(Object* target, const char* name) = 0;
    // Timeline callbacks; none by default.
    virtual SEL_CallFuncN onResolveCCBCCCallFuncSelector(Object*, const char*) { return nullptr; }
};

// Binds named nodes of the layout to members. False refuses the name.
class LayoutMemberAssigner
{
public:
    virtual ~LayoutMemberAssigner() = default;
    virtual bool onAssignCCBMemberVariable(Object* target, const char* name, Node* node) = 0;
};

class LayoutAnimationDelegate
{
public:
    virtual ~LayoutAnimationDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

// Named timelines of one layout. Keyframes change position, scale, rotation, opacity and
// visibility of the layout's nodes; a timeline completes after its duration on the stepped clock.
class LayoutAnimationManager : public Object
{
public:
    struct Keyframe
    {
        float time = 0.0f;
        std::vector<float> value;
    };
    struct Track
    {
        Node* node = nullptr;
        std::string property;
        std::vector<Keyframe> keys;
    };
    struct Callback
    {
        float time = 0.0f;
        Object* target = nullptr;
        SEL_CallFuncN selector = nullptr;
    };
    struct Timeline
    {
        std::string name;
        float duration = 0.0f;
        std::vector<Track> tracks;
        std::vector<Callback> callbacks;
    };

    ~LayoutAnimationManager() override;

    Node* getRootNode() const { return m_rootNode; }
    void setRootNode(Node* node) { m_rootNode = node; }
    const Size& getRootContainerSize() const { return m_rootContainerSize; }
    void setRootContainerSize(const Size& size) { m_rootContainerSize = size; }
    LayoutAnimationDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(LayoutAnimationDelegate* delegate) { m_delegate = delegate; }

    void addTimeline(const Timeline& timeline) { m_timelines.push_back(timeline); }
    const Timeline* findTimeline(const std::string& name) const;
    const std::vector<Timeline>& getTimelines() const { return m_timelines; }
    void setAutoPlayName(const std::string& name) { m_autoPlay = name; }
    const std::string& getAutoPlayName() const { return m_autoPlay; }

    // Starts the timeline from its beginning; an unknown name logs and does nothing.
    void runAnimationsForSequenceNamed(const char* name);
    // Stops without completing: no delegate call.
    void stopAnimations();
    const std::string& getRunningSequenceName() const { return m_running; }
    float getElapsed() const { return m_elapsed; }

    void update(float dt) override;

private:
    void apply(const Timeline& timeline, float time);

    Node* m_rootNode = nullptr;
    Size m_rootContainerSize;
    LayoutAnimationDelegate* m_delegate = nullptr;
    std::vector<Timeline> m_timelines;
    std::string m_autoPlay;
    std::string m_running;
    float m_elapsed = 0.0f;
    bool m_scheduled = false;
};

// Creates the nodes of one class and applies their properties. The defaults handle the engine's
// standard property names and log any other.
class NodeLoader : public Object
{
public:
    // Without a reader: creation by class name outside a layout.
    virtual Node* createCCNode(Node* parent, LayoutReader* reader);
    virtual void onNodeLoaded(Node*, NodeLoader*) {}

    virtual void onHandlePropTypePosition(Node* node, Node* parent, const char* name, const Point& value,
                                          LayoutReader* reader);
    virtual void onHandlePropTypePoint(Node* node, Node* parent, const char* name, const Point& value,
                                       LayoutReader* reader);
    virtual void onHandlePropTypeSize(Node* node, Node* parent, const char* name, const Size& value,
                                      LayoutReader* reader);
    virtual void onHandlePropTypeScaleLock(Node* node, Node* parent, const char* name, const float* xy,
                                           LayoutReader* reader);
    virtual void onHandlePropTypeFloatScale(Node* node, Node* parent, const char* name, float value,
                                            LayoutReader* reader);
    virtual void onHandlePropTypeFloat(Node* node, Node* parent, const char* name, float value,
                                       LayoutReader* reader);
    virtual void onHandlePropTypeDegrees(Node* node, Node* parent, const char* name, float value,
                                         LayoutReader* reader);
    virtual void onHandlePropTypeInteger(Node* node, Node* parent, const char* name, int value,
                                         LayoutReader* reader);
    virtual void onHandlePropTypeIntegerLabeled(Node* node, Node* parent, const char* name, int value,
                                                LayoutReader* reader);
    virtual void onHandlePropTypeCheck(Node* node, Node* parent, const char* name, bool value,
                                       LayoutReader* reader);
    virtual void onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* name, SpriteFrame* frame,
                                             LayoutReader* reader);
    virtual void onHandlePropTypeByte(Node* node, Node* parent, const char* name, GLubyte value,
                                      LayoutReader* reader);
    virtual void onHandlePropTypeColor3(Node* node, Node* parent, const char* name, const Color3B& value,
                                        LayoutReader* reader);
    virtual void onHandlePropTypeBlendFunc(Node* node, Node* parent, const char* name, const BlendFunc& value,
                                           LayoutReader* reader);
    virtual void onHandlePropTypeFntFile(Node* node, Node* parent, const char* name, const char* value,
                                         LayoutReader* reader);
    virtual void onHandlePropTypeString(Node* node, Node* parent, const char* name, const char* value,
                                        LayoutReader* reader);
    virtual void onHandlePropTypeText(Node* node, Node* parent, const char* name, const char* value,
                                      LayoutReader* reader);
    virtual void onHandlePropTypeFontTTF(Node* node, Node* parent, const char* name, const char* value,
                                         LayoutReader* reader);
    virtual void onHandlePropTypeBlockCCControl(Node* node, Node* parent, const char* name,
                                                const LayoutSelector& value, LayoutReader* reader);
    virtual void onHandlePropTypeBlock(Node* node, Node* parent, const char* name,
                                       const LayoutSelector& value, LayoutReader* reader);
    // Reads the sub-layout whose name is the reader's cached string.
    virtual Node* parsePropTypeCCBFile(Node* node, Node* parent, LayoutReader* reader);
    // "ccbFile" adds the sub-layout's root as a child; other names are logged.
    virtual void onHandlePropTypeCCBFile(Node* node, Node* parent, const char* name, Node* subLayout,
                                         LayoutReader* reader);

protected:
    void unknownProperty(Node* node, const char* name);
};

class NodeLoaderLibrary : public Object
{
public:
    // A library with the engine's node kinds: "CCNode", "CCLayer", "CCSprite", "CCLabelTTF",
    // "CCLabelBMFont", "CCControlButton", "CCMenu", "CCMenuItemImage", "CCBFile".
    static NodeLoaderLibrary* newDefaultLibrary();
    static NodeLoaderLibrary* library();
    ~NodeLoaderLibrary() override;

    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    std::size_t size() const { return m_loaders.size(); }

private:
    std::map<std::string, NodeLoader*> m_loaders;
};

class LayoutReader : public Object
{
public:
    explicit LayoutReader(NodeLoaderLibrary* library);
    // A reader with the same library, resolver and assigner (for sub-layouts).
    explicit LayoutReader(const LayoutReader* other);
    ~LayoutReader() override;

    // Reads a layout from its JSON text. The owner binds "owner" members and selectors when it
    // implements the assigner or resolver interfaces. Null (and a log line) on a malformed file.
    Node* readNodeGraphFromData(const std::string& data, Object* owner, const Size& containerSize);
    // Reads a file through FileUtils.
    Node* readNodeGraphFromFile(const std::string& file, Object* owner, const Size& containerSize);

    LayoutAnimationManager* getAnimationManager() const { return m_animationManager; }
    NodeLoaderLibrary* getLibrary() const { return m_library; }
    Object* getOwner() const { return m_owner; }
    const Size& getContainerSize() const { return m_containerSize; }
    // The file name of the sub-layout being read, handed out once.
    std::string readCachedString();
    // The names members were refused under while reading, for diagnostics.
    const std::vector<std::string>& getRefusedMembers() const { return m_refused; }

    // The sub-layout path with its extension replaced by ".ccbi".
    static std::string toLayoutFileName(const std::string& name);

    struct Impl;

private:
    NodeLoaderLibrary* m_library = nullptr;
    LayoutAnimationManager* m_animationManager = nullptr;
    Object* m_owner = nullptr;
    Size m_containerSize;
    std::string m_cachedString;
    std::vector<std::string> m_refused;
    friend struct Impl;
};
} // namespace kengine

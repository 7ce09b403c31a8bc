/*
 * Builds a tree of nodes from a JSON layout and plays the timelines that come with it.
 * LayoutReader parses the data and its Impl walks it recursively: a library maps each class name
 * to a loader, the loader creates the node, and each property goes to the loader's handler for its
 * type. Keyframes are collected during the walk and joined to their timelines once the tree
 * stands. LayoutAnimationManager then poses the nodes on scheduler updates and calls back into the
 * owner or the root. Problems in a layout are mostly logged and passed over, so a partly
 * understood file still gives a tree.
 */
#include "kengine/LayoutReader.h"

#include "kengine/ControlButton.h"
#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/Label.h"
#include "kengine/LabelProtocol.h"
#include "kengine/Layer.h"
#include "kengine/Log.h"
#include "kengine/Menu.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Scheduler.h"
#include "kengine/Sprite.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kengine
{
namespace
{
// Allowance, in seconds, for the rounding that builds up when many frame times are added, so a
// timeline does not need an extra frame to finish.
constexpr float kTimeTolerance = 1e-5f;

// Serves any class with a static create() that needs no arguments; handling of properties is
// inherited from NodeLoader unchanged.
template <class T> class SimpleLoader : public NodeLoader
{
public:
    Node* createCCNode(Node*, LayoutReader*) override { return T::create(); }
};

class GradientLoader : public SimpleLoader<LayerGradient>
{
public:
    void onHandlePropTypeColor3(Node* node, Node* parent, const char* name, const Color3B& value,
                                LayoutReader* reader) override
    {
        // The cast holds because a loader is given the nodes it created itself, and this one
        // creates gradients.
        auto* gradient = static_cast<LayerGradient*>(node);
        if (std::string(name) == "startColor")
            gradient->setStartColor(value);
        else if (std::string(name) == "endColor")
            gradient->setEndColor(value);
        else
            NodeLoader::onHandlePropTypeColor3(node, parent, name, value, reader);
    }
};

class ButtonLoader : public NodeLoader
{
public:
    // Title and font start as placeholders; the title arrives later as the "title|1" property.
    Node* createCCNode(Node*, LayoutReader*) override { return ControlButton::create("", "", 12.0f); }
};

class MenuLoader : public NodeLoader
{
public:
    Node* createCCNode(Node*, LayoutReader*) override { return Menu::createWithArray({}); }
};

class MenuItemLoader : public NodeLoader
{
public:
    Node* createCCNode(Node*, LayoutReader*) override
    {
        // Begins with a blank sprite and no target. The "block" property connects the action
        // afterwards.
        return MenuItemSprite::create(Sprite::create(), nullptr, nullptr, nullptr, nullptr);
    }
};

// Layout files are outside input: a number beyond the float range (1e999 reads as infinity)
// takes the fallback instead of reaching a conversion the language leaves undefined.
float number(const cJSON* item, float fallback = 0.0f)
{
    // Written as a negated <= so that NaN, for which every comparison is false, also takes the
    // fallback. A missing item is not a number to cJSON and ends here too.
    if (!cJSON_IsNumber(item) || !(std::fabs(item->valuedouble) <= FLT_MAX))
        return fallback;
    return static_cast<float>(item->valuedouble);
}

// A number whose integer part is an int (a value that is not a number reads as 0 and fits).
bool fitsInt(const cJSON* item)
{
    // The limits are exclusive and one beyond the int range, because the conversion drops the
    // fraction: 2147483647.9 still becomes 2147483647, while 2147483648 does not fit.
    return !cJSON_IsNumber(item) || (item->valuedouble > -2147483649.0 && item->valuedouble < 2147483648.0);
}

// The same for the integer properties: a value outside the int range takes the fallback.
int integer(const cJSON* item, int fallback = 0)
{
    if (!cJSON_IsNumber(item) || !fitsInt(item))
        return fallback;
    return static_cast<int>(item->valuedouble);
}

float arrayNumber(const cJSON* array, int index)
{
    // An index past the end gives no item and so reads as 0; short arrays need no check by the
    // caller.
    return number(cJSON_GetArrayItem(array, index));
}

const char* text(const cJSON* item)
{
    // Never null, so results can be compared or turned into strings directly. The characters
    // belong to the JSON tree and must be copied if they are to outlive it.
    return cJSON_IsString(item) ? item->valuestring : "";
}

GLubyte toByte(float value)
{
    // Clamping comes first because converting a value outside the byte's range would give a wrong
    // one: 300 becomes 255, and 127.5 rounds to 128.
    return static_cast<GLubyte>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

// ---------------------------------------------------------------- animation manager

LayoutAnimationManager::~LayoutAnimationManager()
{
    // The scheduler was given a plain pointer to this object, so it has to be told before the
    // object goes away.
    if (m_scheduled)
        Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(this);
}

// With duplicate names the first timeline added is found. The pointer leads into m_timelines and
// holds only until that list changes.
const LayoutAnimationManager::Timeline* LayoutAnimationManager::findTimeline(const std::string& name) const
{
    for (const Timeline& timeline : m_timelines)
        if (timeline.name == name)
            return &timeline;
    return nullptr;
}

// Starts the timeline from the beginning, even if it is already playing, and replaces any other
// that is. An unknown name is logged and leaves the current animation as it is.
void LayoutAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    const Timeline* timeline = findTimeline(name != nullptr ? name : "");
    if (timeline == nullptr)
    {
        Log("LayoutAnimationManager: no timeline named \"%s\"", name != nullptr ? name : "");
        return;
    }
    m_running = timeline->name;
    m_elapsed = 0.0f;
    // The first pose is set at once, so the nodes don't wait for the next update in their old
    // state. Callbacks at time 0 are left to that update.
    apply(*timeline, 0.0f);
    // Switching from one timeline to another keeps the existing schedule; a second registration is
    // never made.
    if (!m_scheduled)
    {
        Director::getInstance()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
        m_scheduled = true;
    }
}

// Leaves the nodes in the pose applied last, and sends no completion message.
void LayoutAnimationManager::stopAnimations()
{
    m_running.clear();
    if (m_scheduled)
    {
        Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(this);
        m_scheduled = false;
    }
}

// One frame of the running timeline: advance the clock, pose the nodes, fire the callbacks that
// were passed, then report the end. The pose comes before the callbacks, so these see the nodes
// where the timeline has put them.
void LayoutAnimationManager::update(float dt)
{
    const Timeline* timeline = findTimeline(m_running);
    if (timeline == nullptr)
    {
        stopAnimations();
        return;
    }
    const float before = m_elapsed;
    // The clock stops at the duration, so a long frame can't run past the last pose.
    m_elapsed = std::min(timeline->duration, m_elapsed + dt);
    const bool done = m_elapsed >= timeline->duration - kTimeTolerance;
    // Within the tolerance the exact end is applied, so the final pose does not depend on
    // rounding.
    apply(*timeline, done ? timeline->duration : m_elapsed);
    // Hold on to this manager while callbacks and the delegate run: they may release its owner.
    retain();
    // A copy, because a callback may start another timeline and change m_running.
    const std::string name = m_running;
    for (const Callback& callback : timeline->callbacks)
    {
        // A callback fires in the frame that passes its time: with the clock going from 0.30 to
        // 0.35, one at 0.33 is due. A callback at time 0 can't lie after before, so the second
        // condition admits it while the clock still stood at 0.
        const bool crossed = (callback.time > before || (before == 0.0f && callback.time <= 0.0f)) &&
                             callback.time <= m_elapsed + kTimeTolerance;
        if (crossed && callback.target != nullptr && callback.selector != nullptr)
            (callback.target->*callback.selector)(m_rootNode);
    }
    // If a callback switched to a different timeline the names differ, and the new one plays on
    // without being stopped or reported as complete.
    if (done && m_running == name)
    {
        // Stopping precedes the message so that the delegate can start the next timeline from
        // inside it; in the reverse order that timeline would be stopped at once.
        stopAnimations();
        if (m_delegate != nullptr)
            m_delegate->completedAnimationSequenceNamed(name.c_str());
    }
    // Has to stay the last step, since it may destroy this object.
    release();
}

// Sets each track's node to its state at the given time. Tracks are independent of each other, and
// nothing is remembered between calls, so any time may be asked for in any order.
void LayoutAnimationManager::apply(const Timeline& timeline, float time)
{
    for (const Track& track : timeline.tracks)
    {
        if (track.node == nullptr || track.keys.empty())
            continue;
        // Finds the first key that is not before the time, which relies on keys being in ascending
        // order. With keys at 0, 1 and 2 and a time of 1.5, next is 2 and the blend runs between
        // the second and third key at t = 0.5.
        std::size_t next = 0;
        while (next < track.keys.size() && track.keys[next].time < time)
            ++next;
        // The few numbers a key holds (a position or scale has two), kept off the heap: an
        // animation plays every frame.
        float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        std::size_t size = 0;
        auto take = [&value, &size](const std::vector<float>& key)
        {
            // Numbers beyond the fourth are dropped, and size tells the code below how many were
            // really given.
            size = std::min<std::size_t>(key.size(), 4);
            std::copy_n(key.begin(), size, value);
        };
        // Before the first key its value holds, and after the last key the last one does; nothing
        // is extrapolated.
        if (next == 0)
            take(track.keys.front().value);
        else if (next == track.keys.size())
            take(track.keys.back().value);
        else
        {
            const Keyframe& a = track.keys[next - 1];
            const Keyframe& b = track.keys[next];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            take(a.value);
            // Visibility can't be blended: it keeps the earlier key's value until the later key's
            // time is reached.
            if (track.property == "visible")
                take(t >= 1.0f ? b.value : a.value);
            else
                for (std::size_t i = 0; i < size && i < b.value.size(); ++i)
                    value[i] = lerp(a.value[i], b.value[i], t);
        }
        // A key without numbers leaves the node alone.
        if (size == 0)
            continue;
        Node* node = track.node;
        if (track.property == "position" && size >= 2)
            node->setPosition(Point(value[0], value[1]));
        else if (track.property == "scale")
        {
            node->setScaleX(value[0]);
            // A single number scales both axes alike.
            node->setScaleY(size >= 2 ? value[1] : value[0]);
        }
        else if (track.property == "rotation")
            node->setRotation(value[0]);
        else if (track.property == "visible")
            node->setVisible(value[0] != 0.0f);
        else if (track.property == "opacity")
        {
            // Not every node has an opacity; those without the protocol are skipped.
            if (auto* rgba = dynamic_cast<RGBAProtocol*>(node))
                rgba->setOpacity(toByte(value[0]));
        }
    }
}

// ---------------------------------------------------------------- loaders

Node* NodeLoader::createCCNode(Node*, LayoutReader*)
{
    return Node::create();
}

// Reports a property that no branch took and changes nothing, so reading continues. In the
// handlers here, a known name on a node of an unsuitable class is usually passed over without this
// message.
void NodeLoader::unknownProperty(Node* node, const char* name)
{
    Log("LayoutReader: property \"%s\" not handled on node \"%s\"", name, node->getName().c_str());
}

// Pattern of the handlers that follow: applyProperty has chosen the handler by the property's
// type, and the handler chooses the setter by name. A subclass overrides one to add names and
// passes the rest to this base version, as GradientLoader does.
void NodeLoader::onHandlePropTypePosition(Node* node, Node*, const char* name, const Point& value,
                                          LayoutReader*)
{
    if (std::string(name) == "position")
        node->setPosition(value);
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypePoint(Node* node, Node*, const char* name, const Point& value, LayoutReader*)
{
    if (std::string(name) == "anchorPoint")
        node->setAnchorPoint(value);
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeSize(Node* node, Node*, const char* name, const Size& value, LayoutReader*)
{
    // The key "preferedSize" is spelled this way in the layout data, so it must not be brought in
    // line with the name of the setter.
    const std::string key(name);
    if (key == "contentSize")
        node->setContentSize(value);
    else if (key == "preferedSize")
    {
        if (auto* button = dynamic_cast<ControlButton*>(node))
            button->setPreferredSize(value);
        else if (auto* nine = dynamic_cast<Scale9Sprite*>(node))
            nine->setPreferredSize(value);
    }
    else if (key == "dimensions")
    {
        if (auto* label = dynamic_cast<LabelTTF*>(node))
            label->setDimensions(value);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeScaleLock(Node* node, Node*, const char* name, const float* xy,
                                           LayoutReader*)
{
    if (std::string(name) == "scale")
    {
        node->setScaleX(xy[0]);
        node->setScaleY(xy[1]);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeFloatScale(Node* node, Node*, const char* name, float value, LayoutReader*)
{
    if (std::string(name) == "fontSize")
    {
        if (auto* label = dynamic_cast<LabelTTF*>(node))
            label->setFontSize(value);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeFloat(Node* node, Node*, const char* name, float, LayoutReader*)
{
    // No plain float property is known at this level, so each one is reported unless a subclass
    // handles it.
    unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeDegrees(Node* node, Node*, const char* name, float value, LayoutReader*)
{
    if (std::string(name) == "rotation")
        node->setRotation(value);
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeInteger(Node* node, Node*, const char* name, int value, LayoutReader*)
{
    if (std::string(name) == "tag")
        node->setTag(value);
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeIntegerLabeled(Node* node, Node*, const char* name, int value, LayoutReader*)
{
    const std::string key(name);
    // The label declared in this condition stays in scope for the else branches, which is why the
    // next one can test it without another cast.
    if (auto* label = dynamic_cast<LabelTTF*>(node); label != nullptr && key == "horizontalAlignment")
        label->setHorizontalAlignment(static_cast<TextAlignment>(value));
    else if (label != nullptr && key == "verticalAlignment")
        label->setVerticalAlignment(static_cast<VerticalTextAlignment>(value));
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeCheck(Node* node, Node*, const char* name, bool value, LayoutReader*)
{
    const std::string key(name);
    if (key == "visible")
        node->setVisible(value);
    else if (key == "ignoreAnchorPointForPosition")
        node->ignoreAnchorPointForPosition(value);
    else if (key == "isTouchEnabled")
    {
        if (auto* layer = dynamic_cast<Layer*>(node))
            layer->setTouchEnabled(value);
    }
    else if (key == "enabled")
    {
        if (auto* control = dynamic_cast<Control*>(node))
            control->setEnabled(value);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeSpriteFrame(Node* node, Node*, const char* name, SpriteFrame* frame,
                                             LayoutReader*)
{
    if (std::string(name) == "displayFrame")
    {
        // Without a frame the sprite keeps the picture it has. The Scale9Sprite branch below makes
        // no such test and passes null on.
        if (auto* sprite = dynamic_cast<Sprite*>(node); sprite != nullptr && frame != nullptr)
            sprite->setDisplayFrame(frame);
    }
    else if (std::string(name) == "spriteFrame" && dynamic_cast<Scale9Sprite*>(node) != nullptr)
        static_cast<Scale9Sprite*>(node)->setSpriteFrame(frame);
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeByte(Node* node, Node*, const char* name, GLubyte value, LayoutReader*)
{
    if (std::string(name) == "opacity")
    {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(node))
            rgba->setOpacity(value);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeColor3(Node* node, Node*, const char* name, const Color3B& value,
                                        LayoutReader*)
{
    if (std::string(name) == "color")
    {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(node))
            rgba->setColor(value);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeBlendFunc(Node*, Node*, const char*, const BlendFunc&, LayoutReader*)
{
    // Nothing is drawn: blend functions have no effect.
}

void NodeLoader::onHandlePropTypeFntFile(Node* node, Node*, const char* name, const char* value,
                                         LayoutReader*)
{
    if (std::string(name) == "fntFile")
    {
        if (auto* label = dynamic_cast<LabelBMFont*>(node))
            label->setFntFile(value);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeString(Node* node, Node* parent, const char* name, const char* value,
                                        LayoutReader* reader)
{
    // Both kinds of text share one handler, so a subclass that overrides onHandlePropTypeText
    // receives strings as well.
    onHandlePropTypeText(node, parent, name, value, reader);
}

void NodeLoader::onHandlePropTypeText(Node* node, Node*, const char* name, const char* value, LayoutReader*)
{
    const std::string key(name);
    if (key == "string" || key == "title|1")
    {
        // The label interface is tried first, which covers every kind of label at once; a button
        // has its title set for the normal state only.
        if (auto* label = dynamic_cast<LabelProtocol*>(node))
            label->setString(value);
        else if (auto* button = dynamic_cast<ControlButton*>(node))
            button->setTitleForState(value, kControlStateNormal);
    }
    else
        unknownProperty(node, name);
}

void NodeLoader::onHandlePropTypeFontTTF(Node* node, Node*, const char* name, const char* value,
                                         LayoutReader*)
{
    if (std::string(name) == "fontName")
    {
        if (auto* label = dynamic_cast<LabelTTF*>(node))
            label->setFontName(value);
    }
    else
        unknownProperty(node, name);
}

// Connects a control to a method found by name. The layout names "owner" or, with any other text,
// the root; that object must be a LayoutSelectorResolver to turn the name into a method.
void NodeLoader::onHandlePropTypeBlockCCControl(Node* node, Node*, const char* name,
                                                const LayoutSelector& value, LayoutReader* reader)
{
    auto* control = dynamic_cast<Control*>(node);
    if (std::string(name) != "ccControl" || control == nullptr)
    {
        unknownProperty(node, name);
        return;
    }
    // The root is already known here, even for the root's own properties, because readNode hands
    // it to the manager before applying any.
    Object* target =
        value.target == "owner" ? reader->getOwner() : reader->getAnimationManager()->getRootNode();
    auto* resolver = dynamic_cast<LayoutSelectorResolver*>(target);
    // The cast of a null target gives a null resolver, so a layout read without an owner simply
    // resolves nothing.
    SEL_ControlHandler handler =
        resolver != nullptr ? resolver->onResolveCCBCCControlSelector(target, value.name.c_str()) : nullptr;
    // A name that is not resolved leaves the control without an action. An empty name means that
    // none was wanted and is not logged.
    if (handler != nullptr)
        control->addTargetWithActionForControlEvents(target, handler, value.events);
    else if (!value.name.empty())
        Log("LayoutReader: control selector \"%s\" not resolved", value.name.c_str());
}

// Menu item version of onHandlePropTypeBlockCCControl: targets and names are resolved in the same
// way, but there is no event mask.
void NodeLoader::onHandlePropTypeBlock(Node* node, Node*, const char* name, const LayoutSelector& value,
                                       LayoutReader* reader)
{
    auto* item = dynamic_cast<MenuItem*>(node);
    if (std::string(name) != "block" || item == nullptr)
    {
        unknownProperty(node, name);
        return;
    }
    Object* target =
        value.target == "owner" ? reader->getOwner() : reader->getAnimationManager()->getRootNode();
    auto* resolver = dynamic_cast<LayoutSelectorResolver*>(target);
    SEL_MenuHandler handler =
        resolver != nullptr ? resolver->onResolveCCBCCMenuItemSelector(target, value.name.c_str()) : nullptr;
    if (handler != nullptr)
        item->setTarget(target, handler);
    else if (!value.name.empty())
        Log("LayoutReader: menu selector \"%s\" not resolved", value.name.c_str());
}

// Reads another layout file to be placed in this one. The path comes through the reader's cached
// string, which applyProperty fills just before the call. Returns null if the file can't be read.
Node* NodeLoader::parsePropTypeCCBFile(Node*, Node* parent, LayoutReader* reader)
{
    const std::string file = FileUtils::getInstance()->fullPathForFilename(
        LayoutReader::toLayoutFileName(reader->readCachedString()));
    // A reader of its own gives the nested layout its own animation manager and root, so "root"
    // targets inside it mean its own top node. Library and owner are shared.
    LayoutReader* sub = new LayoutReader(reader);
    // Percent values at the top of the nested layout refer to the size of the surrounding node's
    // parent, or to the window if there is none.
    const Size size = parent != nullptr ? parent->getContentSize() : Director::getInstance()->getWinSize();
    Node* root = sub->readNodeGraphFromFile(file, reader->getOwner(), size);
    // The root is autoreleased and holds its animation manager, so both remain after the reader is
    // gone.
    sub->release();
    return root;
}

void NodeLoader::onHandlePropTypeCCBFile(Node* node, Node*, const char* name, Node* subLayout, LayoutReader*)
{
    if (std::string(name) == "ccbFile")
    {
        // A nested layout that could not be read leaves an empty node in its place.
        if (subLayout != nullptr)
            node->addChild(subLayout);
    }
    else
        unknownProperty(node, name);
}

// ---------------------------------------------------------------- library

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultLibrary()
{
    // The caller owns the returned reference and must release it, unlike the library from
    // library(), which is autoreleased and empty.
    auto* library = new NodeLoaderLibrary();
    const auto add = [library](const char* name, NodeLoader* loader)
    {
        library->registerNodeLoader(name, loader);
        // The library has taken its own reference in registerNodeLoader, so the one from new is
        // given up here.
        loader->release();
    };
    add("CCNode", new SimpleLoader<Node>());
    add("CCLayer", new SimpleLoader<Layer>());
    add("CCSprite", new SimpleLoader<Sprite>());
    add("CCLabelTTF", new SimpleLoader<LabelTTF>());
    add("CCLabelBMFont", new SimpleLoader<LabelBMFont>());
    add("CCControlButton", new ButtonLoader());
    add("CCMenu", new MenuLoader());
    add("CCMenuItemImage", new MenuItemLoader());
    add("CCBFile", new SimpleLoader<Node>());
    add("CCScale9Sprite", new SimpleLoader<Scale9Sprite>());
    add("CCLayerGradient", new GradientLoader());
    return library;
}

NodeLoaderLibrary* NodeLoaderLibrary::library()
{
    return createAutoreleased(new NodeLoaderLibrary());
}

NodeLoaderLibrary::~NodeLoaderLibrary()
{
    for (auto& entry : m_loaders)
        entry.second->release();
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader)
{
    if (loader == nullptr)
        return;
    // Retained before the old entry is released: if the same loader is registered again under its
    // name, the reverse order could destroy it in between.
    loader->retain();
    auto found = m_loaders.find(className);
    if (found != m_loaders.end())
    {
        found->second->release();
        found->second = loader;
    }
    else
        m_loaders.emplace(className, loader);
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className)
{
    auto found = m_loaders.find(className);
    if (found == m_loaders.end())
        return;
    found->second->release();
    m_loaders.erase(found);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const
{
    // The loader stays the library's property. Null means that the class is not registered.
    auto found = m_loaders.find(className);
    return found != m_loaders.end() ? found->second : nullptr;
}

// ---------------------------------------------------------------- reader

struct LayoutReader::Impl
{
    LayoutReader* reader = nullptr;
    // The first node created, which is the top of this layout. It is a plain pointer without a
    // reference of its own.
    Node* root = nullptr;
    // Nodes by name, for the timelines' tracks.
    std::map<std::string, Node*> named;
    // Keys found on a node, waiting for the timeline they name. The "timelines" section is read
    // only after the whole tree, so they can't be attached on the spot.
    struct PendingTrack
    {
        std::string timeline;
        LayoutAnimationManager::Track track;
    };
    std::vector<PendingTrack> tracks;
    bool failed = false;

    void fail(const char* what)
    {
        Log("LayoutReader: %s", what);
        failed = true;
    }

    // Turns the JSON value into the type its handler expects. Values of the wrong kind become 0,
    // false or empty text instead of stopping the read, and an unknown type is only logged.
    void applyProperty(NodeLoader* loader, Node* node, Node* parent, const cJSON* prop)
    {
        const char* name = text(cJSON_GetObjectItem(prop, "name"));
        const std::string type = text(cJSON_GetObjectItem(prop, "type"));
        const cJSON* value = cJSON_GetObjectItem(prop, "value");
        LayoutReader* r = reader;
        if (type == "position")
            loader->onHandlePropTypePosition(node, parent, name, positionOf(value, parent), r);
        else if (type == "point")
            loader->onHandlePropTypePoint(node, parent, name,
                                          Point(arrayNumber(value, 0), arrayNumber(value, 1)), r);
        else if (type == "size")
            loader->onHandlePropTypeSize(node, parent, name, sizeOf(value, parent), r);
        else if (type == "scaleLock")
        {
            const float xy[2] = {arrayNumber(value, 0), arrayNumber(value, 1)};
            loader->onHandlePropTypeScaleLock(node, parent, name, xy, r);
        }
        else if (type == "floatScale")
            loader->onHandlePropTypeFloatScale(node, parent, name, number(value), r);
        else if (type == "float")
            loader->onHandlePropTypeFloat(node, parent, name, number(value), r);
        else if (type == "degrees")
            loader->onHandlePropTypeDegrees(node, parent, name, number(value), r);
        else if ((type == "integer" || type == "integerLabeled") && !fitsInt(value))
            Log("LayoutReader: integer \"%s\" is out of range; skipped", name);
        else if (type == "integer")
            loader->onHandlePropTypeInteger(node, parent, name, integer(value), r);
        else if (type == "integerLabeled")
            loader->onHandlePropTypeIntegerLabeled(node, parent, name, integer(value), r);
        else if (type == "check")
            loader->onHandlePropTypeCheck(node, parent, name, cJSON_IsTrue(value), r);
        else if (type == "spriteFrame")
        {
            // An empty or missing name gives a null frame, and the handler decides what that means
            // for its node.
            SpriteFrame* frame = nullptr;
            if (cJSON_IsString(value) && value->valuestring[0] != '\0')
                frame = SpriteFrameCache::getInstance()->spriteFrameByName(value->valuestring);
            loader->onHandlePropTypeSpriteFrame(node, parent, name, frame, r);
        }
        else if (type == "byte")
            loader->onHandlePropTypeByte(node, parent, name, toByte(number(value)), r);
        else if (type == "color3")
            loader->onHandlePropTypeColor3(node, parent, name,
                                           Color3B(toByte(arrayNumber(value, 0)),
                                                   toByte(arrayNumber(value, 1)),
                                                   toByte(arrayNumber(value, 2))),
                                           r);
        else if (type == "blendFunc")
        {
            BlendFunc blend;
            blend.src = integer(cJSON_GetArrayItem(value, 0));
            blend.dst = integer(cJSON_GetArrayItem(value, 1));
            loader->onHandlePropTypeBlendFunc(node, parent, name, blend, r);
        }
        else if (type == "fntFile")
            loader->onHandlePropTypeFntFile(node, parent, name, text(value), r);
        else if (type == "string")
            loader->onHandlePropTypeString(node, parent, name, text(value), r);
        else if (type == "text")
            loader->onHandlePropTypeText(node, parent, name, text(value), r);
        else if (type == "fontTTF")
            loader->onHandlePropTypeFontTTF(node, parent, name, text(value), r);
        else if (type == "blockControl" || type == "block")
        {
            LayoutSelector selector;
            selector.name = text(cJSON_GetObjectItem(value, "selector"));
            selector.target = text(cJSON_GetObjectItem(value, "target"));
            const cJSON* events = cJSON_GetObjectItem(value, "events");
            // Without a number the mask that LayoutSelector starts with remains.
            if (cJSON_IsNumber(events))
                selector.events = static_cast<unsigned int>(integer(events));
            if (type == "block")
                loader->onHandlePropTypeBlock(node, parent, name, selector, r);
            else
                loader->onHandlePropTypeBlockCCControl(node, parent, name, selector, r);
        }
        else if (type == "ccbFile")
        {
            // Passes the path to parsePropTypeCCBFile through the reader, since that method has no
            // parameter for it.
            reader->m_cachedString = text(value);
            Node* sub = loader->parsePropTypeCCBFile(node, parent, r);
            loader->onHandlePropTypeCCBFile(node, parent, name, sub, r);
        }
        else
            Log("LayoutReader: unknown property type \"%s\" of \"%s\"", type.c_str(), name);
    }

    Size parentSize(Node* parent) const
    {
        // The root has no parent and measures itself against the container passed to the read.
        return parent != nullptr ? parent->getContentSize() : reader->m_containerSize;
    }

    // [x, y] or [x, y, "percent"]: a share of the parent's size.
    Point positionOf(const cJSON* value, Node* parent) const
    {
        // In a parent of 480 by 320, [50, 25, "percent"] gives (240, 80), while [50, 25] stays
        // (50, 25). The parent's size is final by then, because its own properties are applied
        // before its children are read.
        Point p(arrayNumber(value, 0), arrayNumber(value, 1));
        if (std::string(text(cJSON_GetArrayItem(value, 2))) == "percent")
        {
            const Size size = parentSize(parent);
            p = Point(p.x * size.width / 100.0f, p.y * size.height / 100.0f);
        }
        return p;
    }

    Size sizeOf(const cJSON* value, Node* parent) const
    {
        // Follows the same array form as positionOf.
        Size s(arrayNumber(value, 0), arrayNumber(value, 1));
        if (std::string(text(cJSON_GetArrayItem(value, 2))) == "percent")
        {
            const Size size = parentSize(parent);
            s = Size(s.width * size.width / 100.0f, s.height * size.height / 100.0f);
        }
        return s;
    }

    // Offers the node to the owner or the root under a name, so that the object can keep it in a
    // member. Nodes without a "member" object or with an empty name are passed over.
    void bindMember(Node* node, const cJSON* member)
    {
        if (!cJSON_IsObject(member))
            return;
        const std::string owner = text(cJSON_GetObjectItem(member, "owner"));
        const char* name = text(cJSON_GetObjectItem(member, "name"));
        if (name[0] == '\0')
            return;
        // The casts to Object give both sides of the choice one type. Any target other than
        // "owner" means the root.
        Object* target = owner == "owner" ? reader->m_owner : static_cast<Object*>(root);
        auto* assigner = dynamic_cast<LayoutMemberAssigner*>(target);
        // Refused means that the target takes no members at all or does not know this name. The
        // name is logged and kept in m_refused, and the read goes on.
        if (assigner == nullptr || !assigner->onAssignCCBMemberVariable(target, name, node))
        {
            Log("LayoutReader: member \"%s\" refused", name);
            reader->m_refused.push_back(name);
        }
    }

    // Reads one node and everything below it. The result carries a reference that the caller must
    // give up: the loop over children does so after addChild, readNodeGraphFromData through
    // autorelease. Null means that this node could not be made; a parent then continues with its
    // other children.
    Node* readNode(const cJSON* json, Node* parent)
    {
        if (!cJSON_IsObject(json))
        {
            fail("a node is not an object");
            return nullptr;
        }
        const char* className = text(cJSON_GetObjectItem(json, "class"));
        NodeLoader* loader = reader->m_library->getNodeLoader(className);
        if (loader == nullptr)
        {
            Log("LayoutReader: no loader for class \"%s\"", className);
            failed = true;
            return nullptr;
        }
        Node* node = loader->createCCNode(parent, reader);
        if (node == nullptr)
        {
            Log("LayoutReader: loader of \"%s\" made no node", className);
            failed = true;
            return nullptr;
        }
        // The node is autoreleased: keep it until it has a parent or is handed out.
        node->retain();
        // A parent is created before its children, so the first node to arrive here is the root.
        // It is recorded before any property is applied because selectors may need it as their
        // target.
        if (root == nullptr)
        {
            root = node;
            reader->m_animationManager->setRootNode(node);
        }
        const char* name = text(cJSON_GetObjectItem(json, "name"));
        if (name[0] != '\0')
        {
            node->setName(name);
            named.emplace(name, node);
        }
        const cJSON* prop = nullptr;
        // Properties are applied in the order of the file, so a later one can override an earlier
        // one. A missing list simply gives no rounds.
        cJSON_ArrayForEach(prop, cJSON_GetObjectItem(json, "properties"))
            applyProperty(loader, node, parent, prop);
        // Timeline name -> property name -> keys: only named members count (an array in place of
        // either object has no names and is skipped with a log line).
        const cJSON* animated = cJSON_GetObjectItem(json, "animated");
        if (animated != nullptr && !cJSON_IsObject(animated))
            Log("LayoutReader: \"animated\" of \"%s\" is not an object", className);
        const cJSON* timeline = nullptr;
        cJSON_ArrayForEach(timeline, (cJSON_IsObject(animated) ? animated : nullptr))
        {
            if (!cJSON_IsObject(timeline) || timeline->string == nullptr)
            {
                Log("LayoutReader: timeline %s of \"%s\" is not an object of properties",
                    timeline->string != nullptr ? timeline->string : "", className);
                continue;
            }
            const cJSON* property = nullptr;
            cJSON_ArrayForEach(property, (cJSON_IsObject(timeline) ? timeline : nullptr))
            {
                if (!cJSON_IsArray(property) || property->string == nullptr)
                {
                    Log("LayoutReader: keys of %s in timeline %s are not an array", property->string,
                        timeline->string);
                    continue;
                }
                PendingTrack pending;
                pending.timeline = timeline->string;
                pending.track.node = node;
                pending.track.property = property->string;
                const cJSON* key = nullptr;
                cJSON_ArrayForEach(key, property)
                {
                    // A key is [time, value], and the value may be a list, a boolean or one
                    // number: [0.5, [10, 20]] holds 10 and 20 at 0.5, and [1, true] holds 1.
                    LayoutAnimationManager::Keyframe frame;
                    frame.time = arrayNumber(key, 0);
                    const cJSON* v = cJSON_GetArrayItem(key, 1);
                    if (cJSON_IsArray(v))
                    {
                        const cJSON* n = nullptr;
                        cJSON_ArrayForEach(n, v) frame.value.push_back(number(n));
                    }
                    else if (cJSON_IsBool(v))
                        frame.value.push_back(cJSON_IsTrue(v) ? 1.0f : 0.0f);
                    else
                        frame.value.push_back(number(v));
                    // Keys keep the order of the file and are not sorted, while apply needs them
                    // in ascending time.
                    pending.track.keys.push_back(frame);
                }
                tracks.push_back(pending);
            }
        }
        const cJSON* child = nullptr;
        cJSON_ArrayForEach(child, cJSON_GetObjectItem(json, "children"))
        {
            Node* made = readNode(child, node);
            if (made != nullptr)
            {
                node->addChild(made);
                // The parent holds the child from addChild on, so the reference taken when it was
                // made can go.
                made->release();
            }
        }
        // Members are bound after the children, so the receiving object gets a node whose own
        // subtree is complete.
        bindMember(node, cJSON_GetObjectItem(json, "member"));
        // The loader's last chance to finish the node: properties and children are in place, but
        // the node has not yet been added to its parent, and the timelines have not been read.
        loader->onNodeLoaded(node, loader);
        return node;
    }

    // Must run after readNode, which fills tracks and sets the root that callbacks may address.
    void readTimelines(const cJSON* json)
    {
        LayoutAnimationManager* manager = reader->m_animationManager;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, cJSON_GetObjectItem(json, "timelines"))
        {
            LayoutAnimationManager::Timeline timeline;
            timeline.name = text(cJSON_GetObjectItem(item, "name"));
            timeline.duration = number(cJSON_GetObjectItem(item, "duration"));
            // Tracks are matched by timeline name. Keys for a timeline that is not listed here are
            // never played.
            for (const PendingTrack& pending : tracks)
                if (pending.timeline == timeline.name)
                    timeline.tracks.push_back(pending.track);
            const cJSON* callback = nullptr;
            cJSON_ArrayForEach(callback, cJSON_GetObjectItem(item, "callbacks"))
            {
                LayoutAnimationManager::Callback call;
                call.time = number(cJSON_GetObjectItem(callback, "time"));
                const std::string target = text(cJSON_GetObjectItem(callback, "target"));
                const char* selector = text(cJSON_GetObjectItem(callback, "selector"));
                call.target = target == "owner" ? reader->m_owner : static_cast<Object*>(root);
                auto* resolver = dynamic_cast<LayoutSelectorResolver*>(call.target);
                call.selector = resolver != nullptr
                                    ? resolver->onResolveCCBCCCallFuncSelector(call.target, selector)
                                    : nullptr;
                // A callback without a method is dropped here.
                if (call.selector == nullptr)
                    Log("LayoutReader: timeline callback \"%s\" not resolved", selector);
                else
                    timeline.callbacks.push_back(call);
            }
            // Only notes the name. readNodeGraphFromData starts the timeline after all of them
            // have been added.
            if (cJSON_IsTrue(cJSON_GetObjectItem(item, "autoPlay")))
                manager->setAutoPlayName(timeline.name);
            manager->addTimeline(timeline);
        }
    }
};

// A null library is accepted here, but reading then returns null. The animation manager exists
// from the start and is the same for the reader's whole life.
LayoutReader::LayoutReader(NodeLoaderLibrary* library) : m_library(library)
{
    if (m_library != nullptr)
        m_library->retain();
    m_animationManager = new LayoutAnimationManager();
}

// Makes a reader for a nested layout: the library and the owner are taken over, while the manager,
// container size and cached string are new.
LayoutReader::LayoutReader(const LayoutReader* other) : LayoutReader(other->m_library)
{
    m_owner = other->m_owner;
}

LayoutReader::~LayoutReader()
{
    if (m_library != nullptr)
        m_library->release();
    // Gives up the reader's share only; a root that holds the manager keeps its timelines alive.
    m_animationManager->release();
}

std::string LayoutReader::readCachedString()
{
    std::string value;
    // Taking the string also empties it, so a path can't be used a second time by mistake.
    value.swap(m_cachedString);
    return value;
}

std::string LayoutReader::toLayoutFileName(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A dot counts as the start of an extension only in the last part of the path: "ui/menu.ccb"
    // becomes "ui/menu.ccbi", while "ui.v2/menu" has its dot in the directory and becomes
    // "ui.v2/menu.ccbi".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ".ccbi";
    return name.substr(0, dot) + ".ccbi";
}

// Returns the autoreleased root, which the caller must retain or add to a parent to keep, or null
// if the data is not a JSON object or its root node can't be made.
Node* LayoutReader::readNodeGraphFromData(const std::string& data, Object* owner, const Size& containerSize)
{
    if (m_library == nullptr)
        return nullptr;
    // Owner and container size have to be set before the walk, which uses them for targets and
    // percent values.
    m_owner = owner;
    m_containerSize = containerSize;
    m_animationManager->setRootContainerSize(containerSize);
    cJSON* json = cJSON_ParseWithLength(data.data(), data.size());
    if (json == nullptr || !cJSON_IsObject(json))
    {
        Log("LayoutReader: malformed layout");
        // Also reached with a null tree, which cJSON_Delete accepts.
        cJSON_Delete(json);
        return nullptr;
    }
    Impl impl;
    impl.reader = this;
    Node* root = impl.readNode(cJSON_GetObjectItem(json, "root"), nullptr);
    if (root != nullptr)
    {
        impl.readTimelines(json);
        // The root holds its layout's manager, so that its timelines outlive the reader.
        if (root->getUserObject() == nullptr)
            root->setUserObject(m_animationManager);
        // Comes after readTimelines, since a timeline can only be started once it has been added.
        // The first pose is therefore in place when the root is returned.
        if (!m_animationManager->getAutoPlayName().empty())
            m_animationManager->runAnimationsForSequenceNamed(m_animationManager->getAutoPlayName().c_str());
        // Hands over the reference readNode took, so the node stays valid until the pool is next
        // drained.
        root->autorelease();
    }
    // Runs last because names and selectors read with text() point into this tree; whatever
    // outlives the read has been copied by now.
    cJSON_Delete(json);
    return root;
}

// The name is used as given; callers with a ".ccb" name or a relative path convert it first, as
// parsePropTypeCCBFile does.
Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Object* owner, const Size& containerSize)
{
    std::string data;
    if (!FileUtils::getInstance()->getFileData(file, "rb", data))
    {
        Log("LayoutReader: cannot read \"%s\"", file.c_str());
        return nullptr;
    }
    return readNodeGraphFromData(data, owner, containerSize);
}
} // namespace kengine

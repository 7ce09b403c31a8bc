// The engine's layout reader: typed properties reach their handlers, members and selectors bind
// by name (unknown names are refused), sub-layouts, and timelines on the stepped clock.
#include "kengine/LayoutReader.h"
#include "kengine/ControlButton.h"
#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/Label.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace kengine;

// A root that binds "known" and resolves "onPress" and "onMark".
class ProbeRoot : public Node,
                  public LayoutMemberAssigner,
                  public LayoutSelectorResolver,
                  public LayoutAnimationDelegate
{
public:
    // The reader offers each "member" entry that names the root as owner here. False means the
    // name is unknown, and the reader then lists it among its refused members.
    bool onAssignCCBMemberVariable(Object*, const char* name, Node* node) override
    {
        if (std::string(name) != "known")
            return false;
        // A plain pointer without a reference: the node is a child in the same graph, so it may be
        // read only while that graph lives.
        known = node;
        return true;
    }
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(Object*, const char*) override { return nullptr; }
    SEL_ControlHandler onResolveCCBCCControlSelector(Object*, const char* name) override
    {
        // An unknown name resolves to null and not to a default handler, so a button asking for
        // "missing" is built but has nothing to call.
        return std::string(name) == "onPress" ? cccontrol_selector(&ProbeRoot::OnPress) : nullptr;
    }
    SEL_CallFuncN onResolveCCBCCCallFuncSelector(Object*, const char* name) override
    {
        return std::string(name) == "onMark" ? callfuncN_selector(&ProbeRoot::OnMark) : nullptr;
    }
    // Names are appended and not just flagged, so a timeline that reported its end twice would
    // show up as a second entry.
    void completedAnimationSequenceNamed(const char* name) override { completed.push_back(name); }
    void OnPress(Object*, unsigned int) { ++presses; }
    void OnMark(Node*) { ++marks; }

    Node* known = nullptr;
    int presses = 0;
    int marks = 0;
    std::vector<std::string> completed;
};

class ProbeRootLoader : public NodeLoader
{
public:
    // The parent and the reader are ignored: the probe is the root in each layout that uses it. It
    // is handed out autoreleased, so a test that lets frames pass must retain it first.
    Node* createCCNode(Node*, LayoutReader*) override { return createAutoreleased(new ProbeRoot()); }
};

// Records which handler each property reached.
class RecordingLoader : public NodeLoader
{
public:
    std::vector<std::string> calls;
    Node* createCCNode(Node*, LayoutReader*) override { return Node::create(); }
// The overrides record and do nothing more. The base handlers are not called, so the values are
// not applied to the node and the property names need not suit it. #Type gives the text before the
// colon, as in "Position:position".
#define RECORD(Type, ValueT)                                                                                 \
    void onHandlePropType##Type(Node*, Node*, const char* name, ValueT, LayoutReader*) override              \
    {                                                                                                        \
        calls.push_back(std::string(#Type) + ":" + name);                                                    \
    }
    RECORD(Position, const Point&)
    RECORD(Point, const Point&)
    RECORD(Size, const Size&)
    RECORD(ScaleLock, const float*)
    RECORD(FloatScale, float)
    RECORD(Float, float)
    RECORD(Degrees, float)
    RECORD(Integer, int)
    RECORD(IntegerLabeled, int)
    RECORD(Check, bool)
    RECORD(SpriteFrame, SpriteFrame*)
    RECORD(Byte, GLubyte)
    RECORD(Color3, const Color3B&)
    RECORD(BlendFunc, const BlendFunc&)
    RECORD(FntFile, const char*)
    RECORD(String, const char*)
    RECORD(Text, const char*)
    RECORD(FontTTF, const char*)
    RECORD(BlockCCControl, const LayoutSelector&)
    RECORD(Block, const LayoutSelector&)
#undef RECORD
};

class LayoutReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EGLView::getInstance()->reset();
        EGLView::getInstance()->setFrameSize(320, 480);
        // Called for its effect alone: whatever the director creates on first use then exists
        // before the baseline is counted, and does not look like a leak of the first test.
        Director::getInstance();
        // Everything made from here on, the library included, has to be gone again by the end of
        // TearDown.
        m_baseline = Object::liveObjectCount();
        m_library = NodeLoaderLibrary::newDefaultLibrary();
        auto* probe = new ProbeRootLoader();
        m_library->registerNodeLoader("probeRoot", probe);
        // The library holds its own reference after the registration, so the one from new is given
        // up at once and the loader lives as long as the library.
        probe->release();
    }
    void TearDown() override
    {
        // The order matters: the library was created after the baseline and the director may still
        // hold scenes and nodes, so both have to let go before the objects are counted.
        m_library->release();
        Director::getInstance()->reset();
        EGLView::getInstance()->reset();
        // A leak check for each test in this fixture: an object retained once too often fails
        // here, even when the test's own expectations passed.
        EXPECT_EQ(Object::liveObjectCount(), m_baseline);
    }

    // Reads and keeps the root (released by the fixture's drain).
    Node* Read(const std::string& json, LayoutReader** keep = nullptr)
    {
        auto* reader = new LayoutReader(m_library);
        Node* root = reader->readNodeGraphFromData(json, nullptr, Size(320, 480));
        // The names are copied while the reader still exists, as it may be released just below.
        // When nothing could be read, the list keeps what it held before.
        if (root != nullptr)
            m_refused = reader->getRefusedMembers();
        // A caller that passes keep takes over the reference and has to release the reader. The
        // timeline test needs this because it gets the animation manager from the reader.
        if (keep != nullptr)
            *keep = reader;
        else
            reader->release();
        return root;
    }

    std::size_t m_baseline = 0;
    NodeLoaderLibrary* m_library = nullptr;
    std::vector<std::string> m_refused;
};

TEST_F(LayoutReaderTest, EveryPropertyTypeReachesItsHandler)
{
    // The test keeps its own reference to this loader until the end, since the recorded calls live
    // in the loader and not in the node it makes.
    auto* recorder = new RecordingLoader();
    m_library->registerNodeLoader("recorder", recorder);
    const std::string json = R"({"root": {"class": "recorder", "properties": [
        {"name": "position", "type": "position", "value": [1, 2]},
        {"name": "anchorPoint", "type": "point", "value": [0.5, 0.5]},
        {"name": "contentSize", "type": "size", "value": [3, 4]},
        {"name": "scale", "type": "scaleLock", "value": [1, 1]},
        {"name": "fontSize", "type": "floatScale", "value": 9},
        {"name": "f", "type": "float", "value": 1},
        {"name": "rotation", "type": "degrees", "value": 90},
        {"name": "tag", "type": "integer", "value": 7},
        {"name": "horizontalAlignment", "type": "integerLabeled", "value": 1},
        {"name": "visible", "type": "check", "value": false},
        {"name": "displayFrame", "type": "spriteFrame", "value": ""},
        {"name": "opacity", "type": "byte", "value": 10},
        {"name": "color", "type": "color3", "value": [1, 2, 3]},
        {"name": "blendFunc", "type": "blendFunc", "value": [1, 771]},
        {"name": "fntFile", "type": "fntFile", "value": "a.fnt"},
        {"name": "soundEvent", "type": "string", "value": "a,0,b"},
        {"name": "string", "type": "text", "value": "t"},
        {"name": "fontName", "type": "fontTTF", "value": "f.ttf"},
        {"name": "ccControl", "type": "blockControl", "value": {"selector": "x", "target": "root"}},
        {"name": "block", "type": "block", "value": {"selector": "y", "target": "owner"}}
    ]}})";
    ASSERT_NE(Read(json), nullptr);
    // Twenty types, twenty handlers: "position" and "point" stay apart here, as do "scaleLock" and
    // "floatScale". They are merged only further up, where a layer is asked.
    const std::vector<std::string> expected = {"Position:position",
                                               "Point:anchorPoint",
                                               "Size:contentSize",
                                               "ScaleLock:scale",
                                               "FloatScale:fontSize",
                                               "Float:f",
                                               "Degrees:rotation",
                                               "Integer:tag",
                                               "IntegerLabeled:horizontalAlignment",
                                               "Check:visible",
                                               "SpriteFrame:displayFrame",
                                               "Byte:opacity",
                                               "Color3:color",
                                               "BlendFunc:blendFunc",
                                               "FntFile:fntFile",
                                               "String:soundEvent",
                                               "Text:string",
                                               "FontTTF:fontName",
                                               "BlockCCControl:ccControl",
                                               "Block:block"};
    EXPECT_EQ(recorder->calls, expected);
    recorder->release();
    AutoreleasePool::getInstance()->drain();
}

TEST_F(LayoutReaderTest, DefaultsSetStandardPropertiesAndPercentPositions)
{
    Node* root = Read(R"({"root": {"class": "CCNode", "properties": [
        {"name": "contentSize", "type": "size", "value": [50, 50, "percent"]},
        {"name": "anchorPoint", "type": "point", "value": [0.5, 0]},
        {"name": "visible", "type": "check", "value": false},
        {"name": "tag", "type": "integer", "value": 12}],
      "children": [{"class": "CCLabelTTF", "name": "lbl", "properties": [
        {"name": "position", "type": "position", "value": [50, 25, "percent"]},
        {"name": "string", "type": "text", "value": "Hola"},
        {"name": "opacity", "type": "byte", "value": 128}]}]}})");
    ASSERT_NE(root, nullptr);
    // Half of the 320 x 480 given to the read: 160 x 240. The root has no parent in the layout, so
    // its percentages are taken of that size.
    EXPECT_EQ(root->getContentSize(), Size(160, 240));
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getTag(), 12);
    auto* label = dynamic_cast<LabelTTF*>(root->getChildByName("lbl"));
    ASSERT_NE(label, nullptr);
    // A child's percentages go by its parent's size, not by the screen's: 50 percent of 160 is 80
    // and 25 percent of 240 is 60. The root's size must therefore be set before its children are
    // placed.
    EXPECT_EQ(label->getPosition(), Point(80, 60));
    EXPECT_EQ(std::string(label->getString()), "Hola");
    EXPECT_EQ(label->getOpacity(), 128);
    AutoreleasePool::getInstance()->drain();
}

TEST_F(LayoutReaderTest, UnknownMemberIsRefusedAndKnownOneBound)
{
    Node* root = Read(R"({"root": {"class": "probeRoot", "children": [
        {"class": "CCNode", "name": "a", "member": {"owner": "root", "name": "known"}},
        {"class": "CCNode", "name": "b", "member": {"owner": "root", "name": "typo"}}]}})");
    auto* probe = dynamic_cast<ProbeRoot*>(root);
    ASSERT_NE(probe, nullptr);
    // The refusal of the second child's member does not undo the first binding, and the layout as
    // a whole is still read.
    EXPECT_EQ(probe->known, probe->getChildByName("a"));
    // The whole list is compared, so this also says that "known" is not among the refused.
    EXPECT_EQ(m_refused, std::vector<std::string>{"typo"});
    AutoreleasePool::getInstance()->drain();
}

TEST_F(LayoutReaderTest, ButtonSelectorResolvesByName)
{
    // The buttons are 40 high and their positions lie 140 apart, so a tap on one cannot land on
    // the other.
    Node* root = Read(R"({"root": {"class": "probeRoot", "children": [
        {"class": "CCControlButton", "name": "ok", "properties": [
          {"name": "preferedSize", "type": "size", "value": [100, 40]},
          {"name": "position", "type": "position", "value": [160, 240]},
          {"name": "ccControl", "type": "blockControl", "value": {"selector": "onPress", "target": "root"}}]},
        {"class": "CCControlButton", "name": "none", "properties": [
          {"name": "preferedSize", "type": "size", "value": [100, 40]},
          {"name": "position", "type": "position", "value": [160, 100]},
          {"name": "ccControl", "type": "blockControl", "value": {"selector": "missing", "target": "root"}}]}]}})");
    auto* probe = dynamic_cast<ProbeRoot*>(root);
    ASSERT_NE(probe, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(probe);
    Director::getInstance()->runWithScene(scene);
    // The taps go to a scene that is running, so the scene is started and one frame passes before
    // them.
    TestDriver::step(1);
    EXPECT_TRUE(TestDriver::tap(probe->getChildByName("ok")));
    // A button whose selector did not resolve still takes the touch. Only the count below tells
    // the two apart: one press from two taps.
    EXPECT_TRUE(TestDriver::tap(probe->getChildByName("none")));
    EXPECT_EQ(probe->presses, 1);
}

// Unnamed timelines or properties (lists where objects belong) were read as null names.
TEST_F(LayoutReaderTest, AnimatedListsAreSkippedNotReadAsNames)
{
    // The list stands in three places: as the whole "animated" value, as a timeline's value, and,
    // in the last text, as proper keys beside a timeline that is just the number 3.
    for (const char* animated : {R"([{"p": []}])", R"({"show": [[0, 1]]})", R"({"show": {"p": [[0, 1]]}, "x": 3})"})
    {
        // The two closing braces end the root and the document, so each text is well-formed JSON
        // and only the shape of the "animated" value is wrong.
        Node* root = Read(std::string(R"({"root": {"class": "CCNode", "animated": )") + animated + "}}");
        EXPECT_NE(root, nullptr) << animated;
    }
}

TEST_F(LayoutReaderTest, TimelineCompletesAfterItsDurationWithCallbacksAndKeys)
{
    LayoutReader* reader = nullptr;
    Node* root = Read(R"({"root": {"class": "probeRoot", "children": [
        {"class": "CCSprite", "name": "s", "animated": {"go": {
           "position": [[0, [0, 0]], [0.5, [100, 50]]], "visible": [[0, false], [0.25, true]]}}}]},
      "timelines": [{"name": "go", "duration": 0.5, "callbacks": [{"time": 0.25, "selector": "onMark", "target": "root"}]}]})",
                      &reader);
    auto* probe = dynamic_cast<ProbeRoot*>(root);
    ASSERT_NE(probe, nullptr);
    // The root is autoreleased and the steps below let frames pass, so it needs a reference of the
    // test's own until the end.
    probe->retain();
    LayoutAnimationManager* manager = reader->getAnimationManager();
    // The delegate has to be set by hand before the run: reading the layout does not make the root
    // hear of completions in this test.
    manager->setDelegate(probe);
    manager->runAnimationsForSequenceNamed("go");
    Node* sprite = probe->getChildByName("s");
    // The key at time 0 is applied by the start itself, before any frame has passed.
    EXPECT_FALSE(sprite->isVisible());
    // Fifteen frames at sixty a second are 0.25 seconds: the callback and the "visible" key fall
    // due, and the position is halfway from (0, 0) to (100, 50), that is (50, 25).
    TestDriver::step(15);
    EXPECT_EQ(probe->marks, 1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getPosition(), Point(50, 25));
    // 15 + 14 = 29 frames, one short of the 30 that make up the half second. The single step after
    // this has to bring the completion.
    TestDriver::step(14);
    EXPECT_TRUE(probe->completed.empty()) << "one frame before the end";
    TestDriver::step(1);
    EXPECT_EQ(probe->completed, std::vector<std::string>{"go"});
    EXPECT_EQ(sprite->getPosition(), Point(100, 50));
    // As many frames again as the timeline lasts: had it started over, there would be a second
    // completion and a second mark.
    TestDriver::step(30);
    EXPECT_EQ(probe->completed.size(), 1u);
    EXPECT_EQ(probe->marks, 1);
    // A stopped timeline does not complete.
    manager->runAnimationsForSequenceNamed("go");
    // Stopped after 10 of its 30 frames. The 40 that follow would be more than enough to finish
    // it, so a count still at one means the stop held.
    TestDriver::step(10);
    manager->stopAnimations();
    TestDriver::step(40);
    EXPECT_EQ(probe->completed.size(), 1u);
    reader->release();
    probe->release();
}

TEST_F(LayoutReaderTest, MalformedOrUnknownRootReadsAsNull)
{
    // In order: no text at all, a cut-off object, a document that is a list, a class nobody
    // registered, and a root that is a number. The leak check in TearDown also covers whatever was
    // built before the reader gave up.
    const char* cases[] = {"", "{", "[1,2]", R"({"root": {"class": "nobody"}})", R"({"root": 5})"};
    for (const char* json : cases)
        EXPECT_EQ(Read(json), nullptr) << json;
}

// Inputs that crashed the reader or converted out-of-range numbers: each reads without harm.
struct SHostileLayoutCase
{
    // The name becomes part of the test's own name, so it has to be unique among the cases and
    // made of letters, digits or underscores.
    const char* name;
    const char* json;
};

// Built on the reader's fixture, so each of these inputs also goes through its count of live
// objects in TearDown.
class HostileLayoutTest : public LayoutReaderTest, public ::testing::WithParamInterface<SHostileLayoutCase>
{
};

TEST_P(HostileLayoutTest, ReadsWithoutHarm)
{
    Node* root = Read(GetParam().json);
    ASSERT_NE(root, nullptr) << "the node itself is well formed";
    // Converting a floating-point number that does not fit an int is undefined in C++, so the
    // range has to be checked before the cast. 1e999 is beyond even a double, and -3e9 is below
    // the smallest 32-bit int, -2147483648.
    EXPECT_EQ(root->getTag(), -1) << "an integer out of range is skipped: the node keeps its tag";
    EXPECT_TRUE(root->isVisible());
    AutoreleasePool::getInstance()->drain();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileLayoutTest,
    ::testing::Values(
        SHostileLayoutCase{"AnimatedIsAnArray", R"({"root":{"class":"CCNode","animated":[{"p":[]}]}})"},
        SHostileLayoutCase{"TimelineIsAnArray", R"({"root":{"class":"CCNode","animated":{"t":[[[0,1]]]}}})"},
        SHostileLayoutCase{"KeysAreNotAnArray",
                           R"({"root":{"class":"CCNode","animated":{"t":{"opacity":5}}}})"},
        SHostileLayoutCase{
            "IntegerBeyondTheDoubles",
            R"({"root":{"class":"CCNode","properties":[{"name":"tag","type":"integer","value":1e999}]}})"},
        SHostileLayoutCase{
            "IntegerBeyondTheInts",
            R"({"root":{"class":"CCNode","properties":[{"name":"tag","type":"integer","value":-3e9}]}})"},
        SHostileLayoutCase{"FloatBeyondTheFloats", R"({"root":{"class":"CCNode","properties":[
            {"name":"rotation","type":"degrees","value":1e300},
            {"name":"opacity","type":"byte","value":-1e300},
            {"name":"blendFunc","type":"blendFunc","value":[1e300,-1e300]}]}})"}),
    [](const ::testing::TestParamInfo<SHostileLayoutCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutReaderTest, SubLayoutNameGetsTheLayoutExtension)
{
    EXPECT_EQ(LayoutReader::toLayoutFileName("popups/a.ccb"), "popups/a.ccbi");
    EXPECT_EQ(LayoutReader::toLayoutFileName("popups/a"), "popups/a.ccbi");
    // The dot in "dir.v2" belongs to the folder. Only a dot after the last slash may count as the
    // start of an extension, or this name would be cut to "dir".
    EXPECT_EQ(LayoutReader::toLayoutFileName("dir.v2/a"), "dir.v2/a.ccbi");
}
} // namespace

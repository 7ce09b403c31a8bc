// The loader every layout class is read through: a layer's own property handlers are asked
// first and the engine's default runs only for what they leave; creation by class name takes a
// cached layer of the class or reads the class's file, and refuses a layer of another class.
#include "LayoutFixture.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/GenericLoader.h"
#include "view/screens/progress/QuestScreens.h"

#include "support/LogCapture.h"
#include "system/ResourceMgr.h"

#include <set>

namespace
{
// Records every property its handlers are asked for and consumes the ones named "eaten...".
class CLoaderProbe : public CBaseCCBLayer
{
public:
    // The name is both the key the fixture registers the loader under and the "class" the JSON
    // texts below spell out by hand, so a change here has to be made in those texts too.
    static constexpr const char* kCCBClassName = "loaderProbe";
    static constexpr const char* kCCBFile = "";

    // One "handler:property" entry per call, in the order the calls came. The first test compares
    // the whole list, so an extra call, a missing one or a swapped pair fails it.
    std::vector<std::string> asked;

// Each use makes one override that gives back Ask's verdict. #Handler turns the method's name into
// the recorded text, and the value stays unnamed because it is not looked at. With override, a
// signature that drifts from the base class fails to compile instead of becoming a handler nobody
// calls.
#define PROBE(Handler, ValueT)                                                                               \
    bool Handler(const char* name, ValueT) override                                                          \
    {                                                                                                        \
        return Ask(#Handler, name);                                                                          \
    }
    PROBE(HandleCustomBoolProp, bool)
    PROBE(HandleCustomIntProp, int)
    PROBE(HandleCustomSpriteFrame, kengine::SpriteFrame*)
    PROBE(HandlePropTypeFontTTF, const char*)
    PROBE(HandlePropTypeSize, const kengine::Size&)
    PROBE(HandlePropTypeIntegerLabeled, int)
    PROBE(HandlePropTypeText, const char*)
    PROBE(HandlePropTypeColor3, const kengine::Color3B&)
    PROBE(HandlePropTypeByte, kengine::GLubyte)
    PROBE(HandlePropTypePoint, const kengine::Point&)
    PROBE(HandlePropTypeBlockCCControl, const kengine::LayoutSelector&)
    PROBE(HandlePropTypeFntFile, const char*)
    PROBE(HandlePropTypeBlendFunc, const kengine::BlendFunc&)
#undef PROBE
    bool HandlePropTypeFloatScale(const char* name, float value) override
    {
        // The value is kept before Ask decides, so a scale the layer leaves to the engine is
        // recorded as well.
        scales.push_back(value);
        return Ask("HandlePropTypeFloatScale", name);
    }
    bool HandleCustomStringProp(const char* name, const char* value) override
    {
        // Ask's answer is dropped: the string is recorded, but the base class still receives it
        // and decides the result. The sound event test depends on this, as its events arrive as
        // string properties.
        Ask("HandleCustomStringProp", name);
        return CBaseCCBLayer::HandleCustomStringProp(name, value);
    }

    std::vector<float> scales;

private:
    bool Ask(const char* handler, const char* name)
    {
        asked.push_back(std::string(handler) + ":" + name);
        // A search with rfind from position 0 can match only there, so this tests the prefix:
        // "eatenPoint" gives true and is consumed, "tag" gives false and goes on to the engine.
        return std::string(name).rfind("eaten", 0) == 0;
    }
};

class LayoutLoaderTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // The base SetUp has to come first, since the registration goes through the m_director
        // this class inherits. Without the registration no JSON text could name the probe's class.
        m_director->GetNodeLoaderLibrary()->registerNodeLoader(CLoaderProbe::kCCBClassName,
                                                               CGenericLoader<CLoaderProbe>::loader());
    }

    // The argument is the inside of a JSON array: property objects separated by commas, without
    // the brackets, which are added here. The result is the root as a plain node, so a test that
    // needs the probe's records casts it and asserts the cast.
    kengine::Node* Read(const std::string& properties)
    {
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        kengine::Node* root = reader->readNodeGraphFromData(
            R"({"root": {"class": "loaderProbe", "properties": [)" + properties + "]}}", nullptr,
            kengine::Size(320, 480));
        // Only the reader goes here; the root is still used by the callers afterwards, so nothing
        // in them may depend on the reader.
        reader->release();
        return root;
    }
};
} // namespace

TEST_F(LayoutLoaderTest, EveryPropertyTypeAsksTheLayerBeforeTheEngine)
{
    StartScene();
    // The capture has to stand before Read, because the lines it is asked about are logged while
    // the properties are being read.
    testsupport::LogCapture log;
    auto* probe = dynamic_cast<CLoaderProbe*>(Read(R"(
        {"name": "eatenPoint", "type": "point", "value": [1, 2]},
        {"name": "eatenPosition", "type": "position", "value": [1, 2]},
        {"name": "eatenSize", "type": "size", "value": [3, 4]},
        {"name": "eatenScale", "type": "scaleLock", "value": [5, 6]},
        {"name": "eatenFloatScale", "type": "floatScale", "value": 7},
        {"name": "eatenInt", "type": "integer", "value": 8},
        {"name": "eatenLabeled", "type": "integerLabeled", "value": 1},
        {"name": "eatenCheck", "type": "check", "value": true},
        {"name": "eatenFrame", "type": "spriteFrame", "value": ""},
        {"name": "eatenByte", "type": "byte", "value": 9},
        {"name": "eatenColour", "type": "color3", "value": [1, 2, 3]},
        {"name": "eatenBlend", "type": "blendFunc", "value": [1, 771]},
        {"name": "eatenFnt", "type": "fntFile", "value": "a.fnt"},
        {"name": "eatenString", "type": "string", "value": "s"},
        {"name": "eatenText", "type": "text", "value": "t"},
        {"name": "eatenFont", "type": "fontTTF", "value": "f.ttf"},
        {"name": "eatenControl", "type": "blockControl", "value": {"selector": "x", "target": "root"}}
    )"));
    ASSERT_NE(probe, nullptr);
    // Seventeen properties arrive through fifteen handlers: "point" and "position" share
    // HandlePropTypePoint, and "scaleLock" and "floatScale" share HandlePropTypeFloatScale. The
    // entries stand in the order of the JSON text.
    const std::vector<std::string> expected = {
        "HandlePropTypePoint:eatenPoint",
        "HandlePropTypePoint:eatenPosition",
        "HandlePropTypeSize:eatenSize",
        "HandlePropTypeFloatScale:eatenScale",
        "HandlePropTypeFloatScale:eatenFloatScale",
        "HandleCustomIntProp:eatenInt",
        "HandlePropTypeIntegerLabeled:eatenLabeled",
        "HandleCustomBoolProp:eatenCheck",
        "HandleCustomSpriteFrame:eatenFrame",
        "HandlePropTypeByte:eatenByte",
        "HandlePropTypeColor3:eatenColour",
        "HandlePropTypeBlendFunc:eatenBlend",
        "HandlePropTypeFntFile:eatenFnt",
        "HandleCustomStringProp:eatenString",
        "HandlePropTypeText:eatenText",
        "HandlePropTypeFontTTF:eatenFont",
        "HandlePropTypeBlockCCControl:eatenControl",
    };
    EXPECT_EQ(probe->asked, expected);
    // The lock's pair [5, 6] reaches the layer as 5 alone, and the 7 comes from the floatScale
    // property. A third entry would mean another type had been sent to this handler.
    EXPECT_EQ(probe->scales, (std::vector<float>{5, 7})) << "a scale lock gives its first value";
    // The next test finds this same wording for a property that does reach the engine, which shows
    // that its absence here means something.
    EXPECT_FALSE(log.Contains("not handled")) << "a consumed property never reaches the engine";
    Step(1);
}

TEST_F(LayoutLoaderTest, WhatTheLayerLeavesGoesToTheEngineExceptStrings)
{
    StartScene();
    testsupport::LogCapture log;
    // No name here starts with "eaten", so Ask answers false for each one and the engine's default
    // gets its turn.
    kengine::Node* probe = Read(R"(
        {"name": "tag", "type": "integer", "value": 7},
        {"name": "visible", "type": "check", "value": false},
        {"name": "position", "type": "position", "value": [11, 12]},
        {"name": "scale", "type": "scaleLock", "value": [2, 3]},
        {"name": "customFlag", "type": "check", "value": true},
        {"name": "customText", "type": "string", "value": "kept by the layer"}
    )");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->getTag(), 7);
    EXPECT_FALSE(probe->isVisible());
    EXPECT_EQ(probe->getPosition(), kengine::Point(11, 12));
    // The layer was asked with the first value only, yet the engine still applies the whole pair:
    // 2 across and 3 up. Passing the layer's single float on to the engine would make both scales
    // 2.
    EXPECT_EQ(probe->getScaleX(), 2.0f);
    EXPECT_EQ(probe->getScaleY(), 3.0f);
    // The engine has no property of this name, so its complaint is the visible sign that the flag
    // got that far.
    EXPECT_TRUE(log.Contains("property \"customFlag\" not handled"))
        << "a bool the layer leaves reaches the engine";
    EXPECT_FALSE(log.Contains("customText")) << "a string property never does";
    Step(1);
}

TEST_F(LayoutLoaderTest, ReadingAnEntryNamesTheLayerAfterItsClass)
{
    StartScene();
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    // The popup is a child here, not the root, and its node name differs from its class, so the
    // class name checked below can come neither from the root entry nor from "inner".
    kengine::Node* root = reader->readNodeGraphFromData(
        R"({"root": {"class": "CCNode", "children": [{"class": "basicPopUp", "name": "inner"}]}})", nullptr,
        kengine::Size(320, 480));
    reader->release();
    ASSERT_NE(root, nullptr);
    auto* popup = dynamic_cast<CBasicPopup*>(kengine::TestDriver::findByName(root, "inner"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCCBClassName(), "basicPopUp");
    Step(1);
}

TEST_F(LayoutLoaderTest, CreatingByClassTakesTheCachedLayerAndRefusesOneOfAnotherClass)
{
    StartScene();
    // Read from its file once, so that there is a layer to put into the cache. The cast below also
    // proves that the file's root really is of the class it is cached under.
    CBaseCCBLayer* slot =
        m_director->_LoadCCBByFile(CQuestSlot::kCCBFile, CQuestSlot::kCCBClassName, nullptr);
    ASSERT_NE(dynamic_cast<CQuestSlot*>(slot), nullptr);
    ASSERT_TRUE(m_director->_PushCCBLayerByClass(slot, CQuestSlot::kCCBClassName));
    // Comparing pointers is the point: a layer read afresh from the file would have the right
    // class too, but another address.
    EXPECT_EQ(m_director->_LoadCCBByClass(CQuestSlot::kCCBClassName, nullptr), slot) << "no file read for it";
    // Taking the layer out of the cache does not end its pooled state, and that is how it finds
    // its way back after the next step.
    EXPECT_TRUE(slot->IsPooled());
    Step(1);
    ASSERT_EQ(m_director->GetCaches().at(CQuestSlot::kCCBClassName).layers.size(), 1u)
        << "back at its release";

    // A layer of another class under the key: the loader gives nothing.
    m_director->ClearCaches();
    // The wait popup's file is read under the quest slot's class name, which makes a layer whose
    // real type and given name disagree.
    CBaseCCBLayer* stranger =
        m_director->_LoadCCBByFile(CWaitPopup::kCCBFile, CQuestSlot::kCCBClassName, nullptr);
    ASSERT_NE(stranger, nullptr);
    // Now the layer's name and its cache key both say quest slot, so a comparison of names would
    // let it through. The null result below has to come from a check of the layer itself.
    stranger->PreInitialize(CQuestSlot::kCCBClassName);
    ASSERT_TRUE(m_director->_PushCCBLayerByClass(stranger, CQuestSlot::kCCBClassName));
    EXPECT_EQ(m_director->_LoadCCBByClass(CQuestSlot::kCCBClassName, nullptr), nullptr);
    Step(2);
    m_director->ClearCaches();
    Step(1);
}

TEST_F(LayoutLoaderTest, ATimelinePlaysTheFirstSoundEventNamingIt)
{
    StartScene();
    // The reader is used directly because Read has no place for "timelines", which stand beside
    // the root and not inside it.
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    // An event's text is a timeline, a number and a sound, split at commas. The order of the
    // properties decides, not the number: FX_FIRST with 0.5 still wins over FX_SECOND with 0.
    // "hide_soundEvent" counts as an event too, or the search would go on and play FX_NEVER.
    kengine::Node* root = reader->readNodeGraphFromData(R"({"root": {"class": "loaderProbe", "properties": [
        {"name": "soundEvent1", "type": "string", "value": "show,0.5,FX_FIRST"},
        {"name": "soundEvent2", "type": "string", "value": "show,0,FX_SECOND"},
        {"name": "hide_soundEvent", "type": "string", "value": "hide,0,,"},
        {"name": "soundEvent3", "type": "string", "value": "hide,0,FX_NEVER"},
        {"name": "soundEvent4", "type": "string", "value": "other,0"},
        {"name": "soundEvent5", "type": "string", "value": "other,0,FX_OTHER"}
    ]}, "timelines": [{"name": "show", "duration": 0.1}, {"name": "hide", "duration": 0.1},
                      {"name": "other", "duration": 0.1}]})",
                                                        nullptr, kengine::Size(320, 480));
    reader->release();
    auto* probe = dynamic_cast<CLoaderProbe*>(root);
    ASSERT_NE(probe, nullptr);
    struct
    {
        const char* timeline;
        std::vector<std::string> sounds;
    } const cases[] = {
        {"show", {"FX_FIRST"}},  // two events name it: only the first plays
        {"hide", {}},            // its first event has no sound: the search stops there
        {"other", {"FX_OTHER"}}, // an event of two parts is no event
        {"absent", {}},
    };
    for (const auto& c : cases)
    {
        // Cleared on each turn, so the list compared below holds only what this timeline played.
        kengine::AudioEngine::getInstance()->clearEvents();
        probe->RunAnimation(c.timeline);
        // There is no step between the run and this check, so the sound has to be recorded within
        // RunAnimation itself.
        EXPECT_EQ(PlayedSounds(), c.sounds) << c.timeline;
    }
    Step(1);
}

TEST_F(LayoutLoaderTest, ASubLayoutIsReadFromTheResourceManagersLayoutResources)
{
    StartScene();
    // The layout's property names a ".ccb" file, while the resource is looked up by the full path
    // of the ".ccbi" file it is turned into.
    const std::string file = kengine::FileUtils::getInstance()->fullPathForFilename(
        "common/resources/layout/popups/waitPopUp.ccbi");
    CResourceMgr* resources = CResourceMgr::GetInstance();
    ASSERT_NE(resources, nullptr);
    // This is what gives the later check its weight: had the layout been loaded already, finding
    // it afterwards would prove nothing about this read.
    ASSERT_EQ(resources->GetResource(file, CResource::eCCB), nullptr);
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    kengine::Node* root = reader->readNodeGraphFromData(
        R"({"root": {"class": "loaderProbe", "children": [{"class": "CCBFile", "name": "sub", "properties": [)"
        R"({"name": "ccbFile", "type": "ccbFile", "value": "common/resources/layout/popups/waitPopUp.ccb"}]}]}})",
        nullptr, kengine::Size(320, 480));
    reader->release();
    ASSERT_NE(root, nullptr);
    kengine::Node* sub = kengine::TestDriver::findByName(root, "sub");
    ASSERT_NE(sub, nullptr);
    // The named node is only the holder; the sub-layout's own root hangs below it as first child.
    // The list must not be empty before [0] is taken.
    ASSERT_FALSE(sub->getChildren().empty());
    auto* popup = dynamic_cast<CWaitPopup*>(sub->getChildren()[0]);
    ASSERT_NE(popup, nullptr) << "the sub-layout's root, read as a layout of its class";
    EXPECT_EQ(popup->GetCCBClassName(), "waitPopUp");
    CResource* layout = resources->GetResource(file, CResource::eCCB);
    ASSERT_NE(layout, nullptr) << "its bytes came from the resource manager";
    EXPECT_TRUE(layout->IsLoaded());
    Step(1);
}

// A layout's timelines belong to its root layer: a layer placed inside it never takes them, so
// its own RunAnimation cannot start the outer layout's timelines.
TEST_F(LayoutLoaderTest, OnlyTheRootLayerOfALayoutTakesItsTimelines)
{
    StartScene();
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    kengine::Node* root = reader->readNodeGraphFromData(
        R"({"root": {"class": "loaderProbe", "name": "outer", "children": [{"class": "loaderProbe", "name": "inner"}]},
            "timelines": [{"name": "show", "duration": 0.5}]})",
        nullptr, kengine::Size(320, 480));
    reader->release();
    auto* outer = dynamic_cast<CLoaderProbe*>(root);
    ASSERT_NE(outer, nullptr);
    auto* inner = dynamic_cast<CLoaderProbe*>(kengine::TestDriver::findByName(root, "inner"));
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer->GetCCBAnimationMgr(), nullptr);
    EXPECT_EQ(outer->GetCCBAnimationMgr()->getRootNode(), outer);
    EXPECT_EQ(inner->GetCCBAnimationMgr(), nullptr);
    // With no manager held, this call has to pass without effect. The same call on the outer layer
    // below does start the timeline, so the name is good and only the missing manager makes the
    // difference.
    inner->RunAnimation("show");
    EXPECT_TRUE(outer->GetCCBAnimationMgr()->getRunningSequenceName().empty());
    outer->RunAnimation("show");
    EXPECT_EQ(outer->GetCCBAnimationMgr()->getRunningSequenceName(), "show");

    // A manager handed over later replaces the one held: the old one lets the layer go.
    kengine::LayoutAnimationManager* held = outer->GetCCBAnimationMgr();
    // The layer gives up this manager when another is set, so the test takes a reference of its
    // own to be able to look at it afterwards.
    held->retain();
    // The delegate is set only so that its clearing can be seen: it is null again once the layer
    // has let this manager go.
    held->setDelegate(outer);
    auto* fresh = new kengine::LayoutAnimationManager();
    outer->SetCCBAnimationMgr(fresh);
    EXPECT_EQ(outer->GetCCBAnimationMgr(), fresh) << "a manager of no layout yet is taken";
    EXPECT_EQ(held->getDelegate(), nullptr);
    // This manager's root is the inner layer. The outer one refuses it but has already given up
    // the fresh manager, so it ends with none rather than with the one before.
    auto* foreign = new kengine::LayoutAnimationManager();
    foreign->setRootNode(inner);
    outer->SetCCBAnimationMgr(foreign);
    EXPECT_EQ(outer->GetCCBAnimationMgr(), nullptr) << "another layout's manager is not";
    // These three releases match the two managers made with new and the retain on the held one.
    foreign->release();
    fresh->release();
    held->release();
    Step(1);
}

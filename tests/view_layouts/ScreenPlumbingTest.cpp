// What every screen shares through its base classes: the member table (binding, lookup and the
// logged faults of a layout), the sub-components, links and awaited results that End lets go,
// the opener and the label helpers.
#include "LayoutFixture.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"

#include "system/LocalizationMgr.h"
#include "system/core/VexaEvent.h"

#include "kengine/Label.h"
#include "kengine/Sprite.h"

#include "support/LogCapture.h"
#include "support/NodeChecks.h"

#include <android/log.h>

#include <map>
#include <string>

namespace
{
// A layout class with a table: a label, a sprite found in a sub-layout node, an optional node
// and one read by name only.
class CProbeLayer : public CBaseCCBLayer
{
public:
    // One string ties three things together: SetUp registers the loader under it, Read writes it
    // as the root's class, and the logged faults begin with it.
    static constexpr const char* kCCBClassName = "probeLayer";
    static constexpr const char* kCCBFile = "";

    // The table is a function static, built on the first call and shared by all instances, so its
    // entries name fields by pointer to member and hold nothing of one layer. An index picks an
    // array element: "star1" fills m_stars[0] and "star2" fills m_stars[1]. With eSub the field
    // takes the sprite inside the named node. "frame" has no field and is read through GetMember.
    const TMemberTable* GetMemberTable() const override
    {
        static const TMemberTable kMembers = {
            Member("title", &CProbeLayer::m_title),
            Member("icon", &CProbeLayer::m_icon, eSub),
            Optional("badge", &CProbeLayer::m_badge),
            Member("star1", &CProbeLayer::m_stars, 0),
            Member("star2", &CProbeLayer::m_stars, 1),
            Named("frame"),
        };
        return &kMembers;
    }

    // The argument is ignored, which lets the tests fire events with null.
    void OnTick(kengine::Node*) { ++ticks; }
    void OnReady(CVexaLatentObject*) { ++answers; }

    // The node fields start as null, so a test can tell a member the layout bound from one it left
    // out.
    kengine::LabelTTF* m_title = nullptr;
    kengine::Sprite* m_icon = nullptr;
    kengine::Node* m_badge = nullptr;
    kengine::Sprite* m_stars[2] = {nullptr, nullptr};
    int ticks = 0;
    int answers = 0;
};

// Numbered members kept in a map ("slot1", "slot2") and one the class binds with its own function.
class CNumberedProbe : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "numberedProbe";
    static constexpr const char* kCCBFile = "";

    const TMemberTable* GetMemberTable() const override
    {
        // The lambda runs once, when the static is first needed, because a loop cannot stand in an
        // initialiser list.
        static const TMemberTable kMembers = []
        {
            // A Bound entry hands the node to this function in place of a plain assignment. The
            // function returns whether it accepts the node, and the counter shows how often it was
            // called.
            TMemberTable members = {Bound<CNumberedProbe>("shade",
                                                          [](CNumberedProbe* probe, kengine::Node* node)
                                                          {
                                                              ++probe->shadeBindings;
                                                              probe->m_shade = node;
                                                              return node != nullptr;
                                                          })};
            for (int key = 1; key <= 2; ++key)
                members.push_back(Member("slot" + std::to_string(key), &CNumberedProbe::m_slots, key));
            return members;
        }();
        return &kMembers;
    }

    std::map<int, kengine::Sprite*> m_slots;
    kengine::Node* m_shade = nullptr;
    int shadeBindings = 0;
};

// A node of the class bound to the root's member of that name.
std::string Child(const char* cls, const char* member)
{
    // Child("CCSprite", "star1") gives {"class": "CCSprite", "member": {"owner": "root", "name":
    // "star1"}}. Nothing is escaped, so names must not contain quotes, and callers put the commas
    // between children themselves.
    return std::string(R"({"class": ")") + cls + R"(", "member": {"owner": "root", "name": ")" + member + "\"}}";
}

class ScreenPlumbingTest : public LayoutTest
{
protected:
    // The base runs first because the loaders are registered with the director's library. A layout
    // naming either probe class can be read only after this.
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_director->GetNodeLoaderLibrary()->registerNodeLoader(CProbeLayer::kCCBClassName,
                                                               CGenericLoader<CProbeLayer>::loader());
        m_director->GetNodeLoaderLibrary()->registerNodeLoader(CNumberedProbe::kCCBClassName,
                                                               CGenericLoader<CNumberedProbe>::loader());
    }

    void TearDown() override
    {
        // The loaders are taken out before the base tears down, while the director can still be
        // reached; the check covers a test that has none.
        if (m_director != nullptr)
        {
            m_director->GetNodeLoaderLibrary()->unregisterNodeLoader(CProbeLayer::kCCBClassName);
            m_director->GetNodeLoaderLibrary()->unregisterNodeLoader(CNumberedProbe::kCCBClassName);
        }
        LayoutTest::TearDown();
    }

    // The template below cannot deduce its type from a string, so this overload lets most tests
    // leave it out.
    CProbeLayer* Read(const std::string& children) { return Read<CProbeLayer>(children); }

    // Wraps the children in a root of the class T, reads that text as a layout and returns the
    // root. The result is null when reading gives no root or one of another class, so callers
    // assert on it first.
    template <class T> T* Read(const std::string& children)
    {
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        kengine::Node* root =
            reader->readNodeGraphFromData(std::string(R"({"root": {"class": ")") + T::kCCBClassName +
                                              R"(", "children": [)" + children + "]}}",
                                          nullptr, kengine::Size(320, 480));
        // Copied before the release below, after which the reader must not be used.
        m_refused = reader->getRefusedMembers();
        reader->release();
        // No reference is taken for the caller. Tests that go on to Init and End the layer retain
        // it themselves.
        return dynamic_cast<T*>(root);
    }

    // Keeps the error lines in the order they were logged, so tests can compare the whole list
    // without being disturbed by lines of other priorities.
    static std::vector<std::string> Errors(const testsupport::LogCapture& log)
    {
        std::vector<std::string> errors;
        for (const testsupport::LogLine& line : log.Lines())
            if (line.priority == ANDROID_LOG_ERROR)
                errors.push_back(line.text);
        return errors;
    }

    // Holds the names refused by the latest Read; each call overwrites it.
    std::vector<std::string> m_refused;
};

// The node that carries the name is a plain CCNode and the sprite is its unnamed child, which is
// the shape an eSub entry expects.
const std::string kIconSub = R"({"class": "CCNode", "member": {"owner": "root", "name": "icon"},
                                 "children": [{"class": "CCSprite"}]})";

TEST_F(ScreenPlumbingTest, TableBindsItsMembersAndTheTestsFindThemByName)
{
    testsupport::LogCapture log;
    CProbeLayer* layer = Read(Child("CCLabelTTF", "title") + "," + kIconSub + "," + Child("CCSprite", "star1") + "," +
                              Child("CCSprite", "star2") + "," + Child("CCNode", "frame"));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(m_refused.empty());
    // GoogleTest evaluates the message only when the check fails, and then the list has a first
    // element to show.
    EXPECT_TRUE(Errors(log).empty()) << Errors(log).front();
    EXPECT_NE(layer->m_title, nullptr);
    ASSERT_NE(layer->m_icon, nullptr);
    // GetMember returns the node that the layout named, while the field holds the sprite below it,
    // so for this member the two differ.
    EXPECT_EQ(layer->m_icon->getParent(), layer->GetMember("icon")) << "the sprite inside the sub-layout node";
    EXPECT_NE(layer->m_stars[0], nullptr);
    EXPECT_NE(layer->m_stars[1], layer->m_stars[0]);
    EXPECT_EQ(layer->m_badge, nullptr) << "an optional member may be left out";
    EXPECT_EQ(layer->GetMember("title"), layer->m_title);
    EXPECT_NE(layer->GetMember("frame"), nullptr);
    EXPECT_EQ(layer->GetMember("nothing"), nullptr);
    EXPECT_TRUE(layer->GetMissingMembers().empty());
}

TEST_F(ScreenPlumbingTest, MapEntriesAndOwnBindingsComeFromTheTable)
{
    testsupport::LogCapture log;
    auto* layer = Read<CNumberedProbe>(Child("CCSprite", "slot1") + "," + Child("CCNode", "slot2") + "," +
                                       Child("CCNode", "shade"));
    ASSERT_NE(layer, nullptr);
    // The count is checked first because operator[] on the map would itself add a null entry for a
    // missing key.
    ASSERT_EQ(layer->m_slots.count(1), 1u);
    EXPECT_EQ(layer->m_slots[1], layer->GetMember("slot1"));
    EXPECT_EQ(layer->m_slots.count(2), 0u) << "a node of another kind makes no entry";
    // "slot2" is a CCNode where the map holds sprites, so it is refused by name and logged once,
    // while its neighbours still bind.
    EXPECT_EQ(m_refused, std::vector<std::string>{"slot2"});
    EXPECT_EQ(Errors(log), std::vector<std::string>{
                               "numberedProbe: layout member \"slot2\" is not of the kind the class binds"});
    EXPECT_EQ(layer->shadeBindings, 1);
    ASSERT_NE(layer->m_shade, nullptr);
    EXPECT_EQ(layer->GetMember("shade"), layer->m_shade);
}

// Each fault of a layout is one ERROR line naming the class and the member.
struct LayoutFaultCase
{
    const char* name;
    std::string children;
    const char* logged;
    // Stays empty for a missing member, since there is no node to refuse.
    std::vector<std::string> refused;
};

class LayoutFaults : public ScreenPlumbingTest, public ::testing::WithParamInterface<LayoutFaultCase>
{
};

// Holds the members that no fault case alters; title and icon are added by each case. It must
// stand above kFaults, as objects in one file are initialised from top to bottom and the cases
// copy this string.
const std::string kComplete = Child("CCSprite", "star1") + "," +
                              Child("CCSprite", "star2") + "," +
                              Child("CCNode", "frame");

// Each case has a single fault. "titel" comes beside a proper "title", so the missing-member line
// is not logged as well, and a title of the wrong kind is reported as that and not also as
// missing. The absent "badge" is optional and adds no line.
const LayoutFaultCase kFaults[] = {
    {"NamesAMemberTheClassDoesNotBind",
     Child("CCLabelTTF", "title") + "," + kIconSub + "," + kComplete + "," +
         Child("CCNode", "titel"),
     "probeLayer: layout member \"titel\" is named by the layout; the class does not bind it", {"titel"}},
    {"LacksAMemberTheClassNeeds", kIconSub + "," + kComplete,
     "probeLayer: layout member \"title\" is missing; the class needs it", {}},
    {"GivesAMemberOfTheWrongKind",
     Child("CCSprite", "title") + "," + kIconSub + "," + kComplete,
     "probeLayer: layout member \"title\" is not of the kind the class binds", {"title"}},
};

TEST_P(LayoutFaults, AreLoggedAsErrorsOnceTheLayoutIsRead)
{
    const LayoutFaultCase& c = GetParam();
    testsupport::LogCapture log;
    CProbeLayer* layer = Read(c.children);
    ASSERT_NE(layer, nullptr) << "a faulty layout still reads";
    EXPECT_EQ(m_refused, c.refused);
    // The whole list is compared, so a second error for the same fault would fail the case too.
    EXPECT_EQ(Errors(log), std::vector<std::string>{c.logged});
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<LayoutFaultCase>& info) { return info.param.name; });

TEST_F(ScreenPlumbingTest, EndLetsGoOfComponentsLinksAndAwaitedResults)
{
    StartScene();
    CProbeLayer* layer = Read(Child("CCLabelTTF", "title") + "," + kIconSub + "," + kComplete);
    ASSERT_NE(layer, nullptr);
    // Keeps the layer usable through End and a second Init, until the matching release at the
    // bottom.
    layer->retain();
    ASSERT_TRUE(layer->Init(CBaseCCBLayer::TCCBInitInfo()));

    auto* component = CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo());
    ASSERT_NE(component, nullptr);
    // The test's own reference lets it inspect the component after the layer has dropped its own.
    // The count taken next is the baseline: held + 1 while owned, held again after End.
    component->retain();
    const unsigned int held = component->retainCount();
    ASSERT_TRUE(layer->InitComponent(component, CSceneLayer::TInitInfo()));
    // The second call must initialise again without a second reference or list entry; otherwise
    // End would leave the count above the baseline.
    ASSERT_TRUE(layer->InitComponent(component, CSceneLayer::TInitInfo())) << "initialised again, kept once";
    EXPECT_EQ(layer->GetNumOwnedComponents(), 1u);
    EXPECT_EQ(component->retainCount(), held + 1) << "the layer holds one reference while it owns it";

    TVexaEvent<kengine::Node> tick;
    layer->Listen(tick, layer, &CProbeLayer::OnTick);
    // Firing the event calls the handler before it returns, so no Step is needed.
    tick(nullptr);
    EXPECT_EQ(layer->ticks, 1);

    CVexaLatentResult pending;
    pending.Init();
    CVexaLatentResult answered;
    answered.Init();
    // Two results are awaited so that both ends of a wait are seen: one answers while the layer is
    // in use and the other is still open when End runs.
    layer->Await(&pending, layer, &CProbeLayer::OnReady);
    layer->Await(&answered, layer, &CProbeLayer::OnReady);
    EXPECT_TRUE(layer->IsAwaiting(&pending));
    answered.Resolve(true);
    EXPECT_EQ(layer->answers, 1);
    EXPECT_FALSE(layer->IsAwaiting(&answered)) << "an answered result is no longer awaited";

    // One call has to undo three kinds of ownership: the component, the event link and the open
    // wait. The checks below take them in turn.
    layer->End();
    EXPECT_FALSE(component->IsInitialised()) << "the base End ended the component";
    EXPECT_EQ(component->retainCount(), held) << "and let it go";
    EXPECT_EQ(layer->GetNumOwnedComponents(), 0u);
    EXPECT_EQ(layer->GetNumOwnedLinks(), 0u);
    tick(nullptr);
    EXPECT_EQ(layer->ticks, 1) << "the link went with End";
    EXPECT_EQ(pending.GetNumOnReadyDelegates(), 0u);
    // The result outlives the wait and may still be resolved; with its delegate gone, the layer's
    // count stays at 1.
    pending.Resolve(true);
    EXPECT_EQ(layer->answers, 1) << "an ended layer hears no answer";

    // A result that has answered already calls at once and is not kept.
    layer->Init(CBaseCCBLayer::TCCBInitInfo());
    // The layer is in use again after a fresh Init, and the result was resolved earlier, so the
    // handler runs inside this call and takes the count from 1 to 2.
    layer->Await(&answered, layer, &CProbeLayer::OnReady);
    EXPECT_EQ(layer->answers, 2);
    EXPECT_FALSE(layer->IsAwaiting(&answered));
    layer->End();
    component->release();
    layer->release();
}

// The parts a screen remakes while in use, a result whose issuer deleted it first, and a
// component the screen added in code all go with the base End, nothing left dangling.
TEST_F(ScreenPlumbingTest, RemadeLinksDeletedResultsAndCodeAddedComponentsGoWithEnd)
{
    StartScene();
    CProbeLayer* layer = Read(Child("CCLabelTTF", "title") + "," + kIconSub + "," + kComplete);
    ASSERT_NE(layer, nullptr);
    layer->retain();
    ASSERT_TRUE(layer->Init(CBaseCCBLayer::TCCBInitInfo()));

    // A group of links is remade: the old ones go, the others stay.
    constexpr int kClash = 1;
    TVexaEvent<kengine::Node> tick, other;
    // Without a group number the link goes into group 0, while the next one goes into kClash and
    // can be removed on its own.
    layer->Listen(other, layer, &CProbeLayer::OnTick);
    layer->Listen(tick, layer, &CProbeLayer::OnTick, kClash);
    layer->StopListening(kClash);
    EXPECT_FALSE(layer->IsListening(kClash));
    layer->Listen(tick, layer, &CProbeLayer::OnTick, kClash);
    // Had StopListening left the old link in place, this one firing would raise the count to 2.
    tick(nullptr);
    EXPECT_EQ(layer->ticks, 1) << "one link after the remake, not two";
    other(nullptr);
    EXPECT_EQ(layer->ticks, 2) << "another group's link is kept";
    // Group 0 cannot be stopped this way, so both links remain: the one on other and the remade
    // one on tick.
    layer->StopListening(0);
    EXPECT_EQ(layer->GetNumOwnedLinks(), 2u) << "group 0 goes only with End";

    // The issuer deletes a pending result before the screen ends: End must not reach it.
    auto* deleted = new CVexaLatentResult();
    deleted->Init();
    layer->Await(deleted, layer, &CProbeLayer::OnReady);
    EXPECT_TRUE(layer->IsAwaiting(deleted));
    // The layer's entry must go as part of the deletion. If it stayed, End would later try to
    // detach from freed memory.
    delete deleted;
    EXPECT_FALSE(layer->IsAwaiting(deleted));
    // A wait given up mid-use: the handler is gone, the result may still answer.
    CVexaLatentResult dropped;
    dropped.Init();
    layer->Await(&dropped, layer, &CProbeLayer::OnReady);
    // Returns true when a wait was found and removed, so the repeated call returns false and
    // changes nothing.
    EXPECT_TRUE(layer->StopAwaiting(&dropped));
    EXPECT_FALSE(layer->StopAwaiting(&dropped));
    dropped.Resolve(true);
    EXPECT_EQ(layer->answers, 0);
    // An answered result leaves no watch behind on itself.
    CVexaLatentResult answered;
    answered.Init();
    layer->Await(&answered, layer, &CProbeLayer::OnReady);
    answered.Resolve(true);
    EXPECT_EQ(layer->answers, 1);

    // A component added as a child in code comes off its parent; a layout's child stays.
    auto* added = CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo());
    auto* kept = CSceneLayer::CreateAndInit<CSceneLayer>(CSceneLayer::TInitInfo());
    ASSERT_NE(added, nullptr);
    ASSERT_NE(kept, nullptr);
    layer->addChild(added);
    layer->addChild(kept);
    // Both components are children of the layer; the third argument marks this one to be taken off
    // its parent at End. The other is initialised without it and keeps its place.
    ASSERT_TRUE(layer->InitComponent(added, CSceneLayer::TInitInfo(), true));
    ASSERT_TRUE(layer->InitComponent(kept, CSceneLayer::TInitInfo()));
    // Counted after both additions, so the drop of exactly one at End can only be the marked
    // component.
    const std::size_t children = layer->getChildrenCount();
    // The test holds no reference to the added component and does not touch it after this call;
    // kept still has its parent and can be inspected.
    layer->End();
    EXPECT_EQ(layer->GetNumOwnedLinks(), 0u);
    EXPECT_EQ(layer->getChildrenCount(), children - 1) << "the code-added component came off";
    EXPECT_EQ(kept->getParent(), layer);
    EXPECT_FALSE(kept->IsInitialised());
    tick(nullptr);
    EXPECT_EQ(layer->ticks, 2);
    layer->release();
}

TEST_F(ScreenPlumbingTest, OpenerPushesOnTheCurrentSceneAndLogsOneLine)
{
    testsupport::LogCapture log;
    // Runs before StartScene on purpose: the opener returns null and logs the reason.
    EXPECT_EQ(CBaseCCBLayer::OpenLayer<CBasicPopup>(CBasicPopup::TBPInitInfo()), nullptr) << "no scene yet";
    EXPECT_TRUE(log.Contains("basicPopUp: cannot be opened (no scene)"));
    StartScene();
    // Drops the line of the failed attempt, so the count below covers the successful opening
    // alone.
    log.Clear();
    CBasicPopup* popup = CBaseCCBLayer::OpenLayer<CBasicPopup>(CBasicPopup::TBPInitInfo());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsInitialised());
    EXPECT_EQ(log.Count("basicPopUp: opened on the current scene"), 1);
    Step(30);
    EXPECT_EQ(m_scene->GetCurrentLayer(), popup);
    // The popup is popped by hand because nothing answers it, and the steps give it time to leave
    // before the scene is torn down.
    m_scene->PopLayer(popup);
    Step(30);
}

TEST_F(ScreenPlumbingTest, LabelHelpersSetTextColourAndVisibilityOfEachKind)
{
    StartScene();
    CLocalizationMgr english;
    ASSERT_TRUE(english.InitWithLanguageSetting(0));
    // SetLocalizedText needs a current instance. It is a plain pointer to a local object, so it is
    // set back to null before that object goes out of scope.
    CLocalizationMgr::SetInstance(&english);
    kengine::LabelTTF* ttf = kengine::LabelTTF::create();
    auto* sprite = kengine::createAutoreleased(new kengine::Sprite());
    auto* shadow = kengine::createAutoreleased(new CShadowLabel());
    ASSERT_TRUE(shadow->Init(CShadowLabel::TShadowLabelInitInfo()));
    // Both are passed as plain nodes, so the helpers must work out the kind of label themselves at
    // run time.
    for (kengine::Node* label : std::vector<kengine::Node*>{ttf, shadow})
    {
        CSceneLayer::SetText(label, "12");
        EXPECT_EQ(testsupport::LabelText(label), "12");
        // The id between the ## marks is looked up in the English texts, and the list fills its
        // placeholder: "kiosk" gives "The kiosk is no longer part of the game...".
        CSceneLayer::SetLocalizedText(label, "##IDS_POPUP_BUILDINGERROR##", {"kiosk"});
        EXPECT_EQ(testsupport::LabelText(label), "The kiosk is no longer part of the game and has been closed.");
    }
    // A sprite has no text to set and null has nothing at all; both calls must return without
    // effect, so a screen can pass an optional member that its layout left out.
    CSceneLayer::SetText(sprite, "ignored");
    CSceneLayer::SetText(nullptr, "ignored");
    CSceneLayer::SetColour(sprite, kengine::Color3B(10, 20, 30));
    EXPECT_TRUE(testsupport::SameColour(sprite->getColor(), kengine::Color3B(10, 20, 30)));
    CSceneLayer::SetColour(nullptr, kengine::Color3B(10, 20, 30));
    CSceneLayer::Show(sprite, false);
    EXPECT_FALSE(sprite->isVisible());
    CSceneLayer::Show(nullptr, true);
    // Matches the Init above, since this label belongs to no layer that would end it.
    shadow->End();
    CLocalizationMgr::SetInstance(nullptr);
}
} // namespace

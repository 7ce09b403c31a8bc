// Shadowed labels: a tap on a linked label fires its event or asks for a profile, a finger that
// slides off opens nothing; the layout's text shows only when asked for; auto height.
#include "LayoutFixture.h"

#include "view/gui/Labels.h"
#include "view/screens/profile/ProfileNode.h"

#include "kengine/LayoutReader.h"
#include "kengine/TestDriver.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A label whose layout makes it a link ("link" for its own event, "nick" for a public profile).
const char* const kLinkLayout = R"({"root": {"class": "CCNode", "children": [
    {"class": "shadowLabel", "name": "label", "properties": [
      {"name": "position", "type": "position", "value": [160, 240]},
      {"name": "%s", "type": "check", "value": true}]}]}})";

// Fixture for labels that act as links. It swaps the global profile opener for a recorder and
// builds one label from the layout above, with the flag that makes it a link of the wanted kind.
class LabelLinkTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // Every profile a label asks for is recorded instead of opened.
        m_previous = CProfileNode::SetProfileOpener(
            [this](const CProfileNode::SOpenRequest& request)
            {
                // Returns true, so the label is told that the profile was opened, and a copy of
                // the request is kept for the test to read.
                m_requests.push_back(request);
                return true;
            });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so the previous opener goes back before the fixture
        // is gone.
        CProfileNode::SetProfileOpener(m_previous);
        LayoutTest::TearDown();
    }
    // The linked label of the layout, initialised with a text and shown; null when unread.
    CShadowLabel* Shown(const char* flag, const char* text)
    {
        CGameScene* scene = StartScene();
        char json[512];
        // The flag becomes the name of the layout's check property: "link" or "nick".
        std::snprintf(json, sizeof(json), kLinkLayout, flag);
        auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
        m_root = reader->readNodeGraphFromData(json, nullptr, kengine::Size(320, 480));
        reader->release();
        auto* label = m_root != nullptr ? dynamic_cast<CShadowLabel*>(m_root->getChildByName("label")) : nullptr;
        // Initialised before it enters the scene, because a label that enters without a record
        // initialises itself with no text.
        if (label == nullptr || !label->Init(CShadowLabel::TShadowLabelInitInfo(text)))
            return nullptr;
        scene->GetFirstTopNode()->addChild(m_root);
        // Lets the label enter and be laid out, so that touches sent to its position find it.
        Step(2);
        return label;
    }
    // Comes last in a test: after it neither m_root nor the label under it may be used.
    void Hide()
    {
        m_root->removeFromParentAndCleanup(true);
        Step(2);
    }

    kengine::Node* m_root = nullptr;
    // The opener that was set before the test, to be restored in TearDown.
    CProfileNode::TProfileOpener m_previous;
    std::vector<CProfileNode::SOpenRequest> m_requests;
};

// One way of making a profile link, with the request that a tap on it has to produce.
struct LinkCase
{
    const char* name;
    // What the screen does once the text is shown.
    std::function<void(CShadowLabel*)> link;
    // From here on, the fields expected in the recorded request; an empty string means that the
    // label must leave that field empty.
    bool association;
    const char* id;
    const char* profileId;
    const char* nick;
};

// The fixture is already a gtest class, so the parameter comes in through WithParamInterface
// rather than TestWithParam.
class ProfileLink : public LabelLinkTest, public ::testing::WithParamInterface<LinkCase>
{
};

// Runs one touch that slides off and then one complete tap on the same label. The single request
// counted at the end must therefore come from the tap alone.
TEST_P(ProfileLink, GrowsUnderTheFingerAndOpensOnlyWhenReleasedOverTheText)
{
    const LinkCase& c = GetParam();
    CShadowLabel* label = Shown("nick", "Rival del Norte");
    ASSERT_NE(label, nullptr);
    // Runs after Init, in the order a screen would use: first the text, then the ids.
    c.link(label);
    // Taken before the touch, while the label still has its normal size. The later moves are
    // offsets from this fixed point.
    const kengine::Point centre = kengine::TestDriver::worldCenter(label->GetTextLabel());

    ASSERT_TRUE(kengine::TestDriver::touchDown(centre));
    EXPECT_FLOAT_EQ(label->getScale(), 1.05f);
    kengine::TestDriver::touchMove(centre + kengine::Point(0, 200));
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f) << "back to its size once the finger is off";
    kengine::TestDriver::touchUp(centre + kengine::Point(0, 200));
    EXPECT_TRUE(m_requests.empty()) << "a finger that slid off opens nothing";

    ASSERT_TRUE(kengine::TestDriver::tap(label->GetTextLabel()));
    // The growth belongs to the touch only, so a completed tap also ends at the normal scale.
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].isAssociation, c.association);
    EXPECT_EQ(m_requests[0].id, c.id);
    EXPECT_EQ(m_requests[0].profileId, c.profileId);
    EXPECT_EQ(m_requests[0].nick, c.nick);
    Hide();
}

// The nick shown goes with a public profile even when ids are given. An association is asked for
// by its id alone, with the other two fields empty.
INSTANTIATE_TEST_SUITE_P(
    Links, ProfileLink,
    ::testing::Values(
        LinkCase{"PublicProfileByIds", [](CShadowLabel* l) { l->SetUserInfoID("user-9", "md-9"); }, false, "user-9",
                 "md-9", "Rival del Norte"},
        // No ids: the public profile is found by the nick shown.
        LinkCase{"PublicProfileByNick", [](CShadowLabel*) {}, false, "", "", "Rival del Norte"},
        LinkCase{"AssociationProfile", [](CShadowLabel* l) { l->SetAssocID("assoc-4"); }, true, "assoc-4", "", ""}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Keeps the sender of each event, so a test can check both how often it fired and for which label.
struct LinkTaps
{
    void Tapped(CBaseCCBLayer* label) { labels.push_back(label); }
    std::vector<CBaseCCBLayer*> labels;
};

// A plain link: underlined under its text; a tap fires its event and opens nothing.
TEST_F(LabelLinkTest, ALinkIsUnderlinedAndTellsEachTap)
{
    CShadowLabel* label = Shown("link", "Ver reglas");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetUnderline(), nullptr);
    // The text has 10 characters with its space, so 8 underscores are expected.
    EXPECT_EQ(std::string(label->GetUnderline()->getString()), std::string(8, '_')) << "ceil(0.8 x 10) strokes";
    LinkTaps taps;
    TVexaEvent<CBaseCCBLayer>::TLink link;
    link.Link(label->GetEvent(), &taps, &LinkTaps::Tapped);
    // Two taps must give two entries: the link remains usable after its first event.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(kengine::TestDriver::tap(label->GetTextLabel()));
    EXPECT_EQ(taps.labels, (std::vector<CBaseCCBLayer*>{label, label}));
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f) << "only a profile link grows under the finger";
    EXPECT_TRUE(m_requests.empty());
    // Unlinked while the label that owns the event still exists; Hide removes it next.
    link.Unlink();
    Hide();
}

// The layout's "string" is shown only when the record asks for it; a label nobody initialises
// shows nothing.
TEST_F(LayoutTest, TheLayoutsTextShowsOnlyWhenTheRecordAsksForIt)
{
    CGameScene* scene = StartScene();
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    kengine::Node* root = reader->readNodeGraphFromData(R"({"root": {"class": "CCNode", "children": [
        {"class": "shadowLabel", "name": "label", "properties": [
          {"name": "string", "type": "text", "value": "Texto del editor"},
          {"name": "dimensions", "type": "size", "value": [200, 40]}]}]}})",
                                                        nullptr, kengine::Size(320, 480));
    reader->release();
    ASSERT_NE(root, nullptr);
    auto* label = dynamic_cast<CShadowLabel*>(root->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    scene->GetFirstTopNode()->addChild(root);
    // Init has not been called here, so entering the scene has to initialise the label by itself,
    // with an empty text despite the layout's string.
    Step(2);
    ASSERT_TRUE(label->IsInitialised()) << "initialised on entering";
    EXPECT_EQ(label->getString(), "");
    CShadowLabel::TShadowLabelInitInfo layoutText("del código");
    // With this flag the layout's string wins over the text in the record.
    layoutText.useLayoutText = true;
    ASSERT_TRUE(label->Init(layoutText));
    EXPECT_EQ(label->getString(), "Texto del editor");
    // The shadow is a label of its own and has to follow the text, or the old one would show
    // behind it.
    EXPECT_EQ(label->GetShadowLabel()->getString(), std::string("Texto del editor"));
    // The same label is initialised once more without the flag: the earlier choice must not stick.
    ASSERT_TRUE(label->Init(CShadowLabel::TShadowLabelInitInfo("del código")));
    EXPECT_EQ(label->getString(), "del código");
    root->removeFromParentAndCleanup(true);
    Step(2);
}

// Auto height: the label keeps its width and grows to the lines of its text.
TEST_F(LayoutTest, AnAutoHeightLabelTakesTheHeightOfItsText)
{
    // The label is never added to the scene in this test, so the test itself pairs each Init with
    // an End.
    StartScene();
    auto* reader = new kengine::LayoutReader(m_director->GetNodeLoaderLibrary());
    kengine::Node* root = reader->readNodeGraphFromData(R"({"root": {"class": "CCNode", "children": [
        {"class": "shadowLabel", "name": "label", "properties": [
          {"name": "fontSize", "type": "floatScale", "value": 12},
          {"name": "dimensions", "type": "size", "value": [60, 200]}]}]}})",
                                                        nullptr, kengine::Size(320, 480));
    reader->release();
    ASSERT_NE(root, nullptr);
    auto* label = dynamic_cast<CShadowLabel*>(root->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->Init(CShadowLabel::TShadowLabelInitInfo("Uno")));
    EXPECT_FLOAT_EQ(label->getContentSize().height, 200.0f) << "without auto height the layout's box";
    label->End();
    CShadowLabel::TShadowLabelInitInfo grow("Estadio municipal de la Ribera Baja");
    grow.autoHeight = true;
    ASSERT_TRUE(label->Init(grow));
    // The height depends on the font, so it is read from the text label instead of being written
    // as a number.
    const kengine::Size text = label->GetTextLabel()->getContentSize();
    EXPECT_FLOAT_EQ(label->getContentSize().width, 60.0f);
    EXPECT_GT(text.height, 0.0f);
    // Being below the layout's 200 shows that the height compared further down comes from the text
    // and is not the old box.
    EXPECT_LT(text.height, 200.0f);
    EXPECT_GT(label->GetTextLabel()->getLineCount(), 1u) << "the text wraps in its width";
    EXPECT_FLOAT_EQ(label->getContentSize().height, text.height);
    label->End();
}
} // namespace

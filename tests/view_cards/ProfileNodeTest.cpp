// The club and association badge: a press grows it and a release on it opens the profile it
// names; a press dragged off, cancelled or made on a hidden badge opens nothing and leaves its
// scale as it was. Its size is its picture's, and a reused badge shows only its new picture.
#include "CardFixture.h"

#include "logic/ProfileMgr.h"
#include "view/screens/profile/ProfileNode.h"

#include "kengine/Sprite.h"

#include <string>
#include <vector>

namespace
{
// Swaps the profile opener for one that records requests, so tests can tell what a touch would
// have opened without a profile screen.
class ProfileNodeTest : public CardViewTest
{
protected:
    void SetUp() override
    {
        CardViewTest::SetUp();
        // The setter is static and returns the opener it replaces, which is kept for tear-down.
        // The lambda captures this fixture, so it must not stay installed after the test.
        m_previous = CProfileNode::SetProfileOpener([this](const CProfileNode::SOpenRequest& request) {
            m_opened.push_back(request);
            return true;
        });
    }
    void TearDown() override
    {
        CProfileNode::SetProfileOpener(m_previous);
        CardViewTest::TearDown();
    }

    // A 40 x 30 picture.
    static kengine::Node* Picture(float width = 40, float height = 30)
    {
        kengine::Node* picture = kengine::Node::create();
        picture->setContentSize(kengine::Size(width, height));
        return picture;
    }
    // Places the badge away from the screen's corner, then steps one frame before the test touches
    // it. A failed View passes through as null, so callers assert the result.
    CProfileNode* Badge(const CProfileNode::SPNInitInfo& info)
    {
        CProfileNode* node = View<CProfileNode>(info);
        if (node != nullptr)
            node->setPosition(kengine::Point(160, 240));
        Step();
        return node;
    }
    static kengine::Point Centre(const kengine::Node* node) { return kengine::TestDriver::worldCenter(node); }
    // A point well outside the badge.
    static kengine::Point Away(const kengine::Node* node) { return Centre(node) + kengine::Point(150, 150); }

    // Requests in the order they were made; empty means that nothing was opened.
    std::vector<CProfileNode::SOpenRequest> m_opened;
    CProfileNode::TProfileOpener m_previous;
};

// One kind of badge with the request its release should produce. The ids are expected to arrive as
// they were given to the badge.
struct OpenCase
{
    const char* name;
    bool isAssociation;
    const char* id;
    const char* profileId;
    const char* expectedProfileId;
};

class ProfileNodeOpenTest : public ProfileNodeTest, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(ProfileNodeOpenTest, ReleaseOnTheBadgeOpensTheProfileItNames)
{
    const OpenCase& c = GetParam();
    CProfileNode* node = Badge(CProfileNode::SPNInitInfo(c.isAssociation, c.id, c.profileId, Picture()));
    ASSERT_NE(node, nullptr);
    // Asserted because a press that was not taken would make the release checks below meaningless.
    ASSERT_TRUE(kengine::TestDriver::touchDown(Centre(node)));
    EXPECT_TRUE(node->IsPressed());
    // The pressed badge is 5 % larger: 1.0 grows to 1.05, and the release brings it back to 1.0.
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.05f);
    kengine::TestDriver::touchUp(Centre(node));
    EXPECT_FALSE(node->IsPressed());
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    // Exactly one request per tap. The assertion also guards the index access below.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].isAssociation, c.isAssociation);
    EXPECT_EQ(m_opened[0].id, c.id);
    EXPECT_EQ(m_opened[0].profileId, c.expectedProfileId);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileNodeOpenTest,
                         ::testing::Values(OpenCase{"Club", false, "user-ana", "main-ana", "main-ana"},
                                           OpenCase{"ClubWithoutProfile", false, "user-ben", "", ""},
                                           OpenCase{"Association", true, "assoc-7", "", ""}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

// One way for a press to end without opening. backOnTheBadge is read only when cancelled is false.
struct DragCase
{
    const char* name;
    bool backOnTheBadge;
    bool cancelled;
};

class ProfileNodeDragTest : public ProfileNodeTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(ProfileNodeDragTest, PressThatLeavesTheBadgeOpensNothingAndKeepsItsScale)
{
    const DragCase& c = GetParam();
    CProfileNode* node = Badge(CProfileNode::SPNInitInfo(false, "user-ana", "main-ana", Picture()));
    ASSERT_NE(node, nullptr);
    // Starts from a scale other than 1, so a badge that reset itself to 1.0 instead of restoring
    // its earlier scale would fail at the end.
    node->setScale(0.8f);
    ASSERT_TRUE(kengine::TestDriver::touchDown(Centre(node)));
    if (c.cancelled)
    {
        // The cancel comes at the badge's centre, so it is the cancel itself, not the position,
        // that must keep the profile closed.
        kengine::TestDriver::touchCancel(Centre(node));
    }
    else
    {
        // Away lies 150 points off on both axes, while the 40 x 30 badge reaches only 20 and 15
        // points from its centre at full size.
        kengine::TestDriver::touchMove(Away(node));
        EXPECT_FALSE(node->IsPressed());
        if (c.backOnTheBadge)
        {
            kengine::TestDriver::touchMove(Centre(node));
            // Leaving the badge ends the press for good. Coming back does not resume it, so even
            // the release on the badge below opens nothing.
            EXPECT_FALSE(node->IsPressed());
        }
        kengine::TestDriver::touchUp(c.backOnTheBadge ? Centre(node) : Away(node));
    }
    EXPECT_TRUE(m_opened.empty());
    EXPECT_FALSE(node->IsPressed());
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Gestures, ProfileNodeDragTest,
                         ::testing::Values(DragCase{"DraggedOff", false, false}, DragCase{"DraggedBack", true, false},
                                           DragCase{"Cancelled", false, true}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(ProfileNodeTest, HiddenBadgeRefusesTouchesAndNeverScales)
{
    CProfileNode* node = Badge(CProfileNode::SPNInitInfo(false, "user-ana", "main-ana", Picture()));
    ASSERT_NE(node, nullptr);
    node->setVisible(false);
    // The result is not asserted; what counts is that the badge neither becomes pressed nor
    // changes its scale.
    kengine::TestDriver::touchDown(Centre(node));
    EXPECT_FALSE(node->IsPressed());
    // The scale is checked before the release as well as after it, because a badge that grew and
    // shrank back would pass the later check alone.
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    kengine::TestDriver::touchUp(Centre(node));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_TRUE(m_opened.empty());
}

TEST_F(ProfileNodeTest, BadgeTakesItsPictureSizeAndAReusedBadgeShowsOnlyTheNewPicture)
{
    CProfileNode* node = Badge(CProfileNode::SPNInitInfo(false, "user-ana", "main-ana", Picture(40, 30)));
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 40.0f);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 30.0f);
    kengine::Node* first = node->GetContent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), node);
    // The picture sits in the middle of the badge: 40 / 2 = 20 and 30 / 2 = 15.
    EXPECT_FLOAT_EQ(first->getPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(first->getPosition().y, 15.0f);

    kengine::Node* second = Picture(24, 24);
    // Init runs a second time on the same node, with a new kind, id and picture.
    ASSERT_TRUE(node->Init(CProfileNode::SPNInitInfo(true, "assoc-7", "", second)));
    // A single child shows that the old picture was removed, not covered. The pointer to the first
    // picture is not used from here on, as nothing in the test keeps it alive.
    EXPECT_EQ(node->getChildren().size(), 1u);
    EXPECT_EQ(node->GetContent(), second);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 24.0f);
    // The touch area is the new picture's: a point inside the old one but outside the new misses.
    const kengine::Rect area = kengine::TestDriver::worldRect(node);
    // The new picture reaches 12 points from the centre, so this point is 12 + 6 = 18 away: within
    // the old reach of 20, beyond the new one.
    kengine::TestDriver::touchDown(kengine::Point(area.getMaxX() + 6, area.getMidY()));
    EXPECT_FALSE(node->IsPressed());
    kengine::TestDriver::touchUp(kengine::Point(area.getMaxX() + 6, area.getMidY()));
    EXPECT_TRUE(m_opened.empty());
    // A press on the centre still works, so the miss above was down to the point and not to a
    // badge that had stopped taking touches.
    ASSERT_TRUE(kengine::TestDriver::touchDown(Centre(node)));
    kengine::TestDriver::touchUp(Centre(node));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].isAssociation);
    // The request carries the second id, so Init replaced the badge's identity together with its
    // picture.
    EXPECT_EQ(m_opened[0].id, "assoc-7");
}

TEST_F(ProfileNodeTest, ShieldNodeLayersItsItemsAndIsSizedLikeTheFirst)
{
    // The sample round shield (7701) with its detail and frame, then a star crest (7709).
    AddFrame("grpEsp_shield_round@2x.png", 36);
    AddFrame("grpEsp_shield_round_detail@2x.png", 30);
    AddFrame("grpEsp_shield_round_frame@2x.png", 38);
    AddFrame("grpEsp_shield_star@2x.png", 20);
    // Four layers, of which the last two keep their default values and stand for unused ones.
    std::vector<Profile::TProfileItem> shield(4);
    shield[0].itemId = 7701;
    shield[0].firstColor = kengine::Color3B{20, 160, 150};
    shield[1].itemId = 7709;
    shield[1].scale = 0.5f;
    kengine::Node* node = CProfileMgr::CreateNode(shield);
    ASSERT_NE(node, nullptr);
    // The test holds its own reference during the checks and gives it back with the release at the
    // end.
    node->retain();
    ASSERT_EQ(node->getChildren().size(), 4u);
    // The width is the 36 of the first item's base picture, not the 38 of its frame, although the
    // frame is the wider one.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 36.0f);
    kengine::Node* base = node->getChildren()[0];
    // The round shield brings three sprites, for its base, detail and frame. The tint is checked
    // on the first of them.
    ASSERT_EQ(base->getChildren().size(), 3u);
    auto* tinted = dynamic_cast<kengine::Sprite*>(base->getChildren()[0]);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->getColor().g, 160);
    // An item's scale applies to its own layer, here the star crest.
    EXPECT_FLOAT_EQ(node->getChildren()[1]->getScaleX(), 0.5f);
    // Empty layers draw nothing and have no size.
    EXPECT_TRUE(node->getChildren()[2]->getChildren().empty());
    // The other unused layer is checked for its size; it still takes a place among the four
    // children.
    EXPECT_FLOAT_EQ(node->getChildren()[3]->getContentSize().width, 0.0f);
    node->release();
}
} // namespace

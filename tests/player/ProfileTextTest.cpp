// The compact texts in which shields and items travel in other players' records: what the
// player's manager writes, and what it reads from texts that may be malformed.
#include "RuntimeTestSupport.h"

#include "logic/ProfileMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace playertest;

namespace
{
// The fixture's colour list: black 0, teal 1, amber 2.
const std::vector<kengine::Color3B> kColors = {kengine::Color3B(0, 0, 0), kengine::Color3B(20, 160, 150),
                                               kengine::Color3B(240, 170, 20)};

// The tests cover two levels: the manager's texts for whole shields, which use its own colour
// list, and a single item's text, which is given kColors. The two lists have to agree for the
// expected colours to hold.
class ProfileTextTest : public RuntimeTest
{
protected:
    CProfileMgr& Manager() { return NewPlayer().GetProfileMgr(); }
};

TEST_F(ProfileTextTest, AShieldOfOnePartIsThatLayerAndThreeEmptyOnes)
{
    const std::vector<Profile::TProfileItem> shield = Manager().FromString("7711:1-2;");
    ASSERT_EQ(shield.size(), 4u);
    EXPECT_EQ(shield[0].itemId, 7711);
    EXPECT_EQ(shield[0].firstColor, kColors[1]);
    EXPECT_EQ(shield[0].secondColor, kColors[2]);
    // The text carries no scale, so the layer gets full size.
    EXPECT_FLOAT_EQ(shield[0].scale, 1.0f);
    for (size_t i = 1; i < 4; ++i)
    {
        EXPECT_EQ(shield[i].itemId, Profile::TProfileItem::kNoItem);
        EXPECT_EQ(shield[i].firstColor, kengine::Color3B::black());
    }
}

struct ShieldCase
{
    const char* name;
    const char* text;
    // The item ids of the four layers in order; -2 stands for an empty one.
    std::vector<int> ids;
};

// A malformed part leaves no gap: in "7711;7712:1-2;" the first part is dropped and 7712 becomes
// layer 0. 99999999999 does not fit a 32-bit int and counts as malformed. Parts after the fourth
// layer are ignored. Ids are not looked up, so 1 to 4 are accepted, and a colour index outside the
// list does not cost the layer.
const ShieldCase kShields[] = {
    {"MissingColon", "7711;7712:1-2;", {7712, -2, -2, -2}},
    {"MissingDash", "7711:12;7712:1-2;", {7712, -2, -2, -2}},
    {"NotANumber", "abc:1-2;7712:x-2;", {-2, -2, -2, -2}},
    {"OutOfRange", "99999999999:1-2;7713:0-0;", {7713, -2, -2, -2}},
    {"TooManyParts", "1:0-0;2:0-0;3:0-0;4:0-0;5:0-0;6:0-0;", {1, 2, 3, 4}},
    {"Empty", "", {-2, -2, -2, -2}},
    {"ColourOutOfTheList", "7711:9-1;", {7711, -2, -2, -2}},
};

class ShieldText : public ProfileTextTest, public ::testing::WithParamInterface<ShieldCase>
{
};

TEST_P(ShieldText, ReadsFourLayersLeavingOutMalformedParts)
{
    const ShieldCase& c = GetParam();
    const std::vector<Profile::TProfileItem> shield = Manager().FromString(c.text);
    std::vector<int> ids;
    for (const Profile::TProfileItem& item : shield)
        ids.push_back(item.itemId);
    EXPECT_EQ(ids, c.ids);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShieldText, ::testing::ValuesIn(kShields),
                         [](const ::testing::TestParamInfo<ShieldCase>& info) { return info.param.name; });

TEST_F(ProfileTextTest, AColourIndexOutOfTheListReadsAsBlack)
{
    // The list ends at index 2, so 9 names no colour.
    EXPECT_EQ(Manager().FromString("7711:9-1;")[0].firstColor, kengine::Color3B::black());
}

TEST_F(ProfileTextTest, TheManagerWritesKnownLayersWithoutScale)
{
    CProfileMgr& manager = Manager();
    Profile::TProfileItem layer;
    layer.itemId = 7711;
    layer.firstColor = kColors[1];
    layer.secondColor = kColors[2];
    Profile::TProfileItem unknown;
    unknown.itemId = 4242;
    Profile::TProfileItem empty;
    EXPECT_EQ(manager.ToString(layer), "7711:1-2;");
    EXPECT_EQ(manager.ToString(unknown), "") << "no such profile item";
    // The empty layer is left out without a placeholder, so the third layer would read back as the
    // second.
    EXPECT_EQ(manager.ToString(std::vector<Profile::TProfileItem>{layer, empty, layer}), "7711:1-2;7711:1-2;");
}

TEST_F(ProfileTextTest, AnItemTextCarriesTheScaleWithTwoDecimals)
{
    Profile::TProfileItem item;
    item.itemId = 7712;
    item.firstColor = kColors[2];
    item.secondColor = kengine::Color3B(1, 2, 3); // not in the list
    item.scale = 0.5f;
    // The first dash separates the two indices and the second is the minus of -1, written for a
    // colour that is not in the list.
    EXPECT_EQ(item.ToString(kColors), "7712:2--1:0.50;");

    Profile::TProfileItem read;
    EXPECT_TRUE(read.FromString("7712:2-1:0.75;", kColors));
    EXPECT_EQ(read.itemId, 7712);
    EXPECT_FLOAT_EQ(read.scale, 0.75f);
    // The colour itself is lost on the way: (1, 2, 3) is written as -1 and comes back as black.
    EXPECT_TRUE(read.FromString(item.ToString(kColors), kColors)) << "an index of -1 reads back";
    EXPECT_EQ(read.secondColor, kengine::Color3B::black());
    // The closing semicolon may be missing too. The item still has scale 0.5 from the read before,
    // so the 1.0 shows that reading resets it.
    EXPECT_TRUE(read.FromString("7713:0-1", kColors));
    EXPECT_FLOAT_EQ(read.scale, 1.0f) << "no scale";

    // In turn: no colours, one colour, a scale that is no number, a part too many, an id that is
    // no number and a negative scale.
    for (const char* bad : {"7712", "7712:2", "7712:2-1:wide", "7712:2-1:0.5:9", "x:1-1", "7712:1-1:-3"})
    {
        // Each text is read into a fresh copy whose id is 7713, so an id of 7712 written before
        // the failure was noticed would show.
        Profile::TProfileItem untouched = read;
        EXPECT_FALSE(untouched.FromString(bad, kColors)) << bad;
        EXPECT_EQ(untouched.itemId, read.itemId) << bad;
    }
}
} // namespace

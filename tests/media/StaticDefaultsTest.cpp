// Resource tiers and the design resolution chosen for a frame size.
#include "system/StaticDefaults.h"

#include <kengine/Director.h>
#include <kengine/EGLView.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// One case: a frame size and what ChooseResolution must answer for it, namely the resource
// directory, the content scale and the design size.
struct FrameCase
{
    const char* label;
    kengine::Size frame;
    const char* directory;
    float scale;
    kengine::Size design;
};

// The expected design size is the frame divided by the smaller of width / 320 and height / 480, so
// one side keeps its base length and the other grows. For 480x800 the factors are 1.5 and 1.67,
// giving 320 by 533.3, and the fraction goes up to 534. For 1536x2048 they are 4.8 and 4.27,
// giving 360x480. A zero frame falls back to 320x480.
const FrameCase kFrames[] = {
    {"SmallPhone", {320, 480}, "sd", 1, {320, 480}},
    {"WideWvga", {480, 800}, "hd", 2, {320, 534}},
    {"RetinaExact", {640, 960}, "hd", 2, {320, 480}},
    {"TallPhone", {720, 1280}, "hd", 2, {320, 569}},
    {"TabletNeverUhd", {1536, 2048}, "hd", 2, {360, 480}},
    {"LandscapeShort", {800, 480}, "sd", 1, {800, 480}},
    {"NoFrameYet", {0, 0}, "sd", 1, {320, 480}},
};

class TierChoice : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(TierChoice, PicksTierScaleAndDesignSize)
{
    const FrameCase& c = GetParam();
    const StaticDefaults::SResolution r = StaticDefaults::ChooseResolution(c.frame);
    // Stops here on a null tier, because the next line reads through the pointer.
    ASSERT_NE(r.tier, nullptr);
    EXPECT_STREQ(r.tier->directory, c.directory);
    EXPECT_FLOAT_EQ(r.contentScaleFactor, c.scale);
    EXPECT_FLOAT_EQ(r.designSize.width, c.design.width);
    EXPECT_FLOAT_EQ(r.designSize.height, c.design.height);
    EXPECT_EQ(r.effectsFolder, std::string("common/effects/") + c.directory + "/");
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, TierChoice, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase>& info)
                         { return std::string(info.param.label); });

TEST(StaticDefaults, TiersAndDesignResolution)
{
    EXPECT_EQ(smallResource.size, kengine::Size(320, 480));
    EXPECT_EQ(mediumResource.size, kengine::Size(640, 960));
    EXPECT_EQ(largeResource.size, kengine::Size(1280, 1920));
    EXPECT_STREQ(largeResource.directory, "uhd");
    EXPECT_EQ(designResolutionSize, kengine::Size(320, 480));
}

TEST(StaticDefaults, ApplySetsTheGLViewAndContentScale)
{
    kengine::EGLView* view = kengine::EGLView::getInstance();
    // The view and the director are shared by the whole process, so the test starts from a reset
    // view and puts both back at its end. Otherwise the 480x800 frame and the scale of 2 would
    // leak into later tests.
    view->reset();
    view->setFrameSize(480, 800);
    StaticDefaults::ApplyResolution();
    EXPECT_EQ(view->getDesignResolutionSize(), kengine::Size(320, 534));
    EXPECT_EQ(view->getResolutionPolicy(), kengine::kResolutionShowAll);
    EXPECT_FLOAT_EQ(kengine::Director::getInstance()->getContentScaleFactor(), 2.0f);
    view->reset();
    kengine::Director::getInstance()->setContentScaleFactor(1.0f);
}
} // namespace

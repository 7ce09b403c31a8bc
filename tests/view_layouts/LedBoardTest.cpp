// The LED board: the dot encoding, the shipped scrambled font and animations, text animations
// from the font, and a sprite playing an animation (frames, loop frame, moves, window, mirror).
#include "LayoutFixture.h"

#include "view/gui/boardanimation/BoardAnimation.h"
#include "view/gui/boardanimation/BoardLedSprite.h"

#include "server/TextScrambler.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"

#include "kengine/Sprite.h"

#include <cmath>

namespace
{
std::vector<bool> Dots(const std::string& pattern)
{
    std::vector<bool> dots;
    for (char c : pattern)
        dots.push_back(c == '1');
    return dots;
}

TEST(LedFrameTest, EachCharacterIsSixDotsBottomRowFirst)
{
    TBoardFrame frame;
    CBoardAnimationMgr::InitFrame(frame, "0o,00");
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0], Dots("000000111111")) << "the bottom row";
    EXPECT_EQ(frame[1], Dots("000000000000"));
    CBoardAnimationMgr::InitFrame(frame, "P1");
    EXPECT_EQ(frame[0], Dots("100000000001"));
}

class BoardTest : public LayoutTest, public CBoardLedSprite::IBoard
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("birds.json.plist");
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
    }
    void TearDown() override
    {
        m_clock.End();
        LayoutTest::TearDown();
    }
    int GetBoardWidth() const override { return 100; }
    int GetBoardHeight() const override { return 10; }

    CBoardLedSprite* MakeSprite()
    {
        CBoardLedSprite::TInitInfo info;
        info.dotImage = "bird_01.png";
        info.board = this;
        CBoardLedSprite* sprite = CBoardLedSprite::CreateAndInit(info);
        if (sprite != nullptr)
            m_scene->addChild(sprite);
        return sprite;
    }
    void Clock(int frames, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_clock.Update(dt);
            Step(1, dt);
        }
    }

    CGameTimeMgr m_clock;
};

TEST_F(BoardTest, TheViewDirectorLoadsTheShippedScrambledFiles)
{
    std::string text;
    ASSERT_TRUE(Utils::ReadFileContents(CBoardAnimationMgr::kFontFile, text));
    EXPECT_NE(FindMarkerIndex(text), -1) << "the file is stored scrambled";
    CBoardAnimationMgr* mgr = CBoardAnimationMgr::GetInstance();
    ASSERT_NE(mgr, nullptr);
    ASSERT_NE(mgr->GetGlyph('A'), nullptr);
    EXPECT_EQ(mgr->GetGlyph('A')->size(), 7u);
    ASSERT_NE(mgr->GetAnimation("gol"), nullptr);
    EXPECT_EQ(mgr->GetAnimation("gol")->m_frames.size(), 3u);
    EXPECT_EQ(mgr->GetAnimation("balon")->m_moveType, CBoardAnimation::eMoveFree);
    EXPECT_EQ(mgr->GetAnimation("nada"), nullptr);
}

TEST_F(BoardTest, LaterAnimationsOfTheSameIdReplaceAndBadTextsLoadNothing)
{
    CBoardAnimationMgr mgr;
    EXPECT_TRUE(mgr.LoadAnimationsFromText(R"([{"ID": "a", "totalTime": 1}, {"ID": "a", "totalTime": 2}, 7])"));
    EXPECT_EQ(mgr.GetNumAnimations(), 1u);
    EXPECT_FLOAT_EQ(mgr.GetAnimation("a")->m_totalTime, 2);
    EXPECT_FALSE(mgr.LoadFontsFromText("{\"ID\": 65"));
    EXPECT_TRUE(mgr.LoadFontsFromText(R"([{"ID": 1e12, "format": "oo"}, {"ID": "A"}, {"ID": 66, "format": 3}])"));
    EXPECT_EQ(mgr.GetGlyph(66)->size(), 1u) << "a format that is not a text is one empty row";
    std::string scrambled;
    EncryptString(R"([{"ID": "b", "frames": ["oo"]}])", scrambled, 5);
    EXPECT_TRUE(mgr.LoadAnimationsFromText(scrambled));
    EXPECT_NE(mgr.GetAnimation("b"), nullptr);
}

TEST_F(BoardTest, TextAnimationsJoinTheGlyphsAndFallBackOnGlyphZero)
{
    CBoardAnimationMgr* mgr = CBoardAnimationMgr::GetInstance();
    ASSERT_NE(mgr, nullptr);
    CBoardTextAnimation::STextAnimInfo info;
    info.text = "GOL";
    info.cropRect = kengine::Rect(0, 0, 100, 10);
    info.moveType = CBoardAnimation::eMoveFromLeft;
    CBoardTextAnimation* text = mgr->CreateTextAnim(info);
    ASSERT_EQ(text->m_frames.size(), 1u);
    EXPECT_EQ(text->m_frames[0].size(), 7u);
    EXPECT_EQ(text->m_frames[0][0].size(), 18u) << "three glyphs of six dots";
    EXPECT_EQ(text->m_cropRect.size.width, 100);

    info.text = "\xE2\x82\xAC" "A"; // the euro sign is not in the font
    CBoardTextAnimation* missing = mgr->CreateTextAnim(info);
    ASSERT_EQ(missing->m_frames.size(), 1u);
    EXPECT_EQ(missing->m_frames[0], *mgr->GetGlyph(0));
    info.text = "";
    EXPECT_EQ(mgr->CreateTextAnim(info)->GetText(), " ");
    EXPECT_EQ(mgr->GetNumTextAnims(), 3u);
    mgr->ReleaseTextAnim(text);
    mgr->ReleaseTextAnim(missing);
    EXPECT_EQ(mgr->GetNumTextAnims(), 1u);
}

TEST_F(BoardTest, ALoopFramePlaysOnAfterTheLastFrame)
{
    StartScene();
    CBoardLedSprite* sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    CBoardAnimation animation;
    for (const char* f : {"01", "02", "04"})
    {
        TBoardFrame frame;
        CBoardAnimationMgr::InitFrame(frame, f);
        animation.m_frames.push_back(frame);
    }
    animation.m_frameTime = 0.25f;
    animation.m_totalTime = 10;
    animation.m_loopFrame = 1;
    CVexaLatentResult* result = sprite->Play(&animation, 0, false);
    ASSERT_TRUE(result->IsPending());
    EXPECT_EQ(sprite->Play(&animation, 0, false), TVexaLatentResult<bool>::FailedResult(-1));
    std::vector<int> seen = {sprite->GetFrameIndex()};
    for (int i = 0; i < 4; ++i)
    {
        Clock(1, 0.3f);
        seen.push_back(sprite->GetFrameIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 1, 2}));
    sprite->Stop();
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded);
}

TEST_F(BoardTest, NoFrameTimeHoldsTheFrameInsteadOfHanging)
{
    StartScene();
    CBoardLedSprite* sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    CBoardAnimation animation;
    animation.m_frames.resize(2);
    CBoardAnimationMgr::InitFrame(animation.m_frames[0], "o");
    CBoardAnimationMgr::InitFrame(animation.m_frames[1], "0");
    animation.m_totalTime = 0.5f;
    CVexaLatentResult* result = sprite->Play(&animation, 0, false);
    Clock(10);
    EXPECT_EQ(sprite->GetFrameIndex(), 0);
    Clock(30);
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded) << "the result succeeds once the time is up";
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(BoardTest, AScrollingTextCrossesTheWindowInItsTime)
{
    StartScene();
    CBoardLedSprite* sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    CBoardAnimation text;
    text.m_frames.resize(1);
    // One row of sixty lit dots.
    CBoardAnimationMgr::InitFrame(text.m_frames[0], "oooooooooo");
    text.m_moveType = CBoardAnimation::eMoveFromLeft;
    text.m_totalTime = 0;
    sprite->Play(&text, 0, false);
    EXPECT_EQ(sprite->GetWindow().size.width, 100) << "a window of no width takes the board's";
    EXPECT_EQ(sprite->getPosition(), kengine::Point(-60, 4));
    const float moves = 160 * 0.01666f;
    EXPECT_NEAR(sprite->GetEndTime(), moves, 1e-4f);
    Clock(static_cast<int>(std::ceil(moves / 2 * 60)) + 1);
    EXPECT_NEAR(sprite->getPosition().x, 20, 2) << "half the time to reach the middle";
    EXPECT_EQ(sprite->getPosition().y, 4);
    Clock(static_cast<int>(std::ceil(moves / 2 * 60)) + 1);
    EXPECT_EQ(sprite->getPosition().x, 100);
}

TEST_F(BoardTest, DrawingKeepsToTheWindowAndMirrors)
{
    StartScene();
    CBoardLedSprite* sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    CBoardAnimation still;
    still.m_frames.resize(1);
    CBoardAnimationMgr::InitFrame(still.m_frames[0], "P0,o0");
    still.m_cropRect = kengine::Rect(0, 0, 100, 10);
    sprite->Play(&still, 0, true);
    const float c = sprite->getContentSize().width;
    std::vector<kengine::Rect> dots = sprite->ComputeDots();
    ASSERT_EQ(dots.size(), 7u) << "one lit dot in the bottom row, six in the next";
    EXPECT_EQ(dots[0].origin.x, 100 * c - c) << "mirrored: the first column at the board's right end";
    EXPECT_EQ(dots[0].origin.y, 0);
    sprite->Stop();
    still.m_cropRect = kengine::Rect(2, 0, 3, 0);
    sprite->Play(&still, 0, false);
    dots = sprite->ComputeDots();
    for (const kengine::Rect& dot : dots)
    {
        EXPECT_GE(dot.origin.x, 2 * c);
        EXPECT_LE(dot.origin.x, 5 * c);
    }
    // The frame stands at the window's origin: its first column on board column 2, and of the
    // row above only the columns up to 5.
    EXPECT_EQ(dots.size(), 5u);
}
} // namespace

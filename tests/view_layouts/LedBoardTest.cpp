// The LED board: the dot encoding, the shipped scrambled font and animations, text animations
// from the font, a sprite playing an animation (frames, loop frame, moves, window, mirror), and
// the authoring conversion of PNG frames into the stored form.
#include "LayoutFixture.h"

#include "view/gui/boardanimation/BoardAnimation.h"
#include "view/gui/boardanimation/BoardLedSprite.h"

#include "server/TextScrambler.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"

#include "kengine/Sprite.h"
#include "support/LogCapture.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <memory>

namespace
{
// Writes a row as text, one character a dot from left to right: '1' is lit and any other character
// is dark.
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
    // A character's code less that of '0' gives six bits, the highest one leftmost: 'o' is 111 -
    // 48 = 63, all lit, and '0' is 0, all dark. Commas separate the rows.
    CBoardAnimationMgr::InitFrame(frame, "0o,00");
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0], Dots("000000111111")) << "the bottom row";
    EXPECT_EQ(frame[1], Dots("000000000000"));
    CBoardAnimationMgr::InitFrame(frame, "P1");
    // 'P' is 80 - 48 = 32, or 100000, and '1' is 000001. The frame is used a second time, so this
    // also shows that the new rows take the place of the old.
    EXPECT_EQ(frame[0], Dots("100000000001"));
}

// --- authoring images ------------------------------------------------------------------------

std::string FixtureBytes(const char* name)
{
    // An EXPECT is used because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that gives back a string. After a failure the caller goes on with
    // whatever was read.
    std::string bytes;
    EXPECT_TRUE(kengine::FileUtils::getInstance()->getFileData(
        std::string(KESTROVA_FIXTURES_DIR "/view_layouts/led/") + name, "rb", bytes))
        << name;
    return bytes;
}

struct SImageCase
{
    const char* name;
    const char* file;
    // The coding, or empty when the image is refused.
    const char* coded;
    // A part of the refusal's reason.
    const char* reason;
};

class LedImageCoding : public ::testing::TestWithParam<SImageCase>
{
};

TEST_P(LedImageCoding, CodesPixelsBottomRowFirstOrSaysWhy)
{
    const SImageCase& c = GetParam();
    // Starts with text on purpose: a refused image has to empty the output, not leave in it what
    // an earlier call wrote.
    std::string coded = "left over";
    std::string error;
    const bool ok = CBoardAnimationMgr::CodeImage(FixtureBytes(c.file), coded, error);
    // Success and the expected coding go together: a case that names a coding must succeed, one
    // without must be refused.
    EXPECT_EQ(ok, *c.coded != '\0') << error;
    EXPECT_EQ(coded, c.coded);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// To read the first coding: 'F' is 70 - 48 = 22, or 010110, and 'P' is 100000. The bottom row's
// eight pixels are thus 01011010, and the last four zeros only fill up the second character. The
// widest refused image is one pixel past the limit of 1024.
INSTANTIATE_TEST_SUITE_P(
    Images, LedImageCoding,
    ::testing::Values(
        // Gray with alpha, 8 wide: two characters a row, the second filled up with dark dots; over
        // transparent black a clear pixel is lit, and white at alpha 128 is not (128 is not below 127).
        SImageCase{"GrayAlphaNarrow", "narrow.png", "FP,ZP", ""},
        // Sixteen bits a component: any of red, green and blue below 127 lights a pixel.
        SImageCase{"SixteenBitRgb", "deep16.png", "]", ""},
        SImageCase{"Truncated", "truncated.png", "", "cannot be read"},
        SImageCase{"NotAnImage", "not-an-image.png", "", "not a PNG image"},
        SImageCase{"TooWide", "wide.png", "", "1025 x 1 pixels, more than 1024 a side"}),
    [](const ::testing::TestParamInfo<SImageCase>& info) { return std::string(info.param.name); });

TEST(LedImageCoding, AFileThatCannotBeReadIsNamedInTheError)
{
    testsupport::LogCapture log;
    std::string error;
    // The failure is told three ways: an empty coding, the reason in the error text, and a log
    // line that adds the file's name.
    EXPECT_EQ(CBoardAnimationMgr::GetCodedImage(KESTROVA_FIXTURES_DIR "/view_layouts/led/none.png", &error), "");
    EXPECT_EQ(error, "the file cannot be read");
    EXPECT_TRUE(log.Contains("the image " KESTROVA_FIXTURES_DIR "/view_layouts/led/none.png is not coded"));
}

TEST(LedImageCoding, AuthoringNamesStartBesideTheDesignFilesAndStayInTheResources)
{
    // Names are taken relative to common/content. Two steps up from there reach the top of the
    // resources, so "../../c.png" becomes "c.png", while a third step would leave them and gives
    // an empty path. A backslash counts as a separator, so it cannot be used to hide an absolute
    // name.
    const struct
    {
        const char* name;
        const char* path;
    } cases[] = {
        {"ledSource/a.png", "common/content/ledSource/a.png"},
        {"ledSource\\a.png", "common/content/ledSource/a.png"},
        {"./b.png", "common/content/b.png"},
        {"../../c.png", "c.png"},
        {"../../../d.png", ""},
        {"/etc/hosts", ""},
        {"\\share\\e.png", ""},
        {"C:\\f.png", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBoardAnimationMgr::SourceImagePath(c.name), c.path) << c.name;
}

// The fixture is itself the board its sprites ask for the size, so it has to outlive them.
class BoardTest : public LayoutTest, public CBoardLedSprite::IBoard
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        // MakeSprite's dot image is one of the frames in this sheet, so the sheet has to be in the
        // cache before a sprite is made.
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("birds.json.plist");
        m_clock.Init(CVexaTimeMgr::TInitInfo());
        m_clock.Start();
    }
    void TearDown() override
    {
        m_clock.End();
        LayoutTest::TearDown();
    }
    // Measured in dots, not pixels. The positions expected below are worked out from this 100 x
    // 10.
    int GetBoardWidth() const override { return 100; }
    int GetBoardHeight() const override { return 10; }

    // Needs StartScene to have run, as the new sprite is added to m_scene. It gives null when the
    // sprite cannot be made, so callers assert the result before using it.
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
    // Moves the game clock and the engine on together, by the same time on each frame. Stepping
    // only one of them would let the sprite's time and the scene's drift apart.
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
    // Checked on the raw text before the manager is asked: the glyphs found below must then have
    // been unscrambled on loading.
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
    // Two entries share an ID and the third is no object. The odd one is skipped without failing
    // the load, and the later twin wins, so one animation with a time of 2 remains.
    EXPECT_TRUE(mgr.LoadAnimationsFromText(R"([{"ID": "a", "totalTime": 1}, {"ID": "a", "totalTime": 2}, 7])"));
    EXPECT_EQ(mgr.GetNumAnimations(), 1u);
    EXPECT_FLOAT_EQ(mgr.GetAnimation("a")->m_totalTime, 2);
    // The closing brace is missing, so this is not JSON at all. That fails the load, whereas a bad
    // entry within a good list does not.
    EXPECT_FALSE(mgr.LoadFontsFromText("{\"ID\": 65"));
    // The three entries are an ID far beyond any int, a glyph given by its letter but without a
    // format, and one whose format is a number.
    EXPECT_TRUE(mgr.LoadFontsFromText(R"([{"ID": 1e12, "format": "oo"}, {"ID": "A"}, {"ID": 66, "format": 3}])"));
    EXPECT_EQ(mgr.GetGlyph(66)->size(), 1u) << "a format that is not a text is one empty row";
    std::string scrambled;
    // The same call takes plain and scrambled text. The number passed here is not given to the
    // loader, and a later test uses another one, so the loader has to manage from the text alone.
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
    // Glyphs are joined side by side, row by row: three characters at six dots each make 18
    // columns, and the height stays at 7 rows.
    EXPECT_EQ(text->m_frames[0][0].size(), 18u) << "three glyphs of six dots";
    EXPECT_EQ(text->m_cropRect.size.width, 100);

    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // written in one piece, the A would be read as part of \xAC.
    info.text = "\xE2\x82\xAC" "A"; // the euro sign is not in the font
    CBoardTextAnimation* missing = mgr->CreateTextAnim(info);
    ASSERT_EQ(missing->m_frames.size(), 1u);
    // One unknown character replaces the whole text: the frame is glyph zero alone, and the A
    // after it is not drawn either.
    EXPECT_EQ(missing->m_frames[0], *mgr->GetGlyph(0));
    info.text = "";
    // An empty text is turned into a single space, so even this animation has a glyph to show.
    EXPECT_EQ(mgr->CreateTextAnim(info)->GetText(), " ");
    // The manager owns the animations it creates and counts them until they are released. The one
    // with the space was made just above without being kept, and it is the one left after the two
    // releases.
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
    // A sprite plays one animation at a time: a second Play is refused with -1 and leaves the
    // first one running.
    EXPECT_EQ(sprite->Play(&animation, 0, false), TVexaLatentResult<bool>::FailedResult(-1));
    std::vector<int> seen = {sprite->GetFrameIndex()};
    for (int i = 0; i < 4; ++i)
    {
        // Steps of 0.3 against a frame time of 0.25 reach 0.3, 0.6, 0.9 and 1.2 seconds, which are
        // frames 1, 2, 3 and 4. There are only three frames, so 3 and 4 go back to the loop frame
        // and give 1 and 2.
        Clock(1, 0.3f);
        seen.push_back(sprite->GetFrameIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 1, 2}));
    sprite->Stop();
    // Stopping by hand counts as success, not as failure, so whoever waits on the result goes on
    // as after a normal end.
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded);
}

TEST_F(BoardTest, NoFrameTimeHoldsTheFrameInsteadOfHanging)
{
    StartScene();
    CBoardLedSprite* sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    CBoardAnimation animation;
    // Two frames but no frame time: the test passes only if the sprite neither divides by it nor
    // loops forever looking for the frame that is due.
    animation.m_frames.resize(2);
    CBoardAnimationMgr::InitFrame(animation.m_frames[0], "o");
    CBoardAnimationMgr::InitFrame(animation.m_frames[1], "0");
    animation.m_totalTime = 0.5f;
    CVexaLatentResult* result = sprite->Play(&animation, 0, false);
    Clock(10);
    EXPECT_EQ(sprite->GetFrameIndex(), 0);
    // Forty frames in all, about 0.67 seconds, which is past the total time of 0.5. The first ten
    // were well short of it.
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
    // Ten characters make 60 dots, so the text starts at -60, just outside the left edge. Its
    // single row is centred in the height of 10: (10 - 1) / 2, rounded down to 4.
    EXPECT_EQ(sprite->getPosition(), kengine::Point(-60, 4));
    // The way from -60 to 100 is 160 dots, at 0.01666 seconds each about 2.67 seconds. With no
    // total time given, the moves alone set the end.
    const float moves = 160 * 0.01666f;
    EXPECT_NEAR(sprite->GetEndTime(), moves, 1e-4f);
    // Half of that is 80 frames, rounded up, and one more is added, so the text is a little past
    // the middle. The tolerance of 2 dots allows for it.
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
    // The sprite's own width is the distance between two columns, so positions are checked in dots
    // whatever the size of the image.
    const float c = sprite->getContentSize().width;
    std::vector<kengine::Rect> dots = sprite->ComputeDots();
    ASSERT_EQ(dots.size(), 7u) << "one lit dot in the bottom row, six in the next";
    // Mirroring turns column 0 into column 99 of the board's 100, whose left edge lies at 99 times
    // the dot's width.
    EXPECT_EQ(dots[0].origin.x, 100 * c - c) << "mirrored: the first column at the board's right end";
    EXPECT_EQ(dots[0].origin.y, 0);
    // Needed before the next Play, which would be refused while this one is still pending. The
    // crop is also changed only once the animation is no longer playing.
    sprite->Stop();
    // A width of 3 from column 2 lets in columns 2 to 5, both ends counted. The bottom row gives
    // one dot and the row above four, five in all. The height of 0 does not cut the rows away.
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

// The shipped authoring sample: its PNG frames become the stored form, which the board's own
// loader reads (scrambled, as the design files are) and plays.
TEST_F(BoardTest, TheAuthoringSampleConvertsToAStoredFormTheBoardLoadsAndPlays)
{
    std::string source;
    ASSERT_TRUE(Utils::ReadFileContents("common/content/ledSource/ledAnimationsSrc.json", source));
    // cJSON trees are freed with cJSON_Delete, so it is given as the deleter. An early return from
    // a failed assertion then frees both trees as well.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> authoring(cJSON_Parse(source.c_str()), cJSON_Delete);
    ASSERT_TRUE(cJSON_IsArray(authoring.get()));
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> stored(cJSON_CreateArray(), cJSON_Delete);
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, authoring.get())
    {
        CBoardAnimation animation;
        animation.LoadFromSRCJSON(item);
        EXPECT_TRUE(animation.m_frames.empty()) << "the authoring frames are file names";
        ASSERT_EQ(animation.m_sourceFrames.size(), 2u);
        // The images are read and coded at this point, not on loading. The result belongs to the
        // caller until the line below hands it to the array, which then frees it.
        cJSON* saved = animation.SaveToJSON();
        ASSERT_NE(saved, nullptr);
        cJSON_AddItemToArray(stored.get(), saved);
    }
    char* printed = cJSON_PrintUnformatted(stored.get());
    const std::string text = printed;
    // The printed text is cJSON's own allocation: it is copied first and given back with cJSON's
    // free.
    cJSON_free(printed);
    // Each frame is seven rows of three characters, 18 dots wide, with the bottom row first: "ooo"
    // is the fully lit base, and the top row "0P0" has a single dot, in column 6.
    const std::string frames = R"(["ooo,0`0,oh0,ol0,oh0,0`0,0P0","ooo,00`,0oh,0ol,0oh,00`,00P"])";
    // The comparison is of text, so it also fixes the order of the keys and the way numbers are
    // written. Fields an animation lacks, such as the moves of the first one, are left out.
    EXPECT_EQ(text, R"([{"ID":"kestrovaArrow","frameTime":0.25,"totalTime":2,"frames":)" + frames +
                        R"(},{"ID":"kestrovaArrowRun","frameTime":0.25,"totalTime":0,"loopFrame":1,"moveTime":2,)"
                        R"("moveInitX":-18,"moveInitY":1.5,"moveDesplX":118,"frames":)" +
                        frames + "}]");

    std::string scrambled;
    EncryptString(text, scrambled, 11);
    CBoardAnimationMgr mgr;
    ASSERT_TRUE(mgr.LoadAnimationsFromText(scrambled));
    const CBoardAnimation* arrow = mgr.GetAnimation("kestrovaArrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->m_frames.size(), 2u);
    for (const TBoardFrame& frame : arrow->m_frames)
    {
        ASSERT_EQ(frame.size(), 7u);
        EXPECT_EQ(frame.front(), Dots("111111111111111111")) << "the image's bottom row comes first";
    }
    // The last row is the image's top. Its one dot moves from column 6 to column 12 between the
    // frames, which is "0P0" against "00P" in the text above.
    EXPECT_EQ(arrow->m_frames[0].back(), Dots("000000100000000000"));
    EXPECT_EQ(arrow->m_frames[1].back(), Dots("000000000000100000"));
    const CBoardAnimation* run = mgr.GetAnimation("kestrovaArrowRun");
    ASSERT_NE(run, nullptr);
    // The stored form names no move type: the loader takes it from the presence of the move
    // fields.
    EXPECT_EQ(run->m_moveType, CBoardAnimation::eMoveFree);
    EXPECT_EQ(run->m_moveStart, kengine::Point(-18, 1.5f));

    StartScene();
    CBoardLedSprite* sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    CVexaLatentResult* played = sprite->Play(arrow, 0, false);
    ASSERT_TRUE(played->IsPending());
    // The arrow, 18 x 7, fits on the 100 x 10 board, so no dot is cut off and the number drawn has
    // to equal the number lit in the frame.
    auto litDots = [](const TBoardFrame& frame)
    {
        std::size_t lit = 0;
        for (const std::vector<bool>& row : frame)
            for (bool dot : row)
                lit += dot ? 1 : 0;
        return lit;
    };
    EXPECT_EQ(sprite->ComputeDots().size(), litDots(arrow->m_frames[0]));
    // Eighteen frames are 0.3 seconds, just past the first change at 0.25. With the 110 that
    // follow the time comes to about 2.13 seconds, past the total of 2.
    Clock(18);
    EXPECT_EQ(sprite->GetFrameIndex(), 1);
    EXPECT_EQ(sprite->ComputeDots().size(), litDots(arrow->m_frames[1]));
    Clock(110);
    EXPECT_EQ(played->GetStatus(), eLatentSucceeded) << "played for its two seconds";
}

TEST_F(BoardTest, AnAuthoringFrameThatCannotBeCodedSavesNothingAndSaysWhich)
{
    const struct
    {
        const char* frame;
        const char* reason;
    } cases[] = {
        {"ledSource/missing.png", "frame 1 (\"ledSource/missing.png\"): the file cannot be read"},
        {"../../../secret.png", "frame 1 (\"../../../secret.png\"): the name is empty or absolute, or leads out"},
        {"design/ledFont.json", "frame 1 (\"design/ledFont.json\"): not a PNG image"},
    };
    for (const auto& c : cases)
    {
        const std::string authoring = std::string(R"({"ID":"broken","frames":["ledSource/kestrovaArrow_0.png",")") +
                                      c.frame + "\"]}";
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_Parse(authoring.c_str()), cJSON_Delete);
        ASSERT_NE(json, nullptr);
        CBoardAnimation animation;
        animation.LoadFromSRCJSON(json.get());
        // A capture of its own on each turn, so that one case's message cannot satisfy the next.
        testsupport::LogCapture log;
        EXPECT_EQ(animation.SaveToJSON(), nullptr) << c.frame;
        EXPECT_TRUE(log.Contains(std::string("animation \"broken\" is not saved: ") + c.reason)) << c.frame;
    }
}
} // namespace

namespace
{
// The positions are the sprite's, in dots, at the start and after the end. The end time is the one
// the sprite should work out, which differs from totalTime where that is 0.
struct MoveCase
{
    const char* name;
    int moveType;
    float totalTime;
    kengine::Point start;
    kengine::Point end;
    float endTime;
};

class LedMoves : public BoardTest, public ::testing::WithParamInterface<MoveCase>
{
};
} // namespace

// One row of sixty lit dots on the 100 x 10 board, the window the whole board.
TEST_P(LedMoves, EachMoveTypeStartsAndEndsWhereItsWindowSays)
{
    const MoveCase& c = GetParam();
    StartScene();
    CBoardLedSprite* sprite = MakeSprite();
    ASSERT_NE(sprite, nullptr);
    CBoardAnimation animation;
    animation.m_frames.resize(1);
    CBoardAnimationMgr::InitFrame(animation.m_frames[0], "oooooooooo");
    animation.m_moveType = c.moveType;
    animation.m_totalTime = c.totalTime;
    animation.m_moveTime = 1.0f;
    // Set for each type, but only the free move shows them: it starts at (5, 1) and ends at (5 +
    // 10, 1 + 2) = (15, 3). The others must ignore them, as the static case at (0, 0) shows.
    animation.m_moveStart = kengine::Point(5, 1);
    animation.m_moveDespl = kengine::Point(10, 2);
    CVexaLatentResult* result = sprite->Play(&animation, 0, false);
    EXPECT_EQ(sprite->getPosition(), c.start);
    EXPECT_NEAR(sprite->GetEndTime(), c.endTime, 1e-4f);
    // Two frames short of the end and then four more, so the end is met within two frames on
    // either side. For a time of 1 second these are frames 58 and 62.
    Clock(static_cast<int>(std::ceil(c.endTime * 60)) - 2);
    EXPECT_TRUE(result->IsPending()) << "still playing just before its end";
    Clock(4);
    EXPECT_EQ(result->GetStatus(), eLatentSucceeded);
    // The sprite stays where its move ended instead of going back, so the end position can still
    // be read after the result has succeeded.
    EXPECT_NEAR(sprite->getPosition().x, c.end.x, 1e-3f);
    EXPECT_NEAR(sprite->getPosition().y, c.end.y, 1e-3f);
}

// The middle used in these cases is that of a text 60 wide and 1 high on a board of 100 x 10: (100
// - 60) / 2 = 20 across and (10 - 1) / 2, rounded down, 4 up.
INSTANTIATE_TEST_SUITE_P(
    Types, LedMoves,
    ::testing::Values(
        // In from the right edge, past the middle (20) and out at the left: 160 dots of moves.
        MoveCase{"FromRight", CBoardAnimation::eMoveFromRight, 0, {100, 4}, {-60, 4}, 160 * 0.01666f},
        // Up from below the window to its middle, a second's stay counting the two half-second
        // moves, and on up out of it.
        MoveCase{"FromBelow", CBoardAnimation::eMoveFromBelow, 2, {20, -10}, {20, 20}, 2},
        // Free: from the window's origin plus its start, by its displacement in its move time.
        MoveCase{"Free", CBoardAnimation::eMoveFree, 0, {5, 1}, {15, 3}, 1},
        // Standing at the window's origin for a second when no time is given.
        MoveCase{"Static", CBoardAnimation::eMoveStatic, 0, {0, 0}, {0, 0}, 1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

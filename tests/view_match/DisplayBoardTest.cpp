// The stadium LED board: its size in dots, the text regions and moves, the shipped animations and
// the background that stays while any layer plays.
#include "MatchScreenFixture.h"

#include "view/gui/DeformableSprite.h"
#include "view/gui/boardanimation/BoardAnimation.h"
#include "view/screens/match/DisplayBoard.h"

namespace
{
// Shows texts and animations on a sample board and checks the layers they become. A show call adds
// a layer, the clock ends it, and the background stays lit while one is left. The text animations
// are counted by the singleton CBoardAnimationMgr, which is shared beyond one board, so tests
// compare its count with one taken earlier instead of a fixed number.
class DisplayBoardTest : public MatchScreenTest
{
protected:
    CDisplayBoard* Board()
    {
        return Widget<CDisplayBoard>(CDisplayBoard::TDBInitInfo("pixelencendido.png"));
    }
    static CDisplayBoard::TTextAnimInfo Text(const char* text, int region, int move, bool mirrored = false)
    {
        CDisplayBoard::TTextAnimInfo info;
        info.text = text;
        info.region = region;
        info.move = move;
        info.mirrored = mirrored;
        info.totalTime = 1.0f;
        return info;
    }
    static const CBoardTextAnimation* TextOf(const CDisplayBoard* board, std::size_t index)
    {
        // Layers are indexed in the order they were shown. The cast gives null for a layer that
        // isn't a text, so callers check it before reading.
        return dynamic_cast<const CBoardTextAnimation*>(board->GetLayerAnimation(index));
    }
};

TEST_F(DisplayBoardTest, TheSampleBoardIsEightyByTwentyFourDotsAndStartsDark)
{
    CDisplayBoard* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetBoardWidth(), 80);
    EXPECT_EQ(board->GetBoardHeight(), 24);
    EXPECT_FALSE(board->IsBackgroundShown());
    auto* panel = dynamic_cast<CTiableSpriteContainer*>(Find("panel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetSprite(), nullptr);
    EXPECT_EQ(panel->GetSprite()->getOpacity(), 0);
    EXPECT_EQ(board->GetRegionRect(1, false), kengine::Rect(0, 13, 55, 8));
}

struct RegionCase
{
    const char* name;
    int region;
    bool mirrored;
    kengine::Rect rect;
};

class BoardRegionTest : public DisplayBoardTest, public ::testing::WithParamInterface<RegionCase>
{
};

// Mirroring reflects a band across the 80 dots: x becomes 80 - x - 55, so region 1 moves from 0 to
// 25 and region 2 ends at 0. The rows don't change: a band is 8 high and starts at 13 or 3. A
// number outside the regions, such as 9, gives the whole board.
TEST_P(BoardRegionTest, ARegionCropsItsBandMirroredToTheOtherSide)
{
    CDisplayBoard* board = Board();
    ASSERT_NE(board, nullptr);
    board->ShowText(Text("Gol", GetParam().region, 0, GetParam().mirrored));
    ASSERT_NE(TextOf(board, 0), nullptr);
    EXPECT_EQ(TextOf(board, 0)->m_cropRect, GetParam().rect);
}

INSTANTIATE_TEST_SUITE_P(Regions, BoardRegionTest,
                         ::testing::Values(RegionCase{"Whole", 0, false, kengine::Rect(0, 0, 80, 24)},
                                           RegionCase{"WholeMirroredStaysWhole", 0, true, kengine::Rect(0, 0, 80, 24)},
                                           RegionCase{"UpperLeft", 1, false, kengine::Rect(0, 13, 55, 8)},
                                           RegionCase{"UpperLeftMirrored", 1, true, kengine::Rect(25, 13, 55, 8)},
                                           RegionCase{"UpperRightMirrored", 2, true, kengine::Rect(0, 13, 55, 8)},
                                           RegionCase{"LowerLeftMirrored", 3, true, kengine::Rect(25, 3, 55, 8)},
                                           RegionCase{"LowerRight", 4, false, kengine::Rect(25, 3, 55, 8)},
                                           RegionCase{"OutOfRangeIsWhole", 9, false, kengine::Rect(0, 0, 80, 24)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayBoardTest, TextsAreUpperCaseOnTheWholeBoardAndLowerInBandsWithTheMoveMapped)
{
    CDisplayBoard* board = Board();
    ASSERT_NE(board, nullptr);
    // Indexed by the move in the text's info: 1 to 3 map to a direction, while 0 and 4 both give a
    // static text.
    const int expectedMoves[] = {CBoardAnimation::eMoveStatic, CBoardAnimation::eMoveFromBelow,
                                 CBoardAnimation::eMoveFromRight, CBoardAnimation::eMoveFromLeft,
                                 CBoardAnimation::eMoveStatic};
    // Even moves go to the whole board and odd ones to region 2, so the five calls cover both
    // letter cases. No time passes, so the five layers stay and a layer's index equals its move.
    for (int move = 0; move < 5; ++move)
        board->ShowText(Text("Gol Alto", move % 2 == 0 ? 0 : 2, move));
    ASSERT_EQ(board->GetNumLayers(), 5u);
    for (int move = 0; move < 5; ++move)
    {
        const CBoardTextAnimation* text = TextOf(board, static_cast<std::size_t>(move));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->m_moveType, expectedMoves[move]) << "move " << move;
        EXPECT_EQ(text->GetText(), move % 2 == 0 ? "GOL ALTO" : "gol alto") << "move " << move;
    }
}

TEST_F(DisplayBoardTest, AnUnknownAnimationAnswersFalseAndLightsNothing)
{
    CDisplayBoard* board = Board();
    ASSERT_NE(board, nullptr);
    CDisplayBoard::TBoardAnimInfo info;
    info.name = "nada";
    // A refused name must leave no layer behind, or the background would be lit with nothing
    // playing. The same info is then reused with four known names.
    EXPECT_FALSE(board->ShowAnimation(info));
    EXPECT_TRUE(board->IsEmpty());
    EXPECT_FALSE(board->IsBackgroundShown());
    for (const char* name : {"pitando", "tiro", "lesion", "change"})
    {
        info.name = name;
        EXPECT_TRUE(board->ShowAnimation(info)) << "the mini pitch plays " << name;
    }
}

TEST_F(DisplayBoardTest, TheBackgroundStaysUntilTheLastLayerEnds)
{
    CDisplayBoard* board = Board();
    ASSERT_NE(board, nullptr);
    auto* panel = dynamic_cast<CTiableSpriteContainer*>(Find("panel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetSprite(), nullptr);
    CDisplayBoard::TTextAnimInfo shortText = Text("A", 0, 0);
    shortText.totalTime = 0.5f;
    CDisplayBoard::TTextAnimInfo longText = Text("B", 0, 0);
    longText.totalTime = 2.0f;
    board->ShowText(shortText);
    board->ShowText(longText);
    // Taken after both texts are up, so the count includes them and drops by one when the 0.5 s
    // text ends. The 2.0 s text still runs at 1.0 s and is over at 2.5 s.
    const std::size_t textsBefore = CBoardAnimationMgr::GetInstance()->GetNumTextAnims();
    ClockSeconds(1.0f);
    EXPECT_EQ(board->GetNumLayers(), 1u) << "the short text ended";
    EXPECT_EQ(CBoardAnimationMgr::GetInstance()->GetNumTextAnims(), textsBefore - 1) << "its animation went back";
    EXPECT_TRUE(board->IsBackgroundShown());
    EXPECT_EQ(panel->GetSprite()->getOpacity(), 255);
    ClockSeconds(1.5f);
    EXPECT_TRUE(board->IsEmpty());
    EXPECT_FALSE(board->IsBackgroundShown());
    // The flag falls with the last layer, but the panel needs time to go dark, so its opacity is
    // read 0.4 s later.
    ClockSeconds(0.4f);
    EXPECT_EQ(panel->GetSprite()->getOpacity(), 0);
}

TEST_F(DisplayBoardTest, HideStopsEverythingAndGivesTheTextsBack)
{
    CDisplayBoard* board = Board();
    ASSERT_NE(board, nullptr);
    // Counted before anything is shown, unlike in the test above, so equality after Hide means the
    // text's animation went back. No clock runs in between: Hide must empty the board at once,
    // with an animation and a text both playing.
    const std::size_t textsBefore = CBoardAnimationMgr::GetInstance()->GetNumTextAnims();
    CDisplayBoard::TBoardAnimInfo whistle;
    whistle.name = "pitando";
    ASSERT_TRUE(board->ShowAnimation(whistle));
    board->ShowText(Text("Descanso", 0, 2));
    board->Hide();
    EXPECT_TRUE(board->IsEmpty());
    EXPECT_FALSE(board->IsBackgroundShown());
    EXPECT_EQ(CBoardAnimationMgr::GetInstance()->GetNumTextAnims(), textsBefore);
}
} // namespace

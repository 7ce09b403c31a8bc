// The design grid's cells, the colour matrix's place inside the window and the palette's indexes.
#include "AssocScreenFixture.h"

#include "logic/ProfileMgr.h"
#include "view/screens/profile/ShirtEditor.h"

#include <gtest/gtest.h>

namespace
{
struct SGridCase
{
    const char* name;
    int designs;
    bool withNone;
    size_t rows;
    int last;
};

class GridCases : public ::testing::TestWithParam<SGridCase>
{
};

TEST_P(GridCases, RowsOfFourEndWithHiddenCells)
{
    const SGridCase& c = GetParam();
    std::vector<int> ids;
    for (int i = 0; i < c.designs; ++i)
        ids.push_back(7000 + i);
    const std::vector<int> cells = kiteditors::GridCells(ids, c.withNone);
    EXPECT_EQ(cells.size(), c.rows * 4);
    EXPECT_EQ(cells.back(), c.last);
    if (c.withNone)
    {
        EXPECT_EQ(cells.front(), -2) << "the no-design cell first";
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, GridCases,
                         ::testing::Values(SGridCase{"EightWithoutNoneEndsWithAnEmptyRow", 8, false, 3, -1},
                                           SGridCase{"ThreeAndNoneEndWithAHiddenRow", 3, true, 2, -1},
                                           SGridCase{"SevenAndNoneEndWithAHiddenRow", 7, true, 3, -1},
                                           SGridCase{"FiveWithoutNone", 5, false, 2, -1},
                                           SGridCase{"NoneOnly", 0, true, 1, -1}),
                         [](const ::testing::TestParamInfo<SGridCase>& info) { return info.param.name; });

struct SPlaceCase
{
    const char* name;
    float x;
    float width;
    float anchor;
    float placed;
};

class MatrixPlaces : public ::testing::TestWithParam<SPlaceCase>
{
};

TEST_P(MatrixPlaces, TheMatrixStaysInsideTheWindowsRightEdge)
{
    const SPlaceCase& c = GetParam();
    EXPECT_FLOAT_EQ(CProfileColorMatrix::KeptInside(c.x, c.width, c.anchor, 320.0f), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Places, MatrixPlaces,
                         ::testing::Values(SPlaceCase{"InsideStays", 40.0f, 186.0f, 0.0f, 40.0f},
                                           SPlaceCase{"PastTheEdgeMovesLeft", 250.0f, 186.0f, 0.0f, 134.0f},
                                           SPlaceCase{"CentredAnchorCountsHalf", 250.0f, 186.0f, 0.5f, 227.0f},
                                           SPlaceCase{"ExactlyAtTheEdgeStays", 134.0f, 186.0f, 0.0f, 134.0f}),
                         [](const ::testing::TestParamInfo<SPlaceCase>& info) { return info.param.name; });

class PaletteIndexes : public AssocScreenTest
{
};

TEST_F(PaletteIndexes, AColourOutsideThePaletteIsMinusOneAndAnIndexPastItBlack)
{
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    ASSERT_NE(profiles, nullptr);
    const std::vector<kengine::Color3B>& palette = profiles->GetColorList();
    const int size = static_cast<int>(palette.size());
    ASSERT_GT(size, 0);
    EXPECT_EQ(CProfileColorMatrix::GetColorIndex(palette.back()), Profile::ColorIndex(palette, palette.back()));
    EXPECT_EQ(CProfileColorMatrix::GetColorIndex(kengine::Color3B(1, 2, 3)), -1);
    EXPECT_TRUE(CProfileColorMatrix::GetColorFromIndex(0) == palette.front());
    for (int index : {-1, size, size + 10})
        EXPECT_TRUE(CProfileColorMatrix::GetColorFromIndex(index) == kengine::Color3B::black()) << index;
}
} // namespace

// The shirt editor and its colour pickers: the design grid (its rows, a drag from a cell that
// scrolls it), what a design does to the pattern and the pickers, the shirt handed to the club
// row only when changed, the matrix of usable colours and its place inside the window, and the
// palette's indexes.
#include "AssocScreenFixture.h"

#include "logic/ProfileMgr.h"
#include "content/ItemDefs.h"
#include "system/LocalizationMgr.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/SceneDirector.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/profile/ShieldEditor.h"
#include "view/screens/profile/ShirtEditor.h"

#include "kengine/Director.h"
#include "kengine/Sprite.h"
#include "kengine/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The tests cover the shirt editor from its plain calculations up to whole screens. Table cases
// check the grid's cells and the matrix's position without opening a screen; the other fixtures
// build on one another, from an open editor to the club row that receives the shirt and the kit
// editor opened from that row. A design or picker colour changes the editor's shirt and its
// preview at once, while the row gets the shirt when a changed editor is left. Opening and leaving
// are followed by a number of steps, because the checks read the state that results from them.
struct SGridCase
{
    // Becomes the suffix of the test's name, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* name;
    int designs;
    bool withNone;
    size_t rows;
    // The id in the very last cell, where -1 is a hidden cell.
    int last;
};

class GridCases : public ::testing::TestWithParam<SGridCase>
{
};

// The number of rows is entries / 4 + 1 in whole numbers, the no-design cell counting as an entry.
// A full last row is therefore followed by a row of hidden cells.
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

// Eight designs give 8 / 4 + 1 = 3 rows, the last one hidden. Three designs and the no-design cell
// are 4 entries and give 2 rows, and the no-design cell alone still fills one row of four.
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
    // The share of the width that lies to the left of x: 0 puts x at the left edge, 0.5 at the
    // centre.
    float anchor;
    float placed;
};

class MatrixPlaces : public ::testing::TestWithParam<SPlaceCase>
{
};

// The right edge is x + width * (1 - anchor). What reaches past the window's width of 320 is taken
// off x, and a matrix that fits keeps its x.
TEST_P(MatrixPlaces, TheMatrixStaysInsideTheWindowsRightEdge)
{
    const SPlaceCase& c = GetParam();
    EXPECT_FLOAT_EQ(CProfileColorMatrix::KeptInside(c.x, c.width, c.anchor, 320.0f), c.placed);
}

// From 250 the right edge is 250 + 186 = 436, which is 116 too far, so x becomes 134. With the
// centred anchor it is 250 + 93 = 343, so x moves by 23 to 227. At 134 the edge is exactly 320 and
// nothing moves.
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
    // The expected index comes from the lookup in the list, not from size - 1, so the check also
    // holds if the last colour appears earlier in the list.
    EXPECT_EQ(CProfileColorMatrix::GetColorIndex(palette.back()), Profile::ColorIndex(palette, palette.back()));
    // This colour must stay out of the fixture's colour list for the check to mean anything.
    EXPECT_EQ(CProfileColorMatrix::GetColorIndex(kengine::Color3B(1, 2, 3)), -1);
    EXPECT_TRUE(CProfileColorMatrix::GetColorFromIndex(0) == palette.front());
    // Covers an index below the range, the first one past the end and one well beyond it.
    for (int index : {-1, size, size + 10})
        EXPECT_TRUE(CProfileColorMatrix::GetColorFromIndex(index) == kengine::Color3B::black()) << index;
}
// The shirt editor over the player fixture's designs and a few of our own: plain shirts enough
// for a list that scrolls, a striped one and a complete one.
constexpr int kPlain = 7701;
// Its entry has a detail graphic, which gives the shirt its pattern and its second colour.
constexpr int kStriped = 7751;
// Marked "tm" in its entry, which makes it a complete design with fixed colours.
constexpr int kWhole = 7752;
// Their ids run from 7800 to 7829. The drag test taps 7805, so fewer than six would take its cell
// away.
constexpr int kExtraShirts = 30;

class ShirtEditorScreen : public AssocScreenTest
{
protected:
    // Appends the shirts and then the colours to the fixture's items as JSON text. The text begins
    // with a comma since it goes in after the last existing entry, before the closing bracket.
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = AssocScreenTest::ExtraTables();
        std::string items = datatest::ReadFixture("player/ProfileItems.json");
        std::string extra =
            R"(, {"ID": 7751, "label": "striped", "category": 0, "subcategory": 2, "graphic": "pic@2x.png",)"
            R"( "graphicDetail": "pic@2x.png"},)"
            R"( {"ID": 7752, "label": "whole", "category": 0, "subcategory": 2, "graphic": "pic@2x.png",)"
            R"( "graphicDetail": "pic@2x.png", "tm": true})";
        for (int i = 0; i < kExtraShirts; ++i)
            extra += R"(, {"ID": )" + std::to_string(7800 + i) + R"(, "label": "plain_)" + std::to_string(i) +
                     R"(", "category": 0, "subcategory": 2, "graphic": "pic@2x.png"})";
        // The green part counts up with the index, so the added colours all differ and a wrong
        // order or a shifted cell shows. The ids start at 7900, clear of the extra shirts.
        for (int i = 0; i < Colours(); ++i)
            extra += R"(, {"ID": )" + std::to_string(7900 + i) + R"(, "label": "colour_)" + std::to_string(i) +
                     R"(", "category": 3, "graphic": "swatch", "color": "10,)" + std::to_string(i) + R"(,30"})";
        items.insert(items.rfind(']'), extra);
        tables["ProfileItems.json"] = items;
        return tables;
    }
    // Usable colours besides the fixture's three.
    virtual int Colours() const { return 0; }
    // Loads the sprite frames after the base has set up, so they are there before a test opens the
    // editor and the designs ask for their graphic.
    void SetUp() override
    {
        AssocScreenTest::SetUp();
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(KESTROVA_FIXTURES_DIR) +
                                                                          "/content/guide/frames.plist");
    }
    // The frame cache is a singleton, so the frame would outlast the test. It is removed once the
    // base teardown is done.
    void TearDown() override
    {
        AssocScreenTest::TearDown();
        kengine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("pic@2x.png");
    }
    // With a club row the editor starts on that row's pending shirt and reports to it on leaving;
    // without one it stands alone. Callers must check the result for null.
    CProfileEditShirt* Open(CTeamCustomizeSlot* row = nullptr)
    {
        CProfileEditShirt::TProfileInfo info;
        info.row = row;
        CProfileEditShirt* editor = CBaseCCBLayer::OpenLayer<CProfileEditShirt>(info);
        EXPECT_NE(editor, nullptr);
        Step(40);
        return editor;
    }
    // Goes through the rows of four and gives the cell with this id, or null when there is no list
    // or no such design.
    static CProfileItemSlot* Cell(CProfileEditShirt* editor, int id)
    {
        CScrollList* rows = editor->GetDesignList() != nullptr ? editor->GetDesignList()->GetScrollList() : nullptr;
        for (int i = 0; rows != nullptr && i < rows->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<CProfileRowSlot*>(rows->GetElement(i)))
                for (int c = 0; c < 4; ++c)
                    if (row->GetCell(c) != nullptr && row->GetCell(c)->GetItemId() == id)
                        return row->GetCell(c);
        return nullptr;
    }
    static Profile::TProfileItem Shirt(int id, kengine::Color3B first, kengine::Color3B second)
    {
        Profile::TProfileItem shirt;
        shirt.itemId = id;
        shirt.firstColor = first;
        shirt.secondColor = second;
        return shirt;
    }
    // Reads the colour from the preview's body sprite. If the sprite is missing it returns a near
    // black that the design cases do not use, so the comparison fails instead of the test
    // crashing.
    kengine::Color3B BodyColour(CProfileEditShirt* editor) const
    {
        auto* body = dynamic_cast<kengine::Sprite*>(editor->GetMember("camisetaBase"));
        return body != nullptr ? body->getColor() : kengine::Color3B(1, 1, 1);
    }
};

// Uses driven touches instead of calling the cell's handler, because the point is how the cell and
// the list share one touch.
TEST_F(ShirtEditorScreen, ADragThatStartsOnACellScrollsTheListAndATapChoosesTheDesign)
{
    CProfileEditShirt* editor = Open();
    ASSERT_NE(editor, nullptr);
    CScrollList* list = editor->GetDesignList()->GetScrollList();
    ASSERT_NE(list, nullptr);
    // Without more content than view the drag could not move the list, and the check below would
    // fail for the wrong reason.
    ASSERT_GT(list->GetContentLength(), list->getViewSize().height) << "a list longer than its view";
    CProfileItemSlot* cell = Cell(editor, kPlain);
    ASSERT_NE(cell, nullptr);
    const kengine::Point start = kengine::TestDriver::worldCenter(cell);
    const float before = list->getContainer()->getPositionY();
    kengine::TestDriver::drag(start, start + kengine::Point(0, 80), 8);
    Step(30);
    // The finger moves 80 upwards and half of that is enough, so the check does not depend on the
    // exact distance at which a drag begins.
    EXPECT_GT(list->getContainer()->getPositionY(), before + 40.0f) << "the list follows the finger";
    EXPECT_FALSE(editor->IsChanged()) << "a drag chooses nothing";
    EXPECT_TRUE(cell->IsSelectable());

    // Looked up after the scroll; the tap needs a cell that is on screen at that moment.
    CProfileItemSlot* shown = Cell(editor, 7805);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(shown));
    Step(5);
    EXPECT_TRUE(editor->IsChanged()) << "a tap on a cell still chooses it";
    EXPECT_EQ(editor->GetShirt().itemId, 7805);
    EXPECT_FALSE(shown->IsSelectable()) << "the chosen cell looks selected";
}
} // namespace

namespace
{
struct SDesignCase
{
    const char* name;
    int id;
    // Whether the design puts a pattern sprite over the body.
    bool pattern;
    bool firstEnabled;
    bool secondEnabled;
    bool white; // both colours forced to white
};

// The parameter comes from WithParamInterface because the screen fixture is already a test class;
// TestWithParam would bring in a second one.
class ShirtDesigns : public ShirtEditorScreen, public ::testing::WithParamInterface<SDesignCase>
{
};

TEST_P(ShirtDesigns, TheDesignDecidesThePatternAndWhichPickersTakeAColour)
{
    const SDesignCase& c = GetParam();
    CProfileEditShirt* editor = Open();
    ASSERT_NE(editor, nullptr);
    const kengine::Color3B body(200, 20, 20);
    const kengine::Color3B stripes(20, 160, 150);
    // The shirt is set directly, without a press in the grid, so a design can be tested with known
    // colours.
    editor->FillShirt(Shirt(c.id, body, stripes));
    EXPECT_EQ(editor->GetPattern() != nullptr, c.pattern);
    EXPECT_EQ(editor->GetPicker(0)->IsButtonEnabled(), c.firstEnabled);
    EXPECT_EQ(editor->GetPicker(1)->IsButtonEnabled(), c.secondEnabled);
    // A complete design overrides the colours it is given: both pickers, the body and the pattern
    // turn white.
    const kengine::Color3B first = c.white ? kengine::Color3B::white() : body;
    const kengine::Color3B second = c.white ? kengine::Color3B::white() : stripes;
    EXPECT_TRUE(editor->GetPicker(0)->GetColorSelected() == first);
    EXPECT_TRUE(editor->GetPicker(1)->GetColorSelected() == second);
    // Holds for a shirt without a pattern as well, since the body is there for each design.
    EXPECT_TRUE(BodyColour(editor) == first) << "the body takes the first colour";
    if (editor->GetPattern() != nullptr)
    {
        EXPECT_TRUE(editor->GetPattern()->getColor() == second) << "the pattern takes the second colour";
        EXPECT_EQ(editor->GetPattern()->getParent(), editor->GetMember("camisetaMotivo"));
    }
    // Another design replaces the pattern, never adds a second one.
    editor->FillShirt(Shirt(kStriped, body, stripes));
    // For the plain cases the count goes from no pattern to one; for the striped and the complete
    // case the old sprite has to be gone first, or there would be two.
    EXPECT_EQ(editor->GetMember("camisetaMotivo")->getChildrenCount(), 1u);
}

// The plain shirt and no design behave alike: body only, with the first picker enabled. The
// striped shirt enables both pickers. The complete one shows a pattern but enables neither.
INSTANTIATE_TEST_SUITE_P(Designs, ShirtDesigns,
                         ::testing::Values(SDesignCase{"PlainShowsTheBodyOnly", kPlain, false, true, false, false},
                                           SDesignCase{"StripedTakesBothColours", kStriped, true, true, true, false},
                                           SDesignCase{"CompleteIsWhiteWithoutColours", kWhole, true, false, false, true},
                                           SDesignCase{"NoDesignShowsTheBodyOnly", -2, false, true, false, false}),
                         [](const ::testing::TestParamInfo<SDesignCase>& info) { return info.param.name; });

class ShirtRowReports : public ShirtEditorScreen
{
protected:
    // The look page's club row, which the kit editor reports the shirt to.
    CTeamCustomizeSlot* ClubRow()
    {
        // The row is found by walking down from the profile tabs: first page, its list, then the
        // first element that is a club row. A missing link on the way ends in the failure below
        // instead of a crash.
        CProfileTabs* tabs = CProfileTabs::Open(0);
        EXPECT_NE(tabs, nullptr);
        Step(60);
        auto* page = tabs != nullptr && tabs->GetTabs() != nullptr && !tabs->GetTabs()->GetPages().empty()
                         ? dynamic_cast<CProfileInfoLayer*>(tabs->GetTabs()->GetPages().front())
                         : nullptr;
        CScrollList* list = page != nullptr && page->GetList() != nullptr ? page->GetList()->GetScrollList() : nullptr;
        for (int i = 0; list != nullptr && i < list->GetNumElements(); ++i)
            if (auto* row = dynamic_cast<CTeamCustomizeSlot*>(list->GetElement(i)))
                return row;
        // Records the failure and still returns null, so a caller must stop on its own.
        ADD_FAILURE() << "no club row";
        return nullptr;
    }
    // Pops the editor on top and steps on, so that the row has been given the shirt before it is
    // read.
    void Leave()
    {
        m_scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
        Step(40);
    }
};

// Opens the editor on the same row twice: first to leave it untouched, then to change a colour and
// the design. This shows that opening and filling do not count as a change.
TEST_F(ShirtRowReports, OnlyAChangedEditorHandsItsShirtToTheRow)
{
    CTeamCustomizeSlot* row = ClubRow();
    ASSERT_NE(row, nullptr);
    // Filling the row sets its pending shirt without marking the row as changed, as the check
    // after the first visit shows.
    row->FillShirt(Shirt(kStriped, kengine::Color3B(240, 170, 20), kengine::Color3B(20, 160, 150)));
    // A copy, so that the second colour can still be compared after the row has taken the edited
    // shirt.
    const Profile::TProfileItem before = row->GetPendingShirt();

    CProfileEditShirt* editor = Open(row);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsChanged()) << "the colours set while filling are no change";
    EXPECT_EQ(editor->GetShirt().itemId, kStriped) << "the editor starts on the row's pending shirt";
    EXPECT_TRUE(editor->GetPicker(1)->GetColorSelected() == before.secondColor);
    Leave();
    EXPECT_FALSE(row->HasChanges()) << "left untouched";
    EXPECT_EQ(row->GetPendingShirt().itemId, kStriped);

    editor = Open(row);
    ASSERT_NE(editor, nullptr);
    const kengine::Color3B red(200, 10, 10);
    // Set from outside after the editor has opened, a picker colour does count as a change.
    editor->GetPicker(0)->SetColor(red);
    EXPECT_TRUE(editor->IsChanged());
    EXPECT_TRUE(BodyColour(editor) == red);
    ASSERT_NE(Cell(editor, kPlain), nullptr);
    Cell(editor, kPlain)->OnDesignPressed(nullptr, 0);
    EXPECT_EQ(editor->GetPattern(), nullptr);
    Leave();
    EXPECT_TRUE(row->HasChanges());
    const Profile::TProfileItem& shirt = row->GetPendingShirt();
    EXPECT_EQ(shirt.itemId, kPlain);
    EXPECT_TRUE(shirt.firstColor == red);
    // The plain design has no use for the second colour and disables its picker, yet the colour is
    // kept and handed on.
    EXPECT_TRUE(shirt.secondColor == before.secondColor);
    EXPECT_TRUE(shirt.thirdColor == kengine::Color3B::white());
    EXPECT_FLOAT_EQ(shirt.scale, 1.0f);
}

// The result is random, so the test checks what holds for each outcome: the editor is changed, and
// the id belongs to a known item of the shirt category.
TEST_F(ShirtEditorScreen, TheRandomShirtIsAChangeOfAnOfferedDesign)
{
    CProfileEditShirt* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->OnRandomPressed(nullptr, 0);
    EXPECT_TRUE(editor->IsChanged());
    const CProfileItemDef* def = Def<CProfileItemDef>(editor->GetShirt().itemId);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetCategory(), CProfileMgr::eCategoryShirt);
}

class ColourPicker : public ShirtEditorScreen
{
protected:
    // Opens the editor, gives it a plain shirt with known colours and shows the first picker's
    // matrix. The editor goes back through the parameter, and the result is null when it did not
    // open.
    CProfileColorPicker* OpenPicker(CProfileEditShirt** editor)
    {
        *editor = Open();
        if (*editor == nullptr)
            return nullptr;
        // A plain shirt keeps the second picker disabled: the first one is pressed.
        (*editor)->FillShirt(Shirt(kPlain, kengine::Color3B(240, 170, 20), kengine::Color3B::black()));
        CProfileColorPicker* picker = (*editor)->GetPicker(0);
        picker->OnShowMatrix(nullptr, 0);
        Step(20);
        return picker;
    }
    // A cell without the lock icon counts as unlocked, so the icon is checked together with the
    // cell's own locked state.
    static bool LockShown(CProfileColorMatrixElement* cell)
    {
        kengine::Node* lock = cell->GetMember("candadoIcon");
        return lock != nullptr && lock->isVisible();
    }
    // A touch that lands on the matrix's input area, in the window and outside the grid.
    void TouchOutsideTheGrid(CProfileColorMatrix* matrix)
    {
        const kengine::Rect area = kengine::TestDriver::worldRect(matrix->GetMember("inputLayer"));
        const kengine::Rect grid = kengine::TestDriver::worldRect(matrix->GetContainer());
        const kengine::Size window = kengine::Director::getInstance()->getWinSize();
        // The input area may reach past the window, so its far corner is first limited to the
        // window and then moved in by 4 on both axes.
        const kengine::Point at(std::min(area.getMaxX(), window.width) - 4.0f, std::min(area.getMaxY(), window.height) - 4.0f);
        // The touch proves something only if it hits the input area and misses the grid, so both
        // are asserted before it is sent.
        ASSERT_TRUE(area.containsPoint(at));
        ASSERT_FALSE(grid.containsPoint(at));
        kengine::TestDriver::tapAt(at);
        Step(20);
    }
};

TEST_F(ColourPicker, TheMatrixOpensOnceOffersTheUsableColoursAndClosesFromItsInputArea)
{
    CProfileEditShirt* editor = nullptr;
    CProfileColorPicker* picker = OpenPicker(&editor);
    ASSERT_NE(picker, nullptr);
    CProfileColorMatrix* matrix = Top<CProfileColorMatrix>();
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(picker->GetMatrix(), matrix);
    EXPECT_TRUE(picker->IsOpen());
    EXPECT_TRUE(picker->GetMember("arrow")->isVisible());
    // A second press while the matrix is open must not push it again; the single touch further
    // down, which leads straight back to the editor, proves it.
    picker->OnShowMatrix(nullptr, 0);
    Step(20);

    // The fixture's three usable colours, then black locked cells.
    const std::vector<kengine::Color3B>& usable = CProfileMgr::GetInstance()->GetPalette();
    // No colours are added here, so cells 0 to 2 are usable and those from 3 on must be black and
    // locked.
    ASSERT_EQ(usable.size(), 3u);
    for (int i = 0; i < kiteditors::kMatrixCells; ++i)
    {
        CProfileColorMatrixElement* cell = matrix->GetCell(i);
        ASSERT_NE(cell, nullptr) << i;
        const bool locked = i >= 3;
        EXPECT_EQ(cell->IsLocked(), locked) << i;
        EXPECT_EQ(LockShown(cell), locked) << i;
        EXPECT_TRUE(cell->GetColor() == (locked ? kengine::Color3B::black() : usable[static_cast<std::size_t>(i)])) << i;
    }

    const kengine::Color3B amber = picker->GetColorSelected();
    // Cell 5 lies beyond the three usable colours, so the picker must keep the amber it was opened
    // with.
    matrix->GetCell(5)->OnChangeColor(nullptr, 0);
    EXPECT_TRUE(picker->GetColorSelected() == amber) << "a locked cell ignores the press";
    matrix->GetCell(1)->OnChangeColor(nullptr, 0);
    EXPECT_TRUE(picker->GetColorSelected() == usable[1]);
    EXPECT_TRUE(BodyColour(editor) == usable[1]) << "the colour is shown at once";
    Step(10);
    EXPECT_EQ(Top<CProfileColorMatrix>(), matrix) << "the matrix stays open after a choice";

    TouchOutsideTheGrid(matrix);
    // Had the matrix been pushed twice, another one would still be on top here instead of the
    // editor.
    EXPECT_EQ(Top<CProfileEditShirt>(), editor) << "pushed once, so one touch closes it";
    EXPECT_FALSE(picker->IsOpen());
    EXPECT_FALSE(picker->GetMember("arrow")->isVisible());

    // The matrix survives being closed: the picker shows the same object again, so the pointer
    // taken at the start is still the one on top.
    picker->OnShowMatrix(nullptr, 0);
    Step(20);
    EXPECT_EQ(Top<CProfileColorMatrix>(), matrix) << "opened again, the same matrix";
    EXPECT_TRUE(picker->IsOpen());
}

class ManyColours : public ColourPicker
{
protected:
    // Together with the fixture's three this makes 33 usable colours, more than the 24 cells of
    // the matrix.
    int Colours() const override { return 30; }
};

TEST_F(ManyColours, OnlyTheFirstTwentyFourUsableColoursAppear)
{
    CProfileEditShirt* editor = nullptr;
    ASSERT_NE(OpenPicker(&editor), nullptr);
    CProfileColorMatrix* matrix = Top<CProfileColorMatrix>();
    ASSERT_NE(matrix, nullptr);
    const std::vector<kengine::Color3B>& usable = CProfileMgr::GetInstance()->GetPalette();
    // Makes sure there are more colours than cells, since otherwise nothing would be cut off.
    ASSERT_GT(usable.size(), static_cast<std::size_t>(kiteditors::kMatrixCells));
    for (int i = 0; i < kiteditors::kMatrixCells; ++i)
    {
        // With colours to spare no cell is locked, and the cells follow the palette's order from
        // its start.
        EXPECT_FALSE(matrix->GetCell(i)->IsLocked()) << i;
        EXPECT_TRUE(matrix->GetCell(i)->GetColor() == usable[static_cast<std::size_t>(i)]) << i;
    }
}
} // namespace

namespace
{
struct KitOpening
{
    const char* name;
    // The member name under which the row's button is looked up, so it must match the name in the
    // row's layout.
    const char* button; // of the club row
    int tab;            // 0 the shield, 1 the shirt
};

// Takes the walk to the club row from its base and adds the button and tab of the case.
class KitEditorOpening : public ShirtRowReports, public ::testing::WithParamInterface<KitOpening>
{
};
} // namespace

// The club row's shield and shirt buttons open the kit editor on their own tab: that tab is the
// selected one and its page is shown, the other page waits off screen; the header shows the look
// title over its edit line.
TEST_P(KitEditorOpening, OpensOnTheButtonsTabUnderTheLookTitle)
{
    const KitOpening& c = GetParam();
    CTeamCustomizeSlot* row = ClubRow();
    ASSERT_NE(row, nullptr);
    auto* button = dynamic_cast<CCustomButton*>(row->GetMember(c.button));
    ASSERT_NE(button, nullptr);
    // The tap goes to the inner button, the node inside the custom button that takes the touch.
    ASSERT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
    Step(60);
    auto* kit = Top<CGenericTabsLayer>();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->GetType(), CGenericTabsLayer::eTypeProfileKit);
    ASSERT_NE(kit->GetHeader(), nullptr);
    EXPECT_EQ(kit->GetHeader()->GetSelectedTab(), c.tab);
    const std::vector<CBaseCCBLayer*>& pages = kit->GetTabs()->GetPages();
    // The page checks below index by tab and by 1 - tab, which works for exactly two pages.
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_NE(pages[0], nullptr);
    ASSERT_NE(pages[1], nullptr);
    EXPECT_NE(dynamic_cast<CProfileEditShield*>(pages[0]), nullptr);
    EXPECT_NE(dynamic_cast<CProfileEditShirt*>(pages[1]), nullptr);
    EXPECT_EQ(pages[c.tab]->getParent(), kit->GetTabs());
    EXPECT_TRUE(pages[c.tab]->isVisible());
    // For the shield case 1 - 0 picks page 1, for the shirt case 1 - 1 picks page 0. The page not
    // shown hangs on the back stage and so keeps its state.
    EXPECT_EQ(pages[1 - c.tab]->getParent(), CSceneDirector::GetCurrent()->GetBackStage()) << "alive, off screen";
    const CHeaderCompMain::THeaderDisplayInfo header = kit->GetHeaderDisplayConfig();
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    EXPECT_EQ(header.title, texts->Localize("##IDS_PROFILE_LOOK_HEADER##"));
    EXPECT_EQ(header.mode, CHeaderCompMain::eModeContext);
    EXPECT_EQ(header.contextText, texts->Localize("##IDS_WTT_EDIT##"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, KitEditorOpening,
                         ::testing::Values(KitOpening{"Shield", "escudoBtn", 0}, KitOpening{"Shirt", "camisetaBtn", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A shield edited in the kit editor reaches the club row when its page makes way for the shirt.
TEST_F(ShirtRowReports, AShieldEditedInTheKitEditorRedrawsTheRow)
{
    CTeamCustomizeSlot* row = ClubRow();
    ASSERT_NE(row, nullptr);
    auto* button = dynamic_cast<CCustomButton*>(row->GetMember("escudoBtn"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(kengine::TestDriver::tap(button->GetInnerButton()));
    Step(60);
    auto* kit = Top<CGenericTabsLayer>();
    ASSERT_NE(kit, nullptr);
    CProfileEditShield* shield = kit->GetShieldEditor();
    ASSERT_NE(shield, nullptr);
    // A copy of the row's pending shield, so editing it cannot touch the row directly; the change
    // has to come through the shield editor.
    std::vector<Profile::TProfileItem> edited = row->GetPendingShield();
    ASSERT_FALSE(edited.empty());
    edited[0].firstColor = kengine::Color3B(1, 2, 3);
    shield->ChangeShieldDesign(edited);
    // Switching to the shirt tab takes the shield page off screen, and this is what passes the
    // shield on. The kit editor itself stays open.
    kit->GetHeader()->OnTab(1);
    Step(2);
    // Read again from the row, since the copy above carries the new colour whether or not it
    // arrived.
    const std::vector<Profile::TProfileItem>& shown = row->GetPendingShield();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown[0].firstColor == kengine::Color3B(1, 2, 3));
}

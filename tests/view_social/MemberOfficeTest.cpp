// The member office in its five modes: the blocks each shows, the search results, the option
// rows by role and the screens of the events and chat options, the loan slots the office's level unlocks, and the switch between 1 and 4 when the
// player joins or leaves while screens lie above.
#include "AssocScreenFixture.h"

#include "data/TransferCardData.h"
#include "support/NodeChecks.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/progress/EventScreens.h"
#include "view/screens/social/AssocPopups.h"
#include "view/screens/social/AssocProfileLayer.h"
#include "view/screens/social/AssocScreens.h"
#include "view/screens/social/AssociationSlots.h"
#include "view/screens/social/ChatLayer.h"
#include "view/screens/social/MemberOffice.h"
#include "view/screens/social/TransferCardSlot.h"

#include "kengine/TestDriver.h"

namespace
{
// Adds to the association fixture a way to open the office in a given mode and to read its list.
// Tests put associations and players on the server and join before opening, because the office
// fills itself from what it finds when it opens.
class MemberOfficeTest : public AssocScreenTest
{
protected:
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A null office
    // is returned as it is, so callers assert it themselves. The 60 frames give the search or the
    // member data time to arrive.
    CMemberOffice* OpenOffice(int mode)
    {
        CMemberOffice* office = CMemberOffice::Open(mode);
        EXPECT_NE(office, nullptr);
        Step(60);
        return office;
    }
    // Returns a copy of the slot pointers in list order. Fetch it again after a search or a
    // refill, since the old copy does not follow the list.
    static std::vector<CBaseCCBSlot*> Rows(const CMemberOffice* office)
    {
        return office->GetList()->GetScrollList()->GetHandler()->GetSlots();
    }
    // Rows of other types are skipped, so the result holds the option kinds alone, in the order
    // they are listed.
    static std::vector<int> OptionKinds(const CMemberOffice* office)
    {
        std::vector<int> kinds;
        for (CBaseCCBSlot* row : Rows(office))
            if (auto* option = dynamic_cast<CAssociationSlotOption*>(row))
                kinds.push_back(option->GetKind());
        return kinds;
    }
};

// Names of layout nodes that must be visible, and of those that must not be, once the office has
// opened in the given mode.
struct TModeCase
{
    const char* name;
    int mode;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

// The space in front of buscarBtn1 is part of the node's name; without it the lookup would not
// find the node. The search by name shows buscarBtn and hides that other button, which the
// recommended search shows instead.
const TModeCase kModes[] = {
    {"NoAssociation", CMemberOffice::eNoAssociation, {"nodeUnirseCrear", "definicionLbl"},
     {"nodeAsociacion", "nodeListSlots", "botonera"}},
    {"SearchByName", CMemberOffice::eSearchByName, {"nodeListSlots", "botonera", "definicionLbl", "headerBack", "textInput", "buscarBtn"},
     {"nodeUnirseCrear", "nodeAsociacion", " buscarBtn1", "noCesionesLbl"}},
    {"Loans", CMemberOffice::eLoans, {"nodeListSlots", "headerBack", "definicionLbl"},
     {"nodeUnirseCrear", "nodeAsociacion", "botonera"}},
};

class OfficeModes : public MemberOfficeTest, public ::testing::WithParamInterface<TModeCase>
{
};

TEST_P(OfficeModes, ShowTheirBlocks)
{
    const TModeCase& c = GetParam();
    CMemberOffice* office = OpenOffice(c.mode);
    ASSERT_NE(office, nullptr);
    // The mode must still be the one asked for after 60 frames, so opening does not switch it by
    // itself.
    EXPECT_EQ(office->GetViewMode(), c.mode);
    for (const char* name : c.shown)
        EXPECT_TRUE(Shown(office, name)) << name;
    for (const char* name : c.hidden)
        EXPECT_FALSE(Shown(office, name)) << name;
}

// The name ends up in the test's own name, as in Modes/OfficeModes.ShowTheirBlocks/Loans, so it
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, OfficeModes, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<TModeCase>& info) { return info.param.name; });

// OpenForPlayer takes no mode and derives it from the player's association: none gives
// eNoAssociation, a joined one gives eMainMenu. The mode is already set when the call returns,
// while the label is read after some frames.
TEST_F(MemberOfficeTest, TheOfficeOpensForThePlayersAssociationOrForNone)
{
    CMemberOffice* office = CMemberOffice::OpenForPlayer();
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->GetViewMode(), CMemberOffice::eNoAssociation);
    Step(40);
    EXPECT_EQ(LabelText(office, "definicionLbl"), Localized("##IDS_ASSOCIATION_INFO##"));
    // The first office is closed before joining. An open one would switch its own mode on the
    // join, and the second opening has to make the choice itself.
    m_scene->PopLayer(office);
    Step(40);
    PutAssoc("a1", "Farola FC", {"me"});
    Join("a1");
    office = CMemberOffice::OpenForPlayer();
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->GetViewMode(), CMemberOffice::eMainMenu);
}

// An empty admins list makes the player a plain member; options holds the expected kinds in
// display order.
struct TRoleCase
{
    const char* name;
    std::vector<std::string> admins;
    std::vector<int> options;
};

// The two lists differ in kind 3 alone, which an administrator gets between 4 and 2; the other
// rows keep their order.
const TRoleCase kRoles[] = {
    {"AnAdministratorSeesTheRequests", {"me"}, {0, 1, 4, 3, 2}},
    {"AMemberDoesNot", {}, {0, 1, 4, 2}},
};

class OfficeOptions : public MemberOfficeTest, public ::testing::WithParamInterface<TRoleCase>
{
};

TEST_P(OfficeOptions, FollowTheRole)
{
    const TRoleCase& c = GetParam();
    PutAssoc("a1", "Farola FC", {"ben", "me"}, c.admins);
    PutPlayer("ben", 10, "a1");
    // The association must be on the server before the player joins it, and the join must come
    // before the office opens.
    Join("a1");
    CMemberOffice* office = OpenOffice(CMemberOffice::eMainMenu);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(LabelText(office, "nombreLbl"), "Farola FC");
    EXPECT_EQ(LabelText(office, "lemaLbl"), "Siempre adelante");
    // Compares the whole vector, so a row that is missing, extra or out of place fails.
    EXPECT_EQ(OptionKinds(office), c.options);
    EXPECT_EQ(Top<CMemberOffice>(), office) << "the wait popup has gone";
}

INSTANTIATE_TEST_SUITE_P(Roles, OfficeOptions, ::testing::ValuesIn(kRoles),
                         [](const ::testing::TestParamInfo<TRoleCase>& info) { return info.param.name; });

// The main menu never lists these two kinds: a row is given them here.
struct TOpenCase
{
    const char* name;
    int kind;
    const char* screen;
};

// The kinds come from the slot's own constants, and the expected screen is named by its layout
// class name.
const TOpenCase kOpens[] = {
    {"EventsOpenTheAssociationsEvents", CAssociationSlotOption::eEvents, CEventList::kCCBClassName},
    {"ChatOpensTheAssociationsChat", CAssociationSlotOption::eChat, CChatMainLayer::kCCBClassName},
};

class OfficeOptionOpens : public MemberOfficeTest, public ::testing::WithParamInterface<TOpenCase>
{
};

// The row is added by hand to the open office's list and then touched, so what is tested is the
// row's own handler, independent of which rows the menu offers.
TEST_P(OfficeOptionOpens, TheirScreenInAssociationMode)
{
    const TOpenCase& c = GetParam();
    PutAssoc("a1", "Farola FC", {"me"});
    Join("a1");
    CMemberOffice* office = OpenOffice(CMemberOffice::eMainMenu);
    ASSERT_NE(office, nullptr);
    CBaseCCBSlot* row = office->GetList()->AddElement(CAssociationSlotOption::TASInitInfo(c.kind), false);
    ASSERT_NE(row, nullptr);
    // The name is built from the kind, which lets a row be found by name.
    EXPECT_EQ(row->getName(), "asocOption" + std::to_string(c.kind));
    row->OnTouch();
    Step(60);
    auto* top = Top<CBaseCCBLayer>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetCCBClassName(), c.screen);
    // One branch runs per case, chosen by the screen that opened. Both screens also exist outside
    // an association, so the class name alone would not show that the right mode was used.
    if (auto* events = dynamic_cast<CEventList*>(top))
    {
        EXPECT_TRUE(events->IsAssociation());
    }
    else if (auto* chat = dynamic_cast<CChatMainLayer*>(top))
    {
        EXPECT_TRUE(chat->IsAssociation());
    }
    // Closing the screen must uncover the same office object, not a newly opened one.
    m_scene->PopLayer(top);
    Step(60);
    EXPECT_EQ(Top<CMemberOffice>(), office) << "back to the office";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfficeOptionOpens, ::testing::ValuesIn(kOpens),
                         [](const ::testing::TestParamInfo<TOpenCase>& info) { return info.param.name; });

TEST_F(MemberOfficeTest, ASearchByNameListsWhatItFindsAndAnEmptyTextSearchesNothing)
{
    PutAssoc("a1", "Farola FC", {"ben"});
    PutAssoc("a2", "Club Niebla", {"ana", "eva"});
    CMemberOffice* office = OpenOffice(CMemberOffice::eSearchByName);
    ASSERT_NE(office, nullptr);
    // The number of searches the server has seen so far; an unchanged number shows that no request
    // was sent.
    const int finds = static_cast<int>(m_server->m_finds.size());
    office->OnSearchByNameBtnPressed(nullptr, 0);
    Step(5);
    EXPECT_EQ(static_cast<int>(m_server->m_finds.size()), finds) << "an empty text searches nothing";
    EXPECT_EQ(Top<CMemberOffice>(), office) << "and opens no wait popup";

    // The lower-case word must find Farola FC by part of its name, and must not bring in Club
    // Niebla.
    office->GetTextInput()->SetString("farola");
    office->OnSearchByNameBtnPressed(nullptr, 0);
    Step(60);
    std::vector<CBaseCCBSlot*> rows = Rows(office);
    ASSERT_EQ(rows.size(), 1u);
    auto* row = dynamic_cast<CAssociationSlot*>(rows.front());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetAssocID(), "a1");
    EXPECT_EQ(LabelText(row, "nombreLbl"), "Farola FC");
    // One member, ben, out of a limit of 30.
    EXPECT_EQ(LabelText(row, "miembrosNumLbl"), "1/30");
    EXPECT_EQ(LabelText(row, "puntosPrestigioNumLbl"), "40");
    EXPECT_FALSE(Shown(office, "noCesionesLbl"));

    // This word matches neither name. The row of the earlier search has to leave the list, and the
    // not-found line, hidden until now, has to appear.
    office->GetTextInput()->SetString("bruma");
    office->OnSearchByNameBtnPressed(nullptr, 0);
    Step(60);
    EXPECT_TRUE(Rows(office).empty());
    EXPECT_TRUE(Shown(office, "noCesionesLbl")) << "204 shows the not-found line";
    EXPECT_EQ(LabelText(office, "noCesionesLbl"), Localized("##IDS_ASSOCIATION_NOTFOUND##"));
}

TEST_F(MemberOfficeTest, ARecommendedSearchShowsAtMostSixAndNoneKeepsTheNotFoundLineHidden)
{
    // Opened with no association stored, so the search that runs on opening has nothing to list.
    // This mode has no text field, but has its own search button.
    CMemberOffice* office = OpenOffice(CMemberOffice::eRecommended);
    ASSERT_NE(office, nullptr);
    EXPECT_TRUE(Rows(office).empty());
    EXPECT_FALSE(Shown(office, "textInput"));
    EXPECT_TRUE(Shown(office, " buscarBtn1"));
    // The office is closed and opened again because its search ran before the associations were
    // stored.
    m_scene->PopLayer(office);
    Step(40);
    // Eight associations, r0 to r7, two more than the list may show; the size check below expects
    // six.
    for (int i = 0; i < 8; ++i)
        PutAssoc("r" + std::to_string(i), "Rondo " + std::to_string(i), {"u" + std::to_string(i)});
    office = OpenOffice(CMemberOffice::eRecommended);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(Rows(office).size(), 6u);
}

TEST_F(MemberOfficeTest, AReusedAssociationRowForgetsThePreviousAssociation)
{
    PutAssoc("a1", "Farola FC", {"ben"});
    // Loads a1 into the cache, from which the row's Init takes its data.
    ASSERT_TRUE(Pump(Associations().FindAssocData("a1")));
    auto* row = CBaseCCBLayer::TakeLayer<CAssociationSlot>();
    ASSERT_NE(row, nullptr);
    // The row is never added to a parent, so the test holds its own reference while it works on
    // it. The release at the end gives it back.
    row->retain();
    ASSERT_TRUE(row->Init(CAssociationSlot::TASInitInfo("a1")));
    EXPECT_EQ(LabelText(row, "nombreLbl"), "Farola FC");
    EXPECT_FALSE(row->GetBadgeHolder()->getChildren().empty());
    // An association that is not cached is accepted: Init succeeds and the id is kept. The labels
    // and the badge must then be empty, or the row would show Farola FC under another id until new
    // data came.
    ASSERT_TRUE(row->Init(CAssociationSlot::TASInitInfo("a-not-cached")));
    EXPECT_EQ(row->GetAssocID(), "a-not-cached");
    EXPECT_EQ(LabelText(row, "nombreLbl"), "");
    EXPECT_EQ(LabelText(row, "miembrosNumLbl"), "");
    EXPECT_TRUE(row->GetBadgeHolder()->getChildren().empty());
    row->release();
}

// Each screen that shows an association draws the association's own badge in its holder.
enum class EBadgeScreen
{
    eOfficeMainMode,
    eAssociationProfile,
    eSearchResultRow,
    eWelcomePopup,
};

struct TBadgeCase
{
    const char* name;
    EBadgeScreen screen;
};

const TBadgeCase kBadges[] = {
    {"TheOfficesMainMode", EBadgeScreen::eOfficeMainMode},
    {"TheAssociationProfile", EBadgeScreen::eAssociationProfile},
    {"ASearchResultRow", EBadgeScreen::eSearchResultRow},
    {"TheWelcomePopup", EBadgeScreen::eWelcomePopup},
};

// Holder opens the screen for a case and returns the node in which it draws the badge. A step that
// fails gives null, which the test's own ASSERT reports, so the paths need no assertions of their
// own.
class AssociationBadges : public MemberOfficeTest, public ::testing::WithParamInterface<TBadgeCase>
{
protected:
    // The screen's holder of the badge, the screen shown.
    kengine::Node* Holder(EBadgeScreen screen)
    {
        switch (screen)
        {
        case EBadgeScreen::eOfficeMainMode:
        {
            CMemberOffice* office = OpenOffice(CMemberOffice::eMainMenu);
            return office != nullptr ? office->GetMember("escudoAsociacion") : nullptr;
        }
        case EBadgeScreen::eAssociationProfile:
        {
            // The office shows the player's association, but the profile is opened by id.
            CAssocProfileLayer* profile = assocscreens::OpenProfile("a1");
            Step(60);
            return profile != nullptr ? profile->GetMember("iconShield") : nullptr;
        }
        case EBadgeScreen::eSearchResultRow:
        {
            CMemberOffice* office = OpenOffice(CMemberOffice::eSearchByName);
            // Both pointers are checked because the text field is used right below.
            if (office == nullptr || office->GetTextInput() == nullptr)
                return nullptr;
            // A result row exists only after a search, so this path has to run one before it can
            // reach a holder.
            office->GetTextInput()->SetString("farola");
            office->OnSearchByNameBtnPressed(nullptr, 0);
            Step(60);
            const std::vector<CBaseCCBSlot*> rows = Rows(office);
            auto* row = rows.empty() ? nullptr : dynamic_cast<CAssociationSlot*>(rows.front());
            return row != nullptr ? row->GetBadgeHolder() : nullptr;
        }
        case EBadgeScreen::eWelcomePopup:
        {
            // The popup is given no association id here; the test has already joined a1 for the
            // player.
            CAssocJoinPopup::AddPopUp(CAssocJoinPopup::TAJPInitInfo());
            Step(5);
            auto* popup = Top<CAssocJoinPopup>();
            return popup != nullptr ? popup->GetBadgeHolder() : nullptr;
        }
        }
        // Reached only by a value that has no case above.
        return nullptr;
    }
};

TEST_P(AssociationBadges, AreDrawnFromTheAssociationsOwnLayers)
{
    // Registers blank sprite frames under these names, so badge parts can be drawn and then
    // recognised by name without real art.
    testsupport::AddBlankFrames({"shield_base", "shield_band", "shield_star"});
    // The association has the layers 7711 and 7712, while both players carry 7713. A badge built
    // from a player's layers would therefore not give the two frames expected below.
    PutAssoc("a1", "Farola FC", {"me", "ben"}, {}, 40, {7711, 7712});
    PutPlayer("me", 10, "a1", 0, {7713});
    PutPlayer("ben", 10, "a1", 0, {7713});
    Join("a1");
    kengine::Node* holder = Holder(GetParam().screen);
    ASSERT_NE(holder, nullptr);
    // The order counts as well: the base comes before the band.
    EXPECT_EQ(testsupport::FramesBelow(holder), (std::vector<std::string>{"shield_base", "shield_band"}));
}

INSTANTIATE_TEST_SUITE_P(Screens, AssociationBadges, ::testing::ValuesIn(kBadges),
                         [](const ::testing::TestParamInfo<TBadgeCase>& info) { return info.param.name; });

// The level is compared with each slot's unlock level. At 0 none of 1, 1 and 2 is reached, at 1
// the first two are, and at 2 all three.
struct TLoanCase
{
    const char* name;
    int officeLevel; // -1: no office
    size_t slots;
};

// The sample unlock levels are 1, 1 and 2.
const TLoanCase kLoans[] = {
    {"NoOfficeUnlocksNothing", -1, 0},
    {"LevelZeroUnlocksNothing", 0, 0},
    {"LevelOneUnlocksTwo", 1, 2},
    {"LevelTwoUnlocksAll", 2, 3},
};

class OfficeLoans : public MemberOfficeTest, public ::testing::WithParamInterface<TLoanCase>
{
};

TEST_P(OfficeLoans, ListTheSlotsTheLevelUnlocks)
{
    const TLoanCase& c = GetParam();
    // For -1 no office building is made at all, which is a different start from a building at
    // level 0 even though both unlock nothing.
    if (c.officeLevel >= 0)
    {
        ASSERT_NE(Office(c.officeLevel), nullptr);
    }
    CMemberOffice* office = OpenOffice(CMemberOffice::eLoans);
    ASSERT_NE(office, nullptr);
    std::vector<CBaseCCBSlot*> rows = Rows(office);
    ASSERT_EQ(rows.size(), c.slots);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        auto* slot = dynamic_cast<CTransferCardSlot*>(rows[i]);
        ASSERT_NE(slot, nullptr);
        // The index must match the row's place, so the slots are listed from 0 without a gap.
        EXPECT_EQ(slot->GetSlotIndex(), static_cast<int>(i));
    }
    // One comparison covers both directions: the line shows when there is no slot and stays hidden
    // when there is one.
    EXPECT_EQ(Shown(office, "noCesionesLbl"), c.slots == 0);
    if (c.slots == 0)
    {
        // The label is the one the search uses for its not-found line, so the text is checked too.
        EXPECT_EQ(LabelText(office, "noCesionesLbl"), Localized("##IDS_ASSOCIATION_CANT_LOAN##"));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, OfficeLoans, ::testing::ValuesIn(kLoans),
                         [](const ::testing::TestParamInfo<TLoanCase>& info) { return info.param.name; });

// The office stays open while its building goes from level 1 to 2, and has to grow from two slots
// to three without being opened again.
TEST_F(MemberOfficeTest, UpgradingTheOfficeRefillsTheLoanSlots)
{
    CBuildingData* building = Office(1);
    ASSERT_NE(building, nullptr);
    CMemberOffice* office = OpenOffice(CMemberOffice::eLoans);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(Rows(office).size(), 2u);
    // The level is set before the event is raised. A handler that refills at once would otherwise
    // still read level 1 and list two slots.
    building->SetLevel(2);
    CCityData::ms_events.eOnBuildingLevelUp(building);
    Step(30);
    // The rows are fetched anew, because the earlier copy would not show the refill.
    EXPECT_EQ(Rows(office).size(), 3u);
}

TEST_F(MemberOfficeTest, JoiningOrLeavingSwitchesAnOfficeBelowWhenItComesBack)
{
    PutAssoc("a1", "Farola FC", {"ben", "me"});
    // Two offices are stacked: one without an association below, a search above it. The player is
    // listed as a member but has not joined yet.
    CMemberOffice* below = OpenOffice(CMemberOffice::eNoAssociation);
    ASSERT_NE(below, nullptr);
    CMemberOffice* above = OpenOffice(CMemberOffice::eSearchByName);
    ASSERT_NE(above, nullptr);
    Join("a1");
    // The covered office changes its mode at once but puts off refilling its blocks, which is what
    // the pending flag records.
    EXPECT_EQ(below->GetViewMode(), CMemberOffice::eMainMenu);
    EXPECT_TRUE(below->IsRefreshPending());
    EXPECT_EQ(above->GetViewMode(), CMemberOffice::eSearchByName) << "a search stays a search";
    // Removing the search brings the lower office back to the front. This is when it does the
    // postponed refill, clears the flag and gets its name and option rows.
    m_scene->PopLayer(above);
    Step(90);
    EXPECT_FALSE(below->IsRefreshPending());
    EXPECT_EQ(LabelText(below, "nombreLbl"), "Farola FC");
    EXPECT_FALSE(OptionKinds(below).empty());

    // Leaving is a null association. The office is in front now, and its mode goes back in the
    // same call, with no frame in between.
    State().SetPlayerAssoc(nullptr);
    EXPECT_EQ(below->GetViewMode(), CMemberOffice::eNoAssociation);
}
} // namespace

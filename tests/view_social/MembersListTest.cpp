// The members list: pages of 25 by popularity, who may act on which row, and the requests.
#include "AssocScreenFixture.h"

#include "support/NodeChecks.h"
#include "support/ProfileTaps.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/social/AssocMembersList.h"
#include "view/screens/social/AssocPopups.h"

#include "kengine/ControlButton.h"
#include "kengine/TestDriver.h"

namespace
{
// The tests here store the association, its players and its join requests first and open the list
// last, so the screen finds its data ready. They then read the built rows, press slots and page
// buttons through direct calls, and step the scene before looking at the outcome.
class MembersListTest : public AssocScreenTest
{
protected:
    // With requests set the list holds join requests, otherwise members. The 300 steps let loading
    // finish before a caller reads rows. EXPECT_NE is used because a gtest ASSERT cannot stand in
    // a function that returns a value, so callers check the pointer again with ASSERT_NE before
    // using it.
    CAssocMembersList* OpenList(const std::string& id, bool requests)
    {
        CAssocMembersList* list = CAssocMembersList::Open(id, requests);
        EXPECT_NE(list, nullptr);
        Step(300);
        return list;
    }
    // Counts the slots built for the page on display, whereas GetRows() covers all pages: with 26
    // members this gives 25 on the first page while GetRows() has 26.
    static size_t RowCount(const CAssocMembersList* list)
    {
        return list->GetList()->GetScrollList()->GetHandler()->GetSlots().size();
    }
    static std::vector<bool> PageButtons(const CAssocMembersList* list)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < 4; ++i)
            enabled.push_back(list->GetPageButton(i)->isEnabled());
        return enabled;
    }
    // The result indexes GetRows(), which is sorted, so it can differ from the order in which
    // members were stored. It is the index SlotTouched expects; -1 means the user has no row, and
    // callers must rule that out first.
    int IndexOf(const CAssocMembersList* list, const std::string& user) const
    {
        for (size_t i = 0; i < list->GetRows().size(); ++i)
            if (list->GetRows()[i].profile->GetUserID() == UserOf(user))
                return static_cast<int>(i);
        return -1;
    }
};

// A member's row shows his club's badge, which opens his public profile; his nick is no link.
TEST_F(MembersListTest, AMembersRowShowsTheBadgeOfHisClubAndItsNickLinksNowhere)
{
    testsupport::AddBlankFrames({"shield_base", "shield_band"});
    PutAssoc("a1", "Farola FC", {"ben", "ana", "me"});
    // Popularity puts ben (30) above me (20) and ana (10). The two shield items differ so that the
    // frame drawn in a row tells whose badge it is: 7711 draws shield_base and 7712 draws
    // shield_band.
    PutPlayer("ben", 30, "a1", 0, {7711});
    PutPlayer("ana", 10, "a1", 0, {7712});
    PutPlayer("me", 20, "a1");
    Join("a1");
    CAssocMembersList* list = OpenList("a1", false);
    ASSERT_NE(list, nullptr);
    const std::vector<CBaseCCBSlot*> rows = list->GetList()->GetScrollList()->GetHandler()->GetSlots();
    ASSERT_EQ(rows.size(), 3u);
    const std::pair<std::string, std::string> kMembers[] = {{"ben", "shield_base"}, {"ana", "shield_band"}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        CBaseCCBSlot* row = nullptr;
        // The row is looked up by its nick label, so the check does not depend on how the list
        // sorts its members.
        for (CBaseCCBSlot* slot : rows)
            if (LabelText(slot, "usuarioLbl") == "Nick " + kMembers[i].first)
                row = slot;
        const std::string& user = kMembers[i].first;
        ASSERT_NE(row, nullptr) << user;
        ExpectClubBadgeOf(row, user, {kMembers[i].second});
        EXPECT_TRUE(testsupport::OpenedByTap(row->GetMember("usuarioLbl")).empty()) << user;
    }
}

// The member count is the input; the page count and the rows on the first page are what the list
// must make of it.
struct TPageCase
{
    const char* name;
    int members;
    int pages;
    size_t firstPageRows;
};

// The two cases sit on either side of the page limit: 25 members still fit on one page, and the
// 26th opens a second page that holds a single row.
const TPageCase kPages[] = {
    {"TwentyFiveFillOnePage", 25, 1, 25},
    {"TwentySixMakeTwo", 26, 2, 25},
};

class MemberPages : public MembersListTest, public ::testing::WithParamInterface<TPageCase>
{
};

TEST_P(MemberPages, HoldTwentyFiveRows)
{
    const TPageCase& c = GetParam();
    std::vector<std::string> members;
    for (int i = 0; i < c.members; ++i)
    {
        members.push_back("u" + std::to_string(i));
        // Popularity rises with the index, so the members are stored in the reverse of the order
        // the list must show. A list that kept the stored order would fail the comparison of
        // neighbours below.
        PutPlayer(members.back(), 10 + i, "a1");
    }
    PutAssoc("a1", "Farola FC", members);
    // This test does not call Join, so it fetches the association itself and waits for the load to
    // end before the list opens.
    ASSERT_TRUE(Pump(Associations().FindAssocData("a1")));
    CAssocMembersList* list = OpenList("a1", false);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetPageCount(), c.pages);
    EXPECT_EQ(RowCount(list), c.firstPageRows);
    ASSERT_EQ(list->GetRows().size(), static_cast<size_t>(c.members));
    for (size_t i = 1; i < list->GetRows().size(); ++i)
        EXPECT_GE(list->GetRows()[i - 1].popularity, list->GetRows()[i].popularity) << "by popularity";
    EXPECT_EQ(LabelText(list, "CCLabelPagina"), m_localization.Localize("##IDS_MAIL_ORDER##", std::vector<std::string>{"1", std::to_string(c.pages)}));
    list->OnLast(nullptr, 0);
    Step(5);
    // The last page holds what the earlier pages leave: 26 - 1 * 25 = 1 row for two pages. With
    // one page it is 25 - 0 * 25 = 25, so going to the last page must leave the full page in
    // place.
    EXPECT_EQ(RowCount(list), static_cast<size_t>(c.members - (c.pages - 1) * 25));
}

// The name field becomes the end of the test's name, so gtest needs it to be unique within the
// table and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pages, MemberPages, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<TPageCase>& info) { return info.param.name; });

TEST_F(MembersListTest, NoRowsReadOneOfOneWithEveryPageButtonDisabled)
{
    // The association has a member but no stored request, so the request list is empty. The page
    // label must still count one page rather than none.
    PutAssoc("a1", "Farola FC", {"me"}, {}, 0);
    Join("a1");
    CAssocMembersList* list = OpenList("a1", true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(RowCount(list), 0u);
    EXPECT_EQ(LabelText(list, "CCLabelPagina"), m_localization.Localize("##IDS_MAIL_ORDER##", std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(PageButtons(list), std::vector<bool>(4, false));
}

// The player is always "me"; admins and playerIsPresident set his role, and touched names the row
// he presses. degradeEnabled is compared just when a popup opened, so it carries no meaning in the
// cases without one.
struct TTouchCase
{
    const char* name;
    std::vector<std::string> admins; // besides the president "pres"
    bool playerIsPresident;
    const char* touched;
    bool popup;
    bool degradeEnabled;
};

// A popup needs a higher role than the touched member's, and the player's own row opens none.
// Degrading needs more: the player is president and the touched member is an administrator, which
// is why the same "ben" gives true with {"ben"} as admins and false with none.
const TTouchCase kTouches[] = {
    {"APlainMemberOpensNothing", {}, false, "ben", false, false},
    {"ThePresidentActsOnAnAdministrator", {"ben"}, true, "ben", true, true},
    {"ThePresidentActsOnAPlainMemberWithoutDegrade", {}, true, "ben", true, false},
    {"ThePresidentNotOnHimself", {}, true, "me", false, false},
    {"AnAdministratorActsOnAPlainMember", {"me"}, false, "ben", true, false},
    {"AnAdministratorNotOnAnotherAdministrator", {"me", "ben"}, false, "ben", false, false},
    {"AnAdministratorNotOnThePresident", {"me"}, false, "pres", false, false},
    {"AnAdministratorNotOnHimself", {"me"}, false, "me", false, false},
};

class MemberTouches : public MembersListTest, public ::testing::WithParamInterface<TTouchCase>
{
};

TEST_P(MemberTouches, FollowTheRoles)
{
    const TTouchCase& c = GetParam();
    // The first name in the list is the president, so "me" leads when the player holds that role
    // and "pres" leads otherwise.
    std::vector<std::string> members = c.playerIsPresident ? std::vector<std::string>{"me", "ben"}
                                                           : std::vector<std::string>{"pres", "me", "ben"};
    for (const std::string& user : members)
        PutPlayer(user, 10, "a1");
    PutAssoc("a1", "Farola FC", members, c.admins);
    Join("a1");
    CAssocMembersList* list = OpenList("a1", false);
    ASSERT_NE(list, nullptr);
    // The members share one popularity, so their order is not fixed by it; the row is found by
    // user instead of by a constant index.
    const int index = IndexOf(list, c.touched);
    ASSERT_GE(index, 0);
    list->SlotTouched(index);
    Step(10);
    auto* popup = Top<CMembersAssocPopup>();
    EXPECT_EQ(popup != nullptr, c.popup);
    if (popup != nullptr)
    {
        EXPECT_EQ(popup->GetDegradeButton()->isEnabled(), c.degradeEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, MemberTouches, ::testing::ValuesIn(kTouches),
                         [](const ::testing::TestParamInfo<TTouchCase>& info) { return info.param.name; });

TEST_F(MembersListTest, ThePresidentsRankFollowsTheClubName)
{
    // The higher popularity puts "me" in the first slot, which is the one read below.
    PutPlayer("me", 50, "a1");
    PutPlayer("ben", 10, "a1");
    PutAssoc("a1", "Farola FC", {"me", "ben"});
    Join("a1");
    CAssocMembersList* list = OpenList("a1", false);
    ASSERT_NE(list, nullptr);
    CBaseCCBSlot* first = list->GetList()->GetScrollList()->GetHandler()->GetSlots().front();
    EXPECT_EQ(LabelText(first, "clubLbl"), "Club me - (" + Localized("##IDS_ASSOCIATION_RANK_PRESI##") + ")");
}

TEST_F(MembersListTest, AFullAssociationRefusesARequestBeforeAnyCommand)
{
    std::vector<std::string> members = {"me"};
    // "me" plus u1 to u29 makes 30 members, which fills the association.
    for (int i = 1; i < 30; ++i)
        members.push_back("u" + std::to_string(i));
    PutAssoc("a1", "Farola FC", members);
    PutPlayer("eva", 10, "");
    PutRequest("req1", "a1", "eva");
    Join("a1");
    CAssocMembersList* list = OpenList("a1", true);
    ASSERT_NE(list, nullptr);
    // A full association still lists the request; the refusal comes after the confirmation has
    // been accepted.
    ASSERT_EQ(list->GetRows().size(), 1u);
    list->SlotTouched(0);
    Step(10);
    auto* confirm = Top<CConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnAccept(nullptr, 0);
    Step(30);
    EXPECT_NE(Top<CAttentionPopup>(), nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(Top<CAttentionPopup>(), Localized("##IDS_ASSOCIATION_MEMBERS_LIMIT##")),
              nullptr);
    // The stored request and the unchanged member list together show that accepting stopped at the
    // message.
    EXPECT_TRUE(IsStored("associationRequest", "req1")) << "no command ran";
    EXPECT_FALSE(Associations().GetAssocData("a1")->IsMember("eva"));
}

TEST_F(MembersListTest, AnApplicantOfAnotherAssociationHasHisRequestRejected)
{
    PutAssoc("a1", "Farola FC", {"me"});
    // eva already belongs to a2 while her request to a1 is still stored; tom has no association,
    // so his request must survive the clean-up.
    PutPlayer("eva", 10, "a2");
    PutPlayer("tom", 10, "");
    PutRequest("req-eva", "a1", "eva");
    PutRequest("req-tom", "a1", "tom");
    Join("a1");
    CAssocMembersList* list = OpenList("a1", true);
    ASSERT_NE(list, nullptr);
    // These steps come on top of those in OpenList and give the rejection time to reach the
    // server, since the store is checked below as well as the rows.
    Step(120);
    ASSERT_EQ(list->GetRows().size(), 1u);
    EXPECT_EQ(list->GetRows().front().profile->GetUserID(), "tom");
    EXPECT_FALSE(IsStored("associationRequest", "req-eva")) << "eva's request is gone";
    EXPECT_TRUE(IsStored("associationRequest", "req-tom"));
}

TEST_F(MembersListTest, AcceptingARequestMakesTheApplicantAMember)
{
    PutAssoc("a1", "Farola FC", {"me"});
    PutPlayer("me", 10, "a1");
    PutPlayer("tom", 10, "");
    PutRequest("req-tom", "a1", "tom");
    Join("a1");
    CAssocMembersList* list = OpenList("a1", true);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRows().size(), 1u);
    list->SlotTouched(0);
    Step(10);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    Top<CConfirmationPopup>()->OnAccept(nullptr, 0);
    // The steps cover both the command that adds the member and the reload of the list, as both
    // results are checked below.
    Step(200);
    const CAssociationData* association = Associations().GetAssocData("a1");
    ASSERT_NE(association, nullptr);
    EXPECT_TRUE(association->IsMember("tom"));
    EXPECT_TRUE(list->GetRows().empty()) << "the list reloaded without the request";
}
} // namespace

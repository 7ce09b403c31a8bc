// The association profile: what it shows, who may join, leave or edit, the pending edit, and
// going back with changes.
#include "AssocScreenFixture.h"

#include "data/GamePlayerData.h"
#include "support/NodeChecks.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/social/AssocProfileLayer.h"
#include "view/screens/social/AssociationSlots.h"
#include "view/screens/social/AssocScreens.h"

#include "kengine/TestDriver.h"

namespace
{
// Helpers shared by the viewer tests and the president tests. They find buttons by their layout
// names, so a renamed node makes Usable answer false and Apply return null.
class AssocProfileTest : public AssocScreenTest
{
protected:
    // The check is an EXPECT because an ASSERT can't be used in a function that returns a value. A
    // null profile therefore reaches the caller, which has to assert on it before use. The 60
    // frames give the profile's requests time to answer.
    CAssocProfileLayer* OpenProfile(const std::string& id)
    {
        CAssocProfileLayer* profile = assocscreens::OpenProfile(id);
        EXPECT_NE(profile, nullptr);
        Step(60);
        return profile;
    }
    // True only if the node exists, is shown and its button is enabled. A missing, hidden or
    // disabled button all give false, so a false answer doesn't tell which it was.
    static bool Usable(kengine::Node* root, const char* name)
    {
        kengine::Node* node = kengine::TestDriver::findByName(root, name);
        auto* custom = dynamic_cast<CCustomButton*>(node);
        // The name may belong to a holder instead of the button itself. In that case the real
        // button is the node called "button" below it.
        if (custom == nullptr && node != nullptr && !node->getChildren().empty())
            custom = dynamic_cast<CCustomButton*>(kengine::TestDriver::findByName(node, "button"));
        return node != nullptr && kengine::TestDriver::isShown(node) && custom != nullptr && custom->isEnabled();
    }
    // Null if the member is missing or of another type. The tests below use the pointer without a
    // check.
    CCustomButton* Apply(CAssocProfileLayer* profile) const
    {
        return dynamic_cast<CCustomButton*>(profile->GetMember("button"));
    }
};

// No association is stored under "a-gone", so the server has nothing to return and the labels must
// keep their dashes.
TEST_F(AssocProfileTest, AnUnknownAssociationShowsDashesAndNoButtons)
{
    CAssocProfileLayer* profile = OpenProfile("a-gone");
    ASSERT_NE(profile, nullptr);
    for (const char* label : {"nombreLbl", "rankingNumLbl", "prestigioNumLbl", "miembrosNumLbl", "lemaLbl"})
        EXPECT_EQ(LabelText(profile, label), "-") << label;
    EXPECT_FALSE(Usable(profile, "solictarBtn"));
    EXPECT_FALSE(Usable(profile, "abandonarBtn"));
    EXPECT_EQ(Top<CAssocProfileLayer>(), profile) << "no error popup for 404";
}

// The first three flags set the stage (office built, in the association, president of it); the
// last three say which buttons must be usable. The president flag only counts together with
// member.
struct TViewerCase
{
    const char* name;
    bool office;
    bool member;
    bool president;
    bool join;
    bool leave;
    bool edit;
};

const TViewerCase kViewers[] = {
    {"WithoutOfficeNoJoin", false, false, false, false, false, false},
    {"WithOfficeAndNoAssociationJoins", true, false, false, true, false, false},
    {"AMemberLeaves", true, true, false, false, true, false},
    {"ThePresidentLeavesAndEdits", true, true, true, false, true, true},
};

class ProfileViewers : public AssocProfileTest, public ::testing::WithParamInterface<TViewerCase>
{
};

TEST_P(ProfileViewers, SeeTheirButtons)
{
    const TViewerCase& c = GetParam();
    if (c.office)
    {
        ASSERT_NE(Office(1), nullptr);
    }
    std::vector<std::string> members = {"ben", "ana"};
    // PutAssoc makes the first member president, so the place of "me" decides the role. The
    // president case gives me, ben, ana; the plain member case gives ben, ana, me. Both read
    // "3/30", while the cases without "me" read "2/30".
    if (c.member)
        members.insert(c.president ? members.begin() : members.end(), "me");
    PutAssoc("a1", "Farola FC", members, {"ana"});
    for (const char* user : {"ben", "ana"})
        PutPlayer(user, 10, "a1");
    // The player's own blackboard has to agree with the member list: it names "a1" for a member
    // and is empty otherwise.
    PutPlayer("me", 10, c.member ? "a1" : "");
    if (c.member)
        Join("a1");
    CAssocProfileLayer* profile = OpenProfile("a1");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(LabelText(profile, "nombreLbl"), "Farola FC");
    EXPECT_EQ(LabelText(profile, "miembrosNumLbl"), std::to_string(members.size()) + "/30");
    // PutAssoc writes 3 as the ranking position of every association it stores.
    EXPECT_EQ(LabelText(profile, "rankingNumLbl"), "3");
    EXPECT_EQ(Usable(profile, "solictarBtn"), c.join);
    EXPECT_EQ(Usable(profile, "abandonarBtn"), c.leave);
    EXPECT_EQ(Usable(profile, "editarBtn"), c.edit);
    // The leaders, the president first whatever the map's order.
    std::vector<CBaseCCBSlot*> rows = profile->GetLeaders()->GetScrollList()->GetHandler()->GetSlots();
    // Two rows in each case: the president, who is the first member, and ana, the only other
    // admin. A plain "me" gets no row.
    ASSERT_EQ(rows.size(), 2u);
    auto* first = dynamic_cast<CAssociationHeadSlot*>(rows.front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetUserID(), UserOf(members.front()));
    EXPECT_EQ(LabelText(first, "puestoLbl"), Localized("##IDS_ASSOCIATION_RANK_PRESI##"));
}

INSTANTIATE_TEST_SUITE_P(Viewers, ProfileViewers, ::testing::ValuesIn(kViewers),
                         [](const ::testing::TestParamInfo<TViewerCase>& info) { return info.param.name; });

// A leader's row shows his club's badge, which stands for his club: a tap on it opens his public
// profile.
TEST_F(AssocProfileTest, ALeadersRowShowsTheBadgeOfHisClubAndItOpensHisProfile)
{
    // The badge check compares frame names, so both frames have to be there before the profile
    // builds its rows. Item 7711 is expected to show shield_base and item 7712 shield_band.
    testsupport::AddBlankFrames({"shield_base", "shield_band"});
    PutAssoc("a1", "Farola FC", {"ben", "ana", "cid"}, {"ana"});
    PutPlayer("ben", 10, "a1", 0, {7711});
    PutPlayer("ana", 10, "a1", 0, {7712});
    // The third member is neither president nor admin, so three members still give two rows.
    PutPlayer("cid", 10, "a1");
    CAssocProfileLayer* profile = OpenProfile("a1");
    ASSERT_NE(profile, nullptr);
    const std::vector<CBaseCCBSlot*> rows = profile->GetLeaders()->GetScrollList()->GetHandler()->GetSlots();
    ASSERT_EQ(rows.size(), 2u);
    // Same order as the rows: ben comes first as president, then ana as admin.
    const std::pair<std::string, std::string> kLeaders[] = {{"ben", "shield_base"}, {"ana", "shield_band"}};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const std::string& user = kLeaders[i].first;
        EXPECT_EQ(LabelText(rows[i], "usuario"), "Nick " + user);
        EXPECT_EQ(LabelText(rows[i], "club"), "Club " + user);
        ExpectClubBadgeOf(rows[i], user, {kLeaders[i].second});
    }
}

// Starts each test with the player as president of "a1" and the profile already in edit mode.
// Being first in the member list is what makes "me" president.
class PresidentProfileTest : public AssocProfileTest
{
protected:
    void SetUp() override
    {
        AssocProfileTest::SetUp();
        PutAssoc("a1", "Farola FC", {"me", "ben"});
        PutPlayer("me", 10, "a1");
        PutPlayer("ben", 10, "a1");
        Join("a1");
        m_profile = OpenProfile("a1");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_profile without checking it again.
        ASSERT_NE(m_profile, nullptr);
        m_profile->OnEditPressed(nullptr, 0);
        Step(20);
    }
    // Sets the text and then calls the finish handler by hand, as no real keyboard input ends the
    // edit here. Setting the text alone would not run the handler.
    void FinishMotto(const std::string& text)
    {
        m_profile->GetMottoInput()->SetString(text);
        m_profile->OnFinishEditMotto(m_profile->GetMottoInput());
        Step(5);
    }
    CAssocProfileLayer* m_profile = nullptr;
};

TEST_F(PresidentProfileTest, TheStoredMottoKeepsApplyDisabledAndAnotherEnablesIt)
{
    EXPECT_FALSE(Apply(m_profile)->isEnabled());
    // This is the motto PutAssoc stores, so finishing the edit with it leaves nothing to apply.
    FinishMotto("Siempre adelante");
    EXPECT_FALSE(m_profile->HasPendingChanges());
    EXPECT_FALSE(Apply(m_profile)->isEnabled());
    FinishMotto("Nunca atras");
    EXPECT_TRUE(m_profile->HasPendingChanges());
    EXPECT_TRUE(Apply(m_profile)->isEnabled());
}

// The badge is changed first and the motto finished afterwards with its stored text. If the motto
// handler worked out the pending state from the motto alone, it would wipe out the badge change.
TEST_F(PresidentProfileTest, AMottoEditAfterABadgeChangeKeepsTheBadgeChange)
{
    std::vector<Profile::TProfileItem> badge(1);
    badge.front().itemId = 4242;
    m_profile->OnBadgeEdited(badge);
    EXPECT_TRUE(Apply(m_profile)->isEnabled()) << "a badge change always enables apply";
    FinishMotto("Siempre adelante");
    EXPECT_TRUE(m_profile->HasPendingChanges()) << "the motto is the stored one, the badge is new";
    EXPECT_TRUE(Apply(m_profile)->isEnabled());
    // Calling front() on an empty vector is undefined, so the test must stop here if the pending
    // badge was lost.
    ASSERT_FALSE(m_profile->GetPendingBadge().empty());
    EXPECT_EQ(m_profile->GetPendingBadge().front().itemId, 4242);
}

TEST_F(PresidentProfileTest, ApplyingWithoutAnEditTokenOpensTheShopListInstead)
{
    // Removes as many tokens as the player holds, whatever number a new game starts with, so that
    // none is left to pay for the edit.
    Player().RemoveItems(CAssocProfileLayer::kEditItem, Player().GetItemAmount(CAssocProfileLayer::kEditItem));
    FinishMotto("Nunca atras");
    m_profile->OnApplyPressed(nullptr, 0);
    Step(30);
    // Looks at the server's record instead of the profile: the old motto must still be in the
    // stored text after apply was pressed.
    EXPECT_NE(m_server->FindEntity("association", "a1")->m_strData.find("Siempre adelante"), std::string::npos)
        << "nothing is written";
    EXPECT_NE(Top<CSceneLayer>(), m_profile) << "the shop list is on top";
}

TEST_F(PresidentProfileTest, GoingBackWithChangesLeavesOnlyOnTheDropButton)
{
    FinishMotto("Nunca atras");
    m_profile->OnBack(nullptr);
    Step(10);
    auto* confirm = Top<CConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    // The roles are turned round in this popup: accept keeps the player on the profile and cancel
    // drops the changes.
    confirm->OnAccept(nullptr, 0); // "back": stay
    Step(40);
    EXPECT_EQ(Top<CAssocProfileLayer>(), m_profile);
    // Asking again shows that staying kept the edit pending, since the confirmation has to come up
    // a second time.
    m_profile->OnBack(nullptr);
    Step(10);
    confirm = Top<CConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnCancel(nullptr, 0); // "##IDS_WARNING_CHANGES_BUTTON##": leave
    Step(60);
    EXPECT_EQ(Top<CAssocProfileLayer>(), nullptr);
}

// Needs no pending change: leaving as president is enough to bring up the warning.
TEST_F(PresidentProfileTest, ThePresidentIsWarnedThatLeavingHandsThePresidencyOn)
{
    m_profile->OnExitPressed(nullptr, 0);
    Step(10);
    auto* confirm = Top<CConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(kengine::TestDriver::findByLabelText(confirm, Localized("##IDS_PRESI_LEAVING_WARNING##")), nullptr);
}
} // namespace

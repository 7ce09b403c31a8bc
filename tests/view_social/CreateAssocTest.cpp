// The creation form: its captions and fresh fields, the name and motto checks, the price, and
// what the founding command's answers do.
#include "AssocScreenFixture.h"

#include "data/GamePlayerData.h"
#include "support/LogCapture.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/Labels.h"
#include "view/screens/social/CreateAssocLayer.h"
#include "view/screens/social/MemberOffice.h"

#include "kengine/TestDriver.h"

namespace
{
// Opens the association founding form on the test scene, fills it as a player would and checks
// what the form, the backend and the office below it do. The tests share three helpers: one opens
// the form, one sets a text and runs its finish handler, and one reads the popup on top and
// accepts it. A name or motto counts once its finish handler has run, so a test must finish both
// edits before it presses create. The backend's refusal table and the player's coins are set up
// before the press, because they decide which answer comes back.
class CreateAssocTest : public AssocScreenTest
{
protected:
    // A helper that returns a value cannot use ASSERT_NE, so a null form is only recorded here and
    // the caller must check the pointer itself.
    CCreateAssocLayer* OpenForm()
    {
        CCreateAssocLayer* form = CBaseCCBLayer::OpenLayer<CCreateAssocLayer>(CBaseCCBLayer::TCCBInitInfo());
        EXPECT_NE(form, nullptr);
        Step(40);
        return form;
    }
    // Taking the handler as a member pointer lets name and motto share this helper. The handler is
    // called directly with the input as its sender, so no keyboard is involved.
    void Type(CCCBTextInput* input, const std::string& text, void (CCreateAssocLayer::*finish)(CBaseCCBLayer*),
              CCreateAssocLayer* form)
    {
        input->SetString(text);
        (form->*finish)(input);
        Step(5);
    }
    // The basic popup's text on top, accepted; empty without one.
    std::string Notice()
    {
        // Reading also dismisses: the text is copied before the accept, and a second call sees
        // whatever lies below. Call it once for each popup expected.
        auto* popup = Top<CBasicPopup>();
        if (popup == nullptr)
            return "";
        std::string text = popup->GetTextLabel() != nullptr ? popup->GetTextLabel()->getString() : "";
        popup->OnAccept(nullptr, 0);
        Step(30);
        return text;
    }
};

TEST_F(CreateAssocTest, EveryOpeningStartsEmptyWithANewBadgeAndTheLimitsInTheCaptions)
{
    CCreateAssocLayer* form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(LabelText(form, "limiteLbl01"), m_localization.Localize("##IDS_TEAM_NAME_LIMIT##", "20"));
    EXPECT_EQ(LabelText(form, "limiteLbl02"), m_localization.Localize("##IDS_TEAM_NAME_LIMIT##", "200"));
    EXPECT_EQ(LabelText(form, "quantity"), Localized("##IDS_REQ_HAVE##") + ": " +
                                               std::to_string(Player().GetItemAmount(CCreateAssocLayer::kCoinsItem)));
    const std::vector<Profile::TProfileItem> first = form->GetBadge();
    EXPECT_FALSE(first.empty());
    // This text is left behind without finishing the edit, to show that the next opening does not
    // inherit it.
    form->GetNameInput()->SetString("Farola FC");
    m_scene->PopLayer(form);
    Step(40);
    form = OpenForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetNameInput()->GetString(), "");
    EXPECT_FALSE(form->IsNameAccepted());
}

TEST_F(CreateAssocTest, TheCoinsLineFollowsTheCoinsHeld)
{
    CCreateAssocLayer* form = OpenForm();
    ASSERT_NE(form, nullptr);
    const int coins = Player().GetItemAmount(CCreateAssocLayer::kCoinsItem);
    // The coins arrive while the form is open, so the line has to refresh within two frames
    // without a new opening.
    Player().AddItems(CCreateAssocLayer::kCoinsItem, 250, -1, "");
    Step(2);
    EXPECT_EQ(LabelText(form, "quantity"), Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(coins + 250));
}

struct TNameCase
{
    const char* name;
    const char* text;
    bool accepted;
};

// The minimum is three characters. "Ñó" has two characters in four bytes, so a check that counted
// bytes would wrongly let it through.
const TNameCase kNames[] = {
    {"TwoLettersAreRefused", "Fa", false},
    {"ThreeLettersAreAccepted", "Far", true},
    // Five bytes, three characters.
    {"AccentedLettersCountAsCharacters", "Añó", true},
    {"TwoAccentedLettersAreRefused", "Ñó", false},
};

class FormNames : public CreateAssocTest, public ::testing::WithParamInterface<TNameCase>
{
};

TEST_P(FormNames, AreCheckedInCharacters)
{
    const TNameCase& c = GetParam();
    CCreateAssocLayer* form = OpenForm();
    ASSERT_NE(form, nullptr);
    Type(form->GetNameInput(), c.text, &CCreateAssocLayer::OnFinishEditName, form);
    EXPECT_EQ(form->IsNameAccepted(), c.accepted);
    // The notice comes from finishing the edit, before create is pressed; an accepted name raises
    // no popup and gives the empty string.
    EXPECT_EQ(Notice(), c.accepted ? "" : Localized("##IDS_ASSOCIATION_CREATION_ERROR_4##"));
}

INSTANTIATE_TEST_SUITE_P(Names, FormNames, ::testing::ValuesIn(kNames),
                         [](const ::testing::TestParamInfo<TNameCase>& info) { return info.param.name; });

TEST_F(CreateAssocTest, CreatingBeforeBothFieldsAreAcceptedIsRefused)
{
    CCreateAssocLayer* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // The motto is left untouched. Even an empty one has to be finished before it counts as
    // accepted, so this form is still incomplete.
    Type(form->GetNameInput(), "Farola FC", &CCreateAssocLayer::OnFinishEditName, form);
    form->OnCreatePressed(nullptr, 0);
    Step(5);
    EXPECT_EQ(Notice(), Localized("##IDS_ASSOCIATION_CREATION_ERROR_1##"));
    EXPECT_EQ(State().GetAssociationID(), "");
}

TEST_F(CreateAssocTest, ATakenNameKeepsTheFormAndAFoundingPopsItForTheOfficeToShowTheAssociation)
{
    // The backend's answer to a second association of one name.
    m_server->m_refuseCreate["association"] = 40000058;
    // The office is opened first so that it lies under the form and is there to react when the
    // form goes.
    CMemberOffice* office = CMemberOffice::Open(CMemberOffice::eNoAssociation);
    ASSERT_NE(office, nullptr);
    Step(40);
    CCreateAssocLayer* form = OpenForm();
    ASSERT_NE(form, nullptr);
    Type(form->GetNameInput(), "Farola FC", &CCreateAssocLayer::OnFinishEditName, form);
    Type(form->GetMottoInput(), "Siempre adelante", &CCreateAssocLayer::OnFinishEditMotto, form);
    form->OnCreatePressed(nullptr, 0);
    Step(120);
    EXPECT_EQ(Notice(), Localized("##IDS_ASSOCIATION_CREATION_ERROR_3##"));
    EXPECT_EQ(Top<CCreateAssocLayer>(), form) << "the form stays with its contents";
    EXPECT_EQ(form->GetNameInput()->GetString(), "Farola FC");

    // With the refusal lifted, the same form is used for a second attempt under another name.
    m_server->m_refuseCreate.clear();
    Type(form->GetNameInput(), "Farola Norte", &CCreateAssocLayer::OnFinishEditName, form);
    // The capture starts after the refused attempt, so the line it looks for can come only from
    // the second press.
    testsupport::LogCapture log;
    form->OnCreatePressed(nullptr, 0);
    Step(200);
    EXPECT_TRUE(log.Contains("CCreateAssocLayer: association Farola Norte founded"));
    EXPECT_EQ(Top<CCreateAssocLayer>(), nullptr) << "the form has gone";
    EXPECT_EQ(office->GetViewMode(), CMemberOffice::eMainMenu) << "the office below shows the association";
}

TEST_F(CreateAssocTest, ShortOfTheCostOpensTheCoinShopList)
{
    // Leaves exactly 10 coins whatever the new game starts with: from 500, for example, 490 are
    // removed.
    Player().RemoveItems(CCreateAssocLayer::kCoinsItem, Player().GetItemAmount(CCreateAssocLayer::kCoinsItem) - 10);
    CCreateAssocLayer* form = OpenForm();
    ASSERT_NE(form, nullptr);
    Type(form->GetNameInput(), "Farola FC", &CCreateAssocLayer::OnFinishEditName, form);
    Type(form->GetMottoInput(), "", &CCreateAssocLayer::OnFinishEditMotto, form);
    EXPECT_TRUE(form->IsMottoAccepted()) << "an empty motto is accepted";
    form->OnCreatePressed(nullptr, 0);
    Step(30);
    EXPECT_NE(Top<CSceneLayer>(), form) << "the shop list is on top";
    EXPECT_EQ(State().GetAssociationID(), "");
}
} // namespace

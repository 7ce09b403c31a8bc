// The line-up field: shared buttons reused for the same local team and formation, the pitch
// positions (mirrored for the rival), the picker a pressed position opens, the formation and
// position questions with their delays, and a match's substitutions (a pending one, a red card,
// no changes left, cancelling the prepared one and reopening the bench, the question before a
// change that brought its own formation is dropped, a confirmed one, and the side faded out).
#include "PlayerFixture.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/MatchData.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "logic/match/Match.h"
#include "logic/match/MatchTeam.h"
#include "system/ShaderMgr.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/Labels.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/MatchCardsLayer.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/city/ScreenHeaders.h"

#include "support/FatalSpy.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The formation the tests switch to or expect to be proposed when a team that starts in 4-4-2
// needs a fifth defender.
constexpr int kFormation532 = 6404;

// Owns the data behind a field and gives the tests short ways to open one, answer its popups and
// feed it a pick. The field itself belongs to the scene once it is added there, so tests hold only
// plain pointers to it.
class FieldTest : public PlayerScreenTest
{
protected:
    // Goes from user to used: the screen stops first, then the match goes, then the match data it
    // was built on, then the teams that data points to. The pointers between them are raw, so
    // another order would leave a live object pointing at a destroyed one. The base class comes
    // last.
    void TearDown() override
    {
        m_screen.Stop();
        m_match.reset();
        m_matchData.reset();
        m_teams.clear();
        PlayerScreenTest::TearDown();
    }

    // Without a match this is the plain line-up field; with one, it shows a side of that match. A
    // failed creation comes back as null and nothing is added to the scene.
    CField* Field(CTeam* team, CMatch* match = nullptr)
    {
        CField::TFieldInitInfo info;
        info.team = team;
        info.match = match;
        auto* field = CBaseCCBLayer::CreateAndInit<CField>(m_scene, info);
        if (field != nullptr)
            m_scene->addChild(field);
        return field;
    }
    // Ends the field while it is still in the scene, then takes it out. The caller must not use
    // the pointer afterwards.
    static void Close(CField* field)
    {
        field->End();
        field->removeFromParentAndCleanup(true);
    }

    // Returns a copy of the static list, so a test can keep the old buttons and compare them with
    // the list a later field leaves behind.
    std::vector<CFieldButton*> Buttons() const { return CField::ms_vPlayerSlots; }

    // The layer on top of the scene's stack, as T.
    template <class T> T* Top() const
    {
        // The front of the stack is the top layer. Null means either an empty stack or a top layer
        // of another type, so a null result shows only that no T is on top, not that nothing is
        // open.
        return m_scene->GetLayerStack().empty() ? nullptr
                                                : dynamic_cast<T*>(m_scene->GetLayerStack().front());
    }

    // A 4-4-2 team of transient cards: the line-up by slot, the bench by position.
    CTeamData* TeamData(const std::vector<int>& lineUp, const std::vector<int>& bench, bool local)
    {
        auto team = std::make_unique<CTeamData>();
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        info.isLocal = local;
        EXPECT_TRUE(team->Init(info));
        team->ChangeTacticConfig(m_content.FindDefinition<CFormationDef>(kFormation442),
                                 m_content.FindDefinition<CStrategyDef>(kStrategy));
        // The index is the slot: in a list that starts 3001, 3003, 3004, card 3004 goes to slot 2.
        // The bench loop below does the same with bench places.
        for (std::size_t slot = 0; slot < lineUp.size(); ++slot)
            team->LineUpCard(Card(lineUp[slot])->GetCardData(), static_cast<int>(slot), false);
        for (std::size_t place = 0; place < bench.size(); ++place)
            team->LineUpBenchCard(Card(bench[place])->GetCardData(), static_cast<int>(place));
        // The fixture keeps the team until TearDown. The returned address stays valid when the
        // vector grows, because only the owning pointers move, not the teams.
        m_teams.push_back(std::move(team));
        return m_teams.back().get();
    }
    CMatch* NewMatch()
    {
        // Eleven cards for slots 0 to 10, the same for both sides. Only the home side gets a
        // bench, so three players can come on for it and none for the rival.
        const std::vector<int> squad = {3001, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012};
        // The two TeamData calls are arguments of one call and may run in either order, so the
        // order inside m_teams is not fixed and must not be relied on to tell home from rival.
        m_matchData = std::make_unique<CMatchData>(TeamData(squad, {3014, 3017, 3023}, true),
                                                   TeamData(squad, {}, false));
        CMatch::TInitInfo info(m_content.GetMatchDef(), m_matchData.get(), nullptr, "Harbour Rovers",
                               "Cliffside Athletic");
        m_match.reset(CGameObject::CreateAndInit<CMatch>(info));
        return m_match.get();
    }

    // Answers the confirmation popup on top: accept (true) or cancel (false).
    void Answer(bool accept)
    {
        // A failed assertion here leaves only this helper; the calling test carries on.
        auto* popup = Top<CConfirmationPopup>();
        ASSERT_NE(popup, nullptr);
        // Accept and cancel name the popup's two buttons, not yes and no. In the formation
        // question accept keeps the current formation and cancel takes the automatic one; in the
        // question about dropping a change, accept keeps the change and cancel drops it.
        if (accept)
            popup->OnAccept(nullptr, 32);
        else
            popup->OnCancel(nullptr, 32);
        Advance(30);
    }
    bool Showing(const char* textId) const
    {
        // Searches the whole scene, not just the top popup, for a label with the localized text.
        return kengine::TestDriver::findByLabelText(m_scene, popupopener::Localized(textId)) != nullptr;
    }
    std::string BasicText() const
    {
        // The placeholder covers both a top layer of another type and a popup without a label, so
        // a failed comparison prints something readable instead of crashing.
        auto* popup = Top<CBasicPopup>();
        return popup != nullptr && popup->GetTextLabel() != nullptr ? popup->GetTextLabel()->getString()
                                                                    : "<none>";
    }
    // A pick of the card for the pressed position, as the picker would answer.
    static void Pick(CField* field, CCard* card)
    {
        // The result lives on the stack, already resolved, and is gone when the call returns. The
        // tests press a position and close its picker first, so the field already knows which slot
        // the card is for.
        TVexaLatentResult<CCard*> result;
        result.Init();
        result.ResolveWithResult(true, card);
        field->OnPlayerCardSelection(&result);
    }

    // Declared from used to user: members are destroyed in reverse order, so even without the
    // resets in TearDown the match would go before its data and the data before the teams.
    std::vector<std::unique_ptr<CTeamData>> m_teams;
    std::unique_ptr<CMatchData> m_matchData;
    std::unique_ptr<CMatch> m_match;
};

TEST_F(FieldTest, SameLocalTeamAndFormationReuseTheElevenButtons)
{
    CTeam* team = SelectTeam({{0, 3001}, {1, 3003}});
    ASSERT_NE(team, nullptr);
    CField* first = Field(team);
    ASSERT_NE(first, nullptr);
    const std::vector<CFieldButton*> built = Buttons();
    ASSERT_EQ(built.size(), 11u);
    Close(first);
    // Parked between fields, not destroyed.
    for (CFieldButton* button : built)
        EXPECT_EQ(button->GetField(), nullptr);

    CField* second = Field(team);
    ASSERT_NE(second, nullptr);
    // Compares addresses in order, so equal buttons built anew would fail; the same eleven objects
    // must come back in the same places.
    EXPECT_EQ(Buttons(), built);
    for (CFieldButton* button : built)
    {
        EXPECT_EQ(button->getParent(), second);
        EXPECT_EQ(button->GetField(), second);
        EXPECT_EQ(button->GetPlayerSlot()->GetField(), second);
    }
    // A reused button must also be bound to its player again, not just moved to the new parent.
    EXPECT_EQ(built[1]->GetPlayerSlot()->GetCard(), team->GetTeamPlayer(1));
    Close(second);

    // Forcing a rebuild makes new buttons for the new formation.
    team->GetTeamData()->ChangeTacticConfig(m_content.FindDefinition<CFormationDef>(kFormation532),
                                            m_content.FindDefinition<CStrategyDef>(kStrategy));
    team->Update(0.0f);
    CField* third = Field(team);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(CField::ms_pTeamFormation, m_content.FindDefinition<CFormationDef>(kFormation532));
    ASSERT_EQ(Buttons().size(), 11u);
    // The total stays at eleven in either formation, so the defenders tell them apart: four in
    // 4-4-2, five in 5-3-2.
    int defenders = 0;
    for (CFieldButton* button : Buttons())
        defenders += button->GetPositionType() == 1 ? 1 : 0;
    EXPECT_EQ(defenders, 5);
}

TEST_F(FieldTest, InitRecordOfAnotherKindIsAFatalErrorAndLeavesTheFieldEmpty)
{
    // Must exist before the field is created, since the error is raised during creation.
    testsupport::CFatalSpy fatal;
    // The base record carries no team. Creation still returns a layer, so callers can't take a
    // non-null field as proof that it was initialised.
    auto* field = CBaseCCBLayer::CreateAndInit<CField>(m_scene, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(field, nullptr);
    m_scene->addChild(field);
    EXPECT_EQ(fatal.Count(), 1);
    EXPECT_FALSE(field->IsInitialised());
    EXPECT_EQ(field->GetTeam(), nullptr);
    // The list is static, so this also requires that no earlier test left its buttons in it.
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(FieldTest, ButtonsStandAtTheFormationsShareOfThePitch)
{
    CTeam* team = SelectTeam({{0, 3001}});
    CField* field = Field(team);
    ASSERT_NE(field, nullptr);
    const CFormationDef* formation = m_content.FindDefinition<CFormationDef>(kFormation442);
    const kengine::Size size = field->getContentSize();
    // With a zero width the x checks below would compare 0 with 0 and prove nothing.
    ASSERT_GT(size.width, 0.0f);
    for (int slot : {0, 1, 10})
    {
        // The share is in percent of the pitch: a share of 20 on a pitch 1000 wide puts the button
        // at x = 200.
        const kengine::Point share = formation->GetPositionForSlot(static_cast<CTeamDef::ETeamSlot>(slot));
        CFieldButton* button = field->GetButton(static_cast<CTeamDef::ETeamSlot>(slot));
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->getPositionX(), size.width * share.x / 100.0f) << slot;
        EXPECT_FLOAT_EQ(button->getPositionY(), size.height * share.y / 100.0f) << slot;
        EXPECT_EQ(button->GetPlayerSlot()->getTag(), CField::kSlotTagBase + slot);
    }
    // The "no slot" value gives null instead of reaching into the list.
    EXPECT_EQ(field->GetButton(CTeamDef::eSlotNone), nullptr);
}

TEST_F(FieldTest, RivalPointAtTwentyPercentStandsAtEighty)
{
    CMatch* match = NewMatch();
    ASSERT_NE(match, nullptr);
    CField* field = Field(&match->GetRivalTeam(), match);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->IsOwnTeam());
    // Slot 1 of the 4-4-2 stands 20 % from the left.
    const kengine::Point share =
        CField::ms_pTeamFormation->GetPositionForSlot(static_cast<CTeamDef::ETeamSlot>(1));
    // Guards the number the next check rests on. Mirroring gives 100 - 20 = 80 percent, so if the
    // formation's data changes, the failure shows up here and not as a mirroring error.
    ASSERT_FLOAT_EQ(share.x, 20.0f);
    EXPECT_FLOAT_EQ(field->GetButton(static_cast<CTeamDef::ETeamSlot>(1))->getPositionX(),
                    field->getContentSize().width * 0.8f);
}

TEST_F(FieldTest, PressedPositionOpensTheLineUpPickerForItsSlot)
{
    CTeam* team = SelectTeam({{0, 3001}, {9, 3011}});
    CField* field = Field(team);
    ASSERT_NE(field, nullptr);
    // The press stores the slot, which the field still reports as its position while the picker is
    // open.
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(9)));
    Advance(60);
    auto* picker = Top<CPlayerCardsLayer>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetMode(), 1);
    EXPECT_EQ(picker->GetCardFlow()->GetList()->GetFilter(), 4);
    EXPECT_TRUE(picker->AreBarsShown());
    EXPECT_EQ(field->GetPosition(), 9);
    // A second press while the picker waits opens nothing more.
    const std::size_t depth = m_scene->GetLayerStack().size();
    // Another slot is pressed on purpose: the waiting picker blocks the whole field, not just the
    // position it was opened for.
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(1)));
    Advance(60);
    EXPECT_EQ(m_scene->GetLayerStack().size(), depth);
    // Leaving the picker changes nothing on the pitch.
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Advance(60);
    EXPECT_EQ(field->GetButton(static_cast<CTeamDef::ETeamSlot>(9))->GetPlayerSlot()->GetCard(),
              team->GetTeamPlayer(9));

    // The picker is closed by now, so only the lock can stop this press.
    field->SetInputLock(true);
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(9)));
    Advance(60);
    EXPECT_EQ(Top<CPlayerCardsLayer>(), nullptr);
}

TEST_F(FieldTest, WrongPositionAsksTheFormationThenThePositionQuestion)
{
    CTeam* team = SelectTeam({{0, 3001}, {5, 3007}});
    CField* field = Field(team);
    ASSERT_NE(field, nullptr);
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(5)));
    Advance(60);
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Advance(60);
    // A defender for a midfield slot: 5-3-2 would fit.
    Pick(field, OwnedCard(3004));
    // The proposal is worked out during the pick itself, before the question appears.
    EXPECT_EQ(field->GetProposedFormation(), m_content.FindDefinition<CFormationDef>(kFormation532));
    // 24 steps fall short of the 0.5 s delay; the 12 that follow make 36 and take it past.
    Advance(24);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr) << "asked before 0.5 s";
    Advance(12);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    // The formation question first, not the position one.
    EXPECT_FALSE(Showing("##IDS_WARNING_PLAYER_POSITION##"));
    // "No" keeps the formation and asks about the position 0.1 s later.
    Answer(true);
    EXPECT_FALSE(field->IsAutoFormationAccepted());
    // Answer has already run 30 steps, so the second question has had 40 in all to appear.
    Advance(10);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    EXPECT_TRUE(Showing("##IDS_WARNING_PLAYER_POSITION##"));
    Answer(true);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr);
}

TEST_F(FieldTest, AcceptedAutomaticFormationLinesUpWithIt)
{
    CTeam* team = SelectTeam({{0, 3001}, {5, 3007}});
    CField* field = Field(team);
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(5)));
    Advance(60);
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Advance(60);
    Pick(field, OwnedCard(3004));
    Advance(40);
    // Cancel is the "yes" of this question.
    Answer(false);
    EXPECT_TRUE(field->IsAutoFormationAccepted());
    // With the 30 steps inside Answer this makes 50, more than the 40 within which the position
    // question shows up when the formation is refused, so its absence here isn't just a matter of
    // waiting too little.
    Advance(20);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr) << "no position question after the formation is taken";
}

// One pick that must go through silently: the slot pressed, and whether a blocking tutorial action
// is running.
struct SNoQuestionCase
{
    const char* name;
    int slot;
    bool tutorial;
};

class NoQuestionTest : public FieldTest, public ::testing::WithParamInterface<SNoQuestionCase>
{
};

TEST_P(NoQuestionTest, CardGoesInWithoutAQuestion)
{
    CTeam* team = SelectTeam({{0, 3001}, {1, 3003}, {5, 3007}});
    // Created and initialised in both cases, before the field, and kept to the end of the test;
    // the cases differ only in whether the action is started.
    CTutorialMgr tutorials;
    ASSERT_TRUE(tutorials.Init(CGameObject::TInitInfoBase(nullptr, nullptr)));
    if (GetParam().tutorial)
        tutorials.InitAction(56100, CMatchCardsLayer::kBlockingTutorialAction);
    CField* field = Field(team);
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(GetParam().slot)));
    Advance(60);
    m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
    Advance(60);
    // A defender: right for slot 1, wrong for the midfield slot 5.
    Pick(field, OwnedCard(3004));
    // Well past the 36 steps after which a question would be on screen.
    Advance(60);
    EXPECT_EQ(Top<CConfirmationPopup>(), nullptr);
    EXPECT_EQ(field->GetProposedFormation(), nullptr);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, NoQuestionTest,
                         ::testing::Values(SNoQuestionCase{"SamePosition", 1, false},
                                           SNoQuestionCase{"WrongPositionInATutorial", 5, true}),
                         [](const ::testing::TestParamInfo<SNoQuestionCase>& info)
                         { return info.param.name; });

// A field showing the home side of a running match. The home team belongs to the match and the
// field to the scene; both pointers here are borrowed.
class FieldMatchTest : public FieldTest
{
protected:
    void SetUp() override
    {
        // The base comes first because building the match needs the fixture's content and cards.
        FieldTest::SetUp();
        m_local = &NewMatch()->GetHomeTeam();
        m_field = Field(m_local, m_match.get());
        ASSERT_NE(m_field, nullptr);
    }
    // Asks the field each time. A change of formation can rebuild the buttons, so a pointer kept
    // across one may be stale.
    CFieldButton* Button(int slot) const
    {
        return m_field->GetButton(static_cast<CTeamDef::ETeamSlot>(slot));
    }
    // Places 0 to 2, as the home bench holds three cards.
    CTeamPlayer* Benched(int place) const { return m_local->GetBench().at(place); }
    void Press(int slot)
    {
        m_field->OnSlotPressed(Button(slot));
        Advance(60);
    }
    // A confirmed substitution of the bench place into the slot.
    void Substitute(int slot, int place)
    {
        // Works on the team alone, past the field and its popups: the request prepares the change
        // and the confirmation commits it. The field has to find out from the team's state at the
        // next press.
        CMatchTeam::SChangeRequest request;
        request.slot = slot;
        request.incoming = Benched(place);
        ASSERT_TRUE(m_local->RequestPlayerChange(request));
        m_local->ConfirmPlayerChange(slot);
    }

    CMatchTeam* m_local = nullptr;
    CField* m_field = nullptr;
};

TEST_F(FieldMatchTest, PressOpensTheBenchWithThePlayersWhoMayComeOn)
{
    EXPECT_TRUE(m_field->IsOwnTeam());
    Press(7);
    auto* bench = Top<CMatchCardsLayer>();
    ASSERT_NE(bench, nullptr);
    // All three bench cards are offered.
    EXPECT_EQ(bench->GetCardFlow()->GetList()->GetShownCards().size(), 3u);
    // The bench answers with a player: the slot prepares the change and bounces.
    bench->OnCardPickup(bench->GetCardFlow()->GetList()->GetSelectedCard());
    Advance(60);
    EXPECT_EQ(m_field->GetPreparedSlot(), 7);
    EXPECT_TRUE(Button(7)->GetPlayerSlot()->IsChangePoseRunning());
    EXPECT_TRUE(m_local->HasUnconfirmedChanges());
}

TEST_F(FieldMatchTest, PressingThePreparedSlotAgainCancelsItAndReopensTheBench)
{
    Press(7);
    auto* bench = Top<CMatchCardsLayer>();
    ASSERT_NE(bench, nullptr);
    bench->OnCardPickup(bench->GetCardFlow()->GetList()->GetSelectedCard());
    Advance(60);
    ASSERT_TRUE(m_local->HasUnconfirmedChanges());
    // One press does two things: it cancels the prepared change, then opens the bench again for
    // the same slot.
    Press(7);
    EXPECT_FALSE(m_local->HasUnconfirmedChanges());
    ASSERT_NE(Top<CMatchCardsLayer>(), nullptr);
    // Backing out shows the slot's own player again and prepares nothing.
    Top<CMatchCardsLayer>()->GetHeader()->PerformBack();
    Advance(60);
    // The field reports -2 when no change is prepared.
    EXPECT_EQ(m_field->GetPreparedSlot(), -2);
    EXPECT_EQ(Button(7)->GetPlayerSlot()->GetCard(), m_local->GetTeamPlayer(7));
    EXPECT_FALSE(Button(7)->GetPlayerSlot()->IsChangePoseRunning());
}

// A prepared change that brought its own formation asks before it is dropped: "cancel" keeps the
// change and its formation, "continue" drops the change and the pitch goes back to the match's.
TEST_F(FieldMatchTest, PressingAChangeThatBroughtAFormationAsksBeforeDroppingIt)
{
    // Read before any change, as the formation the pitch must return to. A prepared change leaves
    // the confirmed formation alone.
    const CFormationDef* matchFormation = m_local->GetConfirmedFormation();
    ASSERT_NE(matchFormation, nullptr);
    Press(1); // a defender's place; the bench holds midfielders
    auto* bench = Top<CMatchCardsLayer>();
    ASSERT_NE(bench, nullptr);
    bench->OnCardPickup(bench->GetCardFlow()->GetList()->GetSelectedCard());
    // 40 steps take it past the 0.5 s delay of the formation question.
    Advance(40);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr) << "the formation question";
    Answer(false); // "yes": the automatic formation
    ASSERT_TRUE(m_local->HasUnconfirmedChanges());
    // Read back instead of assumed to be slot 1, so the test doesn't depend on where the automatic
    // formation puts the incoming player.
    const int prepared = m_field->GetPreparedSlot();
    ASSERT_NE(prepared, -2);
    ASSERT_NE(CField::ms_pTeamFormation, matchFormation) << "the pitch shows the change's formation";
    const CFormationDef* changeFormation = CField::ms_pTeamFormation;

    Press(prepared);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    EXPECT_TRUE(Showing("##IDS_WARNING_CANCEL_CHANGE##"));
    Answer(true); // "cancel": nothing changes
    EXPECT_TRUE(m_local->HasUnconfirmedChanges());
    EXPECT_EQ(m_field->GetPreparedSlot(), prepared);
    EXPECT_EQ(CField::ms_pTeamFormation, changeFormation);
    // Keeping the change must not open the bench either.
    EXPECT_EQ(Top<CMatchCardsLayer>(), nullptr);

    Press(prepared);
    ASSERT_NE(Top<CConfirmationPopup>(), nullptr);
    Answer(false); // "continue": the change goes
    EXPECT_FALSE(m_local->HasUnconfirmedChanges());
    EXPECT_EQ(m_field->GetPreparedSlot(), -2);
    EXPECT_EQ(CField::ms_pTeamFormation, matchFormation);
    // Checks the whole pitch, because the dropped formation may have moved players other than the
    // one being replaced.
    for (int slot = 0; slot < 11; ++slot)
    {
        ASSERT_NE(Button(slot), nullptr) << slot;
        EXPECT_EQ(Button(slot)->GetPlayerSlot()->GetCard(), m_local->GetTeamPlayer(slot)) << slot;
    }
}

// The kind picks the set-up in the switch below; the text is the notice expected when slot 3 is
// pressed.
struct SRefusalCase
{
    const char* name;
    int kind;
    const char* text;
};

class FieldRefusalTest : public FieldMatchTest, public ::testing::WithParamInterface<SRefusalCase>
{
};

TEST_P(FieldRefusalTest, PressIsRefusedWithItsNotice)
{
    switch (GetParam().kind)
    {
    case 0:
        // Slot 3, the one pressed below, has itself just received a substitute.
        Substitute(3, 0);
        break;
    case 1:
        m_local->GetTeamPlayer(3)->AddSanction(2);
        break;
    default:
        // Uses up all the changes on slots other than 3, so the refusal can only come from the
        // count and not from a substitution in the pressed slot.
        Substitute(1, 0);
        Substitute(2, 1);
        Substitute(4, 2);
        ASSERT_EQ(m_local->GetChangesLeft(), 0);
        break;
    }
    Press(3);
    EXPECT_EQ(Top<CMatchCardsLayer>(), nullptr);
    EXPECT_EQ(BasicText(), popupopener::Localized(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Refusals, FieldRefusalTest,
                         ::testing::Values(SRefusalCase{"PendingSubstitution", 0,
                                                        "##IDS_PLAYER_PENDING_SUB##"},
                                           SRefusalCase{"SentOff", 1, "##IDS_PLAYER_REDCARD_SUB##"},
                                           SRefusalCase{"NoChangesLeft", 2, "##IDS_OUTOF_SUB##"}),
                         [](const ::testing::TestParamInfo<SRefusalCase>& info) { return info.param.name; });
// The substitution screen confirms the prepared change: the position shows the incoming player
// with the change mark, at rest, and nothing is prepared any more.
TEST_F(FieldMatchTest, AConfirmedChangePutsTheIncomingPlayerInPlace)
{
    Press(7);
    auto* bench = Top<CMatchCardsLayer>();
    ASSERT_NE(bench, nullptr);
    CCardFlowCard* picked = bench->GetCardFlow()->GetList()->GetSelectedCard();
    ASSERT_NE(picked, nullptr);
    // Taken before the pickup, while the bench layer is certain to be there; the card view should
    // not be read after the bench has answered.
    auto* incoming = dynamic_cast<CTeamPlayer*>(picked->GetCard());
    ASSERT_NE(incoming, nullptr);
    bench->OnCardPickup(picked);
    Advance(60);
    ASSERT_EQ(m_field->GetPreparedSlot(), 7);
    // The team commits first and the field is told second, so the field finds the confirmed player
    // when it refreshes the position.
    m_local->ConfirmPlayerChange(7);
    m_field->OnChangeConfirmed();
    Advance(60);
    CFieldPlayerSlot* slot = Button(7)->GetPlayerSlot();
    EXPECT_EQ(slot->GetCard(), incoming);
    EXPECT_FALSE(slot->IsChangePoseRunning());
    ASSERT_NE(slot->GetMember("cambioJugador"), nullptr);
    EXPECT_TRUE(slot->GetMember("cambioJugador")->isVisible());
    EXPECT_EQ(m_field->GetPreparedSlot(), -2);
}

// A match field whose positions are drawn as snapshots.
class FieldSnapshotTest : public FieldMatchTest
{
protected:
    void SetUp() override
    {
        // The shader manager has to exist before the base SetUp builds the field that uses it for
        // its snapshots.
        m_shaders = std::make_unique<CShaderMgr>();
        FieldMatchTest::SetUp();
    }
    void TearDown() override
    {
        // The screen stops before the shader manager goes, so nothing is drawn without it. The
        // base TearDown stops the screen again, so Stop has to bear a second call.
        m_screen.Stop();
        m_shaders.reset();
        FieldMatchTest::TearDown();
    }

    std::unique_ptr<CShaderMgr> m_shaders;
};

// The live match hides its side by fading each position's snapshot out over the time given.
TEST_F(FieldSnapshotTest, AHiddenTeamFadesEveryPositionOut)
{
    m_field->HideTeam(0.3f);
    for (int slot = 0; slot < 11; ++slot)
    {
        CFieldButton* button = Button(slot);
        ASSERT_NE(button, nullptr);
        // Checked before any time passes: the live slot disappears at once and the snapshot on the
        // same button takes its place, so only the snapshot fades.
        EXPECT_FALSE(button->GetPlayerSlot()->isVisible()) << slot;
        ASSERT_NE(button->GetFadeSprite(), nullptr) << slot;
        EXPECT_EQ(button->GetFadeSprite()->getParent(), button);
    }
    Advance(30);
    // The 30 steps outlast the 0.3 s fade. The sprite must still be on the button at the end,
    // fully transparent, since it is read here without a null check.
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_EQ(Button(slot)->GetFadeSprite()->getOpacity(), 0) << slot;
}
} // namespace

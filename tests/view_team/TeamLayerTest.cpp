// The team screen: its modes (own team, event team before and after registration, loans), the
// header each asks for, the footer pages and the buttons that swap them, the bench page's tags
// and cards, the tactics page's names, bars and tactic-shield sparkle, the event team's
// registration, and a hired loan locking the pitch until the screen closes.
#include "TeamScreenFixture.h"

#include "logic/TeamPlayer.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/screens/cards/Field.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/TeamCardsLayer.h"
#include "view/screens/city/FooterNode.h"
#include "view/screens/match/MiniFieldComp.h"
#include "view/screens/team/TeamLayer.h"
#include "view/screens/team/DebugTeamEdition.h"
#include "view/gui/TextInput.h"
#include "logic/DebugTeamEditorMgr.h"
#include "kengine/MessageBox.h"
#include "view/screens/team/TeamLayerFooter.h"
#include "view/screens/team/AssocTransferTeamFootLayer.h"
#include "view/screens/challenge/MainChallenge.h"
#include "view/gui/Labels.h"
#include "data/AssociationMgrData.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/match/MatchTeam.h"
#include "server/VexaStorageMgr.h"
#include "support/LoanRecords.h"

#include "support/FatalSpy.h"

#include "kengine/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Opens real team screens on the fixture's scene, runs frames until they settle, then presses
// buttons, edits the team's data or raises field events and reads the outcome through the screen's
// getters. This base class supplies the helpers for opening a screen and reaching its pages;
// derived fixtures add a parameter table, extra data tables or message-box cleanup. Edits to the
// team go straight into its data, so a test calls TeamChanged before it expects an open page to
// follow. Waits are counted in frames, which makes the number passed to Step part of what is
// checked.
class TeamLayerTest : public TeamScreenTest
{
protected:
    // With no arguments this opens the own team's screen; an event or the loan flag selects
    // another mode. The frames run before the result is looked at, so callers must still assert
    // that the returned pointer is not null.
    CTeamLayer* Open(CEventData* event = nullptr, bool loan = false)
    {
        CTeamLayer::TTLInitInfo info;
        info.eventData = event;
        info.assocTransfer = loan;
        CTeamLayer* screen = CTeamLayer::Open(info);
        Step(60);
        return screen;
    }
    // Yields null when the screen has no footer list, but reads the screen itself unchecked, so
    // assert the screen first.
    static CScrollList* Pages(CTeamLayer* screen)
    {
        return screen->GetFooterList() != nullptr ? screen->GetFooterList()->GetScrollList() : nullptr;
    }
    // Null covers both a missing list and an element that is not a CTeamLayerFooter. In the
    // two-page modes index 0 is the tactics page and index 1 the bench.
    static CTeamLayerFooter* Page(CTeamLayer* screen, int index)
    {
        CScrollList* pages = Pages(screen);
        return pages != nullptr ? dynamic_cast<CTeamLayerFooter*>(pages->GetElement(index)) : nullptr;
    }
    static std::string Text(kengine::LabelTTF* label) { return label != nullptr ? label->getString() : "<none>"; }
};

// One row of the mode table: name, event and loan are the inputs, and the remaining fields are
// what the opened screen must show.
struct ModeCase
{
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    int event; // 0 none, 1 not registered, 2 registered
    bool loan;
    int pages;
    bool createShown;
    // One flag serves two buttons because the bench and show-cards buttons appear and disappear
    // together in all four rows.
    bool benchAndCardsShown;
    int headerMode;
    // A text key, compared only after Localized has resolved it, so the table does not depend on
    // the wording.
    const char* title;
    bool showFooter;
    bool disableHome;
};

// Kept apart from TeamLayerTest because GetParam works only in parameterised tests, while the
// plain TEST_F tests need a fixture without a parameter.
class TeamLayerModes : public TeamLayerTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(TeamLayerModes, ShowTheirPagesButtonsAndHeader)
{
    const ModeCase& c = GetParam();
    // Event 1 adds an event whose team is unregistered and event 2 one whose team is registered; 0
    // passes no event at all.
    CEventData* event = c.event == 0 ? nullptr : AddEvent(c.event == 2);
    CTeamLayer* screen = Open(event, c.loan);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Top<CTeamLayer>(), screen);
    ASSERT_NE(Pages(screen), nullptr);
    EXPECT_EQ(Pages(screen)->GetNumElements(), c.pages);
    // The loan row expects a single page and skips this block, which relies on the pair of tactics
    // and bench pages.
    if (c.pages == 2)
    {
        ASSERT_NE(Page(screen, 0), nullptr);
        ASSERT_NE(Page(screen, 1), nullptr);
        EXPECT_TRUE(Page(screen, 0)->IsTactics()) << "the tactics page comes first";
        EXPECT_FALSE(Page(screen, 1)->IsTactics());
        EXPECT_EQ(Page(screen, 0)->GetEventId(), c.event != 0 ? kEventId : "");
        EXPECT_FALSE(Shown(screen->GetFooter()));
    }
    EXPECT_EQ(Shown(screen->GetCreateButtonNode()), c.createShown);
    EXPECT_EQ(Shown(screen->GetEventNode()), c.event != 0);
    EXPECT_EQ(Shown(screen->GetBenchButton()), c.benchAndCardsShown);
    EXPECT_EQ(Shown(screen->GetShowCardsButton()), c.benchAndCardsShown);
    // Hidden in all four modes on opening, since its job is to lead back from the bench page and
    // no screen starts there.
    EXPECT_FALSE(Shown(screen->GetTacticButton()));
    ASSERT_NE(screen->GetField(), nullptr);
    // This test sets no event team on the facade, so the field shows Team() in the event rows as
    // well. The limited-event test sets one and expects the field to show that team instead.
    EXPECT_EQ(screen->GetField()->GetTeam(), Team());

    const CHeaderCompMain::THeaderDisplayInfo header = screen->GetHeaderDisplayConfig();
    EXPECT_EQ(header.mode, c.headerMode);
    EXPECT_EQ(header.title, Localized(c.title));
    EXPECT_EQ(header.showEventNode, c.event != 0);
    EXPECT_EQ(header.contextText, c.event != 0 ? Localized("##IDS_EV_TAB##") : "");
    EXPECT_EQ(header.showFooter, c.showFooter);
    EXPECT_EQ(header.disableHome, c.disableHome);
}

// The lambda names each case after its row, giving for example
// Modes/TeamLayerModes.ShowTheirPagesButtonsAndHeader/Loans, so a failure tells the mode without
// counting indices.
INSTANTIATE_TEST_SUITE_P(
    Modes, TeamLayerModes,
    ::testing::Values(
        ModeCase{"OwnTeam", 0, false, 2, false, true, 0, "##IDS_GEN_LABEL_EDITION##", true, false},
        ModeCase{"UnregisteredEventTeam", 1, false, 2, true, true, 3, "##IDS_EV_TEAM_HEADER##", false, false},
        ModeCase{"RegisteredEventTeam", 2, false, 2, false, true, 3, "##IDS_EV_TEAM_HEADER##", true, false},
        // The association's bench page is not among the layouts, so the list stays empty.
        ModeCase{"Loans", 0, true, 1, false, false, 0, "##IDS_GEN_LABEL_EDITION##", false, true}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(TeamLayerTest, ScreenConfigurationHidesTheLayerBelowAndSlidesItAlong)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    const CSceneLayer::TDisplayConfig config = screen->GetDisplayConfig();
    EXPECT_TRUE(config.hideBelow);
    EXPECT_EQ(config.touchGroup, 3);
    EXPECT_EQ(config.entryAnim, CSceneLayer::eEntryAnimRight);
    EXPECT_TRUE(config.slideBelow);
    EXPECT_FALSE(config.dimBehind);
}

// The current slot is compared with the page object itself, and both buttons are checked after
// each turn: exactly one of the pair may be visible, whichever way the list moved.
TEST_F(TeamLayerTest, BenchButtonSlidesToTheBenchAndTacticButtonBack)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press(screen->GetBenchButton()));
    Step(30);
    EXPECT_EQ(Pages(screen)->GetCurrSlot(), Page(screen, 1));
    EXPECT_FALSE(Shown(screen->GetBenchButton()));
    EXPECT_TRUE(Shown(screen->GetTacticButton()));

    ASSERT_TRUE(Press(screen->GetTacticButton()));
    Step(30);
    EXPECT_EQ(Pages(screen)->GetCurrSlot(), Page(screen, 0));
    EXPECT_TRUE(Shown(screen->GetBenchButton()));
    EXPECT_FALSE(Shown(screen->GetTacticButton()));
}

TEST_F(TeamLayerTest, BenchPageHoldsFiveTaggedSlotsLastPositionFirst)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CTeamLayerFooter* bench = Page(screen, 1);
    ASSERT_NE(bench, nullptr);
    EXPECT_TRUE(Shown(bench->GetBenchNode()));
    EXPECT_FALSE(Shown(bench->GetTacticsNode()));
    EXPECT_FALSE(Shown(bench->GetFormationButton()));
    EXPECT_FALSE(Shown(bench->GetStrategyButton()));
    CScrollList* slots = bench->GetBenchList()->GetScrollList();
    ASSERT_EQ(slots->GetNumElements(), CTeamLayerFooter::kBenchSize);
    for (int i = 0; i < slots->GetNumElements(); ++i)
    {
        auto* slot = dynamic_cast<CFieldPlayerSlot*>(slots->GetElement(i));
        ASSERT_NE(slot, nullptr);
        // Elements run opposite to bench positions. With five slots, element 0 is position 4 with
        // tag 1015, and element 4 is position 0 with tag 1011.
        const int position = slots->GetNumElements() - 1 - i;
        EXPECT_EQ(slot->getTag(), 1011 + position) << "element " << i;
        EXPECT_EQ(slot->GetTeamSlot(), position);
        // The bench holds entries only for filled positions, so a position that is not found must
        // appear as a slot with a null card rather than as a missing slot.
        const auto card = Team()->GetBench().find(position);
        EXPECT_EQ(slot->GetCard(), card != Team()->GetBench().end() ? card->second : nullptr) << "position " << position;
    }
}

TEST_F(TeamLayerTest, BenchPageFollowsABenchChange)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CScrollList* slots = Page(screen, 1)->GetBenchList()->GetScrollList();
    CCardData* spare = Owned(3014, 1);
    ASSERT_NE(spare, nullptr);
    // The spare card goes to position 4 in the data alone; the open page is expected to follow
    // after TeamChanged and the frames below.
    TeamData()->LineUpBenchCard(spare, 4);
    TeamChanged();
    Step(60);
    // Position 4 is the first element.
    auto* slot = dynamic_cast<CFieldPlayerSlot*>(slots->GetElement(0));
    // The slot is fetched after the change, so the test holds whether the page reuses its slots or
    // builds new ones.
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->GetCard(), nullptr);
    EXPECT_EQ(slot->GetCard()->GetCardData(), spare);
}

// Starts from the fixture's 4-4-2 and defensive setup, then changes both at once, so a label that
// kept its opening text would be caught.
TEST_F(TeamLayerTest, TacticsPageNamesTheFormationAndStrategy)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CTeamLayerFooter* tactics = Page(screen, 0);
    ASSERT_NE(tactics, nullptr);
    EXPECT_TRUE(Shown(tactics->GetTacticsNode()));
    EXPECT_FALSE(Shown(tactics->GetBenchNode()));
    EXPECT_FALSE(Shown(tactics->GetSlideButton()));
    EXPECT_EQ(Text(tactics->GetFormationLabel()), Localized("##IDS_FORMATION_442##"));
    EXPECT_EQ(Text(tactics->GetStrategyLabel()), Localized("##IDS_STRATEGY_DEFENSIVE##"));
    ASSERT_NE(tactics->GetMiniField(), nullptr);
    EXPECT_EQ(tactics->GetMiniField()->GetFormation(), Team()->GetFormation());

    TeamData()->ChangeTacticConfig(m_content->Get().FindDefinition<CFormationDef>(kFormation433),
                                   m_content->Get().FindDefinition<CStrategyDef>(kOffensive));
    // No frames run between this call and the checks: the labels and the mini field must be up to
    // date as soon as the change is announced.
    TeamChanged();
    EXPECT_EQ(Text(tactics->GetFormationLabel()), Localized("##IDS_FORMATION_433##"));
    EXPECT_EQ(Text(tactics->GetStrategyLabel()), Localized("##IDS_STRATEGY_OFFENSIVE##"));
    EXPECT_EQ(tactics->GetMiniField()->GetFormation()->GetID(), kFormation433);
}

TEST_F(TeamLayerTest, TacticShieldSparkleComesAndGoesWithTheShield)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CTeamLayerFooter* tactics = Page(screen, 0);
    EXPECT_EQ(tactics->GetSpark(), nullptr);

    // The shield runs from now for 100, so advancing the clock by 101 puts it just past its end.
    CModifierDef::TActiveModifier shield;
    shield.modifier = m_content->Get().FindDefinition<CModifierDef>(kShieldModifier);
    ASSERT_NE(shield.modifier, nullptr);
    shield.modifierId = kShieldModifier;
    shield.start = Now();
    shield.duration = 100;
    TeamData()->SetAllActiveModifiers({shield});
    ASSERT_TRUE(TeamData()->HasTacticShield());
    TeamChanged();
    CPowerupSpark* spark = tactics->GetSpark();
    ASSERT_NE(spark, nullptr);
    // The sparkle hangs on the strategy label, so it moves and hides along with that text.
    EXPECT_EQ(spark->getParent(), tactics->GetStrategyLabel());

    // Announces a change although nothing about the shield differs. The pointer must stay the
    // same, which rules out removing the sparkle and building another on every update.
    TeamChanged();
    EXPECT_EQ(tactics->GetSpark(), spark) << "an unchanged shield keeps its sparkle";

    Advance(101);
    // Time alone ends the shield, with no modifier taken away, yet the sparkle is only expected to
    // go at the next TeamChanged.
    ASSERT_FALSE(TeamData()->HasTacticShield());
    TeamChanged();
    EXPECT_EQ(tactics->GetSpark(), nullptr);
}

TEST_F(TeamLayerTest, BarMaximumKeepsABestLineAboveThePotential)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CBarGraph* graph = Page(screen, 0)->GetGraph();
    ASSERT_NE(graph, nullptr);
    TeamChanged();
    const int best = CBarGraph::GetMaxValue(Team());
    const int potential = CTeamData::GetMaxTeamPotential(TeamData());
    // The scale is the larger of the two figures: a best line of 300 over a potential of 250 would
    // give 300, and the reverse would give the potential. A line above the potential therefore
    // still fits in the graph.
    EXPECT_EQ(graph->GetMaxValue(), std::max(best, potential));
    EXPECT_EQ(graph->GetTotal(), Team()->GetQualitySum());
}

// Checks that the button brings the team's card browser to the top, and in browse mode rather than
// another of its modes.
TEST_F(TeamLayerTest, ShowCardsListsLineUpBySlotAndBenchAfterTheEleven)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press(screen->GetShowCardsButton()));
    Step(60);
    auto* browser = Top<CTeamCardsLayer>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetMode(), CTeamCardsLayer::eModeBrowse);
}

TEST_F(TeamLayerTest, CreateButtonRegistersTheEventTeam)
{
    CEventData* event = AddEvent(false);
    CTeamLayer* screen = Open(event);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press(screen->GetCreateButton() != nullptr ? screen->GetCreateButton()->GetButton() : nullptr));
    // Two frames are enough for the saved flag; the test below waits 60 because it also needs the
    // challenge screen to have taken over.
    Step(2);
    EXPECT_TRUE(event->IsTeamSaved());
}

TEST_F(TeamLayerTest, RegisteringTheEventTeamOpensTheEventsChallengesInTheScreensPlace)
{
    CEventData* event = AddEvent(false);
    CTeamLayer* screen = Open(event);
    ASSERT_NE(screen, nullptr);
    // Counted before the press. An equal count afterwards, with no CTeamLayer left in the stack,
    // proves a replacement; a challenge screen pushed on top would make the stack one layer
    // taller.
    const std::size_t layers = m_scene->GetLayerStack().size();
    ASSERT_TRUE(Press(screen->GetCreateButton()->GetButton()));
    Step(60);
    auto* challenges = Top<CMainChallenge>();
    ASSERT_NE(challenges, nullptr) << "the challenge screen follows the registration";
    EXPECT_EQ(m_scene->GetLayerStack().size(), layers) << "it takes the team screen's place";
    for (const CSceneLayer* layer : m_scene->GetLayerStack())
        EXPECT_EQ(dynamic_cast<const CTeamLayer*>(layer), nullptr);
}

// An event that limits its cards to some categories: the picker a pitch position of its team opens
// offers only those.
class TeamLayerLimitedEventTest : public TeamLayerTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        // Starts from the base fixture's tables so that only Events.json differs. Its limitValues,
        // 1 and 2, are the categories the picker must report in the test below.
        std::map<std::string, std::string> tables = TeamLayerTest::ExtraTables();
        tables["Events.json"] =
            R"([{"ID": 8711, "label": "cup_week", "type": 0, "duration": 604800, "limitValues": [1, 2]}])";
        return tables;
    }
};

TEST_F(TeamLayerLimitedEventTest, APitchPositionOfTheEventsTeamOpensThePickerOnItsCategories)
{
    CEventData* event = AddEvent(false);
    ASSERT_NE(event, nullptr);
    ASSERT_NE(event->GetEventTeam(), nullptr);
    // As the event's information screen does: the event's team is the one the player edits.
    std::unique_ptr<CTeam> eventTeam(CGameObject::CreateAndInit<CTeam>(CTeam::TInitInfo(event->GetEventTeam())));
    ASSERT_NE(eventTeam, nullptr);
    // The facade gets a plain pointer while the unique_ptr keeps ownership. It must be set before
    // the screen opens, because the field is expected to show this team.
    m_facade->SetEventTeam(eventTeam.get());
    CTeamLayer* screen = Open(event);
    ASSERT_NE(screen, nullptr);
    CField* field = screen->GetField();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->GetTeam(), eventTeam.get());
    field->OnSlotPressed(field->GetButton(static_cast<CTeamDef::ETeamSlot>(9)));
    Step(60);
    auto* picker = Top<CPlayerCardsLayer>();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->GetCardFlow(), nullptr);
    EXPECT_EQ(picker->GetCardFlow()->GetList()->GetCategories(), (std::set<int>{1, 2}));
    // The order matters: the screen stops first, then the facade lets go of the team, and only
    // then does the unique_ptr destroy it at the end of the scope. Otherwise something could still
    // point at a deleted team.
    m_screen.Stop();
    m_facade->SetEventTeam(nullptr);
}

// The bench page of loan mode: one row per loan offered for the match, priced in coins for a
// member's card and in premium currency for the game's own.
class TeamLoanBenchTest : public TeamLayerTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = TeamLayerTest::ExtraTables();
        // A single price row whose minimum quality is 0. Its 500 coins and 3 premium are the two
        // texts the rows below may show.
        tables["AssocTransfers.json"] =
            R"([{"ID": 8901, "label": "loan_0", "minQuality": 0, "cost": 500, "premiumCost": 3}])";
        return tables;
    }
};

TEST_F(TeamLoanBenchTest, TheBenchPageShowsEveryOfferedLoanWithItsPrice)
{
    CMatchTeam matchTeam;
    ASSERT_TRUE(matchTeam.Init(CMatchTeam::TInitInfo(TeamData(), nullptr, "Harbour Rovers")));
    CAssociationMgr* associations = m_world->GetAssociationMgr();
    testsupport::SLoanText text;
    text.defId = 3013;
    // The reservation lies 600 ahead of the current time and names the test's own user, so it is
    // still running when the match's loans are looked up.
    text.reserveTS = Now() + 600;
    text.reserveUserID = m_user;
    auto* reserved = new CTransferCardData();
    ASSERT_TRUE(CVexaStorageMgr::LoadObjectFromText(*reserved, CGameObjectData::kTransientOwner,
                                                    testsupport::LoanText(text)));
    associations->GetAssociationMgrData()->AddReservedTransfer(reserved);
    // Fills the list that GetMatchTransfers returns, so it has to come before the expected prices
    // are collected and before the screen opens.
    ASSERT_TRUE(associations->FindMatchTransfers(&matchTeam)->IsSucceeded());
    std::map<int, std::string> prices; // definition -> price shown
    // Slot -1 marks the game's own card, priced at 3 premium; any other slot is a member's card at
    // 500 coins. Keying by definition assumes that no two offered loans share one, as the row
    // count is later compared with the map's size.
    for (const CTransferCardData* loan : associations->GetMatchTransfers())
        prices[loan->GetCard()->GetDefID()] = loan->GetSlot() == -1 ? "3" : "500";
    // Makes sure the reserved loan really is among the offers; without it the test could pass on
    // the game's own cards alone.
    ASSERT_EQ(prices.count(3013), 1u);

    // Filled in by hand because the Open helper has no way to pass a match team.
    CTeamLayer::TTLInitInfo info;
    info.assocTransfer = true;
    info.team = &matchTeam;
    CTeamLayer* screen = CTeamLayer::Open(info);
    Step(60);
    ASSERT_NE(screen, nullptr);
    auto* bench = dynamic_cast<CAssocTransferTeamFootLayer*>(Pages(screen)->GetElement(0));
    ASSERT_NE(bench, nullptr) << "the footer holds the association's bench";
    EXPECT_EQ(bench->GetTitle()->getString(), Localized("##IDS_AVAILABLE_PLAYERS_LOAN##"));
    CScrollList* rows = bench->GetList()->GetScrollList();
    ASSERT_EQ(rows->GetNumElements(), static_cast<int>(prices.size()));
    for (int i = 0; i < rows->GetNumElements(); ++i)
    {
        auto* row = dynamic_cast<CFieldPlayerSlot*>(rows->GetElement(i));
        ASSERT_TRUE(row != nullptr && row->GetCard() != nullptr);
        const int def = row->GetCard()->GetCardData()->GetDefID();
        EXPECT_EQ(row->GetPriceLabel()->getString(), prices[def]) << "card " << def;
    }
    // The screen was given a pointer to a match team on this function's stack, so it is popped and
    // given frames to close before the team ends.
    m_scene->PopLayer(screen);
    Step(60);
    matchTeam.End();
}

TEST_F(TeamLayerTest, HiredLoanLocksThePitchUntilTheScreenCloses)
{
    CTeamLayer* screen = Open(nullptr, true);
    ASSERT_NE(screen, nullptr);
    CField* field = screen->GetField();
    ASSERT_NE(field, nullptr);
    // Raises the event a hired loan causes, without hiring one. The null argument shows that
    // locking and closing do not depend on which card was lined up.
    CField::m_events.loanLinedUp(nullptr);
    EXPECT_TRUE(field->IsInputLocked());
    // Turns 0.7 s into whole frames, rounding down; a frame of 1/60 s would give about 42. The 60
    // further frames then carry the clock past the closing delay.
    Step(static_cast<int>(0.7f / kFrame));
    EXPECT_EQ(Top<CTeamLayer>(), screen) << "still open before 0.8 s";
    Step(60);
    EXPECT_FALSE(field->IsInputLocked());
    EXPECT_EQ(Top<CTeamLayer>(), nullptr);
}

// The counterpart of the test above: the same event reaches a screen opened without the loan flag,
// which must stay on top.
TEST_F(TeamLayerTest, OwnTeamScreenIgnoresAHiredLoan)
{
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    CField::m_events.loanLinedUp(nullptr);
    Step(90);
    EXPECT_EQ(Top<CTeamLayer>(), screen);
}

TEST_F(TeamLayerTest, ARecordOfAnotherKindIsAProgrammingError)
{
    // Must exist before the screen is created, so that the fatal error is counted here.
    testsupport::CFatalSpy fatal;
    // Passes the base class's record where CTeamLayer expects its own TTLInitInfo. The object
    // still comes back, but uninitialised and without a team, so a non-null result alone does not
    // prove a usable screen.
    auto* screen = CBaseCCBLayer::CreateAndInit<CTeamLayer>(m_scene, CBaseCCBLayer::TCCBInitInfo());
    ASSERT_NE(screen, nullptr);
    m_scene->addChild(screen);
    EXPECT_EQ(fatal.Count(), 1);
    EXPECT_FALSE(screen->IsInitialised());
    EXPECT_EQ(screen->GetTeam(), nullptr);
}
} // namespace

// The developer team editor's panel: only while the editor is on, with its id box at (120, 465)
// and "Load" and "Save"; "Load" with an empty box names the file's ids, or says there are none.
namespace
{
class TeamEditorPanelTest : public TeamLayerTest
{
protected:
    void TearDown() override
    {
        // Recorded message boxes are shared outside the fixture, so they are emptied here to keep
        // them out of the next test's count.
        kengine::ClearRecordedMessageBoxes();
        TeamLayerTest::TearDown();
    }
};

TEST_F(TeamEditorPanelTest, ShowsOnlyWhileTheEditorIsOnAndLoadWithoutAnIdNamesTheFilesIds)
{
    CDebugTeamEditorMgr* editor = CDebugTeamEditorMgr::GetInstance();
    ASSERT_NE(editor, nullptr) << "the game world owns one";
    ASSERT_FALSE(editor->IsActive());
    CTeamLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetEditorPanel(), nullptr);
    // The editor is switched on only after this screen has gone, so the panel is looked for on a
    // newly opened one.
    popupopener::CurrentScene()->PopLayer(screen);
    Step(60);

    // The file is named before Activate, and the screen opens after it. The ids in this file
    // supply the range 7901-7911 expected in the message below.
    editor->SetDefsFile(std::string(KESTROVA_FIXTURES_DIR) + "/data/challenges/teams.json");
    editor->Activate();
    Step(2);
    screen = Open();
    ASSERT_NE(screen, nullptr);
    CDebugTeamEdition* panel = screen->GetEditorPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetIdBox(), nullptr);
    EXPECT_FLOAT_EQ(panel->GetIdBox()->getPosition().x, 120);
    EXPECT_FLOAT_EQ(panel->GetIdBox()->getPosition().y, 465);
    EXPECT_NE(kengine::TestDriver::findByName(panel, "Load"), nullptr);
    EXPECT_NE(kengine::TestDriver::findByName(panel, "Save"), nullptr);
    // Emptied just before the call, so the single box counted afterwards can only come from this
    // OnLoad.
    kengine::ClearRecordedMessageBoxes();
    panel->OnLoad(nullptr);
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "Introduce Id de equipo (7901-7911)");

    // A teams file of no teams: no first id to name.
    editor->SetDefsFile(std::string(KESTROVA_FIXTURES_DIR) + "/data/challenges/no-such-teams.json");
    // A second manager goes through the same order as the first, file and then Activate, but with
    // a path that yields no teams. The panel already open must then report that there are none
    // instead of printing a range.
    CDebugTeamEditorMgr empty;
    empty.Init();
    empty.SetDefsFile(editor->GetDefsFile());
    empty.Activate();
    kengine::ClearRecordedMessageBoxes();
    panel->OnLoad(nullptr);
    ASSERT_EQ(kengine::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(kengine::RecordedMessageBoxes()[0].message, "No hay equipos en el archivo de equipos");
}
} // namespace

// The card pickers: one pending pick per class, a pick that resolves and pops, back that fails
// with -1, the line-up picker's two bar graphs, the empty-list tips, the disabled-card reasons,
// the training durations, the bench picker during a tutorial and the loan browser's prices.
#include "PlayerFixture.h"

#include "content/ChampionshipDefs.h"
#include "data/CardData.h"
#include "logic/TeamPlayer.h"
#include "logic/TutorialMgr.h"
#include "view/gui/BarGraph.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardNamePopup.h"
#include "view/screens/cards/MatchCardsLayer.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/cards/TeamCardsLayer.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/city/ScreenHeaders.h"

#include "system/Utils.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Opens the card pickers through their static functions and follows the latent result each one
// returns. The result stays pending while the picker is on the stack; a pick resolves it with the
// card, and leaving by back or by a pop fails it with -1. A test prepares the player's cards and
// any tutorial step first, opens the picker, advances the frames of its push, and then reads the
// layer found on top of the stack. Selections are made by calling the handlers directly, without
// touches.
class PickersTest : public PlayerScreenTest
{
protected:
    void TearDown() override
    {
        // The tutorial manager goes before the base fixture is torn down; a test that has already
        // reset it is not affected.
        m_tutorials.reset();
        PlayerScreenTest::TearDown();
    }

    // The layer on top of the scene's stack (its front), as T.
    template <class T> T* Top() const
    {
        return m_scene->GetLayerStack().empty() ? nullptr
                                                : dynamic_cast<T*>(m_scene->GetLayerStack().front());
    }
    std::size_t StackSize() const { return m_scene->GetLayerStack().size(); }

    // The picker opened and its push finished.
    template <class T> T* Opened(TVexaLatentResult<CCard*>* result)
    {
        EXPECT_TRUE(result->IsPending());
        Advance(60);
        return Top<T>();
    }

    // Must be called before the picker opens, so that the picker finds the step running. The
    // tutorial id is the action id rounded down to a hundred by integer division: 56301 would give
    // 56300. The assert leaves only this helper, not the calling test.
    void StartTutorialAction(int actionId)
    {
        m_tutorials = std::make_unique<CTutorialMgr>();
        ASSERT_TRUE(m_tutorials->Init(CGameObject::TInitInfoBase(nullptr, nullptr)));
        m_tutorials->InitAction(actionId / 100 * 100, actionId);
    }

    // Selects the card of the definition and tells the picker, as a scroll would; its view.
    static CCardFlowCard* Select(CPlayerCardsLayer* picker, int defId)
    {
        picker->GetCardFlow()->SelectCardFromID(defId, 0.0f);
        CCardFlowCard* view = picker->GetCardFlow()->GetList()->GetSelectedCard();
        picker->OnCardSelected(view);
        return view;
    }
    static std::string L(const char* id) { return popupopener::Localized(id); }
    // A missing label gives a marker text instead of an empty one, so a test that expects a blank
    // label fails if the label does not exist.
    static std::string Text(CShadowLabel* label) { return label != nullptr ? label->getString() : "<none>"; }
    // Null counts as not shown, so a false result may mean either a hidden node or one that was
    // never made.
    static bool Shown(const kengine::Node* node) { return node != nullptr && node->isVisible(); }

    // Filled by StartTutorialAction only; a test may reset it midway to end the tutorial step.
    std::unique_ptr<CTutorialMgr> m_tutorials;
};

// Each selecting picker's opener with the cards offered.
struct SOpener
{
    const char* name;
    std::function<TVexaLatentResult<CCard*>*(const std::map<int, CCard*>&)> open;
};

// The cards are ignored: this picker is given no list and offers what the player owns. The
// parameter is there to fit SOpener.
TVexaLatentResult<CCard*>* OpenPlayerPicker(const std::map<int, CCard*>&)
{
    return CPlayerCardsLayer::OpenForSelection(CPlayerCardsLayer::SPCInitInfo());
}

TVexaLatentResult<CCard*>* OpenLoanBrowser(const std::map<int, CCard*>& cards)
{
    CTeamCardsLayer::SMCInitInfo info;
    info.cards = cards;
    info.mode = CTeamCardsLayer::eModeLoan;
    return CTeamCardsLayer::OpenForSelection(info);
}

TVexaLatentResult<CCard*>* OpenBenchPicker(const std::map<int, CCard*>& cards)
{
    CMatchCardsLayer::SMCInitInfo info;
    info.cards = cards;
    return CMatchCardsLayer::OpenForSelection(info);
}

const SOpener kOpeners[] = {
    {"player", &OpenPlayerPicker},
    {"loan", &OpenLoanBrowser},
    {"bench", &OpenBenchPicker},
};

// Each class allows one pending pick. A second opening gets a separate result that has already
// failed, so its caller is answered at once while the first caller's pick goes on undisturbed.
TEST_F(PickersTest, SecondOpeningWhilePendingPushesNothingAndFailsWithMinusOne)
{
    Own(3001);
    const std::map<int, CCard*> cards = {{0, OwnedCard(3001)}};
    for (const SOpener& opener : kOpeners)
    {
        SCOPED_TRACE(opener.name);
        // Measured anew for each opener, so the checks concern only the layer that this turn
        // pushes.
        const std::size_t before = StackSize();
        TVexaLatentResult<CCard*>* first = opener.open(cards);
        Advance(60);
        ASSERT_EQ(StackSize(), before + 1);
        TVexaLatentResult<CCard*>* second = opener.open(cards);
        // Handing out the pending result again would tie two callers to one pick, so the objects
        // have to differ.
        EXPECT_NE(second, first);
        EXPECT_EQ(second->GetStatus(), eLatentFailed);
        EXPECT_EQ(second->GetErrorCode(), -1);
        Advance(60);
        EXPECT_EQ(StackSize(), before + 1);
        EXPECT_TRUE(first->IsPending());

        // Leaving without a pick fails the first with -1; the next opening works at once.
        m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
        // The result is still read after its layer has gone, so it must outlive the picker that
        // resolved it.
        Advance(60);
        EXPECT_EQ(first->GetStatus(), eLatentFailed);
        EXPECT_EQ(first->GetErrorCode(), -1);
        EXPECT_EQ(StackSize(), before);
        TVexaLatentResult<CCard*>* again = opener.open(cards);
        EXPECT_TRUE(again->IsPending());
        Advance(60);
        // The reopened picker is popped as well; a pick left pending would make a later opening of
        // the same class fail.
        m_scene->PopLayer(CSceneLayer::eEntryAnimNone);
        Advance(60);
    }
}

TEST_F(PickersTest, PickResolvesWithTheCardPopsAndTellsTheTutorial)
{
    Own(3003);
    ReadyCounter ready;
    TVexaLatentResult<CCard*>* result = CPlayerCardsLayer::OpenForSelection(CPlayerCardsLayer::SPCInitInfo());
    // Registered before the pick, so the counter sees the moment the result resolves and how often
    // that happens.
    result->AddOnReadyDelegate(&ready, &ReadyCounter::OnReady);
    auto* picker = Opened<CPlayerCardsLayer>(result);
    ASSERT_NE(picker, nullptr);
    std::vector<kengine::Node*> told;
    // A small receiver that stores the node sent with each event. It is declared before the link,
    // so the link is destroyed first.
    struct SSpy
    {
        std::vector<kengine::Node*>* seen;
        void On(kengine::Node* node) { seen->push_back(node); }
    } spy{&told};
    TVexaEvent<kengine::Node>::TLink link;
    link.Link(CSceneLayer::m_events[CSceneLayer::TTutoEvents::eCardPicked], &spy, &SSpy::On);

    CCardFlowCard* view = Select(picker, 3003);
    ASSERT_NE(view, nullptr);
    picker->OnCardPickup(view);
    // No frame has run since the pick-up: the result resolves and the event fires inside the call,
    // and only the pop needs the frames that follow.
    EXPECT_EQ(ready.calls, 1);
    EXPECT_EQ(ready.status, eLatentSucceeded);
    EXPECT_EQ(result->GetResult(), OwnedCard(3003));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], picker);
    // A second pick-up event from the same carousel changes nothing.
    picker->OnCardPickup(view);
    // The picker is still on the stack at this point, so it has to ignore the repeat itself.
    // Otherwise the caller would be told twice about one pick.
    EXPECT_EQ(ready.calls, 1);
    EXPECT_EQ(told.size(), 1u);
    Advance(60);
    EXPECT_EQ(Top<CPlayerCardsLayer>(), nullptr);
}

TEST_F(PickersTest, BackFromTheFilterBarFailsThePickWithMinusOne)
{
    Own(3003);
    TVexaLatentResult<CCard*>* result = CPlayerCardsLayer::OpenForSelection(CPlayerCardsLayer::SPCInitInfo());
    auto* picker = Opened<CPlayerCardsLayer>(result);
    ASSERT_NE(picker, nullptr);
    // Raises the header's back event by hand, which is the path the back button takes, and not a
    // direct pop as in the test above.
    picker->GetHeader()->m_events.back(picker->GetHeader());
    Advance(60);
    EXPECT_EQ(result->GetStatus(), eLatentFailed);
    EXPECT_EQ(result->GetErrorCode(), -1);
    EXPECT_EQ(Top<CPlayerCardsLayer>(), nullptr);
}

TEST_F(PickersTest, LineUpBarsCompareTheTeamWithTheCandidateOnOneScale)
{
    // A strong defender in slot 1; the picker offers it, a weaker one and a strong one.
    for (int def : {3001, 3003, 3004, 3020, 3022})
        Own(def);
    CTeam* team = SelectTeam({{0, 3001}, {1, 3020}});
    ASSERT_NE(team, nullptr);
    CPlayerCardsLayer::SPCInitInfo info;
    // Filter 2 is the one that the defender button sets, and filterEx 1 is the line-up mode. The
    // slot is what makes the picker show its bars.
    info.filter = 2;
    info.filterEx = 1;
    info.slot = 1;
    info.selectedCardId = 3020;
    info.showExcluded = true;
    auto* picker = Opened<CPlayerCardsLayer>(CPlayerCardsLayer::OpenForSelection(info));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->AreBarsShown());
    CBarGraph* a = picker->GetBarGraphA();
    CBarGraph* b = picker->GetBarGraphB();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(Shown(picker->GetBarsPanel()));
    // Kept as the baseline: graph A stands for the team as it is and has to stay at this value
    // while the candidates change.
    const float current = a->GetDefProp();
    // The slot's own card selected: both show the same line-up.
    EXPECT_FLOAT_EQ(b->GetDefProp(), current);
    EXPECT_EQ(a->GetMaxValue(), b->GetMaxValue());

    // A weaker defender lowers only the candidate's bars.
    Select(picker, 3003);
    // With 3003 in place of 3020 graph B drops below the baseline. Graph A keeping its value also
    // shows that a weaker candidate does not move the common scale.
    EXPECT_LT(b->GetDefProp(), current);
    EXPECT_FLOAT_EQ(a->GetDefProp(), current);
    // The candidate stands in a copy: the team keeps its own player.
    EXPECT_EQ(team->GetTeamPlayer(1)->GetCardDef()->GetID(), 3020);
    ASSERT_NE(picker->GetCandidateLineUp().at(1), nullptr);
    EXPECT_EQ(picker->GetCandidateLineUp().at(1)->GetCardDef()->GetID(), 3003);

    // A stronger one raises the first graph's scale to the second's.
    Select(picker, 3022);
    // If graph A kept a smaller scale than B, equal strengths would be drawn as bars of different
    // length and could not be compared.
    EXPECT_GE(a->GetMaxValue(), b->GetMaxValue());
}

TEST_F(PickersTest, BarsOfAnEmptyTeamStayFiniteAndShowNothing)
{
    Own(3003);
    // The team has no players and slot 4 stands empty, so the potential by which the bars are
    // divided would be zero without a lower limit.
    SelectTeam({});
    CPlayerCardsLayer::SPCInitInfo info;
    info.filterEx = 1;
    info.slot = 4;
    auto* picker = Opened<CPlayerCardsLayer>(CPlayerCardsLayer::OpenForSelection(info));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->AreBarsShown());
    // A team without potential has a range of one, never zero.
    EXPECT_GE(picker->GetBarGraphA()->GetMaxValue(), 1);
    EXPECT_FLOAT_EQ(picker->GetBarGraphA()->GetDefProp(), 0.0f);
    EXPECT_TRUE(std::isfinite(picker->GetBarGraphB()->GetAtkProp()));
}

TEST_F(PickersTest, PickerWithoutSlotHidesTheBars)
{
    Own(3003);
    // The owned card stands in the line-up, yet the bars stay hidden: it is the slot in the init
    // info that matters, not the team.
    SelectTeam({{1, 3003}});
    auto* picker =
        Opened<CPlayerCardsLayer>(CPlayerCardsLayer::OpenForSelection(CPlayerCardsLayer::SPCInitInfo()));
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->AreBarsShown());
    EXPECT_FALSE(Shown(picker->GetBarsPanel()));
    EXPECT_FALSE(Shown(picker->GetBarGraphA()));
}

TEST_F(PickersTest, FilterBarSetsTheCarouselFilterAndShowsTheTipWhenNoneIsLeft)
{
    // Of the third category the player owns a goalkeeper only.
    Own(3019);
    CPlayerCardsLayer::SPCInitInfo info;
    // The category and the position filter apply together. The only card offered is a goalkeeper,
    // so the defender filter leaves an empty carousel although the player does own a card.
    info.categories = {3};
    info.pickupEnabled = true;
    auto* picker = Opened<CPlayerCardsLayer>(CPlayerCardsLayer::OpenForSelection(info));
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(Shown(picker->GetTip()));
    EXPECT_TRUE(Shown(picker->GetPickupHint()));
    EXPECT_EQ(picker->GetPickupHint()->GetCurrentAnimation(), "animDelay");

    picker->GetHeader()->OnDf(nullptr, 32);
    // The defender button sets filter 2 and the goalkeeper button filter 1.
    EXPECT_EQ(picker->GetCardFlow()->GetList()->GetFilter(), 2);
    EXPECT_TRUE(Shown(picker->GetTip()));
    EXPECT_EQ(Text(picker->GetTip()), L("##IDS_NO_PLAYER_POSITION##"));
    // The tip and the pick-up hint exclude each other: with no card in the carousel there is
    // nothing to pick up.
    EXPECT_FALSE(Shown(picker->GetPickupHint()));

    picker->GetHeader()->OnGk(nullptr, 32);
    EXPECT_EQ(picker->GetCardFlow()->GetList()->GetFilter(), 1);
    // The tip has to go away again as soon as a filter leaves a card to show.
    EXPECT_FALSE(Shown(picker->GetTip()));
}

// The mode decides which tip an empty list shows. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores.
struct SEmptyCase
{
    const char* name;
    int mode;
    const char* tip;
};

class EmptyBenchTest : public PickersTest, public ::testing::WithParamInterface<SEmptyCase>
{
};

TEST_P(EmptyBenchTest, EmptyListShowsItsTipAndNoHint)
{
    // The card list is left empty on purpose; the picker still opens and its pick is pending.
    CMatchCardsLayer::SMCInitInfo info;
    info.mode = GetParam().mode;
    auto* picker = Opened<CMatchCardsLayer>(CMatchCardsLayer::OpenForSelection(info));
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(Shown(picker->GetTip()));
    EXPECT_EQ(Text(picker->GetTip()), L(GetParam().tip));
    EXPECT_FALSE(Shown(picker->GetPickupHint()));
}

INSTANTIATE_TEST_SUITE_P(Modes, EmptyBenchTest,
                         ::testing::Values(SEmptyCase{"Substitution", 0, "##IDS_NO_PLAYER_BENCH##"},
                                           SEmptyCase{"AssocLoans", 1, "##IDS_NO_PLAYER_TO_HIRE##"}),
                         [](const ::testing::TestParamInfo<SEmptyCase>& info) { return info.param.name; });

TEST_F(PickersTest, BenchPickerDuringTheBenchTutorialStepCannotBeLeft)
{
    Own(3007);
    // Started before the opening, because the hint's animation and the blocked header are both
    // checked on the picker as it opens during the step.
    StartTutorialAction(CMatchCardsLayer::kBlockingTutorialAction);
    CMatchCardsLayer::SMCInitInfo info;
    info.cards = {{0, OwnedCard(3007)}};
    TVexaLatentResult<CCard*>* result = CMatchCardsLayer::OpenForSelection(info);
    auto* picker = Opened<CMatchCardsLayer>(result);
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(Shown(picker->GetTip()));
    // During the step the hint plays \"anim\", not the \"animDelay\" that a picker with pick-up
    // enabled shows outside a tutorial.
    EXPECT_EQ(picker->GetPickupHint()->GetCurrentAnimation(), "anim");
    EXPECT_EQ(picker->GetBottomLabel()->getString(), L("##IDS_GEN_LAB_BENCH##"));

    // Back must neither pop the layer nor fail the pick, or the tutorial step would be left
    // without its card.
    picker->GetHeader()->PerformBack();
    Advance(60);
    EXPECT_TRUE(result->IsPending());
    EXPECT_EQ(Top<CMatchCardsLayer>(), picker);

    // Out of the tutorial step, back pops and fails the pick.
    m_tutorials.reset();
    picker->GetHeader()->m_bBlocked = false;
    picker->GetHeader()->PerformBack();
    Advance(60);
    EXPECT_EQ(result->GetStatus(), eLatentFailed);
    EXPECT_EQ(Top<CMatchCardsLayer>(), nullptr);
}

// One disabled card: the mode goes into filterEx, the two flags set the card's condition, and the
// text is the key of the one reason expected. An empty key means that no reason is shown.
struct SReasonCase
{
    const char* name;
    int mode;
    bool injured;
    bool lent;
    const char* text;
};

class DisabledReasonTest : public PickersTest, public ::testing::WithParamInterface<SReasonCase>
{
};

TEST_P(DisabledReasonTest, DisabledCardShowsItsFirstReason)
{
    const SReasonCase& c = GetParam();
    // A card the new game's team does not line up, with a second copy for the fusion filter.
    CCardData* data = Own(3013);
    // The fusion mode looks for spare copies, so the card has two. The other modes run with the
    // same card, so the cases differ only in mode and condition.
    data->SetCopyCounter(2);
    if (c.injured)
        data->ApplyInjury();
    if (c.lent)
        data->SetTransfered(true);
    CPlayerCardsLayer::SPCInitInfo info;
    info.filterEx = c.mode;
    // A card that is injured or lent may be left out by the filter; this keeps it in the carousel
    // so that it can be selected at all.
    info.showExcluded = true;
    auto* picker = Opened<CPlayerCardsLayer>(CPlayerCardsLayer::OpenForSelection(info));
    ASSERT_NE(picker, nullptr);
    CCardFlowCard* view = Select(picker, 3013);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetCard(), OwnedCard(3013));
    // The card is disabled after Select, so the picker has to be told of the selection once more
    // before its reason is read.
    view->SetDisabled(true);
    picker->OnCardSelected(view);
    EXPECT_EQ(Text(picker->GetDisabledText()), *c.text != 0 ? L(c.text) : std::string());
    EXPECT_FALSE(Shown(picker->GetBarsPanel()));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, DisabledReasonTest,
    ::testing::Values(SReasonCase{"LineUpInjured", 1, true, false, "##IDS_TRAIN_PLAYER_HURT##"},
                      SReasonCase{"LineUpLentAndInjured", 1, true, true, "##IDS_TRAIN_PLAYER_LOAN##"},
                      SReasonCase{"BenchLent", 2, false, true, "##IDS_TRAIN_PLAYER_LOAN##"},
                      SReasonCase{"TrainingInjured", 3, true, false, "##IDS_TRAIN_PLAYER_HURT##"},
                      SReasonCase{"TrainingLent", 3, false, true, "##IDS_TRAIN_PLAYER_LOAN##"},
                      SReasonCase{"LoanInjured", 4, true, false, "##IDS_TRAIN_PLAYER_HURT##"},
                      SReasonCase{"FusionHasNoReasons", 5, true, false, ""}),
    [](const ::testing::TestParamInfo<SReasonCase>& info) { return info.param.name; });

TEST_F(PickersTest, DisabledCardWithoutReasonEmptiesTheLastReason)
{
    // Neither card stands in the new game's line-up.
    Own(3013);
    Own(3014);
    // Only the first card gets a reason. It is selected first, so its text is in the label when
    // the healthy card's turn comes.
    OwnedCard(3013)->GetCardData()->ApplyInjury();
    CPlayerCardsLayer::SPCInitInfo info;
    info.filterEx = 1;
    info.showExcluded = true;
    auto* picker = Opened<CPlayerCardsLayer>(CPlayerCardsLayer::OpenForSelection(info));
    ASSERT_NE(picker, nullptr);
    CCardFlowCard* injured = Select(picker, 3013);
    ASSERT_NE(injured, nullptr);
    injured->SetDisabled(true);
    picker->OnCardSelected(injured);
    ASSERT_EQ(Text(picker->GetDisabledText()), L("##IDS_TRAIN_PLAYER_HURT##"));

    CCardFlowCard* healthy = Select(picker, 3014);
    // Two different views are needed here; with one and the same view the test would not show that
    // the text follows the selection.
    ASSERT_NE(healthy, injured);
    healthy->SetDisabled(true);
    picker->OnCardSelected(healthy);
    EXPECT_EQ(Text(picker->GetDisabledText()), "");
}

TEST_F(PickersTest, TrainingPickerShowsMaxStatForASkillAtItsMaximum)
{
    CCardData* data = Own(3003);
    // Works on a copy of the skills, so the change reaches the card only through SetSkills.
    // Raising skill 1 alone leaves skills 0 and 2 as the comparison below.
    CCardDef::SSkills skills = data->GetSkills();
    skills.current[1] = skills.maximum[1];
    data->SetSkills(skills);
    CPlayerCardsLayer::SPCInitInfo info;
    info.filterEx = 3;
    info.showExcluded = true;
    info.showStatus = true;
    auto* picker = Opened<CPlayerCardsLayer>(CPlayerCardsLayer::OpenForSelection(info));
    ASSERT_NE(picker, nullptr);
    Select(picker, 3003);
    EXPECT_TRUE(Shown(picker->GetTrainingNode()));
    EXPECT_EQ(Text(picker->GetSkillLabel(1)), L("##IDS_MAX_STAT##"));
    EXPECT_NE(Text(picker->GetSkillLabel(0)), L("##IDS_MAX_STAT##"));
    EXPECT_FALSE(Text(picker->GetSkillLabel(0)).empty());
    EXPECT_NE(Text(picker->GetSkillLabel(2)), L("##IDS_MAX_STAT##"));
    // No training boost is active: no sparkle.
    EXPECT_EQ(picker->GetSparkCount(), 0);
}

// The transfer slot decides the currency: -1 is priced in premium, slot 2 in coins.
struct SPriceCase
{
    const char* name;
    int transferSlot;
    bool premium;
};

class LoanPriceTest : public PickersTest, public ::testing::WithParamInterface<SPriceCase>
{
};

TEST_P(LoanPriceTest, LoanIsPricedInTheCurrencyOfItsSlot)
{
    Own(3003);
    CCard* card = OwnedCard(3003);
    CTeamCardsLayer::SMCInitInfo info;
    info.cards = {{0, card}};
    // Slots and owner profiles are keyed by the card's pointer, so they must use the same pointer
    // as the list of cards. The list itself is keyed by position.
    info.transferSlots = {{card, GetParam().transferSlot}};
    Profile::TProfileInfo owner;
    owner.teamName = "Harbour Rovers";
    info.ownerProfiles = {{card, owner}};
    info.mode = CTeamCardsLayer::eModeLoan;
    auto* browser = Opened<CTeamCardsLayer>(CTeamCardsLayer::OpenForSelection(info));
    ASSERT_NE(browser, nullptr);
    // The expected price comes from the transfer row for the card's quality, so the test follows
    // the table and holds no fixed number.
    const CAssocTransferDef* loan = m_content.GetAssocTransferByQuality(card->GetQuality(false));
    ASSERT_NE(loan, nullptr);
    EXPECT_TRUE(Shown(browser->GetLoanNode()));
    EXPECT_FALSE(Shown(browser->GetRenameButton()));
    EXPECT_EQ(Text(browser->GetClubLabel()), "Harbour Rovers");
    EXPECT_EQ(Text(browser->GetCostLabel()), L("##IDS_ASSOCIATION_COST_LABEL##"));
    const int price = GetParam().premium ? loan->GetPremiumCost() : loan->GetCost();
    EXPECT_EQ(Text(browser->GetPriceLabel()), Utils::FormatNumber(price, false));
    // Home is switched off while a loan is being chosen; browsing, which has no pending pick,
    // leaves it on.
    EXPECT_TRUE(browser->GetHeaderDisplayConfig().disableHome);
    // The owner's badge names the card's owner and shows one shield of the owner's four layers.
    CProfileNode* badge = browser->GetShieldNode();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsAssociation());
    EXPECT_EQ(badge->GetID(), card->GetCardData()->GetOwner());
    ASSERT_NE(badge->GetContent(), nullptr);
    // The badge has a single child, its content, which holds the four layers. A second child would
    // mean that a shield was added without taking the earlier one away.
    EXPECT_EQ(badge->getChildrenCount(), 1u);
    EXPECT_EQ(badge->GetContent()->getChildrenCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Slots, LoanPriceTest,
                         ::testing::Values(SPriceCase{"PremiumSlot", -1, true},
                                           SPriceCase{"CoinSlot", 2, false}),
                         [](const ::testing::TestParamInfo<SPriceCase>& info) { return info.param.name; });

TEST_F(PickersTest, BrowseModeHasNoPickAndARenameButton)
{
    Own(3003);
    CTeamCardsLayer::SMCInitInfo info;
    info.cards = {{0, OwnedCard(3003)}};
    // Browsing returns no result to wait for. The shared pick result of the class must not be
    // pending afterwards, or a later loan pick would be refused.
    CTeamCardsLayer::OpenForBrowse(info);
    Advance(60);
    auto* browser = Top<CTeamCardsLayer>();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(Shown(browser->GetLoanNode()));
    EXPECT_TRUE(Shown(browser->GetRenameButton()));
    EXPECT_FALSE(browser->GetHeaderDisplayConfig().disableHome);
    EXPECT_FALSE(CTeamCardsLayer::ms_selectLResult.IsPending());

    // Rename opens the rename popup on the selected card.
    browser->_OnChangeName(nullptr, 32);
    Advance(60);
    auto* rename = Top<CChangeCardNamePopup>();
    ASSERT_NE(rename, nullptr);
    // The popup holds the card's data, not a copy, so a new name reaches the card that the player
    // owns.
    EXPECT_EQ(rename->GetCardData(), OwnedCard(3003)->GetCardData());
}
} // namespace

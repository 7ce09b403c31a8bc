// The training camp: its states with the game clock ticked each second, the skill rows' looks,
// the card a camp takes from another, an untrainable card let go, a skill at its maximum, a
// category without a training, refused starts, the instant start, and a save and reload in the
// middle of a step.
#include "ScreenDataTest.h"

#include "data/CardData.h"
#include "logic/Building.h"
#include "logic/Card.h"
#include "logic/City.h"
#include "logic/GamePlayer.h"
#include "logic/GameWorld.h"
#include "support/LogCapture.h"
#include "system/core/GameTimeMgr.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardStatus.h"
#include "view/screens/cards/FieldPlayerSlot.h"
#include "view/screens/cards/PlayerCardsLayer.h"
#include "view/screens/city/CardsTrainingLayer.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/shop/BuyResourcesPopUp.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include "kengine/RGBAProtocol.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
// Basic defender of the player fixture; a bronze one.
constexpr int kBasicCard = 3002;
// Its category is 1, for which the camp has no training task, so it serves as the card that gets
// refused.
constexpr int kBronzeCard = 3004;

// Works on two layers: the saved data, ready after SetUp, and the game world built from it by
// StartWorld. Tests change the data first where the world should start from it, then start the
// world, open the camp and drive it through button taps or direct calls of its handlers.
class TrainingCampTest : public datatest::ScreenDataTest
{
protected:
    // Provides enough coins and five of item 110, the boots, so that a start is affordable unless
    // a test takes them away. Both cards are added to the player's data here, before any world
    // exists, and Card later finds them through the world.
    void SetUp() override
    {
        datatest::ScreenDataTest::SetUp();
        CVexaTimeMgr::TInitInfo clock;
        m_clock.Init(clock);
        m_clock.Start();
        NewCity();
        m_campData = Built(kCamp);
        Player().AddCoins(100000, -1, "");
        Player().AddItems(110, 5, -1, "");
        ASSERT_NE(Player().AddCard(kBasicCard, false), nullptr);
        ASSERT_NE(Player().AddCard(kBronzeCard, false), nullptr);
    }
    // The screen closes while its world still exists, the world ends while its data still exists,
    // and the clock stops last. Changing this order would leave a part running without what it was
    // built on.
    void TearDown() override
    {
        CloseCamp();
        if (m_worldUp)
            m_world.End();
        datatest::ScreenDataTest::TearDown();
        m_clock.End();
    }
    // Kept out of SetUp so that a test can first change the saved data. A failed ASSERT returns
    // from this helper alone: the test goes on, but m_worldUp stays false and TearDown won't end a
    // world that never came up.
    void StartWorld()
    {
        ASSERT_TRUE(m_world.Init(CGameObject::TInitInfoBase(nullptr, m_mgr->GetGameWorldData())));
        m_worldUp = true;
    }
    // Goes from the saved building to its counterpart in the world by data id, so StartWorld must
    // have run.
    CBuilding* Of(const CBuildingData* data) const
    {
        return m_world.GetCity()->FindBuildingByBuildDataID(data->GetDataID());
    }
    // Null when the building has no training task or the task is of another type.
    CTrainingTaskData* Training(const CBuildingData* camp) const
    {
        return dynamic_cast<CTrainingTaskData*>(TaskOf(camp, CTaskDef::eTaskTraining));
    }
    CCard* Card(int defId) const { return m_world.GetPlayer()->FindCardByDefID(defId); }

    // The camp of the building, pushed and shown.
    CCardsTrainingLayer* OpenCamp(const CBuildingData* camp)
    {
        CCardsTrainingLayer::TCTInitInfo info;
        info.building = Of(camp);
        // A building that isn't in the world gives a null task as well, so the camp is asked to
        // open with neither.
        info.task = info.building != nullptr ? info.building->GetCurrentTrainingTask() : nullptr;
        m_result = CCardsTrainingLayer::OpenTrainingLayer(info);
        Step(30);
        // Null if another screen ended up on top, which is why callers wrap OpenCamp in an ASSERT.
        m_camp = Top<CCardsTrainingLayer>();
        return m_camp;
    }
    // Pops the camp only if it is still the top layer. After a normal start the camp has already
    // left by itself, and the comparison then avoids using the old pointer. A popup left above the
    // camp also prevents the pop, so tests that open one close it first where they go on.
    void CloseCamp()
    {
        if (m_camp != nullptr && Top<CCardsTrainingLayer>() == m_camp)
        {
            m_scene->PopLayer(m_camp);
            Step(30);
        }
        m_camp = nullptr;
    }
    // The picker's answer with the card.
    void Pick(CCard* card)
    {
        // Answers the camp's callback directly, without opening the picker. The result lives on
        // the stack, so it is gone once this method returns.
        TVexaLatentResult<CCard*> picked;
        picked.Init();
        picked.ResolveWithResult(true, card);
        m_camp->OnPlayerCardSelected(&picked);
    }
    // Game seconds: the clock moves, the task manager and the screen tick each.
    void Seconds(int seconds)
    {
        // Time passes in steps of one second instead of one jump, so a running step is seen at
        // each second up to its end. The two frames after the loop let the screen take in the last
        // tick.
        for (int i = 0; i < seconds; ++i)
        {
            Advance(1);
            Step(1);
            m_clock.Update(1.0f);
        }
        Step(2);
    }
    // The -1 for a null node or one without opacity lies outside the range of 0 to 255, so it
    // can't be mistaken for an expected value.
    template <class T> static int Opacity(T* node)
    {
        auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node);
        return rgba != nullptr ? rgba->getOpacity() : -1;
    }
    std::array<int, 3> NameOpacities() const
    {
        return {Opacity(m_camp->GetNameLabel(0)), Opacity(m_camp->GetNameLabel(1)), Opacity(m_camp->GetNameLabel(2))};
    }
    // A missing button counts as a failed press, so an ASSERT around the call reports it instead
    // of crashing.
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }

    CGameTimeMgr m_clock;
    CGameWorld m_world;
    // Tells TearDown whether there is a world to end. The reload test clears it after ending the
    // world itself.
    bool m_worldUp = false;
    CBuildingData* m_campData = nullptr;
    // The camp opened last. It is set to null once the camp has left the stage, because the
    // pointer is not valid after that.
    CCardsTrainingLayer* m_camp = nullptr;
    // The result of the camp opened last, still read after that camp has closed to see that it no
    // longer waits.
    CVexaLatentResult* m_result = nullptr;
};

// ---------------------------------------------------------------- skill looks

struct SkillLookCase
{
    const char* name;
    bool withCard;
    // Index of the skill to press, or -1 to press none.
    int skill;
    // Expected opacity of the three name labels in skill order: 100 for disabled, 180 for
    // available, 255 for chosen.
    std::array<int, 3> opacities;
};

const SkillLookCase kLooks[] = {
    {"NoCardDisablesAllThree", false, -1, {100, 100, 100}},
    {"ACardWithoutASkillEnablesAllThree", true, -1, {180, 180, 180}},
    {"TheChosenSkillIsBright", true, 1, {180, 255, 180}},
    {"AnotherChoiceMovesTheBrightOne", true, 2, {180, 180, 255}},
};

class TrainingCampLooks : public TrainingCampTest, public ::testing::WithParamInterface<SkillLookCase>
{
};

// Without a card the skills are disabled; a card makes them available; a press picks one. The
// skill is pressed after the card is picked, because the buttons have nothing to act on before.
TEST_P(TrainingCampLooks, LabelsTakeTheOpacityOfTheirSkillsState)
{
    const SkillLookCase& c = GetParam();
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    if (c.withCard)
    {
        Pick(Card(kBasicCard));
    }
    if (c.skill >= 0)
    {
        ASSERT_TRUE(Press(m_camp->GetSkillButton(c.skill)));
    }
    EXPECT_EQ(NameOpacities(), c.opacities);
    for (int i = 0; i < 3; ++i)
    {
        // With c.skill at -1 no index matches, so all three lights must be off.
        EXPECT_EQ(m_camp->GetLedOn(i)->isVisible(), i == c.skill) << i;
        EXPECT_EQ(m_camp->GetLed(i)->isVisible(), c.withCard) << i;
        // Icons know two looks, full with a card and dimmed without. Unlike the names, they don't
        // change with the chosen skill.
        EXPECT_EQ(Opacity(m_camp->GetIcon(i)), c.withCard ? 255 : 100) << i;
    }
    EXPECT_EQ(m_camp->GetSelectionFrame()->isVisible(), c.skill >= 0);
    if (c.skill >= 0)
    {
        EXPECT_EQ(m_camp->GetSelectionFrame()->getPosition(), m_camp->GetSkillButton(c.skill)->getPosition());
    }
}

INSTANTIATE_TEST_SUITE_P(Skills, TrainingCampLooks, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<SkillLookCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- states

TEST_F(TrainingCampTest, ACardAndASkillTrainAStepThatRunsToItsEndOnTheGameClock)
{
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateNoCard);
    EXPECT_EQ(m_camp->GetTitle()->getString(), Localized("##IDS_TRAINING_LAB_SELECCIONA##"));
    EXPECT_FALSE(m_camp->GetAccelButton()->isVisible());
    EXPECT_EQ(m_camp->GetValueLabel(0)->getString(), "-");

    CCard* card = Card(kBasicCard);
    Pick(card);
    CTrainingTaskData* training = Training(m_campData);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateReady);
    EXPECT_EQ(m_camp->GetTitle()->getString(), Localized("##IDS_TRAINING_LAB_SELECCIONA_SKILL##"));
    // The camp was opened without a card; picking one ties the screen, the world's building and
    // the saved data to the same task object.
    EXPECT_EQ(m_camp->GetTask(), training);
    EXPECT_EQ(Of(m_campData)->GetCurrentTrainingTask(), training);
    // The task stores the id of this particular card in the save, not the definition id 3002.
    EXPECT_EQ(training->GetStartInfo().cardID, card->GetCardData()->GetDataID());
    EXPECT_FALSE(m_camp->GetTrainButtons()->isVisible()) << "no skill, no costs";

    ASSERT_TRUE(Press(m_camp->GetSkillButton(1)));
    // Read before the start, since the later checks expect exactly one point more than this.
    const int current = card->GetSkillPoints(1, true);
    const int maximum = card->GetMaxSkillPoints(1);
    EXPECT_EQ(m_camp->GetValueLabel(1)->getString(), std::to_string(current) + "/");
    EXPECT_EQ(m_camp->GetMaxLabel(1)->getString(), std::to_string(maximum));
    // The bar's width is the share of the maximum: 30 of 60 points would fill half of the full
    // width.
    EXPECT_FLOAT_EQ(m_camp->GetBar(1)->getContentSize().width,
                    static_cast<float>(current) / static_cast<float>(maximum) * m_camp->GetBarFullWidth(1));
    EXPECT_TRUE(m_camp->GetTrainButtons()->isVisible());
    EXPECT_TRUE(m_camp->GetTrainButton()->isEnabled()) << "coins and boots are there";
    EXPECT_EQ(m_camp->GetPriceLabel()->getString(), "1") << "the first step's premium price, basic category";

    testsupport::LogCapture log;
    ASSERT_TRUE(Press(m_camp->GetTrainButton()));
    Step(40);
    EXPECT_TRUE(log.Contains("CCardsTrainingLayer: card 3002 trains skill 1 from " + std::to_string(current)));
    ASSERT_TRUE(training->IsRunning());
    EXPECT_EQ(training->GetFinishTS() - training->GetStartTS(), 300) << "the first step's time";
    EXPECT_EQ(Top<CCardsTrainingLayer>(), nullptr) << "a normal start goes back to the camps";
    EXPECT_FALSE(m_result->IsPending());
    // The camp left the stage by itself, so the pointer is dropped before the camp is opened
    // again.
    m_camp = nullptr;

    // Opened again while the step runs: only its skill, no card change, the speed-up.
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateTraining);
    // While a step runs, the other two skills drop to the disabled 100 instead of the 180 they
    // have when they can be chosen.
    EXPECT_EQ(NameOpacities(), (std::array<int, 3>{100, 255, 100}));
    EXPECT_FALSE(m_camp->GetCardSlot()->IsPressable());
    EXPECT_TRUE(m_camp->GetAccelButton()->isVisible());
    EXPECT_FALSE(m_camp->GetTitle()->isVisible());
    EXPECT_FALSE(m_camp->GetTrainButtons()->isVisible());

    // One second more than the step's 300, so that the finish time has certainly passed.
    Seconds(301);
    EXPECT_FALSE(training->IsRunning());
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateReady);
    EXPECT_EQ(card->GetSkillPoints(1, true), current + 1);
    EXPECT_TRUE(log.Contains("CCardsTrainingLayer: card 3002 skill 1 is now " + std::to_string(current + 1)));
    EXPECT_EQ(m_camp->GetValueLabel(1)->getString(), std::to_string(current + 1) + "/");
}

// A card that cannot train says why and starts nothing.
struct UntrainableCase
{
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*spoil)(CCardData*);
    const char* text;
};

// Each entry spoils the card in a different way, and each must lead to its own text, so the
// reasons can't be mixed up unnoticed.
const UntrainableCase kUntrainable[] = {
    {"AnInjuredCard", [](CCardData* card) { card->ApplyInjury(); }, "##IDS_TRAIN_PLAYER_HURT##"},
    {"ATiredCard", [](CCardData* card) { card->SetEnergyLevel(0.0f); }, "##IDS_TRAIN_PLAYER_TIRED##"},
    {"ALentCard", [](CCardData* card) { card->SetTransfered(true); }, "##IDS_TRAIN_PLAYER_LOAD##"},
};

class TrainingCampUntrainable : public TrainingCampTest, public ::testing::WithParamInterface<UntrainableCase>
{
};

TEST_P(TrainingCampUntrainable, SaysWhyAndStartsNothing)
{
    const UntrainableCase& c = GetParam();
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    CCard* card = Card(kBasicCard);
    Pick(card);
    ASSERT_TRUE(Press(m_camp->GetSkillButton(0)));
    // The card can still train at this point. It is spoiled after the screen has accepted it, so
    // the refusal must come from the check made at the start and not from the picking.
    ASSERT_TRUE(m_camp->GetTrainButton()->isEnabled());
    c.spoil(card->GetCardData());
    ASSERT_FALSE(card->IsTrainable());
    m_camp->OnTrain(nullptr, 0);
    Step(30);
    auto* popup = Top<CBasicPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetTextLabel(), nullptr);
    EXPECT_EQ(popup->GetTextLabel()->getString(), Localized(c.text));
    EXPECT_FALSE(Training(m_campData)->IsRunning());
    // With the popup gone the camp is the top layer again, which CloseCamp needs in TearDown to
    // pop it.
    m_scene->PopLayer(popup);
    Step(30);
}

INSTANTIATE_TEST_SUITE_P(Reasons, TrainingCampUntrainable, ::testing::ValuesIn(kUntrainable),
                         [](const ::testing::TestParamInfo<UntrainableCase>& info) { return info.param.name; });

TEST_F(TrainingCampTest, MissingBootsAreBoughtFirstAndOnlyABuyStartsTheStep)
{
    // Takes away exactly what is held, leaving zero boots, before the world starts.
    Player().AddItems(110, -Player().GetItemAmount(110), -1, "");
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    Pick(Card(kBasicCard));
    ASSERT_TRUE(Press(m_camp->GetSkillButton(1)));
    EXPECT_EQ(m_camp->GetRequisites()->GetMissingItems().count(110), 1u);
    // The button reacts although boots are missing: the press leads to the purchase popup and not
    // to the step.
    ASSERT_TRUE(Press(m_camp->GetTrainButton()));
    Step(30);
    ASSERT_NE(Top<CBuyResourcesPopUp>(), nullptr);
    EXPECT_FALSE(Training(m_campData)->IsRunning()) << "nothing starts before the items are bought";

    // Closed without buying: no step.
    CBuyResourcesPopUp::ms_lResult.ResolveWithResult(false, false, -1);
    Step(2);
    EXPECT_FALSE(Training(m_campData)->IsRunning());
    // Bought: the step starts.
    Player().AddItems(110, 1, -1, "");
    TVexaLatentResult<bool> bought;
    bought.Init();
    bought.ResolveWithResult(true, true);
    // The purchase is played by hand: the boots are added to the player first, then the callback
    // is told of success. In the other order the start would find the boots still missing.
    m_camp->OnBuyResourcesCB(&bought);
    Step(30);
    EXPECT_TRUE(Training(m_campData)->IsRunning());
}

TEST_F(TrainingCampTest, OpeningTheCampTwiceAnswersTheSharedFailedResult)
{
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    CCardsTrainingLayer::TCTInitInfo info;
    info.building = Of(m_campData);
    // Asked for while the first camp is still open. The answer is a different result that has
    // already failed, and the first one must stay pending.
    CVexaLatentResult* second = CCardsTrainingLayer::OpenTrainingLayer(info);
    EXPECT_NE(second, m_result);
    EXPECT_FALSE(second->IsSucceeded());
    EXPECT_TRUE(m_result->IsPending());
    CloseCamp();
    EXPECT_FALSE(m_result->IsPending());
    EXPECT_EQ(m_result->GetErrorCode(), -1) << "the camp always ends by failing its result";
}

TEST_F(TrainingCampTest, ACampWhoseCardCanNoLongerTrainLetsItGoAndWaitsForACard)
{
    CCardData* card = Player().GetCard(kBasicCard);
    // The card is put into the task before the world starts, as if chosen in an earlier session.
    // The injury follows once the world is up, and the camp has to notice it when it opens.
    Training(m_campData)->SelectTrainCard(card->GetDataID());
    StartWorld();
    card->ApplyInjury();
    ASSERT_TRUE(Card(kBasicCard)->IsInjured());
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateNoCard);
    EXPECT_EQ(m_camp->GetCard(), nullptr);
    EXPECT_EQ(m_camp->GetSkill(), -1);
    // The release also reaches the saved task, where -1 stands for no card, so the camp doesn't
    // get the card back on a later load.
    EXPECT_EQ(Training(m_campData)->GetStartInfo().cardID, -1);
}

TEST_F(TrainingCampTest, ACardPutIntoASecondCampLeavesTheFirst)
{
    // Built before StartWorld so that the world contains both camps.
    CBuildingData* second = Built(kCamp);
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    Pick(Card(kBasicCard));
    CloseCamp();
    ASSERT_EQ(Training(m_campData)->GetStartInfo().cardID, Player().GetCard(kBasicCard)->GetDataID());
    ASSERT_NE(OpenCamp(second), nullptr);
    Pick(Card(kBasicCard));
    EXPECT_EQ(Training(second)->GetStartInfo().cardID, Player().GetCard(kBasicCard)->GetDataID());
    // A card sits in one camp at a time: choosing it in the second clears the first one's task,
    // even though the first camp's screen is closed.
    EXPECT_EQ(Training(m_campData)->GetStartInfo().cardID, -1);
}

TEST_F(TrainingCampTest, ASkillAtItsMaximumSaysSoAndOffersNoTraining)
{
    CCardData* data = Player().GetCard(kBasicCard);
    // A changed copy is written back with SetSkills. Skill 0 is raised to its own maximum,
    // whatever that is for this card, and the world starts afterwards.
    CCardDef::SSkills skills = data->GetSkills();
    skills.current[0] = skills.maximum[0];
    data->SetSkills(skills);
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    Pick(Card(kBasicCard));
    ASSERT_TRUE(Press(m_camp->GetSkillButton(0)));
    EXPECT_FALSE(m_camp->GetTrainButtons()->isVisible());
    EXPECT_EQ(m_camp->GetRequisites()->GetInfoText(), Localized("##IDS_GEN_MAX_LVL_TRAIN##"));
}

TEST_F(TrainingCampTest, ACardOfACategoryTheCampCannotTrainIsRefusedWithAPopup)
{
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    testsupport::LogCapture log;
    Pick(Card(kBronzeCard));
    Step(30);
    EXPECT_TRUE(log.Contains("CCardsTrainingLayer: camp 1003 has no training task for card category 1"));
    EXPECT_NE(Top<CBasicPopup>(), nullptr);
    // The refused card leaves no trace: the screen still waits for a card, and the saved task
    // below holds none.
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateNoCard);
    EXPECT_EQ(Training(m_campData)->GetStartInfo().cardID, -1);
}

TEST_F(TrainingCampTest, ARefusedNormalStartOnlyLogsAndARefusedCommandLeavesTheCampReady)
{
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    Pick(Card(kBasicCard));
    ASSERT_TRUE(Press(m_camp->GetSkillButton(2)));
    // Another road started the step behind the screen: the screen's own start is refused.
    CTrainingTaskData* training = Training(m_campData);
    auto* elsewhere = new CTrainingTaskData::TTTDStartInfo();
    elsewhere->taskID = training->GetDataID();
    elsewhere->cardID = Player().GetCard(kBasicCard)->GetDataID();
    elsewhere->skillID = 2;
    // Starts the same task with the same card and skill directly through the task manager, so the
    // screen still believes it can start.
    ASSERT_TRUE(Tasks().InitTask(training, elsewhere));
    // Read after the first start, so that anything taken by the screen's refused attempt would
    // show as a difference.
    const int coins = Player().GetCoins();
    testsupport::LogCapture log;
    m_camp->OnTrain(nullptr, 0);
    Step(30);
    EXPECT_TRUE(log.Contains("Unable to start training task!"));
    EXPECT_EQ(Top<CCardsTrainingLayer>(), m_camp) << "nothing else opens";
    EXPECT_EQ(Player().GetCoins(), coins) << "nothing paid twice";

    // A start command that answers a failure: the camp stays ready.
    CVexaLatentResult refused;
    refused.Init();
    refused.Resolve(false, 409);
    // Hands the camp a failed answer directly. The code 409 is there to be found again in the log
    // line.
    m_camp->OnStartCB(&refused);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateReady);
    EXPECT_TRUE(log.Contains("CCardsTrainingLayer: the training start was refused (409)"));
}

TEST_F(TrainingCampTest, AnInstantStepWaitsInItsOwnStateAndARefusedOneOpensThePremiumShop)
{
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    Pick(Card(kBasicCard));
    ASSERT_TRUE(Press(m_camp->GetSkillButton(0)));
    const int before = Card(kBasicCard)->GetSkillPoints(0, true);
    ASSERT_TRUE(Press(m_camp->GetTrainNowButton()));
    // Checked straight after the press, before any frame passes, because the instant state lasts
    // only until the step is done.
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateInstant);
    Seconds(4);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateReady);
    EXPECT_EQ(Card(kBasicCard)->GetSkillPoints(0, true), before + 1);
    EXPECT_EQ(Top<CCardsTrainingLayer>(), m_camp) << "the wait popup closed";

    // With none of item 101 left, the instant price can't be paid. The press opens the premium
    // shop, and the camp must be back in its ready state instead of waiting for a step that never
    // began.
    Player().AddItems(101, -Player().GetItemAmount(101), -1, "");
    ASSERT_TRUE(Press(m_camp->GetTrainNowButton()));
    Step(30);
    EXPECT_NE(Top<CPremiumShopPopUp>(), nullptr);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateReady);
}

TEST_F(TrainingCampTest, TheCardSlotOpensThePickerOnTheChosenCardsDefinition)
{
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    Pick(Card(kBasicCard));
    // Calls the slot's handler directly; what matters is which card the picker puts in front.
    m_camp->OnPlayerSlotPressed(m_camp->GetCardSlot());
    Step(30);
    CPlayerCardsLayer* picker = Top<CPlayerCardsLayer>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetMode(), 3) << "the training mode";
    ASSERT_NE(picker->GetCardFlow(), nullptr);
    // The status panel follows the carousel's selected card.
    const CCardStatus* status = picker->GetCardFlow()->GetStatus();
    // A missing status panel leads to a null card and fails the next check instead of crashing
    // here.
    const CCard* front = status != nullptr ? status->GetCard() : nullptr;
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetCardDef()->GetID(), kBasicCard);
    // Leaves the camp on top again so that TearDown can close it.
    m_scene->PopLayer(picker);
    Step(30);
}

TEST_F(TrainingCampTest, ASaveAndReloadInTheMiddleOfAStepKeepsTheCampRunning)
{
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    Pick(Card(kBasicCard));
    ASSERT_TRUE(Press(m_camp->GetSkillButton(1)));
    ASSERT_TRUE(Press(m_camp->GetTrainButton()));
    Step(40);
    m_camp = nullptr;
    ASSERT_TRUE(Training(m_campData)->IsRunning());
    // The reload replaces the building objects, so the camp is found again by its plot, which
    // stays the same.
    const int plot = m_campData->GetPlot();
    // The world was built on the city data that the reload replaces, so it has to end first.
    // Clearing the flag keeps TearDown from ending it a second time if the test stops before the
    // new start.
    m_world.End();
    m_worldUp = false;
    CCityData& city = ReloadCity();
    // Cleared so that the check after the loop fails if no building stands on the plot, instead of
    // passing with the old pointer.
    m_campData = nullptr;
    for (CBuildingData* building : city.GetBuildings())
        if (building->GetPlot() == plot)
            m_campData = building;
    ASSERT_NE(m_campData, nullptr);
    StartWorld();
    ASSERT_NE(OpenCamp(m_campData), nullptr);
    EXPECT_EQ(m_camp->GetState(), CCardsTrainingLayer::eStateTraining);
    // The skill and the card were never chosen on this screen; both come back from the saved task.
    EXPECT_EQ(m_camp->GetSkill(), 1);
    ASSERT_NE(m_camp->GetCard(), nullptr);
    EXPECT_EQ(m_camp->GetCard()->GetCardDef()->GetID(), kBasicCard);
}
} // namespace

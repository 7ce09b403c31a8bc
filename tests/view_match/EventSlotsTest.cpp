// The live match's event rows: minutes and added time, the icons by result, the second-yellow
// icon, clash rows closed before both cards entered, the clubs' kits on the player icons, the
// power-move row's time and its arrow coloured by the winner, and the goal row's side colours.
#include "MatchScreenFixture.h"
#include "ScriptedEvent.h"

#include "support/MatchSetup.h"
#include "support/NodeChecks.h"

#include "content/ChampionshipDefs.h"
#include "logic/Championship.h"
#include "logic/match/MatchPowerMove.h"
#include "logic/match/MatchTeam.h"
#include "view/screens/match/MatchEventSlots.h"
#include "view/screens/match/MatchIcons.h"
#include "view/screens/match/MiniFieldComp.h"

#include "kengine/Label.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <iterator>
#include <ostream>
#include <memory>

namespace
{
constexpr int kShot = 4206;       // kind 3
constexpr int kChange = 4008;     // category 5, substitution
constexpr int kHardTackle = 4304; // category 3, kind 0
constexpr int kPress = 4202;      // a clash of kind 0
// The two shirts differ in id and pattern, so a row that mixes up the sides shows it in both the
// shirt's name and its frame.
constexpr int kLocalShirt = 7703; // stripes
constexpr int kRivalShirt = 7704; // plain

// A challenge-kind competition.
class CChallengeDef : public CChampionshipDef
{
public:
    // The type is the one thing overridden; m_def is given no other data, so the rest of the
    // definition stays at its defaults.
    int GetType() const override { return eTypeChallenge; }
};

// Builds event, clash, goal and power-move rows on a match between two clubs with known shirts,
// then reads what their holders, labels, bar and arrow show. Scripted events give a row its
// result, time and players directly, while a power move is really played through. The holders are
// indexed 0 left, 1 centre and 2 right, and small helpers turn their child nodes into something a
// test can compare.
class EventSlotTest : public MatchScreenTest
{
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        m_setup = std::make_unique<testsupport::MatchSetup>();
        // The clubs' kits: the local side's striped shirt, the rival's plain one.
        ASSERT_TRUE(m_championship.Init(CGameObject::TInitInfoBase(&m_def, nullptr)));
        kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GUI/Gui_icons.plist");
        Profile::TProfileInfo local;
        local.shirt.itemId = kLocalShirt;
        Profile::TProfileInfo rival;
        rival.shirt.itemId = kRivalShirt;
        CTeamData* home = m_setup->Team(7901);
        CTeamData* away = m_setup->Team(7902);
        // The sides are set before the match is made with this championship; their shirt ids are
        // what the player icons are later checked for.
        m_championship.SetLocalSide(home, local);
        m_championship.SetVisitorSide(away, rival);
        m_match = m_setup->NewMatch(home, away, nullptr, &m_championship);
        ASSERT_NE(m_match, nullptr);
    }
    void TearDown() override
    {
        // The rows were given pointers to events, the events were made from the match, and the
        // match was given m_championship. They are taken down in that order, and the championship
        // ends after the setup is gone.
        m_screen.Stop();
        m_events.clear();
        m_setup.reset();
        m_championship.End();
        MatchScreenTest::TearDown();
    }
    // A power move of one side played to its end: two shots, the player's first candidate for
    // his own move and his last against the rival's.
    CMatchPowerMove* PlayedMove(bool local)
    {
        CMatchPowerMove* move = m_setup->PowerMove(R"({"ID": 4690, "steps": [[45], [45]]})", local, 2, 47);
        // Plays step by step: begin, choose, resolve. The bound of 10 keeps a move that doesn't
        // reach eStateOver from looping for good, and a null move or step ends the loop early, so
        // the caller has to check the state.
        for (int i = 0; move != nullptr && i < 10 && move->GetState() != CMatchPowerMove::eStateOver; ++i)
        {
            CMatchEvent* step = move->BeginComboStep();
            if (step == nullptr)
                break;
            const std::vector<CTeamPlayer*>& offered = step->GetCardClashCandidates();
            // A candidate is picked only while the step is shown and the list has one; front() or
            // back() on an empty list would be undefined.
            if (move->GetState() == CMatchPowerMove::eStateStepShown && !offered.empty())
                move->SelectStepCandidate(local ? offered.front() : offered.back());
            move->ResolveComboStep();
        }
        return move;
    }
    // A clash not yet resolved, its attacking player the one given.
    CMatchEvent* Clash(bool localAttacks, CTeamPlayer* attacker)
    {
        CScriptedEvent::TScript script;
        script.defId = kPress;
        script.clash = true;
        script.resolved = false;
        script.localAttacks = localAttacks;
        script.players = {attacker};
        return Event(script);
    }
    // The icon's shirt: its name and the frames it is drawn with.
    static std::string ShirtOf(kengine::Node* holder)
    {
        CTeamPlayerIcon* icon = IconIn(holder);
        if (icon == nullptr || icon->GetShirt() == nullptr)
            return "<no icon>";
        // The name comes first, then the frames, parted by blanks: shirt:profile:7703 followed by
        // the stripes frame. A missing icon or shirt gives a text instead, so the comparison fails
        // with something readable.
        std::string shirt = icon->GetShirt()->getName();
        for (const std::string& frame : testsupport::FramesBelow(icon->GetShirt()))
            shirt += " " + frame;
        return shirt;
    }
    CMatchEvent* Event(CScriptedEvent::TScript script)
    {
        m_events.push_back(CScriptedEvent::Make(*m_match, script));
        EXPECT_NE(m_events.back(), nullptr);
        return m_events.back().get();
    }
    CTeamPlayer* Player(bool home, int index = 0) const
    {
        const CMatchTeam& team = home ? m_match->GetHomeTeam() : m_match->GetRivalTeam();
        auto it = team.GetLineUp().begin();
        // Steps through the line-up in its own order. The index must be below the line-up's size,
        // since std::advance checks no bounds.
        std::advance(it, index);
        return it->second;
    }
    CMatchEventSlot* Row(int mode, CMatchEvent* event)
    {
        return Widget<CMatchEventSlot>(CMatchEventSlot::TSlotInitInfo(mode, event));
    }
    // The player icon a holder shows, or null.
    static CTeamPlayerIcon* IconIn(kengine::Node* holder)
    {
        // Looks at direct children and returns the first match, so an icon nested deeper counts as
        // none.
        for (kengine::Node* child : holder->getChildren())
            if (auto* icon = dynamic_cast<CTeamPlayerIcon*>(child))
                return icon;
        return nullptr;
    }
    // The picture of a three-sprite event icon (its middle sprite).
    static kengine::Sprite* PictureIn(kengine::Node* holder)
    {
        return holder->getChildren().size() >= 2 ? dynamic_cast<kengine::Sprite*>(holder->getChildren()[1]) : nullptr;
    }

    std::unique_ptr<testsupport::MatchSetup> m_setup;
    // Declared before m_championship, which is given its address, so that it is destroyed after
    // it.
    CChallengeDef m_def;
    CChampionship m_championship;
    CMatch* m_match = nullptr;
    std::vector<std::unique_ptr<CScriptedEvent>> m_events;
};

struct TimeCase
{
    const char* name;
    int half;
    int minute;
    const char* shown;
    const char* added;
};

class EventSlotTimeTest : public EventSlotTest, public ::testing::WithParamInterface<TimeCase>
{
};

// Minutes count within the half and stop at 45: half 2, minute 48 shows 45 + 45 = 90' and 48 - 45
// = +3. Exactly 45 has no added time, and half 0 shows nothing.
TEST_P(EventSlotTimeTest, TheMinuteStopsAtFortyFiveAndTheRestIsAddedTime)
{
    CScriptedEvent::TScript script;
    script.defId = kShot;
    script.resultType = Match::eResShotSaved;
    script.half = GetParam().half;
    script.minute = GetParam().minute;
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeNormal, Event(script));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetMinuteLabel()->getString(), std::string(GetParam().shown));
    // An empty added text in the case stands for a hidden label; the opacity of 150 is expected of
    // the hidden one too.
    EXPECT_EQ(row->GetOvertimeLabel()->isVisible(), *GetParam().added != '\0');
    EXPECT_EQ(row->GetOvertimeLabel()->getString(), std::string(GetParam().added));
    EXPECT_EQ(row->GetOvertimeLabel()->getOpacity(), 150);
}

INSTANTIATE_TEST_SUITE_P(Times, EventSlotTimeTest,
                         ::testing::Values(TimeCase{"FirstHalfAddedTime", 1, 47, "45'", "+2"},
                                           TimeCase{"SecondHalf", 2, 45, "90'", ""},
                                           TimeCase{"SecondHalfAddedTime", 2, 48, "90'", "+3"},
                                           TimeCase{"BeforeKickOff", 0, 0, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a normal row shows in its three holders, by result: the event icon, the warning of a
// local side's booking or injury, and the player the row is about.
struct SIconsCase
{
    const char* name;
    int defId;
    int resultType;
    bool localAttacks;
    // Which side prevailed. It decides the player shown for some results, such as a save, and
    // makes no difference for others, such as a run.
    int quality;
    bool booked;
    const char* left;
    const char* centre;
    const char* right;
};

// GoogleTest finds PrintTo by the argument's type and so prints a case by its name instead of its
// raw bytes.
void PrintTo(const SIconsCase& c, std::ostream* out)
{
    *out << c.name;
}

class EventSlotIconsTest : public EventSlotTest, public ::testing::WithParamInterface<SIconsCase>
{
protected:
    // "event", "warning", "attacker", "defender" or "" for an empty holder.
    std::string What(kengine::Node* holder, const CTeamPlayer* attacker, const CTeamPlayer* defender) const
    {
        // A player icon is told by its type and card, the rest by the number of children and a
        // node name. The two answers outside the list above, another player and something else,
        // match no case, so they fail with a hint of what was there.
        if (const CTeamPlayerIcon* icon = IconIn(holder))
            return icon->GetCard() == attacker->GetCardData()   ? "attacker"
                   : icon->GetCard() == defender->GetCardData() ? "defender"
                                                                : "another player";
        const std::vector<kengine::Node*>& children = holder->getChildren();
        if (children.empty())
            return "";
        if (children.size() == 1 && children.front()->getName() == CMatchEventSlot::kWarningIcon)
            return "warning";
        if (children.size() == 3 && children.back()->getName() == matchicons::kIconFrame)
            return "event";
        return "something else";
    }
};

TEST_P(EventSlotIconsTest, EachResultPlacesItsIcons)
{
    const SIconsCase& c = GetParam();
    // The attacker comes from the attacking side and the defender from the other one, so What can
    // tell by the card which of them the row took.
    CTeamPlayer* attacker = Player(c.localAttacks, 3);
    CTeamPlayer* defender = Player(!c.localAttacks, 5);
    CScriptedEvent::TScript script;
    script.defId = c.defId;
    script.resultType = c.resultType;
    script.localAttacks = c.localAttacks;
    script.quality = c.quality;
    script.players = {attacker};
    script.defenders = {defender};
    if (c.booked)
        script.yellow = {attacker};
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeNormal, Event(script));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(What(row->GetIconNode(0), attacker, defender), c.left);
    EXPECT_EQ(What(row->GetIconNode(1), attacker, defender), c.centre);
    EXPECT_EQ(What(row->GetIconNode(2), attacker, defender), c.right);
}

constexpr int kLongBall = 4101; // type 15
constexpr int kRun = 4103;      // type 17
constexpr int kClearance = 4106; // type 20
constexpr int kAttack = Match::eQualityAttack;
constexpr int kDefence = Match::eQualityDefence;

// The cases pin separate choices. The centre warns for a local booking or injury, not for a
// rival's and not for a penalty without a card. The right holder follows the quality for a save or
// an advance, but takes the attacker for a shot off or a run even when the defence prevailed. A
// result two past eResInjury empties even the left holder.
INSTANTIATE_TEST_SUITE_P(
    Results, EventSlotIconsTest,
    ::testing::Values(SIconsCase{"NothingShowsTheEventAlone", kLongBall, Match::eResNone, true, kAttack, false,
                                 "event", "", ""},
                      SIconsCase{"AGoalShowsTheScorer", kShot, Match::eResGoal, false, kAttack, false, "event", "",
                                 "attacker"},
                      SIconsCase{"ABookedLocalShotOffWarns", kShot, Match::eResShotOff, true, kDefence, true,
                                 "event", "warning", "attacker"},
                      SIconsCase{"ABookedRivalFoulDoesNotWarn", kHardTackle, Match::eResFoul, false, kAttack, true,
                                 "event", "", "attacker"},
                      SIconsCase{"AnUnbookedLocalPenaltyDoesNotWarn", kHardTackle, Match::eResPenalty, true, kAttack,
                                 false, "event", "", "attacker"},
                      SIconsCase{"ALocalInjuryWarns", kHardTackle, Match::eResInjury, true, kAttack, false, "event",
                                 "warning", "attacker"},
                      SIconsCase{"ARivalInjuryDoesNotWarn", kHardTackle, Match::eResInjury, false, kAttack, false,
                                 "event", "", "attacker"},
                      SIconsCase{"ARunShowsTheAttackerWhoeverPrevails", kRun, Match::eResAdvance, true, kDefence,
                                 false, "event", "", "attacker"},
                      SIconsCase{"AClearanceShowsNoPlayer", kClearance, Match::eResThrowIn, true, kAttack, false,
                                 "event", "", ""},
                      SIconsCase{"ASaveShowsTheDefenderWhoPrevailed", kShot, Match::eResShotSaved, true, kDefence,
                                 false, "event", "", "defender"},
                      SIconsCase{"AnAdvanceShowsTheAttackerWhoPrevailed", kLongBall, Match::eResAdvance, false,
                                 kAttack, false, "event", "", "attacker"},
                      SIconsCase{"AResultAboveTwelveShowsNothing", kLongBall, Match::eResInjury + 2, true, kAttack,
                                 false, "", "", ""}),
    [](const ::testing::TestParamInfo<SIconsCase>& info) { return std::string(info.param.name); });

TEST_F(EventSlotTest, ASecondYellowShowsTheRedCardIconAndTheWarningOfALocalBooking)
{
    CScriptedEvent::TScript script;
    script.defId = kHardTackle;
    script.resultType = Match::eResFoul;
    script.players = {Player(true, 2)};
    script.yellow = {Player(true, 2)};
    // The flag swaps the foul's own picture for the second-yellow one. The booked player is also
    // the attacking one, so the picture, the warning and the player's icon must appear together.
    script.secondYellow = true;
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeNormal, Event(script));
    ASSERT_NE(row, nullptr);
    kengine::Sprite* picture = PictureIn(row->GetIconNode(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getName(), CMatchEventSlot::kSecondYellowIcon);
    ASSERT_EQ(row->GetIconNode(1)->getChildren().size(), 1u);
    EXPECT_EQ(row->GetIconNode(1)->getChildren().front()->getName(), CMatchEventSlot::kWarningIcon);
    ASSERT_NE(IconIn(row->GetIconNode(2)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(2))->GetCard(), Player(true, 2)->GetCardData()) << "the attacking player";
    EXPECT_EQ(row->GetBar()->getColor(), matchicons::kRed) << "a booking of the local side";
}

TEST_F(EventSlotTest, ASubstitutionShowsBothPlayersAroundASmallerIcon)
{
    CScriptedEvent::TScript script;
    script.defId = kChange;
    script.resultType = Match::eResSubstitution;
    // The order counts: the first player goes to the left holder and the second to the right, with
    // the event icon at 0.6 of its size between them.
    script.players = {Player(true, 0), Player(true, 1)};
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeNormal, Event(script));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(IconIn(row->GetIconNode(0)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(0))->GetCard(), Player(true, 0)->GetCardData());
    ASSERT_NE(IconIn(row->GetIconNode(2)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(2))->GetCard(), Player(true, 1)->GetCardData());
    EXPECT_EQ(row->GetIconNode(1)->getChildren().size(), 3u);
    EXPECT_FLOAT_EQ(row->GetIconNode(1)->getScale(), 0.6f);
    EXPECT_FALSE(row->GetMinuteLabel()->isVisible()) << "category 5 shows no minute";
}

TEST_F(EventSlotTest, AClashRowClosedEarlyShowsBothSidesAndColoursTheArrowByTheOutcome)
{
    // The rival attacks and the script names no local player, so the left holder starts with an
    // icon that has no card. The bar is blue while the row is open and gives way to the arrow on
    // closing.
    CMatchEventSlot* row = Row(CMatchEventSlot::eModeCardClash, Clash(false, Player(false, 4)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetBar()->getColor(), matchicons::kBlue);
    ASSERT_NE(IconIn(row->GetIconNode(0)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(0))->GetCard(), nullptr) << "a silhouette until the card enters";
    row->ShowLocalPlayer(true);
    EXPECT_TRUE(row->IsLocalShown());
    // No call has shown the visitor's card, so Close has to reveal it; a row closed early would
    // otherwise keep a silhouette on the right.
    row->Close(true);
    EXPECT_TRUE(row->IsVisitorShown()) << "the rival's card shows once the row closes";
    ASSERT_NE(IconIn(row->GetIconNode(2)), nullptr);
    EXPECT_EQ(IconIn(row->GetIconNode(2))->GetCard(), Player(false, 4)->GetCardData());
    EXPECT_TRUE(row->GetArrow()->isVisible());
    EXPECT_FALSE(row->GetBar()->isVisible());
    // The arrow is visible at once, but its colour is read 0.4 s later, which gives it time to
    // change.
    ClockSeconds(0.4f);
    auto* arrow = dynamic_cast<kengine::RGBAProtocol*>(row->GetArrow());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getColor(), matchicons::kRed) << "the rival attacked and prevailed";
}

TEST_F(EventSlotTest, TheGoalRowTakesTheScoringSidesColours)
{
    CScriptedEvent::TScript script;
    script.defId = kShot;
    script.resultType = Match::eResGoal;
    for (bool local : {true, false})
    {
        // The same goal script is used twice with the attacking side flipped, so the label, bar
        // and animation differ through that alone.
        script.localAttacks = local;
        auto* row = Widget<CGoalEventSlot>(CGoalEventSlot::TSlotInitInfo(Event(script), true));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetGoalLabel()->getColor(),
                  local ? kengine::Color3B(155, 223, 57) : kengine::Color3B(235, 79, 2));
        auto* bar = dynamic_cast<kengine::RGBAProtocol*>(row->GetBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getColor(), local ? matchicons::kGreen : matchicons::kRed);
        EXPECT_EQ(row->GetCurrentAnimation(), local ? "local" : "rival");
    }
    // Checks just that the line slot can be built from its class name.
    EXPECT_NE(Widget<CLineSlot>(CBaseCCBSlot::TSlotInitInfoBase(CLineSlot::kCCBClassName)), nullptr);
}

TEST_F(EventSlotTest, ThePlayerIconsWearTheirSidesClubKit)
{
    // Whoever attacks, the local silhouette on the left wears the local club's shirt and the
    // rival's on the right the rival club's.
    for (bool localAttacks : {true, false})
    {
        // The attacking side changes between the two passes while the expected shirts don't: the
        // kit goes with the holder's side, not with who attacks. The value after each comparison
        // tells which pass failed.
        CMatchEventSlot* row = Row(CMatchEventSlot::eModeCardClash, Clash(localAttacks, Player(localAttacks, 4)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ShirtOf(row->GetIconNode(0)), "shirt:profile:7703 grpEsp_shirt_stripes@2x.png") << localAttacks;
        EXPECT_EQ(ShirtOf(row->GetIconNode(2)), "shirt:profile:7704 grpEsp_shirt_plain@2x.png") << localAttacks;
    }
}

struct SPowerMoveCase
{
    const char* name;
    bool local;
    // The generator's state before the move: which side wins its shots.
    uint32_t seed;
    bool localWins;
};

class PowerMoveRowTest : public EventSlotTest, public ::testing::WithParamInterface<SPowerMoveCase>
{
};

TEST_P(PowerMoveRowTest, TheRowShowsTheMovesTimeAndItsClosedArrowTheWinnersColour)
{
    const SPowerMoveCase& c = GetParam();
    // Set before the move is played, as its shots draw from this generator. The same local move is
    // won from state 1 and lost from state 2.
    m_setup->Randomizer().GetGenerator().SetState(c.seed);
    CMatchPowerMove* move = PlayedMove(c.local);
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->GetState(), CMatchPowerMove::eStateOver);
    ASSERT_NE(move->GetWinner(), nullptr);
    // Checks the setup before the row: if the draws came out differently, the failure shows here
    // and not as a wrong arrow colour.
    ASSERT_EQ(move->GetWinner()->IsLocal(), c.localWins);
    CMatchEventSlot* row = Widget<CMatchEventSlot>(CMatchEventSlot::TSlotInitInfo(CMatchEventSlot::eModePowerMove, nullptr, move));
    ASSERT_NE(row, nullptr);
    // The move was made for half 2, minute 47, and follows the same rule as an event: 45 + 45
    // gives 90' and 47 - 45 gives +2.
    EXPECT_EQ(row->GetMinuteLabel()->getString(), std::string("90'"));
    EXPECT_EQ(row->GetOvertimeLabel()->getString(), std::string("+2"));
    EXPECT_EQ(row->GetBar()->getColor(), matchicons::kBlue);
    row->Close(true);
    ClockSeconds(0.4f);
    auto* arrow = dynamic_cast<kengine::RGBAProtocol*>(row->GetArrow());
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(row->GetArrow()->isVisible());
    // The colour goes by the winner and not by the owner of the move: in the third case the move
    // is the rival's, the local side wins, and the arrow is green.
    EXPECT_EQ(arrow->getColor(), c.localWins ? matchicons::kGreen : matchicons::kRed);
}

INSTANTIATE_TEST_SUITE_P(Sides, PowerMoveRowTest,
                         ::testing::Values(SPowerMoveCase{"TheLocalMoveWon", true, 1, true},
                                           SPowerMoveCase{"TheLocalMoveLost", true, 2, false},
                                           SPowerMoveCase{"TheRivalsMoveStopped", false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

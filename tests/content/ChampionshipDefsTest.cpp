// Competitions: type words, conditions and their texts, challenge stars and checks, episodes,
// timed events and association transfers.
#include "ContentTestSupport.h"
#include "DefRowSupport.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "system/LocalizationMgr.h"

#include <kengine/Director.h>
#include <kengine/Sprite.h>

#include <gtest/gtest.h>

using contenttest::ExceptionRecorder;
using contenttest::FixtureRoot;
using contenttest::LoadRow;
using contenttest::SavesAs;
using contenttest::ScopedResourceRoot;

namespace
{
// Lookup by word and label by number are not inverses: type 3 has the label "desafio limitado",
// yet looking that text up gives -1.
TEST(ChampionshipDef, TypeWordsAndLabels)
{
    // Matching is exact, so "Liga" with a capital and the empty word both give -1.
    const struct
    {
        const char* word;
        int type;
    } byName[] = {{"desafio", 0},           {"liga", 1},  {"duelo", 2},
                  {"desafio limitado", -1}, {"Liga", -1}, {"", -1}};
    for (const auto& c : byName)
        EXPECT_EQ(CChampionshipDef::GetTypeByName(c.word), c.type) << c.word;
    // The position in this list is the type number. Position 4 lies past the four labelled types
    // and gives the fallback "UNKNOWN".
    const char* const labels[] = {"desafio", "liga", "duelo", "desafio limitado", "UNKNOWN"};
    for (int type = 0; type < 5; ++type)
        EXPECT_EQ(CChampionshipDef::GetTypeLabel(static_cast<CChampionshipDef::EType>(type)), labels[type]);
}

TEST(ChampionshipDef, ConditionWords)
{
    // The position of each word is the condition number the rows use in "cond" and in the first
    // element of a star, so the order must not change: "marcar_goles" is 2 and
    // "ganar_partidos_tactica" is 7.
    const char* const words[] = {
        "ganar_partidos_goles",     "marcar_goles_partidos", "marcar_goles",
        "recibir_goles_partidos",   "ganar_partidos_racha",  "ganar_partidos_sincambios",
        "ganar_partidos_formacion", "ganar_partidos_tactica"};
    for (int condition = 0; condition < 8; ++condition)
        EXPECT_EQ(CChampionshipDef::GetConFromLabel(words[condition]), condition) << words[condition];
    // A word that is only the beginning of known ones is not matched to any of them.
    EXPECT_EQ(CChampionshipDef::GetConFromLabel("ganar"), CChampionshipDef::eCondNone);
}

// A content set with one formation, one strategy, team, episode, item and card.
class CompetitionContent : public ::testing::Test
{
protected:
    // The ids are shared by the tests built on this fixture: one id for each kind of definition,
    // so a test can offer an id that exists but belongs to the wrong kind.
    void SetUp() override
    {
        content.SetDownloadedTable("FormationDefs.json",
                                   R"([{"ID": 6401, "name": "##IDS_FORMATION_442##", "positions": []}])");
        content.SetDownloadedTable("StrategyDefs.json",
                                   R"([{"ID": 6301, "name": "##IDS_STRATEGY_DEFENSIVE##"}])");
        content.SetDownloadedTable("teams.json",
                                   R"([{"ID": 7901, "straIds": [], "players": [], "bench": []}])");
        content.SetDownloadedTable("ChallengesEp.json", R"([{"ID": 7801, "ord": 1}])");
        content.SetDownloadedTable("ItemDefs.json", R"([{"ID": 100}])");
        content.SetDownloadedTable("CardDefs.json", R"([{"ID": 3016}])");
        // This challenge points at episode 7801 and team 7901 from the tables above. Its second
        // star, [1, 2], is condition 1 with value 2, which the star label test turns into text.
        content.SetDownloadedTable("Challenges.json",
                                   R"([{"ID": 6701, "epId": 7801, "rivId": 7901, "tickets": 1,
            "orderId": "ch1", "cond": 0, "condVal": 1, "star1": [0, 1], "star2": [1, 2], "star3": [4, 2]}])");
        // The tables have to be in place by now, because this call builds the definitions that the
        // lookups find.
        content.LoadDefinitions();
        texts->SetText("##IDS_COND_SCORE##", "Score %s1 goals");
        texts->SetText("##IDS_COND_FORMATION##", "Win with %s1");
        texts->SetText("##IDS_FORMATION_442##", "4-4-2");
        texts->SetText("##IDS_STRATEGY_DEFENSIVE##", "Defensive");
    }
    // The text manager is a shared instance that outlives the fixture, so texts left in it would
    // reach later tests.
    void TearDown() override { texts->ClearTexts(); }

    // Members are built in declaration order and destroyed in reverse, so the resource root is in
    // force before the content manager is built and until after it is gone.
    ScopedResourceRoot root{FixtureRoot("empty")};
    CGameContentMgr content;
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
};

TEST_F(CompetitionContent, ConditionLabelsLocaliseTheValueOrTheNamedDefinition)
{
    // For a plain number the value itself replaces %s1.
    EXPECT_EQ(CChampionshipDef::GetConditionLabel(CChampionshipDef::eCondScore, 3), "Score 3 goals");
    // For a formation the value is an id: 6401 leads to the name key ##IDS_FORMATION_442##, whose
    // text "4-4-2" then replaces %s1.
    EXPECT_EQ(CChampionshipDef::GetConditionLabel(CChampionshipDef::eCondFormation, 6401), "Win with 4-4-2");
    // The id exists in the content, but as another kind of definition, so the name comes out empty
    // and the rest of the sentence stays.
    EXPECT_EQ(CChampionshipDef::GetConditionLabel(CChampionshipDef::eCondFormation, 6301), "Win with ")
        << "a strategy id is no formation";
    // SetUp leaves this text out, so it has to be set before the strategy label is asked for.
    texts->SetText("##IDS_COND_STRATEGY##", "Play %s1");
    EXPECT_EQ(CChampionshipDef::GetConditionLabel(CChampionshipDef::eCondStrategy, 6301), "Play Defensive");
    // A number outside the enum gives an empty label, and so does the explicit "none" on the next
    // line.
    EXPECT_EQ(CChampionshipDef::GetConditionLabel(static_cast<CChampionshipDef::ECondition>(9), 1), "");
    EXPECT_EQ(CChampionshipDef::GetConditionLabel(CChampionshipDef::eCondNone, 1), "");
}

TEST(ChallengeDef, StarsAreReadFromTheirArrays)
{
    // The elements of a star are, in order, condition, value, reward id, reward amount and reward
    // XP. The three arrays cover a full star, one that is an element short, and an empty one.
    auto def = LoadRow<CChallengeDef>(R"({"ID": 6701, "star1": [0, 1, 100, 500, 10], "star2": [4, 3, 1001, 5],
                                          "star3": [], "isLast": true})");
    EXPECT_EQ(def->GetStarCond(2), 4);
    EXPECT_EQ(def->GetStarCondValue(2), 3);
    EXPECT_EQ(def->GetStarCondRewId(2), 1001);
    EXPECT_EQ(def->GetStarCondRewVal(2), 5);
    EXPECT_EQ(def->GetStarCondRewXP(2), 0) << "a missing element reads 0";
    // An empty star reads as condition 0, which is also the number of a real condition, so 0 alone
    // does not show that a star was filled in.
    EXPECT_EQ(def->GetStarCond(3), 0);
    EXPECT_EQ(def->GetStarCondRewXP(1), 10);
    // Stars count from 1 to 3; a number beyond that gives -1 instead of the 0 of an empty star.
    EXPECT_EQ(def->GetStarCond(4), -1);
    EXPECT_EQ(def->GetType(), CChampionshipDef::eTypeChallenge);
    // Saving writes five elements for each star whatever the row held: the four of star2 gain a
    // final 0 and the empty star3 becomes five zeros.
    EXPECT_TRUE(SavesAs(*def, R"({"ID": 6701, "pId": 0, "epId": 0, "rivId": 0, "rivTrainLvl": 0, "name": "",
        "tickets": 0, "orderId": "", "isLast": true, "cond": 0, "condVal": 0, "star1": [0, 1, 100, 500, 10],
        "star2": [4, 3, 1001, 5, 0], "star3": [0, 0, 0, 0, 0]})"))
        << contenttest::SavedText(*def);
    // The recorder has to exist before the row is loaded, since the exception is raised during
    // loading.
    ExceptionRecorder exceptions;
    LoadRow<CChallengeDef>(R"({"ID": 1, "star1": [], "star2": []})");
    EXPECT_FALSE(exceptions.Texts().empty()) << "star3 is required";
}

TEST_F(CompetitionContent, StarConditionLabel)
{
    // The definition must come from the loaded content here, because the expected label depends on
    // the star2 array of row 6701 and on the texts set by the fixture.
    const CChallengeDef* def = content.FindDefinition<CChallengeDef>(6701);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetStarCondLbl(2), "Score 2 goals");
}

struct ChallengeRuleCase
{
    // Used as the suffix of the generated test name, so it must be unique in the suite and hold
    // only letters, digits and underscores.
    const char* name;
    const char* row;
    // The whole error text, compared exactly: the order of the lines and the final newline, or its
    // absence, both count.
    const char* expected;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ChallengeRules : public CompetitionContent, public ::testing::WithParamInterface<ChallengeRuleCase>
{
};

TEST_P(ChallengeRules, OneLinePerBrokenRule)
{
    // The challenge under test is loaded on its own and is not part of the content. Only the ids
    // it refers to are looked up there.
    auto def = LoadRow<CChallengeDef>(GetParam().row);
    std::string errors;
    const bool ok = def->FullValidate(errors);
    EXPECT_EQ(errors, GetParam().expected);
    // The result and the text must agree: true exactly when no line was written.
    EXPECT_EQ(ok, errors.empty());
}

// A macro, so that the literal joins its neighbours at compile time. Keep the space before it
// where it follows a closing quote, or the name is read as a literal suffix. Conditions 3 and 5
// accept the value 0 used here.
#define VALID_STARS R"("star1": [0, 1], "star2": [3, 0], "star3": [5, 0])"

// "References" gives ids of the wrong kind: 6701 is a challenge, not an episode, and 7801 an
// episode, not a team. "ConditionsThenOrderId" swaps the formation and strategy ids, and its order
// id message comes last, without a newline. It also leaves out pId, which adds no line. In
// "ValueRules" the missing condVal reads 0 and breaks condition 0, while [4, -1] shows that a
// negative streak is refused like zero. "NamedDefinitions" puts the same two ids with their proper
// conditions, 6 and 7, and passes.
INSTANTIATE_TEST_SUITE_P(
    Challenges, ChallengeRules,
    ::testing::Values(
        ChallengeRuleCase{"Clean",
                          R"({"ID": 9, "pId": 6701, "epId": 7801, "rivId": 7901, "tickets": 1, "orderId": "a",
                              "cond": 3, "condVal": 0, )" VALID_STARS "}",
                          ""},
        ChallengeRuleCase{"References",
                          R"({"ID": 9, "pId": 5, "epId": 6701, "rivId": 7801, "tickets": 0, "orderId": "a",
                              "cond": 5, )" VALID_STARS "}",
                          "Challenge 9: La id del padre es incorrecta\n"
                          "Challenge 9: La id del episodio es incorrecta\n"
                          "Challenge 9: La id del rival es incorrecta\n"
                          "Challenge 9: El coste del desafio debe ser mayor a 0\n"},
        ChallengeRuleCase{"ConditionsThenOrderId",
                          R"({"ID": 9, "epId": 7801, "rivId": 7901, "tickets": 2, "cond": -1,
                              "star1": [1, 0], "star2": [6, 6301], "star3": [7, 6401]})",
                          "Challenge 9: condicion invalida\n"
                          "Challenge 9: los goles de diferencia no pueden ser 0\n"
                          "Challenge 9: la id de formacion es incorrecta\n"
                          "Challenge 9: la id de strategia es incorrecta\n"
                          "Order Id not defined"},
        ChallengeRuleCase{"ValueRules",
                          R"({"ID": 9, "epId": 7801, "rivId": 7901, "tickets": 2, "orderId": "a", "cond": 0,
                              "star1": [2, 0], "star2": [4, -1], "star3": [8, 0]})",
                          "Challenge 9: los partidos a ganar no pueden ser 0\n"
                          "Challenge 9: el score necesario no pueden ser 0\n"
                          "Challenge 9: la racha necesaria no pueden ser 0\n"},
        ChallengeRuleCase{"NamedDefinitions",
                          R"({"ID": 9, "epId": 7801, "rivId": 7901, "tickets": 2, "orderId": "a", "cond": 6,
                              "condVal": 6401, "star1": [7, 6301], "star2": [3, 0], "star3": [5, 0]})",
                          ""}),
    [](const ::testing::TestParamInfo<ChallengeRuleCase>& info) { return std::string(info.param.name); });

TEST_F(CompetitionContent, EpisodeChecksGraphicPrizesAndOrderId)
{
    // Three things are wrong at once: no sprite frame has this name yet, card 3999 is not in the
    // table (3016 is), and orderId is missing.
    auto def = LoadRow<CChallengeEpisodeDef>(R"({"ID": 7801, "graphic": "grpEsp_ep@2x.png",
                                                 "prizeIDs": [3016, 3999]})");
    std::string errors;
    EXPECT_FALSE(def->FullValidate(errors));
    // Unlike the challenge's own message, the order id line ends with a newline here.
    EXPECT_EQ(errors, "Challenge episode 7801: El grafico grpEsp_ep@2x.png no existe\n"
                      "Challenge episode 7801: La id de carta 3999 es incorrecta\n"
                      "Order Id not defined\n");
    // The graphic is looked up by frame name, so a 4x4 frame without a texture is enough to make
    // it exist.
    kengine::SpriteFrameCache::getInstance()->addSpriteFrame(
        kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, 4, 4)), "grpEsp_ep@2x.png");
    auto good = LoadRow<CChallengeEpisodeDef>(R"({"ID": 7802, "graphic": "grpEsp_ep@2x.png", "orderId": "ep1",
                                                  "prizeIDs": [3016]})");
    errors.clear();
    EXPECT_TRUE(good->FullValidate(errors)) << errors;
    // The frame cache is shared, so the frame is taken out again; left there, it would make the
    // missing graphic check above fail if the test ran again in the same process.
    kengine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("grpEsp_ep@2x.png");
    kengine::Director::getInstance()->reset();
}

TEST(ChallengeEpisodeDef, OrderAndStarsWrittenOnlyWhenSet)
{
    // With "ord" and "stars" absent, the saved row has neither key, while the empty texts and the
    // empty prize list are still written.
    auto def = LoadRow<CChallengeEpisodeDef>(R"({"ID": 7801, "name": "##N##", "prizeIDs": {"a": 1}})");
    EXPECT_TRUE(def->GetPrizeIds().empty()) << "prizeIDs read only from an array";
    EXPECT_TRUE(SavesAs(*def, R"({"ID": 7801, "name": "##N##", "desc": "", "graphic": "", "orderId": "",
                                  "prizeIDs": []})"));
    auto set =
        LoadRow<CChallengeEpisodeDef>(R"({"ID": 7802, "ord": 2, "stars": 6, "prizeIDs": [3019, 3022]})");
    EXPECT_TRUE(SavesAs(*set, R"({"ID": 7802, "ord": 2, "stars": 6, "name": "", "desc": "", "graphic": "",
                                  "orderId": "", "prizeIDs": [3019, 3022]})"));
}

// The row repeats values on purpose: item 101 twice in the first step, 102 twice in the limits and
// star 2 twice for the rival. The last step has an object where a list belongs.
const char* const kEvent =
    R"({"ID": 8701, "title": "##T##", "duration": 604800, "type": 5, "minQuantity": 100,
    "ranked": true, "rewardsStep": [[300, [[101, 5], [100, 2000], [101, 6]]], [100, [[100, 1000]]], [50, {}]],
    "limitValues": [102, 100, 102],
    "rivalTeams": [{"idTeam": 7903, "winCondition": 0, "winValue": 1,
                    "stars": [[2, 1, 2, 101, 2, 0], [1, 0, 1, 100, 500, 0], [2, 4, 3, 0, 0, 0]]}]})";

TEST(EventDef, ReadsStepsLimitsAndRivals)
{
    auto def = LoadRow<CEventDef>(kEvent);
    ASSERT_EQ(def->GetRewardSteps().size(), 3u);
    // A repeated item replaces the earlier amount and is not added to it: 101 ends at 6, not 11.
    EXPECT_EQ(def->GetRewardSteps()[0].rewards, (std::map<int, int>{{100, 2000}, {101, 6}}));
    EXPECT_TRUE(def->GetRewardSteps()[2].rewards.empty()) << "a rewards list that is not an array";
    EXPECT_EQ(def->GetMaxThreshold(), 300);
    // The limits are kept as a set, so the second 102 disappears and the order is ascending.
    EXPECT_EQ(def->GetLimitValues(), (std::set<int>{100, 102}));
    ASSERT_EQ(def->GetRivalTeams().size(), 1u);
    const CEventDef::TLimitedChallenge& rival = def->GetRivalTeams()[0];
    EXPECT_EQ(rival.teamId, 7903);
    EXPECT_EQ(rival.trainingFactor, 0);
    // The first element of a star row is its number and the other five are its values, so [2, 4,
    // 3, 0, 0, 0] is stored under 2 as {4, 3, 0, 0, 0}.
    EXPECT_EQ(rival.stars.at(2), (std::vector<int>{4, 3, 0, 0, 0}))
        << "a repeated star keeps its last values";
    // From here to GetLimit the row has no such keys, so these are the defaults: 1200 for both
    // update times, -1 for bonus and limit.
    EXPECT_EQ(def->GetRankingUpdateTime(), 1200);
    EXPECT_EQ(def->GetRankingUpdatePositionTime(), 1200);
    EXPECT_EQ(def->GetBonus(), -1);
    EXPECT_EQ(def->GetLimit(), -1);
    CEventDef::TLimitedChallenge copy(rival);
    EXPECT_EQ(copy.stars, rival.stars);

    // The saved row is a tidied form of the one read: repeats are gone, items, limits and stars
    // are sorted by number, and the object in the last step has become an empty list.
    EXPECT_TRUE(SavesAs(*def, R"({"ID": 8701, "title": "##T##", "desc": "", "descSlot": "", "reqText": "",
        "reqTooltip": "", "icon": "", "reqIcon": "", "duration": 604800, "type": 5, "limit": -1, "bonus": -1,
        "reqTooltipValue": "", "flagIcon": "", "itemDef": 0, "ranked": true, "association": false,
        "rankingMaxEntities": 0, "rankingUpdateTime": 1200, "rankingUpdatePositionTime": 1200, "minQuantity": 100,
        "rewardsStep": [[300, [[100, 2000], [101, 6]]], [100, [[100, 1000]]], [50, []]],
        "limitValues": [100, 102],
        "rivalTeams": [{"idTeam": 7903, "winCondition": 0, "winValue": 1, "trainingFactor": 0,
                        "stars": [[1, 0, 1, 100, 500, 0], [2, 4, 3, 0, 0, 0]]}]})"))
        << contenttest::SavedText(*def);

    // Values that are not arrays read as empty lists, and without steps the highest threshold is
    // 0.
    auto bare = LoadRow<CEventDef>(R"({"ID": 8702, "rewardsStep": 5, "rivalTeams": "x"})");
    EXPECT_TRUE(bare->GetRewardSteps().empty());
    EXPECT_EQ(bare->GetMaxThreshold(), 0);
    EXPECT_TRUE(bare->GetRivalTeams().empty());
}

TEST_F(CompetitionContent, EventChecks)
{
    // The type is left out, the duration is negative, and of the two reward items only 100 is in
    // the item table.
    auto def =
        LoadRow<CEventDef>(R"({"ID": 8701, "duration": -5, "rewardsStep": [[1, [[100, 1], [555, 2]]]]})");
    std::string errors;
    EXPECT_FALSE(def->FullValidate(errors));
    EXPECT_EQ(errors, "Evento 8701: Error en tipo de evento\n"
                      "Evento 8701: La duracion del evento tiene que ser mayor que 0\n"
                      "Evento 8701: La id 555 del item de recompensa a todos no es valida\n");
    errors.clear();
    // An explicit type 0 passes while the missing type above is refused, so absence is not read as
    // 0. Duration 1 is the smallest whole number allowed.
    EXPECT_TRUE(LoadRow<CEventDef>(R"({"ID": 8702, "duration": 1, "type": 0})")->FullValidate(errors));
    EXPECT_EQ(errors, "");
}

// Rival teams belong to a challenge event (type 0), the only one with a team of its own to play
// them; any other type that lists some is refused.
struct SEventRivalsCase
{
    const char* name;
    int type;
    const char* rivals;
    // An empty text means that the row must pass.
    const char* errors;
};

class EventRivalsCheck : public CompetitionContent, public ::testing::WithParamInterface<SEventRivalsCase>
{
};

TEST_P(EventRivalsCheck, OnlyAChallengeEventListsRivalTeams)
{
    // Team 7903 is not in the fixture's team table, so the cases differ only by event type and by
    // whether the list has entries.
    const std::string row = R"({"ID": 8701, "duration": 1, "type": )" + std::to_string(GetParam().type) +
                            R"(, "limitValues": [100], "rivalTeams": )" + GetParam().rivals + "}";
    std::string errors;
    // The expected result comes from the first character of the error text: a terminator there
    // means no errors, hence true.
    EXPECT_EQ(LoadRow<CEventDef>(row)->FullValidate(errors), *GetParam().errors == '\0');
    EXPECT_EQ(errors, GetParam().errors);
}

const char* const kOneRival = R"([{"idTeam": 7903, "winCondition": 0, "winValue": 1}])";

// Type 5 appears with and without a rival: the empty list passes, so it is the entries that are
// refused and not the key itself.
INSTANTIATE_TEST_SUITE_P(
    Types, EventRivalsCheck,
    ::testing::Values(SEventRivalsCase{"ChallengeEvent", 0, kOneRival, ""},
                      SEventRivalsCase{"ItemGainsEvent", 5, kOneRival,
                                       "Evento 8701: Solo un evento de tipo 0 tiene equipos rivales\n"},
                      SEventRivalsCase{"MatchesEvent", 1, kOneRival,
                                       "Evento 8701: Solo un evento de tipo 0 tiene equipos rivales\n"},
                      SEventRivalsCase{"ItemGainsEventWithoutRivals", 5, "[]", ""}),
    [](const ::testing::TestParamInfo<SEventRivalsCase>& info) { return info.param.name; });

TEST(AssocTransferDef, ChecksCarryNoId)
{
    std::string errors;
    // These are the lowest values that pass: quality may be 0, but both costs must be at least 1.
    EXPECT_TRUE(LoadRow<CAssocTransferDef>(R"({"ID": 8901, "minQuality": 0, "cost": 1, "premiumCost": 1})")
                    ->FullValidate(errors));
    EXPECT_EQ(errors, "");
    // The missing quality is reported although 0 is allowed, so it does not read as 0. The string
    // is still empty from the first check and needs no clearing.
    EXPECT_FALSE(LoadRow<CAssocTransferDef>(R"({"ID": 8902})")->FullValidate(errors));
    EXPECT_EQ(errors, "Coste Cesion: La calidad no puede ser menor que 0\n"
                      "Coste Cesion: El coste no puede ser menor o igual que 0\n"
                      "Coste Cesion: El coste premium no puede ser menor o igual que 0\n");
}
} // namespace

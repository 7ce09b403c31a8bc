// Match tuning, position penalties and members lost: defaults, weight tables, the clamped
// formation difference and the penalty checks.
#include "ContentTestSupport.h"
#include "DefRowSupport.h"

#include "content/MatchDefs.h"

#include <gtest/gtest.h>

using contenttest::ExceptionRecorder;
using contenttest::KeyOrder;
using contenttest::LoadRow;
using contenttest::Saved;
using contenttest::SavesAs;

namespace
{
// The three tables are required and a row without one raises an exception, so tests about other
// keys include them empty.
const char* const kEmptyTables =
    R"("mapCatProbByTime": [], "mapCardTypeByZone": [], "mapFormationDiffCards": [])";

// `extra` is a list of key and value pairs without a leading comma. The comma is added only when
// there is something to add, because a trailing one would make the JSON invalid.
std::string MatchRow(const std::string& extra)
{
    return std::string("{\"ID\": 2, ") + kEmptyTables + (extra.empty() ? "" : ", " + extra) + "}";
}

TEST(MatchDef, AbsentScalarsTakeTheirDefaults)
{
    // Set up before the load, to show that empty tables and absent scalars are accepted without an
    // exception.
    ExceptionRecorder exceptions;
    auto def = LoadRow<CMatchDef>(MatchRow(""));
    EXPECT_TRUE(exceptions.Texts().empty());
    // The values are copied when the array is built, so the definition has to be loaded first. The
    // two integer settings are cast to float so that one loop can compare them all; `key` only
    // labels a failure.
    const struct
    {
        const char* key;
        float value;
        float expected;
    } cases[] = {
        {"pasiveFatigueRate", def->pasiveFatigueRate, 0.2f},
        {"normalEventFatigue", def->normalEventFatigue, 1.0f},
        {"cardEventFatigue", def->cardEventFatigue, 5.0f},
        {"cardTiredThreshold", def->cardTiredThreshold, 5.0f},
        {"cardTiredPenalty", def->cardTiredPenalty, 0.25f},
        {"yellowCardPenalty", def->yellowCardPenalty, 1.0f},
        {"injuredPenalty", def->injuredPenalty, 0.1f},
        {"effortMaxBonus", def->effortMaxBonus, 0.3f},
        {"effortMaxFatigue", def->effortMaxFatigue, 0.3f},
        {"specialWinFactor", def->specialWinFactor, 1.75f},
        {"effortRelieveSteps", static_cast<float>(def->effortRelieveSteps), 10.0f},
        {"noShowQualityFactor", def->noShowQualityFactor, 0.7f},
        {"powerMoveShotProbMin", def->powerMoveShotProbMin, 0.0f},
        {"powerMoveShotProbMax", def->powerMoveShotProbMax, 50.0f},
        {"autoPowerMoveLevel", static_cast<float>(def->autoPowerMoveLevel), 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.value, c.expected) << c.key;
}

TEST(MatchDef, WeightTablesKeepTheLastPairOfAKeyAndZeroForAbsentWords)
{
    // Section 2 appears twice in the first table, and the later pair replaces the earlier one as a
    // whole: play becomes 70 instead of 9, and injury drops to 0 because the second pair does not
    // name it. The formation table behaves differently: its repeated key 1 collects both lists
    // into 2, 3, 4.
    auto def = LoadRow<CMatchDef>(R"({"ID": 2,
        "mapCatProbByTime": [[2, {"play": 9, "injury": 9}], [2, {"play": 70, "comment": 15, "change": 5, "card": 7}],
                             [9, {"injury": 3}]],
        "mapCardTypeByZone": [[0, {"goalkeeper": 1, "defense": 4}], [6, {"attacker": 6, "midfielder": 2}]],
        "mapFormationDiffCards": [[1, [2]], [1, [3, 4]], [3, [5]], [-3, [1]]]})");
    EXPECT_FLOAT_EQ(def->GetEventCatProbByTime(Match::eSectionFirstHalfStart, Match::eCatPlay), 70.0f);
    EXPECT_FLOAT_EQ(def->GetEventCatProbByTime(Match::eSectionFirstHalfStart, Match::eCatCard), 7.0f);
    EXPECT_FLOAT_EQ(def->GetEventCatProbByTime(Match::eSectionFirstHalfStart, Match::eCatInjury), 0.0f)
        << "the second pair of section 2 replaces the first and has no injury";
    EXPECT_FLOAT_EQ(def->GetEventCatProbByTime(Match::eSectionSecondHalfAdded, Match::eCatInjury), 3.0f);
    EXPECT_FLOAT_EQ(def->GetEventCatProbByTime(Match::eSectionSecondHalfStart, Match::eCatPlay), 0.0f)
        << "a section the table lacks";
    EXPECT_FLOAT_EQ(def->GetCardTypeProbByFieldZone(Match::eZoneFirst, CCardDef::eTypeDefender), 4.0f);
    EXPECT_FLOAT_EQ(def->GetCardTypeProbByFieldZone(Match::eZoneLast, CCardDef::eTypeForward), 6.0f);
    EXPECT_FLOAT_EQ(def->GetCardTypeProbByFieldZone(Match::eZoneLast, CCardDef::eTypeGoalkeeper), 0.0f);

    // A difference beyond the table is clamped to its nearest end: 7 uses the list of 3, and -9
    // the list of -3. A difference inside the range but without an entry, such as 0, is not moved
    // to a neighbour and gives an empty list.
    const struct
    {
        int difference;
        std::vector<int> expected;
    } diffs[] = {{1, {2, 3, 4}}, {7, {5}}, {3, {5}}, {-9, {1}}, {0, {}}};
    for (const auto& c : diffs)
        EXPECT_EQ(def->GetFormationDiffCards(c.difference), c.expected) << "difference " << c.difference;
}

TEST(MatchDef, WritesScalarsThenTheTablesInAscendingKeyOrder)
{
    // Two definitions share the work: this one has scalars and empty tables, and the next has
    // filled tables whose keys are deliberately not in ascending order.
    auto def = LoadRow<CMatchDef>(MatchRow(R"("effortRelieveSteps": 12, "autoPowerMoveLevel": 2)"));
    auto tables = LoadRow<CMatchDef>(R"({"ID": 2,
        "mapCatProbByTime": [[9, {"play": 1}], [2, {"card": 0.5}]],
        "mapCardTypeByZone": [[4, {"defense": 0.25}]],
        "mapFormationDiffCards": [[1, [3]], [-1, [2]], [1, [4]]]})");
    // Only two scalars were given, yet the full set is written, so defaults become explicit values
    // in a saved row.
    EXPECT_EQ(KeyOrder(Saved(*def).get()),
              "ID,pasiveFatigueRate,normalEventFatigue,cardEventFatigue,cardTiredThreshold,cardTiredPenalty,"
              "yellowCardPenalty,injuredPenalty,effortMaxBonus,effortMaxFatigue,effortRelieveSteps,"
              "specialWinFactor,noShowQualityFactor,powerMoveShotProbMin,powerMoveShotProbMax,"
              "autoPowerMoveLevel,mapCatProbByTime,mapCardTypeByZone,mapFormationDiffCards");
    // Words missing from a pair are written as 0. The fractions 0.5 and 0.25 are exact in binary,
    // so holding them as floats does not alter the comparison.
    auto saved = Saved(*tables);
    auto expect = contenttest::ParseJson(R"({
        "mapCatProbByTime": [[2, {"play": 0, "comment": 0, "change": 0, "card": 0.5, "injury": 0}],
                             [9, {"play": 1, "comment": 0, "change": 0, "card": 0, "injury": 0}]],
        "mapCardTypeByZone": [[4, {"goalkeeper": 0, "defense": 0.25, "midfielder": 0, "attacker": 0}]],
        "mapFormationDiffCards": [[-1, [2]], [1, [3, 4]]]})");
    // The tables are compared one at a time because the saved row also has an ID and scalars that
    // the expected text leaves out.
    for (const char* key : {"mapCatProbByTime", "mapCardTypeByZone", "mapFormationDiffCards"})
        EXPECT_TRUE(
            cJSON_Compare(cJSON_GetObjectItem(saved.get(), key), cJSON_GetObjectItem(expect.get(), key), 1))
            << key;
    // The JSON returned by Saved() is a temporary that lives until the end of this statement, so a
    // pointer into it must not be kept for later lines.
    EXPECT_EQ(cJSON_GetObjectItem(Saved(*def).get(), "effortRelieveSteps")->valueint, 12);
    // What is written reads back to the same definition.
    auto again = LoadRow<CMatchDef>(contenttest::SavedText(*tables));
    EXPECT_EQ(contenttest::SavedText(*again), contenttest::SavedText(*tables));
}

TEST(MatchDef, AMissingTableRaisesTheSnapshotException)
{
    for (const char* missing : {"mapCatProbByTime", "mapCardTypeByZone", "mapFormationDiffCards"})
    {
        // One recorder per missing table, so each of the three must raise an exception of its own.
        ExceptionRecorder exceptions;
        std::string row =
            R"({"ID": 2, "mapCatProbByTime": [], "mapCardTypeByZone": [], "mapFormationDiffCards": []})";
        const std::string key = std::string("\"") + missing + "\"";
        // Renames the key instead of removing the entry, which keeps the JSON well formed and the
        // other two tables intact. The quotes are part of the search text, so only a complete key
        // matches.
        row.replace(row.find(key), key.size(), "\"other\"");
        LoadRow<CMatchDef>(row);
        EXPECT_FALSE(exceptions.Texts().empty()) << missing;
    }
}

TEST(MatchDef, PlayModeLabels)
{
    EXPECT_EQ(CMatchDef::GetPlayModeLabel(CMatchDef::ePlayModeSimulate), "SIMULATE");
    EXPECT_EQ(CMatchDef::GetPlayModeLabel(CMatchDef::ePlayModeHalfSimulate), "HALF SIMULATE");
    EXPECT_EQ(CMatchDef::GetPlayModeLabel(CMatchDef::ePlayModePlay), "PLAY");
    // The value 3 has no named mode, so it exercises the fallback label.
    EXPECT_EQ(CMatchDef::GetPlayModeLabel(static_cast<CMatchDef::EPlayMode>(3)), "UNKNOWN");
}

TEST(PenaltyDef, FactorBySlotTypeAndOneOutsideThePositions)
{
    auto def = LoadRow<CPenaltyDef>(
        R"({"ID": 6602, "type": 1, "asGK": 0.25, "asDF": 1, "asMF": 0.75, "asFW": 0.5})");
    // Slots 0 to 3 select the factors asGK, asDF, asMF and asFW in that order. Any slot outside
    // them, here 5 and -1, gives 1, which leaves a value unchanged when multiplied by it.
    const struct
    {
        int slot;
        float expected;
    } cases[] = {{0, 0.25f}, {1, 1.0f}, {2, 0.75f}, {3, 0.5f}, {5, 1.0f}, {-1, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(def->GetPenaltyForSlot(static_cast<CCardDef::EType>(c.slot)), c.expected) << c.slot;
    EXPECT_TRUE(
        SavesAs(*def, R"({"ID": 6602, "type": 1, "asGK": 0.25, "asDF": 1, "asMF": 0.75, "asFW": 0.5})"));
    EXPECT_EQ(LoadRow<CPenaltyDef>(R"({"ID": 1})")->GetType(), 0) << "a row without type is for goalkeepers";
}

// `row` is a complete definition, and `expected` is the full text of its errors in the order in
// which the rules are checked.
struct PenaltyRuleCase
{
    const char* name;
    const char* row;
    const char* expected;
};

class PenaltyRules : public ::testing::TestWithParam<PenaltyRuleCase>
{
};

TEST_P(PenaltyRules, OneLinePerBrokenRule)
{
    auto def = LoadRow<CPenaltyDef>(GetParam().row);
    std::string errors;
    const bool ok = def->FullValidate(errors);
    EXPECT_EQ(errors, GetParam().expected);
    // The return value and the text must agree: true exactly when no message was added.
    EXPECT_EQ(ok, errors.empty());
}

// "Clean" includes a factor of 0 to show that the lower bound itself is allowed. "NoType" gives no
// factors and "Goalkeeper" no type; each expects a single line, so the values left out pass with
// their defaults.
INSTANTIATE_TEST_SUITE_P(
    Penalty, PenaltyRules,
    ::testing::Values(
        PenaltyRuleCase{"Clean", R"({"ID": 7, "type": 2, "asGK": 0, "asDF": 0.5, "asMF": 1, "asFW": 0.5})",
                        ""},
        PenaltyRuleCase{"NoType", R"({"ID": 7, "type": -1})",
                        "Penalizacion 7: El tipo de carta es invalido\n"},
        PenaltyRuleCase{"Goalkeeper", R"({"ID": 7, "asGK": -0.5})",
                        "Penalizacion 7: La penalizacion del portero no puede ser menor que 0\n"},
        PenaltyRuleCase{"AllBroken",
                        R"({"ID": 8, "type": -1, "asGK": -1, "asDF": -1, "asMF": -1, "asFW": -1})",
                        "Penalizacion 8: El tipo de carta es invalido\n"
                        "Penalizacion 8: La penalizacion del portero no puede ser menor que 0\n"
                        "Penalizacion 8: La penalizacion del defensa no puede ser menor que 0\n"
                        "Penalizacion 8: La penalizacion del medio no puede ser menor que 0\n"
                        "Penalizacion 8: La penalizacion del delantero no puede ser menor que 0\n"}),
    [](const ::testing::TestParamInfo<PenaltyRuleCase>& info) { return std::string(info.param.name); });

TEST(MembersLostDef, EveryValueDefaultsToMinusOneAndIsWrittenBack)
{
    // -1 tells an absent value from a stored 0, so a reader of these numbers has to expect a
    // negative one.
    auto empty = LoadRow<CMembersLostDef>(R"({"ID": 8601})");
    EXPECT_EQ(empty->GetType(), -1);
    EXPECT_EQ(empty->GetSize(), -1);
    EXPECT_EQ(empty->GetBase(), -1);
    EXPECT_EQ(empty->GetMax(), -1);
    EXPECT_EQ(empty->GetStep(), -1);
    // Used both as the input and as the expected saved row, so a value that was dropped or changed
    // on the way would show up.
    const char* row = R"({"ID": 8602, "type": 1, "size": 8, "base": 2, "max": 12, "step": 1})";
    auto def = LoadRow<CMembersLostDef>(row);
    EXPECT_EQ(def->GetSize(), 8);
    EXPECT_TRUE(SavesAs(*def, row));
}
} // namespace

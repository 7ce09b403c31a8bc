// Match events and power moves: the compact text forms read and written back, texts and
// results with their defaults, the drawn card type and the power-move check.
#include "ContentTestSupport.h"
#include "DefRowSupport.h"

#include "content/GameContentMgr.h"
#include "content/MatchEventDefs.h"
#include "logic/GameRandomizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using contenttest::ExceptionRecorder;
using contenttest::LoadRow;
using contenttest::Saved;
using contenttest::SavesAs;
using contenttest::StringKey;

namespace
{
// One clash rule text with what must be read from it. The written form is kept apart from the
// input because the two can differ: "equipo" is read as mode 2 and comes back as "equipo:", with
// the colon even when no skill follows.
struct RulesCase
{
    const char* name;
    const char* text;
    int mode;
    // Skills in the order of the text. The rows below pair D with 0, J with 1, A with 2 and the
    // question mark with -1, so "D-?-A" gives {0, -1, 2}.
    std::vector<int> skills;
    const char* written;
};

class ClashRules : public ::testing::TestWithParam<RulesCase>
{
};

TEST_P(ClashRules, ReadAndWrittenBack)
{
    const RulesCase& c = GetParam();
    CMatchEventDef def;
    // The two arguments are the texts of side A and side B. Side B stays empty here, so the checks
    // read rules A alone.
    def.ParseClashRules(c.text, "");
    EXPECT_EQ(def.GetRulesA().mode, c.mode);
    // Copied into a vector of int so that the comparison with the expected list does not depend on
    // the container or element type the rules use.
    std::vector<int> skills(def.GetRulesA().skills.begin(), def.GetRulesA().skills.end());
    EXPECT_EQ(skills, c.skills);
    EXPECT_EQ(def._EncodeClashRules(def.GetRulesA()), c.written);
}

// The last two rows show how unknown input is dropped. In "carta:X-D-jj" the pieces X and jj add
// nothing, which leaves {0}. In "partido:A" the word is unknown, so the mode stays 0 while the
// skill 2 is still read; writing goes by the mode, so that skill is lost and the text comes back
// empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClashRules,
    ::testing::Values(RulesCase{"CardWithAnySkill", "carta:D-?-A", 1, {0, -1, 2}, "carta:D-?-A"},
                      RulesCase{"CardTwoSkills", "carta:J-A", 1, {1, 2}, "carta:J-A"},
                      RulesCase{"TeamWithoutSkills", "equipo", 2, {}, "equipo:"},
                      RulesCase{"TeamWithSkill", "equipo:D", 2, {0}, "equipo:D"},
                      RulesCase{"Empty", "", 0, {}, ""},
                      RulesCase{"UnknownLettersSkipped", "carta:X-D-jj", 1, {0}, "carta:D"},
                      RulesCase{"UnknownWordKeepsModeNone", "partido:A", 0, {2}, ""}),
    [](const ::testing::TestParamInfo<RulesCase>& info) { return std::string(info.param.name); });

// Shared by the reading test and the writing test, so a change here has to be carried into the
// expected values of both. It mixes short lists, "true" in place of 1, and a first result with
// nothing but weights and texts, so that defaults and full rows are covered together.
const char* const kEvent = R"({"ID": 4001, "label": "build_up", "cat": 0, "type": 1, "kind": 2,
    "cardA": "1,3", "rulesA": "carta:D-?-A", "rulesB": "equipo:J", "cardClash": true, "rareness": "2:0:3",
    "icon": "ev_icon", "texts": [
        {"id": "##IDS_EV_A##", "rareza": 1},
        {"id": "##IDS_EV_B##", "rareza": 4, "momento": 5, "situacion": 2, "posicion": "1:0:true:0:0:0:1", "cartaA": 3}],
    "results": [
        {"weights": "1:2:3:4:5:6:7", "texts": []},
        {"type": 1, "quality": 2, "progressMin": 50, "progressMax": 150, "powermoveA": 10, "sanction": 1,
         "cardB": 2, "weights": "5:5", "icon": "res", "texts": [{"id": "##IDS_RES##", "momento": 1}]}]})";

TEST(MatchEventDef, ReadsEveryKeyWithItsTextForms)
{
    // Created before the row is loaded, so that it is in place for exceptions raised during the
    // reading.
    ExceptionRecorder exceptions;
    auto def = LoadRow<CMatchEventDef>(kEvent);
    EXPECT_TRUE(exceptions.Texts().empty());
    EXPECT_EQ(def->GetCategory(), 0);
    EXPECT_EQ(def->GetType(), 1);
    EXPECT_EQ(def->GetKind(), 2);
    EXPECT_EQ(def->GetCardTypesA(),
              (std::vector<CCardDef::EType>{CCardDef::eTypeDefender, CCardDef::eTypeForward}));
    EXPECT_TRUE(def->GetCardTypesB().empty());
    EXPECT_TRUE(def->IsCardClash());
    // The cardClash key and the forced clash are separate answers: this event has type 1 and sets
    // the key, so the first is true and the second false.
    EXPECT_FALSE(def->ForceCardClash());
    // "2:0:3" fills zones 0 to 2 and leaves zones 3 to 6 at 0. That is not the same as leaving the
    // key out, which gives 1 in every zone.
    const int rareness[] = {2, 0, 3, 0, 0, 0, 0};
    for (int zone = 0; zone < 7; ++zone)
        EXPECT_EQ(def->GetRareness(zone), rareness[zone]) << "zone " << zone << ": missing parts give 0";

    // A fatal check, because the next line takes the element at index 1 and must not run on a
    // shorter list.
    ASSERT_EQ(def->GetTexts().size(), 2u);
    const CMatchEventDef::SEventText& text = def->GetTexts()[1];
    EXPECT_EQ(text.rareza, 4);
    EXPECT_EQ(text.momento, 5);
    EXPECT_EQ(text.situacion, 2);
    EXPECT_EQ(text.cartaA, 3);
    EXPECT_EQ(text.cartaB, -1);
    // Collecting the allowed zones first lets one comparison prove both sides: "1:0:true:0:0:0:1"
    // must allow 0, 2 and 6 and refuse the other four.
    std::set<int> zones;
    for (int zone = 0; zone < 7; ++zone)
        if (text.IsValidInZone(zone))
            zones.insert(zone);
    EXPECT_EQ(zones, (std::set<int>{0, 2, 6}));
    for (int zone = 0; zone < 7; ++zone)
        EXPECT_TRUE(def->GetTexts()[0].IsValidInZone(zone)) << "an absent posicion is every zone";

    ASSERT_EQ(def->GetResults().size(), 2u);
    // This result gives neither type, quality nor cards, so the values checked here are the
    // defaults: 0, 1 and -1 for both cards.
    const CMatchEventDef::SEventResult& plain = def->GetResults()[0];
    EXPECT_EQ(plain.type, 0);
    EXPECT_EQ(plain.quality, 1);
    EXPECT_EQ(plain.cardA, -1);
    EXPECT_EQ(plain.cardB, -1);
    EXPECT_EQ(plain.GetWeight(6), 7);
    const CMatchEventDef::SEventResult& full = def->GetResults()[1];
    EXPECT_EQ(full.progressMax, 150);
    EXPECT_EQ(full.cardB, 2);
    EXPECT_EQ(full.GetWeight(1), 5);
    EXPECT_EQ(full.GetWeight(2), 0) << "a short weights text gives 0 past its parts";
    ASSERT_EQ(full.texts.size(), 1u);
    EXPECT_EQ(full.texts[0].rareza, 1);
}

// The zone lists are cut at each colon as the text splitter cuts them (no piece after a last
// colon), each piece read as atoi reads it; a zone past the pieces is 0, or not allowed.
struct ZoneListCase
{
    // One text with its two readings. Both vectors need seven entries, since the test indexes them
    // by zone.
    const char* name;
    const char* text;
    std::vector<int> weights;
    std::vector<bool> zones;
};

// A weight is the number itself, while a zone is allowed just for a piece worth 1 or the word
// true. So "1:true:" gives weights 1 and 0 but allows both zones, and "1:2:3:4:5:6:7" allows zone
// 0 alone. In the eight-piece row the last 1 has no zone and is dropped.
const ZoneListCase kZoneLists[] = {
    {"EveryZone", "1:2:3:4:5:6:7", {1, 2, 3, 4, 5, 6, 7}, {true, false, false, false, false, false, false}},
    {"ShortList", "5:1", {5, 1, 0, 0, 0, 0, 0}, {false, true, false, false, false, false, false}},
    {"EmptyPiece", "1::1", {1, 0, 1, 0, 0, 0, 0}, {true, false, true, false, false, false, false}},
    {"LastColon", "1:true:", {1, 0, 0, 0, 0, 0, 0}, {true, true, false, false, false, false, false}},
    {"OnlyAColon", ":", {0, 0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false, false}},
    {"PastTheZones",
     "0:0:0:0:0:0:1:1",
     {0, 0, 0, 0, 0, 0, 1},
     {false, false, false, false, false, false, true}},
    {"AtoiReading",
     " 4:x9:-2:007:3 ",
     {4, 0, -2, 7, 3, 0, 0},
     {false, false, false, false, false, false, false}},
};

class ZoneLists : public ::testing::TestWithParam<ZoneListCase>
{
};

TEST_P(ZoneLists, ReadAsTheSplitterCutsThem)
{
    const ZoneListCase& c = GetParam();
    // The same text goes into rareness, posicion and weights, which holds the three keys to one
    // way of cutting. It is pasted in unescaped, so a case must not contain quotes or backslashes.
    const std::string row = std::string(R"({"ID": 1, "rareness": ")") + c.text +
                            R"(", "texts": [{"id": "t", "posicion": ")" + c.text +
                            R"("}], "results": [{"weights": ")" + c.text + R"(", "texts": []}]})";
    auto def = LoadRow<CMatchEventDef>(row);
    ASSERT_EQ(def->GetResults().size(), 1u);
    ASSERT_EQ(def->GetTexts().size(), 1u);
    for (int zone = 0; zone < 7; ++zone)
    {
        EXPECT_EQ(def->GetResults()[0].GetWeight(zone), c.weights[zone]) << "zone " << zone;
        EXPECT_EQ(def->GetRareness(zone), c.weights[zone]) << "zone " << zone;
        EXPECT_EQ(def->GetTexts()[0].IsValidInZone(zone), c.zones[zone]) << "zone " << zone;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ZoneLists, ::testing::ValuesIn(kZoneLists),
                         [](const ::testing::TestParamInfo<ZoneListCase>& info)
                         { return std::string(info.param.name); });

// A downloaded table's card types become enum values: anything outside -1..3, or not a number,
// refuses the row instead of reaching the match as an undefined type.
struct CardTypesCase
{
    // A pair of card type lists and whether the row may be loaded. One bad entry in either list is
    // enough to refuse the whole row.
    const char* name;
    const char* cardA;
    const char* cardB;
    bool accepted;
};

class EventCardTypes : public ::testing::TestWithParam<CardTypesCase>
{
};

TEST_P(EventCardTypes, OnlyKnownTypesAreAccepted)
{
    const CardTypesCase& c = GetParam();
    const std::string row = std::string(R"({"ID": 4003, "cardA": ")") + c.cardA + R"(", "cardB": ")" + c.cardB +
                            R"(", "texts": [], "results": []})";
    // Starts as false, so the accepting cases pass only if the loader really reports the row as
    // taken.
    bool accepted = false;
    auto def = LoadRow<CMatchEventDef>(row, &accepted);
    EXPECT_EQ(accepted, c.accepted);
}

// The reading is stricter than that of the zone lists: "2a" is refused, though atoi would give 2,
// and 99999999999 is refused because it does not fit a 32-bit int. An empty text is valid and
// means no types. The -2 sits in cardB so that both lists are shown to be checked.
INSTANTIATE_TEST_SUITE_P(
    Texts, EventCardTypes,
    ::testing::Values(CardTypesCase{"EveryKnownType", "-1,0,1,2,3", "3", true},
                      CardTypesCase{"NoneGiven", "", "", true},
                      CardTypesCase{"TypeAboveForward", "1,7", "", false},
                      CardTypesCase{"TypeBelowNone", "", "-2", false},
                      CardTypesCase{"NotANumber", "1,x", "", false},
                      CardTypesCase{"TrailingText", "2a", "", false},
                      CardTypesCase{"BeyondInt", "99999999999", "", false}),
    [](const ::testing::TestParamInfo<CardTypesCase>& info) { return std::string(info.param.name); });

TEST(MatchEventDef, WritesOnlyWhatDiffersFromTheDefaults)
{
    // The row is not written back letter for letter. Zone lists are filled up to seven parts, so
    // "2:0:3" becomes "2:0:3:0:0:0:0", and "true" becomes 1. A result keeps type, quality,
    // sanction and icon even at their defaults, while progress, power move and cards appear where
    // they were set. The momento of 1 in the last text is left out.
    auto def = LoadRow<CMatchEventDef>(kEvent);
    EXPECT_TRUE(SavesAs(*def, R"({"ID": 4001, "label": "build_up", "type": 1, "cat": 0, "kind": 2,
        "cardA": "1,3", "rulesA": "carta:D-?-A", "rulesB": "equipo:J", "cardClash": true,
        "rareness": "2:0:3:0:0:0:0", "icon": "ev_icon", "texts": [
            {"id": "##IDS_EV_A##", "rareza": 1},
            {"id": "##IDS_EV_B##", "rareza": 4, "momento": 5, "situacion": 2, "posicion": "1:0:1:0:0:0:1", "cartaA": 3}],
        "results": [
            {"type": 0, "quality": 1, "sanction": 0, "weights": "1:2:3:4:5:6:7", "icon": "", "texts": []},
            {"type": 1, "quality": 2, "sanction": 1, "progressMin": 50, "progressMax": 150, "powermoveA": 10,
             "cardB": 2, "weights": "5:5:0:0:0:0:0", "icon": "res", "texts": [{"id": "##IDS_RES##", "rareza": 1}]}]})"))
        << contenttest::SavedText(*def);

    // An event with nothing but its ID and the two required lists, to see which keys are written
    // regardless and which are left out.
    auto bare = LoadRow<CMatchEventDef>(R"({"ID": 4002, "texts": [], "results": []})");
    auto saved = Saved(*bare);
    EXPECT_EQ(StringKey(saved.get(), "rareness"), "1:1:1:1:1:1:1") << "an absent rareness is 1 everywhere";
    EXPECT_EQ(StringKey(saved.get(), "rulesA"), "") << "mode 0 is written as the empty text";
    EXPECT_FALSE(contenttest::HasKey(saved.get(), "cardA"));
    EXPECT_FALSE(contenttest::HasKey(saved.get(), "cardClash"));
    EXPECT_FALSE(contenttest::HasKey(saved.get(), "icon"));
}

TEST(MatchEventDef, MissingTextsOrResultsRaiseTheSnapshotException)
{
    // Each row lacks one required list: the event's texts, the event's results, and the texts
    // inside a result.
    const char* rows[] = {
        R"({"ID": 1, "results": []})",
        R"({"ID": 1, "texts": []})",
        R"({"ID": 1, "texts": [], "results": [{"weights": "1"}]})",
    };
    for (const char* row : rows)
    {
        // A new recorder for each row, so that an exception raised by one row cannot make the next
        // one pass.
        ExceptionRecorder exceptions;
        LoadRow<CMatchEventDef>(row);
        EXPECT_FALSE(exceptions.Texts().empty()) << row;
    }
}

TEST(MatchEventDef, TypeFifteenAlwaysPlaysAsAClash)
{
    // The row does not set cardClash, so the answer comes from the type alone. Type 16 is the
    // neighbour that must not be caught by the same rule.
    EXPECT_TRUE(
        LoadRow<CMatchEventDef>(R"({"ID": 1, "type": 15, "texts": [], "results": []})")->ForceCardClash());
    EXPECT_FALSE(
        LoadRow<CMatchEventDef>(R"({"ID": 1, "type": 16, "texts": [], "results": []})")->ForceCardClash());
}

TEST(MatchEventDef, SelectedCardTypeIsAnElementOfTheList)
{
    CGameRandomizer randomizer;
    CMatchEventDef def;
    // An empty list has no element to draw, and the answer must then be eTypeNone.
    EXPECT_EQ(def._SelectCardType({}), CCardDef::eTypeNone);
    const std::vector<CCardDef::EType> types = {CCardDef::eTypeDefender, CCardDef::eTypeForward};
    // A set keeps each drawn value once. If both types are equally likely, 64 draws miss one of
    // them about once in 2^63 runs, so the comparison can demand both without failing by chance.
    std::set<int> drawn;
    for (int i = 0; i < 64; ++i)
        drawn.insert(def._SelectCardType(types));
    EXPECT_EQ(drawn, (std::set<int>{1, 3}));
}

TEST(MatchPowerMoveDef, ZonesCounterAndStepsReadAndWrittenBack)
{
    // Five zone parts for seven zones: zones 2, 3 and 4 are allowed, and 5 and 6 are refused
    // because the text ends before them. The empty third step must survive reading and writing.
    auto def = LoadRow<CMatchPowerMoveDef>(R"({"ID": 4501, "zones": "0:0:true:1:1", "counter": true,
                                               "steps": [[1, 4], [15], []]})");
    const bool zones[] = {false, false, true, true, true, false, false};
    for (int zone = 0; zone < 7; ++zone)
        EXPECT_EQ(def->IsValidInZone(zone), zones[zone]) << zone;
    EXPECT_TRUE(def->IsCounter());
    EXPECT_EQ(def->GetSteps(), (std::vector<std::vector<int>>{{1, 4}, {15}, {}}));
    EXPECT_TRUE(SavesAs(*def, R"({"ID": 4501, "zones": "0:0:1:1:1:0:0", "counter": true,
                                  "steps": [[1, 4], [15], []]})"));

    // Without the zones key every zone is allowed, unlike a short text. Zones are written out even
    // then, while a counter that was not set is left out.
    auto open = LoadRow<CMatchPowerMoveDef>(R"({"ID": 4502, "steps": [[16]]})");
    EXPECT_TRUE(SavesAs(*open, R"({"ID": 4502, "zones": "1:1:1:1:1:1:1", "steps": [[16]]})"));
}

TEST(MatchPowerMoveDef, EveryUnsetStepEntryAddsALine)
{
    // The -1 entries are counted one by one, not per step: one in the first step and one in the
    // second give two equal lines, and the 5 adds none.
    auto def = LoadRow<CMatchPowerMoveDef>(R"({"ID": 4503, "steps": [[1, -1], [-1], [5]]})");
    std::string errors;
    EXPECT_FALSE(def->FullValidate(errors));
    EXPECT_EQ(errors, "Powermove definition 4503: Tipo de evento incorrecto\n"
                      "Powermove definition 4503: Tipo de evento incorrecto\n");
    ExceptionRecorder exceptions;
    LoadRow<CMatchPowerMoveDef>(R"({"ID": 4504})");
    EXPECT_FALSE(exceptions.Texts().empty()) << "steps are required";
}
} // namespace

namespace
{
// A file that cannot be opened gives an empty string. The searches made in it then fail, so an
// absent text file shows up as failed checks and does not pass unseen.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped match tables: every draw the match makes finds a row.
class SampleMatch : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use the match
    // definition without checking the pointer again.
    void SetUp() override
    {
        content.Init(CGameContentMgr::TInitInfo());
        content.LoadDefinitions();
        ASSERT_NE(content.GetMatchDef(), nullptr);
    }
    // Declared before the content so that it is built first and destroyed last: the resource root
    // is set for the whole life of the manager that loads from it.
    contenttest::ScopedResourceRoot root{std::string(KESTROVA_SOURCE_DIR) + "/assets"};
    CGameContentMgr content;
};

TEST_F(SampleMatch, WeightTablesCoverEverySectionZoneAndDifference)
{
    const CMatchDef* match = content.GetMatchDef();
    for (int section = Match::eSectionFirstHalfStart; section <= Match::eSectionSecondHalfAdded; ++section)
    {
        // Single categories may weigh 0 in a section. What has to hold is that the sum is above 0,
        // or a draw by weight would have nothing to pick.
        float total = 0.0f;
        for (int category = 0; category < 5; ++category)
            total += match->GetEventCatProbByTime(static_cast<Match::ETimeSection>(section),
                                                  static_cast<Match::EEventCategory>(category));
        EXPECT_GT(total, 0.0f) << "section " << section;
    }
    for (int zone = 0; zone < Match::eNumZones; ++zone)
    {
        float total = 0.0f;
        for (int type = 0; type < 4; ++type)
            total += match->GetCardTypeProbByFieldZone(static_cast<Match::EFieldZone>(zone),
                                                       static_cast<CCardDef::EType>(type));
        EXPECT_GT(total, 0.0f) << "zone " << zone;
    }
    for (int difference = -3; difference <= 3; ++difference)
        EXPECT_FALSE(match->GetFormationDiffCards(difference).empty()) << "difference " << difference;
}

TEST_F(SampleMatch, EveryCategoryDrawsInEveryZoneAndEveryFollowUpExists)
{
    for (int category = 0; category < 5; ++category)
    {
        const std::vector<const CMatchEventDef*>& events = content.GetMatchEventsByCategory(category);
        EXPECT_GE(events.size(), 2u) << "category " << category;
        for (int zone = 0; zone < Match::eNumZones; ++zone)
        {
            bool drawable = false;
            // An event counts for a zone only with kind 0 and a rareness of at least 1 there.
            // Events of other kinds do not help, so a category can hold many rows and still fail
            // in one zone.
            for (const CMatchEventDef* event : events)
                drawable = drawable || (event->GetKind() == 0 && event->GetRareness(zone) >= 1);
            EXPECT_TRUE(drawable) << "category " << category << " zone " << zone;
        }
    }
    // Result type -> the event types that follow it.
    const std::map<int, std::vector<int>> followUps = {{2, {20}}, {4, {17}},     {5, {17}}, {6, {16}},
                                                       {7, {5}},  {8, {18, 19}}, {9, {15}}, {10, {31, 5}}};
    for (const CMatchEventDef* event : content.GetMatchEventDefs())
    {
        EXPECT_GE(event->GetTexts().size(), 2u) << event->GetID() << ": a text for each side";
        EXPECT_FALSE(event->GetResults().empty()) << event->GetID();
        for (const CMatchEventDef::SEventResult& result : event->GetResults())
        {
            // Result types that are not in the map need no following event and are passed over.
            // Where several types are listed, as 18 and 19 for result 8, all of them must exist.
            auto follow = followUps.find(result.type);
            if (follow == followUps.end())
                continue;
            for (int type : follow->second)
                EXPECT_NE(content.GetMatchEventByType(type), nullptr)
                    << event->GetID() << " result " << result.type << " needs event " << type;
        }
    }
    ASSERT_NE(content.GetMatchEventByType(CMatchEventDef::kCardClashEventType), nullptr);
    EXPECT_TRUE(content.GetMatchEventByType(CMatchEventDef::kCardClashEventType)->IsCardClash());
    // Fatal when empty, because the loop below would otherwise pass without having checked a
    // single move.
    ASSERT_FALSE(content.GetPowerMoveDefs().empty());
    for (const CMatchPowerMoveDef* move : content.GetPowerMoveDefs())
    {
        for (const std::vector<int>& step : move->GetSteps())
        {
            // The reader accepts an empty step, so this is a rule for the shipped table alone:
            // each step must name at least one event type, and each type must have an event.
            ASSERT_FALSE(step.empty()) << move->GetID();
            for (int type : step)
                EXPECT_NE(content.GetMatchEventByType(type), nullptr)
                    << move->GetID() << " step type " << type;
        }
    }
}

TEST_F(SampleMatch, EveryEventTextIsInTheEnglishAndSpanishFiles)
{
    const std::string root = std::string(KESTROVA_SOURCE_DIR) + "/assets/common/resources/texts/";
    const std::string files[] = {ReadText(root + "en_EN/en_EN.xml"), ReadText(root + "es_ES/es_ES.xml")};
    // The closing quote is part of the search, so an id is not found merely because a longer one
    // begins with it.
    auto check = [&files](const std::string& id, int eventId)
    {
        for (const std::string& file : files)
            EXPECT_NE(file.find("id=\"" + id + "\""), std::string::npos) << id << " of event " << eventId;
    };
    for (const CMatchEventDef* event : content.GetMatchEventDefs())
    {
        for (const CMatchEventDef::SEventText& text : event->GetTexts())
            check(text.id, event->GetID());
        for (const CMatchEventDef::SEventResult& result : event->GetResults())
            for (const CMatchEventDef::SEventText& text : result.texts)
                check(text.id, event->GetID());
    }
}
} // namespace

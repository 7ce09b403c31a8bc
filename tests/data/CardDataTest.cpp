// One card's record: creation with the scouting drops, the corrections of a load, energy and
// injury, experience and levels, duplicates, names and the compact name.
#include "PlayerTestSupport.h"

#include "data/CardData.h"
#include "system/LocalizationMgr.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace
{
// Fixture for single card records. Loaded() feeds a card hand-written JSON, to check what a load
// corrects, while Created() builds one from a definition, as a newly gained card. In the tests,
// skill index 0 is the defence, 1 the control and 2 the attack.
class CardDataTest : public PlayerDataTest
{
protected:
    // A card loaded from a record of the given members (the definition is 3004 unless given).
    std::unique_ptr<CCardData> Loaded(const std::string& members, int defId = 3004)
    {
        // The comma is added only when there are members, so an empty string still gives valid
        // JSON. Members go in as raw text, so callers write them with their quotes and without a
        // trailing comma.
        const std::string text = "{\"dataID\":90,\"defID\":" + std::to_string(defId) + (members.empty() ? "" : ",") +
                                 members + "}";
        cJSON* json = cJSON_Parse(text.c_str());
        auto card = std::make_unique<CCardData>();
        // The owner is set before the load, since LoadFromSnapshot() is not passed one.
        m_mgr->SetLoadOwner(m_user);
        card->LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, json, nullptr, false));
        // The handler is a temporary that ends with the load statement, so the tree is freed only
        // after its last reader is gone.
        cJSON_Delete(json);
        return card;
    }
    std::unique_ptr<CCardData> Created(int defId, bool reduce)
    {
        auto card = std::make_unique<CCardData>();
        // A failed Init() is recorded but does not stop the helper, so the caller still gets a
        // card.
        EXPECT_TRUE(card->Init(CCardData::TCDInitInfo(defId, false, reduce)));
        return card;
    }
};

TEST_F(CardDataTest, ANewCardCopiesItsDefinition)
{
    auto card = Created(3004, false);
    EXPECT_EQ(card->GetSkill(0), 32);
    EXPECT_EQ(card->GetMaxSkill(2), 30);
    EXPECT_EQ(card->GetQuality(), 58);
    EXPECT_FLOAT_EQ(card->GetEnergyLevel(), 100.0f);
    EXPECT_EQ(card->GetCopyCounter(), 1);
    EXPECT_EQ(card->GetLevel(), 1);
    EXPECT_EQ(card->GetTrainingTaskID(), -1);
    EXPECT_FALSE(card->IsInjured());
    CCardData notACard;
    EXPECT_FALSE(notACard.Init(CCardData::TCDInitInfo(137, false, false))) << "an item is no card";
}

TEST_F(CardDataTest, ScoutingDropsAreDrawnAttackControlDefenceAndStayWithinTheTotal)
{
    // Every skill of 3015 is 100, so a drop in percent equals a drop in points. Three free draws
    // of 5 to 15 could add up to 45, so the bound of 25 tests a limit of its own. Many seeds are
    // tried to reach sums on both sides of it.
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        m_randomizer.GetGenerator().SetState(seed);
        auto card = Created(3015, true); // 100 / 100 / 100
        int total = 0;
        for (int skill = 0; skill < 3; ++skill)
        {
            const int drop = 100 - card->GetSkill(skill);
            EXPECT_GE(drop, 5) << seed;
            EXPECT_LE(drop, 15) << seed;
            total += drop;
        }
        EXPECT_LE(total, 25) << seed;
    }
    // The first draw goes to the attack.
    m_randomizer.GetGenerator().SetState(3);
    // A second generator in the same state yields the same sequence, which predicts the card's
    // draws. Each draw is its own statement because their order is what is tested.
    CGameRandomizer other;
    other.GetGenerator().SetState(3);
    const int attackDrop = other.RandomInteger(5, 15);
    const int controlDrop = other.RandomInteger(5, 15);
    const int defenceDrop = other.RandomInteger(5, 15);
    auto card = Created(3015, true);
    // The raw draws can be compared only if they fit the total of 25. Above it the card's drops
    // cannot be these three numbers unchanged.
    if (attackDrop + controlDrop + defenceDrop <= 25)
    {
        EXPECT_EQ(card->GetSkill(2), 100 - attackDrop);
        EXPECT_EQ(card->GetSkill(1), 100 - controlDrop);
        EXPECT_EQ(card->GetSkill(0), 100 - defenceDrop);
    }
}

TEST_F(CardDataTest, ASkillOfOneIsNeverReduced)
{
    // 3001's attack is 5: 5 % to 15 % of it rounds down to nothing, and a skill of 1 stays.
    auto card = Created(3001, true);
    // On a skill of 5 the drop is 0.25 to 0.75 points, which rounds down to 0 for every draw, so
    // no seed has to be set.
    EXPECT_GE(card->GetSkill(2), 1);
    EXPECT_EQ(card->GetSkill(2), 5);
}

// One saved record and what the card must hold after loading it. The members text follows dataID
// and defID, and the name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct LoadCase
{
    const char* name;
    const char* members;
    int defence;
    int level;
    int xp;
    int injuryStart;
};

// Defence 90 is cut to the definition's maximum of 52, unless a saved maximum of 95 allows it.
// Level 3 starts at 300 experience and level 4, the last, at 600: 900 saved at level 2 becomes
// 299, and level 9 becomes level 4 with 600. Defence stays 32 at higher levels because a load adds
// no training increments. The two injuries end on either side of the test clock's time.
const LoadCase kLoads[] = {
    {"NothingSavedTakesTheDefinition", "", 32, 1, 0, 0},
    {"ASkillAboveItsMaximumIsLowered", "\"skills\":[90,16,10]", 52, 1, 0, 0},
    {"AMaximumSavedRaisesTheBound", "\"skills\":[90,16,10],\"defMAX\":95", 90, 1, 0, 0},
    {"ASkillOfAnotherKindTakesTheDefinition", "\"skills\":[\"x\",16,10]", 32, 1, 0, 0},
    {"ExperienceAtItsLevelStartGoesOneAbove", "\"level\":3,\"XP\":300", 32, 3, 301, 0},
    {"ExperiencePastTheNextLevelStopsBelowIt", "\"level\":2,\"XP\":900", 32, 2, 299, 0},
    {"ExperienceAtTheLastLevelIsItsStart", "\"level\":4,\"XP\":650", 32, 4, 600, 0},
    {"ALevelTheTableLacksIsTheLast", "\"level\":9,\"XP\":50", 32, 4, 600, 0},
    {"AnInjuryThatEndedIsGone", "\"injuryStartTS\":1600000000,\"injuryFinishTS\":1600086400", 32, 1, 0, 0},
    {"ARunningInjuryStays", "\"injuryStartTS\":1699990000,\"injuryFinishTS\":1700086400", 32, 1, 0, 1699990000},
};

class CardLoad : public CardDataTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(CardLoad, CorrectsWhatItReads)
{
    const LoadCase& c = GetParam();
    auto card = Loaded(c.members);
    EXPECT_EQ(card->GetSkill(0), c.defence);
    EXPECT_EQ(card->GetLevel(), c.level);
    EXPECT_EQ(card->GetExperience(), c.xp);
    EXPECT_EQ(card->GetInjuryStart(), c.injuryStart);
}

// The lambda names each case after its row, so a failure shows the row's name instead of an index.
INSTANTIATE_TEST_SUITE_P(Records, CardLoad, ::testing::ValuesIn(kLoads),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(CardDataTest, SavesOnlyWhatDiffersFromTheDefinitionAndLoadsItBack)
{
    auto card = Created(3004, false);
    CDataSnapshot::CObjectItemHandler fresh(*card);
    char* text = cJSON_PrintUnformatted(fresh.GetNode());
    // The whole text is compared, so the order of the members counts, and so does the absence of
    // level, experience, energy and names, which still have their default values.
    EXPECT_STREQ(text, (std::string("{\"dataID\":") + std::to_string(card->GetDataID()) +
                        ",\"defID\":3004,\"skills\":[32,16,10]}")
                           .c_str());
    // cJSON allocated the printed text, so it must be freed through cJSON.
    cJSON_free(text);

    // Each change moves one value off its default, so each must now be written: 120 experience
    // reaches level 2, and energy falls from 100 to 60.
    card->AddXP(120);
    card->AddEnergyLevel(-40.0f);
    card->SetName("Tito");
    card->SetCopyCounter(3);
    CDataSnapshot::CObjectItemHandler saved(*card);
    auto back = std::make_unique<CCardData>();
    back->LoadFromSnapshot(saved);
    EXPECT_EQ(back->GetLevel(), 2);
    EXPECT_EQ(back->GetExperience(), 120);
    EXPECT_EQ(back->GetSkill(0), 33) << "a level's training increment";
    // A new card's maximum is 52, so the level raised it by 2. The raised bound must be saved
    // along with the skill.
    EXPECT_EQ(back->GetMaxSkill(0), 54);
    EXPECT_FLOAT_EQ(back->GetEnergyLevel(), 60.0f);
    EXPECT_EQ(back->GetName(), "Tito");
    EXPECT_EQ(back->GetCopyCounter(), 3);
}

TEST_F(CardDataTest, EnergyOfAnInjuredCardStaysFull)
{
    auto card = Created(3004, false);
    int changed = 0;
    // Counts the card changed events, whichever card they name. It is declared before the link, so
    // it outlives it.
    struct SCount
    {
        int* n;
        void On(const CCardData*) { ++*n; }
    } counter{&changed};
    TVexaEvent<const CCardData>::TLink link;
    link.Link(CGamePlayerData::ms_PlayerEvent.cardChanged, &counter, &SCount::On);

    // Energy is held between 0 and 100, so steps of 500 land exactly on the bounds.
    card->AddEnergyLevel(-500.0f);
    EXPECT_FLOAT_EQ(card->GetEnergyLevel(), 0.0f);
    card->AddEnergyLevel(500.0f);
    EXPECT_FLOAT_EQ(card->GetEnergyLevel(), 100.0f);
    card->SetEnergyLevel(4.0f);
    EXPECT_TRUE(card->IsTired());

    const int days = card->ApplyInjury();
    EXPECT_GE(days, 2);
    EXPECT_TRUE(card->IsInjured());
    EXPECT_EQ(card->GetInjuryDaysLeft(), days + 1) << "whole days left, plus the current one";
    // The calls above may have fired the event too, so the count restarts here. From here on the
    // setter and the adder differ: both leave an injured card at 100, but only the adder fires.
    changed = 0;
    card->SetEnergyLevel(30.0f);
    EXPECT_FLOAT_EQ(card->GetEnergyLevel(), 100.0f);
    EXPECT_EQ(changed, 0) << "nothing fires";
    card->AddEnergyLevel(-30.0f);
    EXPECT_FLOAT_EQ(card->GetEnergyLevel(), 100.0f);
    EXPECT_EQ(changed, 1) << "card changed fires";
    // Moves the clock to the end of the injury without touching the card, which shows that
    // IsInjured() depends on the time. HealInjury() is what clears the stored finish.
    Advance(days * 86400);
    EXPECT_FALSE(card->IsInjured()) << "an injury simply stops counting at its end";
    card->HealInjury();
    EXPECT_EQ(card->GetInjuryFinish(), 0);
}

TEST_F(CardDataTest, ExperienceAtTheLastLevelIsDiscarded)
{
    auto card = Created(3004, false);
    // One call crosses three levels, and each adds its own increment to the defence: 32 + 1 + 2 +
    // 2 = 37. The 50 points beyond the last level's start at 600 are dropped.
    card->AddXP(650);
    EXPECT_EQ(card->GetLevel(), 4);
    EXPECT_EQ(card->GetExperience(), 600);
    EXPECT_EQ(card->GetSkill(0), 32 + 1 + 2 + 2);
    card->AddXP(50);
    EXPECT_EQ(card->GetExperience(), 600);
    // The last gain reports what was offered, even though none of it was kept.
    EXPECT_EQ(card->GetLastXPGain(), 50);
}

TEST_F(CardDataTest, ADuplicateTakesTheOwnedCardsProgress)
{
    auto owned = Created(3004, false);
    // 320 is past the start of level 3 at 300, so the owned card has trained skills to hand on.
    // Its counter is 1, and the copy's becomes 2.
    owned->AddXP(320);
    owned->SetSurname("Roble");
    auto copy = Created(3004, false);
    copy->SetupDuplicate(*owned);
    EXPECT_EQ(copy->GetCopyCounter(), 2);
    EXPECT_EQ(copy->GetLevel(), 3);
    EXPECT_EQ(copy->GetSkill(0), owned->GetSkill(0));
    EXPECT_EQ(copy->GetSurname(), "Roble");
}

TEST_F(CardDataTest, RenamingToTheDefinitionsNameKeepsNoCustomName)
{
    auto card = Created(3004, false);
    card->SetName("Eloy");
    // A name equal to the definition's is not stored as custom. With only a custom first name, the
    // full name still takes its surname from the definition.
    EXPECT_TRUE(card->GetCustomName().empty());
    card->SetName("Tito");
    EXPECT_EQ(card->GetFullName(), "Tito Peral");
}

struct CompactCase
{
    const char* name;
    const char* first;
    const char* surname;
    const char* expected;
};

// The lead byte gives the length of a UTF-8 character: C3 starts two bytes, E6 three and F0 four.
// F0 9F promises four but holds two, so both are taken and reading stops there. A lone 80 counts
// as one byte. In new rows, a hex escape swallows any hex digits after it, so split the literal if
// the next letter is a to f.
const CompactCase kCompact[] = {
    {"Plain", "John", "Smith", "J. Smith"},
    {"TwoByteFirstCharacter", "\xC3\x81lvaro", "Smith", "\xC3\x81. Smith"},
    {"ThreeByteFirstCharacter", "\xE6\x9D\x8E", "Smith", "\xE6\x9D\x8E. Smith"},
    {"FourByteFirstCharacter", "\xF0\x9F\x98\x80x", "Smith", "\xF0\x9F\x98\x80. Smith"},
    // A lead byte promising more bytes than the name holds.
    {"TruncatedSequence", "\xF0\x9F", "Smith", "\xF0\x9F. Smith"},
    {"ContinuationByteFirst", "\x80", "Smith", "\x80. Smith"},
};

class CompactName : public CardDataTest, public ::testing::WithParamInterface<CompactCase>
{
};

TEST_P(CompactName, TakesTheWholeFirstCharacterAndNeverReadsPastTheName)
{
    const CompactCase& c = GetParam();
    auto card = Created(3004, false);
    card->SetName(c.first);
    card->SetSurname(c.surname);
    EXPECT_EQ(card->GetCompactName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Names, CompactName, ::testing::ValuesIn(kCompact),
                         [](const ::testing::TestParamInfo<CompactCase>& info) { return info.param.name; });

TEST_F(CardDataTest, InChineseTheCompactNameIsTheSurname)
{
    CLocalizationMgr chinese;
    CLocalizationMgr::SetInstance(&chinese);
    chinese.InitWithLanguageSetting(2);
    auto card = Created(3004, false);
    card->SetName("John");
    card->SetSurname("Smith");
    EXPECT_EQ(card->GetCompactName(), "Smith");
    // The manager is a local object, so the global pointer must be cleared before it goes out of
    // scope, or later tests would use a dead object. The check above is an EXPECT, so a failure
    // still reaches this line.
    CLocalizationMgr::SetInstance(nullptr);
}
} // namespace

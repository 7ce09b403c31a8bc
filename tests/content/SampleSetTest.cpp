// The shipped sample content: complete, valid and rich enough to start a game.
#include "ContentTestSupport.h"

#include "content/BoxDefs.h"
#include "content/CityDefs.h"
#include "content/GuideDefs.h"
#include "content/ItemDefs.h"
#include "content/TaskDefs.h"
#include "logic/GameRandomizer.h"
#include "system/FaceGenerationMgr.h"

#include "kengine/Director.h"
#include "kengine/Sprite.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using contenttest::ExceptionRecorder;
using contenttest::ScopedResourceRoot;

namespace
{
// The shipped atlases: every sheet under assets/GUI, which hold the frames the sample tables name.
void LoadSampleFrames()
{
    const std::string dir = std::string(KESTROVA_SOURCE_DIR) + "/assets/GUI";
    // The iterator looks at this one folder and does not go into subfolders. It throws when the
    // folder does not exist, so a wrong source path cannot pass as a set without sheets.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        // The extension is compared with its dot and exact case; the images lying beside the
        // sheets are passed over.
        if (entry.path().extension() == ".plist")
            kengine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(entry.path().string());
    }
}

// The members before content are built before it and outlive it: the resource root is set, and the
// log and the exceptions are being recorded, by the time SetUp loads the tables. Moving content to
// the top would break that order at the end of the test, when members go in reverse.
class SampleSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Init has to come before LoadDefinitions, which fills the manager that each test then
        // reads.
        content.Init(CGameContentMgr::TInitInfo());
        content.LoadDefinitions();
    }
    void TearDown() override
    {
        // The frame cache and the director are shared by the whole process, so what one test
        // leaves in them would still be there for the next.
        kengine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        kengine::Director::getInstance()->reset();
    }
    ScopedResourceRoot root{std::string(KESTROVA_SOURCE_DIR) + "/assets"};
    testsupport::LogCapture log;
    ExceptionRecorder exceptions;
    CGameContentMgr content;
};

TEST_F(SampleSet, LoadsWithoutAnyErrorAndValidates)
{
    // The load is judged first, by what was recorded during SetUp, before the sheets and faces
    // below can add anything to the record.
    EXPECT_TRUE(exceptions.Texts().empty());
    EXPECT_TRUE(kengine::RecordedMessageBoxes().empty()) << "no duplicated id, no unreadable file";
    EXPECT_FALSE(log.Contains("Error found while loading"));
    EXPECT_FALSE(log.Contains("Error en los TrainingSteps"));
    // Frames and face parts are registered before the validation runs, so that names in the tables
    // can be matched with them.
    LoadSampleFrames();
    CFaceGenerationMgr faces;
    faces.ResgisterFaceParts(std::string(KESTROVA_SOURCE_DIR) + "/assets/" + CFaceGenerationMgr::FACES_SHEET);
    // The text is compared before the plain yes or no is asked for, because a failure here prints
    // the messages themselves.
    EXPECT_EQ(content.CollectValidationErrors(), "");
    EXPECT_TRUE(content.ValidateDefinitions());
}

TEST_F(SampleSet, HoldsWhatAGameNeedsToStart)
{
    ASSERT_NE(content.GetPlayerDef(), nullptr);
    ASSERT_NE(content.GetMatchDef(), nullptr);
    ASSERT_NE(content.GetDuelDef(), nullptr);
    ASSERT_NE(content.GetCardLevelsDef(), nullptr);
    EXPECT_NE(content.FindDefinition<CTeamDef>(7901), nullptr) << "the starting team";
    // The loop counts through the enumerators, both ends included, and so relies on the categories
    // being numbered without gaps.
    for (int category = CCardDef::eCategoryBasic; category <= CCardDef::eCategoryDiamond; ++category)
        EXPECT_GE(content.GetCardDefsByCategory(category).size(), 3u) << "category " << category;
    for (int type = CCardDef::eTypeGoalkeeper; type <= CCardDef::eTypeForward; ++type)
        EXPECT_FALSE(content.GetCardDefsByCategoryAndType(type).empty()) << "position " << type;
    EXPECT_GE(content.GetFormationDefs().size(), 2u);
    for (int type = 0; type < 5; ++type)
        EXPECT_NE(content.GetStrategyDefByType(type), nullptr) << "strategy " << type;
    EXPECT_GE(content.GetMatchEventDefs().size(), 3u);
    for (int category = 0; category < 5; ++category)
        EXPECT_FALSE(content.GetMatchEventsByCategory(category).empty()) << "event category " << category;
    EXPECT_NE(content.GetMatchEventByType(15), nullptr) << "the clash event";
    // An assertion and not an expectation, since the next lines read the first element.
    ASSERT_FALSE(content.GetBuildingDefs().empty());
    // The order of the buildings matters: the stadium has to be the first one.
    EXPECT_EQ(content.GetBuildingDefs()[0]->GetType(), 0) << "the stadium";
    EXPECT_FALSE(content.GetTaskDefsByBuilding(content.GetBuildingDefs()[0]->GetID()).empty());
    EXPECT_FALSE(content.GetCitySlotDefs().empty());
    EXPECT_NE(content.GetLevelDefByLvl(1), nullptr);
    // An exact number, unlike the minimums around it, so adding a league to the set means changing
    // this line.
    EXPECT_EQ(content.GetLeagueDefs().size(), 5u);
    // Zero points must already fall into a league.
    EXPECT_NE(content.GetLeagueDefByPoints(0), nullptr);
    EXPECT_FALSE(content.GetChallengesByParentId(0).empty());
    EXPECT_NE(content.GetChallengeEpByOrder(1), nullptr);
    EXPECT_FALSE(content.GetTeamDefsByCategory(0).empty());
    EXPECT_NE(content.GetDailyBonusDefByDay(0), nullptr);
    // A day far beyond the first must find a bonus too.
    EXPECT_NE(content.GetDailyBonusDefByDay(400), nullptr);
    EXPECT_NE(content.GetPrestigeByWorstQuality(250), nullptr);
    EXPECT_NE(content.GetPrestigeStepByQualityDiff(5), nullptr);
    EXPECT_NE(content.GetTrainingStep(0), nullptr);
    EXPECT_NE(content.GetAssocTransferByQuality(120), nullptr);
    EXPECT_FALSE(content.GetProfanityWords().empty());
    const CDeckDef* deck = content.FindDefinition<CDeckDef>(6001);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->GetNumCards(), 5);
    for (int id : deck->GetFixedCardIds())
        EXPECT_NE(content.FindDefinition<CCardDef>(id), nullptr) << id;
}
TEST_F(SampleSet, EveryPackAndBoxOpensInFullWithoutAGuardFiring)
{
    // No seed is set, so the checks below hold only to what has to be true of each draw: the
    // number of results, and that the ids exist.
    CGameRandomizer randomizer;
    // The map mixes definitions of all kinds, and the casts pick out the three that can be opened.
    for (const auto& entry : content.GetDefinitions())
    {
        if (const CCardPackDef* pack = dynamic_cast<const CCardPackDef*>(entry.second))
        {
            std::vector<int> ids;
            pack->PreOpenPack(ids);
            // A draw that came up short would show here as fewer ids than the pack promises.
            EXPECT_EQ(static_cast<int>(ids.size()), pack->GetNumCards()) << pack->GetID();
            for (int id : ids)
                EXPECT_NE(content.FindDefinition<CCardDef>(id), nullptr) << pack->GetID() << " yields " << id;
        }
        if (const CMisteryBoxDef* box = dynamic_cast<const CMisteryBoxDef*>(entry.second))
        {
            // A box that asks for 1 hard, 2 medium and 3 easy items must give exactly 6.
            EXPECT_EQ(box->GetItemIds().size(),
                      box->GetHardCount() + box->GetMediumCount() + box->GetEasyCount())
                << box->GetID();
        }
        if (const CSafetyBoxDef* safe = dynamic_cast<const CSafetyBoxDef*>(entry.second))
        {
            EXPECT_EQ(static_cast<int>(safe->DrawExtraItems().size()), safe->GetNumExtra()) << safe->GetID();
        }
    }
    // One level from each tier that CPlayerDef::GetTierForLvl knows: 1, 20, 45 and 60 lie in tiers
    // 1 to 4.
    for (int level : {1, 20, 45, 60})
        EXPECT_NE(CMisteryBoxDef::PickBox(0, level), nullptr);
    EXPECT_NE(CMisteryBoxDef::PickBox(2, 1), nullptr);
    EXPECT_NE(CMisteryBoxDef::PickBox(2, 20), nullptr);
    // SelectInjuryDays answers 0 when it has no level to draw from, so a positive number shows
    // that the sample table is filled.
    EXPECT_GT(content.GetPlayerDef()->SelectInjuryDays(4), 0);
    EXPECT_FALSE(content.GetPlayerDef()->GetRandBotTeamName().empty());
    // This stands last because the log has to cover all the draws above.
    EXPECT_FALSE(log.Contains("ERROR")) << "no draw was clamped or skipped";
}
// A card pack the tables hand out (a tutorial's gift, a box's prize) is a shop pack, so the
// locker keeps it among the packs it opens: a bare card item would be kept among the items and
// moved to its pack again at every start ("FIX Items player"). Every card item has a shop pack
// that sells it, so a save that holds one bare still finds its pack.
TEST_F(SampleSet, CardPacksAreHandedOutAsShopPacksAndEveryCardItemHasOne)
{
    // True for an item of the card pack category that is not itself a shop pack. An unknown id
    // gives false, so it is not reported by this check.
    const auto bareCardItem = [this](int id)
    {
        const CItemDef* item = content.FindDefinition<CItemDef>(id);
        return item != nullptr && item->GetCategory() == CItemDef::eCategoryCardPacks && !item->IsItemPack();
    };
    // Each gift is kept with the name of its giver, so that a failure can say which tutorial
    // action or box to correct.
    std::vector<std::pair<std::string, int>> given;
    for (const auto& entry : content.GetDefinitions())
    {
        if (const auto* action = dynamic_cast<const CQuestTutorialActionDef*>(entry.second))
        {
            for (const auto& item : action->GetItems())
                given.emplace_back("tutorial action " + std::to_string(entry.first), item.first);
        }
        if (const auto* box = dynamic_cast<const CMisteryBoxDef*>(entry.second))
        {
            // The pools are visited through pointers, which saves copying three lists for each
            // box.
            for (const std::vector<int>* pool : {&box->GetHardItems(), &box->GetMediumItems(), &box->GetEasyItems()})
                for (int id : *pool)
                    given.emplace_back("box " + std::to_string(entry.first), id);
        }
        if (bareCardItem(entry.first))
        {
            // This looks the other way round: from the bare item to the pack that sells it.
            EXPECT_NE(content.GetShopPackByItemId(entry.first), nullptr) << "no shop pack sells " << entry.first;
        }
    }
    // With nothing collected the loop below would pass without checking a single gift.
    ASSERT_FALSE(given.empty());
    for (const auto& gift : given)
        EXPECT_FALSE(bareCardItem(gift.second)) << gift.first << " gives the card item " << gift.second;
}

TEST_F(SampleSet, TheCityTablesCarryAcceleratorsColoursAndAMarketingTask)
{
    // Accelerator packs: each sells an accelerator whose modifier gives seconds, the longer ones
    // later, so that the finish-now price can pick the pack that fits the time left.
    const std::vector<const CShopPackDef*> packs = content.GetShopPacksByCategory(CItemDef::eCategoryAccelerators);
    // Two packs are the least with which the rising order can be tested at all.
    ASSERT_GE(packs.size(), 2u);
    // Starting from 0 makes the first pack prove that its time is positive. After that each one
    // must beat the pack before it: 60 then 300 passes, while 300 twice fails.
    int seconds = 0;
    for (const CShopPackDef* pack : packs)
    {
        const auto* accelerator = content.FindDefinition<CPowerupDef>(pack->GetObjectId());
        // The test stops here if the pack does not lead to an accelerator, because the following
        // lines read from it.
        ASSERT_NE(accelerator, nullptr) << pack->GetID();
        EXPECT_EQ(accelerator->GetCategory(), CItemDef::eCategoryAccelerators) << pack->GetID();
        ASSERT_NE(accelerator->GetModifierDef(), nullptr) << pack->GetID();
        EXPECT_GT(accelerator->GetModifierDef()->GetValue(), seconds) << pack->GetID();
        EXPECT_GE(pack->GetPrice(), 1.0f) << pack->GetID();
        seconds = accelerator->GetModifierDef()->GetValue();
    }
    // Every building level has a visual; the task buildings tint their frame with their own colour.
    int tinted = 0;
    for (const CBuildingDef* building : content.GetBuildingDefs())
    {
        // A building without levels would skip the loop below and pass with no visual checked.
        ASSERT_GT(building->GetNumLevels(), 0) << building->GetID();
        for (int level = 0; level < building->GetNumLevels(); ++level)
            EXPECT_FALSE(building->GetUpgradeVisualID(level).empty()) << building->GetID() << " level " << level;
        const kengine::Color3B colour = building->GetColor();
        // One differing channel is enough to count as tinted; only a colour equal in all three
        // does not.
        if (colour.r != 233 || colour.g != 63 || colour.b != 50)
            ++tinted;
    }
    EXPECT_GE(tinted, 3) << "the research, shop and marketing buildings";
    // Task levels ask for every kind of requisite somewhere: the building's level, the player's,
    // another building's, a research, an item, and prestige among the costs.
    bool building = false, player = false, other = false, research = false, item = false, prestige = false;
    // The flags are only ever switched on, so the kinds may be spread over different tasks and
    // levels.
    for (const auto& entry : content.GetDefinitions())
        if (const auto* task = dynamic_cast<const CTaskDef*>(entry.second))
            for (int level = 0; level < task->GetNumLevels(); ++level)
            {
                const CTaskDef::SRequisites& req = task->GetRequisites(static_cast<unsigned>(level));
                building = building || req.buildingLevel > 0;
                player = player || req.playerLevelReq > 0;
                other = other || !req.taskExtBuildReqs.empty();
                research = research || !req.taskTechReqs.empty();
                item = item || !req.itemsReqs.empty();
                prestige = prestige || task->GetCosts(static_cast<unsigned>(level)).prestige > 0;
            }
    // A failure prints the six flags in the order they are joined, so 111011 means that no task
    // asks for a research.
    EXPECT_TRUE(building && player && other && research && item && prestige)
        << building << player << other << research << item << prestige;
    // A marketing task that wins members, which the detail page checks against the spare fans.
    bool marketing = false;
    // The number of levels is tested before the rewards of level 0 are read, so a task without
    // levels is never asked for them.
    for (const auto& entry : content.GetDefinitions())
        if (const auto* task = dynamic_cast<const CTaskDef*>(entry.second))
            marketing = marketing || (task->GetType() == CTaskDef::eTaskMarketing && task->GetNumLevels() > 0 &&
                                      task->GetRewards(0).members > 0);
    EXPECT_TRUE(marketing);
}
} // namespace

// The city record and its task areas: a new city, manager records in saves, building order,
// the areas a run registers in, the failures that are logged, and disabled buildings.
#include "CityTestSupport.h"

#include "data/ChampionshipMgrData.h"
#include "data/EventMgrData.h"
#include "data/HintsMgrData.h"
#include "data/QuestMgrData.h"
#include "data/TutorialMgrData.h"
#include "system/CommonInterface.h"

#include <cjson/cJSON.h>

namespace datatest
{
namespace
{
// The city data tests run on the saved data alone: no run-time city or game clock exists here, so
// a task ends just when a test finishes it through the task manager data.
class CityData : public CityDataTest
{
protected:
    // The saved main data with one member of the city record removed, loaded back.
    CCityData& ReloadWithout(const char* cityKey)
    {
        // The save is produced from the live main data and then edited, so everything except the
        // removed member is exactly what the game would write. Tests can therefore blame a
        // difference after the load on that one key.
        cJSON* json = cJSON_Parse(MainDataText(*m_mgr->GetMainData()).c_str());
        cJSON* city = cJSON_GetObjectItem(cJSON_GetObjectItem(json, "worldData"), "cityData");
        cJSON_DeleteItemFromObject(city, cityKey);
        char* text = cJSON_PrintUnformatted(json);
        cJSON_Delete(json);
        // The empty main data replaces the old one before the load, so whatever the reloaded city
        // holds was read from the edited text or made during the load. References to the earlier
        // city should not be used past this point.
        CMainData* main = new CMainData();
        m_mgr->SetMainData(main);
        m_mgr->SetLoadOwner(m_user);
        CDataSnapshot snapshot;
        // The text goes in under the storage key of the same main data that is loaded below, which
        // is how the load finds it. It is copied into a string first, so it can be freed straight
        // after.
        EXPECT_TRUE(snapshot.SetStorageItem(main->GetStorageKey(), std::string(text)));
        cJSON_free(text);
        EXPECT_TRUE(snapshot.LoadKeyObject(main, m_user));
        return City();
    }
};

TEST_F(CityData, ANewCityHoldsTheBuiltStadiumAndSixManagerRecords)
{
    // The log is linked before the city exists. That makes the later count of zero "added" events
    // meaningful: the first building is part of a new city and is not announced as an addition.
    CCityEventLog events;
    CCityData& city = NewCity();
    ASSERT_EQ(city.GetBuildings().size(), 1u);
    const CBuildingData* first = *city.GetBuildings().begin();
    EXPECT_EQ(first->GetDefID(), 0);
    EXPECT_EQ(first->GetPlot(), 7011);
    EXPECT_EQ(first->GetLevel(), 1);
    EXPECT_EQ(first->GetConstructionState(), CBuildingData::eStateBuilt);
    // The stadium is there without having been built, yet its construction task must stand at
    // level 1 and idle, as if one construction had already ended.
    const CTaskData* construction = TaskOf(first, CTaskDef::eTaskConstruction);
    ASSERT_NE(construction, nullptr);
    EXPECT_EQ(construction->GetLevel(), 1);
    EXPECT_FALSE(construction->IsRunning());
    EXPECT_EQ(events.Count("added"), 0);
    EXPECT_NE(city.GetTaskMgrData(), nullptr);
    EXPECT_NE(city.GetChampionshipMgrData(), nullptr);
    EXPECT_NE(city.GetQuestMgrData(), nullptr);
    EXPECT_NE(city.GetTutorialMgrData(), nullptr);
    EXPECT_NE(city.GetHintsMgrData(), nullptr);
    EXPECT_NE(city.GetEventMgrData(), nullptr);
    EXPECT_EQ(CHintsMgrData::GetInstance(), city.GetHintsMgrData());
    EXPECT_EQ(Player().GetMaxTickets(), 6) << "\"initTickets\" 5 and the stadium's level";
}

TEST_F(CityData, ASaveWithoutAManagerKeyGetsAFreshRecord)
{
    NewCity();
    // Each pass saves the city left by the pass before. Its missing record has been made anew by
    // then, so exactly one key is absent at a time and the other five records come from the save.
    for (const char* key : {"taskMgr", "champMgr", "questMgr", "tutoMgr", "hintsMgr", "eventMgr"})
    {
        CCityData& city = ReloadWithout(key);
        EXPECT_TRUE(city.GetTaskMgrData()->IsInitialised()) << key;
        EXPECT_TRUE(city.GetChampionshipMgrData()->IsInitialised()) << key;
        EXPECT_TRUE(city.GetQuestMgrData()->IsInitialised()) << key;
        EXPECT_TRUE(city.GetTutorialMgrData()->IsInitialised()) << key;
        EXPECT_TRUE(city.GetHintsMgrData()->IsInitialised()) << key;
        EXPECT_TRUE(city.GetEventMgrData()->IsInitialised()) << key;
        EXPECT_EQ(city.GetBuildings().size(), 1u) << key;
    }
    // A missing manager key is an accepted form of save, so loading it must not raise an exception
    // either.
    EXPECT_TRUE(m_exceptions.m_raised.empty());
}

TEST_F(CityData, BuildingsAreSavedAndWalkedInDataIdOrder)
{
    NewCity();
    // The stadium's id comes first because it exists before the others. The rest follow in the
    // order they were built, so the expected list is both creation order and ascending id order.
    std::vector<int> ids = {(*City().GetBuildings().begin())->GetDataID()};
    for (int def : {kShop, kFans, kLab})
        ids.push_back(Built(def)->GetDataID());
    std::vector<int> walked;
    for (const CBuildingData* building : ReloadCity().GetBuildings())
        walked.push_back(building->GetDataID());
    EXPECT_EQ(walked, ids);
}

TEST_F(CityData, RunsRegisterInTheAreaOfTheirTypeAndPremiumRunsInAreaSeven)
{
    NewCity();
    // This is a construction task, but its premium flag decides the area: it is found in the
    // premium area while the construction area stays empty.
    CTaskData* premium = TaskOf(Build(kShop, true), CTaskDef::eTaskConstruction);
    EXPECT_EQ(Tasks().FindTaskAreaByTask(premium)->area, CTaskMgrData::eAreaPremium);
    EXPECT_TRUE(Tasks().GetTaskAreaByType(CTaskMgrData::eAreaConstruction)->tasks.empty());
    EXPECT_TRUE(Tasks().GetActiveTasks().empty()) << "premium runs are not active tasks";

    CBuildingData* scouting = Built(kScouting);
    // TaskOf gives a building's first task of a type, so two card searches running together need
    // two scouting buildings.
    CBuildingData* second = Built(kScouting);
    CTaskData* normal = TaskOf(scouting, CTaskDef::eTaskCardSearch);
    CTaskData* fast = TaskOf(second, CTaskDef::eTaskCardSearch);
    ASSERT_TRUE(Start(normal));
    ASSERT_TRUE(Start(fast, true));
    std::vector<CTaskData*> found;
    // The return value is the first match and the vector receives all of them. The normal run
    // precedes the premium one.
    EXPECT_EQ(Tasks().FindActiveTasksByType(CTaskDef::eTaskCardSearch, &found), normal);
    EXPECT_EQ(found, (std::vector<CTaskData*>{normal, fast})) << "area 5, then the premium runs";
}

TEST_F(CityData, UnregisteredFinishesAndTypesWithoutAnAreaAreLogged)
{
    NewCity();
    CBuildingData* lab = Built(kLab);
    CTaskData* trip = TaskOf(lab, CTaskDef::eTaskTravel);
    testsupport::LogCapture log;
    // CanStart is asked with a start info on the stack, whereas Start makes one with new and hands
    // it to InitTask. The two calls refuse the same run, one as a question and one as an attempt.
    CTaskData::TStartInfo info(trip->GetDataID(), false);
    EXPECT_FALSE(trip->CanStart(&info)) << "travel has no area: refused before anything is paid";
    EXPECT_FALSE(Start(trip));
    EXPECT_TRUE(log.Contains("Task area not found for task type: 11"));
    EXPECT_FALSE(trip->IsRunning());
    // The lab's research was not started, so no area holds it and FinishTask returns false instead
    // of ending it.
    EXPECT_FALSE(Tasks().FinishTask(TaskOf(lab, CTaskDef::eTaskResearch)));
    EXPECT_TRUE(log.Contains("CTaskMgrData::FinishTask - Trying to end an unregisterdTask"));
    // Just the premium flag differs from the refused request above, which shows that the flag is
    // enough to give the travel task an area.
    CTaskData::TStartInfo premium(trip->GetDataID(), true);
    EXPECT_TRUE(trip->CanStart(&premium)) << "a premium run has area 7 whatever its type";
}

TEST_F(CityData, AnIdleTaskManagerSavesAnEmptyAreaList)
{
    NewCity();
    // The task manager data is serialised on its own, without a whole save. The array must be
    // present but empty: areas with no runs are left out instead of being written as empty
    // entries.
    CDataSnapshot::CObjectItemHandler saved(Tasks());
    const cJSON* areas = cJSON_GetObjectItem(saved.GetNode(), "taskAreas");
    ASSERT_TRUE(cJSON_IsArray(areas));
    EXPECT_EQ(cJSON_GetArraySize(areas), 0);
}

TEST_F(CityData, RunsInSeveralAreasSurviveSaveAndLoad)
{
    NewCity();
    CBuildingData* shop = Built(kShop);
    CBuildingData* lab = Built(kLab);
    CTaskData* campaign = TaskOf(shop, CTaskDef::eTaskShop);
    CTaskData* research = TaskOf(lab, CTaskDef::eTaskResearch);
    // The campaign and the upgrade belong to the same shop, so this also covers one building with
    // runs in two areas.
    CTaskData* upgrade = TaskOf(shop, CTaskDef::eTaskConstruction);
    ASSERT_TRUE(Start(campaign));
    ASSERT_TRUE(Start(research));
    ASSERT_TRUE(City().UpgradeBuilding(shop, false));
    // Ids and the finish time are copied out before the reload, because the loaded tasks are
    // compared by value and the old pointers belong to the earlier data.
    const std::vector<int> ids = {campaign->GetDataID(), research->GetDataID(), upgrade->GetDataID()};
    const int finish = research->GetFinishTS();
    ReloadCity();
    const std::pair<int, int> expected[] = {{CTaskMgrData::eAreaShop, ids[0]},
                                            {CTaskMgrData::eAreaResearch, ids[1]},
                                            {CTaskMgrData::eAreaConstruction, ids[2]}};
    for (const auto& e : expected)
    {
        const CTaskMgrData::TTaskAreaData* area = Tasks().GetTaskAreaByType(e.first);
        // The size must be asserted before the first element is read in the next check.
        ASSERT_EQ(area->tasks.size(), 1u) << e.first;
        EXPECT_EQ(area->tasks[0]->GetDataID(), e.second) << e.first;
    }
    // An equal finish time shows that the run continues from its original start and is not
    // restarted by the load.
    EXPECT_EQ(m_mgr->FindObjData<CTaskData>(m_user, ids[1])->GetFinishTS(), finish);
    const CBuildingData* loadedShop = City().GetMaxLvlBuildingFromType(CBuildingData::eTypeShop);
    EXPECT_EQ(loadedShop->GetConstructionState(), CBuildingData::eStateUpgrading);
}

TEST_F(CityData, BuildingsOfADisabledDefinitionAreSetAsideOnLoad)
{
    NewCity();
    // Adding the building succeeds; it is the load that sorts it out. Of the two saved buildings,
    // the stadium stays in the normal set and this one moves to the disabled set, so it is kept
    // and not dropped.
    ASSERT_NE(City().AddNewBuilding(9001, 1007, false), nullptr);
    ReloadCity();
    EXPECT_EQ(City().GetBuildings().size(), 1u);
    EXPECT_EQ(City().GetDisabledBuildings().size(), 1u);
}

TEST_F(CityData, TheStadiumsLevelReachesTheGameStateQueries)
{
    // The query is made before NewCity on purpose: -1 means that there is no city, which differs
    // from any level a stadium reports below.
    EXPECT_EQ(CommonInterface::GetStadiumLevel(), -1) << "no city";
    CCityData& city = NewCity();
    EXPECT_EQ(CommonInterface::GetStadiumLevel(), 1);
    (*city.GetBuildings().begin())->IncUpgradeLevel();
    EXPECT_EQ(CommonInterface::GetStadiumLevel(), 2);
}

TEST_F(CityData, TechLevelsAndTheHighestBuildingOfAType)
{
    NewCity();
    CBuildingData* a = Built(kLab);
    CBuildingData* b = Built(kLab);
    // Both labs get the same level, so the result can depend on nothing but the walking order.
    a->SetLevel(3);
    b->SetLevel(3);
    EXPECT_EQ(City().GetMaxLvlBuildingFromType(8), a) << "a tie gives the first in order";
    TaskOf(a, CTaskDef::eTaskResearch)->SetLevel(1);
    TaskOf(b, CTaskDef::eTaskResearch)->SetLevel(2);
    // The tech level is the highest among the labs, here the larger of 1 and 2. A check therefore
    // passes for 2 and fails for 3.
    EXPECT_EQ(City().GetTechLevel(9), 2);
    EXPECT_TRUE(City().CheckTech(9, 2));
    EXPECT_FALSE(City().CheckTech(9, 3));
    EXPECT_EQ(City().GetTechLevel(77), 0);
}

TEST_F(CityData, ABuildingLevelRequisiteLooksAtEveryBuildingOfTheDefinition)
{
    NewCity();
    CBuildingData* first = Built(kLab);
    CBuildingData* second = Built(kLab);
    first->SetLevel(1);
    second->SetLevel(1);
    const CTaskDef* task = Def<CTaskDef>(2013); // the lab's third level needs a lab at level 2
    ASSERT_NE(task, nullptr);
    // The coins are given before the first check, so its refusal comes from the building level and
    // not from a lack of money.
    Player().AddCoins(1000, -1, "");
    EXPECT_FALSE(Player().CheckTaskRequisites(task, 2, false, nullptr));
    // The first lab stays at level 1, so a check that stopped at the first building of the
    // definition would still refuse.
    second->SetLevel(2);
    EXPECT_TRUE(Player().CheckTaskRequisites(task, 2, false, nullptr)) << "the second lab reaches it";
}
} // namespace
} // namespace datatest

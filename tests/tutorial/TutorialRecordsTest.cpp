// The tutorial and hint records and their four commands: what a load counts as done, items given
// per call and remembered across a save, hint records that save only what they hold, and the
// conditions of the commands.
#include "TutorialFixture.h"

#include "content/GuideDefs.h"
#include "data/HintData.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdHints.h"
#include "logic/commands/GameCmdTutorial.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <functional>

using namespace tutorialtest;

namespace
{
// Goes through the same snapshot handler that a load reads from, so the text shows what a record
// would store. It is printed without spaces, which lets the tests search for exact fragments such
// as "given":[56003]. cJSON allocates the printed text, so it is copied into a string and then
// freed; a failed print gives an empty string.
std::string Text(const IStorableObject& object)
{
    CDataSnapshot::CObjectItemHandler handler(object);
    char* text = cJSON_PrintUnformatted(handler.GetNode());
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

// A record of type T loaded from JSON text.
template <class T> void Load(T& record, const char* json)
{
    // The ASSERT below can only be used in a function returning void, which is why the record is
    // filled by reference instead of being returned. A parse failure leaves just this helper; the
    // calling test carries on with the record unloaded.
    cJSON* node = cJSON_Parse(json);
    ASSERT_NE(node, nullptr);
    record.LoadFromSnapshot(CDataSnapshot::CObjectItemHandler(nullptr, node, nullptr, false));
    // The tree goes away right after the load, so whatever the tests check afterwards has to live
    // in the record itself.
    cJSON_Delete(node);
}

class TutorialRecords : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        m_tutorial.Init(CGameObject::TInitInfoBase(nullptr, TutorialData()));
    }
    void TearDown() override
    {
        // The manager was started on the fixture's tutorial record, so it is ended before the
        // fixture is taken down, the reverse of SetUp.
        m_tutorial.End();
        TutorialTest::TearDown();
    }
    const CHintDef* Hint(int id) { return Def<CHintDef>(id); }

    CTutorialMgr m_tutorial;
};

TEST_F(TutorialRecords, ASavedDoneListCountsAndAnIdThatIsNoActionIsDone)
{
    CTutorialMgrData data;
    // The done list mixes a usable id with a string and with 12, so the load has to cope with
    // entries that are not action ids. 56003 stands only in "given".
    Load(data, R"({"dataID": 40, "done": [56000, "x", 12], "given": [56003]})");
    EXPECT_TRUE(data.IsTutoDone(56000));
    EXPECT_TRUE(data.IsTutoDone(56003)) << "items given before the save make the action done";
    // 56100 is a real action found in neither list. It shows that the true answers below come from
    // ids that are no tutorial action, not from a record that says yes to everything.
    EXPECT_FALSE(data.IsTutoDone(56100));
    EXPECT_TRUE(data.IsTutoDone(4242)) << "no definition: nothing can start it";
    EXPECT_TRUE(data.IsTutoDone(100)) << "an item is no tutorial action";
    // The loaded given ids now count as done, so the given list starts empty again and holds only
    // what is handed out after this load.
    EXPECT_TRUE(data.GetGiven().empty());
}

TEST_F(TutorialRecords, ItemsAreGivenPerCallAndRememberedAsDoneAfterASave)
{
    // Compared as a difference, so the test does not depend on the starting balance: two calls add
    // 500, which is 250 for each.
    const int coins = m_mgr->GetGameWorldData()->GetPlayerData()->GetCoins();
    TutorialData()->GiveTutoItems(56003);
    TutorialData()->GiveTutoItems(56003);
    EXPECT_EQ(m_mgr->GetGameWorldData()->GetPlayerData()->GetCoins(), coins + 500) << "each call gives them";
    const auto flows = m_metrics.Of("kva_currency_flow");
    // An ASSERT, because flows[0] is read next. Two calls must report two flows, not one sum.
    ASSERT_EQ(flows.size(), 2u);
    EXPECT_EQ(datatest::CRecordingMetrics::Custom(flows[0], "itemId"), "TUTORIAL");
    EXPECT_EQ(datatest::CRecordingMetrics::Custom(flows[0], "itemType"), "MISC");
    // The closing bracket right after 56003 matters: two calls still leave the id in the list
    // once.
    EXPECT_NE(Text(*TutorialData()).find(R"("given":[56003])"), std::string::npos) << Text(*TutorialData());

    SaveAndLoad();
    EXPECT_TRUE(TutorialData()->IsTutoDone(56003));
    // The id has moved from one list to the other. The fragment spans both keys, so it also fixes
    // their order in the saved text.
    EXPECT_NE(Text(*TutorialData()).find(R"("done":[56003],"given":[])"), std::string::npos) << Text(*TutorialData());
}

TEST_F(TutorialRecords, HintRecordsSaveOnlyWhatTheyHold)
{
    EXPECT_EQ(Text(*HintsData()).find("actives"), std::string::npos);
    EXPECT_EQ(Text(*HintsData()).find("completed"), std::string::npos);

    // Created in descending order, so the ascending order checked further down cannot come from
    // the order of insertion.
    HintsData()->CreateHint(Hint(8206));
    HintsData()->CreateHint(Hint(8201));
    EXPECT_EQ(HintsData()->GetActiveHintData(8201)->GetSince(), Now()) << "a fresh record keeps its creation time";
    // Moves the clock away from the creation time. Without it, the later comparison of the armed
    // record's time with Now() could not tell a time set by arming from the one set at creation.
    Advance(30);
    HintsData()->ActiveHint(8206, true);
    HintsData()->ActiveHint(8201, true);
    // Arming and then disarming leaves a record that is still tracked but not active, the state
    // whose time must come back as 0.
    HintsData()->ActiveHint(8201, false);
    // 8202 was never created as a record; completing it must still put it in the completed list.
    HintsData()->CompleteHint(8202);
    const std::string text = Text(*HintsData());
    EXPECT_LT(text.find(R"("defID":8201)"), text.find(R"("defID":8206)")) << "records in ascending id order: " << text;
    EXPECT_NE(text.find(R"("completed":[8202])"), std::string::npos) << text;

    SaveAndLoad();
    const CHintData* disarmed = HintsData()->GetActiveHintData(8201);
    const CHintData* armed = HintsData()->GetActiveHintData(8206);
    ASSERT_NE(disarmed, nullptr);
    ASSERT_NE(armed, nullptr);
    EXPECT_FALSE(disarmed->IsActive());
    EXPECT_EQ(disarmed->GetSince(), 0) << "a disarmed record saves no time";
    EXPECT_TRUE(armed->IsActive());
    EXPECT_EQ(armed->GetSince(), Now());
    EXPECT_TRUE(HintsData()->IsCompletedHint(8202));
    EXPECT_EQ(HintsData(), CHintsMgrData::GetInstance()) << "the loaded city's record is the one the commands use";
}

TEST_F(TutorialRecords, CompletingRaisesTheEventOnlyForATrackedHint)
{
    std::vector<int> completed;
    struct SSpy
    {
        std::vector<int>* out;
        void On(const CHintData* hint) { out->push_back(hint->GetDefID()); }
    } spy{&completed};
    // Declared after the spy and the vector it writes to, so the link is destroyed first and never
    // outlives its receiver.
    TVexaEvent<const CHintData>::TLink link;
    link.Link(CHintData::ms_events.eOnHintCompleted, &spy, &SSpy::On);
    // 8201 has no record, so it becomes completed without an event. 8202 gets a record first, so
    // its completion raises the event, and the record is gone afterwards.
    HintsData()->CompleteHint(8201);
    HintsData()->CreateHint(Hint(8202));
    HintsData()->CompleteHint(8202);
    EXPECT_EQ(completed, std::vector<int>{8202});
    EXPECT_TRUE(HintsData()->IsCompletedHint(8201));
    EXPECT_EQ(HintsData()->GetActiveHintData(8202), nullptr);
}

struct SHintCommandCase
{
    const char* name;
    // Brings the hint 8201 to its starting state.
    std::function<void(CHintsMgrData&, const CHintDef*)> start;
    // Chooses the command: true runs the create command and ignores the operation, which those
    // rows set to -1; false runs the modify command.
    bool create;
    // For the modify command 1 arms the record, 0 disarms it and 2 completes the hint; 3 is a
    // value it must refuse.
    int operation;
    bool accepted;
};

const SHintCommandCase kHintCommands[] = {
    {"CreateUntracked", [](CHintsMgrData&, const CHintDef*) {}, true, -1, true},
    {"CreateTrackedAgain", [](CHintsMgrData& d, const CHintDef* h) { d.CreateHint(h); }, true, -1, false},
    {"CreateCompleted", [](CHintsMgrData& d, const CHintDef*) { d.CompleteHint(8201); }, true, -1, false},
    {"ActivateWithoutRecord", [](CHintsMgrData&, const CHintDef*) {}, false, 1, false},
    // Arming a tracked record that is not armed is how every hint starts counting.
    {"ActivateInactive", [](CHintsMgrData& d, const CHintDef* h) { d.CreateHint(h); }, false, 1, true},
    {"DeactivateWithoutRecord", [](CHintsMgrData&, const CHintDef*) {}, false, 0, false},
    {"DeactivateActive",
     [](CHintsMgrData& d, const CHintDef* h)
     {
         d.CreateHint(h);
         d.ActiveHint(8201, true);
     },
     false, 0, true},
    {"CompleteWithoutRecord", [](CHintsMgrData&, const CHintDef*) {}, false, 2, true},
    {"UnknownOperation",
     [](CHintsMgrData& d, const CHintDef* h)
     {
         // The record exists and is armed, so a refusal can only be due to the operation number.
         d.CreateHint(h);
         d.ActiveHint(8201, true);
     },
     false, 3, false},
};

class HintCommands : public TutorialTest, public ::testing::WithParamInterface<SHintCommandCase>
{
};

TEST_P(HintCommands, NeedTheRecordTheirOperationActsOn)
{
    const SHintCommandCase& c = GetParam();
    // The starting state is set directly on the record, not through commands, so the command under
    // test is the only one that runs.
    c.start(*HintsData(), Def<CHintDef>(8201));
    CGameCommand::TResult* result = nullptr;
    if (c.create)
    {
        CGameCmdCreateHint::TInitInfo info;
        info.hintId = 8201;
        result = m_commands.RunCommand<CGameCmdCreateHint>(info);
    }
    else
    {
        CGameCmdModifyHint::TInitInfo info;
        info.hintId = 8201;
        info.operation = c.operation;
        result = m_commands.RunCommand<CGameCmdModifyHint>(info);
    }
    EXPECT_EQ(!result->IsFailed(), c.accepted);
    // Success alone is not enough for creating and completing: their effect on the record is
    // checked too. Completing has to work even without a record, unlike arming and disarming.
    if (c.accepted && c.create)
    {
        EXPECT_NE(HintsData()->GetActiveHintData(8201), nullptr);
    }
    if (c.accepted && c.operation == 2)
    {
        EXPECT_TRUE(HintsData()->IsCompletedHint(8201));
    }
}

// GoogleTest builds the test names from this, so the row names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hints, HintCommands, ::testing::ValuesIn(kHintCommands),
                         [](const ::testing::TestParamInfo<SHintCommandCase>& info) { return info.param.name; });

TEST_F(TutorialRecords, ATutorialIsMarkedDoneOnceAndItsBuildingsHintGoesFirst)
{
    // Both candidate hints are tracked beforehand, so the checks show which of the two the command
    // picks.
    HintsData()->CreateHint(Hint(8205));
    HintsData()->CreateHint(Hint(8206));
    CGameCmdSetTutoDone::TInitInfo done;
    done.tutorialId = 56100;
    EXPECT_FALSE(m_commands.RunCommand<CGameCmdSetTutoDone>(done)->IsFailed());
    EXPECT_TRUE(TutorialData()->IsTutoDone(56100));
    EXPECT_TRUE(HintsData()->IsCompletedHint(8206)) << "the hint of the building whose tutorial it is";
    EXPECT_FALSE(HintsData()->IsCompletedHint(8205)) << "the hint naming the tutorial is not the linked one";
    EXPECT_TRUE(m_commands.RunCommand<CGameCmdSetTutoDone>(done)->IsFailed()) << "a second time is refused";

    CGameCmdGiveTutoItems::TInitInfo items;
    // This relies on the command above having marked 56100 done; run earlier, it would not test
    // the refusal.
    items.tutorialId = 56100;
    EXPECT_TRUE(m_commands.RunCommand<CGameCmdGiveTutoItems>(items)->IsFailed()) << "no items once done";
    // The tutorial 56000 has no linked hint, and -1 is the answer for that.
    EXPECT_EQ(CGameCmdSetTutoDone::FindLinkedHint(56000), -1);
}
} // namespace

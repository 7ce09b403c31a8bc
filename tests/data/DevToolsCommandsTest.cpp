// The developer tools' commands and the debug team editor over a new city: every card once, the
// training factor, a design team in place of the selected one, every challenge unlocked, and the
// editor's teams file (read, load, save, its messages) on a small copy in a temporary directory.
#include "ChallengeTestSupport.h"

#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "data/TeamData.h"
#include "logic/DebugTeamEditorMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdDebug.h"
#include "support/ResultSpies.h"

#include "kengine/MessageBox.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace datatest
{
namespace
{
// Fixture on top of the challenge tests' city: it runs the commands through a command manager of
// its own and reads the recorded message boxes. The recording is shared by the whole process, so
// it is cleared at both ends and a test sees only its own messages.
class DevToolsTest : public ChallengeTest
{
protected:
    void SetUp() override
    {
        ChallengeTest::SetUp();
        m_commands.Init(CGameCmdMgr::TInitInfo());
        m_commands.Start();
        kengine::ClearRecordedMessageBoxes();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the commands end while the player and the content they work on
        // still exist.
        m_commands.End();
        kengine::ClearRecordedMessageBoxes();
        ChallengeTest::TearDown();
    }
    // Runs one command and tells whether it was refused at once. The failure is read before the
    // update, because the manager deletes the command and its result once it has resolved; a
    // failure that came only during the update would not show here.
    template <typename T> bool Run(const CGameCommand::TInitInfoBase& info)
    {
        CGameCommand::TResult* result = m_commands.RunCommand<T>(info);
        const bool ok = !result->IsFailed();
        m_commands.Update();
        return ok;
    }
    // The boxes recorded since SetUp, oldest first, each as "title: message". Tests compare the
    // whole list, so an extra message fails them as well.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> out;
        for (const auto& box : kengine::RecordedMessageBoxes())
            out.push_back(box.title + ": " + box.message);
        return out;
    }

    CGameCmdMgr m_commands;
};

TEST_F(DevToolsTest, AllCardsAddsEachMissingDefinitionOnceAndASecondRunAddsNothing)
{
    const std::size_t before = Player().GetCards().size();
    const std::size_t definitions = Content().GetCardDefs().size();
    // With every card already there the first run would have nothing to add and the test would
    // prove nothing.
    ASSERT_LT(before, definitions) << "the new player must lack some card";
    ASSERT_TRUE(Run<CGameCmdDebugAddAllCards>(CGameCmdDebugAddAllCards::SGCDAACInitInfo()));
    for (const CCardDef* def : Content().GetCardDefs())
        EXPECT_NE(Player().GetCard(def->GetID()), nullptr) << def->GetID();
    const std::size_t after = Player().GetCards().size();
    ASSERT_TRUE(Run<CGameCmdDebugAddAllCards>(CGameCmdDebugAddAllCards::SGCDAACInitInfo()));
    // An equal count after the second run means that no definition got a second card.
    EXPECT_EQ(Player().GetCards().size(), after);
}

TEST_F(DevToolsTest, TheTrainingFactorChangesTheSelectedTeamsCardsAndMinusOneGivesTheirDesignSkillsBack)
{
    CTeamData* team = Player().GetSelectedTeam();
    ASSERT_NE(team, nullptr);
    CCardData* card = team->GetSlotCard(1);
    ASSERT_NE(card, nullptr);
    // The expected value comes from the definition, not from the card, so it does not depend on
    // what the card's skill was before the commands.
    const int design = card->GetCardDef()->GetSkill(0);
    CGameCmdDebugApplyTrainingFactor::SGCCTInitInfo info;
    info.factor = 0;
    ASSERT_TRUE(Run<CGameCmdDebugApplyTrainingFactor>(info));
    info.factor = -1;
    ASSERT_TRUE(Run<CGameCmdDebugApplyTrainingFactor>(info));
    // The card fetched before both runs is read again, so the factor has to work on the team's
    // existing cards and not replace them.
    EXPECT_EQ(card->GetSkill(0), design);
}

// One shirt text of a team definition and the shirt item the profile should have afterwards.
struct TeamCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Entries ended by ";", each with its item id before the ":". In
    // "7701:7722-7721;7702:7721-7722;" the first entry gives 7701, and 7702 is not used.
    const char* shirt;
    int shirtItem; // -1: the profile's shirt stays
};

const TeamCase kTeams[] = {
    {"OneShirtItem", "7702:7721-7722;", 7702},
    {"OnlyTheFirstOfSeveralShirtItems", "7701:7722-7721;7702:7721-7722;", 7701},
    {"AShirtTextOfNothingKeepsTheShirt", "", -1},
};

class ChangeTeam : public DevToolsTest, public ::testing::WithParamInterface<TeamCase>
{
};

TEST_P(ChangeTeam, TheProfileTakesTheTeamsNameShieldAndFirstShirtItemAndTheTeamIsBuiltFromIt)
{
    const TeamCase& c = GetParam();
    // The row has no "shirtId": each case sets its own text after the load.
    cJSON* row = cJSON_Parse(
        "{\"ID\": 7950, \"name\": \"Faro Norte\", \"formId\": 6401, \"straIds\": [6301], \"category\": 0,"
        " \"shieldId\": \"7711:7721-7722;7712:7722-7721;\", \"players\": [3014, 3002, 3003, 3004, 3005, 3006,"
        " 3007, 3008, 3009, 3010, 3011], \"bench\": [3012]}");
    CTeamDef def;
    ASSERT_TRUE(def.LoadFromJSON(row));
    // The definition is used long after this, so it must not keep pointers into the parsed row.
    cJSON_Delete(row);
    def.SetShirtId(c.shirt);
    std::map<int, CTeamDef*> defs = {{7950, &def}};
    // Content() gives const access only, hence the cast to install a table. The table holds the
    // address of the local definition, which must outlive the lookups of 7950.
    const_cast<CGameContentMgr&>(Content()).SetTeamDefs(defs);
    // Taken before the command runs, as the expected item of the case whose shirt text is empty.
    const int shirtBefore = Player().GetProfile().shirt.itemId;
    const CTeamData* old = Player().GetSelectedTeam();

    CGameCmdDebugChangeTeam::SGCCTInitInfo info;
    info.teamDef = &def;
    ASSERT_TRUE(Run<CGameCmdDebugChangeTeam>(info));

    const Profile::TProfileInfo& profile = Player().GetProfile();
    EXPECT_EQ(profile.teamName, "Faro Norte");
    ASSERT_FALSE(profile.shieldItems.empty());
    // Unlike the shirt, the shield keeps its items in text order: "7711:...;7712:..." gives 7711
    // at 0 and 7712 at 1.
    EXPECT_EQ(profile.shieldItems[0].itemId, 7711);
    EXPECT_EQ(profile.shieldItems[1].itemId, 7712);
    EXPECT_EQ(profile.shirt.itemId, c.shirtItem >= 0 ? c.shirtItem : shirtBefore);
    const CTeamData* team = Player().GetSelectedTeam();
    ASSERT_NE(team, nullptr);
    // Only the addresses are compared. The command puts another team object in place, so the old
    // pointer must not be followed after it.
    EXPECT_NE(team, old);
    EXPECT_EQ(team->GetDefID(), 7950);
    ASSERT_NE(team->GetSlotCard(0), nullptr);
    // Slot 0 takes the first id of "players", 3014.
    EXPECT_EQ(team->GetSlotCard(0)->GetCardDef()->GetID(), 3014);
}

INSTANTIATE_TEST_SUITE_P(Shirts, ChangeTeam, ::testing::ValuesIn(kTeams),
                         [](const ::testing::TestParamInfo<TeamCase>& info) { return info.param.name; });

TEST_F(DevToolsTest, WithoutADefinitionTheTeamChangeIsRefused)
{
    const CTeamData* old = Player().GetSelectedTeam();
    // A default init info carries no team definition, and the command must fail before it touches
    // the selected team.
    EXPECT_FALSE(Run<CGameCmdDebugChangeTeam>(CGameCmdDebugChangeTeam::SGCCTInitInfo()));
    EXPECT_EQ(Player().GetSelectedTeam(), old);
}

TEST_F(DevToolsTest, UnlockingEveryChallengeOpensTheLockedOnes)
{
    // Null means not open yet; without this check the test could pass with a command that does
    // nothing.
    ASSERT_EQ(Challenge(7801, 6702), nullptr);
    ASSERT_TRUE(Run<CGameCmdDebugUnlockAllChallenges>(CGameCommand::TInitInfoBase()));
    EXPECT_NE(Challenge(7801, 6702), nullptr);
    EXPECT_NE(Challenge(7801, 6703), nullptr);
}

TEST_F(DevToolsTest, TheLeagueShiftNeedsALeague)
{
    ASSERT_TRUE(Player().GetLeagueID().empty());
    CGameCmdDebugChangeLeagueTime::TInitInfo info;
    // A shift of one hour, not zero, so that the refusal comes from the missing league.
    info.seconds = 3600;
    EXPECT_FALSE(Run<CGameCmdDebugChangeLeagueTime>(info));
}

// --- The team editor ---

// An editor on a copy of a small teams file; a definition with a validation rule of its own to
// show the report.
class CCheckedEditor : public CDebugTeamEditorMgr
{
public:
    // The id whose definition fails validation; -1 matches no team of the test files, so by
    // default all pass.
    int refused = -1;

protected:
    // Fills the error text only when it refuses. With refused = 7905 the text is "team 7905: ID de
    // formacion incorrecta", which the editor shows under the title "ERROR".
    bool _Validate(const CTeamDef& def, std::string& errors) const override
    {
        if (def.GetID() != refused)
            return true;
        errors = "team " + std::to_string(def.GetID()) + ": ID de formacion incorrecta";
        return false;
    }
};

// The higher id stands first, so a rewrite in id order can be told from the original order. 7910
// also has a country code and a category that a save must carry over.
const char* const kTeamsFile = R"([
  {"ID": 7910, "name": "Muelle Gris", "formId": 6401, "straIds": [6301, 6302], "ccode": "ES", "shieldId": "",
   "shirtId": "", "category": 2, "players": [3014, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011],
   "bench": [3012]},
  {"ID": 7905, "name": "Cresta Baja", "formId": 6401, "straIds": [6301], "category": 1,
   "players": [3014, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3012], "bench": []}
])";

class TeamEditorTest : public DevToolsTest
{
protected:
    void SetUp() override
    {
        DevToolsTest::SetUp();
        // mkdtemp replaces the six X in place, so it needs a writable string; each test gets a
        // directory of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-teams-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/equipos.json";
        Write(kTeamsFile);
        m_editor = std::make_unique<CCheckedEditor>();
        m_editor->Init();
        // The path has to be set before Activate, which is what reads the file.
        m_editor->SetDefsFile(m_path);
    }
    void TearDown() override
    {
        // The editor goes first, before its file and before the player and content that the base
        // fixture takes down.
        m_editor.reset();
        std::filesystem::remove_all(m_dir);
        DevToolsTest::TearDown();
    }
    // Replaces the whole file. The stream closes on return, so the text is on disk before the
    // editor reads it.
    void Write(const std::string& text)
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The file's exact bytes; one that cannot be opened reads as empty text.
    std::string Read() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Activate()
    {
        m_editor->Activate();
        m_commands.Update();
    }
    // Loads a team and tells whether the command succeeded. Null (an unknown id) and a failure at
    // once both give false.
    bool Load(int id)
    {
        // The manager deletes the command and its result once it resolved: read through a spy.
        CVexaLatentObject* result = m_editor->LoadTeam(id);
        if (result == nullptr || result->IsFailed())
            return false;
        testsupport::SSpy spy;
        // Attached before the update, since the result may not be touched after it.
        result->AddOnReadyDelegate(&spy, &testsupport::SSpy::OnReadyCB);
        m_commands.Update();
        return spy.Succeeded();
    }

    std::string m_dir;
    std::string m_path;
    std::unique_ptr<CCheckedEditor> m_editor;
};

TEST_F(TeamEditorTest, ActivatingReadsTheFileRaisesTheNextIdAndGivesEveryCard)
{
    EXPECT_FALSE(m_editor->IsActive());
    Activate();
    EXPECT_TRUE(m_editor->IsActive());
    EXPECT_EQ(m_editor->GetTeamDefs().size(), 2u);
    // One more than the highest id, 7910, although that team is not the last in the file.
    EXPECT_EQ(m_editor->GetNextId(), 7911);
    for (const CCardDef* def : Content().GetCardDefs())
        EXPECT_NE(Player().GetCard(def->GetID()), nullptr) << def->GetID();
    EXPECT_TRUE(Messages().empty());
}

struct FileCase
{
    const char* name;
    const char* text;
    std::size_t teams;
    // The highest id among the rows kept, plus one, or 1 when none is kept. In the second case row
    // 7921 is refused and does not count, so 7920 gives 7921.
    int nextId;
    // The exact messages in order. Rows are counted from 0 with the refused ones included.
    std::vector<std::string> messages;
};

const FileCase kFiles[] = {
    {"AnEmptyArrayLeavesTheNextIdAtOne", "[]", 0, 1, {}},
    {"ARowThatIsNotATeamIsReportedByItsIndex",
     R"([7, {"ID": 7920, "name": "Rio", "straIds": [], "players": [], "bench": []}, {"ID": 7921, "players": "x"}])", 1,
     7921, {"Error: error al cargar el 0 equipo", "Error: error al cargar el 2 equipo"}},
    {"TextThatIsNotAnArrayIsAFileOfNoTeams", "{\"ID\": 1}", 0, 1,
     {"Error: error al cargar el archivo de equipos equipos.json"}},
    // An id beyond the ints, or one with no id after it, would overflow the next id.
    {"AnIdTheNextIdCannotFollowIsAReportedRow",
     R"([{"ID": 1e300, "straIds": [], "players": [], "bench": []}, {"ID": 2147483647, "straIds": [], "players": [],
        "bench": []}, {"ID": 7930, "straIds": [], "players": [], "bench": []}, {"ID": -1e300, "straIds": [],
        "players": [], "bench": []}])",
     1, 7931, {"Error: error al cargar el 0 equipo", "Error: error al cargar el 1 equipo",
               "Error: error al cargar el 3 equipo"}},
    // The row's check reads its members as the loader does, whatever their case.
    {"TheCheckReadsMembersOfAnyCaseAsTheLoaderDoes",
     R"([{"iD": 1e300, "straIds": [], "players": [], "bench": []}, {"ID": 7940, "STRAIDS": [], "Players": [],
        "bench": []}, {"ID": 7941, "straIds": [], "players": [], "Bench": "x"}])",
     1, 7941, {"Error: error al cargar el 0 equipo", "Error: error al cargar el 2 equipo"}},
};

class TeamsFile : public TeamEditorTest, public ::testing::WithParamInterface<FileCase>
{
};

TEST_P(TeamsFile, IsReadDefensivelyWithOneMessagePerBadRow)
{
    const FileCase& c = GetParam();
    // Overwrites the file from SetUp, and must come before the activation that reads it.
    Write(c.text);
    Activate();
    EXPECT_EQ(m_editor->GetTeamDefs().size(), c.teams);
    EXPECT_EQ(m_editor->GetNextId(), c.nextId);
    EXPECT_EQ(Messages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Files, TeamsFile, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST_F(TeamEditorTest, AMissingFileIsReportedAndLeavesNoTeams)
{
    std::filesystem::remove(m_path);
    Activate();
    EXPECT_TRUE(m_editor->GetTeamDefs().empty());
    EXPECT_EQ(m_editor->GetNextId(), 1);
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty());
    // Only the last message is compared; others may stand before it.
    EXPECT_EQ(messages.back(), "Error: error al cargar el archivo de equipos equipos.json");
}

TEST_F(TeamEditorTest, LoadingAnUnknownIdSaysSoAndChangesNothing)
{
    Activate();
    const CTeamData* old = Player().GetSelectedTeam();
    // Called directly and not through Load, which would turn the expected null into a plain false.
    EXPECT_EQ(m_editor->LoadTeam(4242), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: La id introducida es invalida"});
    EXPECT_EQ(Player().GetSelectedTeam(), old);
    EXPECT_FALSE(m_editor->IsLoaded());
}

TEST_F(TeamEditorTest, LoadCopiesTheTeamAndHandsTheMapToTheContent)
{
    Activate();
    ASSERT_TRUE(Load(7910));
    EXPECT_TRUE(m_editor->IsLoaded());
    EXPECT_EQ(Player().GetSelectedTeam()->GetDefID(), 7910);
    EXPECT_EQ(Player().GetProfile().teamName, "Muelle Gris");
    // The same object, not an equal copy, and of a team that was not loaded: the content gets the
    // editor's whole map.
    EXPECT_EQ(Content().FindDefinition<CTeamDef>(7905), m_editor->GetTeamDefs().at(7905));
}

TEST_F(TeamEditorTest, SaveWritesTheSelectedTeamBackAndRewritesTheFileInIdOrder)
{
    Activate();
    ASSERT_TRUE(Load(7910));
    Profile::TProfileInfo profile = Player().GetProfile();
    profile.teamName = "Muelle Nuevo";
    Player().ChangeProfile(profile);
    CTeamData* team = Player().GetSelectedTeam();
    // The file gives this team one substitute, 3012, so clearing slot 0 must write an empty bench.
    team->ClearBenchSlot(0);
    m_editor->SaveTeam();
    EXPECT_FALSE(m_editor->IsLoaded());
    // The streamed front() is evaluated only when the check fails, so never on an empty list.
    EXPECT_TRUE(Messages().empty()) << Messages().front();

    cJSON* root = cJSON_Parse(Read().c_str());
    ASSERT_TRUE(cJSON_IsArray(root)) << Read();
    ASSERT_EQ(cJSON_GetArraySize(root), 2);
    EXPECT_EQ(cJSON_GetObjectItem(cJSON_GetArrayItem(root, 0), "ID")->valueint, 7905);
    const cJSON* saved = cJSON_GetArrayItem(root, 1);
    EXPECT_EQ(cJSON_GetObjectItem(saved, "ID")->valueint, 7910);
    EXPECT_STREQ(cJSON_GetObjectItem(saved, "name")->valuestring, "Muelle Nuevo");
    // The file had two ids here, 6301 and 6302; the save writes a new list and does not keep the
    // old one.
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(saved, "straIds")), 1);
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(saved, "bench")), 0);
    EXPECT_EQ(cJSON_GetArrayItem(cJSON_GetObjectItem(saved, "players"), 0)->valueint, 3014);
    // What the editor does not own keeps its value.
    EXPECT_STREQ(cJSON_GetObjectItem(saved, "ccode")->valuestring, "ES");
    EXPECT_EQ(cJSON_GetObjectItem(saved, "category")->valueint, 2);
    cJSON_Delete(root);

    // The successful save unloaded the team, so a second one has nothing to write and is refused.
    m_editor->SaveTeam();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: No hay equipo cargado, carga o crea uno"});
}

TEST_F(TeamEditorTest, ADefinitionThatFailsValidationIsReportedAndStillKeptInTheFile)
{
    m_editor->refused = 7905;
    Activate();
    ASSERT_TRUE(Load(7910));
    m_editor->SaveTeam();
    // 7905 is not the loaded team, so validation covers more than the team being saved. One
    // message in all means it is reported once over activation, load and save.
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERROR: team 7905: ID de formacion incorrecta"});
    cJSON* root = cJSON_Parse(Read().c_str());
    EXPECT_EQ(cJSON_GetArraySize(root), 2);
    cJSON_Delete(root);
}

TEST_F(TeamEditorTest, AFailedWriteKeepsTheOldFileAndTheLoadedTeam)
{
    Activate();
    ASSERT_TRUE(Load(7910));
    const std::string before = Read();
    // A directory where the temporary file would go: nothing can be written.
    std::filesystem::create_directory(m_path + ".tmp");
    m_editor->SaveTeam();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Error: Haz el lock del fichero equipos.json"});
    EXPECT_EQ(Read(), before);
    // Unlike a successful save, a failed one keeps the team loaded, so the edit is not lost and
    // the save can be asked again.
    EXPECT_TRUE(m_editor->IsLoaded());
}
} // namespace
} // namespace datatest

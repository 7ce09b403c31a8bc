// The shield and shirt editors' tutorials: started only while the first tutorial runs, and not
// while the other editor's tutorial runs or once it is done.
#include "TutorialFixture.h"

#include "logic/TutorialMgr.h"
#include "view/screens/profile/ProfileTabs.h"

#include <gtest/gtest.h>

using namespace tutorialtest;

namespace
{
// Adds a two-action chain for each editor to the shared tables, and runs the tutorial manager on a
// started screen.
class EditorTutorialsTest : public TutorialTest
{
protected:
    std::map<std::string, std::string> ExtraTables() const override
    {
        std::map<std::string, std::string> tables = TutorialTest::ExtraTables();
        std::string& actions = tables["TutorialActions.json"];
        // Inserted before the last bracket, so the new entries end up inside the array. The
        // leading comma joins them to the entry before, so the table must already hold one.
        actions.insert(actions.rfind(']'),
                       R"(, {"ID": 56130, "label": "shield", "type": 0, "title": "##T_WELCOME##", "nextId": 56131},)"
                       R"( {"ID": 56131, "label": "shielddone", "type": 0},)"
                       R"( {"ID": 56136, "label": "shirt", "type": 0, "title": "##T_WELCOME##", "nextId": 56137},)"
                       R"( {"ID": 56137, "label": "shirtdone", "type": 0})");
        return tables;
    }
    void SetUp() override
    {
        TutorialTest::SetUp();
        ASSERT_NE(StartScreen(), nullptr);
        m_tutorial.Init(CGameObject::TInitInfoBase(nullptr, TutorialData()));
    }
    void TearDown() override
    {
        // The manager ends first, while the base still has the command manager and the player data
        // up.
        m_tutorial.End();
        TutorialTest::TearDown();
    }
    CTutorialMgr m_tutorial;
};

TEST_F(EditorTutorialsTest, AnEditorsTutorialStartsOnlyDuringTheFirstTutorial)
{
    using namespace profilescreens;
    // The first argument is the tutorial to start, the second the one that blocks it.
    EXPECT_FALSE(StartEditorTutorial(kShieldTutorial, kShirtTutorial)) << "no first tutorial running";
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(kShieldTutorial));
    ASSERT_TRUE(m_tutorial.InitFirstTutorial());
    Step(5);
    EXPECT_TRUE(StartEditorTutorial(kShieldTutorial, kShirtTutorial));
    EXPECT_TRUE(m_tutorial.IsTutorialRunning(kShieldTutorial));
    // The arguments are swapped here, so the running shield tutorial is now the blocking one.
    EXPECT_FALSE(StartEditorTutorial(kShirtTutorial, kShieldTutorial)) << "the shield's tutorial runs";
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(kShirtTutorial));
}

TEST_F(EditorTutorialsTest, AnEditorsTutorialDoesNotStartOnceTheOtherOneIsDone)
{
    using namespace profilescreens;
    TutorialData()->AddTutoDone(kShirtTutorial);
    // With the first tutorial running, the finished shirt tutorial is the one reason left to
    // refuse.
    ASSERT_TRUE(m_tutorial.InitFirstTutorial());
    Step(5);
    EXPECT_FALSE(StartEditorTutorial(kShieldTutorial, kShirtTutorial));
    EXPECT_FALSE(m_tutorial.IsTutorialRunning(kShieldTutorial));
}
} // namespace

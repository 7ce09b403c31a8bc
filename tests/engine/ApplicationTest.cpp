/*
 * Checks that the static platform calls reach the one living application, using a subclass that
 * records its hooks in order. The instance is known from construction to destruction; before that,
 * a call does nothing.
 */
#include "EngineFixture.h"

#include "kengine/Application.h"

#include <string>
#include <vector>

using namespace kengine;

namespace
{
class Recorder : public Application
{
public:
    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launched");
        return answer;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void applicationDidReceiveMemoryWarning() override { calls.push_back("memory"); }
    std::vector<std::string> calls;
    bool answer = true;
};
} // namespace

TEST(ApplicationTest, PlatformCallsReachTheOneApplication)
{
    Application::enterBackground(); // none yet: nothing happens
    {
        Recorder app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_TRUE(app.hasLaunched());
        Application::enterBackground();
        Application::enterForeground();
        Application::receiveMemoryWarning();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"launched", "background", "foreground", "memory"}));
        // The launch hook's answer decides the result of run(): true gives 0, false gives 1. The
        // same object can be run a second time.
        app.answer = false;
        EXPECT_EQ(app.run(), 1);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

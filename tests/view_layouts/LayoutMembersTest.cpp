// Every layout under assets/ read by its class: no member the layout names is unknown to the
// class's table, and none the table needs is missing.
#include "LayoutFixture.h"

#include "support/LogCapture.h"
#include "support/ShippedLayouts.h"

#include <android/log.h>


namespace
{
class LayoutMembersTest : public LayoutTest
{
};

TEST_F(LayoutMembersTest, EveryLayoutGivesItsClassExactlyTheMembersItsTableLists)
{
    StartScene();
    const std::vector<std::string> files = testsupport::ShippedLayouts();
    ASSERT_GT(files.size(), 50u);
    std::vector<std::string> faults;
    for (const std::string& file : files)
    {
        testsupport::LogCapture log;
        m_director->_LoadCCBByFile(file, "", nullptr);
        for (const testsupport::LogLine& line : log.Lines())
            if (line.priority == ANDROID_LOG_ERROR && line.text.find(": layout member \"") != std::string::npos)
                faults.push_back(file + ": " + line.text);
    }
    kengine::AutoreleasePool::getInstance()->drain();
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}
} // namespace

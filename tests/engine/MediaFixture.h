// The engine fixture with the resource root on tests/fixtures/engine.
#pragma once

#include "EngineFixture.h"

#include "kengine/FileUtils.h"

class MediaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        kengine::FileUtils* files = kengine::FileUtils::getInstance();
        // FileUtils is one shared instance, so the old root is kept here and put back in TearDown;
        // otherwise later tests would look for their files in the fixtures folder.
        m_oldRoot = files->getResourceRoot();
        files->setResourceRoot(KESTROVA_FIXTURES_DIR "/engine");
        files->setResourceDirectory("");
    }
    void TearDown() override
    {
        // The engine is torn down while the fixture root is still set.
        EngineTest::TearDown();
        kengine::FileUtils::getInstance()->setResourceRoot(m_oldRoot);
        kengine::FileUtils::getInstance()->setResourceDirectory("");
    }

private:
    std::string m_oldRoot;
};

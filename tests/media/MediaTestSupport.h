// Helpers of the media and bridge tests.
#pragma once

#include "support/GameNatives.h"
#include "system/ResourceMgr.h"
#include "system/SoundMgr.h"
#include "system/SpriteMgr.h"

#include <kengine/AudioEngine.h>
#include <kengine/Director.h>
#include <kengine/EGLView.h>
#include <kengine/FileUtils.h>

#include <gtest/gtest.h>

#include <string>

namespace mediatest
{
// The resource root on tests/fixtures/media (or another root), a sprite and a resource
// manager, and the engine's caches and audio recorder emptied after every test.
class MediaTest : public ::testing::Test
{
protected:
    explicit MediaTest(const std::string& root = KESTROVA_FIXTURES_DIR "/media") : m_root(root) {}

    void SetUp() override
    {
        kengine::FileUtils* files = kengine::FileUtils::getInstance();
        m_oldRoot = files->getResourceRoot();
        files->setResourceRoot(m_root);
        files->setResourceDirectory("");
        kengine::EGLView* view = kengine::EGLView::getInstance();
        view->reset();
        view->setFrameSize(320, 480);
        kengine::Director::getInstance()->setOpenGLView(view);
        sprites.Init();
        resources.Init();
    }
    void TearDown() override
    {
        resources.End();
        sprites.End();
        kengine::Director::getInstance()->reset();
        kengine::EGLView::getInstance()->reset();
        kengine::FileUtils::getInstance()->setResourceRoot(m_oldRoot);
    }

    static std::string Full(const std::string& path)
    {
        return kengine::FileUtils::getInstance()->fullPathForFilename(path);
    }

    CSpriteMgr sprites;
    CResourceMgr resources;

private:
    std::string m_root;
    std::string m_oldRoot;
};
} // namespace mediatest

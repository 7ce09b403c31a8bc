/*
 * Brings up the engine view, the managers and the view director for tests, and takes them down
 * again. PrepareView comes first, then InitManagers, which makes the director that StartMainScene
 * dereferences. Stop ends the director before the managers and resets the engine last.
 */
#include "support/TestScreen.h"

#include "view/gui/GameMainScene.h"
#include "view/gui/GameScene.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"

#include <string>

namespace testsupport
{
void CTestScreen::PrepareView()
{
    kengine::EGLView* view = kengine::EGLView::getInstance();
    view->reset();
    view->setFrameSize(320, 480);
    kengine::Director::getInstance();
    kengine::FileUtils::getInstance()->setResourceRoot(std::string(KESTROVA_SOURCE_DIR) + "/assets/");
}

bool CTestScreen::InitManagers()
{
    // A failure returns before the director is made, so m_director stays null and Stop skips it.
    if (!m_resources.Init() || !m_sound.Init())
        return false;
    m_director = new CGameViewDirector();
    return m_director->Init(CSceneDirector::TInitInfo());
}

CGameScene* CTestScreen::StartMainScene()
{
    CGameScene* scene = CGameScene::CreateAndInit<CGameMainScene>(CGameScene::TInitInfo());
    m_director->Start(scene);
    return scene;
}

void CTestScreen::Stop()
{
    if (m_director != nullptr)
    {
        m_director->End();
        m_director->release();
        // Cleared so that a second Stop does not release the director again.
        m_director = nullptr;
    }
    m_sound.End();
    m_resources.End();
    kengine::Director::getInstance()->reset();
    kengine::EGLView::getInstance()->reset();
    kengine::FileUtils::getInstance()->setResourceDirectory("");
}
} // namespace testsupport

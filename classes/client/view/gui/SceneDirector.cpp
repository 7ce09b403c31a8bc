/*
 * Sets up the engine for the screen and keeps a list of game scenes, newest at the front, beside
 * the engine's own scene stack. Init pushes the back stage first, so it lies below the scenes
 * pushed later. Push, replace and pop change the engine's stack and then the list, and a null
 * scene is ignored. End pops the listed scenes, then the back stage, and clears the shared current
 * pointer.
 */
#include "view/gui/SceneDirector.h"

#include "system/StaticDefaults.h"
#include "view/gui/GameScene.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/FileUtils.h"
#include "kengine/Texture.h"

CSceneDirector* CSceneDirector::ms_current = nullptr;

CSceneDirector::CSceneDirector() = default;

CSceneDirector::~CSceneDirector()
{
    End();
    if (ms_current == this)
        ms_current = nullptr;
}

bool CSceneDirector::Init(const TInitInfo&)
{
    // A repeated Init tears the previous use down first, so the old back stage does not stay on
    // the engine's stack under a new one.
    End();
    m_initialised = true;
    kengine::Director* director = kengine::Director::getInstance();
    director->setOpenGLView(kengine::EGLView::getInstance());
    director->setProjection(kengine::kProjection2D);
    kengine::Texture2D::PVRImagesHavePremultipliedAlpha(true);
    InitResourceDir();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    m_backStage = CGameScene::CreateAndInit<CGameScene>(CGameScene::TInitInfo());
    director->pushScene(m_backStage);
    ms_current = this;
    return m_initialised;
}

void CSceneDirector::InitResourceDir()
{
    // Small art up to 480 pixels high, medium above; the design area covers the whole screen
    // and is at least 320 x 480.
    const StaticDefaults::SResolution resolution =
        StaticDefaults::ChooseResolution(kengine::EGLView::getInstance()->getFrameSize());
    m_effectsFolder = resolution.effectsFolder;
    kengine::FileUtils::getInstance()->setResourceDirectory(resolution.tier->directory);
    kengine::Director::getInstance()->setContentScaleFactor(resolution.contentScaleFactor);
    kengine::EGLView::getInstance()->setDesignResolutionSize(
        resolution.designSize.width, resolution.designSize.height, kengine::kResolutionShowAll);
}

bool CSceneDirector::IsUltraHD(const kengine::Size& frameSize)
{
    return StaticDefaults::IsUltraHighDefinition(frameSize);
}

void CSceneDirector::End()
{
    if (!m_initialised)
        return;
    // PopScene takes one entry off the list even when the engine has nothing left to pop, so this
    // loop always finishes.
    while (!m_scenes.empty())
        PopScene();
    // The back stage goes last, so that nothing lies below the game's scenes any more.
    kengine::Director* director = kengine::Director::getInstance();
    if (m_backStage != nullptr && director->getSceneCount() > 0)
        director->popScene();
    m_backStage = nullptr;
    m_initialised = false;
    if (ms_current == this)
        ms_current = nullptr;
}

CGameScene* CSceneDirector::GetCurrentScene() const
{
    return m_scenes.empty() ? nullptr : m_scenes.front();
}

void CSceneDirector::Start(CGameScene* scene)
{
    if (scene == nullptr)
        return;
    kengine::Director::getInstance()->runWithScene(scene);
    m_scenes.clear();
    m_scenes.push_front(scene);
}

void CSceneDirector::PushScene(CGameScene* scene)
{
    if (scene == nullptr)
        return;
    kengine::Director::getInstance()->pushScene(scene);
    m_scenes.push_front(scene);
}

void CSceneDirector::ReplaceScene(CGameScene* scene)
{
    if (scene == nullptr)
        return;
    // The old scene is ended while it is still on the engine's stack, because the engine may let
    // it go once it is replaced.
    if (CGameScene* current = GetCurrentScene())
        current->End();
    kengine::Director::getInstance()->replaceScene(scene);
    if (m_scenes.empty())
        m_scenes.push_front(scene);
    else
        m_scenes.front() = scene;
    kengine::TextureCache::getInstance()->dumpCachedTextureInfo();
}

void CSceneDirector::PopScene()
{
    kengine::Director* director = kengine::Director::getInstance();
    // The back stage stays below the game's scenes.
    const std::size_t floor = m_backStage != nullptr ? 1 : 0;
    // With a back stage the floor is 1: a stack of three scenes loses its top one, while a stack
    // of one is left alone. End therefore has to pop the back stage itself.
    if (director->getSceneCount() > floor)
        director->popScene();
    if (!m_scenes.empty())
        m_scenes.pop_front();
}

void CSceneDirector::PopToRootScene()
{
    // The oldest entry stays: a list of three takes two pops.
    while (m_scenes.size() > 1)
        PopScene();
}

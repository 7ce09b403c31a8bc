// The game's scene director with the layout pipeline: the node-loader library through which the
// layout reader makes the game's classes, loading of layers by file or by class, a cache of
// ready-made layers per layout class and the preload steps that fill those caches at start-up.
#pragma once

#include "view/gui/SceneDirector.h"
#include "view/gui/boardanimation/BoardAnimation.h"

#include "system/FaceGenerationMgr.h"

#include "kengine/LayoutReader.h"

#include <map>
#include <string>
#include <vector>

class CBaseCCBLayer;

class CGameViewDirector : public CSceneDirector
{
public:
    struct TCCBLayerCache
    {
        std::string className;
        int maxSize = 0;
        // The back is taken first; every layer is a child of the back stage.
        std::vector<CBaseCCBLayer*> layers;
    };

    struct TPreloadStep
    {
        TPreloadStep(const std::string& file, const std::string& className, int count)
            : file(file), className(className), count(count)
        {
        }
        std::string file;
        std::string className;
        int count = 0;
    };

    CGameViewDirector();
    ~CGameViewDirector() override;

    static CGameViewDirector* GetInstance() { return ms_pInstance; }

    bool Init(const CSceneDirector::TInitInfo& info) override;
    void End() override;

    CBaseCCBLayer* _LoadCCBByFile(const std::string& file, const std::string& className,
                                  kengine::Node* parent);
    CBaseCCBLayer* _LoadCCBByClass(const std::string& className, kengine::Node* parent);
    // Reads the sub-layout named by the reader's cached string.
    static kengine::Node* ParseCCB(kengine::Node* parent, kengine::LayoutReader* reader);

    CBaseCCBLayer* _PullCCBLayerByClass(const std::string& className);
    bool _PushCCBLayerByClass(CBaseCCBLayer* layer, const std::string& className);
    // Back to its class's cache, or ended and destroyed (removed from its parent) when refused.
    void ReleaseCCBLayer(CBaseCCBLayer* layer);
    // Every cached layer leaves the back stage; caches and sizes stay.
    void ClearCaches();
    void _SetupCCBLayerCache(const std::string& className, int maxSize);
    // Runs the last remaining step; false when none was left.
    bool PreloadCacheStep();

    kengine::NodeLoaderLibrary* GetNodeLoaderLibrary() const { return m_loaderLibrary; }
    const std::map<std::string, TCCBLayerCache>& GetCaches() const { return m_caches; }
    const std::vector<TPreloadStep>& GetPreloadSteps() const { return m_preloadSteps; }
    CFaceGenerationMgr& GetFaceGenerator() { return m_faceGenerator; }
    // The LED board's font and animations, read when the director starts.
    CBoardAnimationMgr& GetBoardAnimationMgr() { return m_boardAnimationMgr; }

    // The layout files' folder under the resource root.
    static const char* const LAYOUT_PATH;

private:
    void _InitNodeLoaderLibrary();
    // Registers the game's layout classes (see NodeLoaderRegistry.cpp).
    static void _RegisterGameLoaders(kengine::NodeLoaderLibrary* library);
    // The bytes of a layout file, through the resource manager when there is one.
    static const std::string* _LayoutBytes(const std::string& file, std::string& scratch);

    CFaceGenerationMgr m_faceGenerator;
    CBoardAnimationMgr m_boardAnimationMgr;
    kengine::NodeLoaderLibrary* m_loaderLibrary = nullptr;
    std::map<std::string, TCCBLayerCache> m_caches;
    std::vector<TPreloadStep> m_preloadSteps;

    static CGameViewDirector* ms_pInstance;
};

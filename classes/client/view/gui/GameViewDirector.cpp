/*
 * Builds layers from layout files and recycles them through one pool per class name. Init
 * registers the node loaders, then turns each row of a fixed table into a pool limit and a queued
 * preload step; every preload call works off one step. Waiting layers are children of the back
 * stage, which holds their reference, while the pools keep bare pointers. Releasing a layer ends
 * it and parks it there, or destroys it when its pool is full or unknown.
 */
#include "view/gui/GameViewDirector.h"

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/GameScene.h"
#include "view/gui/LayoutNodes.h"
#include "view/gui/NewsPopup.h"
#include "view/screens/cards/Field.h"

#include "system/ResourceMgr.h"
#include "system/core/VexaLogger.h"

#include "kengine/Director.h"
#include "kengine/FileUtils.h"

namespace
{
struct TCacheRow
{
    // Key of the pool. A released layer is looked up by its own GetCCBClassName(), so the two
    // strings must match for it to come back here.
    const char* className;
    // Upper limit of waiting layers, while count is how many are preloaded. The first row loads 20
    // into room for 30, leaving 10 places for layers released later.
    int cacheSize;
    const char* file;
    int count;
};

const TCacheRow kCacheRows[] = {
    {"cardflowcard", 30, "components/cardComps/cardComponent.ccbi", 20},
    {"powerupDisplaySlot", 7, "slots/powerupDisplaySlot.ccbi", 5},
    {"powerupSelectionSlot", 20, "slots/powerupActiveSlot.ccbi", 15},
    {"player01Slot", 20, "slots/player01Slot.ccbi", 15},
    {"FieldButton", 20, "building/field/FieldButton.ccbi", 15},
    {"cardClashComp", 1, "components/partidoComps/partidoAnimacionCartas.ccbi", 1},
    {"questSlot", 50, "quest/questSlot.ccbi", 10},
    {"buildingGeneral", 1, "building/generalBuilding.ccbi", 1},
};
} // namespace

const char* const CGameViewDirector::LAYOUT_PATH = "common/resources/layout/";
CGameViewDirector* CGameViewDirector::ms_pInstance = nullptr;

CGameViewDirector::CGameViewDirector() = default;

// The instance check runs even when End returned early, and it leaves the pointer alone if another
// director has taken it over.
CGameViewDirector::~CGameViewDirector()
{
    End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameViewDirector::Init(const CSceneDirector::TInitInfo& info)
{
    if (!CSceneDirector::Init(info))
        return false;
    // Set only after the base Init succeeded, so a failed start never publishes this object.
    ms_pInstance = this;
    m_faceGenerator.Init();
    m_boardAnimationMgr.Init();
    _InitNodeLoaderLibrary();
    for (const TCacheRow& row : kCacheRows)
    {
        _SetupCCBLayerCache(row.className, row.cacheSize);
        // Plain concatenation, so LAYOUT_PATH has to keep its trailing slash:
        // "common/resources/layout/" + "quest/questSlot.ccbi".
        m_preloadSteps.emplace_back(std::string(LAYOUT_PATH) + row.file, row.className, row.count);
    }
    return IsInitialised();
}

void CGameViewDirector::End()
{
    if (!IsInitialised())
        return;
    // The news popup's kept instance goes before the caches it came from.
    CNewsPopup::Shutdown();
    // The pitch buttons that wait for the next line-up field.
    CField::ReleaseButtons();
    if (m_loaderLibrary != nullptr)
    {
        // Gives back the reference from newDefaultLibrary. With the pointer null, later loads
        // return null instead of using a dead library.
        m_loaderLibrary->release();
        m_loaderLibrary = nullptr;
    }
    m_caches.clear();
    m_preloadSteps.clear();
    m_faceGenerator.End();
    m_boardAnimationMgr.End();
    CFoilNode::ReleaseSharedGrid();
    CSceneDirector::End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

void CGameViewDirector::_InitNodeLoaderLibrary()
{
    if (m_loaderLibrary != nullptr)
        m_loaderLibrary->release();
    m_loaderLibrary = kengine::NodeLoaderLibrary::newDefaultLibrary();
    _RegisterGameLoaders(m_loaderLibrary);
}

// The result points either into the resource's own data or at scratch, so the caller must keep
// scratch alive while reading. Falls back to the file when there is no manager, the resource has
// another type, or it still has no data after Load. The bytes may be empty, which callers check.
const std::string* CGameViewDirector::_LayoutBytes(const std::string& file, std::string& scratch)
{
    if (CResourceMgr* resources = CResourceMgr::GetInstance())
    {
        auto* resource = dynamic_cast<CCCBResource*>(resources->CreateResource(file, CResource::eCCB));
        if (resource != nullptr)
        {
            if (!resource->IsLoaded())
                resource->Load();
            if (resource->GetData() != nullptr)
                return resource->GetData();
        }
    }
    if (!kengine::FileUtils::getInstance()->getFileData(file, "rb", scratch))
        return nullptr;
    return &scratch;
}

// The parent serves as the reader's owner and gives the size, with the window size used for null;
// this method does not add the layer to it. The class name is ignored, since the layout itself
// decides the type.
CBaseCCBLayer* CGameViewDirector::_LoadCCBByFile(const std::string& file, const std::string&,
                                                 kengine::Node* parent)
{
    if (m_loaderLibrary == nullptr)
        return nullptr;
    std::string scratch;
    const std::string* bytes = _LayoutBytes(file, scratch);
    if (bytes == nullptr || bytes->empty())
    {
        VexaLogger("ERROR", "CGameViewDirector: layout \"%s\" cannot be read", file.c_str());
        return nullptr;
    }
    auto* reader = new kengine::LayoutReader(m_loaderLibrary);
    const kengine::Size size =
        parent != nullptr ? parent->getContentSize() : kengine::Director::getInstance()->getWinSize();
    kengine::Node* root = reader->readNodeGraphFromData(*bytes, parent, size);
    reader->release();
    auto* layer = dynamic_cast<CBaseCCBLayer*>(root);
    if (layer == nullptr && root != nullptr)
        VexaLogger("ERROR", "CGameViewDirector: layout \"%s\" is not a layout-built layer", file.c_str());
    return layer;
}

// Creates the node straight from its registered loader, without reading a layout. An unknown class
// gives null with no log entry.
CBaseCCBLayer* CGameViewDirector::_LoadCCBByClass(const std::string& className, kengine::Node* parent)
{
    kengine::NodeLoader* loader =
        m_loaderLibrary != nullptr ? m_loaderLibrary->getNodeLoader(className) : nullptr;
    if (loader == nullptr)
        return nullptr;
    return dynamic_cast<CBaseCCBLayer*>(loader->createCCNode(parent, nullptr));
}

kengine::Node* CGameViewDirector::ParseCCB(kengine::Node* parent, kengine::LayoutReader* reader)
{
    const std::string file = kengine::FileUtils::getInstance()->fullPathForFilename(
        kengine::LayoutReader::toLayoutFileName(reader->readCachedString()));
    std::string scratch;
    const std::string* bytes = _LayoutBytes(file, scratch);
    if (bytes == nullptr || bytes->empty())
    {
        VexaLogger("ERROR", "CGameViewDirector: sub-layout \"%s\" cannot be read", file.c_str());
        return nullptr;
    }
    auto* sub = new kengine::LayoutReader(reader);
    const kengine::Size size =
        parent != nullptr ? parent->getContentSize() : kengine::Director::getInstance()->getWinSize();
    sub->getAnimationManager()->setRootContainerSize(size);
    // Passes on the outer reader's owner rather than the direct parent, so nested layouts share
    // one owner.
    kengine::Node* root = sub->readNodeGraphFromData(*bytes, reader->getOwner(), size);
    sub->release();
    return root;
}

// Hands out the layer pooled last, or null when the class is unknown or its pool is empty.
CBaseCCBLayer* CGameViewDirector::_PullCCBLayerByClass(const std::string& className)
{
    auto found = m_caches.find(className);
    if (found == m_caches.end() || found->second.layers.empty())
        return nullptr;
    CBaseCCBLayer* layer = found->second.layers.back();
    // The back stage's reference goes with the removal below. This one keeps the layer alive until
    // the deferred release, so the caller must add or retain it before then.
    layer->retain();
    layer->autorelease();
    layer->removeFromParentAndCleanup(false);
    found->second.layers.pop_back();
    // The flag is true for a layer handed out from a pool and false again once it is given back.
    layer->SetPooled(true);
    return layer;
}

bool CGameViewDirector::_PushCCBLayerByClass(CBaseCCBLayer* layer, const std::string& className)
{
    auto found = m_caches.find(className);
    if (layer == nullptr || found == m_caches.end())
        return false;
    layer->SetPooled(false);
    TCCBLayerCache& cache = found->second;
    // With a limit of 7, the eighth waiting layer is refused. All refusals come before End, so
    // ReleaseCCBLayer can end a refused layer itself without ending it twice.
    if (static_cast<int>(cache.layers.size()) >= cache.maxSize)
        return false;
    CGameScene* backStage = GetBackStage();
    if (backStage == nullptr)
        return false;
    layer->End();
    // Keeps the layer alive between leaving its old parent and joining the back stage.
    layer->retain();
    layer->removeFromParentAndCleanup(true);
    backStage->addChild(layer, layer->getZOrder(), layer->getTag());
    layer->release();
    layer->setScale(1.0f);
    cache.layers.push_back(layer);
    return true;
}

void CGameViewDirector::ReleaseCCBLayer(CBaseCCBLayer* layer)
{
    if (layer == nullptr)
        return;
    if (_PushCCBLayerByClass(layer, layer->GetCCBClassName()))
        return;
    layer->End();
    if (layer->getParent() != nullptr)
        layer->removeFromParentAndCleanup(true);
    else
        layer->release();
}

void CGameViewDirector::ClearCaches()
{
    for (auto& entry : m_caches)
    {
        std::vector<CBaseCCBLayer*> layers;
        // Emptying the pool first means nothing that runs during removal can find a layer about to
        // go. The entries and their limits stay, so pools accept layers again afterwards.
        layers.swap(entry.second.layers);
        for (CBaseCCBLayer* layer : layers)
            layer->removeFromParentAndCleanup(true);
    }
}

void CGameViewDirector::_SetupCCBLayerCache(const std::string& className, int maxSize)
{
    TCCBLayerCache& cache = m_caches[className];
    cache.className = className;
    cache.maxSize = maxSize;
    cache.layers.clear();
}

// Works from the back, so the table's last row loads first. True means a step was used up, even a
// failed one; false means none was left. Eight rows give eight true results, then false.
bool CGameViewDirector::PreloadCacheStep()
{
    if (m_preloadSteps.empty())
        return false;
    const TPreloadStep step = m_preloadSteps.back();
    // Every cached class is registered with the layout reader: one it does not know could not be
    // read from its layout either, so the step is skipped as a fault of that layout.
    if (m_loaderLibrary != nullptr && m_loaderLibrary->getNodeLoader(step.className) == nullptr)
    {
        VexaLogger("ERROR", "CGameViewDirector: layout \"%s\" is of class \"%s\", which the layout reader "
                            "does not know; not preloaded",
                   step.file.c_str(), step.className.c_str());
        m_preloadSteps.pop_back();
        return true;
    }
    for (int i = 0; i < step.count; ++i)
    {
        CBaseCCBLayer* layer = _LoadCCBByFile(step.file, step.className, nullptr);
        // A layout that cannot be read is not read again for the rest of the step.
        if (layer == nullptr)
            break;
        _PushCCBLayerByClass(layer, step.className);
    }
    m_preloadSteps.pop_back();
    return true;
}

/*
 * Implements three layout nodes: one that initialises itself on entering the scene, one that clips
 * its content to its own box, and one that is drawn through a 3D grid. The foil nodes share a
 * single grid, created on first need and held until ReleaseSharedGrid; a node attaches it just for
 * the length of its own visit.
 */
#include "view/gui/LayoutNodes.h"

#include "system/ShaderMgr.h"

#include "kengine/Director.h"
#include "kengine/EGLView.h"
#include "kengine/Grid.h"

kengine::Grid3D* CFoilNode::ms_pSharedGrid = nullptr;

namespace
{
constexpr int kFoilColumns = 20;
constexpr int kFoilRows = 30;

kengine::EGLView* View()
{
    kengine::EGLView* view = kengine::Director::getInstance()->getOpenGLView();
    return view != nullptr ? view : kengine::EGLView::getInstance();
}
} // namespace

// ---------------------------------------------------------------- animNode

CAnimableNode::~CAnimableNode()
{
    End();
}

void CAnimableNode::onEnter()
{
    // Initialised here when nobody has, so that the layout's auto-play timeline runs.
    if (!IsInitialised())
        Init(TAnimInitInfo());
    CBaseCCBLayer::onEnter();
}

// ---------------------------------------------------------------- scissorNode

CScissorNode::~CScissorNode()
{
    End();
}

void CScissorNode::onEnter()
{
    if (!IsInitialised())
        Init(CBaseCCBLayer::TCCBInitInfo());
    CBaseCCBLayer::onEnter();
}

kengine::Rect CScissorNode::GetClipRect() const
{
    // Worked out anew at each call, so the clip follows the node: an unscaled 100 by 50 box whose
    // corner lies at world (20, 10) gives (20, 10, 100, 50).
    const kengine::Size& size = getContentSize();
    return nodeToWorldTransform().apply(kengine::Rect(0, 0, size.width, size.height));
}

void CScissorNode::visit()
{
    if (!isVisible())
        return;
    CShaderMgr* shaders = CShaderMgr::GetInstance();
    // While the shader manager is converting, the content is drawn without clipping.
    if (shaders != nullptr && shaders->IsConverting())
    {
        CBaseCCBLayer::visit();
        return;
    }
    kengine::EGLView* view = View();
    if (view->pushScissorState(kengine::ScissorState{true, GetClipRect()}))
        CBaseCCBLayer::visit();
    view->popScissorState();
}

// ---------------------------------------------------------------- FoilNode

kengine::Grid3D* CFoilNode::GetSharedGrid()
{
    if (ms_pSharedGrid == nullptr)
    {
        ms_pSharedGrid = kengine::Grid3D::create(kengine::GridSize(kFoilColumns, kFoilRows),
                                                 kengine::Director::getInstance()->getWinSize());
        if (ms_pSharedGrid != nullptr)
        {
            ms_pSharedGrid->setActive(true);
            // The static pointer needs its own reference, since nodes hold the grid only while
            // they draw.
            ms_pSharedGrid->retain();
        }
    }
    return ms_pSharedGrid;
}

void CFoilNode::ReleaseSharedGrid()
{
    if (ms_pSharedGrid != nullptr)
    {
        ms_pSharedGrid->release();
        // Nulled so that the next GetSharedGrid creates a new grid.
        ms_pSharedGrid = nullptr;
    }
}

CFoilNode::~CFoilNode()
{
    End();
}

bool CFoilNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Creates the grid ahead of the first draw; visit asks again in case it has been released
    // since.
    GetSharedGrid();
    return IsInitialised();
}

void CFoilNode::End()
{
    setGrid(nullptr);
    CBaseCCBLayer::End();
}

void CFoilNode::visit()
{
    kengine::Grid3D* grid = GetSharedGrid();
    if (grid != nullptr)
        grid->setActive(true);
    setGrid(grid);
    CBaseCCBLayer::visit();
    // Detached at once, so no foil node keeps the shared grid between draws.
    setGrid(nullptr);
}

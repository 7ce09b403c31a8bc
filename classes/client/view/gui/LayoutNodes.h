// Special nodes of the layout files: "animNode" plays its layout's auto-play timeline,
// "scissorNode" clips what it holds to its own rectangle, "FoilNode" draws through one grid
// shared by every foil node. Each initialises itself when it enters the scene unless its owner
// did.
#pragma once

#include "view/gui/BaseCCBLayer.h"

namespace kengine
{
class Grid3D;
}

class CAnimableNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "animNode";
    static constexpr const char* kCCBFile = "";

    class TAnimInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CAnimableNode() override;
    void onEnter() override;
};

class CScissorNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "scissorNode";
    static constexpr const char* kCCBFile = "";

    ~CScissorNode() override;
    void onEnter() override;
    // Pushes its rectangle (in world points) as the scissor state around the visit; while the
    // shader manager renders a node into a sprite it draws without clipping.
    void visit() override;
    // The rectangle it clips to, in world points.
    kengine::Rect GetClipRect() const;
};

class CFoilNode : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "FoilNode";
    static constexpr const char* kCCBFile = "";

    // One grid of 20 x 30 cells over the window, made the first time and kept.
    static kengine::Grid3D* GetSharedGrid();
    // Lets the shared grid go (the view director's End).
    static void ReleaseSharedGrid();

    ~CFoilNode() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Draws through the shared grid.
    void visit() override;

private:
    static kengine::Grid3D* ms_pSharedGrid;
};

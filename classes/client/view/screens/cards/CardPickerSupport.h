// What the card pickers share: the scene they go on (the hub when one runs, else the current
// scene), their display settings, and the opener frame of a picker that answers through one
// result per class (a second opening while it is pending gets the shared failed result).
#pragma once

#include "view/gui/GameScene.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/SceneLayer.h"
#include "view/screens/city/CityScene.h"

#include "system/core/VexaLatentResult.h"

class CCard;
class CCardFlow;
class CCardFlowCard;

namespace cardpickers
{
typedef TVexaLatentResult<CCard*> TPickResult;

inline CGameScene* PickerScene()
{
    return CBaseCCBLayer::OpeningScene();
}

// The picker from its cache or read from its layout, initialised; null when there is no scene
// or the layer cannot be made.
template <class T> T* MakePicker(const CSceneLayer::TInitInfo& info)
{
    T* layer = PickerScene() != nullptr ? popupopener::TakeLayer<T>() : nullptr;
    if (layer == nullptr || !layer->Init(info))
        return nullptr;
    return layer;
}

inline void PushPicker(CSceneLayer* layer)
{
    if (CGameScene* scene = PickerScene())
        scene->PushLayer(layer, false);
}

// The opener of a selecting picker: the shared failed result (code -1) while the class's
// result is pending, or when the picker cannot be made; otherwise the picker is pushed and the
// result armed again. The result is armed after the picker's Init, whose ending of a previous
// use must not fail the new opening.
template <class T> TPickResult* OpenForSelection(TPickResult& shared, const CSceneLayer::TInitInfo& info)
{
    if (shared.IsPending())
        return TPickResult::FailedResult(-1);
    T* layer = MakePicker<T>(info);
    if (layer == nullptr)
        return TPickResult::FailedResult(-1);
    shared.End();
    shared.Init();
    PushPicker(layer);
    return &shared;
}

// The single card of the carousel's selected slot, or null (no slot, or a stack).
CCardFlowCard* SelectedSingleCard(CCardFlow* flow);
// The carousel shows no slot.
bool IsEmpty(CCardFlow* flow);

// Closing without a pick.
inline void FailIfPending(TPickResult& shared)
{
    if (shared.IsPending())
        shared.ResolveWithResult(false, nullptr, -1);
}

// A pick: resolves the pending result with the card and pops the picker; false when nothing
// was pending.
inline bool ResolvePick(TPickResult& shared, CCard* card, CSceneLayer* picker)
{
    if (!shared.IsPending())
        return false;
    shared.ResolveWithResult(true, card);
    if (CGameScene* scene = PickerScene())
        scene->PopLayer(picker);
    if (TVexaEvent<kengine::Node>* picked = CSceneLayer::m_events.Get(CSceneLayer::TTutoEvents::eCardPicked))
        (*picked)(picker);
    return true;
}
} // namespace cardpickers

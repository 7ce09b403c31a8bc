// What the small modal popups share: the scene they go on, the layer of their class taken from
// its cache or read from its file, their display settings, and the opener frame (one shared
// result per class: a second open while it is pending gets the shared failed result).
#pragma once

#include "view/gui/GameScene.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/SceneLayer.h"

#include "system/core/VexaLatentResult.h"

#include <string>

namespace popupopener
{
// The view director's current scene, or null.
CGameScene* CurrentScene();
// The localised text, or the id itself without a localisation manager.
std::string Localized(const char* id);
// Layers below stay visible, touch group 1, no entry animation, no slide, no dimming.
CSceneLayer::TDisplayConfig PopupDisplay();

// CBaseCCBLayer::TakeLayer<T>: the caller holds no reference; a layer it never shows is simply
// dropped (the autorelease pool frees it, or gives a cached one back to its cache).
template <class T> T* TakeLayer()
{
    return CBaseCCBLayer::TakeLayer<T>();
}

// The opener frame: the shared failed result (code -1) while the class's result is pending or
// when there is no scene or layer; otherwise the popup is initialised, the result armed, the popup
// told (`_OnOpened`) and, unless `push` is false, pushed on the current scene.
template <class T, class R>
TVexaLatentResult<R>* Open(TVexaLatentResult<R>& shared, const CSceneLayer::TInitInfo& info, bool push = true,
                           T** opened = nullptr)
{
    if (shared.IsPending())
        return TVexaLatentResult<R>::FailedResult(-1);
    CGameScene* scene = CurrentScene();
    T* popup = scene != nullptr ? TakeLayer<T>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
        return TVexaLatentResult<R>::FailedResult(-1);
    shared.Init();
    popup->_OnOpened();
    if (opened != nullptr)
        *opened = popup;
    if (push)
        scene->PushLayer(popup, false);
    return &shared;
}
} // namespace popupopener

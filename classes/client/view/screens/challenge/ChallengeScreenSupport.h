// What the challenge screens share: the hub they go on, a screen taken from its cache or read
// from its file, texts and the player's challenge progress.
#pragma once

#include "view/gui/PopupOpener.h"
#include "view/screens/city/CityScene.h"

#include "kengine/Geometry.h"

#include <string>

class CChampionship;

namespace challengescreens
{
// The colours of the episode and challenge rows.
const kengine::Color3B kCompletedBar{92, 147, 19};
const kengine::Color3B kOpenBar{51, 108, 154};
const kengine::Color3B kLockedBar{41, 41, 41};
const kengine::Color3B kExtraBar{197, 53, 2};
const kengine::Color3B kOpenText{255, 255, 255};
const kengine::Color3B kLockedText{166, 166, 166};
const int kLockedOpacity = 200;

// The city scene, or the view director's current scene when no hub runs.
inline CGameScene* Hub()
{
    CGameScene* hub = CCityScene::GetCurrScene();
    return hub != nullptr ? hub : popupopener::CurrentScene();
}

// A layer of T initialised with the record and pushed on the hub; null when there is no hub or
// layer or the layer refuses the record (left to the pool that handed it out; a cached one goes
// back to its cache on its last release).
template <class T> T* Push(const CSceneLayer::TInitInfo& info)
{
    CGameScene* hub = Hub();
    T* layer = hub != nullptr ? popupopener::TakeLayer<T>() : nullptr;
    if (layer == nullptr)
        return nullptr;
    if (!layer->Init(info))
        return nullptr;
    hub->PushLayer(layer, false);
    return layer;
}

inline std::string Localized(const std::string& id)
{
    return popupopener::Localized(id.c_str());
}

// Pushes the pre-match statistics screen for the competition; false when it cannot open.
bool OpenStatistics(CChampionship* championship);

// The logged-in player's club name, or empty.
std::string PlayerTeamName();
} // namespace challengescreens

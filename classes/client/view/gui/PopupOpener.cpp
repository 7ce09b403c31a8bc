/*
 * Forwards the popups' plain helpers to the base layers, so every popup shares one scene lookup
 * and configuration.
 */
#include "view/gui/PopupOpener.h"

namespace popupopener
{
CGameScene* CurrentScene()
{
    return CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene);
}

std::string Localized(const char* id)
{
    return CSceneLayer::Localized(id);
}

CSceneLayer::TDisplayConfig PopupDisplay()
{
    return CSceneLayer::TDisplayConfig::Popup();
}
} // namespace popupopener

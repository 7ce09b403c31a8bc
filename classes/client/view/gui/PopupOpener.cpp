#include "view/gui/PopupOpener.h"

#include "view/gui/SceneDirector.h"

#include "system/LocalizationMgr.h"

namespace popupopener
{
CGameScene* CurrentScene()
{
    CSceneDirector* director = CSceneDirector::GetCurrent();
    return director != nullptr ? director->GetCurrentScene() : nullptr;
}

std::string Localized(const char* id)
{
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    return localization != nullptr ? localization->Localize(id) : id;
}

CSceneLayer::TDisplayConfig PopupDisplay()
{
    return CSceneLayer::TDisplayConfig::Overlay(1);
}
} // namespace popupopener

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
    CSceneLayer::TDisplayConfig config;
    config.hideBelow = false;
    config.touchGroup = 1;
    config.entryAnim = CSceneLayer::eEntryAnimNone;
    config.slideBelow = false;
    config.dimBehind = false;
    return config;
}
} // namespace popupopener

#include "view/screens/city/CityScene.h"

#include "system/ResourceMgr.h"

void CCityScene::AddResources(CResourcesList& resources)
{
    resources.AddEffect("Construction_crane_size.json");
    resources.AddEffect("birds.json");
    resources.AddAtlas("GUI/Gui_icons.plist", kengine::kPixelFormatRGBA8888);
    resources.AddAtlas("GUI/Gui_game.plist", kengine::kPixelFormatRGBA8888);
    resources.AddAtlas("GUI/cardFlow.plist", kengine::kPixelFormatRGBA4444);
    resources.AddImage("city/cityBg.JPG", kengine::kPixelFormatRGB565);
    resources.AddAtlas("city/Models/buildings_01.plist", kengine::kPixelFormatRGBA4444);
    resources.AddAtlas("city/Models/buildings_02.plist", kengine::kPixelFormatRGBA4444);
    resources.AddCBB("common/resources/layout/building/gestionEquipoLayer.ccbi");
    resources.AddCBB("common/resources/layout/buildingLayer.ccbi");
    resources.AddCBB("common/resources/layout/game/previous/partido.ccbi");
    resources.AddCBB("common/resources/layout/game/previous/statistics.ccbi");
    resources.AddCBB("common/resources/layout/game/previous/finalInfo2.ccbi");
    resources.AddCBB("common/resources/layout/components/partidoComps/partidoAnimacionCartas.ccbi");
}

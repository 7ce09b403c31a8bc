#include "view/screens/city/HubParts.h"

CCityContent* CCityContent::CreateAndInit(const kengine::Size& viewSize)
{
    CCityContent* map = CSceneLayer::CreateAndInit<CCityContent>(CSceneLayer::TInitInfo(false, false));
    if (map != nullptr)
        map->setContentSize(viewSize);
    return map;
}

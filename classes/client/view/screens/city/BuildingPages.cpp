// The pages of the building screen, one row per building type. A page is lent from the layer
// cache under its class (or read from its file) and initialised for the screen's building.
#include "view/screens/city/BuildingLayer.h"

#include "logic/AssociationMgr.h"
#include "view/gui/GenericLoader.h"
#include "view/screens/city/BuildingGeneral.h"
#include "view/screens/city/BuildingLists.h"
#include "view/screens/city/PlayerBase.h"
#include "view/screens/city/SmallBuildingScreens.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/screens/city/TaskList.h"
#include "view/screens/social/MemberOffice.h"
#include "view/screens/team/TeamLayer.h"

namespace
{
// A page of class T from the cache, initialised with the record; null when it cannot be made.
template <class T> CBaseCCBLayer* MakePage(const CSceneLayer::TInitInfo& record)
{
    T* page = CBaseCCBLayer::TakeLayer<T>();
    if (page == nullptr || !page->Init(record))
        return nullptr;
    return page;
}

// The building's tasks, or the constructions of an empty plot.
CBaseCCBLayer* TaskListPage(const CBuildingLayer::TBLInitInfo& info)
{
    CTaskList::TTLInfo list;
    list.building = info.building;
    list.citySlot = info.citySlot;
    return MakePage<CTaskList>(list);
}
} // namespace

CBuildingLayer::TTypePage CBuildingLayer::TypePage(int buildingType)
{
    TTypePage page;
    switch (buildingType)
    {
    case -2:
        // The general page of every building.
        page.title = "##IDS_WTT_GENERAL##";
        page.make = [](const TBLInitInfo& info)
        {
            CBuildingGeneral::TBGInitInifo general;
            general.building = info.building;
            return MakePage<CBuildingGeneral>(general);
        };
        break;
    case -1:
        // The construction list of an empty plot.
        page.title = "##IDS_BT_BUILDINGS##";
        page.make = TaskListPage;
        break;
    case 0:
        page.title = "##IDS_BT_PLAY##";
        page.make = [](const TBLInitInfo&) { return MakePage<CStadiumLayer>(CStadiumLayer::TSLInitInfo()); };
        break;
    case 1:
        page.title = "##IDS_WTT_ALI##";
        page.make = [](const TBLInitInfo&) { return MakePage<CTeamLayer>(CTeamLayer::TTLInitInfo()); };
        break;
    case 3:
        page.title = "##IDS_BT_TRAIN##";
        page.make = [](const TBLInitInfo&) { return MakePage<CBuildingList>(CBuildingList::TCTLInitInfo(3)); };
        break;
    case 4:
        page.title = "##IDS_MERCADO_FICHAJES##";
        page.make = [](const TBLInitInfo& info) -> CBaseCCBLayer*
        {
            CPlayerBase::TPBInitInfo base;
            base.building = info.building;
            return CPlayerBase::Create(base);
        };
        break;
    case 5:
        page.title = "##IDS_WTT_CLUBFANS##";
        page.make = [](const TBLInitInfo&) { return MakePage<CFanClub>(CSceneLayer::TInitInfo()); };
        break;
    case 6:
        page.title = "##IDS_WTT_TASK##";
        page.make = [](const TBLInitInfo&) { return MakePage<CShopList>(CBuildingList::TCTLInitInfo(6)); };
        break;
    case 10:
        page.title = "##IDS_WTT_ASOCIACION##";
        page.make = [](const TBLInitInfo&)
        {
            CAssociationMgr* associations = CAssociationMgr::GetInstance();
            const bool member = associations != nullptr && associations->GetPlayerAssoc() != nullptr;
            return MakePage<CMemberOffice>(
                CMemberOffice::TMOInitInfo(member ? CMemberOffice::eMainMenu : CMemberOffice::eNoAssociation));
        };
        break;
    case 11:
        page.title = "##IDS_WTT_CATALOGO##";
        page.make = [](const TBLInitInfo&) { return MakePage<CGiftShop>(CSceneLayer::TInitInfo()); };
        break;
    case 12:
        page.title = "##IDS_WTT_TRAVEL##";
        page.make = [](const TBLInitInfo&) { return MakePage<CExchanger>(CSceneLayer::TInitInfo()); };
        break;
    case 2:
    case 7:
        page.title = "##IDS_WTT_INV##";
        page.make = TaskListPage;
        break;
    default:
        page.title = "##IDS_WTT_TASK##";
        page.make = TaskListPage;
        break;
    }
    return page;
}

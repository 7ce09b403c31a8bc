/*
 * Builds the stadium menu: a title and a list of three fixed entries. Open goes through the
 * building screen and returns the menu from that screen's type tab. Init sets up the list before
 * adding entries, and End undoes it once.
 */
#include "view/screens/city/StadiumLayer.h"

#include "view/gui/GenericScrollList.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/challenge/ChallengeSlots.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/duels/DuelScreens.h"
#include "view/screens/league/LeagueSlot.h"

CStadiumLayer* CStadiumLayer::Open()
{
    CBuildingLayer* screen = CBuildingLayer::OpenFirstStadium();
    // The cast also gives null when the tab holds another kind of page.
    return screen != nullptr ? dynamic_cast<CStadiumLayer*>(screen->GetPage(CBuildingLayer::eTabType)) : nullptr;
}

CStadiumLayer::~CStadiumLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CStadiumLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("DefinicionCompeticion", &CStadiumLayer::m_title),
        Member("list", &CStadiumLayer::m_list),
    };
    return &kMembers;
}

bool CStadiumLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set after the base Init has succeeded, so End does its work once per successful Init and the
    // destructor's later call returns at once.
    m_initialised = true;
    SetLocalizedText(m_title, "##IDS_STADIUM_COMP##");
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
        // Shown top to bottom in the order added: challenges, duels, the league.
        m_list->AddElement(CChallengeStadiumSlot::TSlotInitInfo(), false);
        m_list->AddElement(CDuelSlot::TSlotInitInfo(), false);
        m_list->AddElement(CLeagueSlot::TLSInitInfo(), false);
    }
    return IsInitialised();
}

void CStadiumLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    CBaseCCBLayer::End();
}

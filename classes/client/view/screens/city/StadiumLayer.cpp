#include "view/screens/city/StadiumLayer.h"

#include "view/gui/GenericScrollList.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/challenge/ChallengeScreenSupport.h"
#include "view/screens/challenge/ChallengeSlots.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/duels/DuelScreens.h"
#include "view/screens/league/LeagueSlot.h"

CStadiumLayer* CStadiumLayer::Open()
{
    return challengescreens::Push<CStadiumLayer>(TSLInitInfo());
}

CStadiumLayer::~CStadiumLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CStadiumLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("competitionsList", &CStadiumLayer::m_list),
        Member("headerBack", &CStadiumLayer::m_header, eSub),
    };
    return &kMembers;
}

bool CStadiumLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_initialised = true;
    InitComponent(m_header, CHeaderCompBack::THCBInitInfo());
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

CSceneLayer::TDisplayConfig CStadiumLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CStadiumLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_GEN_LAB_STADIUM##"));
}

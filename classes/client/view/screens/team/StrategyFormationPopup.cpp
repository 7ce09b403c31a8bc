/*
 * Lets the player pick a formation or a strategy from one popup that serves both choices. The two
 * public openers differ only in the flag they give _Open, which initialises the popup and pushes
 * it on the picker scene. Init stores the mode and the event id, then fills the list through
 * InitTeamFormations or InitStrategy. The popup does not handle the choice itself: each row
 * receives its definition and the event id.
 */
#include "view/screens/team/StrategyFormationPopup.h"

#include "content/GameContentMgr.h"
#include "content/TeamDefs.h"
#include "system/core/VexaException.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardPickerSupport.h"
#include "view/screens/team/TeamSlots.h"

namespace
{
// Touches reach the row under the finger.
constexpr int kRowTouchMode = 3;
} // namespace

CStrategyFormationPopup* CStrategyFormationPopup::OpenFormationPopup(const std::string& eventId)
{
    return _Open(true, eventId);
}

CStrategyFormationPopup* CStrategyFormationPopup::OpenStrategyPopup(const std::string& eventId)
{
    return _Open(false, eventId);
}

CStrategyFormationPopup* CStrategyFormationPopup::_Open(bool formationMode, const std::string& eventId)
{
    // The scene is looked up first, so nothing is created when there is none to push on.
    CGameScene* hub = cardpickers::PickerScene();
    if (hub == nullptr)
        return nullptr;
    SSFPInitInfo info;
    info.formationMode = formationMode;
    info.eventId = eventId;
    CStrategyFormationPopup* popup = popupopener::TakeLayer<CStrategyFormationPopup>();
    if (popup == nullptr || !popup->Init(info))
        return nullptr;
    // Pushed only once Init has succeeded, so the scene never receives a half-built popup; a null
    // return tells the caller that nothing was opened.
    hub->PushLayer(popup, false);
    return popup;
}

CStrategyFormationPopup::~CStrategyFormationPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CStrategyFormationPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CStrategyFormationPopup::m_list),
        Member("titulo", &CStrategyFormationPopup::m_title),
        Member("descripcion", &CStrategyFormationPopup::m_description),
        Member("nodeBtnInfo", &CStrategyFormationPopup::m_infoNode),
        Member("btnInfo", &CStrategyFormationPopup::m_infoBtn, eSub),
        Member("closeButton", &CStrategyFormationPopup::m_closeBtn, eSub),
    };
    return &kMembers;
}

bool CStrategyFormationPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The base accepts any init info, but the mode and the event id exist only in SSFPInitInfo, so
    // another type is refused.
    const auto* record = dynamic_cast<const SSFPInitInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CStrategyFormationPopup::Init: the init info is not an SSFPInitInfo", 0);
        // m_initialised is still false here and this class's End would return at once, so the base
        // is ended directly.
        CBaseCCBLayer::End();
        return false;
    }
    // From here on End does its work. It is set before the list is filled.
    m_initialised = true;
    if (m_list != nullptr)
    {
        // Both modes hand touches to the rows; the list starts with them.
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = kRowTouchMode;
        InitComponent(m_list, list);
    }
    // Both values must be stored before the fill methods below run, since these copy m_eventId
    // into every row.
    m_formationMode = record->formationMode;
    m_eventId = record->eventId;
    // The info button belongs to formation mode: its node is hidden for strategies, and only
    // InitTeamFormations connects it to OnInfo.
    if (m_infoNode != nullptr)
        m_infoNode->setVisible(m_formationMode);
    if (m_formationMode)
        InitTeamFormations();
    else
        InitStrategy();
    if (m_closeBtn != nullptr)
        InitComponent(m_closeBtn,
                      CCustomButton::TCustomButtonInitInfo(
                          this, "", kengine::cccontrol_selector(&CStrategyFormationPopup::OnClose)));
    return true;
}

void CStrategyFormationPopup::InitTeamFormations()
{
    if (m_infoBtn != nullptr)
        InitComponent(m_infoBtn,
                      CCustomButton::TCustomButtonInitInfo(
                          this, "", kengine::cccontrol_selector(&CStrategyFormationPopup::OnInfo)));
    SetLocalizedText(m_title, "##IDS_TEAM_FORM_TITLE##");
    SetLocalizedText(m_description, "##IDS_TEAM_FORM_DESC##");
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // The texts are already set at this point, so a popup without a list or content still shows
    // its title and description.
    if (m_list == nullptr || content == nullptr)
        return;
    // One row for each definition, in the order the content manager holds them.
    for (const CFormationDef* formation : content->GetFormationDefs())
        m_list->AddElement(CTeamFormationSlot::TSlotInitInfo(formation, m_eventId), false);
}

void CStrategyFormationPopup::InitStrategy()
{
    SetLocalizedText(m_title, "##IDS_TEAM_STR_TITLE##");
    SetLocalizedText(m_description, "##IDS_TEAM_STR_DESC##");
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (m_list == nullptr || content == nullptr)
        return;
    for (const CStrategyDef* strategy : content->GetStrategyDefs())
        m_list->AddElement(CStrategySlot::TSSInitInfo(strategy, m_eventId), false);
}

void CStrategyFormationPopup::End()
{
    // Makes a repeated End harmless, such as the one from the destructor after the popup was
    // already ended.
    if (!m_initialised)
        return;
    m_initialised = false;
    m_eventId.clear();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CStrategyFormationPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CStrategyFormationPopup::OnClose(kengine::Object*, unsigned int)
{
    // The scene is asked for again because the popup keeps no pointer to it; without a scene the
    // press does nothing.
    if (CGameScene* hub = cardpickers::PickerScene())
        hub->PopLayer(this);
}

void CStrategyFormationPopup::OnInfo(kengine::Object*, unsigned int)
{
    CListPopUp::OpenInfoPopUp(popupopener::Localized("##IDS_FORMATION_INFO_TITLE##"),
                              popupopener::Localized("##IDS_FORMATION_INFO_DESC##"));
}

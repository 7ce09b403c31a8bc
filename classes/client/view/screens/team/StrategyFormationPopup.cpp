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

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// Touches reach the row under the finger.
constexpr int kRowTouchMode = 3;

void SetText(CShadowLabel* label, const char* id)
{
    if (label != nullptr)
        label->setString(popupopener::Localized(id));
}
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
    CGameScene* hub = cardpickers::PickerScene();
    if (hub == nullptr)
        return nullptr;
    SSFPInitInfo info;
    info.formationMode = formationMode;
    info.eventId = eventId;
    CStrategyFormationPopup* popup = popupopener::TakeLayer<CStrategyFormationPopup>();
    if (popup == nullptr || !popup->Init(info))
        return nullptr;
    hub->PushLayer(popup, false);
    return popup;
}

CStrategyFormationPopup::~CStrategyFormationPopup()
{
    End();
}

bool CStrategyFormationPopup::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "list"))
        return Bind(m_list, node);
    if (Is(name, "titulo"))
        return Bind(m_title, node);
    if (Is(name, "descripcion"))
        return Bind(m_description, node);
    if (Is(name, "nodeBtnInfo"))
        return (m_infoNode = node) != nullptr;
    if (Is(name, "btnInfo"))
        return BindSub(m_infoBtn, node);
    if (Is(name, "closeButton"))
        return BindSub(m_closeBtn, node);
    return false;
}

bool CStrategyFormationPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SSFPInitInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CStrategyFormationPopup::Init: the init info is not an SSFPInitInfo", 0);
        CBaseCCBLayer::End();
        return false;
    }
    m_initialised = true;
    if (m_list != nullptr)
    {
        // Both modes hand touches to the rows; the list starts with them.
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = kRowTouchMode;
        m_list->Init(list);
    }
    m_formationMode = record->formationMode;
    m_eventId = record->eventId;
    if (m_infoNode != nullptr)
        m_infoNode->setVisible(m_formationMode);
    if (m_formationMode)
        InitTeamFormations();
    else
        InitStrategy();
    if (m_closeBtn != nullptr)
        m_closeBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", kengine::cccontrol_selector(&CStrategyFormationPopup::OnClose)));
    return true;
}

void CStrategyFormationPopup::InitTeamFormations()
{
    if (m_infoBtn != nullptr)
        m_infoBtn->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", kengine::cccontrol_selector(&CStrategyFormationPopup::OnInfo)));
    SetText(m_title, "##IDS_TEAM_FORM_TITLE##");
    SetText(m_description, "##IDS_TEAM_FORM_DESC##");
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (m_list == nullptr || content == nullptr)
        return;
    for (const CFormationDef* formation : content->GetFormationDefs())
        m_list->AddElement(CTeamFormationSlot::TSlotInitInfo(formation, m_eventId), false);
}

void CStrategyFormationPopup::InitStrategy()
{
    SetText(m_title, "##IDS_TEAM_STR_TITLE##");
    SetText(m_description, "##IDS_TEAM_STR_DESC##");
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (m_list == nullptr || content == nullptr)
        return;
    for (const CStrategyDef* strategy : content->GetStrategyDefs())
        m_list->AddElement(CStrategySlot::TSSInitInfo(strategy, m_eventId), false);
}

void CStrategyFormationPopup::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (m_list != nullptr)
        m_list->End();
    if (m_infoBtn != nullptr)
        m_infoBtn->End();
    if (m_closeBtn != nullptr)
        m_closeBtn->End();
    m_eventId.clear();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CStrategyFormationPopup::GetDisplayConfig() const
{
    return popupopener::PopupDisplay();
}

void CStrategyFormationPopup::OnClose(kengine::Object*, unsigned int)
{
    if (CGameScene* hub = cardpickers::PickerScene())
        hub->PopLayer(this);
}

void CStrategyFormationPopup::OnInfo(kengine::Object*, unsigned int)
{
    CListPopUp::OpenInfoPopUp(popupopener::Localized("##IDS_FORMATION_INFO_TITLE##"),
                              popupopener::Localized("##IDS_FORMATION_INFO_DESC##"));
}

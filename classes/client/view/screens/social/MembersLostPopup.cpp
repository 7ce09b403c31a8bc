#include "view/screens/social/MembersLostPopup.h"

#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/city/CityScene.h"

#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

CMembersLostPopup::~CMembersLostPopup()
{
    End();
}

bool CMembersLostPopup::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "tituloLbl"))
        return Bind(m_title, node);
    if (Is(name, "textLbl"))
        return Bind(m_text, node);
    if (Is(name, "perdidoLbl"))
        return Bind(m_lost, node);
    if (Is(name, "sociosNumLbl"))
        return Bind(m_count, node);
    if (Is(name, "aceptarBtn"))
        return BindSub(m_accept, node);
    return false;
}

bool CMembersLostPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    const int lost = record != nullptr ? record->membersLost : 0;
    const bool duel = record != nullptr && record->duel;
    if (m_count != nullptr)
        m_count->setString(std::to_string(lost) + " " +
                           popupopener::Localized(lost < 2 ? "##IDS_PERDIDASOCIOS_SOCIO##" : "##IDS_PERDIDASOCIOS_SOCIOS##"));
    if (m_title != nullptr)
        m_title->setString(popupopener::Localized("##IDS_PERDIDASOCIOS_TITLE##"));
    if (m_text != nullptr)
        m_text->setString(
            popupopener::Localized(duel ? "##IDS_DUEL_WARNING_SUPS_LOST_BODY##" : "##IDS_PERDIDASOCIOS_DESC##"));
    if (m_lost != nullptr)
        m_lost->setString(popupopener::Localized("##IDS_PERDIDASOCIOS_PERDISTE##"));
    if (m_accept != nullptr)
        m_accept->Init(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_ACCEPT##", static_cast<kengine::SEL_ControlHandler>(&CMembersLostPopup::OnAccept)));
    return IsInitialised();
}

CSceneLayer::TDisplayConfig CMembersLostPopup::GetDisplayConfig() const
{
    return popupopener::PopupDisplay();
}

void CMembersLostPopup::OnAccept(kengine::Object*, unsigned int)
{
    CGameScene* hub = CCityScene::GetCurrScene();
    if (hub == nullptr)
        hub = popupopener::CurrentScene();
    if (hub != nullptr)
        hub->PopLayer(this);
}

/*
 * Fills the popup with localized texts and the number of members lost, taken from its init record,
 * and closes it through the accept button. Init does all the work once the base layer has loaded,
 * and OnAccept asks the scene to pop the layer.
 */
#include "view/screens/social/MembersLostPopup.h"

#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/city/CityScene.h"

#include <string>

CMembersLostPopup::~CMembersLostPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMembersLostPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CMembersLostPopup::m_title),
        Member("textLbl", &CMembersLostPopup::m_text),
        Member("perdidoLbl", &CMembersLostPopup::m_lost),
        Member("sociosNumLbl", &CMembersLostPopup::m_count),
        Member("aceptarBtn", &CMembersLostPopup::m_accept, eSub),
    };
    return &kMembers;
}

bool CMembersLostPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Any other kind of init record fails the cast and counts as zero members lost outside a duel,
    // so the popup still opens with complete texts.
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    const int lost = record != nullptr ? record->membersLost : 0;
    const bool duel = record != nullptr && record->duel;
    // The singular word serves every count below two: 1 gives "1 " and the singular, 0 likewise,
    // while 3 gives "3 " and the plural.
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
    return TDisplayConfig::Popup();
}

void CMembersLostPopup::OnAccept(kengine::Object*, unsigned int)
{
    // Without a scene the press does nothing and the popup stays up.
    CGameScene* hub = OpeningScene();
    if (hub != nullptr)
        hub->PopLayer(this);
}

/*
 * Builds the rename popup and carries one rename from the typed text to the player object. Init
 * fills the labels, the two buttons and the text field, and the apply button then leads to
 * OnChangeName, which checks the text, falls back to the current name and starts the request.
 * NameChangedCB ends that path by popping the layer and firing the tutorial event, while cancel
 * pops it without the event. m_pRenaming marks a request in flight and blocks a second one until
 * the callback or End clears it.
 */
#include "view/gui/ChangeNamePopup.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"

#include "logic/GamePlayer.h"
#include "logic/TutorialMgr.h"
#include "system/LocalizationMgr.h"

CChangeNamePopup::~CChangeNamePopup()
{
    End();
}

bool CChangeNamePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    if (m_title != nullptr)
        m_title->setString(popupopener::Localized("##IDS_PROFILE_NAME##"));
    if (m_remainChars != nullptr)
    {
        m_remainChars->setString(localization != nullptr
                                     ? localization->Localize("##IDS_TEAM_NAME_LIMIT##", std::to_string(kMaxNameLength))
                                     : std::string("##IDS_TEAM_NAME_LIMIT##"));
        m_remainChars->setVisible(true);
    }
    if (m_apply != nullptr)
    {
        CItemsButton::SBTInitInfo button(this, "##IDS_BT_APPLY##",
                                         kengine::cccontrol_selector(&CChangeNamePopup::OnChangeName));
        // The price is counted in items of kRenameItem, so 1 means one rename item.
        button.price = 1;
        button.itemId = kRenameItem;
        m_apply->Init(button);
    }
    if (m_cancel != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo cancel(this, "##IDS_BT_CANCEL##",
                                                    kengine::cccontrol_selector(&CChangeNamePopup::OnCancel));
        cancel.localize = true;
        m_cancel->Init(cancel);
        m_cancel->setVisible(true);
    }
    if (m_cityName != nullptr)
    {
        CCCBTextInput::STIInitInfo field;
        const CGamePlayer* player = CGamePlayer::GetInstance();
        // The current name goes in as the hint, not as the text, so OnChangeName can tell an
        // untouched field from a typed name and still get the old name back through GetHintValue.
        field.hint = player != nullptr ? player->GetTeamName() : "";
        field.maxLength = kMaxNameLength;
        field.singleLine = true;
        field.capitalizeWords = true;
        field.charClass = 4;
        m_cityName->Init(field);
        m_cityName->ClickTextfield(true);
    }
    return IsInitialised();
}

void CChangeNamePopup::onEnter()
{
    CBaseCCBLayer::onEnter();
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    if (tutorial != nullptr && tutorial->IsAnyTutorialRunning() && player != nullptr && !player->HasChangedTeamName())
    {
        RunAnimation("tuto");
        // Init made this button visible; it is hidden again here, so a player sent to this popup
        // by the tutorial is not offered a way to skip the rename.
        if (m_cancel != nullptr)
            m_cancel->setVisible(false);
    }
    else
        RunAnimation("default");
}

void CChangeNamePopup::End()
{
    // The destructor calls End as well, so this guard makes the call do nothing on a popup that is
    // not initialised.
    if (!IsInitialised())
        return;
    // The base End drops the rename's handler when it has not answered.
    m_pRenaming = nullptr;
    CBaseCCBLayer::End();
    if (m_cityName != nullptr)
        m_cityName->End();
}

CSceneLayer::TDisplayConfig CChangeNamePopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CChangeNamePopup::OnChangeName(kengine::Object*, unsigned int)
{
    // While a request is in flight a further tap is ignored, so a double tap cannot send two
    // renames.
    if (m_cityName == nullptr || m_pRenaming != nullptr)
        return;
    std::string text = m_cityName->GetString();
    if (CLocalizationMgr::CheckProfanity(text, ""))
    {
        // The field shows the name as the check left it; nothing runs.
        m_cityName->SetString(text);
        CBasicPopup::TBPInitInfo error;
        error.title = popupopener::Localized("##IDS_GEN_ERROR##");
        error.text = popupopener::Localized("##IDS_FORBIDEN_CHAR##");
        CBasicPopup::AddPopUp(error);
        return;
    }
    // An empty field stands for the current name: with the hint "Lions" and nothing typed, "Lions"
    // is shown in the field and sent as the new name. This comes after the profanity check, so the
    // fallback name is not checked.
    if (text.empty() && !m_cityName->GetHintValue().empty())
    {
        text = m_cityName->GetHintValue();
        m_cityName->SetString(text);
    }
    if (text.empty())
    {
        // With neither text nor hint there is nothing to send. The callback does not read its
        // argument, so it can be called directly with null to close the popup and fire the event.
        NameChangedCB(nullptr);
        return;
    }
    CGamePlayer* player = CGamePlayer::GetInstance();
    CVexaLatentObject* result = player != nullptr ? player->ChangeTeamName(text) : nullptr;
    if (result == nullptr)
    {
        // No rename item: the shop of rename items opens and this popup stays.
        CListPopUp::OpenShopItemList(popupopener::Localized("##IDS_PROFILE_NAME##"), 2, 3,
                                     CPopupItemSlot::eModeBuyAndUse);
        return;
    }
    // Stored before Await, so that a callback run at once would still find the pointer set and
    // clear it; the other order could leave it set and block later taps.
    m_pRenaming = result;
    Await(result, this, &CChangeNamePopup::NameChangedCB);
}

void CChangeNamePopup::NameChangedCB(CVexaLatentObject*)
{
    m_pRenaming = nullptr;
    // The pop may drop the last other reference to this popup, and the event below still passes it
    // on, so it is held until both are done.
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
    CSceneLayer::m_events[CSceneLayer::TTutoEvents::eNameChanged](this);
    release();
}

void CChangeNamePopup::OnCancel(kengine::Object*, unsigned int)
{
    ClosePopup();
}

void CChangeNamePopup::ClosePopup()
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

const CBaseCCBLayer::TMemberTable* CChangeNamePopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title_v2", &CChangeNamePopup::m_title),
        Member("remainCharsLbl", &CChangeNamePopup::m_remainChars),
        Member("cancelButton", &CChangeNamePopup::m_cancel),
        Member("cityName", &CChangeNamePopup::m_cityName, eSub),
        Member("itembtn", &CChangeNamePopup::m_apply, eSub),
    };
    return &kMembers;
}

#include "view/screens/cards/CardNamePopup.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/PopupOpener.h"

#include "data/CardData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdCardCare.h"
#include "system/CommonInterface.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"

#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// The box's text, or its place-holder while it is empty, in code points.
int ShownLength(const CCCBTextInput* input)
{
    if (input == nullptr)
        return 0;
    const std::string text = input->GetString();
    return static_cast<int>(Utils::CountCodePoints(text.empty() ? input->GetHintValue() : text));
}

bool HasText(const CCCBTextInput* input)
{
    return input != nullptr && !input->GetString().empty();
}
} // namespace

int CChangeCardNamePopup::FirstNameLimit(int first, int second)
{
    if (first == kFieldLimit || first + second == kTotalLimit)
        return first;
    if (second == kFieldLimit)
        return kTotalLimit - second;
    return kFieldLimit;
}

int CChangeCardNamePopup::SurnameLimit(int first, int second)
{
    if (first + second == kTotalLimit)
        return second;
    if (first == kFieldLimit)
        return kTotalLimit - first;
    return kFieldLimit;
}

CChangeCardNamePopup::~CChangeCardNamePopup()
{
    End();
}

bool CChangeCardNamePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCCNInitInfo*>(&info);
    m_card = record != nullptr ? record->card : nullptr;
    m_pRenaming = nullptr;
    m_inputLocked = false;
    if (m_apply != nullptr)
    {
        CItemsButton::SBTInitInfo button(this, "##IDS_BT_APPLY##",
                                         kengine::cccontrol_selector(&CChangeCardNamePopup::OnChangeName));
        button.itemId = kRenameItem;
        button.price = 1;
        m_apply->Init(button);
    }
    if (m_cancel != nullptr)
        m_cancel->Init(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_CANCEL##", kengine::cccontrol_selector(&CChangeCardNamePopup::OnCancel)));
    if (m_nameTitle != nullptr)
        m_nameTitle->setString(popupopener::Localized("##IDS_CHANGE_NAME_1##"));
    if (m_surnameTitle != nullptr)
        m_surnameTitle->setString(popupopener::Localized("##IDS_CHANGE_NAME_2##"));
    if (m_remainChars != nullptr)
    {
        const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
        const std::string limit = std::to_string(kTotalLimit);
        m_remainChars->setString(texts != nullptr ? texts->Localize("##IDS_TEAM_NAME_LIMIT##", limit)
                                                  : std::string("##IDS_TEAM_NAME_LIMIT##"));
        m_remainChars->setVisible(true);
    }
    CCCBTextInput* inputs[2] = {m_name, m_surname};
    for (int i = 0; i < 2; ++i)
    {
        if (inputs[i] == nullptr)
            continue;
        CCCBTextInput::STIInitInfo field;
        field.text = "";
        if (m_card != nullptr)
            field.hint = i == 0 ? m_card->GetName() : m_card->GetSurname();
        field.maxLength = kFieldLimit;
        field.charClass = 4;
        inputs[i]->Init(field);
    }
    if (m_apply != nullptr)
        m_apply->setEnabled(HasText(m_name) && HasText(m_surname));
    if (m_name != nullptr)
        m_nameLink.Link(m_name->GetEvent(), this, &CChangeCardNamePopup::OnFinishEdit);
    if (m_surname != nullptr)
        m_surnameLink.Link(m_surname->GetEvent(), this, &CChangeCardNamePopup::OnFinishEdit);
    return IsInitialised();
}

void CChangeCardNamePopup::onEnter()
{
    CBaseCCBLayer::onEnter();
    RunAnimation("default");
}

void CChangeCardNamePopup::End()
{
    if (!IsInitialised())
        return;
    m_nameLink.Unlink();
    m_surnameLink.Unlink();
    if (m_pRenaming != nullptr)
        m_pRenaming->RemoveOnReadyDelegatesOf(this);
    m_pRenaming = nullptr;
    if (m_inputLocked)
    {
        // Left while the rename ran: the scene must not stay locked.
        m_inputLocked = false;
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    if (m_name != nullptr)
        m_name->End();
    if (m_surname != nullptr)
        m_surname->End();
    if (m_apply != nullptr)
        m_apply->End();
    m_card = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CChangeCardNamePopup::GetDisplayConfig() const
{
    return popupopener::PopupDisplay();
}

void CChangeCardNamePopup::OnFinishEdit(CBaseCCBLayer*)
{
    UpdateLimits();
}

void CChangeCardNamePopup::UpdateLimits()
{
    const int first = ShownLength(m_name);
    const int second = ShownLength(m_surname);
    if (m_name != nullptr)
        m_name->SetMaxLength(FirstNameLimit(first, second));
    if (m_surname != nullptr)
        m_surname->SetMaxLength(SurnameLimit(first, second));
    if (m_apply != nullptr)
        m_apply->setEnabled(HasText(m_name) && HasText(m_surname));
}

void CChangeCardNamePopup::Notice(const char* title, const char* text)
{
    CBasicPopup::TBPInitInfo notice;
    notice.title = popupopener::Localized(title);
    notice.text = popupopener::Localized(text);
    CBasicPopup::AddPopUp(notice);
}

void CChangeCardNamePopup::OnChangeName(kengine::Object*, unsigned int)
{
    if (m_name == nullptr || m_surname == nullptr || m_pRenaming != nullptr)
        return;
    std::string first = m_name->GetString();
    std::string second = m_surname->GetString();
    // The surname is checked only when the first name is clean.
    const bool forbidden =
        CLocalizationMgr::CheckProfanity(first, "") || CLocalizationMgr::CheckProfanity(second, "");
    if (forbidden)
    {
        m_name->SetString(first);
        m_surname->SetString(second);
        Notice("##IDS_GEN_ERROR##", "##IDS_FORBIDEN_CHAR##");
        return;
    }
    if (first.empty())
    {
        Notice("##IDS_CHANGE_NAME_NOTNAME_TITLE##", "##IDS_CHANGE_NAME_NOTNAME##");
        return;
    }
    if (second.empty())
    {
        Notice("##IDS_CHANGE_NAME_NOTNAME_TITLE##", "##IDS_CHANGE_NAME_NOTSURNAME##");
        return;
    }
    CGameScene* scene = popupopener::CurrentScene();
    if (scene != nullptr)
    {
        scene->LockInput();
        m_inputLocked = true;
    }
    CVexaLatentObject* result = ChangeCardName();
    if (result == nullptr)
    {
        if (m_inputLocked && scene != nullptr)
            scene->UnlockInput();
        m_inputLocked = false;
        CListPopUp::OpenShopItemList(popupopener::Localized("##IDS_PLAYER_CARD_NAME##"), 2, 3,
                                     CPopupItemSlot::eModeBuyAndUse);
        return;
    }
    if (result->IsPending())
        m_pRenaming = result;
    result->AddOnReadyDelegate(this, &CChangeCardNamePopup::NameChangedCB);
}

CVexaLatentObject* CChangeCardNamePopup::ChangeCardName()
{
    const CGamePlayerData* player = CommonInterface::GetPlayerData();
    if (player == nullptr || player->GetItemAmount(kRenameItem) < 1)
        return nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return nullptr;
    CGameCmdModifyCard::TGCMCInitInfo info;
    info.cardDataId = m_card != nullptr ? m_card->GetDataID() : -1;
    info.name = m_name != nullptr ? m_name->GetString() : std::string();
    info.surname = m_surname != nullptr ? m_surname->GetString() : std::string();
    info.payItemId = kRenameItem;
    return commands->RunCommand<CGameCmdModifyCard>(info);
}

void CChangeCardNamePopup::NameChangedCB(CVexaLatentObject*)
{
    m_pRenaming = nullptr;
    CGameScene* scene = popupopener::CurrentScene();
    if (m_inputLocked && scene != nullptr)
        scene->UnlockInput();
    m_inputLocked = false;
    if (scene != nullptr)
        scene->PopLayer(this);
}

void CChangeCardNamePopup::OnCancel(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

bool CChangeCardNamePopup::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    if (Is(name, "title_v2"))
        return Bind(m_nameTitle, node);
    if (Is(name, "title_v3"))
        return Bind(m_surnameTitle, node);
    if (Is(name, "remainCharsLbl"))
        return Bind(m_remainChars, node);
    if (Is(name, "cancelButton"))
        return Bind(m_cancel, node);
    if (Is(name, "cityName"))
        return BindSub(m_name, node);
    if (Is(name, "apellido"))
        return BindSub(m_surname, node);
    if (Is(name, "itembtn"))
        return BindSub(m_apply, node);
    return false;
}

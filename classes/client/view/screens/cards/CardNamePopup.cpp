/*
 * Lets the player give a card a new first name and surname in exchange for one rename item. Each
 * finished edit recalculates both boxes' length limits, because the names share a total, and
 * decides whether Apply is enabled. Apply checks the texts, locks the scene's input and starts a
 * command whose completion unlocks the input and closes the popup. If no command starts, the lock
 * is undone and the shop list opens. The lock flag records that this popup holds the lock, so
 * closing it midway can release it too.
 */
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

namespace
{
// The box's text, or its place-holder while it is empty, in code points.
int ShownLength(const CCCBTextInput* input)
{
    if (input == nullptr)
        return 0;
    const std::string text = input->GetString();
    // Code points are counted, not bytes, so an accented letter stored as two bytes in UTF-8 still
    // counts as one when precomposed.
    return static_cast<int>(Utils::CountCodePoints(text.empty() ? input->GetHintValue() : text));
}

// Unlike ShownLength this ignores the place-holder: a box showing only the card's present name
// counts as empty.
bool HasText(const CCCBTextInput* input)
{
    return input != nullptr && !input->GetString().empty();
}
} // namespace

// Gives the first name the room the surname leaves. Were the limits 12 per field and 18 in total,
// lengths 5 and 12 would give 18 - 12 = 6, and lengths 8 and 10 would freeze it at 8 because the
// total is used up.
int CChangeCardNamePopup::FirstNameLimit(int first, int second)
{
    if (first == kFieldLimit || first + second == kTotalLimit)
        return first;
    if (second == kFieldLimit)
        return kTotalLimit - second;
    return kFieldLimit;
}

// The mirror of FirstNameLimit, except when both names are at the field limit: the first name then
// keeps its length and the surname gets only the rest of the total.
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
    // A record of another type leaves the card null; the boxes then get no hint, and the command
    // would carry the card id -1.
    const auto* record = dynamic_cast<const TCCNInitInfo*>(&info);
    m_card = record != nullptr ? record->card : nullptr;
    m_inputLocked = false;
    CItemsButton::SBTInitInfo button(this, "##IDS_BT_APPLY##",
                                     kengine::cccontrol_selector(&CChangeCardNamePopup::OnChangeName));
    button.itemId = kRenameItem;
    button.price = 1;
    InitComponent(m_apply, button);
    InitComponent(m_cancel, CCustomButton::TCustomButtonInitInfo(
                                this, "##IDS_BT_CANCEL##", kengine::cccontrol_selector(&CChangeCardNamePopup::OnCancel)));
    SetLocalizedText(m_nameTitle, "##IDS_CHANGE_NAME_1##");
    SetLocalizedText(m_surnameTitle, "##IDS_CHANGE_NAME_2##");
    SetLocalizedText(m_remainChars, "##IDS_TEAM_NAME_LIMIT##", {std::to_string(kTotalLimit)});
    Show(m_remainChars, true);
    CCCBTextInput* inputs[2] = {m_name, m_surname};
    for (int i = 0; i < 2; ++i)
    {
        CCCBTextInput::STIInitInfo field;
        field.text = "";
        // The present names are hints rather than text, so the player has to type both names
        // before Apply is enabled.
        if (m_card != nullptr)
            field.hint = i == 0 ? m_card->GetName() : m_card->GetSurname();
        field.maxLength = kFieldLimit;
        field.charClass = 4;
        // The finish event is listened to only when the box exists and was initialised.
        if (InitComponent(inputs[i], field))
            Listen(inputs[i]->GetEvent(), this, &CChangeCardNamePopup::OnFinishEdit);
    }
    if (m_apply != nullptr)
        m_apply->setEnabled(HasText(m_name) && HasText(m_surname));
    return IsInitialised();
}

void CChangeCardNamePopup::onEnter()
{
    CBaseCCBLayer::onEnter();
    RunAnimation("default");
}

void CChangeCardNamePopup::End()
{
    // The destructor calls End as well, so a popup already ended returns here without touching the
    // scene again.
    if (!IsInitialised())
        return;
    if (m_inputLocked)
    {
        // Left while the rename ran: the scene must not stay locked.
        m_inputLocked = false;
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    m_card = nullptr;
    // The boxes, buttons, links and the awaited rename go with the base End.
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CChangeCardNamePopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CChangeCardNamePopup::OnFinishEdit(CBaseCCBLayer*)
{
    UpdateLimits();
}

// Both limits come from lengths read before either box changes. Setting one limit and then
// measuring again could make the result depend on the order.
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
    notice.title = Localized(title);
    notice.text = Localized(text);
    CBasicPopup::AddPopUp(notice);
}

void CChangeCardNamePopup::OnChangeName(kengine::Object*, unsigned int)
{
    // A second press while a rename is awaited is ignored, so one popup does not run two commands
    // at once.
    if (m_name == nullptr || m_surname == nullptr || IsAwaiting(m_pRenaming))
        return;
    std::string first = m_name->GetString();
    std::string second = m_surname->GetString();
    // The surname is checked only when the first name is clean.
    const bool forbidden =
        CLocalizationMgr::CheckProfanity(first, "") || CLocalizationMgr::CheckProfanity(second, "");
    if (forbidden)
    {
        // Puts the strings that went through the check back into both boxes, so the player can go
        // on editing them.
        m_name->SetString(first);
        m_surname->SetString(second);
        Notice("##IDS_GEN_ERROR##", "##IDS_FORBIDEN_CHAR##");
        return;
    }
    // Apply's state is refreshed only on finish events, so the texts are checked again at the
    // moment of the press.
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
        // Input is locked before the command starts, and the flag is set only if there was a scene
        // to lock.
        scene->LockInput();
        m_inputLocked = true;
    }
    CVexaLatentObject* result = ChangeCardName();
    if (result == nullptr)
    {
        // The rename did not start, so no callback will come to undo the lock; it has to be
        // released before the shop list opens.
        if (m_inputLocked && scene != nullptr)
            scene->UnlockInput();
        m_inputLocked = false;
        CListPopUp::OpenShopItemList(Localized("##IDS_PLAYER_CARD_NAME##"), 2, 3,
                                     CPopupItemSlot::eModeBuyAndUse);
        return;
    }
    // Kept so that IsAwaiting can recognise the running rename on a later press.
    m_pRenaming = result;
    Await(result, this, &CChangeCardNamePopup::NameChangedCB);
}

// Starts the rename, or returns null when the player data or command manager is absent or the
// player owns no rename item. The same item id is sent with the command as its payment.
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
    CGameScene* scene = popupopener::CurrentScene();
    if (m_inputLocked && scene != nullptr)
        scene->UnlockInput();
    // Cleared before the layer is popped, so that End does not unlock the scene a second time.
    m_inputLocked = false;
    if (scene != nullptr)
        scene->PopLayer(this);
}

void CChangeCardNamePopup::OnCancel(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

const CBaseCCBLayer::TMemberTable* CChangeCardNamePopup::GetMemberTable() const
{
    // The keys are the layout's own names and must match it: "cityName" is the first-name box and
    // "apellido" the surname box.
    static const TMemberTable kMembers = {
        Member("title_v2", &CChangeCardNamePopup::m_nameTitle),
        Member("title_v3", &CChangeCardNamePopup::m_surnameTitle),
        Member("remainCharsLbl", &CChangeCardNamePopup::m_remainChars),
        Member("cancelButton", &CChangeCardNamePopup::m_cancel),
        Member("cityName", &CChangeCardNamePopup::m_name, eSub),
        Member("apellido", &CChangeCardNamePopup::m_surname, eSub),
        Member("itembtn", &CChangeCardNamePopup::m_apply, eSub),
    };
    return &kMembers;
}

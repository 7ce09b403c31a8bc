/*
 * Lets the player type a new nick, runs the command that changes it and answers the opener through
 * one static string result. Init offers a plain button for a first change, or a priced one when
 * the nick was changed before; the priced one checks the balance and then joins the same path.
 * That path checks the text, runs the command and, on success, shows a message whose acceptance
 * takes the popup off the stack. Back, close and End answer a still pending result with the
 * starting text, so the opener is not left waiting.
 */
#include "view/screens/startup/ChangePopup.h"

#include "view/screens/shop/PremiumShopPopUp.h"
#include "view/screens/startup/AccountPopups.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "content/PlayerDef.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdProfile.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"

using layoutmembers::Is;

// One for the class, so only one change can be waited for at a time. Each place here that resolves
// it tests IsPending first, so the first answer stands.
TVexaLatentResult<std::string> CChangePopup::ms_inputLResult;

namespace
{
const CMainData* MainData()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

const CGamePlayerData* PlayerData()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    return world != nullptr ? world->GetPlayerData() : nullptr;
}

int NickChangeCost()
{
    const CGamePlayerData* player = PlayerData();
    const CPlayerDef* def = player != nullptr ? player->GetPlayerDef() : nullptr;
    // The 5 stands in when the player or the definition is missing. A player with 4 premium and no
    // definition is then sent to the shop, one with 5 goes on.
    return def != nullptr ? def->nickChangeCost : 5;
}

} // namespace

TVexaLatentResult<std::string>* CChangePopup::ShowPopUp(const TPopupInitInfo& info)
{
    return popupopener::Open<CChangePopup>(ms_inputLResult, info);
}

void CChangePopup::ShowError(const char* textId)
{
    CBasicPopup::TBPInitInfo error;
    error.title = popupopener::Localized("##IDS_GEN_ERROR##");
    error.text = popupopener::Localized(textId);
    CBasicPopup::AddPopUp(error);
}

CChangePopup::~CChangePopup()
{
    End();
}

bool CChangePopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setTouchPriority(3);
    setTouchEnabled(false);
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    const TPopupInitInfo own = record != nullptr ? *record : TPopupInitInfo();
    m_initialText = own.text;
    SetText(m_title, popupopener::Localized(own.titleId.c_str()));
    SetText(m_caption, popupopener::Localized(own.captionId.c_str()));
    SetText(m_description, popupopener::Localized(own.descriptionId.c_str()));
    if (m_input != nullptr)
    {
        CCCBTextInput::STIInitInfo field;
        field.text = own.text;
        field.clearOnEdit = true;
        field.maxLength = kMaxLength;
        field.charClass = 3;
        InitComponent(m_input, field);
    }
    InitButton(m_close, "", nullptr);
    InitButton(m_back, "", nullptr);
    const CMainData* main = MainData();
    if (main != nullptr && main->IsNickChanged())
    {
        if (m_paid != nullptr)
        {
            // The priced button gets its handler here through its init record, so
            // onResolveCCBCCControlSelector has no entry for it.
            CPremiumButton::SBTInitInfo paid;
            paid.price = NickChangeCost();
            paid.button = CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_CHANGE##",
                                                               kengine::cccontrol_selector(&CChangePopup::OnBuyChangeNick));
            m_paid->Init(paid);
            m_paid->setVisible(true);
        }
        if (m_accept != nullptr)
            m_accept->setVisible(false);
    }
    else
    {
        if (m_accept != nullptr)
        {
            InitButton(m_accept, popupopener::Localized("##IDS_BT_ACCEPT##").c_str(), nullptr);
            m_accept->setVisible(true);
            m_accept->setEnabled(true);
        }
        if (m_paid != nullptr)
            m_paid->setVisible(false);
    }
    return IsInitialised();
}

// An instance that was never initialised stops at the guard and leaves the shared result alone,
// which another instance may still have pending.
void CChangePopup::End()
{
    // Unanswered first: answering the opener below must not reach this popup's handlers.
    ReleaseOwned();
    m_pChanging = nullptr;
    if (!IsInitialised())
        return;
    // Leaving unanswered by another road (a scene change) still answers the opener.
    if (ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(true, m_initialText);
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CChangePopup::GetDisplayConfig() const
{
    return TDisplayConfig::CoveringPopup(true);
}

void CChangePopup::OnChangeNick(kengine::Object*, unsigned int)
{
    if (m_input == nullptr || m_pChanging != nullptr)
        return;
    std::string text = m_input->GetString();
    if (CLocalizationMgr::CheckProfanity(text, ""))
    {
        m_input->SetString(text);
        ShowError("##IDS_FORBIDEN_CHAR##");
        return;
    }
    // The size counts bytes, not letters: in UTF-8 the two letters ñu take 3.
    if (text.size() < kMinBytes)
    {
        ShowError("##IDS_CHANGENICK_NICKTOOSHORT##");
        return;
    }
    const CMainData* main = MainData();
    if (main != nullptr && text == main->GetNick())
    {
        ShowError("##IDS_CHANGENICK_NO_REP##");
        return;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
    {
        ShowError("##IDS_CHANGENICK_COMMAND_FAILED##");
        return;
    }
    // Disabled only from here on, as each refusal above returns with the popup still open for
    // another try.
    if (m_accept != nullptr)
        m_accept->setEnabled(false);
    CGameCmdChangeNick::TInitInfo info;
    info.nick = text;
    info.saveMode = CGameCommand::eSaveNowForceServer;
    info.lockInput = true;
    CVexaLatentObject* result = commands->RunCommand<CGameCmdChangeNick>(info);
    // The pointer is set only for a pending result and holds back the priced button too, which is
    // not disabled here. Await gets the result either way, as OnNickChangedCB is what enables the
    // plain button again.
    if (result->IsPending())
        m_pChanging = result;
    Await(result, this, &CChangePopup::OnNickChangedCB);
}

void CChangePopup::OnNickChangedCB(CVexaLatentObject* result)
{
    m_pChanging = nullptr;
    if (m_accept != nullptr)
        m_accept->setEnabled(true);
    if (!result->IsSucceeded())
    {
        ShowError("##IDS_CHANGENICK_COMMAND_FAILED##");
        return;
    }
    // Listening starts before the message is pushed, so its acceptance cannot come first. A failed
    // command returns above with the opener still unanswered, which lets the player try again.
    Listen(CLoginBasicPopup::ms_events, this, &CChangePopup::OnBasicPopupClosed, kMessageLink);
    CLoginBasicPopup::TBPInitInfo message;
    message.text = popupopener::Localized("##IDS_CHANGENICK_OK##");
    CLoginBasicPopup::AddPopUp(message);
}

void CChangePopup::OnBasicPopupClosed(CLoginBasicPopup*)
{
    // The event is shared by all message popups, so the link is cut first, or a later message
    // accepted elsewhere would run this again.
    StopListening(kMessageLink);
    // Read before the pop, since the field belongs to the layer being taken away.
    const std::string text = m_input != nullptr ? m_input->GetString() : std::string();
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
    if (ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(true, text);
    release();
}

void CChangePopup::OnBuyChangeNick(kengine::Object* sender, unsigned int event)
{
    const CGamePlayerData* player = PlayerData();
    // Having exactly the price is enough: at a price of 5, a balance of 5 goes on and 4 opens the
    // shop. Missing player data opens the shop as well. Nothing is deducted in this method.
    if (player == nullptr || player->GetPremium() < NickChangeCost())
    {
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    OnChangeNick(sender, event);
}

// Answers before popping, so an End that runs with the pop finds nothing pending. The retain keeps
// the popup alive while the answer and the pop are carried out.
void CChangePopup::_Leave(bool toRoot)
{
    retain();
    if (ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(true, m_initialText);
    if (CGameScene* scene = popupopener::CurrentScene())
    {
        if (toRoot)
            scene->PopToRootLayer();
        else
            scene->PopLayer(this);
    }
    release();
}

void CChangePopup::OnCloseButton(kengine::Object*, unsigned int)
{
    _Leave(true);
}

void CChangePopup::OnBackButton(kengine::Object*, unsigned int)
{
    _Leave(false);
}

kengine::SEL_ControlHandler CChangePopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CChangePopup::OnCloseButton);
    if (Is(name, "onAccept"))
        return kengine::cccontrol_selector(&CChangePopup::OnChangeNick);
    if (Is(name, "onBack"))
        return kengine::cccontrol_selector(&CChangePopup::OnBackButton);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CChangePopup::GetMemberTable() const
{
    // The two eSub entries are the members that take an init record of their own in Init, the text
    // field and the priced button.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CChangePopup::m_title),
        Member("label01_lbl", &CChangePopup::m_caption),
        Member("input01", &CChangePopup::m_input, eSub),
        Member("label02_lbl", &CChangePopup::m_description),
        Member("closeButton", &CChangePopup::m_close),
        Member("aceptarButton", &CChangePopup::m_accept),
        Member("atrasButton", &CChangePopup::m_back),
        Member("cambiarButton", &CChangePopup::m_paid, eSub),
    };
    return &kMembers;
}

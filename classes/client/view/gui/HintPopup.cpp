#include "view/gui/HintPopup.h"

#include "view/gui/CheckBox.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/PopupOpener.h"

#include "content/GuideDefs.h"
#include "logic/GameCmdMgr.h"
#include "logic/TutorialMgr.h"
#include "logic/commands/GameCmdHints.h"

#include "kengine/IntervalActions.h"
#include "kengine/MessageBox.h"

namespace
{
constexpr int kBlinkTag = 0x4B1;
} // namespace

CHintPopup::~CHintPopup()
{
    End();
}

bool CHintPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SHPInitInfo*>(&info);
    m_info = SHPInitInfo();
    m_info.initEngineLayer = info.initEngineLayer;
    m_info.touch = info.touch;
    m_info.hint = record != nullptr ? record->hint : nullptr;
    m_bAnswered = false;
    const CHintDef* hint = m_info.hint;
    if (m_title != nullptr)
        m_title->setString(hint != nullptr ? popupopener::Localized(hint->GetTitle().c_str()) : "");
    if (m_text != nullptr)
        m_text->setString(hint != nullptr ? popupopener::Localized(hint->GetText().c_str()) : "");
    if (m_close != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CHintPopup::OnClose));
        button.localize = true;
        m_close->Init(button);
    }
    if (m_tutoNode != nullptr)
        m_tutoNode->setVisible(false);
    if (m_checkNode != nullptr)
        m_checkNode->setVisible(false);
    const int kind = hint != nullptr ? hint->GetHType() : 0;
    if (kind == 1)
    {
        if (m_checkNode != nullptr)
            m_checkNode->setVisible(true);
        if (m_check != nullptr)
        {
            CCheckBox::SCBInitInfo box(false);
            box.touch = true;
            m_check->Init(box);
        }
        if (m_checkLabel != nullptr)
            m_checkLabel->setString(popupopener::Localized("##IDS_HINT_CHECK##"));
    }
    else if (kind == 2)
    {
        if (m_tutoNode != nullptr)
            m_tutoNode->setVisible(true);
        if (m_tutoText != nullptr)
        {
            m_tutoText->setString(popupopener::Localized("##IDS_BT_TUTO##"));
            kengine::Action* blink = kengine::RepeatForever::create(kengine::Sequence::create(
                kengine::FadeIn::create(1.0f), kengine::FadeOut::create(1.0f), nullptr));
            blink->setTag(kBlinkTag);
            m_tutoText->runAction(blink);
        }
    }
    return IsInitialised();
}

void CHintPopup::End()
{
    if (!IsInitialised())
        return;
    if (m_tutoText != nullptr)
        m_tutoText->stopActionByTag(kBlinkTag);
    m_info = SHPInitInfo();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CHintPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CHintPopup::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    if (HitTest(this, touch))
    {
        if (m_info.hint != nullptr && m_info.hint->GetHType() == 2)
            OnTuto(this, 0);
        else
            OnClose(this, 0);
    }
    CBaseCCBLayer::ccTouchEnded(touch, event);
}

void CHintPopup::_Leave(int operation, bool toTutorial)
{
    if (m_bAnswered || m_info.hint == nullptr)
        return;
    m_bAnswered = true;
    const CHintDef* hint = m_info.hint;
    CGameCmdModifyHint::TInitInfo command;
    command.hintId = hint->GetID();
    command.operation = operation;
    if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
        commands->RunCommand<CGameCmdModifyHint>(command);
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
    {
        if (toTutorial)
            scene->PopToRootLayer();
        else
            scene->PopLayer(this);
    }
    if (toTutorial)
        InitTuto(hint);
    release();
}

void CHintPopup::OnClose(kengine::Object*, unsigned int)
{
    const bool never = m_check != nullptr && m_check->IsTicked();
    _Leave(never ? CGameCmdModifyHint::eOpComplete : CGameCmdModifyHint::eOpActivate, false);
}

void CHintPopup::OnTuto(kengine::Object*, unsigned int)
{
    _Leave(CGameCmdModifyHint::eOpComplete, true);
}

void CHintPopup::InitTuto(const CHintDef* hint)
{
    if (hint == nullptr)
        return;
    CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    if (hint->GetTutoId() != 0)
    {
        if (tutorial != nullptr)
            tutorial->InitTutorial(hint->GetTutoId(), true);
    }
    else if (hint->GetType() == CHintDef::eTypeBuildingTuto)
    {
        if (tutorial != nullptr)
            tutorial->GoToBuilding(hint->GetTargetId());
    }
    else
        kengine::MessageBox("No hay definido tutorial", "Design error");
}

const CBaseCCBLayer::TMemberTable* CHintPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titulo", &CHintPopup::m_title),          Member("text", &CHintPopup::m_text),
        Member("closeButton", &CHintPopup::m_close),     Member("textirtuto", &CHintPopup::m_tutoText),
        Member("nodeirtuto", &CHintPopup::m_tutoNode),   Member("nodeCheck", &CHintPopup::m_checkNode),
        Member("checkShow", &CHintPopup::m_check, eSub), Member("checkLbl", &CHintPopup::m_checkLabel),
    };
    return &kMembers;
}

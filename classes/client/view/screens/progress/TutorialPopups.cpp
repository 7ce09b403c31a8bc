/*
 * Builds two tutorial steps from layouts: a message closed by a tap and a form that names the
 * club. Both take their action from ITutorialLayer, fill their labels in Init, and when answered
 * pop themselves before asking for the next action. The message step may instead stay alive off
 * the stack until its condition is met. The form sends name, shield and shirt in one profile
 * command and leaves when that command is answered, with the scene's input locked in between.
 * m_inputLocked remembers that lock, so that either the answer or End undoes it, once.
 */
#include "view/screens/progress/TutorialPopups.h"

#include "content/GuideDefs.h"
#include "data/GamePlayerData.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdConventions.h"
#include "logic/commands/GameCmdProfile.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GameScene.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "kengine/IntervalActions.h"

#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
constexpr int kBlinkTag = 0x7B1;
constexpr int kMaxClubName = 20;

} // namespace

// --- Popup step ---------------------------------------------------------------------------------

CTutorialPopup::~CTutorialPopup()
{
    End();
}

bool CTutorialPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ITutorialLayer::Init(info))
        return false;
    const CQuestTutorialActionDef* action = GetAction();
    SetLocalizedText(m_continue, "##IDS_LBL_CONTINUE##");
    SetLocalizedText(m_title, action != nullptr ? action->GetTitle() : std::string());
    SetLocalizedText(m_text, action != nullptr ? action->GetText() : std::string());
    return IsInitialised();
}

void CTutorialPopup::End()
{
    // A step that waits off the stack must survive its own pop, so nothing is torn down while the
    // extra reference is held.
    if (!IsInitialised() || _IsKeptAlive())
        return;
    if (m_continue != nullptr)
        m_continue->stopActionByTag(kBlinkTag);
    ITutorialLayer::End();
}

void CTutorialPopup::onEnter()
{
    ITutorialLayer::onEnter();
    if (m_continue != nullptr && m_continue->getActionByTag(kBlinkTag) == nullptr)
    {
        // One cycle lasts two seconds, one to fade in and one to fade out. The action does not end
        // by itself, so onExit has to stop it by its tag.
        kengine::Action* blink = kengine::RepeatForever::create(
            kengine::Sequence::create(kengine::FadeIn::create(1.0f), kengine::FadeOut::create(1.0f), nullptr));
        blink->setTag(kBlinkTag);
        m_continue->runAction(blink);
    }
}

void CTutorialPopup::onExit()
{
    if (m_continue != nullptr)
        m_continue->stopActionByTag(kBlinkTag);
    ITutorialLayer::onExit();
}

void CTutorialPopup::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    ITutorialLayer::ccTouchEnded(touch, event);
    // Three cases ignore the tap: the step has already moved on, the manager shows another action,
    // or an earlier tap already sent this step off to wait. Without the last test a second tap
    // would pop it again.
    if (m_state == eStateMovedOn || !_IsCurrentStep() || _IsKeptAlive())
        return;
    if (_WaitsForHome())
    {
        // The reference is taken before the pop, because End checks it and would otherwise tear
        // down the step that still has to hear the home event.
        _KeepAlive();
        _PopSelf();
        return;
    }
    // The pop is queued before the next step's push, so the next step shows once this one left.
    retain();
    _PopSelf();
    GoToNextAction();
    release();
}

bool CTutorialPopup::_WaitsForHome() const
{
    return GetAction() != nullptr && GetAction()->GetCondition() == 2;
}

void CTutorialPopup::GoToNextAction()
{
    if (_WaitsForHome() && m_state != eStateDone)
        return;
    // _LetGo may drop the last reference to this layer, so a temporary one keeps it valid until
    // the base call has returned.
    retain();
    _LetGo();
    ITutorialLayer::GoToNextAction();
    release();
}

const CBaseCCBLayer::TMemberTable* CTutorialPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titulo", &CTutorialPopup::m_title),
        Member("text", &CTutorialPopup::m_text),
        Member("continuar", &CTutorialPopup::m_continue),
    };
    return &kMembers;
}

// --- Club naming step ---------------------------------------------------------------------------

CTutorialEditPopup::~CTutorialEditPopup()
{
    End();
}

bool CTutorialEditPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ITutorialLayer::Init(info))
        return false;
    m_continued = false;
    SetLocalizedText(m_title, "##IDS_POPUP_TUTO_NAME_HEADER##");
    SetLocalizedText(m_title2, "##IDS_POPUP_TUTO_NAME_LABEL##");
    SetLocalizedText(m_text, "##IDS_POPUP_TUTO_NAME_DESC##");
    SetLocalizedText(m_title3, "##IDS_POPUP_TUTO_NAME_SHIELD##");
    SetLocalizedText(m_text2, "##IDS_POPUP_TUTO_NAME_LATER##");
    if (m_continueButton != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "##IDS_BT_CONTINUE##",
                                                    kengine::cccontrol_selector(&CTutorialEditPopup::OnContinue));
        button.localize = true;
        m_continueButton->Init(CNormalButton::SBTInitInfo(button));
    }
    if (m_cityName != nullptr)
    {
        CGameRandomizer* random = CGameRandomizer::GetInstance();
        CCCBTextInput::STIInitInfo field;
        // The place-holder doubles as the name when the field is left empty. With 100000 as the
        // largest number it has 13 characters, inside the limit of 20.
        field.hint = "F.Club " + std::to_string(random != nullptr ? random->RandomInteger(0, 100000) : 0);
        field.maxLength = kMaxClubName;
        field.singleLine = true;
        field.capitalizeWords = true;
        field.charClass = 4;
        InitComponent(m_cityName, field);
        m_cityName->ClickTextfield(true);
    }
    _ProposeLook();
    return IsInitialised();
}

void CTutorialEditPopup::_ProposeLook()
{
    const CGamePlayerData* player = GameCmd::Player();
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    m_shield = player != nullptr ? player->GetProfile().shieldItems : std::vector<Profile::TProfileItem>();
    m_shirt = player != nullptr ? player->GetProfile().shirt : Profile::TProfileItem();
    if (profiles == nullptr)
        return;
    profiles->CreateRandomShield(m_shield, false);
    profiles->CreateRandomShirt(m_shirt);
    if (!m_shield.empty())
    {
        m_shirt.firstColor = m_shield[0].firstColor;
        m_shirt.secondColor = m_shield[0].secondColor;
        // A shirt in a single colour takes its second colour from the second shield item, if there
        // is one: a first item with A and A and a second item whose second colour is B give a
        // shirt of A and B.
        if (m_shirt.firstColor == m_shirt.secondColor && m_shield.size() > 1)
            m_shirt.secondColor = m_shield[1].secondColor;
    }
    if (m_iconShield != nullptr)
    {
        m_iconShield->removeAllChildrenWithCleanup(true);
        if (kengine::Node* shield = CProfileMgr::CreateNode(m_shield))
            m_iconShield->addChild(shield);
    }
    if (m_iconShirt != nullptr)
    {
        m_iconShirt->removeAllChildrenWithCleanup(true);
        if (kengine::Node* shirt = CProfileMgr::CreateNode(m_shirt))
            m_iconShirt->addChild(shirt);
    }
}

void CTutorialEditPopup::End()
{
    if (!IsInitialised() || _IsKeptAlive())
        return;
    // The step can end before the command is answered; the lock taken in OnContinue is then given
    // back here.
    if (m_inputLocked)
    {
        m_inputLocked = false;
        if (CGameScene* scene = popupopener::CurrentScene())
            scene->UnlockInput();
    }
    ITutorialLayer::End();
}

void CTutorialEditPopup::OnContinue(kengine::Object*, unsigned int)
{
    if (m_continued || !_IsCurrentStep())
        return;
    m_continued = true;
    std::string name = m_cityName != nullptr ? m_cityName->GetString() : std::string();
    // On a hit the checked text is written back into the field, so the player sees the name that
    // is sent. A name that is empty after this falls back to the place-holder.
    if (CLocalizationMgr::CheckProfanity(name, nullptr) && m_cityName != nullptr)
        m_cityName->SetString(name);
    if (name.empty())
        name = m_cityName != nullptr ? m_cityName->GetHintValue() : std::string("F.Club 0");
    if (m_cityName != nullptr)
        m_cityName->ClickTextfield(false);
    const CGamePlayerData* player = GameCmd::Player();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    CGameScene* scene = popupopener::CurrentScene();
    // Without a player or a command manager nothing can be saved, so the answer handler is called
    // directly and the tutorial goes on instead of leaving the player stuck in the popup.
    if (player == nullptr || commands == nullptr)
    {
        VexaLogger("ERROR", "CTutorialEditPopup: no player or command manager; the club keeps its name");
        OnPlayerModified(nullptr);
        return;
    }
    CGameCmdChangePlayerProfile::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNone;
    info.lockInput = true;
    // Starts from the whole current profile, so the fields this popup does not edit are sent back
    // unchanged; an empty shield likewise leaves the current one.
    info.profile = player->GetProfile();
    info.profile.shirt = m_shirt;
    if (!m_shield.empty())
        info.profile.shieldItems = m_shield;
    info.profile.teamName = name;
    info.payItemId = -1;
    info.questValue = 0;
    if (scene != nullptr)
    {
        scene->LockInput();
        m_inputLocked = true;
    }
    VexaLogger("INFO", "CTutorialEditPopup: club named \"%s\"", name.c_str());
    VexaLogger("INFO", "CTutorialEditPopup: shield %d and shirt %d", info.profile.shieldItems.empty() ? -1 : info.profile.shieldItems[0].itemId,
               info.profile.shirt.itemId);
    Await(commands->RunCommand<CGameCmdChangePlayerProfile>(info), this, &CTutorialEditPopup::OnPlayerModified);
}

void CTutorialEditPopup::OnPlayerModified(CVexaLatentObject*)
{
    CGameScene* scene = popupopener::CurrentScene();
    if (m_inputLocked)
    {
        m_inputLocked = false;
        if (scene != nullptr)
            scene->UnlockInput();
    }
    retain();
    _PopSelf();
    // The popup leaves in any case, but the tutorial advances only if the manager still shows this
    // action, which may have changed while the command ran.
    if (_IsCurrentStep())
        GoToNextAction();
    release();
}

const CBaseCCBLayer::TMemberTable* CTutorialEditPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CTutorialEditPopup::m_title),
        Member("title2", &CTutorialEditPopup::m_title2),
        Member("text", &CTutorialEditPopup::m_text),
        Member("title3", &CTutorialEditPopup::m_title3),
        Member("text2", &CTutorialEditPopup::m_text2),
        Member("cityName", &CTutorialEditPopup::m_cityName, eSub),
        Member("iconShield", &CTutorialEditPopup::m_iconShield),
        Member("iconShirt", &CTutorialEditPopup::m_iconShirt),
        Member("btnContinuar", &CTutorialEditPopup::m_continueButton, eSub),
    };
    return &kMembers;
}

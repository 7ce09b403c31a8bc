/*
 * Runs the player search of a city building as three pages under one container: choosing a
 * category and starting its search, watching the search run, and hiring or buying one of the
 * candidates found. CPlayerBase holds the current state, makes a page the first time its state is
 * entered and keeps it for reuse. On entering, it picks the state from the game data: a running
 * search first, then waiting candidates, then the category page. The pages change game data
 * through commands run by CGameCmdMgr, get the answers in callbacks registered with Await, and
 * move on by calling SetState or OnSeachEnded on the container. They keep plain pointers to the
 * container, building and task, so they test them for null and use m_ready to ignore calls that
 * come before Init is done or after End.
 */
#include "view/screens/city/PlayerBase.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/TaskDefs.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/TaskKinds.h"
#include "data/TaskMgrData.h"
#include "logic/Building.h"
#include "logic/Card.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdResources.h"
#include "logic/commands/GameCmdTasks.h"
#include "system/Utils.h"
#include "system/core/GameTimeMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/SceneDirector.h"
#include "view/screens/cards/CardEffects.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/cards/CardOfferPopup.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/city/RequisitesList.h"
#include "view/screens/shop/BuyResourcesPopUp.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include <kengine/RGBAProtocol.h>

#include <memory>
#include <string>

namespace
{
// The five-entry tables share one index, the category number from 0 to 4. The same number picks
// the click handler, the card and the search definition, so a change of order in one table has to
// be made in all of them.
const char* const kCategoryButtons[5] = {"simpleBtn", "bronzeBtn", "silverBtn", "goldBtn", "diamondBtn"};
const char* const kCategoryArrows[5] = {"arrow_estandar", "arrow_bronce", "arrow_plata", "arrow_oro", "arrow_diamante"};
const char* const kCategoryLabels[5] = {"estandar_txt_v2", "bronce_txt_v2", "plata_txt_v2", "oro_txt_v2",
                                        "diamante_txt_v2"};
const char* const kCategoryTexts[5] = {"##IDS_CATEGORY_BASIC##", "##IDS_CATEGORY_BRONZE##", "##IDS_CATEGORY_SILVER##",
                                       "##IDS_CATEGORY_GOLD##", "##IDS_CATEGORY_DIAMOND##"};
const char* const kCategoryCards[5] = {"cartaEstandar", "cartaBronce", "cartaPlata", "cartaOro", "cartaDiamante"};
const char* const kCardSprites[5] = {"basico", "bronce", "plata", "oro", "diamante"};
// One arrow group for each quarter of the search progress; UpdateProgress works out the share of
// group k from k * 0.25.
const char* const kArrowMembers[4] = {"flechas1", "flechas2", "flechas3", "flechas4"};
// Indexed by the result of GetStateFromProp: 0 for a quarter not yet begun, 1 to 3 while it runs,
// 4 once it is complete.
const char* const kArrowAnimations[5] = {"todasApagadas", "Encendiendose", "1encendido", "2encendido",
                                         "todasEncendidas"};

// A null button is skipped, so callers can pass layout members without testing them first.
void SetEnabled(CCustomButton* button, bool enabled)
{
    if (button != nullptr)
        button->setEnabled(enabled);
}

// A null result counts as a failure, so callbacks can pass on whatever they were given.
bool Succeeded(CVexaLatentObject* result)
{
    return result != nullptr && result->IsSucceeded();
}

// The answer of a confirmation popup: true for its cancel button (the action), with status 2.
bool Cancelled(CVexaLatentObject* result)
{
    // The confirmation popups here put "back" on the accept button and the real action on the
    // cancel button, so a delivered answer of false means go ahead. A null result, a failed one or
    // one of another type gives false here.
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    return answer != nullptr && answer->IsSucceeded() && !answer->GetResult();
}

std::string TaskIcon(const CTaskDef* def)
{
    return def != nullptr ? def->GetTaskReqIconID() : std::string();
}

void ShowInfo(const std::string& text)
{
    CBasicPopup::TBPInitInfo info;
    info.title = CSceneLayer::Localized("##IDS_WTT_INFO##");
    info.text = text;
    CBasicPopup::AddPopUp(info);
}

void ShowGreatError()
{
    CErrorPopup::TBPInitInfo error;
    error.text = CSceneLayer::Localized("##IDS_ERROR_GARRAFAL##");
    error.buttonText = "##IDS_BT_ACCEPT##";
    CErrorPopup::CreateAndAddPopUp(error);
}

// Gives null when there is no task manager, when no card search is active, or when the task found
// is of another class. The container uses it to choose its page, the progress page to find the
// task it shows.
CSearchTaskData* RunningSearch()
{
    CTaskMgrData* tasks = CityServices::TaskMgrData();
    return tasks != nullptr ? dynamic_cast<CSearchTaskData*>(tasks->FindActiveTasksByType(CTaskDef::eTaskCardSearch, nullptr))
                            : nullptr;
}
} // namespace

// ---------------------------------------------------------------- category card

CPlayerBaseCard::~CPlayerBaseCard()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPlayerBaseCard::GetMemberTable() const
{
    // Built on the first call and then shared by all instances: it holds pointers to members, not
    // values of one object. The loop binds sprite i to slot i, which Init relies on when it shows
    // a single sprite.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {Member("marcoVerde", &CPlayerBaseCard::m_frame)};
        for (int i = 0; i < 5; ++i)
            members.push_back(Member(kCardSprites[i], &CPlayerBaseCard::m_sprites, i));
        return members;
    }();
    return &kMembers;
}

bool CPlayerBaseCard::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The record arrives as its base type. With a record of another type the card falls back to
    // category 0 and no owner, and without an owner it ignores touches.
    const auto* record = dynamic_cast<const SPBInitInfo*>(&info);
    m_category = record != nullptr ? record->category : 0;
    m_owner = record != nullptr ? record->owner : nullptr;
    for (int i = 0; i < 5; ++i)
        Show(m_sprites[i], i == m_category);
    if (auto* frame = dynamic_cast<kengine::RGBAProtocol*>(m_frame))
        frame->setOpacity(0);
    setTouchEnabled(true);
    return IsInitialised();
}

void CPlayerBaseCard::End()
{
    m_owner = nullptr;
    CBaseCCBLayer::End();
}

// The category is chosen as soon as the touch begins, not on release. A card that is hidden,
// missed by the touch or without an owner returns false and changes nothing.
bool CPlayerBaseCard::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    if (m_owner == nullptr || !isVisible() || !HitTest(this, touch))
        return false;
    m_owner->ChooseCategory(m_category);
    return true;
}

// ---------------------------------------------------------------- category page

CSelectCategoryLayer::~CSelectCategoryLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CSelectCategoryLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("promoteBtn", &CSelectCategoryLayer::m_promote),
            Member("btn_mejoraInmediata", &CSelectCategoryLayer::m_buy),
            Member("requisiteList", &CSelectCategoryLayer::m_reqList, eSub),
            Member("cat_subtitle_v2", &CSelectCategoryLayer::m_subtitle),
            Member("lbl_premiumBtn_v2", &CSelectCategoryLayer::m_premiumLabel),
            Member("precioMejoraTxt_v2", &CSelectCategoryLayer::m_price),
        };
        for (int i = 0; i < 5; ++i)
        {
            members.push_back(Member(kCategoryButtons[i], &CSelectCategoryLayer::m_buttons, i));
            members.push_back(Member(kCategoryArrows[i], &CSelectCategoryLayer::m_arrows, i));
            members.push_back(Member(kCategoryLabels[i], &CSelectCategoryLayer::m_categoryLabels, i));
            members.push_back(Member(kCategoryCards[i], &CSelectCategoryLayer::m_cards, i, eSub));
        }
        return members;
    }();
    return &kMembers;
}

bool CSelectCategoryLayer::Init(const CSceneLayer::TInitInfo& info)
{
    // Stays false until the end of Init, so that onEnter and setVisible do not work on
    // half-prepared members. It also drops the page back to not ready when an Init that is run
    // again fails.
    m_ready = false;
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSCTLInitInfo*>(&info);
    m_playerBase = record != nullptr ? record->playerBase : nullptr;
    m_building = record != nullptr ? record->building : nullptr;
    CRequisitesList::SRLInitInfo list;
    list.showHeader = true;
    list.showWarnNode = false;
    InitComponent(m_reqList, list);
    SetLocalizedText(m_subtitle, "##IDS_CANTERA_CAT##");
    SetLocalizedText(m_premiumLabel, "##IDS_MERCADO_BUSCAR_PREMIUM##");
    for (int i = 0; i < 5; ++i)
        SetLocalizedText(m_categoryLabels[i], kCategoryTexts[i]);
    // Handler i must call ChooseCategory(i), because it is attached to button i below. The handler
    // signature carries no category, hence one small method for each.
    const kengine::SEL_ControlHandler handlers[5] = {
        kengine::cccontrol_selector(&CSelectCategoryLayer::OnSimple),
        kengine::cccontrol_selector(&CSelectCategoryLayer::OnBronze),
        kengine::cccontrol_selector(&CSelectCategoryLayer::OnSilver),
        kengine::cccontrol_selector(&CSelectCategoryLayer::OnGold),
        kengine::cccontrol_selector(&CSelectCategoryLayer::OnDiamond)};
    for (int i = 0; i < 5; ++i)
        InitComponent(m_buttons[i], CCustomButton::TCustomButtonInitInfo(this, "", handlers[i]));
    InitComponent(m_promote, CCustomButton::TCustomButtonInitInfo(
                                 this, "##IDS_MERCADO_BUSCAR##", kengine::cccontrol_selector(&CSelectCategoryLayer::OnPromote)));
    InitComponent(m_buy, CCustomButton::TCustomButtonInitInfo(this, "",
                                                              kengine::cccontrol_selector(&CSelectCategoryLayer::OnBuy)));
    for (int i = 0; i < 5; ++i)
    {
        CPlayerBaseCard::SPBInitInfo card;
        card.category = i;
        card.owner = this;
        InitComponent(m_cards[i], card);
    }
    // The search of each category: the building's card-search tasks in definition order.
    m_searchDefs.clear();
    // The position in this list is the category number. With three definitions, for example,
    // categories 0 to 2 have a search, while 3 and 4 show the "no search" text, a price of "-" and
    // disabled start buttons.
    const CGameContentMgr* content = CityServices::Content();
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    if (content != nullptr && def != nullptr)
        m_searchDefs = content->GetTaskDefsByBuildingAndType(def->GetID(), CTaskDef::eTaskCardSearch);
    m_category = 0;
    // No category has the number -1, so the first SelectCard does not return early and plays the
    // reveal of the starting card.
    m_cardShown = -1;
    m_waiting = false;
    m_searchTask = nullptr;
    Listen(CCityData::ms_events.eOnTaskFinished, this, &CSelectCategoryLayer::OnTaskFinishedCB);
    m_ready = true;
    return IsInitialised();
}

void CSelectCategoryLayer::End()
{
    m_ready = false;
    m_playerBase = nullptr;
    m_building = nullptr;
    m_searchTask = nullptr;
    m_searchDefs.clear();
    CBaseCCBLayer::End();
}

// Costs, requisites and the task may have changed while the page was off the stage, so they are
// read again on each entry.
void CSelectCategoryLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_ready)
        UpdateVisualInfo();
}

void CSelectCategoryLayer::setVisible(bool visible)
{
    CBaseCCBLayer::setVisible(visible);
    if (!m_ready)
        return;
    Show(m_promote, visible);
    for (CCustomButton* button : m_buttons)
        Show(button, visible);
}

void CSelectCategoryLayer::OnSimple(kengine::Object*, unsigned int) { ChooseCategory(0); }
void CSelectCategoryLayer::OnBronze(kengine::Object*, unsigned int) { ChooseCategory(1); }
void CSelectCategoryLayer::OnSilver(kengine::Object*, unsigned int) { ChooseCategory(2); }
void CSelectCategoryLayer::OnGold(kengine::Object*, unsigned int) { ChooseCategory(3); }
void CSelectCategoryLayer::OnDiamond(kengine::Object*, unsigned int) { ChooseCategory(4); }

void CSelectCategoryLayer::ChooseCategory(int category)
{
    if (!_Valid(category))
        return;
    m_category = category;
    UpdateVisualInfo();
}

// UpdateVisualInfo calls this on every refresh. The early return keeps the card animations from
// replaying when the category has not changed.
void CSelectCategoryLayer::SelectCard()
{
    if (m_cardShown == m_category)
        return;
    if (CPlayerBaseCard* shown = GetCard(m_cardShown))
        shown->RunAnimation("ocultar carta");
    if (CPlayerBaseCard* chosen = GetCard(m_category))
        chosen->RunAnimation("sacar carta");
    m_cardShown = m_category;
}

// Goes from the category to its task definition, and from there to the building's own task data,
// which it stores in m_searchTask. OnPromote, OnBuy, GeneratePlayer and OnTaskFinishedCB work from
// that stored pointer, so this must run after any change of category. If a step of the chain is
// missing, the pointer is null and both start buttons are disabled.
void CSelectCategoryLayer::UpdateVisualInfo()
{
    SelectCard();
    // A category without a search of its own is never indexed past the list.
    const CTaskDef* def = m_category < static_cast<int>(m_searchDefs.size()) ? m_searchDefs[static_cast<size_t>(m_category)]
                                                                              : nullptr;
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    m_searchTask = def != nullptr && data != nullptr ? dynamic_cast<CSearchTaskData*>(data->GetTaskDataById(def->GetID()))
                                                     : nullptr;
    if (m_reqList != nullptr)
    {
        m_reqList->Clear();
        if (m_searchTask != nullptr)
        {
            m_reqList->SetTaskDesc(m_searchTask->GetTaskName(), TaskIcon(def));
            // The cost depends on the level the task has reached, so the level index goes along
            // with the definition.
            m_reqList->FillCostByTaskDef(def, m_searchTask->GetLevelIndex());
        }
        else
            m_reqList->ShowInfoText(Localized("##IDS_NO_SEARCH_TASK##"));
    }
    // A normal search needs its requisites met. The premium one needs just the task, since OnBuy
    // does not look at the requisites list.
    SetEnabled(m_promote, m_searchTask != nullptr && m_reqList != nullptr && m_reqList->IsAllMet());
    SetEnabled(m_buy, m_searchTask != nullptr);
    SetText(m_price, m_searchTask != nullptr ? std::to_string(m_searchTask->GetCosts().premium) : std::string("-"));
    for (int i = 0; i < 5; ++i)
    {
        Show(m_arrows[i], i == m_category);
        // The button of the chosen category is the disabled one, so it marks the choice and cannot
        // be pressed again.
        SetEnabled(m_buttons[i], i != m_category);
    }
}

// Starts a timed search. Without a task it only informs the player; with missing resources it
// offers to buy them, and the search then starts from OnBuyResourcesCB.
void CSelectCategoryLayer::OnPromote(kengine::Object*, unsigned int)
{
    if (m_searchTask == nullptr)
    {
        VexaLogger("WARN", "CSelectCategoryLayer: no search task for card category %d", m_category);
        ShowInfo(Localized("##IDS_NO_SEARCH_TASK##"));
        return;
    }
    if (m_reqList != nullptr && !m_reqList->GetMissingItems().empty())
    {
        // Missing resources are bought first.
        Await(CBuyResourcesPopUp::ShowPopup(m_reqList), this, &CSelectCategoryLayer::OnBuyResourcesCB);
        return;
    }
    GeneratePlayer(false);
}

void CSelectCategoryLayer::OnBuyResourcesCB(CVexaLatentObject* result)
{
    // If the purchase is cancelled or fails, the page stays as it was and no search starts.
    if (Succeeded(result))
        GeneratePlayer(false);
}

void CSelectCategoryLayer::OnBuy(kengine::Object*, unsigned int)
{
    if (m_searchTask == nullptr)
    {
        ShowInfo(Localized("##IDS_NO_SEARCH_TASK##"));
        return;
    }
    GeneratePlayer(true);
}

// Common end of the normal and the premium start. It first checks with a trial command whether the
// start is possible, then runs a second command of the same content whose answer goes to
// OnCardPromotedCB.
void CSelectCategoryLayer::GeneratePlayer(bool premium)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_searchTask == nullptr)
        return;
    // The trial command is made just to ask CanExecute and is destroyed on return. Its start
    // record is held by a unique_ptr and cannot be shared, so the real command below gets a record
    // of its own.
    CGameCmdInitTask::TInitInfo trialInfo;
    trialInfo.saveMode = CGameCommand::eSaveNow;
    trialInfo.lockInput = true;
    trialInfo.startInfo = std::make_unique<CTaskData::TStartInfo>(m_searchTask->GetDataID(), premium);
    std::unique_ptr<CGameCmdInitTask> trial(CGameCommand::CreateAndInit<CGameCmdInitTask>(trialInfo));
    if (trial == nullptr || !trial->CanExecute())
    {
        // A trial that cannot be made or may not execute ends at the premium shop, for normal and
        // premium starts alike, and no command is run.
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    if (premium)
    {
        // Opened before the command runs. m_waiting remembers that the popup is open, so that the
        // callbacks know they have to close it.
        CWaitPopup::TPopupInitInfo wait;
        wait.text = Localized("##IDS_LOOKING_FOR_PLAYERS##");
        CWaitPopup::ShowPopUp(wait);
        m_waiting = true;
    }
    CGameCmdInitTask::TInitInfo start;
    // Saved with the command: a start is not left to the next autosave.
    start.saveMode = CGameCommand::eSaveNow;
    start.lockInput = true;
    start.startInfo = std::make_unique<CTaskData::TStartInfo>(m_searchTask->GetDataID(), premium);
    VexaLogger("INFO", "CSelectCategoryLayer: search of category %d started%s", m_category, premium ? " now" : "");
    Await(commands->RunCommand<CGameCmdInitTask>(start), this, &CSelectCategoryLayer::OnCardPromotedCB);
}

void CSelectCategoryLayer::OnCardPromotedCB(CVexaLatentObject* result)
{
    // A refused start will not be followed by the end of a search, so the wait popup has to be
    // closed here or it would stay open.
    if (m_waiting && !Succeeded(result))
    {
        CWaitPopup::ClosePopUp();
        m_waiting = false;
    }
    if (!Succeeded(result))
    {
        VexaLogger("WARN", "CSelectCategoryLayer: the search start was refused (%d)",
                   result != nullptr ? result->GetErrorCode() : -1);
        // Reads the task and its requisites again, so the buttons match the data after the
        // refusal.
        UpdateVisualInfo();
        return;
    }
    // An instant search waits for its end here; a timed one shows its progress.
    if (!m_waiting && m_playerBase != nullptr)
        m_playerBase->SetState(CPlayerBase::eStateSearching);
}

void CSelectCategoryLayer::OnTaskFinishedCB(const CTaskData* task)
{
    // Events about other tasks are ignored by comparing pointers with m_searchTask. The state test
    // leaves the end of a timed search to CFindingPlayers: by then the container is in the
    // searching state, and this page must not report the same end a second time.
    if (task == nullptr || task != m_searchTask || m_playerBase == nullptr ||
        m_playerBase->GetState() != CPlayerBase::eStateCategory)
        return;
    if (m_waiting)
        CWaitPopup::ClosePopUp();
    m_waiting = false;
    m_playerBase->OnSeachEnded();
}

// ---------------------------------------------------------------- progress arrows

CPBSearchingArrows::~CPBSearchingArrows()
{
    End();
}

bool CPBSearchingArrows::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Differs from the states 0 to 4, so the first SetState after Init is not taken for a repeat.
    m_state = -1;
    return IsInitialised();
}

// Resets the arrows to the empty state; the real share comes with the next UpdateProgress. The
// animation is started explicitly as well, because SetState returns early when the state already
// was 0.
void CPBSearchingArrows::onEnter()
{
    CBaseCCBLayer::onEnter();
    UpdatePercentage(0.0f);
    PlayStateAnimation();
}

// Turns the share of one quarter into an animation index. 0.2 gives 1, 0.5 gives 2 and 0.8 gives
// 3; 1.0 and above give 4. The input may lie outside 0 to 1, because UpdateProgress does not clamp
// it.
int CPBSearchingArrows::GetStateFromProp(float x)
{
    // Written as a negated comparison so that a NaN share also ends in state 0 instead of falling
    // through to the last return.
    if (!(x > 0.0f))
        return 0;
    if (x > 1.0f)
        return 4;
    if (x < 0.33f)
        return 1;
    if (x < 0.66f)
        return 2;
    if (x < 1.0f)
        return 3;
    return 4;
}

void CPBSearchingArrows::UpdatePercentage(float x)
{
    SetState(GetStateFromProp(x));
}

// Progress is passed in again on every tick. Returning on an unchanged state lets the running
// animation go on instead of starting it over each time.
void CPBSearchingArrows::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    PlayStateAnimation();
}

// Reads m_state anew at each round, so the loop follows the latest state. The range test protects
// the index into kArrowAnimations from the initial -1.
void CPBSearchingArrows::PlayStateAnimation()
{
    if (m_state < 0 || m_state > 4 || GetCCBAnimationMgr() == nullptr)
        return;
    // Its own end starts it again: the state's animation loops.
    RunAnimation(kArrowAnimations[m_state], this, kengine::callfunc_selector(&CPBSearchingArrows::PlayStateAnimation));
}

// ---------------------------------------------------------------- progress page

CFindingPlayers::~CFindingPlayers()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFindingPlayers::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("buscandoTxt", &CFindingPlayers::m_searching),
            Member("viajandoTxt", &CFindingPlayers::m_travelling),
            Member("btn_accelerar", &CFindingPlayers::m_speedUp),
            Member("reqList", &CFindingPlayers::m_reqList, eSub),
            Named("progressBarBG"),
            Named("graficoAvion"),
        };
        for (int i = 0; i < 4; ++i)
            members.push_back(Member(kArrowMembers[i], &CFindingPlayers::m_arrows, i, eSub));
        for (int i = 0; i < 5; ++i)
        {
            static const char* const kChecks[5] = {"check0", "check1", "check2", "check3", "check4"};
            members.push_back(Named(kChecks[i]));
        }
        return members;
    }();
    return &kMembers;
}

bool CFindingPlayers::Init(const CSceneLayer::TInitInfo& info)
{
    m_ready = false;
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TFPInitInfo*>(&info);
    m_playerBase = record != nullptr ? record->playerBase : nullptr;
    m_popup = nullptr;
    InitComponent(m_speedUp, CCustomButton::TCustomButtonInitInfo(
                                 this, "##IDS_BT_ACELERATE##", kengine::cccontrol_selector(&CFindingPlayers::OnSpeedUp)));
    Show(m_speedUp, true);
    CRequisitesList::SRLInitInfo list;
    // This list serves as a text and time display: UpdateTimeLabel fills it with the task's
    // description and duration, and no costs are put in.
    list.showHeader = false;
    list.showWarnNode = true;
    InitComponent(m_reqList, list);
    for (CPBSearchingArrows* arrows : m_arrows)
        InitComponent(arrows, CPBSearchingArrows::SPBSAInitInfo());
    SetLocalizedText(m_searching, "##IDS_MERCADO_LABEL##");
    // From here on Tick is driven by the game clock, but it returns at once until m_ready is set.
    // End has to switch the ticking off again.
    CGameTimeMgr::SetTicking(this, true, m_registered);
    Listen(CCityData::ms_events.eOnTaskAccelerated, this, &CFindingPlayers::OnAcceleratedTask);
    Listen(CCityData::ms_events.eOnTaskFinished, this, &CFindingPlayers::OnTaskFinish);
    // Must come before UpdateTimeLabel, which does nothing while m_task is null.
    _ReadTask();
    UpdateTimeLabel();
    m_ready = true;
    return IsInitialised();
}

// With no search running, m_task becomes null and the list keeps its last description. The methods
// that use m_task test it for that reason.
void CFindingPlayers::_ReadTask()
{
    m_task = RunningSearch();
    if (m_reqList != nullptr && m_task != nullptr)
        m_reqList->SetTaskDesc(m_task->GetProgressDesc(), TaskIcon(m_task->GetTaskDef()));
}

void CFindingPlayers::End()
{
    m_ready = false;
    // Ticking stops before the pointers used by Tick are cleared and the base class takes the
    // layer down.
    CGameTimeMgr::SetTicking(this, false, m_registered);
    m_playerBase = nullptr;
    m_task = nullptr;
    m_popup = nullptr;
    CBaseCCBLayer::End();
}

void CFindingPlayers::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!m_ready)
        return;
    // The container keeps this page between searches, so the task of an earlier search must be
    // replaced by the one running now.
    _ReadTask();
    Tick();
}

void CFindingPlayers::setVisible(bool visible)
{
    CBaseCCBLayer::setVisible(visible);
    if (m_ready)
        Show(m_speedUp, visible);
}

const char* CFindingPlayers::ProgressTextId(float ratio)
{
    if (ratio < 0.25f)
        return "##IDS_MERCADO_ESTADO_1##";
    if (ratio < 0.5f)
        return "##IDS_MERCADO_ESTADO_2##";
    if (ratio < 0.75f)
        return "##IDS_MERCADO_ESTADO_3##";
    if (ratio < 1.0f)
        return "##IDS_MERCADO_ESTADO_4##";
    return "##IDS_MERCADO_ESTADO_5##";
}

void CFindingPlayers::Tick()
{
    if (!m_ready)
        return;
    // No task counts as no time left, which also hides the speed-up button.
    const int left = m_task != nullptr ? m_task->GetTimeLeft() : 0;
    // The button disappears once the time left is down to the limit, where speeding up is no
    // longer offered. Testing isVisible keeps a tick from bringing the button back on a hidden
    // page.
    Show(m_speedUp, isVisible() && m_task != nullptr && left > kSpeedUpHiddenBelow);
    UpdateTimeLabel();
    UpdateProgress();
}

void CFindingPlayers::UpdateTimeLabel()
{
    if (m_reqList == nullptr || m_task == nullptr)
        return;
    m_reqList->ShowInfoText(m_task->GetProgressDesc());
    const CTaskDef* def = m_task->GetTaskDef();
    m_reqList->SetTaskDuration(m_task->CalcBonusedDuration(), def != nullptr && def->IsAffectedByPowerup());
}

// Spreads one ratio over four arrow groups, each standing for a quarter. At 0.6 the groups receive
// 2.4, 1.4, 0.4 and -0.6, which GetStateFromProp turns into states 4, 4, 2 and 0: two full
// quarters, one in progress and one not begun.
void CFindingPlayers::UpdateProgress()
{
    const float ratio = m_task != nullptr ? m_task->GetProgressRatio() : 0.0f;
    SetLocalizedText(m_travelling, ProgressTextId(ratio));
    for (int k = 0; k < 4; ++k)
        if (m_arrows[k] != nullptr)
            m_arrows[k]->UpdatePercentage((ratio - static_cast<float>(k) * 0.25f) * 4.0f);
}

void CFindingPlayers::OnSpeedUp(kengine::Object*, unsigned int)
{
    // One popup at a time: m_popup is set while it is open, and a second press is ignored.
    if (m_task == nullptr || m_popup != nullptr)
        return;
    CVexaLatentResult* popup = CListPopUp::OpenAcceleratorsPopUp(m_task);
    // A popup that did not open, or that is already answered, is not stored. OnClosePopup is what
    // clears m_popup, so a stored pointer without that call would block the button and the end of
    // the search.
    if (popup == nullptr || !popup->IsPending())
        return;
    m_popup = popup;
    Await(popup, this, &CFindingPlayers::OnClosePopup);
}

// Catches up on what was held back while the popup was open: OnTaskFinish ignores the end of the
// search during that time, so this method checks for it and leaves the page if needed.
void CFindingPlayers::OnClosePopup(CVexaLatentObject*)
{
    m_popup = nullptr;
    // An acceleration that leaves no time, or a search that ended while the popup was open.
    const bool over = m_task == nullptr || m_task->GetFinishTS() <= 0 || m_task->GetTimeLeft() <= 0;
    // The state test keeps the end from being reported again when the container has already left
    // the progress page.
    if (over && m_playerBase != nullptr && m_playerBase->GetState() == CPlayerBase::eStateSearching)
    {
        m_playerBase->OnSeachEnded();
        return;
    }
    Tick();
}

void CFindingPlayers::OnAcceleratedTask(const CTaskData* task)
{
    if (task != nullptr && task == m_task)
        Tick();
}

// While the accelerator popup is open the event is dropped here, and OnClosePopup finds out
// afterwards that the search is over. Otherwise the page would change underneath the open popup.
void CFindingPlayers::OnTaskFinish(const CTaskData* task)
{
    if (m_popup != nullptr || task == nullptr || task != m_task || m_playerBase == nullptr ||
        m_playerBase->GetState() != CPlayerBase::eStateSearching)
        return;
    m_playerBase->OnSeachEnded();
}

// ---------------------------------------------------------------- candidates page

CHirePlayerLayer::~CHirePlayerLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CHirePlayerLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cardFlow", &CHirePlayerLayer::m_cardFlow),
        Member("reqListNode", &CHirePlayerLayer::m_reqListNode),
        Member("btn_hire", &CHirePlayerLayer::m_hire),
        Member("upgradeNowBtn", &CHirePlayerLayer::m_buy),
        Member("btn_cancelar", &CHirePlayerLayer::m_cancel),
        Member("lbl_premiumBtn_v2", &CHirePlayerLayer::m_premiumLabel),
        Member("precioMejoraTxt_v2", &CHirePlayerLayer::m_price),
        Member("text", &CHirePlayerLayer::m_text),
        Member("cardFicharCCB", &CHirePlayerLayer::m_effect, eSub),
    };
    return &kMembers;
}

bool CHirePlayerLayer::Init(const CSceneLayer::TInitInfo& info)
{
    m_ready = false;
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSCLInitInfo*>(&info);
    m_building = record != nullptr ? record->building : nullptr;
    m_playerBase = record != nullptr ? record->playerBase : nullptr;
    if (m_cardFlow != nullptr)
        Listen(m_cardFlow->GetEvents().selectionChanged, this, &CHirePlayerLayer::OnSelectCard);
    Listen(CGamePlayerData::ms_PlayerEvent.offersClosed, this, &CHirePlayerLayer::OnOffersClosed);
    m_purchasedDefId = -1;
    InitComponent(m_hire, CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_CONTRATAR##",
                                                               kengine::cccontrol_selector(&CHirePlayerLayer::OnHire)));
    InitComponent(m_buy, CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CHirePlayerLayer::OnBuy)));
    InitComponent(m_cancel, CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_SEARCH_2##",
                                                                 kengine::cccontrol_selector(&CHirePlayerLayer::OnCancel)));
    SetLocalizedText(m_premiumLabel, "##IDS_BT_BUY##");
    SetLocalizedText(m_text, "##IDS_TRANSFERMARKET_SELECT_ONE##");
    // Has to be set before RefreshCardFlow, which returns at once on a page that is not ready.
    m_ready = true;
    RefreshCardFlow();
    return IsInitialised();
}

// Takes down everything built by RefreshCardFlow. The order matters: the lists go back first, then
// the carousel is ended, and the cards are deleted last because the carousel was given pointers to
// them. m_selected points to one of these cards, so it is cleared too.
void CHirePlayerLayer::_ClearCandidates()
{
    for (auto& entry : m_lists)
    {
        entry.second->End();
        entry.second->ReleaseCCBLayer();
    }
    m_lists.clear();
    m_selected = nullptr;
    if (m_cardFlow != nullptr && m_cardFlow->IsInitialised())
        m_cardFlow->End();
    // The page owns the cards in this map; the carousel and m_selected merely refer to them.
    for (auto& entry : m_candidates)
        delete entry.second;
    m_candidates.clear();
}

void CHirePlayerLayer::OnOffersClosed(const CCardData*)
{
    // The carousel must not draw records that are gone.
    _ClearCandidates();
}

void CHirePlayerLayer::End()
{
    m_ready = false;
    ReleaseOwned();
    _ClearCandidates();
    // This card is made by OnPickupDone outside the candidates map, so _ClearCandidates does not
    // free it.
    delete m_effectCard;
    m_effectCard = nullptr;
    m_purchasedDefId = -1;
    if (m_effect != nullptr)
        m_effect->End();
    m_building = nullptr;
    m_playerBase = nullptr;
    CBaseCCBLayer::End();
}

// Returns null for a candidate whose list could not be made; callers must allow for that.
CRequisitesList* CHirePlayerLayer::GetList(int cardDefId) const
{
    auto found = m_lists.find(cardDefId);
    return found != m_lists.end() ? found->second : nullptr;
}

// Rebuilds the cards, requisites lists and carousel from the player's current candidates. The old
// ones are destroyed first, so pointers to cards or lists taken before this call are invalid
// afterwards.
void CHirePlayerLayer::RefreshCardFlow()
{
    if (!m_ready)
        return;
    _ClearCandidates();
    const CGamePlayerData* player = CityServices::Player();
    if (player == nullptr)
        return;
    for (CCardData* data : player->GetPlayerBaseCards())
    {
        // Cards and lists are keyed by definition ID, so a second candidate with the same
        // definition is skipped. Storing it would overwrite the first pointer and lose that card.
        if (data == nullptr || m_candidates.count(data->GetDefID()) != 0)
            continue;
        // A candidate counts as new when the player does not own a card of that definition yet.
        const bool isNew = player->GetCard(data->GetDefID()) == nullptr;
        CCard* card = CGameObject::CreateAndInit<CCard>(CCard::TInitInfo(data, isNew));
        if (card == nullptr)
            continue;
        m_candidates[data->GetDefID()] = card;
        auto* list = TakeLayer<CRequisitesList>();
        // A candidate without a list still appears in the carousel, but _ShowCandidate keeps its
        // hire button disabled.
        if (list == nullptr)
            continue;
        CRequisitesList::SRLInitInfo info;
        info.showHeader = false;
        info.showWarnNode = false;
        if (!list->Init(info))
        {
            list->ReleaseCCBLayer();
            continue;
        }
        // The hiring task separates the two kinds of candidate: with one, the card is hired at the
        // listed cost; without one, it is bought at the offer price.
        const CTaskDef* hire = data->GetPromotionTask();
        if (hire != nullptr)
            list->FillCostByTaskDef(hire, 0);
        else
            list->ShowInfoText(Localized("##IDS_LAB_TRADE_PREMIUM_PURCHASE##"));
        // All lists sit under the same node, so they start hidden and _ShowCandidate reveals the
        // one that belongs to the chosen card.
        list->setVisible(false);
        if (m_reqListNode != nullptr)
            m_reqListNode->addChild(list);
        Utils::ChangeTouchPriority(list, getTouchPriority());
        m_lists[data->GetDefID()] = list;
    }
    if (m_cardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    flow.cards = m_candidates;
    flow.slotSpacing = 60;
    flow.rowOffset = 0;
    flow.pickupEnabled = false;
    flow.showTooltips = true;
    flow.sort = false;
    flow.scale = 0.7f;
    m_cardFlow->Init(flow);
    // The carousel opens on its first candidate without announcing it.
    if (m_selected == nullptr && !m_candidates.empty())
        _ShowCandidate(m_candidates.begin()->second);
}

void CHirePlayerLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!m_ready)
        return;
    CGamePlayerData* player = CityServices::Player();
    if (player != nullptr)
    {
        if (player->HasOfferNotice() && player->GetOfferCard() != nullptr)
            CCardOfferPopup::Open(CCardOfferPopup::InitInfo(player->GetOfferCard()));
        // Cleared whether or not the popup was opened, so a notice is handled once and does not
        // return on the next entry.
        player->SetOfferNotice(false);
    }
    // The page can enter the stage several times, but the effect is prepared once and stays so
    // until End.
    if (m_effect != nullptr && !m_effect->IsInitialised())
        m_effect->Init(CHireCardEffect::TFxInitInfo());
}

// Becoming visible rebuilds the candidates, which also drops the current selection; the page then
// starts on the first card again.
void CHirePlayerLayer::setVisible(bool visible)
{
    CBaseCCBLayer::setVisible(visible);
    if (!m_ready)
        return;
    Show(m_hire, visible);
    Show(m_buy, visible);
    Show(m_cancel, visible);
    // Shown again: the carousel over the candidates as they are now.
    if (visible)
        RefreshCardFlow();
}

void CHirePlayerLayer::OnSelectCard(CCardFlowCard* view)
{
    if (view != nullptr)
        _ShowCandidate(view->GetCard());
}

// Makes the card the current selection and adapts the page to it. A candidate with a hiring task
// shows the hire button, enabled once its requisites are met; one without shows the buy button and
// its price. Hire, OnBuy and the callbacks act on m_selected, so it must match what is on screen.
void CHirePlayerLayer::_ShowCandidate(CCard* card)
{
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    if (data == nullptr)
        return;
    m_selected = card;
    for (auto& entry : m_lists)
        entry.second->setVisible(entry.first == data->GetDefID());
    CRequisitesList* list = GetList(data->GetDefID());
    const bool hireable = data->GetPromotionTask() != nullptr;
    Show(m_hire, hireable);
    SetEnabled(m_hire, hireable && list != nullptr && list->IsAllMet());
    Show(m_buy, !hireable);
    const CCardDef* def = card->GetCardDef();
    if (!hireable)
        SetText(m_price, std::to_string(def != nullptr ? def->GetOfferPrice() : 0));
}

// First step of hiring: a question if the card is already owned, then missing resources, then the
// command in Hire.
void CHirePlayerLayer::OnHire(kengine::Object*, unsigned int)
{
    const CCardData* data = m_selected != nullptr ? m_selected->GetCardData() : nullptr;
    if (data == nullptr || data->GetPromotionTask() == nullptr)
        return;
    const CGamePlayerData* player = CityServices::Player();
    if (player != nullptr && player->GetCard(data->GetDefID()) != nullptr)
    {
        CConfirmationPopup::TBPInitInfo ask;
        ask.title = Localized("##IDS_WARNING_HEADER##");
        ask.text = Localized("##IDS_WARNING_TRANSFER_REPEATED##");
        ask.acceptText = Localized("##IDS_BT_BACK##");
        ask.cancelText = Localized("##IDS_BT_CONTRATAR##");
        Await(CConfirmationPopup::AddPopUp(ask), this, &CHirePlayerLayer::OnRepeatedCB);
        return;
    }
    // With no question to ask, the next step is called directly; null stands for "nothing was
    // asked".
    OnRepeatedCB(nullptr);
}

void CHirePlayerLayer::OnRepeatedCB(CVexaLatentObject* result)
{
    // Goes on when nothing was asked or when the player pressed the cancel button, which carries
    // the hire text here. Any other answer stops the hiring.
    if (result != nullptr && !Cancelled(result))
        return;
    const CCardData* data = m_selected != nullptr ? m_selected->GetCardData() : nullptr;
    CRequisitesList* list = data != nullptr ? GetList(data->GetDefID()) : nullptr;
    // The selection is looked up again instead of being carried over from OnHire, because
    // candidates may have been cleared while the question was open.
    if (list != nullptr && !list->GetMissingItems().empty())
    {
        Await(CBuyResourcesPopUp::ShowPopup(list), this, &CHirePlayerLayer::OnBuyResourcesCB);
        return;
    }
    Hire();
}

void CHirePlayerLayer::OnBuyResourcesCB(CVexaLatentObject* result)
{
    if (Succeeded(result))
        Hire();
}

// The hiring definition comes from the card, but the task to start is the one the building holds
// for that definition. If either is missing, the error popup is shown and no command is run.
void CHirePlayerLayer::Hire()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CCardData* data = m_selected != nullptr ? m_selected->GetCardData() : nullptr;
    const CTaskDef* def = data != nullptr ? data->GetPromotionTask() : nullptr;
    const CBuildingData* building = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    CTaskData* task = def != nullptr && building != nullptr ? building->GetTaskDataById(def->GetID()) : nullptr;
    if (commands == nullptr || task == nullptr)
    {
        ShowGreatError();
        return;
    }
    auto start = std::make_unique<CPromoteTaskData::SPTStartInfo>();
    start->taskID = task->GetDataID();
    start->premium = false;
    // The data ID names this particular card record; the definition ID is used for the log and for
    // m_purchasedDefId.
    start->cardID = data->GetDataID();
    CGameCmdInitTask::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNow;
    info.lockInput = true;
    info.startInfo = std::move(start);
    VexaLogger("INFO", "CHirePlayerLayer: hiring card %d", data->GetDefID());
    // Noted before the command runs, because the purchase may close the offers. OnOffersClosed
    // then deletes the candidates and clears m_selected, and this ID is what remains to find the
    // card by.
    m_purchasedDefId = data->GetDefID();
    Await(commands->RunCommand<CGameCmdInitTask>(info), this, &CHirePlayerLayer::OnPromoteFinished);
}

// Common end of hiring and buying. On success it plays the pickup flight of the selected card and
// then the effect; on failure it shows the error and leaves the page as it is.
void CHirePlayerLayer::_AfterPurchase(CVexaLatentObject* result)
{
    if (!Succeeded(result))
    {
        VexaLogger("WARN", "CHirePlayerLayer: the purchase failed (%d)", result != nullptr ? result->GetErrorCode() : -1);
        ShowGreatError();
        return;
    }
    // Keeps a second hire from being started while the flight and the effect are playing.
    SetEnabled(m_hire, false);
    // A purchase that ended the search took its candidates with it: the effect shows the owned card.
    if (m_selected == nullptr)
    {
        OnPickupDone(nullptr);
        return;
    }
    CVexaLatentResult* flight = m_cardFlow != nullptr ? m_cardFlow->Pickup(true) : nullptr;
    if (flight != nullptr && flight->IsPending())
    {
        Await(flight, this, &CHirePlayerLayer::OnPickupDone);
        return;
    }
    // With no carousel, or a flight that is already over, there is nothing to wait for and the
    // effect follows at once.
    OnPickupDone(flight);
}

void CHirePlayerLayer::OnPromoteFinished(CVexaLatentObject* result)
{
    _AfterPurchase(result);
}

void CHirePlayerLayer::OnBuyFinished(CVexaLatentObject* result)
{
    _AfterPurchase(result);
}

// Picks the card for the effect: the selected candidate if it still exists, otherwise a card built
// from the player's own copy, found by m_purchasedDefId.
void CHirePlayerLayer::OnPickupDone(CVexaLatentObject*)
{
    CCard* shown = m_selected;
    if (shown == nullptr)
    {
        CGamePlayerData* player = CityServices::Player();
        CCardData* owned = player != nullptr ? player->GetCard(m_purchasedDefId) : nullptr;
        // The page owns this card. The one from an earlier purchase is freed before it is
        // replaced, and the new one must live on after this method because the effect is given a
        // pointer to it.
        delete m_effectCard;
        m_effectCard = owned != nullptr ? CGameObject::CreateAndInit<CCard>(CCard::TInitInfo(owned)) : nullptr;
        shown = m_effectCard;
    }
    if (m_effect != nullptr && shown != nullptr)
    {
        m_effect->setVisible(true);
        m_effect->StartEffect(shown, this, kengine::callfunc_selector(&CHirePlayerLayer::OnHireAnimFinished));
        return;
    }
    // If there is no effect or no card to show, the final step is called directly, so a successful
    // purchase still leads back to the category page.
    OnHireAnimFinished();
}

void CHirePlayerLayer::OnHireAnimFinished()
{
    if (m_effect != nullptr)
        m_effect->setVisible(false);
    if (m_playerBase != nullptr)
        m_playerBase->SetState(CPlayerBase::eStateCategory);
}

// Buys the selected candidate outright, without a hiring task. As in GeneratePlayer, a trial
// command decides between running the purchase and opening the premium shop; here both commands
// can use the same record, as it is passed to each in turn.
void CHirePlayerLayer::OnBuy(kengine::Object*, unsigned int)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CCardData* data = m_selected != nullptr ? m_selected->GetCardData() : nullptr;
    if (commands == nullptr || data == nullptr)
        return;
    CGameCmdBuyCard::TInitInfo buy;
    buy.saveMode = CGameCommand::eSaveNow;
    buy.lockInput = true;
    buy.cardDefId = data->GetDefID();
    buy.offer = true;
    buy.endPromotion = true;
    std::unique_ptr<CGameCmdBuyCard> trial(CGameCommand::CreateAndInit<CGameCmdBuyCard>(buy));
    if (trial == nullptr || !trial->CanExecute())
    {
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    VexaLogger("INFO", "CHirePlayerLayer: buying card %d", data->GetDefID());
    // Needed by OnPickupDone for the same reason as in Hire: the candidates may be gone when the
    // answer arrives.
    m_purchasedDefId = data->GetDefID();
    Await(commands->RunCommand<CGameCmdBuyCard>(buy), this, &CHirePlayerLayer::OnBuyFinished);
}

// Asks before the current candidates are given up for a new search. Accept carries the "back"
// text, so the cancel button is the one that confirms.
void CHirePlayerLayer::OnCancel(kengine::Object*, unsigned int)
{
    CConfirmationPopup::TBPInitInfo ask;
    ask.title = Localized("##IDS_WARNING_PLAYERS_HEADER##");
    ask.text = Localized("##IDS_WARNING_PLAYERS_TEXT##");
    ask.acceptText = Localized("##IDS_BT_BACK##");
    ask.cancelText = Localized("##IDS_BT_CONTINUE##");
    Await(CConfirmationPopup::AddPopUp(ask), this, &CHirePlayerLayer::OnCancelAsked);
}

void CHirePlayerLayer::OnCancelAsked(CVexaLatentObject* result)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // An explicit confirmation is required: unlike in OnRepeatedCB, a null result stops here.
    if (!Cancelled(result) || commands == nullptr)
        return;
    CGameCommand::TInitInfoBase cancel;
    cancel.saveMode = CGameCommand::eSaveNone;
    cancel.lockInput = false;
    Await(commands->RunCommand<CGameCmdCancelPromote>(cancel), this, &CHirePlayerLayer::OnCancelFinished);
}

void CHirePlayerLayer::OnCancelFinished(CVexaLatentObject* result)
{
    // If the command fails, the candidates stay on screen; the page changes after a success alone.
    if (Succeeded(result) && m_playerBase != nullptr)
        m_playerBase->SetState(CPlayerBase::eStateCategory);
}

// ---------------------------------------------------------------- container

CPlayerBase* CPlayerBase::Create(const TPBInitInfo& info)
{
    // The new object starts with one reference. A failed Init gives it back here; otherwise it is
    // handed to the autorelease pool, so the caller has to retain it or add it to a parent to keep
    // it.
    auto* base = new CPlayerBase();
    if (!base->Init(info))
    {
        base->release();
        return nullptr;
    }
    return kengine::createAutoreleased(base);
}

CPlayerBase::~CPlayerBase()
{
    End();
}

bool CPlayerBase::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPBInitInfo*>(&info);
    m_building = record != nullptr ? record->building : nullptr;
    m_state = eStateNone;
    // The pages are not made here but in SetState, when their state is first entered.
    m_finding = nullptr;
    m_hire = nullptr;
    m_category = nullptr;
    return IsInitialised();
}

void CPlayerBase::End()
{
    // Releases the reference taken by CreateLayerForCurrentState for each page that was made. The
    // pointers are set to null, so the further End call from the destructor skips them instead of
    // releasing them twice.
    for (CBaseCCBLayer** page : {reinterpret_cast<CBaseCCBLayer**>(&m_finding), reinterpret_cast<CBaseCCBLayer**>(&m_hire),
                                 reinterpret_cast<CBaseCCBLayer**>(&m_category)})
    {
        if (*page == nullptr)
            continue;
        // Under the container again, so that it has a parent while it is given back.
        if ((*page)->getParent() != this)
            Utils::moveNode(*page, this, 0, false);
        (*page)->ReleaseCCBLayer();
        (*page)->release();
        *page = nullptr;
    }
    m_building = nullptr;
    m_state = eStateNone;
    CBaseCCBLayer::End();
}

// Null means that the page has not been made yet or that making it failed.
CBaseCCBLayer* CPlayerBase::GetPage(int state) const
{
    switch (state)
    {
    case eStateSearching: return m_finding;
    case eStateHiring: return m_hire;
    case eStateCategory: return m_category;
    default: return nullptr;
    }
}

// The order of the tests is the priority: a running search wins over waiting candidates, and the
// category page is left for when there is neither. This lets the screen resume at the right step
// after it was closed.
int CPlayerBase::StateFromData()
{
    if (RunningSearch() != nullptr)
        return eStateSearching;
    const CGamePlayerData* player = CityServices::Player();
    if (player != nullptr && !player->GetPlayerBaseCards().empty())
        return eStateHiring;
    return eStateCategory;
}

void CPlayerBase::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (IsInitialised())
        SetState(StateFromData());
}

void CPlayerBase::OnShow()
{
    if (IsInitialised())
        SetState(StateFromData());
}

// The single way to change pages. It parks the other pages on the back stage, makes the wanted
// page if it does not exist, brings it under the container and shows it. Values outside the range
// of page states are ignored.
void CPlayerBase::SetState(int state)
{
    if (!IsInitialised() || state < eStateSearching || state > eStateCategory)
        return;
    CSceneDirector* director = CSceneDirector::GetCurrent();
    CGameScene* backStage = director != nullptr ? director->GetBackStage() : nullptr;
    for (int other = eStateSearching; other <= eStateCategory; ++other)
    {
        // Pages are moved away rather than destroyed, so a later change back finds them ready. The
        // parent test skips those that are already parked.
        CBaseCCBLayer* page = GetPage(other);
        if (page != nullptr && other != state && page->getParent() == this && backStage != nullptr)
            Utils::moveNode(page, backStage, page->getZOrder(), false);
    }
    // Set before the page is made, because CreateLayerForCurrentState reads m_state to know which
    // one to build.
    m_state = state;
    if (GetPage(state) == nullptr)
        CreateLayerForCurrentState();
    CBaseCCBLayer* page = GetPage(state);
    if (page == nullptr)
        return;
    // Applies to a page coming back from the back stage; a new one was already added as a child
    // when it was made.
    if (page->getParent() != this)
    {
        Utils::moveNode(page, this, 0, false);
        Utils::ChangeTouchPriority(page, getTouchPriority() - 1);
    }
    // More than a display switch: the candidates page rebuilds its cards in its own setVisible.
    page->setVisible(true);
    VexaLogger("INFO", "CPlayerBase: state %d", state);
}

void CPlayerBase::CreateLayerForCurrentState()
{
    CBaseCCBLayer* page = nullptr;
    if (m_state == eStateSearching)
    {
        CFindingPlayers::TFPInitInfo info;
        info.playerBase = this;
        m_finding = TakeLayer<CFindingPlayers>();
        // A page whose Init fails is not kept, so the next SetState for this state tries to make
        // it again. The other two branches do the same.
        if (m_finding != nullptr && !m_finding->Init(info))
            m_finding = nullptr;
        page = m_finding;
    }
    else if (m_state == eStateHiring)
    {
        CHirePlayerLayer::TSCLInitInfo info;
        info.building = m_building;
        info.playerBase = this;
        m_hire = TakeLayer<CHirePlayerLayer>();
        if (m_hire != nullptr && !m_hire->Init(info))
            m_hire = nullptr;
        page = m_hire;
    }
    else if (m_state == eStateCategory)
    {
        CSelectCategoryLayer::TSCTLInitInfo info;
        info.playerBase = this;
        info.building = m_building;
        m_category = TakeLayer<CSelectCategoryLayer>();
        if (m_category != nullptr && !m_category->Init(info))
            m_category = nullptr;
        page = m_category;
    }
    if (page == nullptr)
    {
        VexaLogger("ERROR", "CPlayerBase: the page of state %d could not be made", m_state);
        return;
    }
    // An extra reference, independent of the parent, so that the page outlives its moves between
    // the container and the back stage. End gives it back.
    page->retain();
    addChild(page);
}

// Called by the category page after an instant search and by the progress page after a timed one.
// A candidates page kept from an earlier search is rebuilt first, so it does not appear with old
// cards; if there is none yet, SetState makes it from the current data.
void CPlayerBase::OnSeachEnded()
{
    if (m_hire != nullptr)
        m_hire->RefreshCardFlow();
    SetState(eStateHiring);
}

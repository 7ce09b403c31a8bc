/*
 * Drives the bars at the top of screens: back bars, tab bars, a player position filter and plain
 * titles. Each Init runs its base class first and then sets up its own controls, falling back to
 * defaults when the record passed is not of its own type. Back presses pop the front layer, raise
 * an event, or do both; the filter only reports the choice through events and filters nothing
 * itself. Tab handling is left to CTabsController. The back bars also share a count of how many
 * are on stage.
 */
#include "view/screens/city/ScreenHeaders.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/Touch.h"

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

// Raised in onEnter and lowered in onExit, so it counts the back bars on stage, not those that
// merely exist.
int CHeaderCompBack::m_iBackButtonsActive = 0;

namespace
{
void InitTitled(CCustomButton* button, kengine::Object* target, const char* title, kengine::SEL_ControlHandler handler,
                bool localize = true)
{
    // A layout without this button is accepted: the button is skipped and the rest of the header
    // still gets set up.
    if (button == nullptr)
        return;
    CCustomButton::TCustomButtonInitInfo info(target, title, handler);
    info.localize = localize;
    button->Init(info);
}

void PopFront()
{
    // Without a current scene there is nothing to pop and the press has no effect here.
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(CSceneLayer::eEntryAnimOwn);
}
} // namespace

// --- Back bar -------------------------------------------------------------------------------

CHeaderCompBack::~CHeaderCompBack()
{
    End();
}

bool CHeaderCompBack::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const THCBInitInfo*>(&info);
    // Popping is the default, so a screen that wants to handle the press itself has to pass a
    // record with popOnBack off.
    m_popOnBack = record != nullptr ? record->popOnBack : true;
    InitTitled(m_backBtn, this, "", kengine::cccontrol_selector(&CHeaderCompBack::OnBackButton));
    // Each Init lifts a block set earlier.
    m_bBlocked = false;
    return IsInitialised();
}

void CHeaderCompBack::End()
{
    // Covers the destructor of a bar that was never initialised: the base End is then not run.
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

void CHeaderCompBack::onEnter()
{
    CBaseCCBLayer::onEnter();
    // A bar that reaches the stage without Init gets the default one here, so its button works and
    // pops the front layer.
    if (!IsInitialised())
    {
        VexaLogger("WARN", "Barra back no inicialziada!!! Usamos inicializacion por defecto");
        Init(THCBInitInfo());
    }
    kengine::KeypadDispatcher::getInstance()->addDelegate(this);
    // Remembers that this bar was counted, which onExit needs to know before it lowers the shared
    // count.
    m_onStage = true;
    ++m_iBackButtonsActive;
    VexaLogger("DEBUG", "BACKBUTTON:OnEnter: %i", m_iBackButtonsActive);
}

void CHeaderCompBack::onExit()
{
    kengine::KeypadDispatcher::getInstance()->removeDelegate(this);
    // An exit without a matching enter must not lower the count: after one enter and two exits it
    // goes 1, 0, 0 and not -1.
    if (m_onStage)
        --m_iBackButtonsActive;
    m_onStage = false;
    VexaLogger("DEBUG", "BACKBUTTON:OnExit: %i", m_iBackButtonsActive);
    CBaseCCBLayer::onExit();
}

void CHeaderCompBack::PerformBack()
{
    // A hidden or blocked bar ignores the press entirely: no pop and no event.
    if (!isVisible() || m_bBlocked)
        return;
    // The pop may drop the last other reference to this bar along with its layer. The extra one
    // keeps the object alive until the event below has been raised.
    retain();
    if (m_popOnBack)
        PopFront();
    // Raised after the pop request and also when popping is off, so in that case the listeners
    // alone decide what back does.
    m_backEvent(this);
    release();
}

void CHeaderCompBack::OnBackButton(kengine::Object*, unsigned int)
{
    PerformBack();
}

const CBaseCCBLayer::TMemberTable* CHeaderCompBack::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("m_backBtn", &CHeaderCompBack::m_backBtn, eSub),
    };
    return &kMembers;
}

// --- Back bar with two tabs -----------------------------------------------------------------

CHeaderCompBackTabs::~CHeaderCompBackTabs()
{
    End();
}

bool CHeaderCompBackTabs::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CTabsController::Init(info))
        return false;
    InitTitled(m_backBtn, this, "", kengine::cccontrol_selector(&CHeaderCompBackTabs::OnBackPressed));
    return IsInitialised();
}

void CHeaderCompBackTabs::End()
{
    if (!IsInitialised())
        return;
    CTabsController::End();
}

void CHeaderCompBackTabs::OnBackPressed(kengine::Object*, unsigned int)
{
    // Unlike CHeaderCompBack, this bar raises no event and checks no block here: a press goes
    // straight to the pop.
    PopFront();
}

const CBaseCCBLayer::TMemberTable* CHeaderCompBackTabs::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("backBtn", &CHeaderCompBackTabs::m_backBtn, eSub),
        TabButton("tab1Btn", 0),
        TabButton("tab2Btn", 1),
    };
    return &kMembers;
}

// --- Two tabs -------------------------------------------------------------------------------

CHeaderCompTabs::~CHeaderCompTabs()
{
    End();
}

bool CHeaderCompTabs::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CTabsController::Init(info))
        return false;
    const auto* record = dynamic_cast<const THTInitInfo*>(&info);
    // Both badges get the same mode, and 0 when the caller passes no THTInitInfo.
    const int mode = record != nullptr ? record->notifierMode : 0;
    for (CCounterNotifier* badge : m_notifiers)
        if (badge != nullptr)
            badge->Init(CCounterNotifier::SCNInitInfo(mode));
    return IsInitialised();
}

void CHeaderCompTabs::End()
{
    if (!IsInitialised())
        return;
    CTabsController::End();
}

const CBaseCCBLayer::TMemberTable* CHeaderCompTabs::GetMemberTable() const
{
    // The lambda runs once, on the first call, because the table is static; later calls and other
    // instances reuse it.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {TabButton("tab01Btn", 0), TabButton("tab02Btn", 1)};
        // The index is captured by value, since the stored binders run after this loop has ended
        // and each must keep its own tab.
        for (int i = 0; i < 2; ++i)
            members.push_back(Bound<CHeaderCompTabs>(i == 0 ? "tab1Notifier" : "tab2Notifier",
                                                     [i](CHeaderCompTabs* header, kengine::Node* node)
                                                     {
                                                         if (!BindSub(header->m_notifiers[i], node))
                                                             return false;
                                                         // The badge is registered under the same index as
                                                         // its tab's button, so both refer to the same tab.
                                                         header->SetBadge(i, header->m_notifiers[i]);
                                                         return true;
                                                     }));
        return members;
    }();
    return &kMembers;
}

// --- Three tabs -----------------------------------------------------------------------------

CHeaderCompThreeTabs::~CHeaderCompThreeTabs()
{
    End();
}

bool CHeaderCompThreeTabs::Init(const CSceneLayer::TInitInfo& info)
{
    // Nothing is added to the controller's set-up; this bar differs only in the third tab and the
    // labels its table binds.
    return CTabsController::Init(info);
}

void CHeaderCompThreeTabs::End()
{
    if (!IsInitialised())
        return;
    CTabsController::End();
}

const CBaseCCBLayer::TMemberTable* CHeaderCompThreeTabs::GetMemberTable() const
{
    // Buttons and labels are paired by index: 0 for left, 1 for middle and 2 for right.
    static const TMemberTable kMembers = {
        TabButton("tab01Btn", 0),    TabButton("tab02Btn", 1),      TabButton("tab03Btn", 2),
        TabLabel("leftLabel_v2", 0), TabLabel("middleLabel_V2", 1), TabLabel("rightLabel_V2", 2),
    };
    return &kMembers;
}

// --- Position filter ------------------------------------------------------------------------

CHeaderCompFilter::~CHeaderCompFilter()
{
    End();
}

bool CHeaderCompFilter::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    InitTitled(m_back, this, "", kengine::cccontrol_selector(&CHeaderCompFilter::OnBack));
    struct SRow
    {
        int filter;
        const char* title;
        kengine::SEL_ControlHandler handler;
        RgbColor colour;
    };
    // Each row names its own filter value, which picks the button, so the order of the rows does
    // not matter. A new filter needs a row here, a handler and a name in the member table.
    const SRow rows[] = {
        {eFilterGoalkeepers, "GK", kengine::cccontrol_selector(&CHeaderCompFilter::OnGk), Utils::GetWhiteLightColor()},
        {eFilterDefenders, "DF", kengine::cccontrol_selector(&CHeaderCompFilter::OnDf), Utils::GetGreenLightColor()},
        {eFilterMidfielders, "MF", kengine::cccontrol_selector(&CHeaderCompFilter::OnMc), Utils::GetYellowLightColor()},
        {eFilterForwards, "FW", kengine::cccontrol_selector(&CHeaderCompFilter::OnFc), Utils::GetRedLightColor()},
        {eFilterAll, "ALL", kengine::cccontrol_selector(&CHeaderCompFilter::OnAll), Utils::GetBlueLightColor()},
    };
    for (const SRow& row : rows)
    {
        CCustomButton* button = m_buttons[row.filter];
        // The short titles are passed with localisation off, unlike the titles of the back
        // buttons.
        InitTitled(button, this, row.title, row.handler, false);
        if (button != nullptr)
            button->setBGColor(row.colour);
    }
    const auto* record = dynamic_cast<const THFTInitInfo*>(&info);
    // Only marks the starting choice. No event is raised, so a screen must apply its first filter
    // itself.
    SelectButton(record != nullptr ? record->filter : eFilterAll);
    return IsInitialised();
}

void CHeaderCompFilter::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

void CHeaderCompFilter::SelectButton(int filter)
{
    // All buttons are enabled before the chosen one is disabled, so at most one is off. The
    // disabled button shows the current filter, and a value outside the range leaves all of them
    // enabled.
    for (CCustomButton* button : m_buttons)
        if (button != nullptr)
            button->setEnabled(true);
    if (filter >= eFilterAll && filter <= eFilterForwards && m_buttons[filter] != nullptr)
        m_buttons[filter]->setEnabled(false);
}

CCustomButton* CHeaderCompFilter::GetButton(int filter) const
{
    // Null stands both for a filter outside the range and for a button the layout did not provide.
    return filter >= eFilterAll && filter <= eFilterForwards ? m_buttons[filter] : nullptr;
}

void CHeaderCompFilter::OnBack(kengine::Object*, unsigned int)
{
    // Does not pop a layer by itself; leaving the screen is up to the listener.
    m_events.back(this);
}

void CHeaderCompFilter::OnGk(kengine::Object*, unsigned int)
{
    // As in the other filter handlers, the button state changes before the event, so a listener
    // that looks at the header sees the new choice.
    SelectButton(eFilterGoalkeepers);
    m_events.goalkeepers(this);
}

void CHeaderCompFilter::OnDf(kengine::Object*, unsigned int)
{
    SelectButton(eFilterDefenders);
    m_events.defenders(this);
}

void CHeaderCompFilter::OnMc(kengine::Object*, unsigned int)
{
    SelectButton(eFilterMidfielders);
    m_events.midfielders(this);
}

void CHeaderCompFilter::OnFc(kengine::Object*, unsigned int)
{
    SelectButton(eFilterForwards);
    m_events.forwards(this);
}

void CHeaderCompFilter::OnAll(kengine::Object*, unsigned int)
{
    SelectButton(eFilterAll);
    m_events.all(this);
}

const CBaseCCBLayer::TMemberTable* CHeaderCompFilter::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        // The order must follow the filter values, because the position here becomes the index
        // that Init, SelectButton and GetButton use.
        static const char* const kNames[] = {"AllBtn", "GKBtn", "DFBtn", "MCBtn", "FCBtn"};
        TMemberTable members = {Member("BackBtn", &CHeaderCompFilter::m_back, eSub)};
        for (std::size_t i = 0; i < 5; ++i)
            members.push_back(Member(kNames[i], &CHeaderCompFilter::m_buttons, i, eSub));
        return members;
    }();
    return &kMembers;
}

// --- Title bars -----------------------------------------------------------------------------

CHeaderRed::~CHeaderRed()
{
    End();
}

bool CHeaderRed::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const THRInitInfo*>(&info);
    // Without a THRInitInfo the title is set to an empty string, so no text from the layout stays
    // visible.
    if (m_title != nullptr)
        m_title->setString(record != nullptr ? record->text : std::string());
    return IsInitialised();
}

void CHeaderRed::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CHeaderRed::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("titulo", &CHeaderRed::m_title),
    };
    return &kMembers;
}

CHeaderSubtitle::~CHeaderSubtitle()
{
    End();
}

bool CHeaderSubtitle::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const THSInitInfo*>(&info);
    // Works like the red bar but reads its own record type; a record that is not a THSInitInfo
    // leaves the subtitle empty.
    if (m_title != nullptr)
        m_title->setString(record != nullptr ? record->text : std::string());
    return IsInitialised();
}

void CHeaderSubtitle::End()
{
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CHeaderSubtitle::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CHeaderSubtitle::m_title),
    };
    return &kMembers;
}

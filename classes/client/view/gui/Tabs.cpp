/*
 * Runs a bar of tab buttons and the pages they switch between. A button press marks its tab as
 * selected and fires the tab-changed event; the container listening to it parks the other pages on
 * the back stage and shows the selected one. Buttons and pages are matched by index alone, so
 * pages must be added in the order of the tabs. InitVectors has to come before parts are bound or
 * tabs are changed, because it makes the entries they are stored in. The bar's Init selects the
 * first tab without firing the event, so that selection shows no page by itself.
 */
#include "view/gui/Tabs.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/SceneDirector.h"

#include "system/LocalizationMgr.h"
#include "system/Utils.h"

#include <algorithm>

// ---------------------------------------------------------------- tab bar

CTabsController::~CTabsController()
{
    // Called from a destructor, this runs the class's own End, not an override further down.
    End();
    m_tabChanged.Clear();
}

// The four lists grow together, one entry per tab, with tabs enabled from the start. Entries are
// appended, so the sizes agree with the tab count only when the lists were empty before. A
// negative count makes no tabs.
void CTabsController::InitVectors(int count)
{
    m_tabCount = std::max(count, 0);
    for (int i = 0; i < m_tabCount; ++i)
    {
        m_buttons.push_back(nullptr);
        m_badges.push_back(nullptr);
        m_labels.push_back(nullptr);
        m_enabled.push_back(true);
    }
}

namespace
{
// A table member that hands the named part (bound directly or from a sub-layout) to the tab.
template <class T>
CBaseCCBLayer::TMember TabPart(const char* name, int index, CBaseCCBLayer::EBind how,
                               void (CTabsController::*put)(int, T*))
{
    // The binder runs after this function has returned, so it holds copies of the index, the
    // binding kind and the setter.
    return CBaseCCBLayer::Bound<CTabsController>(
        name,
        [index, how, put](CTabsController* tabs, kengine::Node* node)
        {
            T* part = nullptr;
            // A part that cannot be bound leaves the tab's entry as it was and reports failure to
            // the layout.
            if (!(how == CBaseCCBLayer::eSub ? layoutmembers::BindSub(part, node) : layoutmembers::Bind(part, node)))
                return false;
            (tabs->*put)(index, part);
            return true;
        });
}
} // namespace

CBaseCCBLayer::TMember CTabsController::TabButton(const char* name, int index)
{
    return TabPart(name, index, eSub, &CTabsController::SetButton);
}

CBaseCCBLayer::TMember CTabsController::TabLabel(const char* name, int index)
{
    return TabPart(name, index, eDirect, &CTabsController::SetLabel);
}

void CTabsController::SetButton(int index, CCustomButton* button)
{
    if (Valid(index))
        m_buttons[static_cast<std::size_t>(index)] = button;
}

void CTabsController::SetBadge(int index, CCounterNotifier* badge)
{
    if (Valid(index))
        m_badges[static_cast<std::size_t>(index)] = badge;
}

void CTabsController::SetLabel(int index, CShadowLabel* label)
{
    if (Valid(index))
        m_labels[static_cast<std::size_t>(index)] = label;
}

// Null both for an index out of range and for a tab without a button, so callers need one test.
CCustomButton* CTabsController::GetButton(int index) const
{
    return Valid(index) ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

bool CTabsController::IsTabEnabled(int index) const
{
    return Valid(index) && m_enabled[static_cast<std::size_t>(index)];
}

bool CTabsController::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    for (CCustomButton* button : m_buttons)
    {
        if (button == nullptr)
            continue;
        // The buttons share one handler, which finds the tab from the sender.
        CCustomButton::TCustomButtonInitInfo record(this, "", kengine::cccontrol_selector(&CTabsController::OnButtonPressed));
        button->Init(record);
    }
    SelectTab(0);
    return IsInitialised();
}

void CTabsController::End()
{
    // Lets the destructor call this on a bar that was not initialised.
    if (IsInitialised())
        CBaseCCBLayer::End();
}

// The selected tab's button is disabled so that it cannot be pressed again. With three tabs, tab 1
// selected and tab 2 switched off, only button 0 can be pressed. The wish in m_enabled is kept
// apart, so a button comes back when the selection moves on.
void CTabsController::ApplyEnabled(int index)
{
    if (CCustomButton* button = GetButton(index))
        button->setEnabled(m_enabled[static_cast<std::size_t>(index)] && index != m_selectedTab);
}

// The index is stored unchecked: with -1 no tab counts as selected, and the buttons of all enabled
// tabs can be pressed.
void CTabsController::SelectTab(int index)
{
    m_selectedTab = index;
    for (int i = 0; i < m_tabCount; ++i)
        ApplyEnabled(i);
}

void CTabsController::OnTab(int index)
{
    // Selected before the event fires, because listeners read the selection from the controller.
    SelectTab(index);
    m_tabChanged(this);
}

void CTabsController::OnButtonPressed(kengine::Object* sender, unsigned int)
{
    const auto found = std::find(m_buttons.begin(), m_buttons.end(), sender);
    // A tab without a button holds null, so a null sender could match its entry; the test keeps
    // that from selecting it.
    if (sender == nullptr || found == m_buttons.end())
        return;
    OnTab(static_cast<int>(found - m_buttons.begin()));
}

void CTabsController::EnableTab(int index, bool enabled)
{
    if (!Valid(index))
        return;
    m_enabled[static_cast<std::size_t>(index)] = enabled;
    // Enabling the selected tab leaves its button disabled until another tab is selected.
    ApplyEnabled(index);
}

// The text goes to the tab's separate label when there is one, otherwise to the button's own
// title.
void CTabsController::SetTabText(int index, const char* textId)
{
    if (!Valid(index))
        return;
    const std::string text = CLocalizationMgr::GetInstance()->Localize(textId != nullptr ? textId : "");
    if (CShadowLabel* label = m_labels[static_cast<std::size_t>(index)])
    {
        label->setString(text);
        return;
    }
    CCustomButton* button = GetButton(index);
    if (button == nullptr)
        return;
    button->setString(text);
    // The new title may have another width, so the badge is placed beside it again.
    if (CCounterNotifier* badge = m_badges[static_cast<std::size_t>(index)])
        if (button->GetTitleLabel() != nullptr)
            badge->MoveNextTo(button->GetTitleLabel(), kBadgeGap);
}

void CTabsController::SetTabNotifier(int index, int count)
{
    if (Valid(index))
        if (CCounterNotifier* badge = m_badges[static_cast<std::size_t>(index)])
            badge->SetNotifier(count);
}

// ---------------------------------------------------------------- pages

CTabsContainer::~CTabsContainer()
{
    End();
}

bool CTabsContainer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTCInfo*>(&info);
    // A record of another kind leaves the container without a controller; pages then change
    // through direct calls alone.
    m_controller = record != nullptr ? record->controller : nullptr;
    if (m_controller != nullptr)
        Listen(m_controller->GetTabChangedEvent(), this, &CTabsContainer::OnTab);
    return IsInitialised();
}

void CTabsContainer::End()
{
    if (!IsInitialised())
        return;
    // Deaf to the controller while the pages go.
    ReleaseOwned();
    std::vector<CBaseCCBLayer*> pages;
    // Taken out first, so that code run while the pages go finds none here.
    pages.swap(m_pages);
    for (CBaseCCBLayer* page : pages)
    {
        if (page == nullptr)
            continue;
        // Under the container again, so that it has a parent while it is given back.
        if (page->getParent() == nullptr)
            addChild(page);
        page->ReleaseCCBLayer();
        // Matches the retain in AddTab. It comes last, so the page outlives the call that gives it
        // back.
        page->release();
    }
    m_controller = nullptr;
    CBaseCCBLayer::End();
}

// A null page still takes an index and has its tab disabled, which keeps pages and tabs aligned:
// after a page, a null and another page, the last one is index 2.
int CTabsContainer::AddTab(const TTabInfo& info)
{
    const int index = static_cast<int>(m_pages.size());
    if (m_controller != nullptr)
    {
        m_controller->EnableTab(index, info.page != nullptr);
        m_controller->SetTabText(index, info.title.c_str());
        m_controller->SetTabNotifier(index, info.badgeCount);
    }
    m_pages.push_back(info.page);
    if (info.page != nullptr)
    {
        // The container's own reference, held until End, because the page will move between
        // parents.
        info.page->retain();
        Utils::moveNode(info.page, this, info.page->getZOrder(), false);
        // Hidden until SelectTab shows it.
        info.page->setVisible(false);
    }
    return index;
}

// An index out of range selects nothing: the pages go to the back stage and none is shown. Without
// a back stage the other pages stay where they are.
void CTabsContainer::ClickTab(int index)
{
    CSceneDirector* director = CSceneDirector::GetCurrent();
    CGameScene* backStage = director != nullptr ? director->GetBackStage() : nullptr;
    CBaseCCBLayer* selected = index >= 0 && index < static_cast<int>(m_pages.size())
                                  ? m_pages[static_cast<std::size_t>(index)]
                                  : nullptr;
    for (CBaseCCBLayer* page : m_pages)
        if (page != nullptr && page != selected && backStage != nullptr)
            Utils::moveNode(page, backStage, page->getZOrder(), false);
    SelectTab(selected);
}

void CTabsContainer::SelectTab(CBaseCCBLayer* page)
{
    if (page == nullptr)
        return;
    // A page already here keeps its order and touch priority; one coming back gets both anew, the
    // priority relative to the container's current one.
    if (page->getParent() != this)
    {
        Utils::moveNode(page, this, 0, false);
        Utils::ChangeTouchPriority(page, getTouchPriority() + 1);
    }
    page->setVisible(true);
    // Runs at every selection, even when the page was already in place.
    page->OnShow();
}

void CTabsContainer::OnTab(CTabsController* controller)
{
    if (controller != nullptr)
        ClickTab(controller->GetSelectedTab());
}

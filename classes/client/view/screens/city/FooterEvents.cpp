// The footer's events button (page 0): the "new" mark while an active event is new, the badge
// of the events whose reward can be collected, the glow while there is one; it opens the
// missions screen on its events tab.
#include "view/screens/city/CityFooter.h"

#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/progress/QuestScreens.h"

void CCityFooterSlot::InitEvents()
{
    SetLocalizedText(m_eventsLbl, "##IDS_GEN_EVENT##");
    Show(m_eventsLbl, true);
    InitComponent(m_eventsNotifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_eventsBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnEvents));
        button.scrollLayer = GetScrollList();
        m_eventsBtn->Init(button);
        m_eventsBtn->setVisible(true);
    }
    Show(m_eventsGlow, false);
    if (CEventMgrData* events = CEventMgrData::GetInstance())
        Listen(events->GetEventsOf().listsChanged, this, &CCityFooterSlot::OnEventsChanged);
    UpdateEventsNotifier();
}

void CCityFooterSlot::UpdateEventsNotifier()
{
    const CEventMgrData* events = CEventMgrData::GetInstance();
    int collectable = 0;
    if (events != nullptr)
        for (const CEventData* event : events->GetCollectableList())
            if (!event->IsCollected())
                ++collectable;
    Show(m_newEventsIcon, events != nullptr && events->ThereAreNewEvents(true));
    if (m_eventsNotifier != nullptr && m_eventsNotifier->IsInitialised())
        m_eventsNotifier->SetNotifier(collectable);
    Show(m_eventsGlow, collectable > 0);
}

void CCityFooterSlot::OnEventsChanged(const CGameObjectData*)
{
    UpdateEventsNotifier();
}

void CCityFooterSlot::OnEvents(kengine::Object*, unsigned int)
{
    CQuestEventTab::Open(1);
}

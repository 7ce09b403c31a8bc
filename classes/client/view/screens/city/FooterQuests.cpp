// The footer's missions button (page 0: new-quests mark, badge of the quests to collect, glow)
// and achievements button (page 2).
#include "view/screens/city/CityFooter.h"

#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/QuestMgrData.h"
#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/progress/AchievementScreens.h"
#include "view/screens/progress/QuestScreens.h"
#include "view/gui/ScrollList.h"


namespace
{
// Null without a city; UpdateQuestNotifier then shows no mark, no count and no glow. It is looked
// up again on each update, so no pointer to the book is kept here.
const CQuestMgrData* Book()
{
    const CCityData* city = CityServices::City();
    return city != nullptr ? city->GetQuestMgrData() : nullptr;
}
} // namespace

void CCityFooterSlot::InitMissions()
{
    SetLocalizedText(m_missionLbl, "##IDS_GEN_QUEST##");
    Show(m_missionLbl, true);
    // The badge has to be initialised before the update at the end, which skips one that is not.
    InitComponent(m_questNotifier, CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_missionBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnMissions));
        button.scrollLayer = GetScrollList();
        m_missionBtn->Init(button);
        m_missionBtn->setVisible(true);
    }
    // These events are static, so linking to them works even if there is no city yet.
    Listen(CQuestMgrData::m_sEvents.questCompleted, this, &CCityFooterSlot::OnQuestEvent);
    Listen(CQuestMgrData::m_sEvents.questCollected, this, &CCityFooterSlot::OnQuestEvent);
    // Shows the quests that were completed before the links were made.
    UpdateQuestNotifier();
}

// This button has no badge and no glow, so nothing is listened to and the setup is done once.
void CCityFooterSlot::InitLogros()
{
    SetLocalizedText(m_logrosLbl, "##IDS_GEN_ACHV##");
    Show(m_logrosLbl, true);
    if (m_logrosBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnLogros));
        button.scrollLayer = GetScrollList();
        m_logrosBtn->Init(button);
        m_logrosBtn->setVisible(true);
    }
}

void CCityFooterSlot::UpdateQuestNotifier()
{
    const CQuestMgrData* book = Book();
    // Three quests to collect give a badge of 3 and the glow; zero turns the glow off. The new
    // mark depends on ThereAreNewQuests alone.
    const int toCollect = book != nullptr ? book->GetCompletedQuestsCounter() : 0;
    Show(m_newQuestsIcon, book != nullptr && book->ThereAreNewQuests());
    if (m_questNotifier != nullptr && m_questNotifier->IsInitialised())
        m_questNotifier->SetNotifier(toCollect);
    Show(m_missionGlow, toCollect > 0);
}

// The quest passed in is ignored: everything is counted afresh, so repeated events do no harm.
void CCityFooterSlot::OnQuestEvent(const CQuestData*)
{
    UpdateQuestNotifier();
}

void CCityFooterSlot::OnMissions(kengine::Object*, unsigned int)
{
    // Tab 0 of the screen that the events button opens on tab 1.
    CQuestEventTab::Open(0);
}

void CCityFooterSlot::OnLogros(kengine::Object*, unsigned int)
{
    CAchievementLayer::Open();
}

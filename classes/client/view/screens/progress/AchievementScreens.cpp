/*
 * Builds the two achievement tabs from the city's quest data and the content definitions. The
 * screen's Init creates both pages, and each page fills its scroll list once, in its own Init. A
 * pending row picks the first unfinished achievement of its category and adds the rows of the
 * chain only when it is opened. The helpers at the top share the lookups, icons and bars, and turn
 * a missing city, definition or node into null, zero or no action. A bar's layout must be restored
 * before progress is drawn, because drawing resizes the bar.
 */
#include "view/screens/progress/AchievementScreens.h"

#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "content/QuestDefs.h"
#include "data/AchievementMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/QuestMgrData.h"
#include "logic/QuestMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"

#include "kengine/IntervalActions.h"
#include "kengine/Scale9Sprite.h"

#include <algorithm>

namespace
{
// Looked up again at each use instead of being kept, so the result follows the current city. Null
// without a city, so callers must test it.
const CQuestMgrData* Book()
{
    const CCityData* city = CityServices::City();
    return city != nullptr ? city->GetQuestMgrData() : nullptr;
}

const CAchievementMgrData* Achievements()
{
    const CQuestMgrData* book = Book();
    return book != nullptr ? book->GetAchievements() : nullptr;
}

// An achievement holds only the id of its quest; the quest type and the required amount are read
// from the quest definition found here.
const CQuestDef* QuestDefOf(const CAchievementDef* achievement)
{
    const CGameContentMgr* content = CityServices::Content();
    return content != nullptr && achievement != nullptr ? content->FindDefinition<CQuestDef>(achievement->GetQuestId())
                                                        : nullptr;
}

// Returns the raw quantity, so a caller that shows it divided by 3600 must do that itself. Zero
// when the quest is not found.
int RequiredOf(const CAchievementDef* achievement)
{
    const CQuestDef* quest = QuestDefOf(achievement);
    return quest != nullptr ? quest->GetRequisites().quantity : 0;
}

void SetIcon(kengine::Node* holder, const CAchievementDef* achievement, bool won)
{
    if (holder == nullptr)
        return;
    // Emptied first, so a reused row does not stack a second icon on the old one. With no
    // achievement or no icon the holder stays empty.
    holder->removeAllChildrenWithCleanup(true);
    if (achievement != nullptr)
        if (kengine::Node* icon = achievement->GetAchievIcon(won))
            holder->addChild(icon);
}

void ClearIcon(kengine::Node* holder)
{
    if (holder != nullptr)
        holder->removeAllChildrenWithCleanup(true);
}

// "current/required" in full, or "-" when both are 0; the bar sized by the ratio.
void ShowProgress(CShadowLabel* text, kengine::Scale9Sprite* bar, float fullWidth, int current, int required,
                  bool compact)
{
    if (current > 0 || required > 0)
        CSceneLayer::SetText(text, Utils::FormatNumber(current, compact) + "/" + Utils::FormatNumber(required, compact));
    else
        CSceneLayer::SetText(text, "-");
    // With 30 of 120 the ratio is 0.25, and a fullWidth of 200 gives a bar of 50. A required
    // amount of 0 gives ratio 0 instead of a division by zero, and ratio 0 hides the bar. There is
    // no upper cap here: UpdateProgres caps its amount before the call.
    const float ratio = required > 0 ? static_cast<float>(current) / static_cast<float>(required) : 0.0f;
    CSceneLayer::Show(bar, ratio > 0.0f);
    // Scaled from fullWidth and not from the bar's present width, so repeated updates do not
    // shrink it further.
    if (bar != nullptr && ratio > 0.0f)
        bar->setPreferredSize(kengine::Size(fullWidth * ratio, bar->getPreferredSize().height));
}
} // namespace

void SAchievementBarLayout::Restore(CShadowLabel* count, kengine::Scale9Sprite* bar)
{
    // The first call only records what the layout drew. It must come before ShowProgress, or a
    // shortened bar would be recorded as the full width. Later calls write the recorded width,
    // visibility and count back.
    if (!read)
    {
        read = true;
        width = bar != nullptr ? bar->getPreferredSize().width : 0.0f;
        shown = bar == nullptr || bar->isVisible();
        text = count != nullptr ? count->getString() : std::string();
        return;
    }
    if (bar != nullptr)
    {
        bar->setPreferredSize(kengine::Size(width, bar->getPreferredSize().height));
        bar->setVisible(shown);
    }
    CSceneLayer::SetText(count, text);
}

// --- The screen -----------------------------------------------------------------------------

CAchievementLayer* CAchievementLayer::Open()
{
    return OpenLayer<CAchievementLayer>(CBaseCCBLayer::TCCBInitInfo());
}

CAchievementLayer::~CAchievementLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAchievementLayer::GetMemberTable() const
{
    // Built once, on the first call, and shared by all instances: the entries are pointers to
    // members, not addresses inside one object.
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CAchievementLayer::m_container),
        Member("cabeceraTabs", &CAchievementLayer::m_tabs, eSub),
    };
    return &kMembers;
}

bool CAchievementLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The tab header comes first because the container takes it as its controller. If either one
    // fails to initialise, no page is created.
    const bool tabs = InitComponent(m_tabs, CHeaderCompTabs::THTInitInfo());
    CTabsContainer::TTCInfo container;
    container.controller = m_tabs;
    if (tabs && InitComponent(m_container, container))
    {
        CTabsContainer::TTabInfo pending;
        pending.page = CBaseCCBLayer::CreateAndInit<CAchievementPendingList>(m_container, CBaseCCBLayer::TCCBInitInfo());
        pending.title = "##IDS_ACHV_PENDING##";
        m_container->AddTab(pending);
        CTabsContainer::TTabInfo gotten;
        gotten.page = CBaseCCBLayer::CreateAndInit<CAchievementGottenList>(m_container, CBaseCCBLayer::TCCBInitInfo());
        gotten.title = "##IDS_ACHV_GOT##";
        m_container->AddTab(gotten);
        // Index 0 is the pending page, the first one added; it is selected once both tabs exist.
        m_tabs->OnTab(0);
    }
    // Tells the quest manager about the visit whether or not the tabs could be built.
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(CQuestDef::eScreenAchievements);
    return IsInitialised();
}

CHeaderCompMain::THeaderDisplayInfo CAchievementLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_GEN_ACHV##"), CHeaderCompMain::eModeHome);
    header.showFooter = false;
    header.animateFooter = true;
    header.disableHome = false;
    return header;
}

// --- Pending --------------------------------------------------------------------------------

CAchievementPendingList::~CAchievementPendingList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAchievementPendingList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("listLogros", &CAchievementPendingList::m_list),
    };
    return &kMembers;
}

bool CAchievementPendingList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 3;
    // Without a list there is nothing to add rows to, so the page stops here and reports its own
    // state.
    if (!InitComponent(m_list, list))
        return IsInitialised();
    if (const CAchievementMgrData* achievements = Achievements())
    {
        // A row gets only the category number and finds its achievement itself in InitFromSlots.
        // Without achievement data the list stays empty and the page is still usable.
        for (const auto& category : achievements->GetPending())
            if (category.first != -1)
                m_list->AddElement(CAchievementCatSlot::TACSInitInfo(category.first), false);
    }
    return IsInitialised();
}

CAchievementCatSlot::~CAchievementCatSlot()
{
    CAchievementCatSlot::End();
}

const CBaseCCBLayer::TMemberTable* CAchievementCatSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCNodeIcono", &CAchievementCatSlot::m_icon),
        Member("CCLabelNombre", &CAchievementCatSlot::m_name),
        Member("CCLabelDescripcion", &CAchievementCatSlot::m_desc),
        Member("CCLabelBarNumero", &CAchievementCatSlot::m_barText),
        Member("CCSpriteBarInicio", &CAchievementCatSlot::m_barStart),
        Member("CCScale9BarMedio", &CAchievementCatSlot::m_barMiddle),
        Member("CCSpriteBarFin", &CAchievementCatSlot::m_barEnd),
        Member("CCSpritePlus", &CAchievementCatSlot::m_plus),
        Member("CCScale9BackSelect", &CAchievementCatSlot::m_backSelect),
        Member("CCScale9BackNoSelect", &CAchievementCatSlot::m_backNoSelect),
    };
    return &kMembers;
}

bool CAchievementCatSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    SetAnimated(true);
    Show(m_backSelect, false);
    const auto* record = dynamic_cast<const TACSInitInfo*>(&info);
    m_category = record != nullptr ? record->category : 0;
    // Category 3 gives the node name "achievCat3", which tells the rows apart.
    setName("achievCat" + std::to_string(m_category));
    // Zero lets the next Open build the chain for the category just set.
    m_childrenBuilt = 0;
    // Must run before InitFromSlots, which can resize the bar through UpdateProgres. It also gives
    // the bar a known state for the case where no active quest is found.
    m_barLayout.Restore(m_barText, m_barMiddle);
    InitFromSlots();
    return IsInitialised();
}

void CAchievementCatSlot::End()
{
    ClearIcon(m_icon);
    // The definition is only borrowed, so the pointer is dropped and nothing is deleted.
    m_current = nullptr;
    CExpandableSlot::End();
}

void CAchievementCatSlot::InitFromSlots()
{
    // Cleared first, so that no early return below leaves the achievement of an earlier use in
    // place.
    m_current = nullptr;
    const CAchievementMgrData* achievements = Achievements();
    const CGameContentMgr* content = CityServices::Content();
    if (achievements == nullptr || content == nullptr)
        return;
    const auto it = achievements->GetPending().find(m_category);
    if (it == achievements->GetPending().end())
        return;
    // The first entry not marked as done becomes the current one: with 11 and 12 done and 13 and
    // 14 open, it is 13. If all are done, m_current stays null and the texts, icon and bar are not
    // written.
    for (const auto& entry : it->second)
    {
        if (!entry.second)
        {
            m_current = content->FindDefinition<CAchievementDef>(entry.first);
            break;
        }
    }
    if (m_current == nullptr)
        return;
    SetLocalizedText(m_name, m_current->GetName());
    int required = RequiredOf(m_current);
    // For category 9 the text shows the quantity divided by 3600: 7200 becomes 2. The integer
    // division drops any remainder, so 5000 becomes 1.
    if (m_current->GetCategory() == 9)
        required /= 3600;
    SetLocalizedText(m_desc, m_current->GetDesc(), {Utils::FormatNumber(required, false)});
    // Asks for the won picture although this achievement is still pending; the rows inside the
    // chain go by their completed flag instead.
    SetIcon(m_icon, m_current, true);
    UpdateProgres();
}

void CAchievementCatSlot::UpdateProgres()
{
    const CQuestMgrData* book = Book();
    const CQuestData* quest =
        book != nullptr && m_current != nullptr ? book->GetActiveQuestByQuestDefId(m_current->GetQuestId()) : nullptr;
    // Without an active quest the bar and its count stay as Restore left them.
    if (quest == nullptr)
        return;
    int required = quest->GetGoal();
    // Capped at the goal: 130 of 100 reads as 100/100 and the bar does not grow past its full
    // width.
    int current = std::min(quest->GetAmount(), required);
    const CQuestDef* def = quest->GetQuestDef();
    // Both amounts are scaled by the same integer division, after the cap. A goal of 36000 and an
    // amount of 9000 become 10 and 2, shown as "2/10" with a fifth of the bar.
    if (def != nullptr && def->GetQuestType() == CQuestDef::eQuestAcceleration)
    {
        required /= 3600;
        current /= 3600;
    }
    ShowProgress(m_barText, m_barMiddle, m_barLayout.width, current, required, false);
}

void CAchievementCatSlot::Open()
{
    // Only a closed row opens; in any other state the call changes nothing.
    if (GetState() != eStateClosed)
        return;
    const CAchievementMgrData* achievements = Achievements();
    const CGameContentMgr* content = CityServices::Content();
    // The chain is built at the first opening after Init. Once the count is above zero, later
    // openings add no rows, which would otherwise appear twice.
    if (m_childrenBuilt == 0 && achievements != nullptr && content != nullptr)
    {
        const auto it = achievements->GetPending().find(m_category);
        if (it != achievements->GetPending().end())
        {
            // AddSlot receives the chain from its last entry to its first, the opposite direction
            // to the search in InitFromSlots.
            for (auto entry = it->second.rbegin(); entry != it->second.rend(); ++entry)
            {
                const auto* def = content->FindDefinition<CAchievementDef>(entry->first);
                auto* row = dynamic_cast<CAchievementSlot*>(AddSlot(CAchievementSlot::SASInitInfo(def, entry->second)));
                // Comparing pointers works because both come from the same FindDefinition lookup.
                // The null test on def keeps an unknown id from matching an empty m_current.
                if (row != nullptr && def != nullptr && def == m_current)
                    row->SetActive();
                // Counts the entry even if no row came back, so the next opening does not try it
                // again.
                ++m_childrenBuilt;
            }
        }
    }
    CExpandableSlot::Open();
    Show(m_backSelect, true);
    Show(m_backNoSelect, false);
    // RotateTo goes to an absolute angle: 45 degrees turns the plus into a cross, and Close
    // returns it to 0.
    if (m_plus != nullptr)
        m_plus->runAction(kengine::RotateTo::create(0.2f, 45.0f));
}

void CAchievementCatSlot::Close(bool clear)
{
    // Only a row in the open state closes; otherwise the backgrounds and the plus keep their look.
    if (GetState() != eStateOpen)
        return;
    CExpandableSlot::Close(clear);
    Show(m_backSelect, false);
    Show(m_backNoSelect, true);
    if (m_plus != nullptr)
        m_plus->runAction(kengine::RotateTo::create(0.2f, 0.0f));
}

CAchievementSlot::~CAchievementSlot()
{
    CAchievementSlot::End();
}

const CBaseCCBLayer::TMemberTable* CAchievementSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCNodeIcono", &CAchievementSlot::m_icon),
        Member("topJoin", &CAchievementSlot::m_topJoin),
        Member("botJoin", &CAchievementSlot::m_botJoin),
        Member("CCLabelNombre", &CAchievementSlot::m_name),
        Member("CCLabelDescripcion", &CAchievementSlot::m_desc),
        Member("CCSpriteVCheck", &CAchievementSlot::m_check),
        Member("CCScale9BackPending", &CAchievementSlot::m_backPending),
    };
    return &kMembers;
}

bool CAchievementSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // A record of another type gives a row with no achievement, empty texts and the look of an
    // unfinished one.
    const auto* record = dynamic_cast<const SASInitInfo*>(&info);
    m_achievement = record != nullptr ? record->achievement : nullptr;
    m_completed = record != nullptr && record->completed;
    Enable(false);
    Show(m_backPending, false);
    const CQuestDef* quest = QuestDefOf(m_achievement);
    int required = quest != nullptr ? quest->GetRequisites().quantity : 0;
    // The same rule by quest type as in UpdateProgres: a quantity of 18000 is shown as 5.
    if (quest != nullptr && quest->GetQuestType() == CQuestDef::eQuestAcceleration)
        required /= 3600;
    SetLocalizedText(m_desc, m_achievement != nullptr ? m_achievement->GetDesc() : std::string(),
                     {Utils::FormatNumber(required, false)});
    SetLocalizedText(m_name, m_achievement != nullptr ? m_achievement->GetName() : std::string());
    SetIcon(m_icon, m_achievement, m_completed);
    // A completed row shows both joins and the check, an unfinished one none of them, until
    // SetActive adjusts the current row.
    Show(m_topJoin, m_completed);
    Show(m_botJoin, m_completed);
    Show(m_check, m_completed);
    return IsInitialised();
}

// Must come after Init, which sets the joins and hides the pending background and would undo this.
// The current row keeps its top join and loses the bottom one, so the drawn chain ends at it.
void CAchievementSlot::SetActive()
{
    Show(m_topJoin, true);
    Show(m_backPending, !m_completed);
    Show(m_botJoin, false);
}

void CAchievementSlot::End()
{
    ClearIcon(m_icon);
    CBaseCCBSlot::End();
}

// --- Obtained -------------------------------------------------------------------------------

CAchievementGottenList::~CAchievementGottenList()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAchievementGottenList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelDescripcion", &CAchievementGottenList::m_desc),
        Member("CCLabelBarNumero", &CAchievementGottenList::m_barText),
        Member("CCScale9BarMedio", &CAchievementGottenList::m_bar),
        Member("listLogros", &CAchievementGottenList::m_list),
    };
    return &kMembers;
}

bool CAchievementGottenList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 1;
    // Kept in a flag instead of returning early: even without a list the totals are counted and
    // the bar is drawn.
    const bool listed = InitComponent(m_list, list);
    m_barLayout.Restore(m_barText, m_bar);
    SetLocalizedText(m_desc, "##IDS_ACHV_GOT_DESC##");
    int won = 0;
    int total = 0;
    const CAchievementMgrData* achievements = Achievements();
    const CGameContentMgr* content = CityServices::Content();
    // Starting at 0 leaves category -1 out of both counts. Without content the body never runs,
    // and 0 of 0 is shown as "-".
    for (int category = 0; category <= CAchievementMgrData::kLastCategory && content != nullptr; ++category)
    {
        // Added before the test for obtained entries, so a category with nothing won still counts.
        // Five definitions with three won, plus four with none won, give 3 of 9.
        total += static_cast<int>(content->GetAchievementsByCategory(category).size());
        // The empty iterator only completes the expression; the null test that follows comes
        // first, so it is never compared.
        const auto it = achievements != nullptr ? achievements->GetObtained().find(category)
                                                : CAchievementMgrData::TObtained::const_iterator();
        if (achievements == nullptr || it == achievements->GetObtained().end())
            continue;
        won += static_cast<int>(it->second.size());
        for (int id : it->second)
            if (listed)
                m_list->AddElement(CAchievementCompletedSlot::TACSInitInfo(content->FindDefinition<CAchievementDef>(id)),
                                   false);
    }
    ShowProgress(m_barText, m_bar, m_barLayout.width, won, total, true);
    VexaLogger("INFO", "CAchievementGottenList: %d of %d achievements obtained", won, total);
    return IsInitialised();
}

CAchievementCompletedSlot::~CAchievementCompletedSlot()
{
    CAchievementCompletedSlot::End();
}

const CBaseCCBLayer::TMemberTable* CAchievementCompletedSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCNodeIcono", &CAchievementCompletedSlot::m_icon),
        Member("CCLabelNombre", &CAchievementCompletedSlot::m_name),
        Member("CCLabelDescripcion", &CAchievementCompletedSlot::m_desc),
    };
    return &kMembers;
}

bool CAchievementCompletedSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CExpandableSlot::Init(info))
        return false;
    // A null achievement is accepted: the name is then empty and the icon holder stays empty.
    const auto* record = dynamic_cast<const TACSInitInfo*>(&info);
    m_achievement = record != nullptr ? record->achievement : nullptr;
    SetLocalizedText(m_name, m_achievement != nullptr ? m_achievement->GetName() : std::string());
    SetLocalizedText(m_desc, m_achievement != nullptr ? m_achievement->GetDesc() : std::string(),
                     {Utils::FormatNumber(RequiredOf(m_achievement), false)});
    SetIcon(m_icon, m_achievement, true);
    // This slot adds no child rows, so it is disabled although its base class can expand.
    Enable(false);
    return IsInitialised();
}

void CAchievementCompletedSlot::End()
{
    ClearIcon(m_icon);
    m_achievement = nullptr;
    CExpandableSlot::End();
}

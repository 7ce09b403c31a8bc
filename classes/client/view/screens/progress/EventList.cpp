// The events list and its rows, the new-events popup and the reward popup.
#include "view/screens/progress/EventScreens.h"

#include "content/ChampionshipDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/CityServices.h"
#include "data/EventData.h"
#include "data/EventMgrData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdEvents.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/gui/TimerComponent.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/progress/QuestScreens.h"

#include "kengine/Layer.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

namespace eventscreens
{
// The colours follow a row's state in CEventSlot::Init: upcoming, running, running and ranked, or
// collectable. Past rows take no tint there, as they go through the black-and-white shader
// instead.
const kengine::Color3B kIncomingColor(120, 91, 189);
const kengine::Color3B kActiveColor(45, 145, 240);
const kengine::Color3B kRankedColor(245, 179, 61);
const kengine::Color3B kCompletedColor(109, 173, 22);
const kengine::Color3B kFinishedColor(223, 222, 222);

// For a ranked event each step is the first rank of a bracket, which ends one rank before the next
// step. With steps {1, 2, 4, 11}, index 0 gives "1", index 1 gives "2 - 3", index 2 gives "4 -
// 10", and index 3 gives the localized text for everyone else. Unranked events show the bare step
// value, and an index past the end gives an empty string.
std::string StepText(const std::vector<int>& steps, size_t index, bool ranked)
{
    if (index >= steps.size())
        return std::string();
    if (!ranked)
        return std::to_string(steps[index]);
    // The last bracket has no upper bound. This test must stay ahead of the next one, which reads
    // steps[index + 1] and would run off the vector on the last step.
    if (index + 1 == steps.size())
        return CSceneLayer::Localized("##IDS_RANK_EVENT_REST_REWARD##");
    // A gap of exactly 1 means the bracket holds a single rank, so it falls through to the plain
    // number rather than a range such as "1 - 1".
    if (steps[index + 1] - steps[index] > 1)
        return std::to_string(steps[index]) + " - " + std::to_string(steps[index + 1] - 1);
    return std::to_string(steps[index]);
}

std::string ProgressText(int amount, int goal)
{
    // The amount is capped at the goal, so 150 out of 100 reads as 100 out of 100. Only the goal
    // goes through FormatNumber, and a negative amount is not raised to zero.
    return std::to_string(std::min(amount, goal)) + "/" + Utils::FormatNumber(goal, true);
}
} // namespace eventscreens

namespace
{
// The result can be null, so callers test it before use.
CEventMgrData* Events()
{
    return CEventMgrData::GetInstance();
}

// Shared by the events list and the new-events popup, which both run it from onEnter, after Init
// has built their rows. Without a command manager nothing is marked.
void RunMarkAllSeen()
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr)
        return;
    CGameCmdMarkAllEventsSeen::TMAESInitInfo info;
    info.saveMode = CGameCommand::eSaveNow;
    commands->RunCommand<CGameCmdMarkAllEventsSeen>(info);
}

// An empty frame name or a sprite that can't be created yields an empty node, so the caller can
// pass the result straight to addChild.
kengine::Node* SpriteOf(const std::string& frame)
{
    kengine::Sprite* sprite = frame.empty() ? nullptr : kengine::Sprite::createWithSpriteFrameName(frame);
    return sprite != nullptr ? static_cast<kengine::Node*>(sprite) : kengine::Node::create();
}

// A missing content manager, an unknown item id and a definition without an icon all end in the
// same empty node.
kengine::Node* RewardIcon(int itemId)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CItemDef* def = content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr;
    kengine::Node* icon = def != nullptr ? def->GetRewIcon() : nullptr;
    return icon != nullptr ? icon : kengine::Node::create();
}

// An item without a definition is shown by its id in digits, so the reward line still has
// something after the amount.
std::string ItemName(int itemId)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CItemDef* def = content != nullptr ? content->FindDefinition<CItemDef>(itemId) : nullptr;
    return def != nullptr ? CSceneLayer::Localized(def->GetName()) : std::to_string(itemId);
}
} // namespace

// ------------------------------------------------------------------------------ CEventList

CEventList::~CEventList()
{
    // A virtual call made in a destructor stops at this class, so an End overridden in a subclass
    // would not run from here.
    End();
}

const CBaseCCBLayer::TMemberTable* CEventList::GetMemberTable() const
{
    // The table is built on the first call and shared by all instances. That works because it
    // holds pointers to members, not addresses inside one particular object.
    static const TMemberTable kMembers = {
        Member("list", &CEventList::m_list),
        Member("lbl", &CEventList::m_text),
        Member("headerBack", &CEventList::m_headerBack, eSub),
        Member("fondoAsociaciones", &CEventList::m_assocBackground),
        Member("infoBtn", &CEventList::m_infoBtn),
    };
    return &kMembers;
}

bool CEventList::Init(const CSceneLayer::TInitInfo& info)
{
    // The pointer form of dynamic_cast gives null on a wrong type, so a mismatched record is
    // refused before the base class is initialised.
    const auto* record = dynamic_cast<const TEventListInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CEventList::Init: the init info is not a TEventListInfo", 0);
        return false;
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    // This must be set before FillList runs, because FillSlots keeps only the events whose
    // association flag matches it. The texts and the back header depend on it too.
    m_association = record->association;
    Show(m_assocBackground, m_association);
    SetLocalizedText(m_text, m_association ? "##IDS_ASSOC_EVENT_DESC##" : "##IDS_EV_DESC##");
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
    }
    // The list component has to be initialised before this point, since filling adds elements to
    // it.
    FillList();
    CHeaderCompBack::THCBInitInfo back;
    InitComponent(m_headerBack, back);
    Show(m_headerBack, m_association);
    InitComponent(m_infoBtn,
                  CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CEventList::OnInfo)));
    // Later changes to the event lists arrive through OnListChanged, which rebuilds the rows. If
    // there is no event manager, the screen stays as first filled.
    if (CEventMgrData* events = Events())
        Listen(events->GetEventsOf().listsChanged, this, &CEventList::OnListChanged);
    return IsInitialised();
}

void CEventList::End()
{
    m_rows = 0;
    CBaseCCBLayer::End();
}

void CEventList::onEnter()
{
    CBaseCCBLayer::onEnter();
    const CEventMgrData* events = Events();
    // The command saves at once, so it is run only when there is something new to mark. The rows
    // made in Init have read IsNew for their badges by then.
    if (IsInitialised() && events != nullptr && events->ThereAreNewEvents(false))
        RunMarkAllSeen();
}

CSceneLayer::TDisplayConfig CEventList::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CEventList::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_EV_LABEL##"), Localized("##IDS_EV_TAB##"));
}

// Rebuilds the whole list in a fixed order: upcoming, running, collectable, past. It can be called
// repeatedly, as it drops the old rows and restarts the count each time. FillSlots uses m_list
// without a test of its own and relies on the check here.
void CEventList::FillList()
{
    if (m_list == nullptr)
        return;
    // Clearing comes before the manager is looked up, so a missing manager leaves an empty list
    // rather than stale rows.
    m_list->Clear();
    m_rows = 0;
    const CEventMgrData* events = Events();
    if (events == nullptr)
        return;
    FillSlots(events->GetUpcomingList(), "##IDS_EV_LABEL_INCOMING##", CQuestAmbitSlot::ePurple, CEventSlot::eIncoming);
    FillSlots(events->GetActiveList(), "##IDS_EV_LABEL_ACTIVE##", CQuestAmbitSlot::eBlue, CEventSlot::eActive);
    FillSlots(events->GetCollectableList(), "##IDS_EV_LABEL_COMPLETED##", CQuestAmbitSlot::eGreen,
              CEventSlot::eCompleted);
    FillSlots(events->GetClosedList(), "##IDS_EV_LABEL_PAST##", CQuestAmbitSlot::eBlueBW, CEventSlot::ePast);
    VexaLogger("INFO", "CEventList: %s events, %d rows", m_association ? "association" : "player", m_rows);
}

void CEventList::FillSlots(const std::vector<CEventData*>& events, const char* title, int headerType, int state)
{
    // Matching events are gathered first so that a group with none gets no heading. With three
    // events of which two belong to an association, the player list adds the heading and one row,
    // and m_rows grows by 1, since headings are not counted.
    std::vector<CEventData*> taken;
    for (CEventData* event : events)
        if (event != nullptr && event->IsAssociation() == m_association)
            taken.push_back(event);
    if (taken.empty())
        return;
    m_list->AddElement(CQuestAmbitSlot::QASInitInfo(Localized(title), headerType), false);
    for (CEventData* event : taken)
    {
        CEventSlot::SESInitInfo row;
        row.state = state;
        row.fromPopup = false;
        row.event = event;
        // The row carries a pointer back to this list, which OnTouch hands on to CEventInfo::Open.
        row.list = this;
        m_list->AddElement(row, false);
        ++m_rows;
    }
}

// The changed object is ignored: one event may have moved between groups, so all four groups are
// filled again.
void CEventList::OnListChanged(const CGameObjectData*)
{
    FillList();
}

void CEventList::OnInfo(kengine::Object*, unsigned int)
{
    CListPopUp::OpenInfoPopUp(Localized(m_association ? "##IDS_ASSOC_EVENT_INFO_TITLE##" : "##IDS_EVENT_INFO_TITLE##"),
                              Localized(m_association ? "##IDS_ASSOC_EVENT_INFO##" : "##IDS_EVENT_INFO##"));
}

// ------------------------------------------------------------------------------ CEventSlot

CEventSlot::~CEventSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CEventSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("fondo", &CEventSlot::m_background),
        Member("lbl1", &CEventSlot::m_title),
        Member("lbl2", &CEventSlot::m_desc),
        Member("iconEventos", &CEventSlot::m_icon),
        Member("nodeIconEventos", &CEventSlot::m_newBadge),
        Member("ranked", &CEventSlot::m_ranked),
        Member("time", &CEventSlot::m_time, eSub),
        Member("pressedEffect", &CEventSlot::m_pressed),
        Member("nodeNextEvent", &CEventSlot::m_nextEvent),
        Member("nextEventLbl", &CEventSlot::m_nextEventLbl),
        Member("timeLbl", &CEventSlot::m_timeLbl),
    };
    return &kMembers;
}

bool CEventSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const SESInitInfo*>(&info);
    // The row keeps its own copy because the record passed in is a local of the code that adds the
    // row, while OnTouch needs it later. The event and list inside are plain pointers that the row
    // does not own. A record of another type leaves the default values.
    m_info = record != nullptr ? *record : SESInitInfo();
    const CEventData* event = m_info.event;
    const CEventDef* def = event != nullptr ? event->GetEventDef() : nullptr;
    const bool ranked = def != nullptr && def->IsRanked();
    using namespace eventscreens;
    // The state picks both the tint and the timer. Upcoming rows get the time left to the start
    // and running rows the time left to expiry, or 0 without an event, while the other states pass
    // a time of 0.
    switch (m_info.state)
    {
    case eIncoming:
        // The ranked mark may be tinted even for an unranked event, because Show hides it further
        // down in that case.
        SetColour(m_ranked, kIncomingColor);
        SetColour(m_background, kIncomingColor);
        InitComponent(m_time, CTimerComponent::STCInitInfo(event != nullptr ? event->GetTimeToStart() : 0, true,
                                                           CTimerComponent::eStateWarning));
        break;
    case eActive:
        SetColour(m_background, ranked ? kRankedColor : kActiveColor);
        if (ranked)
            SetColour(m_ranked, kRankedColor);
        InitComponent(m_time, CTimerComponent::STCInitInfo(event != nullptr ? event->GetTimeToExpire() : 0, true,
                                                           CTimerComponent::eStateCompleted));
        break;
    case eCompleted:
        SetColour(m_ranked, kCompletedColor);
        SetColour(m_background, kCompletedColor);
        InitComponent(m_time, CTimerComponent::STCInitInfo(0, false, CTimerComponent::eStateCompleted));
        break;
    // Past events land here, as does any state value not listed above.
    default:
        CShaderMgr::ApplyShader(m_background, CShaderMgr::eShaderBW, true);
        if (ranked)
            CShaderMgr::ApplyShader(m_ranked, CShaderMgr::eShaderBW, true);
        InitComponent(m_time, CTimerComponent::STCInitInfo(0, false, CTimerComponent::eStateInactiveGray));
        break;
    }
    SetLocalizedText(m_title, def != nullptr ? def->GetTitle().c_str() : "");
    SetLocalizedText(m_desc, def != nullptr ? def->GetDescSlot().c_str() : "");
    Show(m_ranked, ranked);
    if (m_icon != nullptr)
    {
        // The old icon is removed first so that initialising the row again does not stack a second
        // one on it.
        m_icon->removeAllChildrenWithCleanup(true);
        m_icon->addChild(SpriteOf(def != nullptr ? def->GetIcon() : std::string()));
    }
    // Popup rows never carry the badge: the popup lists only new events, so it would appear on all
    // of them.
    Show(m_newBadge, event != nullptr && event->IsNew() && event->IsActive() && !m_info.fromPopup);
    // Host scripts pick an event's row by its definition ("eventRow8704").
    setName("eventRow" + std::to_string(def != nullptr ? def->GetID() : -1));
    return IsInitialised();
}

void CEventSlot::End()
{
    if (m_icon != nullptr)
        m_icon->removeAllChildrenWithCleanup(true);
    // Resetting the record drops the event and list pointers, so an ended row no longer refers to
    // either.
    m_info = SESInitInfo();
    CBaseCCBSlot::End();
}

void CEventSlot::OnTouch()
{
    // Both pointers are copied before anything is closed. Popping the popup can end this row, and
    // End resets m_info, so the code after the pop must use the locals only.
    CEventData* event = m_info.event;
    CEventList* list = m_info.list;
    // A row touched in the popup first closes that popup and opens the quest and event tab, so the
    // event's details then open over the tab. A row in the events list goes directly to the
    // details.
    if (m_info.fromPopup)
    {
        if (CGameScene* scene = OpeningScene())
            scene->PopLayer(0);
        CQuestEventTab::Open(1);
    }
    CEventInfo::Open(event, list);
}

// ---------------------------------------------------------------------------- CEventsPopup

CEventsPopup* CEventsPopup::OpenPopup()
{
    return OpenLayer<CEventsPopup>(TCCBInitInfo());
}

CEventsPopup::~CEventsPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CEventsPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("closeBtn", &CEventsPopup::m_closeBtn),
        Member("tituloLbl", &CEventsPopup::m_title),
        Member("textLbl", &CEventsPopup::m_text),
        Member("list", &CEventsPopup::m_list),
        Member("tituloV2Lbl", &CEventsPopup::m_footer),
    };
    return &kMembers;
}

bool CEventsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // This class has no End of its own to reset the count, so it restarts here each time the popup
    // is initialised.
    m_rows = 0;
    SetText(m_title, Localized("##IDS_EVENTS_POPUP_TITLE##"));
    SetLocalizedText(m_text, "##IDS_EVENTS_POPUP_TEXT##");
    SetLocalizedText(m_footer, "##IDS_EVENTS_POPUP_FOOTER##");
    InitComponent(m_closeBtn,
                  CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CEventsPopup::OnClose)));
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
        // Rows come from the running events that are still new, and unlike the events list there
        // is no filter on association. The row's list pointer keeps its default, as no CEventList
        // is involved.
        if (const CEventMgrData* events = Events())
            for (CEventData* event : events->GetActiveList())
                if (event->IsNew())
                {
                    CEventSlot::SESInitInfo row;
                    row.state = CEventSlot::eActive;
                    row.fromPopup = true;
                    row.event = event;
                    m_list->AddElement(row, false);
                    ++m_rows;
                }
    }
    VexaLogger("INFO", "CEventsPopup: %d new events", m_rows);
    return IsInitialised();
}

void CEventsPopup::onEnter()
{
    CBaseCCBLayer::onEnter();
    // Unlike CEventList::onEnter, this does not ask whether there are new events. It has to come
    // after Init, which chooses the rows by IsNew.
    if (IsInitialised())
        RunMarkAllSeen();
}

CSceneLayer::TDisplayConfig CEventsPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CEventsPopup::OnClose(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
}

// ---------------------------------------------------------------------- CCollectEventPopup

CCollectEventPopup::~CCollectEventPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCollectEventPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CCollectEventPopup::m_title),
        Member("nodeIconRecompensa", &CCollectEventPopup::m_icon),
        Member("textoLbl", &CCollectEventPopup::m_text),
        Member("recompensaLbl", &CCollectEventPopup::m_reward),
        Member("btn", &CCollectEventPopup::m_btn, eSub),
        Member("textoLblPuntos", &CCollectEventPopup::m_pointsText),
        Member("recompensaLblPuntos", &CCollectEventPopup::m_pointsReward),
    };
    return &kMembers;
}

std::vector<kengine::Node*> CCollectEventPopup::_Texts() const
{
    // The order matters: _Clear pairs these labels by index with m_layoutTexts. A label added here
    // needs its saved text at the same position.
    return {m_title, m_text, m_reward, m_pointsText, m_pointsReward};
}

void CCollectEventPopup::_Clear()
{
    // A pooled popup shows nothing of the reward it showed last: its labels hold their layout
    // texts again, which a reward that fills only some of them keeps in the others.
    const std::vector<kengine::Node*> labels = _Texts();
    // The texts are saved only once, on the first call, before a reward has been written to the
    // labels. Saving them later would record a reward's text as the layout's own.
    if (m_layoutTexts.empty())
        for (const kengine::Node* label : labels)
            m_layoutTexts.push_back(GetText(label));
    for (std::size_t i = 0; i < labels.size(); ++i)
        SetText(labels[i], m_layoutTexts[i]);
    if (m_icon != nullptr)
        m_icon->removeAllChildrenWithCleanup(true);
}

bool CCollectEventPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCEPInitInfo*>(&info);
    const CEventData* event = record != nullptr ? record->event : nullptr;
    // Clearing must precede the fill, or it would wipe the new texts. With no event the popup
    // keeps its layout texts, but the button below is still set up so it can be closed.
    _Clear();
    if (event != nullptr && event->IsAssociation())
        InitAssocEvent(event);
    else if (event != nullptr)
        InitNormalEvent(event);
    InitComponent(m_btn, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                             this, "##IDS_BT_ACCEPT##", kengine::cccontrol_selector(&CCollectEventPopup::OnContinue))));
    return IsInitialised();
}

void CCollectEventPopup::InitNormalEvent(const CEventData* event)
{
    // The map is kept in a local because the iterator taken below points into it.
    const std::map<int, int> rewards = event->GetCurrentRewards();
    if (rewards.empty())
        return;
    // A map is ordered by key, so this is the reward with the lowest item id, and the only one
    // shown. Rewards {7: 2, 12: 1} give "x2" followed by the name of item 7.
    const auto first = rewards.begin();
    SetText(m_title, Localized("##IDS_GRATS_REWARD_TITLE##"));
    SetLocalizedText(m_text, "##IDS_GRATS_REWARD##");
    SetText(m_reward, "x" + std::to_string(first->second) + " " + ItemName(first->first));
    if (m_icon != nullptr)
        m_icon->addChild(RewardIcon(first->first));
    VexaLogger("INFO", "CCollectEventPopup: %s", ("x" + std::to_string(first->second) + " " + ItemName(first->first)).c_str());
}

// Splits the rewards over two sets of labels: the prestige item fills the points labels, and any
// other item fills the title, text, reward and icon. If there are several others, each overwrites
// the one before, so the highest item id stays on show. Either set keeps its layout texts when no
// reward fills it.
void CCollectEventPopup::InitAssocEvent(const CEventData* event)
{
    RunAnimation("eventosAsociaciones");
    for (const auto& reward : event->GetCurrentRewards())
    {
        const std::string text = "x" + std::to_string(reward.second) + " " + ItemName(reward.first);
        if (reward.first == CEventData::kPrestigeItem)
        {
            // The text takes the number of rewarded members as its argument, while the amount
            // itself goes in the label set next.
            SetLocalizedText(m_pointsText, "##IDS_ASSOC_EVENT_FINAL_REWARD##",
                             {Utils::FormatNumber(event->GetNumRewardedMembers(), false)});
            SetText(m_pointsReward, text);
            continue;
        }
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        const CItemDef* def = content != nullptr ? content->FindDefinition<CItemDef>(reward.first) : nullptr;
        // An item without a definition counts as category 0 and so gets the general congratulation
        // text. Categories 4 to 7, both ends included, get the association one.
        const int category = def != nullptr ? def->GetCategory() : 0;
        SetText(m_title, Localized("##IDS_GRATS_REWARD_TITLE##"));
        SetLocalizedText(m_text, category >= 4 && category <= 7 ? "##IDS_ASSOCIATION_REWARD##" : "##IDS_GRATS_REWARD##");
        SetText(m_reward, text);
        if (m_icon != nullptr)
        {
            // The loop can reach this more than once, so the previous reward's icon is removed to
            // keep the picture in step with the text.
            m_icon->removeAllChildrenWithCleanup(true);
            m_icon->addChild(RewardIcon(reward.first));
        }
    }
}

CSceneLayer::TDisplayConfig CCollectEventPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

// Accepting only closes the popup; no command is run from here to grant the reward. The scene is
// looked up with eOnCurrentScene, unlike in CEventsPopup::OnClose, and without one nothing
// happens.
void CCollectEventPopup::OnContinue(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = OpeningScene(eOnCurrentScene))
        scene->PopLayer(this);
}

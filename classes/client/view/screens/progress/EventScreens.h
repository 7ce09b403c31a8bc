// The timed events' screens: the events list (CEventList, a page of the missions screen in its
// events mode, one for normal and one for association events) with its rows (CEventSlot), the
// event info screen (CEventInfo) with its reward rows, the event ranking (CRankingEventLayer),
// the new-events popup (CEventsPopup) and the reward popup (CCollectEventPopup).
#pragma once

#include "data/ProfileInfo.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaTimeMgr.h"

#include <map>
#include <vector>
#include <string>
#include <vector>

// Forward declarations are enough for these types because the header uses them only through
// pointers. Types held by value or used as a base need their full definition, such as
// Profile::TProfileItem inside a vector.
class CCustomButton;
class CNormalButton;
class CEventData;
class CHeaderCompBack;
class CProfileNode;
class CShadowLabel;
class CTimerComponent;
class CTooltipResources;
class CVList;
class CVexaLatentObject;
class CGameObjectData;

namespace kengine
{
class LayerGradient;
class Scale9Sprite;
class Sprite;
} // namespace kengine

namespace eventscreens
{
// The state tints of the events.
extern const kengine::Color3B kIncomingColor; // 120, 91, 189
// extern leaves one shared definition for the whole program. The numbers noted beside the names
// have no effect on it, so a changed tint needs its note changed by hand.
extern const kengine::Color3B kActiveColor;   // 45, 145, 240
extern const kengine::Color3B kRankedColor;   // 245, 179, 61
extern const kengine::Color3B kCompletedColor; // 109, 173, 22
extern const kengine::Color3B kFinishedColor; // 223, 222, 222
// The reward row's position text of step i of these step values: "1", "2 - 3", and for the
// last step of a ranked event the rest-reward text id.
std::string StepText(const std::vector<int>& steps, size_t index, bool ranked);
// "amount/goal": the amount capped at the goal.
std::string ProgressText(int amount, int goal);
} // namespace eventscreens

// The second base makes the layer a source of header settings, which it returns from
// GetHeaderDisplayConfig. One class serves both kinds of event, told apart by the association flag
// rather than by subclassing.
class CEventList : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "eventosList";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/eventosList.ccbi";

    class TEventListInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // In the initialiser list the outer "association" is the member and the inner one the
        // parameter. explicit keeps a bare bool from being taken for a record.
        explicit TEventListInfo(bool association = false) : association(association) {}
        bool association = false;
    };

    ~CEventList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // The table pairs names from the layout with pointer members of this class, as the tables in
    // LevelUpPopups.cpp do. Renaming a member here means changing its entry, and a name in the
    // layout has to match its string.
    const TMemberTable* GetMemberTable() const override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    void FillList();
    // state is a plain int, like SESInitInfo::state. CEventSlot is declared further down, so its
    // EType cannot be named at this point.
    void FillSlots(const std::vector<CEventData*>& events, const char* title, int headerType, int state);
    // There is no incremental update: a refresh is a full FillList. Whatever FillList does must
    // therefore stand being repeated on a list that already has rows.
    void Refresh() { FillList(); }
    void OnListChanged(const CGameObjectData* data);
    // This parameter pair is the shape of a button handler: the level-up popups cast methods like
    // it to SEL_ControlHandler when they set up a CCustomButton. Changing the parameters would
    // break such a cast.
    void OnInfo(kengine::Object* sender, unsigned int event);

    bool IsAssociation() const { return m_association; }
    CVList* GetList() const { return m_list; }
    int GetRows() const { return m_rows; }

private:
    // Normal events are the default both here and in TEventListInfo, so the two defaults should be
    // changed together.
    bool m_association = false;
    int m_rows = 0;
    CVList* m_list = nullptr;
    CShadowLabel* m_text = nullptr;
    CHeaderCompBack* m_headerBack = nullptr;
    kengine::Node* m_assocBackground = nullptr;
    CCustomButton* m_infoBtn = nullptr;
};

// A row for one event. It keeps its init record by value in m_info, so it has its own copy of the
// state and the flags, but event and list in there are plain pointers. Those objects must stay
// alive for as long as the row uses them.
class CEventSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "eventosSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/eventosSlot.ccbi";
    // The enum is unscoped on purpose of use: its values convert to int without a cast, so "int
    // state = eIncoming" compiles and eActive arrives as 1. An enum class would break that.
    enum EType
    {
        eIncoming = 0,
        eActive = 1,
        eCompleted = 2,
        ePast = 3,
    };

    class SESInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // The record carries the row's class name because a list's AddElement is handed the record
        // and no separate type, as the calls in CLevelRewardsPopup::FillRewards show. A wrong name
        // here would ask for another kind of row.
        SESInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int state = eIncoming;
        bool fromPopup = false;
        CEventData* event = nullptr;
        // Null unless the creator sets it, so code that goes through m_info.list has to allow for
        // a row that was given no list.
        CEventList* list = nullptr;
    };

    ~CEventSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Reads the stored record. When the event itself moves on, for example from incoming to
    // active, this value follows only if m_info is written again or the row is rebuilt.
    int GetState() const { return m_info.state; }
    CEventData* GetEvent() const { return m_info.event; }
    kengine::Node* GetNewBadge() const { return m_newBadge; }
    kengine::Scale9Sprite* GetBackground() const { return m_background; }

private:
    SESInitInfo m_info;
    kengine::Scale9Sprite* m_background = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_desc = nullptr;
    kengine::Node* m_icon = nullptr;
    kengine::Node* m_newBadge = nullptr;
    kengine::Sprite* m_ranked = nullptr;
    CTimerComponent* m_time = nullptr;
    kengine::LayerGradient* m_pressed = nullptr;
    kengine::Node* m_nextEvent = nullptr;
    CShadowLabel* m_nextEventLbl = nullptr;
    CShadowLabel* m_timeLbl = nullptr;
};

// A reward row that takes ready-made texts and an icon node instead of an event, so the caller
// does the formatting, and the row needs no knowledge of steps or ranking.
class CEventRewardSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "eventosRecompensaSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/eventosRecompensaSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string position;
        std::string reward;
        // Added to the icon holder (autoreleased); none leaves it empty.
        kengine::Node* icon = nullptr;
        bool stars = false;
    };

    ~CEventRewardSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void Highlight();
    void Unhighlight();

    // No highlight flag is stored in this class, unlike in CAssocEventRewardSlot, so the answer
    // has to be worked out in the method instead of read from a bool.
    bool IsHighlighted() const;
    const std::string& GetPositionText() const { return m_positionText; }

private:
    // Kept as a string apart from the labels. The position has two of them, m_position and
    // m_positionStars, and GetPositionText can answer without knowing which one is in use.
    std::string m_positionText;
    kengine::Node* m_highlight = nullptr;
    kengine::Node* m_iconNode = nullptr;
    kengine::Node* m_stars = nullptr;
    CShadowLabel* m_reward = nullptr;
    CShadowLabel* m_position = nullptr;
    CShadowLabel* m_positionStars = nullptr;
};

// A reward band of an association event: the item reward and the member's share of the
// prestige, marked available when the player's own amount reaches "minQuantity".
class CAssocEventRewardSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "eventosRecompensaAsocSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/eventosRecompensaAsocSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string position;
        std::string reward;
        // Added to their holders (autoreleased); none leaves a holder empty.
        kengine::Node* icon = nullptr;
        // The item reward and the prestige are separate pairs of text and icon, so a band can be
        // given one of the icons without the other.
        std::string prestige;
        kengine::Node* prestigeIcon = nullptr;
        bool available = false;
    };

    ~CAssocEventRewardSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Availability and highlight are separate flags, which gives four combinations, and there are
    // two highlight nodes, m_highlight and m_highlightNoPrize. An edit to one setter should be
    // checked against both values of the other flag.
    void SetRewardAvailable(bool available);
    void SetHighlight(bool highlighted);

    bool IsRewardAvailable() const { return m_available; }
    bool IsHighlighted() const { return m_highlighted; }
    const std::string& GetPositionText() const { return m_positionText; }
    CShadowLabel* GetRewardLabel() const { return m_reward; }
    CShadowLabel* GetPrestigeLabel() const { return m_prestige; }
    kengine::Node* GetMember(const std::string& name) const;

private:
    std::string m_positionText;
    bool m_available = false;
    bool m_highlighted = false;
    kengine::Node* m_prizeNode = nullptr;
    kengine::Node* m_noPrizeNode = nullptr;
    kengine::Node* m_highlight = nullptr;
    kengine::Node* m_highlightNoPrize = nullptr;
    kengine::Node* m_iconNode = nullptr;
    kengine::Node* m_prestigeIconNode = nullptr;
    kengine::Node* m_stars = nullptr;
    CShadowLabel* m_reward = nullptr;
    CShadowLabel* m_prestige = nullptr;
    CShadowLabel* m_position = nullptr;
};

// The screen for a single event. The Init helpers below take no parameters and so depend on
// members, above all m_event, which has to be set before they run.
class CEventInfo : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "eventosInfo";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/eventosInfo.ccbi";

    class EIInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Unlike the constructor of TEventListInfo this one is not explicit, so a CEventData
        // pointer alone converts to a record, with list left null. Without arguments both pointers
        // are null.
        EIInitInfo(CEventData* event = nullptr, CEventList* list = nullptr) : event(event), list(list) {}
        CEventData* event = nullptr;
        CEventList* list = nullptr;
    };

    // Takes the same two values as EIInitInfo. CLevelUpPopup::Open shows the pattern for such
    // functions: fill a record, then hand it to OpenLayer.
    static CEventInfo* Open(CEventData* event, CEventList* list);

    ~CEventInfo() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void OnPopFinished() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    void InitEvent();
    void InitNormal();
    void InitRanked();
    void InitIncoming();
    void InitActive();
    void InitCompleted();
    void InitFinished();
    void SetAmount();
    // The target is a parameter because the screen has two reward lists, m_rankedRewards and
    // m_rewards.
    void FillRewardList(CVList* list);
    void OnEventModified(const CGameObjectData* data);
    void OnEnterBtn(kengine::Object* sender, unsigned int event);
    void OnCollect(kengine::Object* sender, unsigned int event);
    // Takes its outcome as a CVexaLatentObject, as OnEventCollected and OnFindRankingPosCB do.
    // Such a result comes in a call of its own, apart from the code that asked for it, so these
    // methods cannot count on the local state of the asking method and work from members.
    void OnConfirmCollect(CVexaLatentObject* result);
    void CollectPrize();
    void OnEventCollected(CVexaLatentObject* result);
    void OnFindRankingPosCB(CVexaLatentObject* result);
    // The row arrives as its base type. Code that needs data of a certain row class has to cast
    // and allow for the cast to fail.
    void OnSlotTouched(CBaseCCBSlot* slot);
    void onExit() override;

    CEventData* GetEvent() const { return m_event; }
    CVList* GetRules() const { return m_rules; }
    CTooltipResources* GetTooltip() const { return m_tooltip; }
    CVList* GetRankedRewards() const { return m_rankedRewards; }
    CVList* GetRewards() const { return m_rewards; }

private:
    bool _IsTeam() const;
    // One bool has to serve two buttons, m_collectBtn and m_collectRankedBtn, so a new collect
    // button would need handling here as well.
    void _EnableCollect(bool enabled);
    void _FillAssocRewardList(CVList* list);

    CEventData* m_event = nullptr;
    CEventList* m_list = nullptr;
    bool m_waitShown = false;
    bool m_linked = false;
    CShadowLabel* m_titleLbl = nullptr;
    CShadowLabel* m_textLbl = nullptr;
    CShadowLabel* m_rulesLbl = nullptr;
    CShadowLabel* m_rewardLbl = nullptr;
    CShadowLabel* m_starsNumLbl = nullptr;
    CShadowLabel* m_numLbl = nullptr;
    CShadowLabel* m_rankingLbl = nullptr;
    CShadowLabel* m_positionLbl = nullptr;
    CShadowLabel* m_counterLbl = nullptr;
    CShadowLabel* m_playerPositionLbl = nullptr;
    CShadowLabel* m_nickLbl = nullptr;
    CShadowLabel* m_teamLbl = nullptr;
    CShadowLabel* m_assocLbl = nullptr;
    CShadowLabel* m_counterNumLbl = nullptr;
    kengine::Node* m_iconNode = nullptr;
    kengine::Node* m_nodeBtn = nullptr;
    kengine::Node* m_node2Btn = nullptr;
    kengine::Node* m_competitionNode = nullptr;
    kengine::Node* m_rankedNode = nullptr;
    kengine::Node* m_blueNode = nullptr;
    kengine::Node* m_starsNode = nullptr;
    CProfileNode* m_shield = nullptr;
    CHeaderCompBack* m_headerBack = nullptr;
    kengine::Scale9Sprite* m_headerBackground = nullptr;
    CTimerComponent* m_timer = nullptr;
    CVList* m_rankedRewards = nullptr;
    CVList* m_rules = nullptr;
    CVList* m_rewards = nullptr;
    CCustomButton* m_collectBtn = nullptr;
    CCustomButton* m_collectRankedBtn = nullptr;
    CCustomButton* m_rankingBtn = nullptr;
    kengine::Node* m_nextEvent = nullptr;
    CShadowLabel* m_nextEventLbl = nullptr;
    CShadowLabel* m_timeLbl = nullptr;
    // Created on the first touch of a requirement row; removed on exit.
    CTooltipResources* m_tooltip = nullptr;
};

// The only screen here that is also tickable, which gives it Tick for work that depends on time.
// It rebuilds its rows from a ranking that is fetched, and it can show that ranking in three
// forms, each with its own Init helper.
class CRankingEventLayer : public CBaseCCBLayer, public ICityHeaderConfigurator, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "rankingEventos";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/rankingEventos.ccbi";

    class TRELInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The event is named by id, not by pointer as in EIInitInfo, and the string is copied into
        // the record. The layer must find the event itself, and an empty id is the default.
        TRELInitInfo(const std::string& id = "", bool insideAssoc = false) : eventID(id), insideAssoc(insideAssoc) {}
        std::string eventID;
        bool insideAssoc = false;
    };

    static CRankingEventLayer* Open(const std::string& eventID, bool insideAssoc);

    ~CRankingEventLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    // Ticks come repeatedly, so a reload started from here needs a brake. m_retryAt is that brake:
    // without it, a table that stays old could be requested again on tick after tick.
    void Tick() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;

    // Returns nothing, since the ranking is delivered to OnRankingFoundCB. A caller must not take
    // the list as filled when this returns; IsLoaded is the question to ask.
    void FindRanking();
    void OnRankingFoundCB(CVexaLatentObject* result);
    void InitNormalRanking();
    void InitAssocRanking();
    void InitInternalRanking();
    // The members' public profiles for the inside-association ranking.
    void OnGetProfilesReadyCB(CVexaLatentObject* result);
    void RefreshTime();

    bool IsLoaded() const { return m_loaded; }
    bool IsInsideAssoc() const { return m_insideAssoc; }
    CVList* GetList() const { return m_list; }
    int GetRows() const { return m_rows; }
    int GetLoads() const { return m_loads; }

private:
    // A member's look from his public profile.
    struct SMemberLook
    {
        std::string nick;
        std::string club;
        std::string profileId;
        // Held by value, so a look stays usable after the result object it was read from is gone.
        std::vector<Profile::TProfileItem> shield;
    };
    // A missing profile costs a member his nick but not his row, because the user id stands in for
    // it. An incomplete m_memberLooks is therefore a normal state here.
    void _FillMembers();

    // Kept beside m_event, so the event can be looked up again by id without relying on the old
    // pointer.
    std::string m_eventID;
    CEventData* m_event = nullptr;
    bool m_insideAssoc = false;
    bool m_loaded = false;
    bool m_waitShown = false;
    bool m_ticking = false;
    int m_rows = 0;
    int m_loads = 0;
    // The table's update stamp the last reload found; a reload that brings no newer table waits
    // a whole interval from then.
    int m_retryAt = 0;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_rankCaption = nullptr;
    CShadowLabel* m_userCaption = nullptr;
    CShadowLabel* m_counterCaption = nullptr;
    CShadowLabel* m_playerPosition = nullptr;
    CShadowLabel* m_playerName = nullptr;
    CShadowLabel* m_playerClub = nullptr;
    CShadowLabel* m_assocLbl = nullptr;
    CShadowLabel* m_playerCounter = nullptr;
    CShadowLabel* m_update = nullptr;
    CProfileNode* m_shield = nullptr;
    kengine::Node* m_prize = nullptr;
    kengine::Node* m_noPrize = nullptr;
    CVList* m_list = nullptr;
    // By user id; a member without a loaded profile shows his user id.
    std::map<std::string, SMemberLook> m_memberLooks;
};

// OpenPopup takes no arguments and the class declares no init record of its own, so the popup has
// to gather the events to list by itself.
class CEventsPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupEventos";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupEventos.ccbi";

    static CEventsPopup* OpenPopup();

    ~CEventsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnClose(kengine::Object* sender, unsigned int event);

    CVList* GetList() const { return m_list; }
    int GetRows() const { return m_rows; }

private:
    int m_rows = 0;
    CCustomButton* m_closeBtn = nullptr;
    kengine::Node* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CVList* m_list = nullptr;
    CShadowLabel* m_footer = nullptr;
};

class CCollectEventPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupRecompensa";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupRecompensa.ccbi";

    class TCEPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // explicit, so a bare event pointer is not silently turned into a record as it can be with
        // EIInitInfo. The default leaves event null, a case Init has to expect.
        explicit TCEPInitInfo(CEventData* event = nullptr) : event(event) {}
        CEventData* event = nullptr;
    };

    ~CCollectEventPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    TDisplayConfig GetDisplayConfig() const override;
    // The event comes as const here and in InitAssocEvent: filling the popup reads the event and
    // cannot change it through this pointer.
    void InitNormalEvent(const CEventData* event);
    void InitAssocEvent(const CEventData* event);
    void OnContinue(kengine::Object* sender, unsigned int event);

private:
    // A pooled popup still holds what the last event put into it, so it has to be reset before new
    // content goes in, or a part the new event does not fill would show the old reward.
    void _Clear();
    // m_layoutTexts holds bare strings without names, so its entry i can only be matched to node i
    // of this result. The order and number of the nodes must be the same when the texts are read
    // and when they are put back. Node is the common type because m_title is no CShadowLabel.
    std::vector<kengine::Node*> _Texts() const;

    // The labels' layout texts, read at the first Init: a pooled popup goes back to them.
    std::vector<std::string> m_layoutTexts;
    kengine::Node* m_title = nullptr;
    kengine::Node* m_icon = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_reward = nullptr;
    CNormalButton* m_btn = nullptr;
    CShadowLabel* m_pointsText = nullptr;
    CShadowLabel* m_pointsReward = nullptr;
};

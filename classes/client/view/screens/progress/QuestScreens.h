// The missions screen ("questLayer"): in missions mode the quest list (the recommended quest,
// the completed ones, the daily briefcase, then categories 1 to 9, three rows a group and the
// rest behind a show-more row); in events mode two tabs, the player's and the association's
// events lists (EventScreens.h). A quest row opens the quest info screen ("questInfo"): the
// quest's requisites list and rewards, and its collection, after which the day's last daily
// quest collected brings the daily box notice (DailyBonus.h).
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/gui/ExpandableSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

// Forward declarations are enough here because these types appear only as pointers, pointer
// parameters or vector elements that are pointers. Code that calls into one of them must include
// its own header.
class CCustomButton;
class CDailyQuestData;
class CFinishInfoReward;
class CHeaderCompBack;
class CHeaderCompTabs;
class CQuestData;
class CRequisitesList;
class CShadowLabel;
class CTabsContainer;
class CTimerComponent;
class CVList;

namespace kengine
{
class ControlButton;
class LayerGradient;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
} // namespace kengine

class CQuestList;

// The layer is also an ICityHeaderConfigurator, so GetHeaderDisplayConfig answers for the city
// header while the layout side comes through CBaseCCBLayer. Code holding one base pointer needs a
// cast to reach the other.
class CQuestEventTab : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "questLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questLayer.ccbi";

    class TQETInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The constructor's default makes a record built without arguments ask for missions mode.
        // It is explicit, so a bare int can't turn into a record by accident.
        explicit TQETInitInfo(int m = 0) : mode(m) {}
        // 0 missions, 1 events.
        int mode = 0;
    };

    static CQuestEventTab* Open(int mode);

    ~CQuestEventTab() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // THeaderDisplayInfo is nested in CHeaderCompMain and returned by value, and a nested type
    // can't be forward-declared. That is why HeaderCompMain.h is included instead of the class
    // being named in the list above.
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // The table ties node names in the layout to member pointers of this class. A field meant to
    // be filled from the layout needs its entry there, and renaming a node means changing the
    // entry with it.
    const TMemberTable* GetMemberTable() const override;

    void ShowTab(int index);
    int GetMode() const { return m_mode; }
    CQuestList* GetQuestList() const { return m_list; }

private:
    // The pointers start null, so GetQuestList gives null until a list has been set and callers
    // must allow for that.
    CTabsContainer* m_container = nullptr;
    CHeaderCompTabs* m_tabs = nullptr;
    CQuestList* m_list = nullptr;
    int m_mode = 0;
};

// The list is filled by one method per section, and the rows get a pointer back to it in their
// init records. That pointer is not owned by the rows, so the list has to outlive every use they
// make of it.
class CQuestList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "questList";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questList.ccbi";
    static constexpr int kRowsPerGroup = 3;

    ~CQuestList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void FillList(float delay);
    void FillRecomended();
    void FillCompleted();
    void FillDailyQuest();
    void FillActiveQuest();
    void AddQuestAmbit(int category, int headerType);
    // The vector is passed by const reference and holds plain pointers, so the rows made from it
    // point at the same CQuestData objects and not at copies.
    void FillCategory(int count, const std::vector<CQuestData*>& quests);
    // Rebuilds after a collection, else refreshes the quest rows in place.
    void Refresh();
    void OnQuestCollected(const CQuestData* quest);
    // The handlers take the base layer type, so code that needs an expandable row's own members
    // has to cast the argument first.
    void OnOpen(CBaseCCBLayer* row);
    void OnClose(CBaseCCBLayer* row);

    CVList* GetList() const { return m_list; }
    bool IsDailySlotOpen() const { return m_dailyOpen; }
    bool NeedsRebuild() const { return m_needsRebuild; }

private:
    // The float is named dt, an elapsed time, and should not be mistaken for the delay passed to
    // FillList.
    void _FillNow(float dt);

    CVList* m_list = nullptr;
    CShadowLabel* m_text = nullptr;
    bool m_dailyOpen = false;
    // Refresh has two outcomes, a full rebuild or an update of the rows in place, and this flag
    // starts on the side of the cheaper one.
    bool m_needsRebuild = false;
    CExpandableSlot* m_daily = nullptr;
    // The two link numbers must stay different, so that the link for opening and the link for
    // closing can be told apart.
    static constexpr int kOpenLink = 1;
    static constexpr int kCloseLink = 2;
};

class CQuestAmbitSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "questAmbitSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questAmbitSlot.ccbi";
    // The enum is unscoped and converts to int by itself, which lets the record and m_type hold
    // plain ints. Nothing in the type system stops a caller from passing a number outside 0 to 4.
    enum EType
    {
        ePurple = 0,
        eRed = 1,
        eBlue = 2,
        eGreen = 3,
        eBlueBW = 4
    };

    class QASInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // In type(type) the outer name is the member and the inner one the parameter. The
        // constructor has no default for it, so the member's own eBlue initialiser never takes
        // effect.
        QASInitInfo(const std::string& t, int type) : TSlotInitInfoBase(kCCBClassName), title(t), type(type) {}
        std::string title;
        int type = eBlue;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    int GetType() const { return m_type; }

private:
    CShadowLabel* m_title = nullptr;
    // There are four entries, with valid indexes 0 to 3. eBlueBW is 4 and so can't be used
    // directly as an index into this array.
    kengine::Node* m_bars[4] = {};
    int m_type = eBlue;
};

class CQuestSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "questSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questSlot.ccbi";
    // One row class serves three places in the list, and the mode in the init record says which.
    // The record takes it as a plain int with no default, so each creator has to choose.
    enum EMode
    {
        eCategoryRow = 0,
        eDailyRow = 1,
        eRecommendedRow = 2
    };

    class QSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // The quest and list are stored as bare pointers and the record never deletes them. Both
        // must still be alive when the slot reads them.
        QSInitInfo(CQuestData* q, CQuestList* l, int m) : TSlotInitInfoBase(kCCBClassName), quest(q), list(l), mode(m) {}
        CQuestData* quest = nullptr;
        CQuestList* list = nullptr;
        int mode = eCategoryRow;
    };

    void PreInitialize(const char* className) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void Refresh() override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Being static, this can be called without a slot. The sprite and the parent node both come
    // from the caller, so it can't depend on any slot's members.
    static kengine::ProgressTimer* CreateRadialProgressTimer(kengine::Sprite* sprite, kengine::Node* parent);

    CQuestData* GetQuest() const { return m_quest; }
    kengine::ProgressTimer* GetProgress() const { return m_progress; }

private:
    CQuestData* m_quest = nullptr;
    // This id sits beside the raw m_quest pointer and starts at -1, so -1 must be read as no quest
    // taken yet.
    int m_questDataId = -1;
    CQuestList* m_list = nullptr;
    int m_mode = eCategoryRow;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_name = nullptr;
    kengine::Node* m_pressed = nullptr;
    kengine::Node* m_completedShape = nullptr;
    kengine::Node* m_blueShape = nullptr;
    kengine::Node* m_completeIcon = nullptr;
    kengine::Node* m_arrow = nullptr;
    kengine::Node* m_recommendedIcon = nullptr;
    kengine::Sprite* m_circle = nullptr;
    kengine::Node* m_progressNode = nullptr;
    CShadowLabel* m_percent = nullptr;
    kengine::ProgressTimer* m_progress = nullptr;
};

// This row is an expandable slot with its own open state, and the text it shows comes ready-made
// in the init record.
class CCompactQuestSlot : public CExpandableSlot
{
public:
    static constexpr const char* kCCBClassName = "questSlotVerMas";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questSlotVerMas.ccbi";

    class SCQSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        // The text is copied into the record, so the caller's string may be destroyed right after.
        // The base record receives this slot's class name, which the nested class can see from the
        // enclosing scope.
        explicit SCQSInitInfo(const std::string& t) : TESlotInitInfo(kCCBClassName), text(t) {}
        std::string text;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void Open() override;
    // The hidden rows stay in the list in place of this row.
    void OnOpened(CBaseCCBSlot* panel) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_noSelect = nullptr;
    kengine::Node* m_select = nullptr;
};

class CRecomendedQuestSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "questSlotRecom";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questSlotRecom.ccbi";

    class RQSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Unlike the record of CQuestSlot this one carries no mode, because this row type has only
        // one use.
        RQSInitInfo(CQuestData* q, CQuestList* l) : TSlotInitInfoBase(kCCBClassName), quest(q), list(l) {}
        CQuestData* quest = nullptr;
        CQuestList* list = nullptr;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    CQuestData* GetQuest() const { return m_quest; }

private:
    CQuestData* m_quest = nullptr;
    int m_questDataId = -1;
    CQuestList* m_list = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_icon = nullptr;
};

// The heading is a slot type of its own and holds no quest pointer or touch handler, so code
// walking the list must not assume that every row has a quest.
class CRecomendedQuestSlotTitle : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "questSlotRecomTitulo";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questSlotRecomTitulo.ccbi";

    class RQSTInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit RQSTInitInfo(const std::string& t) : TSlotInitInfoBase(kCCBClassName), title(t) {}
        std::string title;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    CShadowLabel* m_title = nullptr;
};

// The daily briefcase: n/4 done, the countdown to the next set, the daily quests inside.
class CDailyQuestSlot : public CExpandableSlot
{
public:
    // The class name and the base name of the layout file differ for this slot. Neither can be
    // worked out from the other, so both constants have to be kept in step with the layout.
    static constexpr const char* kCCBClassName = "DailySlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questSlotMaletin.ccbi";
    // A count out of four has five possible values, 0 to 4, which matches the five entries of
    // m_steps.
    static constexpr int kSteps = 5;

    class SDQSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        SDQSInitInfo(const std::string& t, CDailyQuestData* d, CQuestList* l)
            : TESlotInitInfo(kCCBClassName), title(t), daily(d), list(l)
        {
            // clip is inherited from the base record, and a derived constructor can't name an
            // inherited member in its initialiser list. It is therefore set in the body, after the
            // base constructor has given it its own value.
            clip = true;
        }
        std::string title;
        CDailyQuestData* daily = nullptr;
        CQuestList* list = nullptr;
    };

    ~CDailyQuestSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    void Open() override;
    // The override must keep the bool parameter. Without it the method would only hide the base
    // version, and the override keyword would make that a compile error.
    void Close(bool clear) override;
    void SetCount(int count);
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    bool IsWaiting() const { return m_waiting; }
    int GetCount() const { return m_count; }
    CTimerComponent* GetTimer() const { return m_timer; }

private:
    CDailyQuestData* m_daily = nullptr;
    // Like the id in the quest rows, this starts at -1 and is kept apart from the raw m_daily
    // pointer, which the slot holds without a smart pointer.
    int m_dailyDataId = -1;
    CQuestList* m_list = nullptr;
    int m_count = 0;
    bool m_waiting = false;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_countLabel = nullptr;
    kengine::Node* m_steps[kSteps] = {};
    CTimerComponent* m_timer = nullptr;
    kengine::Node* m_plus = nullptr;
    kengine::Node* m_line = nullptr;
    kengine::Node* m_glow = nullptr;
    kengine::Node* m_line04 = nullptr;
    kengine::Node* m_circles[3] = {};
    kengine::Node* m_dayBack = nullptr;
    kengine::Node* m_black = nullptr;
};

class CDailyQuestTitleSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "questDayTitleSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questTituloSlot.ccbi";

    // This nested name hides the inherited TInitInfo inside the class. Init therefore has to spell
    // its parameter as CSceneLayer::TInitInfo, since the bare name would mean this record and the
    // method would no longer override anything.
    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit TInitInfo(const std::string& t) : TSlotInitInfoBase(kCCBClassName), text(t) {}
        std::string text;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;

private:
    CShadowLabel* m_text = nullptr;
};

class CQuestInfo : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "questInfo";
    static constexpr const char* kCCBFile = "common/resources/layout/quest/questInfo.ccbi";
    static constexpr int kTutorialQuest = 51119;
    static constexpr int kListTutorial = 56185;
    static constexpr int kPopupTutorial = 56186;

    class QIInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Every argument has a default, so the record can be built empty, with a null quest and
        // list. The constructor is not explicit, so a lone CQuestData pointer also converts to a
        // record. In popup(popup) the inner name is the parameter.
        QIInitInfo(CQuestData* q = nullptr, CQuestList* l = nullptr, bool popup = false) : quest(q), list(l), popup(popup)
        {
        }
        CQuestData* quest = nullptr;
        CQuestList* list = nullptr;
        bool popup = false;
    };

    static CQuestInfo* Open(CQuestData* quest, CQuestList* list, bool popup);

    ~CQuestInfo() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void OnPopBegin() override;
    void OnBeingPopped() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // The layout names its button handlers as strings, and this turns such a name into a member
    // function. Renaming a handler in the layout needs the same change here.
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    // It has the sender and event parameters of a control handler, which is the kind of function
    // onResolveCCBCCControlSelector gives back.
    void OnCollected(kengine::Object* sender, unsigned int event);
    void OnItemsRewarded(CVexaLatentObject* result);

    kengine::ControlButton* GetCollectButton() const { return m_collect; }
    CRequisitesList* GetRequisites() const { return m_requisites; }
    int GetQuestDefId() const { return m_questDefId; }

private:
    CQuestData* m_quest = nullptr;
    // The definition id and the data id are separate numbers, and both start at -1. GetQuestDefId
    // returns the first, so its result must not be used where a data id is wanted.
    int m_questDefId = -1;
    int m_questDataId = -1;
    CQuestList* m_list = nullptr;
    bool m_popup = false;
    // Leaves the scene, then brings the daily box notice when the day's set is collected.
    void _Leave();
    void _LeaveNow(float dt);

    // This is kept apart from m_leaving, which stands for a quest that is already collected and a
    // screen that only waits to be popped.
    bool m_collecting = false;
    // Collected: the screen pops as soon as it is on top again.
    bool m_leaving = false;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_desc = nullptr;
    kengine::Node* m_icon = nullptr;
    CRequisitesList* m_requisites = nullptr;
    CFinishInfoReward* m_rewards = nullptr;
    kengine::ControlButton* m_collect = nullptr;
    CHeaderCompBack* m_back = nullptr;
};

// The city's task bar ("tareasList"): a panel that slides up out of the footer with the running
// timed tasks of one category (0 city, 1 management, 2 team), each row with its time left, a
// progress bar and a speed-up button. It opens by itself on the category of a task started the
// normal way; the process button opens and closes it and three tabs switch category.
#pragma once

#include "system/core/VexaEvent.h"
#include "system/core/VexaTimeMgr.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include <string>

class CBuilding;
class CCustomButton;
class CGamePlayerData;
class CPowerupSpark;
class CScissorNode;
class CTaskData;
class CVList;

namespace kengine
{
class LabelTTF;
class Scale9Sprite;
} // namespace kengine

// One row: a running task, or the placeholder of an empty category.
class CProcessSlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "procesosSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/headerMainProcesosSlot.ccbi";
    // The limit given to Utils::TrimText for the task's progress text, before the time is added to
    // it.
    static constexpr unsigned kTitleLength = 50;

    // Carries the task from the list to the row's Init, which recognises this type by
    // dynamic_cast.
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // A null task asks for the placeholder row.
        explicit TSlotInitInfo(const CTaskData* task = nullptr) : TSlotInitInfoBase(kCCBClassName), task(task) {}
        const CTaskData* task = nullptr;
    };

    ~CProcessSlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;
    void InitButtons() override;
    void Tick() override;

    void FinishTask();
    void OnAccelPressed(kengine::Object* sender, unsigned int event);
    void OnModifiyPlayerData(const CGamePlayerData* data);

    const CTaskData* GetTask() const { return m_task; }
    // Null when there is no task or no city, or when the city finds no building for the task.
    CBuilding* GetBuilding() const { return m_building; }
    const std::string& GetTitle() const { return m_title; }
    std::string GetText() const;
    bool HasSpark() const { return m_spark != nullptr; }
    kengine::ControlButton* GetAccelButton() const { return m_accel; }
    kengine::Scale9Sprite* GetProgressBar() const { return m_bar; }

private:
    void AddSpark();
    void RemoveSpark();
    void StopTicking();

    // Not owned. It is kept after the task finishes, for the completed text, and cleared in End.
    const CTaskData* m_task = nullptr;
    CBuilding* m_building = nullptr;
    // The trimmed description, kept so that Tick only has to add the time.
    std::string m_title;
    // True while the row is registered with the game clock; StopTicking relies on it.
    bool m_ticking = false;
    // Retained by the row while set; RemoveSpark gives the reference back and clears it.
    CPowerupSpark* m_spark = nullptr;
    kengine::ControlButton* m_accel = nullptr;
    kengine::LabelTTF* m_text = nullptr;
    kengine::Node* m_barContainer = nullptr;
    kengine::Scale9Sprite* m_bar = nullptr;
    // Identifies the row's link to the player event, so that FinishTask can drop that one alone.
    static constexpr int kPlayerLink = 1;
};

// The bar holds the rows of one category at a time. It is either open or closed in m_open, which
// changes when a slide starts; the end of a closing slide is reported by OnClose.
class CCityTaskList : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "tareasList";
    static constexpr const char* kCCBFile = "common/resources/layout/components/tareasList.ccbi";
    // Panel distance per unit of time; closing runs at twice the opening speed.
    static constexpr float kOpenSpeed = 300.0f;
    static constexpr float kCloseSpeed = 600.0f;
    static constexpr float kEaseRate = 1.5f;

    // The values are indexes into m_tabs as well as the categories compared with a task
    // definition's GetTaskCat.
    enum ECategory
    {
        eCategoryCity = 0,
        eCategoryManagement = 1,
        eCategoryTeam = 2,
    };

    class SCTLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CCityTaskList() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    // Opens on the rows already in the list; use OpenCategory to change category first.
    void Open();
    void Close();
    // Closes when open.
    void CloseList();
    void OpenCategory(int category);
    void FillList();
    void ClearList();
    void EnableButtons(int category);
    // Slides the panel to y from wherever it is now. With closing set, OnClose follows at the end
    // of the slide.
    void Move(float y, bool closing);

    void OnProcessPressed(kengine::Object* sender, unsigned int event);
    void OnCityPressed(kengine::Object* sender, unsigned int event);
    void OnMgntPressed(kengine::Object* sender, unsigned int event);
    void OnTeamPressed(kengine::Object* sender, unsigned int event);
    void OnButton(int category);
    // Hides the list, then opens the waiting category if there is one. Init also calls it to start
    // out hidden, so the node may be null.
    void OnClose(kengine::Node* node);
    void OnTaskStart(const CTaskData* task);

    // The slide time from the panel's y to y.
    static float MoveTime(float fromY, float toY, bool closing);
    static int CategoryOf(const CTaskData* task);

    bool IsOpen() const { return m_open; }
    bool IsFilled() const { return m_filled; }
    int GetCategory() const { return m_category; }
    int GetWaitingCategory() const { return m_waitingCategory; }
    float GetClosedY() const { return m_closedY; }
    float GetMaxHeight() const { return m_maxHeight; }
    CVList* GetList() const { return m_list; }
    kengine::Node* GetPanel() const { return m_panel; }
    // Null for a category outside 0 to 2.
    CCustomButton* GetTab(int category) const;

private:
    kengine::Node* m_panel = nullptr;
    kengine::Node* m_bar = nullptr;
    CVList* m_list = nullptr;
    kengine::Node* m_processBtn = nullptr;
    CCustomButton* m_tabs[3] = {nullptr, nullptr, nullptr};
    CScissorNode* m_scissor = nullptr;
    // The list's height in the layout, read in Init; more rows than fit in it scroll.
    float m_maxHeight = 0.0f;
    // The panel's y in the layout, the base from which Open and update measure.
    float m_closedY = 0.0f;
    // The height of the visible rows, at most m_maxHeight; FillList sets it and Open adds it to
    // the slide.
    float m_listHeight = 0.0f;
    // True from the end of FillList until the rows are cleared, also when the only row is the
    // placeholder.
    bool m_filled = false;
    bool m_open = false;
    // The category the rows belong to. It outlives a close, so the process button reopens the same
    // one.
    int m_category = eCategoryManagement;
    // The category to open once the closing slide ends, or -1 for none.
    int m_waitingCategory = -1;
};

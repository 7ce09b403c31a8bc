// The mailbox screens: the tabbed screen the city footer's mail button opens ("mailMainLayer"),
// its inbox page ("mailInOutLayer", ten mails a page, an edit mode to tick, erase and mark read,
// page buttons) and the inbox row ("mailInboxSlot"). The data is the mailbox's
// (CMailMgrData); the screens change it only through the mail commands.
#pragma once

#include "logic/GameCmdMgr.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"

#include <string>
#include <vector>

class CCustomButton;
class CGenericScrollList;
class CHeaderCompBack;
class CHeaderCompTabs;
class CMailData;
class CMailInboxLayer;
class CMailMgrData;
class CShadowLabel;
class CTabsContainer;
class CVexaLatentObject;
class CWaitPopup;

namespace mailscreens
{
// Shows or hides a button and enables it alike.
void ShowButton(CCustomButton* button, bool shown);
// The logged user's mailbox, or null.
CMailMgrData* Mailbox();
// A mail command through the command manager (the shared failed result without one).
template <class T> CGameCommand::TResult* Run(const CGameCommand::TInitInfoBase& info)
{
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    return commands != nullptr ? commands->RunCommand<T>(info) : CGameCommand::TResult::FailedResult(-1);
}
// The wait popup and the running scene's input lock, taken once however often it is asked for.
class CWaitLock
{
public:
    ~CWaitLock() { Unlock(); }
    void Lock();
    void Unlock();
    bool IsLocked() const { return m_locked; }

private:
    bool m_locked = false;
};
} // namespace mailscreens

class CMailMainLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "mailMainLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/mailLayer.ccbi";

    class TMMInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    // Pushes the mailbox on the city scene; null when it cannot open.
    static CMailMainLayer* Open();

    ~CMailMainLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The inbox went into edit mode: the back bar leaves it.
    void OnEditLayer();
    void OnBack(CHeaderCompBack* bar = nullptr);

    CMailInboxLayer* GetInbox() const { return m_inbox; }
    CHeaderCompBack* GetBackBar() const { return m_back; }

private:
    CHeaderCompTabs* m_tabs = nullptr;
    CTabsContainer* m_container = nullptr;
    CHeaderCompBack* m_back = nullptr;
    CMailInboxLayer* m_inbox = nullptr;
    bool m_initialised = false;
};

class CMailInboxLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "mailInOutLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/mail.ccbi";
    static constexpr int kPageSize = 10;
    // A page read that keeps failing is asked again at most this many times.
    static constexpr int kMaxPageRetries = 3;

    class TInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        CMailMainLayer* mainLayer = nullptr;
    };

    // (n - 1) / 10 + 1 pages for n mails, 0 for none.
    static int PageCount(int mails) { return mails < 1 ? 0 : (mails - 1) / kPageSize + 1; }

    ~CMailInboxLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;

    void CountMailsAndRefreshPage();
    void ReloadPage();
    void RefreshVisualElements();
    void LockInput();
    void UnlockInput();
    void OnBack();
    void OnMailClosed() { ReloadPage(); }
    void OnMailDeleted() { CountMailsAndRefreshPage(); }
    // The row at a list position, or null.
    class CMailInboxSlot* GetMailSlot(int position) const;
    int GetSlotCount() const { return m_slotCount; }
    void OnSlotTouched(int pageIndex);
    void OnSlotSelected();
    void ToggleSelectAll();

    void OnClear(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnEdit(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnNew(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnFirst(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnPrevious(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnNext(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnLast(kengine::Object* sender = nullptr, unsigned int event = 0);

    int GetPageCount() const { return m_pageCount; }
    int GetCurrentPage() const { return m_currentPage; }
    bool IsEditing() const { return m_editing; }
    bool IsInputLocked() const { return m_wait.IsLocked(); }
    CGenericScrollList* GetList() const { return m_list; }

private:
    void _RefreshSlots();
    void _InitNormalBtns();
    void _InitEditBtns();
    void _InitNewMailButton();
    void _UpdatePageControls();
    void _SetButton(CCustomButton* button, const char* title,
                    void (CMailInboxLayer::*handler)(kengine::Object*, unsigned int));
    void _Delete(const std::vector<std::string>& ids, bool leaveEdit);
    std::vector<CMailInboxSlot*> _Rows() const;
    void OnMailsCountCB(CVexaLatentObject* latent);
    void OnPageReadCB(CVexaLatentObject* latent);
    void OnDeletedCB(CVexaLatentObject* latent);

    CMailMainLayer* m_mainLayer = nullptr;
    int m_pageCount = 1;
    int m_currentPage = 0;
    int m_slotCount = 0;
    bool m_slotsShifted = false;
    bool m_editing = false;
    bool m_selectAll = false;
    bool m_leaveEditOnDelete = false;
    int m_pageRetries = 0;
    mailscreens::CWaitLock m_wait;

    CCustomButton* m_clear = nullptr;
    CCustomButton* m_edit = nullptr;
    CCustomButton* m_new = nullptr;
    CCustomButton* m_pageButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_pageCovers[4] = {nullptr, nullptr, nullptr, nullptr};
    CShadowLabel* m_numMails = nullptr;
    CShadowLabel* m_pageText = nullptr;
    CShadowLabel* m_allText = nullptr;
    kengine::Node* m_box = nullptr;
    kengine::Node* m_tick = nullptr;
    CGenericScrollList* m_list = nullptr;
    bool m_initialised = false;
};

class CMailInboxSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "mailInboxSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/mailInboxSlot.ccbi";
    static constexpr float kEditShift = 30.0f;

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        CMailInboxLayer* inbox = nullptr;
        CMailData* mail = nullptr;
        int pageIndex = 0;
    };

    ~CMailInboxSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void OnTouch() override;

    void RefreshSlotIcon();
    void MoveRight();
    void MoveLeft();
    void Check(bool ticked);

    CMailData* GetMail() const { return m_mail; }
    int GetPageIndex() const { return m_pageIndex; }
    bool IsTicked() const { return m_ticked; }
    bool IsNormalMode() const { return m_normalMode; }

private:
    CMailData* m_mail = nullptr;
    int m_pageIndex = 0;
    CMailInboxLayer* m_inbox = nullptr;
    bool m_normalMode = true;
    bool m_ticked = false;
    CShadowLabel* m_subject = nullptr;
    CShadowLabel* m_from = nullptr;
    CShadowLabel* m_date = nullptr;
    kengine::Node* m_open = nullptr;
    kengine::Node* m_closed = nullptr;
    kengine::Node* m_arrow = nullptr;
    kengine::Node* m_tick = nullptr;
    kengine::Node* m_gift = nullptr;
    kengine::Node* m_giftOpen = nullptr;
    kengine::Node* m_game = nullptr;
    kengine::Node* m_gameOpen = nullptr;
    kengine::Node* m_checkbox = nullptr;
};

// What a mail shows as its subject and text: a player's as written, an operator mail's texts
// localised (they name text ids).
std::string MailShownText(const CMailData& mail, const std::string& text);

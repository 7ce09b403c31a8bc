// The members of an association, or its join requests, in pages of 25 rows by popularity
// ("rankingMiembros"). Administrators act on rows: requests are accepted or rejected; the
// president acts on anyone but himself, other administrators on plain members (promote, degrade,
// expel). Every result reloads the list.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include "data/ProfileInfo.h"
#include "system/core/VexaLatentObject.h"

#include <map>
#include <string>
#include <vector>

class CAssociationData;
class CCustomButton;
class CProfileNode;
class CShadowLabel;
class CSharedProfileData;
class CVList;

namespace kengine
{
class ControlButton;
}

// Holds the rows of all pages and the state of one pending action. That state is single: m_touched
// and m_action describe the last touched row, so popups and commands are meant to run one after
// another.
class CAssocMembersList : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "rankingMiembros";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/rankingMiembros.ccbi";
    // Changing it moves the page limits as well, since RefreshSlots derives the page count and
    // each page's range from it.
    static constexpr int kRowsPerPage = 25;

    class TAMLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The defaults allow a record without arguments, which means member mode. In the
        // initialisers the name in front is the field and the one in brackets the parameter.
        TAMLInitInfo(std::string assocId = std::string(), bool requests = false)
            : assocId(std::move(assocId)), requests(requests)
        {
        }
        std::string assocId;
        bool requests = false;
    };

    // One row: the profile, with its popularity and ranks.
    struct TRow
    {
        // Borrowed: the list never deletes it. Rows are built only from profiles that are not
        // null.
        const CSharedProfileData* profile = nullptr;
        // Worked out once when the row is made, so the sort order and the number shown agree.
        int popularity = 0;
    };

    static CAssocMembersList* Open(const std::string& assocId, bool requests);

    ~CAssocMembersList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    // Loads everything anew; for a mere change of page RefreshSlots is enough.
    void InitSlots();
    void InitLabels();
    void RefreshSlots();
    void UpdatePageBtns();
    // Called by a row with its index in the whole list, not in the page.
    void SlotTouched(int index);

    void OnFirst(kengine::Object* sender, unsigned int event);
    void OnPrevious(kengine::Object* sender, unsigned int event);
    void OnNext(kengine::Object* sender, unsigned int event);
    void OnLast(kengine::Object* sender, unsigned int event);

    int GetPage() const { return m_page; }
    int GetPageCount() const { return m_pageCount; }
    const std::vector<TRow>& GetRows() const { return m_rows; }
    CVList* GetList() const { return m_list; }
    CShadowLabel* GetPageLabel() const { return m_pageLabel; }
    // 0 is first, 1 previous, 2 next and 3 last; any other index gives null.
    kengine::ControlButton* GetPageButton(int index) const { return index >= 0 && index < 4 ? m_pageBtns[index] : nullptr; }
    bool IsRequestsMode() const { return m_requests; }

private:
    const CAssociationData* _Association() const;
    bool _IsAdmin(const std::string& userId) const;
    void OnLoadRequesters(CVexaLatentObject* result);
    void OnGetProfilesReadyCB(CVexaLatentObject* result);
    void OnConfirmRequest(CVexaLatentObject* result);
    void OnResolveRequestCB(CVexaLatentObject* result);
    void OnSelectMemberAction(CVexaLatentObject* result);
    void OnConfirmMemberAction(CVexaLatentObject* result);
    void DoMemberAction(int action);
    void OnMemberActionCB(CVexaLatentObject* result);
    // The row of m_touched, or null if that index no longer fits the rows.
    const CSharedProfileData* _Touched() const;

    std::string m_assocId;
    // Set in Init and unchanged afterwards; it selects the load, the captions and the popup for a
    // touch.
    bool m_requests = false;
    // Counts from 1 and survives a reload; RefreshSlots keeps it between 1 and m_pageCount.
    int m_page = 1;
    // Never below 1, even with no rows, so the label reads page 1 of 1.
    int m_pageCount = 1;
    // Index into m_rows, -1 before the first touch. Reloads do not reset it, so read it through
    // _Touched, which tests the range.
    int m_touched = -1;
    // The action chosen in the member popup, held while the warning popup is open.
    int m_action = -1;
    // Handed to each Wait and CloseWait call of this layer, so that End can close a popup left
    // open.
    bool m_waitShown = false;
    bool m_accepting = false;
    // Sorted by falling popularity and covering all pages; emptied at the start of each load.
    std::vector<TRow> m_rows;
    // Applicant user id -> his request record's id.
    std::map<std::string, std::string> m_requestIds;

    CShadowLabel* m_pageLabel = nullptr;
    CShadowLabel* m_rankCaption = nullptr;
    CShadowLabel* m_userCaption = nullptr;
    CShadowLabel* m_prestigeCaption = nullptr;
    kengine::ControlButton* m_pageBtns[4] = {nullptr, nullptr, nullptr, nullptr};
    // Same order as m_pageBtns; each is visible while its button is disabled.
    kengine::Node* m_pressedLook[4] = {nullptr, nullptr, nullptr, nullptr};
    CVList* m_list = nullptr;
};

// One row of the list. It shows the texts it is given and reports touches to the list that made
// it.
class CAssocMembersListSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "rankingMiembrosSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/ranking/rankingMiembrosSlot.ccbi";

    class TAMLInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TAMLInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string position;
        std::string userId;
        std::string userDataId;
        std::string nick;
        std::string clubName;
        std::string popularity;
        std::vector<Profile::TProfileItem> shield;
        CAssocMembersList* list = nullptr;
        // Place in the list's m_rows; the default -1 is refused by SlotTouched.
        int index = -1;
        // Both flags may be set together; the row then shows the president's rank.
        bool isAdmin = false;
        bool isPresident = false;
    };

    ~CAssocMembersListSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    int GetIndex() const { return m_index; }
    CShadowLabel* GetClubLabel() const { return m_club; }

private:
    // Not owned; null before Init and after End, when touches are ignored.
    CAssocMembersList* m_owner = nullptr;
    int m_index = -1;
    CProfileNode* m_profile = nullptr;
    CShadowLabel* m_nick = nullptr;
    CShadowLabel* m_club = nullptr;
    CShadowLabel* m_popularity = nullptr;
    CShadowLabel* m_position = nullptr;
};

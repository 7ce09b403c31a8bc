/*
 * Loads the profiles behind an association's members or join requests, sorts them by popularity
 * and shows them page by page, passing an administrator's choices on to the game commands.
 * Entering the scene starts a chain of awaited steps: the requests first in that mode, then the
 * shared profiles, then the sorted rows, from which pages are cut without loading again. A touched
 * row comes back as an index into those rows, and the popup and command callbacks find the member
 * through it. When a command chosen in a popup ends, the chain starts over, so the rows are
 * rebuilt rather than patched.
 */
#include "view/screens/social/AssocMembersList.h"

#include "data/AssocSupport.h"
#include "data/AssociationData.h"
#include "data/AssociationRequestData.h"
#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "logic/AssociationMgr.h"
#include "logic/ChampionshipMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/social/AssocPopups.h"
#include "view/screens/social/AssocScreens.h"

#include "kengine/ControlButton.h"

#include <algorithm>

namespace
{
// The order matters: the same index joins a button here, its look in kPressedLooks and its flag in
// UpdatePageBtns, where 0 and 1 go off on the first page and 2 and 3 on the last.
const char* const kPageButtons[4] = {"CCControlButtonIzqFin", "CCControlButtonIzq", "CCControlButtonDer",
                                     "CCControlButtonDerFin"};
const char* const kPressedLooks[4] = {"CCSpriteIzqFinPressed", "CCSpriteIzqPressed", "CCSpriteDerPressed",
                                      "CCSpriteDerFinPressed"};
} // namespace

// The record carries just the association's id and the mode; no data is requested until onEnter.
CAssocMembersList* CAssocMembersList::Open(const std::string& assocId, bool requests)
{
    return OpenLayer<CAssocMembersList>(TAMLInitInfo(assocId, requests));
}

CAssocMembersList::~CAssocMembersList()
{
    End();
}

// Ties the node names of the layout to the fields. The table is static, so one copy serves all
// instances and the returned pointer stays valid.
const CBaseCCBLayer::TMemberTable* CAssocMembersList::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelPagina", &CAssocMembersList::m_pageLabel),
        Member("rankingLbl", &CAssocMembersList::m_rankCaption),
        Member("usuarioClubLbl", &CAssocMembersList::m_userCaption),
        Member("prestigioLbl", &CAssocMembersList::m_prestigeCaption),
        Member(kPageButtons[0], &CAssocMembersList::m_pageBtns, 0),
        Member(kPageButtons[1], &CAssocMembersList::m_pageBtns, 1),
        Member(kPageButtons[2], &CAssocMembersList::m_pageBtns, 2),
        Member(kPageButtons[3], &CAssocMembersList::m_pageBtns, 3),
        Member(kPressedLooks[0], &CAssocMembersList::m_pressedLook, 0),
        Member(kPressedLooks[1], &CAssocMembersList::m_pressedLook, 1),
        Member(kPressedLooks[2], &CAssocMembersList::m_pressedLook, 2),
        Member(kPressedLooks[3], &CAssocMembersList::m_pressedLook, 3),
        Member("vlist", &CAssocMembersList::m_list),
    };
    return &kMembers;
}

// Turns the handler names written in the layout into methods. A null name is read as an empty one,
// since building a std::string from null is undefined, and a name that matches none of the four
// gives null.
kengine::SEL_ControlHandler CAssocMembersList::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    const std::string selector(name != nullptr ? name : "");
    if (selector == "onFirst")
        return static_cast<kengine::SEL_ControlHandler>(&CAssocMembersList::OnFirst);
    if (selector == "onPrevious")
        return static_cast<kengine::SEL_ControlHandler>(&CAssocMembersList::OnPrevious);
    if (selector == "onNext")
        return static_cast<kengine::SEL_ControlHandler>(&CAssocMembersList::OnNext);
    if (selector == "onLast")
        return static_cast<kengine::SEL_ControlHandler>(&CAssocMembersList::OnLast);
    return nullptr;
}

// Resets the state and prepares the list component, but loads nothing; the rows come with onEnter.
bool CAssocMembersList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type fails the cast and leaves the layer in member mode.
    const auto* record = dynamic_cast<const TAMLInitInfo*>(&info);
    m_requests = record != nullptr && record->requests;
    m_assocId = record != nullptr ? record->assocId : std::string();
    m_page = 1;
    m_pageCount = 1;
    // -1 lies outside any row range, so _Touched gives null until a row is touched.
    m_touched = -1;
    m_action = -1;
    m_waitShown = false;
    m_rows.clear();
    m_requestIds.clear();
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        InitComponent(m_list, list);
    }
    return IsInitialised();
}

// The destructor calls this too, so it must do nothing on a layer that is not initialised.
void CAssocMembersList::End()
{
    if (!IsInitialised())
        return;
    // A load or command may still be running here; its callback would normally close the wait
    // popup, so the layer closes it before it goes.
    assocscreens::CloseWait(m_waitShown);
    m_rows.clear();
    m_requestIds.clear();
    CBaseCCBLayer::End();
}

// Each entry into the scene reloads the rows. The buttons are set at once from the current page
// numbers, and RefreshSlots sets them again when the profiles arrive.
void CAssocMembersList::onEnter()
{
    CBaseCCBLayer::onEnter();
    InitSlots();
    UpdatePageBtns();
    InitLabels();
}

CSceneLayer::TDisplayConfig CAssocMembersList::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

CHeaderCompMain::THeaderDisplayInfo CAssocMembersList::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Context(
        Localized(m_requests ? "##IDS_ASSOCIATION_REQUESTS_INFO##" : "##IDS_ASSOCIATION_MEMBERS_INFO##"),
        Localized("##IDS_WTT_ASOCIACION##"));
}

// The first column's caption depends on the mode; the other two are the same for members and
// applicants.
void CAssocMembersList::InitLabels()
{
    SetLocalizedText(m_rankCaption, m_requests ? "##IDS_PROFILE_SHIELD##" : "##IDS_RANK_TABLE_RANK##");
    SetLocalizedText(m_userCaption, "##IDS_RANK_USER_ASSOCIATION##");
    SetLocalizedText(m_prestigeCaption, "##IDS_RES_PUNTOPRESTIGIO_ABV##");
}

// Looks the association up by id on each call instead of keeping a pointer, because the callbacks
// run later and the manager's data may have changed by then. Null when there is no manager or no
// such association, so callers must check.
const CAssociationData* CAssocMembersList::_Association() const
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr ? associations->GetAssocData(m_assocId) : nullptr;
}

// An association that cannot be found counts as having no administrators.
bool CAssocMembersList::_IsAdmin(const std::string& userId) const
{
    const CAssociationData* association = _Association();
    return association != nullptr && association->IsAdmin(userId);
}

// Starts a full reload: empties the list and both containers, opens the wait popup and awaits the
// first load of the current mode. The page number is kept, so after a successful command the user
// returns to the same page if it still exists.
void CAssocMembersList::InitSlots()
{
    if (m_list != nullptr)
        m_list->Clear();
    m_requestIds.clear();
    m_rows.clear();
    assocscreens::Wait("##IDS_DUELS_LOADING_RIVAL##", m_waitShown);
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    CChampionshipMgr* championship = CChampionshipMgr::GetInstance();
    const CAssociationData* association = _Association();
    // Without this data no callback would follow to close the wait popup, so it is closed here,
    // and RefreshSlots draws an empty page 1 of 1.
    if (associations == nullptr || championship == nullptr || association == nullptr)
    {
        assocscreens::CloseWait(m_waitShown);
        RefreshSlots();
        return;
    }
    if (m_requests)
    {
        // Requests need two steps: the requests themselves, then the profiles of the users who
        // made them.
        Await(associations->LoadAssocRequests(), this, &CAssocMembersList::OnLoadRequesters);
        return;
    }
    // Members are known already, so their profiles are asked for directly. The map leads from user
    // id to the id of the user's data.
    CChampionshipLookups::TUsers members(association->GetMembers().begin(), association->GetMembers().end());
    Await(championship->GetMPSharedProfilesArray(members, false, false), this, &CAssocMembersList::OnGetProfilesReadyCB);
}

// Second step in requests mode: gathers the applicants and asks for their profiles. The
// association is looked up again, since its requests are read after the load.
void CAssocMembersList::OnLoadRequesters(CVexaLatentObject* result)
{
    const CAssociationData* association = _Association();
    CChampionshipMgr* championship = CChampionshipMgr::GetInstance();
    if (!result->IsSucceeded() || association == nullptr || championship == nullptr)
    {
        assocscreens::CloseWait(m_waitShown);
        RefreshSlots();
        return;
    }
    CChampionshipLookups::TUsers applicants;
    for (const CAssociationRequestData* request : association->GetRequests())
    {
        if (request == nullptr || request->GetUserID().empty())
            continue;
        // Both maps are keyed by user id, so if a user has two requests the later one wins in
        // both, and he gets one row.
        m_requestIds[request->GetUserID()] = request->GetId();
        applicants[request->GetUserID()] = request->GetUserDataID();
    }
    // With no applicants there is nothing to ask for; the wait popup is closed and an empty page
    // is drawn.
    if (applicants.empty())
    {
        assocscreens::CloseWait(m_waitShown);
        RefreshSlots();
        return;
    }
    Await(championship->GetMPSharedProfilesArray(applicants, false, true), this,
          &CAssocMembersList::OnGetProfilesReadyCB);
}

// Last step of both modes: turns the loaded profiles into sorted rows, draws them, then rejects
// applicants who have joined elsewhere.
void CAssocMembersList::OnGetProfilesReadyCB(CVexaLatentObject* result)
{
    auto* loaded = dynamic_cast<CChampionshipLookups::TListResult*>(result);
    // A failed load ends here with the list as InitSlots left it, empty. The null test comes first
    // because the cast also gives null for a null result.
    if (loaded == nullptr || !result->IsSucceeded())
    {
        assocscreens::CloseWait(m_waitShown);
        return;
    }
    // Users whose shared data names another association; they get no row. They are gathered first
    // and handled after the drawing.
    std::vector<std::string> elsewhere;
    for (const auto& entry : loaded->GetResult())
    {
        const CSharedProfileData* profile = entry.second.profile;
        const CMPBlackBoardData* board = entry.second.blackboard;
        // RefreshSlots and SlotTouched use a row's profile without a null test, so entries without
        // one must not become rows.
        if (profile == nullptr)
            continue;
        // A missing blackboard, or one that names no association, does not count against the user:
        // he keeps his row.
        if (board != nullptr && !board->GetAssocID().empty() && board->GetAssocID() != m_assocId)
        {
            elsewhere.push_back(entry.first);
            continue;
        }
        m_rows.push_back(TRow{profile, profile->CalcPopularity()});
    }
    // Highest popularity first. The sort is stable, so users with equal popularity keep the order
    // of the result.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const TRow& a, const TRow& b) { return a.popularity > b.popularity; });
    RefreshSlots();
    // An applicant who went to another association has his request rejected.
    for (const std::string& user : elsewhere)
    {
        auto request = m_requestIds.find(user);
        // In member mode m_requestIds is empty, so this skips everyone and no rejection is sent.
        if (request == m_requestIds.end())
            continue;
        CGameCmdResolveRequestAssoc::TInitInfo reject;
        reject.userID = user;
        reject.requestID = request->second;
        reject.accept = false;
        // Finds the profile again for its id, since only the user id was kept. There is a match,
        // because users without a profile never entered elsewhere.
        for (const auto& entry : loaded->GetResult())
            if (entry.first == user && entry.second.profile != nullptr)
                reject.userDataID = entry.second.profile->GetId();
        // Nobody awaits this command: its result neither reloads the list nor shows a message.
        assocscreens::Run<CGameCmdResolveRequestAssoc>(reject);
        // Must follow the command's set-up, which reads the request id through this iterator;
        // erasing makes it invalid.
        m_requestIds.erase(request);
    }
    assocscreens::CloseWait(m_waitShown);
}

// Redraws the current page from m_rows without loading anything. It also brings m_page back into
// range, so callers may change the rows or the page first and leave the limits to this method.
void CAssocMembersList::RefreshSlots()
{
    if (m_list != nullptr)
        m_list->Clear();
    const int rows = static_cast<int>(m_rows.size());
    // Rounds up: 25 rows give 49 / 25 = 1 page, 26 give 50 / 25 = 2. No rows would give 24 / 25 =
    // 0, so the count is held at 1 or more.
    m_pageCount = std::max(1, (rows + kRowsPerPage - 1) / kRowsPerPage);
    // After a reload the old page may be gone: on page 3 with 51 rows, losing one leaves 50 rows
    // and 2 pages, so page 2 is shown.
    m_page = std::min(std::max(m_page, 1), m_pageCount);
    const CAssociationData* association = _Association();
    std::vector<CAssocMembersListSlot::TAMLInitInfo> page;
    if (m_list != nullptr)
        for (int index = (m_page - 1) * kRowsPerPage; index < std::min(rows, m_page * kRowsPerPage); ++index)
        {
            const CSharedProfileData* profile = m_rows[index].profile;
            CAssocMembersListSlot::TAMLInitInfo row;
            // The shown position counts through all pages from 1: the first row of page 2 has
            // index 25 and shows 26.
            row.position = std::to_string(index + 1);
            row.userId = profile->GetUserID();
            row.userDataId = profile->GetId();
            row.nick = profile->GetNick();
            row.clubName = profile->GetProfileInfo().teamName;
            row.shield = profile->GetProfileInfo().shieldItems;
            row.list = this;
            // The index is into the whole of m_rows, not the page, as SlotTouched expects it.
            row.index = index;
            // Ranks are read from the association at each redraw and are not stored in m_rows;
            // without an association no rank is shown.
            row.isAdmin = association != nullptr && association->IsAdmin(row.userId);
            row.isPresident = association != nullptr && association->IsPresident(row.userId);
            row.popularity = std::to_string(m_rows[index].popularity);
            page.push_back(row);
        }
    assocscreens::AddInOrder(m_list, page);
    UpdatePageBtns();
}

// Needs m_page and m_pageCount to be settled, which is why RefreshSlots calls it last.
void CAssocMembersList::UpdatePageBtns()
{
    const bool first = m_page == 1;
    const bool last = m_page == m_pageCount;
    // On page 1 of 1 both flags are true and all four buttons go off; on page 2 of 3 all four are
    // on.
    const bool enabled[4] = {!first, !first, !last, !last};
    for (int i = 0; i < 4; ++i)
    {
        if (m_pageBtns[i] != nullptr)
            m_pageBtns[i]->setEnabled(enabled[i]);
        // The pressed look stands in for the disabled state, so it shows exactly when its button
        // is off.
        Show(m_pressedLook[i], !enabled[i]);
    }
    SetLocalizedText(m_pageLabel, "##IDS_MAIL_ORDER##", {std::to_string(m_page), std::to_string(m_pageCount)});
}

void CAssocMembersList::OnFirst(kengine::Object*, unsigned int)
{
    m_page = 1;
    RefreshSlots();
}

void CAssocMembersList::OnPrevious(kengine::Object*, unsigned int)
{
    // On the first page the number stays at 1 and the same page is drawn again.
    if (m_page > 1)
        --m_page;
    RefreshSlots();
}

void CAssocMembersList::OnNext(kengine::Object*, unsigned int)
{
    // The limit is the count from the last RefreshSlots, which tests the range once more.
    if (m_page < m_pageCount)
        ++m_page;
    RefreshSlots();
}

void CAssocMembersList::OnLast(kengine::Object*, unsigned int)
{
    m_page = m_pageCount;
    RefreshSlots();
}

// The profile of the last touched row. Null if no row was touched, or if the rows have since been
// cleared or become too few for the index, so callbacks must test it.
const CSharedProfileData* CAssocMembersList::_Touched() const
{
    return m_touched >= 0 && m_touched < static_cast<int>(m_rows.size()) ? m_rows[m_touched].profile : nullptr;
}

// Decides what the logged-in user may do with a row and opens the matching popup: accept or reject
// for a request, the three member actions otherwise.
void CAssocMembersList::SlotTouched(int index)
{
    const CAssociationData* association = _Association();
    const std::string me = assocscreens::LoggedUser();
    // Touches by users who are not administrators are ignored in both modes. This runs before the
    // president test, so a president too must pass IsAdmin. A row without a valid index stops here
    // as well.
    if (association == nullptr || !association->IsAdmin(me) || index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    // Set before the popup opens, because its callback gets only the answer and finds the member
    // through _Touched.
    m_touched = index;
    const CSharedProfileData* member = _Touched();
    if (m_requests)
    {
        CConfirmationPopup::TBPInitInfo confirm;
        confirm.title = member->GetNick();
        confirm.text = Localized("##IDS_ASSOCIATION_MEMBER_ADMIN##");
        confirm.acceptText = Localized("##IDS_BT_ACCEPT##");
        confirm.cancelText = Localized("##IDS_ASSOCIATION_REJECT_BT##");
        confirm.showCloseButton = true;
        Await(CConfirmationPopup::AddPopUp(confirm), this, &CAssocMembersList::OnConfirmRequest);
        return;
    }
    const std::string& user = member->GetUserID();
    // The president's rights are wider, so the two cases are told apart before the member's own
    // rank is tested.
    const bool president = association->IsPresident(me);
    // The president acts on anyone but himself; another administrator on plain members only.
    if ((president && user == me) || (!president && association->IsAdmin(user)))
        return;
    CMembersAssocPopup::TBPInitInfo actions;
    actions.title = member->GetNick();
    actions.text = Localized("##IDS_ASSOCIATION_MEMBER_ADMIN##");
    actions.firstButtonText = "##IDS_ASSOCIATION_PROMOTE_BT##";
    actions.secondButtonText = "##IDS_ASSOCIATION_DEGRADE_BT##";
    actions.thirdButtonText = "##IDS_ASSOCIATION_KICKOUT_BT##";
    actions.showClose = true;
    // Degrading needs a president and a member who is an administrator. Another administrator gets
    // this far only with plain members, so for him the button is off.
    actions.secondEnabled = president && association->IsAdmin(user);
    Await(CMembersAssocPopup::AddPopUp(actions), this, &CAssocMembersList::OnSelectMemberAction);
}

// Sends the answer of the request popup to the command. Both answers send one: true accepts the
// applicant, false rejects him.
void CAssocMembersList::OnConfirmRequest(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    const CSharedProfileData* member = _Touched();
    const CAssociationData* association = _Association();
    // By now a reload may have cleared the rows or the association may be gone, so everything is
    // tested again before use.
    if (answer == nullptr || !result->IsSucceeded() || member == nullptr || association == nullptr)
        return;
    // Only accepting is held to the member limit. With a limit of 30, say, 29 members still let
    // one in and 30 do not, while a rejection goes through either way.
    const bool accept = answer->GetResult();
    // A full association takes nobody: refused before any command.
    if (accept && static_cast<int>(association->GetMembers().size()) >= AssocParams().maxMembers)
    {
        assocscreens::Attention("##IDS_WTT_INFO##", "##IDS_ASSOCIATION_MEMBERS_LIMIT##");
        return;
    }
    assocscreens::Wait("##IDS_DUELS_LOADING_RIVAL##", m_waitShown);
    CGameCmdResolveRequestAssoc::TInitInfo resolve;
    resolve.userID = member->GetUserID();
    resolve.userDataID = member->GetId();
    // The command needs the id of the request as well as the user; OnLoadRequesters stored it
    // under the user id.
    auto request = m_requestIds.find(member->GetUserID());
    resolve.requestID = request != m_requestIds.end() ? request->second : std::string();
    resolve.accept = accept;
    // Kept for OnResolveRequestCB, whose result does not tell which answer was sent; there it
    // serves the log line.
    m_accepting = accept;
    Await(assocscreens::Run<CGameCmdResolveRequestAssoc>(resolve), this, &CAssocMembersList::OnResolveRequestCB);
}

void CAssocMembersList::OnResolveRequestCB(CVexaLatentObject* result)
{
    // Closed before InitSlots, which opens the wait popup again for its own load.
    assocscreens::CloseWait(m_waitShown);
    // Must be read before InitSlots clears m_rows; afterwards _Touched would give null and the log
    // line would be lost.
    const CSharedProfileData* member = _Touched();
    if (result->IsSucceeded() && member != nullptr)
        VexaLogger("INFO", "CAssocMembersList: request of %s %s", member->GetUserID().c_str(),
                   m_accepting ? "accepted" : "rejected");
    // Reloads after failure too, since a refusal can mean that the rows shown are out of date.
    InitSlots();
    if (result->IsSucceeded())
        return;
    // The member limit can still be reported here although OnConfirmRequest tested it, as others
    // may have joined meanwhile. Codes not listed reload the list without a message.
    switch (result->GetErrorCode())
    {
    case 1001:
        assocscreens::Attention("##IDS_WTT_INFO##", "##IDS_ASSOCIATION_MEMBERS_LIMIT##");
        break;
    case 1002:
        assocscreens::Attention("##IDS_WTT_INFO##", "##IDS_ASSOCIATION_APPLICATION_LOST##");
        break;
    case 1003:
        assocscreens::Attention("##IDS_WTT_INFO##", "##IDS_ERROR_GARRAFAL##");
        break;
    default:
        break;
    }
}

// Runs the chosen action at once, except for promoting someone who is already an administrator,
// which asks first.
void CAssocMembersList::OnSelectMemberAction(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<int>*>(result);
    const CSharedProfileData* member = _Touched();
    if (answer == nullptr || !result->IsSucceeded() || member == nullptr)
        return;
    // Kept in a field because the warning popup's callback gets only yes or no and still has to
    // know the action.
    m_action = answer->GetResult();
    // Only the president can come here with an administrator: SlotTouched turns other
    // administrators away from such rows.
    if (m_action == CMembersAssocPopup::ePromote && _IsAdmin(member->GetUserID()))
    {
        CConfirmationPopup::TBPInitInfo confirm;
        confirm.title = Localized("##IDS_WARNING_HEADER##");
        confirm.text = Localized("##IDS_ADMIN_PROMOTED_WARNING##");
        // The accept button means going back and the cancel button going on, so the answer is read
        // the other way round in OnConfirmMemberAction.
        confirm.acceptText = Localized("##IDS_BT_BACK##");
        confirm.cancelText = Localized("##IDS_BT_CONTINUE##");
        Await(CConfirmationPopup::AddPopUp(confirm), this, &CAssocMembersList::OnConfirmMemberAction);
        return;
    }
    DoMemberAction(m_action);
}

void CAssocMembersList::OnConfirmMemberAction(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    // Going on is the cancel button ("continue").
    if (answer != nullptr && result->IsSucceeded() && !answer->GetResult())
        DoMemberAction(m_action);
}

// The popup's choice goes to the command unchanged, so the values of CMembersAssocPopup must be
// those the command expects.
void CAssocMembersList::DoMemberAction(int action)
{
    const CSharedProfileData* member = _Touched();
    if (member == nullptr)
        return;
    // Stays open until OnMemberActionCB closes it.
    assocscreens::Wait("##IDS_DUELS_LOADING_RIVAL##", m_waitShown);
    CGameCmdChangeMemberStatusAssoc::TInitInfo change;
    change.userID = member->GetUserID();
    change.userDataID = member->GetId();
    change.action = action;
    Await(assocscreens::Run<CGameCmdChangeMemberStatusAssoc>(change), this, &CAssocMembersList::OnMemberActionCB);
}

void CAssocMembersList::OnMemberActionCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    // As after a request, the list is reloaded whether the command succeeded or not, and any error
    // popup follows.
    InitSlots();
    if (result->IsSucceeded())
        return;
    // The same code means the member limit in OnResolveRequestCB: error codes belong to their
    // command and cannot share one table. Here other codes do get a general message.
    if (result->GetErrorCode() == 1001)
        assocscreens::Attention("##IDS_WTT_INFO##", "##IDS_ASSOCIATION_ADMINS_LIMIT##");
    else
        assocscreens::ShowError();
}

// ---------------------------------------------------------------- CAssocMembersListSlot

CAssocMembersListSlot::~CAssocMembersListSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CAssocMembersListSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("escudo", &CAssocMembersListSlot::m_profile, eSub),
        Member("usuarioLbl", &CAssocMembersListSlot::m_nick),
        Member("clubLbl", &CAssocMembersListSlot::m_club),
        Member("prestigioLbl", &CAssocMembersListSlot::m_popularity),
        Member("posicion", &CAssocMembersListSlot::m_position),
    };
    return &kMembers;
}

// Fills the row once from its record; later changes of rank or popularity appear because
// RefreshSlots builds new rows.
bool CAssocMembersListSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TAMLInitInfo*>(&info);
    // Stands in when the record is of another type: the row then has no owner and index -1, so
    // touches do nothing.
    const TAMLInitInfo defaults;
    const TAMLInitInfo& r = record != nullptr ? *record : defaults;
    if (m_profile != nullptr)
        InitComponent(m_profile,
                      CProfileNode::SPNInitInfo(false, r.userId, r.userDataId, CProfileMgr::CreateNode(r.shield)));
    SetText(m_nick, r.nick);
    if (m_nick != nullptr)
        m_nick->SetNoLink();
    std::string club = r.clubName;
    // The president is tested first, so one who is also an administrator shows the president's
    // rank alone. The rank follows the club name in brackets, as in "Club - (rank)".
    if (r.isPresident)
        club += " - (" + Localized("##IDS_ASSOCIATION_RANK_PRESI##") + ")";
    else if (r.isAdmin)
        club += " - (" + Localized("##IDS_ASSOCIATION_RANK_ADMIN##") + ")";
    SetText(m_club, club);
    SetText(m_position, r.position);
    SetText(m_popularity, r.popularity);
    m_owner = r.list;
    m_index = r.index;
    // Named for the host's scripts: the rows share one layout.
    setName("memberRow");
    return IsInitialised();
}

void CAssocMembersListSlot::End()
{
    if (!IsInitialised())
        return;
    // Cuts the link to the list, so that a touch arriving after the end is ignored.
    m_owner = nullptr;
    m_index = -1;
    CBaseCCBSlot::End();
}

// The row decides nothing itself; rights and mode are judged in SlotTouched, which also rejects an
// index out of range.
void CAssocMembersListSlot::OnTouch()
{
    if (m_owner != nullptr)
        m_owner->SlotTouched(m_index);
}

/*
 * Lets the player find, choose or create a favourite team, and reminds them to pick one. The list
 * counts the teams on the server, loads one page at a time and owns the records that its rows and
 * the choice popup point to. A touched row opens that popup, which asks the game player to change
 * team. The create screen checks the name, searches for its id, creates the record and then
 * chooses it. Requests answer later through Await, so controls are locked or a flag is set
 * meanwhile. Each popup class answers through one static result.
 */
#include "view/screens/profile/FavTeamScreens.h"

#include "data/FavoriteTeamData.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "logic/GamePlayer.h"
#include "logic/ProfileMgr.h"
#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"
#include "system/LocalizationMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ListPopUp.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/profile/ShieldEditor.h"

#include "kengine/ControlButton.h"

#include <cjson/cJSON.h>

namespace
{
// First, previous, next, last. The same index is used for the pressed sprites, for m_pageBtns and
// for the flags in _Pager, so the four must change order together.
const char* const kPageButtons[4] = {"CCControlButtonIzqFin", "CCControlButtonIzq", "CCControlButtonDer",
                                     "CCControlButtonDerFin"};
const char* const kPagePressed[4] = {"CCSpriteIzqFinPressed", "CCSpriteIzqPressed", "CCSpriteDerPressed",
                                     "CCSpriteDerFinPressed"};

// Casts a handler of any layer class to the engine's handler type. The cast drops the class, so
// the layer passed must be an object of the class that declares the handler.
template <class L, class H> CCustomButton::TCustomButtonInitInfo ButtonOf(L* layer, const char* title, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(layer, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

// Null while there is no data manager; the callers then return without sending a request.
CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}

// A missing player counts as owning none. A cost of 0 still passes the callers' test, since 0 < 0
// is false, while a cost of 1 leads to the shop.
int ChangeItems()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetItemAmount(profilescreens::kChangeItem) : 0;
}

bool HasFavTeam()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr && player->GetFavTeam() != nullptr;
}

void OpenChangeItemShop()
{
    CListPopUp::OpenShopItemList(CSceneLayer::Localized("##IDS_PROFILE_SHIELD##"), 2, 3, 2);
}

void ErrorPopup()
{
    CErrorPopup::TBPInitInfo popup;
    popup.text = CSceneLayer::Localized("##IDS_ERROR_GARRAFAL##");
    CErrorPopup::CreateAndAddPopUp(popup);
}

// Names no layer, so the caller relies on the order of the stack: whatever it wants closed has to
// be on top at that moment. Without a scene nothing happens.
void PopTop()
{
    if (CGameScene* scene = CBaseCCBLayer::OpeningScene())
        scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
}

// The first answer stands: a result that is no longer pending is left alone. The value goes in
// before the status, so whoever sees the success finds the value in place.
void Resolve(TVexaLatentResult<bool>& result, bool value)
{
    if (!result.IsPending())
        return;
    result.SetResult(value);
    result.SetStatus(eLatentSucceeded);
}

// Ends a wait that got no answer, such as a popup whose Init failed. A result already answered
// keeps its value, so this can be called on any close.
void FailPending(TVexaLatentResult<bool>& result)
{
    if (!result.IsPending())
        return;
    result.SetErrorCode(-1);
    result.SetStatus(eLatentFailed);
}
} // namespace

namespace favteams
{
// Rounds up: with a page size of 10, 21 teams give (21 + 9) / 10 = 3 pages. No teams still give 1
// page, so that page 0 counts as the last one and _Pager turns the forward buttons off.
int PageCount(int teams)
{
    return teams <= 0 ? 1 : (teams + kPageSize - 1) / kPageSize;
}

// The typed text is turned into id form first, because the query compares it with teamId and not
// with the name on show. LiteralPattern then makes the pattern from that id, limited by
// kMaxNameLength.
std::string SearchQuery(const std::string& text)
{
    VexaServer::TQueryBuilder query;
    VexaServer::TQueryBuilder::TSelector selector;
    selector._Add("$regex:",
                  VexaServer::TQueryBuilder::TValue(VexaServer::TQueryBuilder::LiteralPattern(
                      CFavoriteTeamData::GetIdFromTeamName(text), CCreateFavTeamLayer::kMaxNameLength)));
    query.Field("teamId", selector);
    return query.GetText();
}

// Gives the caller ownership of one record for each object in the array that loads. Elements that
// are not objects or do not load are skipped, and a reply that is not a JSON array gives an empty
// list.
std::vector<std::unique_ptr<CFavoriteTeamData>> ParseTeams(const std::string& reply)
{
    std::vector<std::unique_ptr<CFavoriteTeamData>> teams;
    cJSON* list = cJSON_Parse(reply.c_str());
    if (cJSON_IsArray(list))
    {
        for (cJSON* element = list->child; element != nullptr; element = element->next)
        {
            if (!cJSON_IsObject(element))
                continue;
            // The loader takes text, so each element is printed back to a string of its own. cJSON
            // allocates that string, and it has to be released with cJSON_free whether or not the
            // load worked.
            char* text = cJSON_PrintUnformatted(element);
            auto team = std::make_unique<CFavoriteTeamData>();
            if (text != nullptr && CVexaStorageMgr::LoadObjectFromText(*team, "TRANSIENT", text))
                teams.push_back(std::move(team));
            cJSON_free(text);
        }
    }
    // Frees the elements with the array, so none of them may be used after this. A null list from
    // a reply that did not parse is accepted.
    cJSON_Delete(list);
    return teams;
}
} // namespace favteams

// ---------------------------------------------------------------- CFavTeamListLayer

CFavTeamListLayer* CFavTeamListLayer::Open(bool fromReminder)
{
    TFLLInitInfo info;
    info.fromReminder = fromReminder;
    return OpenLayer<CFavTeamListLayer>(info);
}

// Destroying the records in m_teams needs the complete CFavoriteTeamData, which this file
// includes.
CFavTeamListLayer::CFavTeamListLayer() = default;

CFavTeamListLayer::~CFavTeamListLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFavTeamListLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = [] {
        TMemberTable members = {
            Member("search_lbl", &CFavTeamListLayer::m_searchCaption),
            Member("searchInput", &CFavTeamListLayer::m_searchInput, eSub),
            Member("buscarBtn2", &CFavTeamListLayer::m_searchBtn, eSub),
            Member("nodeBuscar", &CFavTeamListLayer::m_searchPanel),
            Member("nodeBuscarCrear", &CFavTeamListLayer::m_notFoundPanel),
            Member("buscarBtn", &CFavTeamListLayer::m_searchAgainBtn, eSub),
            Member("createTeamBtn", &CFavTeamListLayer::m_createBtn, eSub),
            Member("TeamList", &CFavTeamListLayer::m_list),
            Named("CCLabelPagina", TMember::eOptional),
            Member("headerBack", &CFavTeamListLayer::m_back, eSub),
        };
        for (std::size_t i = 0; i < 4; ++i)
        {
            members.push_back(Member(kPageButtons[i], &CFavTeamListLayer::m_pageBtns, i));
            members.push_back(Member(kPagePressed[i], &CFavTeamListLayer::m_pagePressed, i));
        }
        return members;
    }();
    return &kMembers;
}

// Connects the four pager buttons by the names the layout gives their actions. The other buttons
// of the screen do not pass here; Init gives them their handlers through ButtonOf. An unknown name
// gets null.
kengine::SEL_ControlHandler CFavTeamListLayer::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    const std::string key(name);
    if (key == "onFirst")
        return static_cast<kengine::SEL_ControlHandler>(&CFavTeamListLayer::OnFirst);
    if (key == "onPrevious")
        return static_cast<kengine::SEL_ControlHandler>(&CFavTeamListLayer::OnPrevious);
    if (key == "onNext")
        return static_cast<kengine::SEL_ControlHandler>(&CFavTeamListLayer::OnNext);
    if (key == "onLast")
        return static_cast<kengine::SEL_ControlHandler>(&CFavTeamListLayer::OnLast);
    return nullptr;
}

bool CFavTeamListLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TFLLInitInfo*>(&info);
    m_page = 0;
    m_pageCount = 0;
    m_fromReminder = record != nullptr && record->fromReminder;
    m_teams.clear();
    Show(m_searchPanel, true);
    Show(m_notFoundPanel, false);
    SetLocalizedText(m_searchCaption, "##IDS_FAVTEAM_POP_TEAMS##");
    if (m_createBtn != nullptr)
        InitComponent(m_createBtn, ButtonOf(this, "##IDS_FAVTEAM_CREATE_BTN##", &CFavTeamListLayer::OnCreate));
    if (m_searchAgainBtn != nullptr)
        InitComponent(m_searchAgainBtn, ButtonOf(this, "##IDS_FAVTEAM_SEARCH_AGAIN##", &CFavTeamListLayer::OnBackToSearch));
    if (m_searchBtn != nullptr)
        InitComponent(m_searchBtn, ButtonOf(this, "##IDS_FAVTEAM_SEARCH##", &CFavTeamListLayer::OnSearch));
    if (m_searchInput != nullptr)
    {
        CCCBTextInput::STIInitInfo input;
        input.maxLength = 20;
        input.charClass = 3;
        InitComponent(m_searchInput, input);
    }
    if (m_back != nullptr)
        InitComponent(m_back, CHeaderCompBack::THCBInitInfo());
    if (m_list != nullptr)
    {
        InitComponent(m_list, CGenericScrollList::TGLInitInfo());
        m_list->Clear();
    }
    // The pager stays off until a page has arrived, because m_pageCount is still 0. The count
    // starts the chain: OnGetFavTeamCount sets the number of pages and asks for page 0, and
    // OnGetTeamsCB fills the list.
    _Pager(false);
    GetFavTeamsCount();
    return IsInitialised();
}

void CFavTeamListLayer::End()
{
    if (!IsInitialised())
        return;
    // The rows hold plain pointers to the records in m_teams, so they go before the records do.
    if (m_list != nullptr)
        m_list->Clear();
    m_teams.clear();
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CFavTeamListLayer::GetDisplayConfig() const
{
    // From the reminder the profile pushed with it slides away under a list that stays put.
    TDisplayConfig config = TDisplayConfig::Screen();
    config.entryAnim = m_fromReminder ? eEntryAnimNone : eEntryAnimRight;
    config.slideBelow = m_fromReminder;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CFavTeamListLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_FAVTEAM_LIST_TITLE##"), Localized("##IDS_WTT_EDIT##"));
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

// Blocks the header's back button while a request is under way. It is a plain flag and not a
// counter: one unlock releases it, however many locks came before.
void CFavTeamListLayer::_LockBack(bool locked)
{
    if (m_back != nullptr)
        m_back->m_bBlocked = locked;
}

// Turns a pair of buttons off at its end of the range, and all four when enableAll is false. With
// 3 pages, page 0 disables first and previous, page 1 disables none, and page 2 disables next and
// last because 3 == 2 + 1. The pressed sprite is shown exactly for the disabled buttons.
void CFavTeamListLayer::_Pager(bool enableAll)
{
    const bool enabled[4] = {enableAll && m_page != 0, enableAll && m_page != 0, enableAll && m_pageCount != m_page + 1,
                             enableAll && m_pageCount != m_page + 1};
    for (int i = 0; i < 4; ++i)
    {
        if (m_pageBtns[i] != nullptr)
            m_pageBtns[i]->setEnabled(enabled[i]);
        Show(m_pagePressed[i], !enabled[i]);
    }
}

void CFavTeamListLayer::GetFavTeamsCount()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
        return;
    _LockBack(true);
    Await(storage->CountEntities("favTeamData", "{}"), this, &CFavTeamListLayer::OnGetFavTeamCount);
}

void CFavTeamListLayer::OnGetFavTeamCount(CVexaLatentObject* result)
{
    // Unlocks before the checks, so a failed count leaves the back button usable. On success
    // FillListWithCurrentPage locks it again for the next request; unlocking after that call would
    // cancel its lock.
    _LockBack(false);
    auto* counted = dynamic_cast<TVexaLatentResult<int>*>(result);
    if (counted == nullptr || !result->IsSucceeded())
    {
        VexaLogger("WARN", "CFavTeamListLayer: the teams could not be counted (%d)", result->GetErrorCode());
        return;
    }
    m_pageCount = favteams::PageCount(counted->GetResult());
    FillListWithCurrentPage();
}

// Asks the server for the page in m_page, most fans first. The pager is off until the answer
// comes, so a second tap cannot move m_page while a page is still loading.
void CFavTeamListLayer::FillListWithCurrentPage()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
        return;
    _Pager(false);
    _LockBack(true);
    Await(storage->FindEntities("favTeamData", "{}", m_page, favteams::kPageSize, "fans", "desc"), this,
          &CFavTeamListLayer::OnGetTeamsCB);
}

// Shares OnGetTeamsCB with the page load, so the matches replace the rows on show. Only the first
// page of matches is requested.
void CFavTeamListLayer::OnSearch(kengine::Object*, unsigned int)
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr || m_searchInput == nullptr)
        return;
    m_page = 0;
    _LockBack(true);
    Await(storage->FindEntities("favTeamData", favteams::SearchQuery(m_searchInput->GetString()), 0, favteams::kPageSize,
                                "fans", "desc"),
          this, &CFavTeamListLayer::OnGetTeamsCB);
}

void CFavTeamListLayer::OnGetTeamsCB(CVexaLatentObject* result)
{
    _Pager(true);
    _LockBack(false);
    const bool found = result->IsSucceeded();
    Show(m_notFoundPanel, !found);
    Show(m_searchPanel, found);
    if (found)
    {
        auto* reply = dynamic_cast<TVexaLatentResult<std::string>*>(result);
        // A success that carries no text gives an empty list instead of a null access.
        FillListWithTeams(reply != nullptr ? favteams::ParseTeams(reply->GetResult())
                                           : std::vector<std::unique_ptr<CFavoriteTeamData>>());
        VexaLogger("INFO", "CFavTeamListLayer: page %d of %d, %d teams", m_page + 1, m_pageCount, GetNumTeams());
        return;
    }
    // 204 is the HTTP status for no content and arrives here as a failure, though it only means
    // that nothing matched. It empties the list, while any other error leaves the earlier rows in
    // place.
    if (result->GetErrorCode() == 204)
    {
        FillListWithTeams({});
        VexaLogger("INFO", "CFavTeamListLayer: no team found");
        return;
    }
    VexaLogger("ERROR", "CFavTeamListLayer: the teams could not be read (%d)", result->GetErrorCode());
}

// The order matters: the rows are cleared while the old records still exist, then the new records
// are stored, and only then do rows take pointers to them. Moving the vector moves the unique_ptrs
// and not the records, so the pointers given to the rows hold until the next fill.
void CFavTeamListLayer::FillListWithTeams(std::vector<std::unique_ptr<CFavoriteTeamData>> teams)
{
    if (m_list != nullptr)
        m_list->Clear();
    m_teams = std::move(teams);
    for (const std::unique_ptr<CFavoriteTeamData>& team : m_teams)
    {
        CFavTeamSlot::TSlotInitInfo row;
        row.team = team.get();
        if (m_list != nullptr)
            m_list->AddElement(row, false);
    }
}

void CFavTeamListLayer::OnFirst(kengine::Object*, unsigned int)
{
    m_page = 0;
    FillListWithCurrentPage();
}

void CFavTeamListLayer::OnPrevious(kengine::Object*, unsigned int)
{
    m_page = m_page > 0 ? m_page - 1 : 0;
    FillListWithCurrentPage();
}

void CFavTeamListLayer::OnNext(kengine::Object*, unsigned int)
{
    // Stays on the last page: with 3 pages, page 2 fails 3 < 3 and is loaded again. An m_pageCount
    // of 0 keeps page 0.
    m_page = m_page + 1 < m_pageCount ? m_page + 1 : m_page;
    FillListWithCurrentPage();
}

void CFavTeamListLayer::OnLast(kengine::Object*, unsigned int)
{
    // Without a count the last page is taken as page 0, which avoids a negative page number.
    m_page = m_pageCount > 0 ? m_pageCount - 1 : 0;
    FillListWithCurrentPage();
}

// Swaps the panels and sends no request, so the list keeps the rows it has.
void CFavTeamListLayer::OnBackToSearch(kengine::Object*, unsigned int)
{
    Show(m_notFoundPanel, false);
    Show(m_searchPanel, true);
}

void CFavTeamListLayer::OnCreate(kengine::Object*, unsigned int)
{
    OpenLayer<CCreateFavTeamLayer>(CBaseCCBLayer::TCCBInitInfo());
}

// ---------------------------------------------------------------- CFavTeamSlot

CFavTeamSlot::~CFavTeamSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFavTeamSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("equipoFavLbl", &CFavTeamSlot::m_name),
        Member("fansLbl", &CFavTeamSlot::m_fans),
        Member("shieldNode", &CFavTeamSlot::m_shield),
    };
    return &kMembers;
}

bool CFavTeamSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_team = record != nullptr ? record->team : nullptr;
    // Drops the shield of an earlier Init; a second one would otherwise be drawn over it.
    if (m_shield != nullptr)
        m_shield->removeAllChildrenWithCleanup(true);
    if (m_team == nullptr)
        return IsInitialised();
    // A team's name as its creator wrote it.
    SetText(m_name, m_team->GetProfile().teamName);
    SetLocalizedText(m_fans, "##IDS_FAVTEAM_FANS##", {std::to_string(m_team->GetFans())});
    if (m_shield != nullptr)
        m_shield->addChild(CProfileMgr::CreateNode(m_team->GetProfile().shieldItems));
    setName("favTeamRow");
    return IsInitialised();
}

void CFavTeamSlot::OnTouch()
{
    if (m_team == nullptr)
        return;
    // The popup receives the list's own record by pointer and not a copy, so the record has to
    // outlive the popup.
    CFavTeamPopUp::TFTPInitInfo info;
    info.team = m_team;
    Await(CFavTeamPopUp::AddPopUp(info), this, &CFavTeamSlot::OnPlayerModifiedCB);
}

void CFavTeamSlot::OnPlayerModifiedCB(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    // A failed result or a false answer leaves the list open; closing needs both success and true.
    if (answer != nullptr && result->IsSucceeded() && answer->GetResult())
        PopTop();
}

// ---------------------------------------------------------------- CFavTeamPopUp

TVexaLatentResult<bool> CFavTeamPopUp::ms_inputLResult;

// Opens the popup and returns the result to wait on. That result is static and shared by the
// class, so a second call is refused while the first is pending. A caller never gets null: every
// refusal returns a result already marked as failed.
TVexaLatentResult<bool>* CFavTeamPopUp::AddPopUp(const TFTPInitInfo& info)
{
    // Kept apart from ms_inputLResult, so that refusing a call does not disturb the result an open
    // popup still has to answer.
    static TVexaLatentResult<bool> failed;
    failed.SetErrorCode(-1);
    failed.SetStatus(eLatentFailed);
    if (ms_inputLResult.IsPending())
        return &failed;
    CGameScene* scene = OpeningScene(eOnCurrentScene);
    CFavTeamPopUp* popup = scene != nullptr ? TakeLayer<CFavTeamPopUp>() : nullptr;
    if (popup == nullptr)
        return &failed;
    // Made pending only once a popup exists to answer it. Earlier, a missing scene would leave it
    // pending and block every later call.
    ms_inputLResult.Init();
    if (!popup->Init(info))
    {
        // No popup will answer now. Left pending, the result would make the test at the top refuse
        // all further calls.
        FailPending(ms_inputLResult);
        return &failed;
    }
    scene->PushLayer(popup);
    VexaLogger("INFO", "%s: opened on the current scene", kCCBClassName);
    return &ms_inputLResult;
}

CFavTeamPopUp::~CFavTeamPopUp()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFavTeamPopUp::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CFavTeamPopUp::m_title),
        Member("textLbl", &CFavTeamPopUp::m_text),
        Member("equipoFavLbl", &CFavTeamPopUp::m_name),
        Member("itemBtn", &CFavTeamPopUp::m_itemBtn, eSub),
        Member("aceptarBtn", &CFavTeamPopUp::m_acceptBtn, eSub),
        Member("cancelBtn", &CFavTeamPopUp::m_cancelBtn, eSub),
    };
    return &kMembers;
}

bool CFavTeamPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TFTPInitInfo*>(&info);
    m_team = record != nullptr ? record->team : nullptr;
    m_changing = false;
    SetLocalizedText(m_title, "##IDS_FAVTEAM_CHANGE_TITLE##");
    SetLocalizedText(m_text, "##IDS_FAVTEAM_CHANGE_TEXT##");
    SetText(m_name, m_team != nullptr ? m_team->GetProfile().teamName : std::string());
    if (m_itemBtn != nullptr)
        InitComponent(m_itemBtn, ButtonOf(this, "##IDS_BT_APPLY##", &CFavTeamPopUp::OnApply));
    if (m_acceptBtn != nullptr)
        InitComponent(m_acceptBtn, ButtonOf(this, "##IDS_BT_ACCEPT##", &CFavTeamPopUp::OnAccept));
    if (m_cancelBtn != nullptr)
        InitComponent(m_cancelBtn, ButtonOf(this, "##IDS_BT_CANCEL##", &CFavTeamPopUp::OnCancel));
    // The first choice is free; a change costs one change item.
    const bool hasTeam = HasFavTeam();
    Show(m_acceptBtn, !hasTeam);
    Show(m_itemBtn, hasTeam);
    return IsInitialised();
}

void CFavTeamPopUp::End()
{
    if (!IsInitialised())
        return;
    FailPending(ms_inputLResult);
    CBaseCCBLayer::End();
}

// Charges the cost in change items and sets the team in one request. A cost of 0 passes the item
// test even with no items; a cost of 1 with none opens the shop and leaves the popup as it is.
void CFavTeamPopUp::ChangeTeam(int cost)
{
    if (m_team == nullptr || m_changing)
        return;
    if (ChangeItems() < cost)
    {
        OpenChangeItemShop();
        return;
    }
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (player == nullptr)
        return;
    // Blocks a second tap from sending, and paying for, the change twice. It is set after the
    // player test because only OnPlayerModifiedCB clears it; set earlier, a missing player would
    // leave the popup blocked.
    m_changing = true;
    Await(player->ChangeFavTeam(m_team, cost), this, &CFavTeamPopUp::OnPlayerModifiedCB);
}

void CFavTeamPopUp::OnPlayerModifiedCB(CVexaLatentObject* result)
{
    m_changing = false;
    if (!result->IsSucceeded())
    {
        // The popup stays for another try.
        VexaLogger("WARN", "CFavTeamPopUp: the favourite team was not changed (%d)", result->GetErrorCode());
        ErrorPopup();
        return;
    }
    VexaLogger("INFO", "CFavTeamPopUp: team %s chosen", m_team != nullptr ? m_team->GetTeamId().c_str() : "");
    _Resolve(true);
}

void CFavTeamPopUp::OnCancel(kengine::Object*, unsigned int)
{
    _Resolve(false);
}

void CFavTeamPopUp::_Resolve(bool value)
{
    PopTop();
    Resolve(ms_inputLResult, value);
}

// ---------------------------------------------------------------- CFavTeamReminderPopUp

TVexaLatentResult<bool> CFavTeamReminderPopUp::ms_inputLResult;

// Takes the same steps as CFavTeamPopUp::AddPopUp but with a static result of its own, so a
// pending team popup does not stop the reminder.
TVexaLatentResult<bool>* CFavTeamReminderPopUp::AddPopUp()
{
    static TVexaLatentResult<bool> failed;
    failed.SetErrorCode(-1);
    failed.SetStatus(eLatentFailed);
    if (ms_inputLResult.IsPending())
        return &failed;
    CGameScene* scene = OpeningScene(eOnCurrentScene);
    CFavTeamReminderPopUp* popup = scene != nullptr ? TakeLayer<CFavTeamReminderPopUp>() : nullptr;
    if (popup == nullptr)
        return &failed;
    ms_inputLResult.Init();
    if (!popup->Init(CBaseCCBLayer::TCCBInitInfo()))
    {
        FailPending(ms_inputLResult);
        return &failed;
    }
    scene->PushLayer(popup);
    VexaLogger("INFO", "%s: opened on the current scene", kCCBClassName);
    return &ms_inputLResult;
}

CFavTeamReminderPopUp::~CFavTeamReminderPopUp()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CFavTeamReminderPopUp::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CFavTeamReminderPopUp::m_title),
        Member("textLbl", &CFavTeamReminderPopUp::m_text),
        Member("ahoraNoLbl", &CFavTeamReminderPopUp::m_notNow),
        Member("equipoFavBtn", &CFavTeamReminderPopUp::m_acceptBtn, eSub),
    };
    return &kMembers;
}

bool CFavTeamReminderPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    SetLocalizedText(m_title, "##IDS_FAVTEAM_REMINDER_TITLE##");
    SetLocalizedText(m_text, "##IDS_FAVTEAM_REMINDER_TEXT##");
    if (m_acceptBtn != nullptr)
        InitComponent(m_acceptBtn, ButtonOf(this, "##IDS_BT_ACCEPT##", &CFavTeamReminderPopUp::OnAccept));
    SetLocalizedText(m_notNow, "##IDS_NOT_NOW##");
    // This is a label and not a button, so the tap comes through the label's own event instead of
    // a ButtonOf handler.
    if (m_notNow != nullptr)
        Listen(m_notNow->GetEvent(), this, &CFavTeamReminderPopUp::OnCancel);
    return IsInitialised();
}

void CFavTeamReminderPopUp::End()
{
    if (!IsInitialised())
        return;
    // Closing the reminder without a choice still ends the caller's wait, as a failure. After
    // OnAccept or OnCancel the result is no longer pending and this does nothing.
    FailPending(ms_inputLResult);
    CBaseCCBLayer::End();
}

void CFavTeamReminderPopUp::_Resolve(bool value)
{
    // The answer goes in before the pop because End fails a result that is still pending; the
    // other order could turn the player's choice into a failure.
    Resolve(ms_inputLResult, value);
    PopTop();
}

void CFavTeamReminderPopUp::OnAccept(kengine::Object*, unsigned int)
{
    // The reminder has to leave first, since PopTop takes whatever is on top and would otherwise
    // close a screen opened here. The profile is opened next and the list over it, with the flag
    // that makes GetDisplayConfig skip the entry animation.
    _Resolve(true);
    CProfileTabs::Open(0);
    CFavTeamListLayer::Open(true);
}

void CFavTeamReminderPopUp::OnCancel(CBaseCCBLayer*)
{
    _Resolve(false);
}

// ---------------------------------------------------------------- CCreateFavTeamLayer

CCreateFavTeamLayer::CCreateFavTeamLayer() = default;

CCreateFavTeamLayer::~CCreateFavTeamLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCreateFavTeamLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("teamName", &CCreateFavTeamLayer::m_name, eSub),
        Member("escudoLbl", &CCreateFavTeamLayer::m_shieldCaption),
        Member("iconShield", &CCreateFavTeamLayer::m_iconShield),
        Member("escudoBtn", &CCreateFavTeamLayer::m_shieldBtn, eSub),
        Member("itemBtn", &CCreateFavTeamLayer::m_itemBtn, eSub),
        Member("createBtn", &CCreateFavTeamLayer::m_createBtn, eSub),
    };
    return &kMembers;
}

bool CCreateFavTeamLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_profile = Profile::TProfileInfo();
    // Forgets a team made in an earlier use of the screen; CreateFavTeamEntity would otherwise
    // choose that one instead of creating a new team.
    m_created.reset();
    m_cost = 0;
    if (m_name != nullptr)
    {
        CCCBTextInput::STIInitInfo input;
        input.maxLength = kMaxNameLength;
        input.charClass = 3;
        InitComponent(m_name, input);
    }
    SetLocalizedText(m_shieldCaption, "##IDS_EDIT_BADGE##");
    if (m_itemBtn != nullptr)
        InitComponent(m_itemBtn, ButtonOf(this, "##IDS_BT_APPLY##", &CCreateFavTeamLayer::OnApply));
    if (m_createBtn != nullptr)
        InitComponent(m_createBtn, ButtonOf(this, "##IDS_FAVTEAM_SAVE##", &CCreateFavTeamLayer::OnCreate));
    if (m_shieldBtn != nullptr)
        InitComponent(m_shieldBtn, ButtonOf(this, "", &CCreateFavTeamLayer::OnChangeShield));
    // With a team the creation is free; without one it costs a change item.
    const bool hasTeam = HasFavTeam();
    Show(m_createBtn, hasTeam);
    Show(m_itemBtn, !hasTeam);
    _EnableCreate(true);
    // Gives the new team a shield to start with, so the player may create it without opening the
    // editor. RefreshShieldNode must follow, as it draws what m_profile holds at that moment.
    if (const CProfileMgr* profiles = CProfileMgr::GetInstance())
        profiles->CreateRandomShield(m_profile.shieldItems, false);
    RefreshShieldNode();
    return IsInitialised();
}

void CCreateFavTeamLayer::End()
{
    if (!IsInitialised())
        return;
    m_created.reset();
    CBaseCCBLayer::End();
}

CHeaderCompMain::THeaderDisplayInfo CCreateFavTeamLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_FAVTEAM_CREATE_TITLE##"));
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

// Rebuilds the preview from m_profile. The old node is removed first so that shields do not pile
// up, and the new one is placed at the centre: a 100 by 80 holder puts it at (50, 40).
void CCreateFavTeamLayer::RefreshShieldNode()
{
    if (m_iconShield == nullptr)
        return;
    m_iconShield->removeAllChildrenWithCleanup(true);
    kengine::Node* shield = CProfileMgr::CreateNode(m_profile.shieldItems);
    const kengine::Size size = m_iconShield->getContentSize();
    shield->setPosition(kengine::Point(size.width / 2.0f, size.height / 2.0f));
    m_iconShield->addChild(shield);
}

void CCreateFavTeamLayer::OnChangeShield(kengine::Object*, unsigned int)
{
    CProfileEditShield::TProfileInfo shield;
    // The editor starts from the shield on show. Its changes reach m_profile only through
    // OnEditorClosed, so until that event the preview and the profile keep the old shield.
    shield.shield = m_profile.shieldItems;
    shield.standalone = true;
    shield.isAssociation = false;
    if (CProfileEditShield* editor = OpenLayer<CProfileEditShield>(shield))
        Listen(editor->m_shieldEdited, this, &CCreateFavTeamLayer::OnEditorClosed);
}

void CCreateFavTeamLayer::OnEditorClosed(CProfileEditShield* editor)
{
    if (editor != nullptr)
        OnShieldEdited(editor->GetShieldInfo());
}

void CCreateFavTeamLayer::OnShieldEdited(const std::vector<Profile::TProfileItem>& shield)
{
    m_profile.shieldItems = shield;
    RefreshShieldNode();
}

void CCreateFavTeamLayer::OnCreate(kengine::Object*, unsigned int)
{
    // Kept in a member because the cost is needed again several answers later, when the created
    // team is chosen.
    m_cost = 0;
    CreateFavTeamEntity();
}

void CCreateFavTeamLayer::OnApply(kengine::Object*, unsigned int)
{
    m_cost = 1;
    CreateFavTeamEntity();
}

std::string CCreateFavTeamLayer::_NameText() const
{
    return m_name != nullptr ? m_name->GetString() : std::string();
}

void CCreateFavTeamLayer::_Attention(const char* text)
{
    CAttentionPopup::TBPInitInfo popup;
    popup.title = Localized("##IDS_FAVTEAM_WARNING##");
    popup.text = Localized(text);
    CAttentionPopup::AddPopUp(popup);
}

// Switches both buttons, whichever of the two is visible. They go off when the requests start, and
// the failure answers turn them on again for another try.
void CCreateFavTeamLayer::_EnableCreate(bool enabled)
{
    if (m_createBtn != nullptr)
        m_createBtn->setEnabled(enabled);
    if (m_itemBtn != nullptr)
        m_itemBtn->setEnabled(enabled);
}

// Runs the local checks first, so an empty or offensive name or a lack of change items stops here
// without a request. Then the flow is a search for the same id, CreateTeam, and the choice of the
// new team, each step started by the answer to the one before.
void CCreateFavTeamLayer::CreateFavTeamEntity()
{
    std::string name = _NameText();
    // Tests the id and not the typed text, because the id is what the search for an existing team
    // compares.
    if (CFavoriteTeamData::GetIdFromTeamName(name).empty())
    {
        _Attention("##IDS_FAVTEAM_EMPTY_NAME##");
        return;
    }
    if (CLocalizationMgr::CheckProfanity(name, ""))
    {
        _Attention("##IDS_FAVTEAM_PROFANITY_NAME##");
        return;
    }
    // Checked before anything is created, so that no team is made on the server that the player
    // then cannot pay to choose.
    if (ChangeItems() < m_cost)
    {
        OpenChangeItemShop();
        return;
    }
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
        return;
    _EnableCreate(false);
    // Created before and not chosen then: it is chosen now, not made twice.
    if (m_created != nullptr && !m_created->GetId().empty())
    {
        if (CGamePlayer* player = CGamePlayer::GetInstance())
            Await(player->ChangeFavTeam(m_created.get(), m_cost), this, &CCreateFavTeamLayer::OnPlayerModifiedCB);
        return;
    }
    VexaServer::TQueryBuilder query;
    // Looks for the exact id, unlike the list's search, which matches a pattern. One match is
    // enough to refuse the name, so a handful of results will do.
    query._Add("teamId", VexaServer::TQueryBuilder::TValue(CFavoriteTeamData::GetIdFromTeamName(name)));
    Await(storage->FindEntities("favTeamData", query.GetText(), 0, 5, "fans", "desc"), this,
          &CCreateFavTeamLayer::OnGetTeamsCB);
}

// Three outcomes: a non-empty list means the id is taken, a failure other than 204 means it is
// unknown, and an empty list or a 204 leads on to CreateTeam. The first two turn the buttons on
// again.
void CCreateFavTeamLayer::OnGetTeamsCB(CVexaLatentObject* result)
{
    auto* reply = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    bool exists = false;
    if (reply != nullptr && result->IsSucceeded())
    {
        cJSON* list = cJSON_Parse(reply->GetResult().c_str());
        exists = cJSON_IsArray(list) && cJSON_GetArraySize(list) > 0;
        cJSON_Delete(list);
    }
    if (exists)
    {
        _Attention("##IDS_FAVTEAM_ALREADY_EXIST##");
        _EnableCreate(true);
        return;
    }
    if (result->IsFailed() && result->GetErrorCode() != 204)
    {
        // The search failed: whether the team exists is unknown, so nothing is created.
        VexaLogger("WARN", "CCreateFavTeamLayer: the team search failed (%d)", result->GetErrorCode());
        ErrorPopup();
        _EnableCreate(true);
        return;
    }
    CreateTeam();
}

void CCreateFavTeamLayer::CreateTeam()
{
    m_profile.teamName = _NameText();
    CFavoriteTeamData::FTInitInfo info;
    info.defID = -1;
    info.transient = false;
    info.teamName = m_profile.teamName;
    info.profile = m_profile;
    VexaServer::CVexaServer::SEntityPermissions permissions;
    permissions.m_read = {"ALL"};
    permissions.m_readWrite = {"ALL"};
    permissions.m_admin = {"ALL"};
    // The record lives in a member and not in a local because the creation answers later, and a
    // new try after a failed choice needs the same record.
    m_created = std::make_unique<CFavoriteTeamData>();
    Await(m_created->DoCreateEntity(info, &permissions), this, &CCreateFavTeamLayer::OnFavTeamCreatedCB);
}

void CCreateFavTeamLayer::OnFavTeamCreatedCB(CVexaLatentObject* result)
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (!result->IsSucceeded() || player == nullptr || m_created == nullptr)
    {
        VexaLogger("WARN", "CCreateFavTeamLayer: the team was not created (%d)", result->GetErrorCode());
        ErrorPopup();
        _EnableCreate(true);
        return;
    }
    // Creating and choosing are two separate requests. The team already exists on the server at
    // this point, whatever becomes of the second one.
    Await(player->ChangeFavTeam(m_created.get(), m_cost), this, &CCreateFavTeamLayer::OnPlayerModifiedCB);
}

void CCreateFavTeamLayer::OnPlayerModifiedCB(CVexaLatentObject* result)
{
    // The created team stays in m_created, so the next tap goes straight to ChangeFavTeam; a new
    // search would find this very team and report that the name is taken.
    if (!result->IsSucceeded())
    {
        VexaLogger("WARN", "CCreateFavTeamLayer: team %s created, not chosen (%d)", m_profile.teamName.c_str(),
                   result->GetErrorCode());
        ErrorPopup();
        _EnableCreate(true);
        return;
    }
    VexaLogger("INFO", "CCreateFavTeamLayer: team %s created and chosen",
               m_created != nullptr ? m_created->GetTeamId().c_str() : "");
    // This screen and the list under it.
    PopTop();
    PopTop();
}

/*
 * Shows the association office as one layer with several views, where m_mode decides which nodes
 * are visible, which data is loaded and what fills the shared list. Init only stores the mode and
 * marks the layer for a refresh; the view is built later, on entering or in OnBeingPopped. Views
 * that need data put up a wait popup and go on in callbacks, which close it and then fill the list
 * or show an error. Joining and searching open further instances of the layer, while a change in
 * the player's association switches an existing one between its two base views.
 */
#include "view/screens/social/MemberOffice.h"

#include "data/AssociationData.h"
#include "data/AssociationMgrData.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/TransferCardData.h"
#include "logic/AssociationMgr.h"
#include "logic/Building.h"
#include "logic/ChampionshipMgr.h"
#include "logic/City.h"
#include "logic/RankingMgr.h"
#include "logic/commands/GameCmdAssociation.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/social/AssocScreens.h"
#include "view/screens/social/AssociationSlots.h"
#include "view/screens/social/CreateAssocLayer.h"
#include "view/screens/social/TransferCardSlot.h"

namespace
{
CAssociationMgrData* AssocState()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr ? associations->GetAssociationMgrData() : nullptr;
}

// The cast to the general handler type is valid only because the office itself is the target the
// handler is called on. Do not pair the handler with another object.
CCustomButton::TCustomButtonInitInfo ButtonOf(CMemberOffice* office, const char* title,
                                              void (CMemberOffice::*handler)(kengine::Object*, unsigned int))
{
    return CCustomButton::TCustomButtonInitInfo(office, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

// The level of the city's first association office; 0 without one (no slot is unlocked).
int OfficeLevel()
{
    CCity* city = CCity::GetInstance();
    std::vector<CBuilding*> offices;
    if (city == nullptr || !city->FindBuildingsByType(CMemberOffice::kOfficeBuildingType, &offices) || offices.empty())
        return 0;
    const CBuildingData* data = offices.front()->GetBuildingData();
    return data != nullptr ? data->GetLevel() : 0;
}
} // namespace

// Without an association manager the player is treated as having no association.
CMemberOffice* CMemberOffice::OpenForPlayer()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return Open(associations != nullptr && associations->IsInAssociation() ? eMainMenu : eNoAssociation);
}

CMemberOffice* CMemberOffice::Open(int mode)
{
    return OpenLayer<CMemberOffice>(TMOInitInfo(mode));
}

CMemberOffice::~CMemberOffice()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CMemberOffice::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("definicionLbl", &CMemberOffice::m_definition),
        Member("lemaLbl", &CMemberOffice::m_motto),
        Member("unirseLbl", &CMemberOffice::m_joinText),
        Member("crearLbl", &CMemberOffice::m_createText),
        Member("nombreLbl", &CMemberOffice::m_name),
        Member("nodeAsociacion", &CMemberOffice::m_assocNode),
        Member("nodeUnirseCrear", &CMemberOffice::m_joinCreateNode),
        Member("nodeListSlots", &CMemberOffice::m_listNode),
        Member("botonera", &CMemberOffice::m_searchBar),
        Member("escudoAsociacion", &CMemberOffice::m_badge),
        Named("buscarAsociacion"),
        Named("buscarAsociacion1"),
        Member("unirseBtn", &CMemberOffice::m_joinBtn, eSub),
        Member("crearBtn", &CMemberOffice::m_createBtn, eSub),
        Member(" buscarBtn1", &CMemberOffice::m_toSearchBtn, eSub),
        Member("buscarBtn", &CMemberOffice::m_searchBtn, eSub),
        Member("list", &CMemberOffice::m_list),
        Member("textInput", &CMemberOffice::m_input, eSub),
        Member("headerBack", &CMemberOffice::m_header, eSub),
        Member("noCesionesLbl", &CMemberOffice::m_empty),
    };
    return &kMembers;
}

bool CMemberOffice::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TMOInitInfo*>(&info);
    // Set before SetViewMode, which looks at the old mode to decide whether to drop the building
    // listeners; a new start must not see a leftover mode there.
    m_mode = eNoAssociation;
    m_waitShown = false;
    m_mainLoads = 0;
    m_mainFailed = false;
    m_hirers.clear();
    SetViewMode(record != nullptr ? record->mode : eNoAssociation);
    // Defers building the view to onEnter, so no load starts while the layer is still being
    // initialised.
    m_refresh = true;
    if (m_header != nullptr)
        InitComponent(m_header, CHeaderCompBack::THCBInitInfo());
    // Listens for the player joining or leaving an association, also while another screen is in
    // front. Without association data the layer still opens but does not follow such changes.
    if (CAssociationMgrData* state = AssocState())
        Listen(state->m_events.ePlayerAssoc, this, &CMemberOffice::OnPlayerAssocUpdated);
    return IsInitialised();
}

// The layer can end in the middle of a load, so the wait popup is closed here, before the base
// tears the layer down.
void CMemberOffice::End()
{
    if (!IsInitialised())
        return;
    assocscreens::CloseWait(m_waitShown);
    assocscreens::ClearBadge(m_badge);
    m_hirers.clear();
    CBaseCCBLayer::End();
}

// The flag makes entry rebuild the view only when needed; entering again without a change keeps
// the list and sends no commands.
void CMemberOffice::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!m_refresh)
        return;
    // Cleared before the refresh, not after, so that a change reported while RefreshMode runs can
    // set it again without being lost.
    m_refresh = false;
    RefreshMode();
}

// Carries out a refresh that OnPlayerAssocUpdated asked for. If none is due, the main menu redraws
// just its badge from data already held, without loading.
void CMemberOffice::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    if (m_refresh)
    {
        m_refresh = false;
        RefreshMode();
    }
    else if (m_mode == eMainMenu)
        UpdateBadge();
}

CSceneLayer::TDisplayConfig CMemberOffice::GetDisplayConfig() const
{
    return TDisplayConfig::Screen();
}

// Starts from the association title with the footer shown. Both search modes replace the title and
// hide the footer; the loans mode changes only the title. The answer follows m_mode at the time of
// the call.
CHeaderCompMain::THeaderDisplayInfo CMemberOffice::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        CHeaderCompMain::THeaderDisplayInfo::Context(std::string(), Localized("##IDS_WTT_ASOCIACION##"));
    header.showFooter = true;
    if (m_mode == eSearchByName || m_mode == eRecommended)
    {
        header.title = Localized("##IDS_ASSOCIATION_JOIN_INFO##");
        header.showFooter = false;
    }
    else if (m_mode == eLoans)
        header.title = Localized("##IDS_ASSOCIATION_ASSIGNMENTS_LABEL##");
    return header;
}

// Changes the mode without redrawing; RefreshMode does that. The building listeners belong to the
// loans view and are dropped on leaving it, so that a building change cannot put loan rows into
// another view's list.
void CMemberOffice::SetViewMode(int mode)
{
    if (m_mode == eLoans)
        StopListening(kBuildingLinks);
    m_mode = mode;
}

void CMemberOffice::RefreshMode()
{
    switch (m_mode)
    {
    case eNoAssociation:
        InitNoAssociationMode();
        break;
    case eSearchByName:
    case eRecommended:
        InitSearchAssociation();
        break;
    case eMainMenu:
        InitMainMode();
        break;
    case eLoans:
        InitTransfersMode();
        break;
    default:
        break;
    }
}

// Only the two base views react: joining turns the no-association view into the main menu, and
// leaving turns it back. Search and loans views ignore the event. The redraw waits for the flag to
// be read, so a layer lying under the search screen has its new view ready when the player returns
// to it.
void CMemberOffice::OnPlayerAssocUpdated(const CGameObjectData* association)
{
    if (m_mode == eNoAssociation && association != nullptr)
        SetViewMode(eMainMenu);
    else if (m_mode == eMainMenu && association == nullptr)
        SetViewMode(eNoAssociation);
    else
        return;
    m_refresh = true;
}

// Without an association the badge is cleared, so the shield of one the player has left does not
// stay on screen.
void CMemberOffice::UpdateBadge()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    const CAssociationData* association = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    if (association != nullptr)
        assocscreens::SetBadge(m_badge, association->GetShield());
    else
        assocscreens::ClearBadge(m_badge);
}

// The touch mode is per view, so the list is initialised again when a list view is built: 3 for
// search and the main menu, 1 for loans.
void CMemberOffice::_InitList(int touchMode)
{
    if (m_list == nullptr)
        return;
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = touchMode;
    InitComponent(m_list, list);
}

void CMemberOffice::_Awaited(CVexaLatentObject* result, void (CMemberOffice::*handler)(CVexaLatentObject*))
{
    Await(result, this, handler);
}

// Like the other view builders, sets all seven shared nodes, including those it hides. One layer
// can change from one view to another, and a node left out would keep its state from the view
// before.
void CMemberOffice::InitNoAssociationMode()
{
    Show(m_joinCreateNode, true);
    Show(m_assocNode, false);
    Show(m_listNode, false);
    Show(m_searchBar, false);
    Show(m_header, false);
    Show(m_empty, false);
    Show(m_definition, true);
    SetLocalizedText(m_definition, "##IDS_ASSOCIATION_INFO##");
    SetLocalizedText(m_joinText, "##IDS_ASSOCIATION_PURPOSE##");
    SetLocalizedText(m_createText, "##IDS_ASSOCIATION_CREATE_PURPOSE##");
    if (m_joinBtn != nullptr)
        m_joinBtn->Init(CNormalButton::SBTInitInfo(
            ButtonOf(this, "##IDS_ASSOCIATION_JOIN_BUTTON##", &CMemberOffice::OnJoinBtnPressed)));
    if (m_createBtn != nullptr)
        m_createBtn->Init(CNormalButton::SBTInitInfo(
            ButtonOf(this, "##IDS_ASSOCIATION_CREATE_BUTTON##", &CMemberOffice::OnCreateBtnPressed)));
}

// Serves two modes. The recommended view asks for candidates at once and offers a button to the
// name search; the name search shows the input and its button, and sends nothing until that button
// is pressed.
void CMemberOffice::InitSearchAssociation()
{
    Show(m_joinCreateNode, false);
    Show(m_assocNode, false);
    Show(m_listNode, true);
    Show(m_searchBar, true);
    Show(m_definition, true);
    Show(m_empty, false);
    SetLocalizedText(m_definition, "##IDS_ASSOCIATION_PURPOSE##");
    Show(m_header, true);
    _InitList(3);
    if (m_mode == eRecommended)
    {
        if (m_toSearchBtn != nullptr)
        {
            m_toSearchBtn->Init(CNormalButton::SBTInitInfo(
                ButtonOf(this, "##IDS_ASSOCIATION_SEARCH_BUTTON##", &CMemberOffice::OnSearchBtnPressed)));
            m_toSearchBtn->setVisible(true);
        }
        Show(m_searchBtn, false);
        Show(m_input, false);
        assocscreens::Wait("##IDS_ASSOCIATION_CREATING##", m_waitShown);
        CGameCommand::TInitInfoBase command;
        _Awaited(assocscreens::Run<CGameCmdFindCandidatesAssoc>(command), &CMemberOffice::OnFoundCB);
        return;
    }
    if (m_searchBtn != nullptr)
    {
        m_searchBtn->Init(ButtonOf(this, "##IDS_DUELS_SEARCH_BTN##", &CMemberOffice::OnSearchByNameBtnPressed));
        m_searchBtn->setVisible(true);
    }
    if (m_input != nullptr)
    {
        CCCBTextInput::STIInitInfo input;
        input.hint = Localized("##IDS_WTT_ASOCIACION##");
        input.maxLength = kSearchMaxLength;
        input.charClass = 4;
        m_input->Init(input);
        m_input->setVisible(true);
    }
    Show(m_toSearchBtn, false);
}

// An empty text sends no command and leaves the present results in place.
void CMemberOffice::OnSearchByNameBtnPressed(kengine::Object*, unsigned int)
{
    const std::string text = m_input != nullptr ? m_input->GetString() : std::string();
    if (text.empty())
        return;
    assocscreens::Wait("##IDS_ASSOCIATION_SEARCHING##", m_waitShown);
    CGameCmdSearchAssociation::TInitInfo search;
    search.text = text;
    _Awaited(assocscreens::Run<CGameCmdSearchAssociation>(search), &CMemberOffice::OnFoundCB);
}

// Takes the answers of both the candidate search and the name search, which carry the same kind of
// list. A successful result of another type counts as an empty list, not as an error.
void CMemberOffice::OnFoundCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    auto* found = dynamic_cast<CGameCommand::TResult*>(result);
    const auto* list = found != nullptr && result->IsSucceeded()
                           ? dynamic_cast<const TAssocListResult*>(found->GetResult())
                           : nullptr;
    if (result->IsSucceeded())
    {
        FillAssocsList(list != nullptr ? list->ids : std::vector<std::string>());
        return;
    }
    // This error code means that nothing matched, so the list is emptied and a text takes its
    // place. Other errors open the error popup and leave the earlier results on screen.
    if (result->GetErrorCode() == 204)
    {
        if (m_list != nullptr)
            m_list->Clear();
        Show(m_empty, true);
        SetLocalizedText(m_empty, "##IDS_ASSOCIATION_NOTFOUND##");
        return;
    }
    assocscreens::ShowError();
}

// The label is hidden first, since an earlier search may have left its not-found text there. The
// rows are prepared in full and then handed over together, in the order of the ids.
void CMemberOffice::FillAssocsList(const std::vector<std::string>& ids)
{
    Show(m_empty, false);
    if (m_list == nullptr)
        return;
    m_list->Clear();
    std::vector<CAssociationSlot::TASInitInfo> rows;
    for (const std::string& id : ids)
        rows.emplace_back(id);
    assocscreens::AddInOrder(m_list, rows);
}

// First step of a chain: the association's data is loaded, then its parts, then the menu rows are
// added. The wait popup opened here stays up over all of it and is closed by whichever callback
// ends the chain.
void CMemberOffice::InitMainMode()
{
    Show(m_joinCreateNode, false);
    Show(m_searchBar, false);
    Show(m_definition, false);
    Show(m_header, false);
    Show(m_empty, false);
    Show(m_assocNode, true);
    Show(m_listNode, true);
    _InitList(3);
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    if (associations == nullptr)
    {
        assocscreens::ShowError();
        return;
    }
    assocscreens::Wait("##IDS_GENERIC_UPDATE_LABEL##", m_waitShown);
    _Awaited(associations->LoadPlayerAssocData(), &CMemberOffice::OnAssocDataLoadedCB);
}

void CMemberOffice::OnAssocDataLoadedCB(CVexaLatentObject* result)
{
    auto* loaded = dynamic_cast<CAssociationMgr::TAssocResult*>(result);
    const CAssociationData* association = loaded != nullptr && result->IsSucceeded() ? loaded->GetResult() : nullptr;
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    if (association == nullptr || associations == nullptr)
    {
        assocscreens::CloseWait(m_waitShown);
        assocscreens::ShowError();
        return;
    }
    // Name, motto and badge need only the data just loaded, so they are shown while the parts are
    // still on their way.
    SetText(m_name, association->GetOriginalName());
    SetText(m_motto, association->GetMotto());
    UpdateBadge();
    // The loans, the requests (administrators only) and the ranking update, all before the rows.
    std::vector<CVexaLatentObject*> loads;
    loads.push_back(associations->LoadPlayerTransfers());
    if (association->IsAdmin(assocscreens::LoggedUser()))
        loads.push_back(associations->LoadAssocRequests());
    CGameCmdUpdateAssociation::TInitInfo update;
    update.rankingPos = CRankingMgr::GetAssocPosition();
    loads.push_back(assocscreens::Run<CGameCmdUpdateAssociation>(update));
    // The full number is stored before the first load is awaited. If it were counted up in the
    // loop below, a load that had already finished could bring it to zero and build the menu too
    // early. It is 3 for an administrator and 2 for others.
    m_mainLoads = static_cast<int>(loads.size());
    m_mainFailed = false;
    for (CVexaLatentObject* load : loads)
        _Awaited(load, &CMemberOffice::OnMainPartLoadedCB);
}

// Counts down once per load, failed or not: an administrator's goes 3, 2, 1, 0. One failure is
// remembered but does not stop the count, so the chain ends once, after the last answer.
void CMemberOffice::OnMainPartLoadedCB(CVexaLatentObject* result)
{
    m_mainFailed = m_mainFailed || !result->IsSucceeded();
    if (--m_mainLoads == 0)
        OnMainLoadReadyCB();
}

void CMemberOffice::OnMainLoadReadyCB()
{
    assocscreens::CloseWait(m_waitShown);
    // One failed part is enough to show the error and leave the menu rows out.
    if (m_mainFailed)
    {
        assocscreens::ShowError();
        return;
    }
    if (m_list == nullptr)
        return;
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    const CAssociationData* association = associations != nullptr ? associations->GetPlayerAssoc() : nullptr;
    // The right is read again from the present data, since it may have changed while the parts
    // were loading. An administrator gets five rows, others four, without the requests row.
    const bool admin = association != nullptr && association->IsAdmin(assocscreens::LoggedUser());
    m_list->Clear();
    std::vector<CAssociationSlotOption::TASInitInfo> rows;
    for (int kind : {CAssociationSlotOption::eInformation, CAssociationSlotOption::eMembers,
                     CAssociationSlotOption::eLoans, CAssociationSlotOption::eRequests, CAssociationSlotOption::eRanking})
        if (kind != CAssociationSlotOption::eRequests || admin)
            rows.emplace_back(kind);
    assocscreens::AddInOrder(m_list, rows);
}

// Prepares the loans view and first looks up the profiles of the players who hired the cards. The
// list is filled after that lookup, or at once when there is nobody to look up.
void CMemberOffice::InitTransfersMode()
{
    Show(m_joinCreateNode, false);
    Show(m_assocNode, false);
    Show(m_searchBar, false);
    Show(m_empty, false);
    Show(m_listNode, true);
    Show(m_header, true);
    Show(m_definition, true);
    SetLocalizedText(m_definition, "##IDS_ASSOCIATION_ASSIGNMENTS_DESC##");
    // Dropping the links first keeps a repeated refresh from listening twice, which would fill the
    // list twice for one building change.
    StopListening(kBuildingLinks);
    Listen(CCityData::ms_events.eOnBuildingLevelUp, this, &CMemberOffice::OnUpdateBuildingFinish, kBuildingLinks);
    Listen(CCityData::ms_events.eOnBuildingStateChanged, this, &CMemberOffice::OnUpdateBuildingFinish,
           kBuildingLinks);
    _InitList(1);
    m_hirers.clear();
    CChampionshipLookups::TUsers hirers;
    // Only slots whose transfer has XP above 0 need a hirer. The users are keyed by id, so two
    // cards hired by the same player lead to one lookup.
    if (const CAssociationMgrData* state = AssocState())
        for (const CAssociationMgrData::TTransferSlot& slot : state->GetTransferSlots())
            if (slot.transfer != nullptr && slot.transfer->GetXP() > 0)
                hirers[slot.transfer->GetHirerUserID()] = slot.transfer->GetHirerUserDataID();
    CChampionshipMgr* championship = CChampionshipMgr::GetInstance();
    if (hirers.empty() || championship == nullptr)
    {
        FillTransfersList();
        return;
    }
    assocscreens::Wait("##IDS_GENERIC_UPDATE_LABEL##", m_waitShown);
    _Awaited(championship->GetMPSharedProfilesArray(hirers, false, false), &CMemberOffice::OnLoadHirersProfilesCB);
}

// A failed lookup is not shown as an error: the list is filled all the same, with a null hirer in
// the rows whose profile is missing.
void CMemberOffice::OnLoadHirersProfilesCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    auto* loaded = dynamic_cast<CChampionshipLookups::TListResult*>(result);
    if (loaded != nullptr && result->IsSucceeded())
        for (const auto& entry : loaded->GetResult())
            if (entry.second.profile != nullptr)
                m_hirers[entry.first] = entry.second.profile;
    FillTransfersList();
}

// The office's level decides which slots are unlocked, so changes to other buildings are ignored.
// The profiles already in m_hirers are used again, without a new lookup.
void CMemberOffice::OnUpdateBuildingFinish(const CBuildingData* building)
{
    if (building != nullptr && building->GetBuildingType() == kOfficeBuildingType)
        FillTransfersList();
}

// Slots above the office's level get no row. At level 2, slots with values 1, 2 and 3 give two
// rows, numbered 0 and 1. The number counts the rows shown, not the places in the association's
// data.
void CMemberOffice::FillTransfersList()
{
    if (m_list == nullptr)
        return;
    m_list->Clear();
    const int level = OfficeLevel();
    int added = 0;
    std::vector<CTransferCardSlot::TSlotInitInfo> rows;
    if (const CAssociationMgrData* state = AssocState())
        for (const CAssociationMgrData::TTransferSlot& slot : state->GetTransferSlots())
        {
            if (level < slot.value)
                continue;
            CTransferCardSlot::TSlotInitInfo row;
            row.unlockLevel = slot.value;
            row.slot = added++;
            row.transfer = slot.transfer;
            // The same test as in InitTransfersMode, so a hirer is sought only where a profile was
            // asked for.
            if (slot.transfer != nullptr && slot.transfer->GetXP() > 0)
            {
                auto hirer = m_hirers.find(slot.transfer->GetHirerUserID());
                row.hirer = hirer != m_hirers.end() ? hirer->second : nullptr;
            }
            rows.push_back(row);
        }
    assocscreens::AddInOrder(m_list, rows);
    // Reached when no slot is unlocked, as with no office, whose level counts as 0, or with no
    // association data. The text then stands in for the rows.
    if (added == 0)
    {
        Show(m_empty, true);
        SetLocalizedText(m_empty, "##IDS_ASSOCIATION_CANT_LOAN##");
    }
}

// Opens a second office layer and leaves this one's mode alone. If the player joins from there,
// OnPlayerAssocUpdated switches this one to the main menu.
void CMemberOffice::OnJoinBtnPressed(kengine::Object*, unsigned int)
{
    Open(eRecommended);
}

// Name search gets a layer of its own too, so the recommended list stays as it was behind it.
void CMemberOffice::OnSearchBtnPressed(kengine::Object*, unsigned int)
{
    Open(eSearchByName);
}

void CMemberOffice::OnCreateBtnPressed(kengine::Object*, unsigned int)
{
    OpenLayer<CCreateAssocLayer>(TCCBInitInfo());
}

#include "view/screens/ranking/RankingScreens.h"

#include "data/AssocRankingEntityData.h"
#include "data/AssociationData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/PlayerSharedData.h"
#include "data/RankingData.h"
#include "data/SharedProfileData.h"
#include "logic/AssociationMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/QuestMgr.h"
#include "logic/RankingMgr.h"
#include "system/Utils.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/ProfileNode.h"
#include "view/screens/social/AssocScreens.h"

#include "kengine/ControlButton.h"

#include <algorithm>
#include <cstdio>

namespace
{
std::string MainDataID()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainDataID() : std::string();
}

const CSharedProfileData* OwnProfile()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetSharedProfile() : nullptr;
}

const CAssociationData* OwnAssociation()
{
    CAssociationMgr* associations = CAssociationMgr::GetInstance();
    return associations != nullptr && associations->IsInAssociation() ? associations->GetPlayerAssoc() : nullptr;
}

kengine::SEL_ControlHandler PageHandler(const char* name, kengine::SEL_ControlHandler first,
                                        kengine::SEL_ControlHandler previous, kengine::SEL_ControlHandler next,
                                        kengine::SEL_ControlHandler last)
{
    const std::string selector(name != nullptr ? name : "");
    if (selector == "onFirst")
        return first;
    if (selector == "onPrevious")
        return previous;
    if (selector == "onNext")
        return next;
    if (selector == "onLast")
        return last;
    return nullptr;
}

// The rows of a page, added so that the list shows them in order.
template <class R> void AddPage(CGenericScrollList* list, const std::vector<R>& rows)
{
    assocscreens::AddInOrder(list, rows);
}
} // namespace

namespace rankingscreens
{
int PageCount(int rows)
{
    return rows <= 0 ? 1 : (rows + kRowsPerPage - 1) / kRowsPerPage;
}

int ClampPage(int page, int pageCount)
{
    return std::min(std::max(page, 1), std::max(pageCount, 1));
}

std::string RefreshText(int update, int now)
{
    const long long elapsed = std::max(0LL, static_cast<long long>(now) - static_cast<long long>(update));
    const long long days = elapsed / 86400;
    if (days > 1)
        return CSceneLayer::Localized("##IDS_SERVER_LAST_REFRESH_2##", std::to_string(days));
    const std::string day =
        CSceneLayer::Localized(days == 1 ? "##IDS_SERVER_LAST_REFRESH_YESTERDAY##" : "##IDS_SERVER_LAST_REFRESH_TODAY##");
    const long long stamp = std::max(0, update);
    char time[16];
    std::snprintf(time, sizeof(time), "%02d:%02d", static_cast<int>((stamp % 86400) / 3600),
                  static_cast<int>((stamp % 3600) / 60));
    return CSceneLayer::Localized("##IDS_SERVER_LAST_REFRESH##", std::vector<std::string>{day, time});
}
} // namespace rankingscreens

// ---------------------------------------------------------------- CRankingPager

const char* const CRankingPager::kButtons[4] = {"CCControlButtonIzqFin", "CCControlButtonIzq", "CCControlButtonDer",
                                                "CCControlButtonDerFin"};
const char* const CRankingPager::kPressedLooks[4] = {"CCSpriteIzqFinPressed", "CCSpriteIzqPressed",
                                                     "CCSpriteDerPressed", "CCSpriteDerFinPressed"};

void CRankingPager::Update(int page, int pageCount)
{
    const bool first = page == 1;
    const bool last = page == pageCount;
    const bool enabled[4] = {!first, !first, !last, !last};
    for (int i = 0; i < 4; ++i)
    {
        if (m_buttons[i] != nullptr)
            m_buttons[i]->setEnabled(enabled[i]);
        CSceneLayer::Show(m_pressed[i], !enabled[i]);
    }
    CSceneLayer::SetLocalizedText(m_label, "##IDS_MAIL_ORDER##", {std::to_string(page), std::to_string(pageCount)});
}

// ---------------------------------------------------------------- CRankingSlot

CRankingSlot::~CRankingSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRankingSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("posicion", &CRankingSlot::m_position),
        Member("usuario", &CRankingSlot::m_nick),
        Member("club", &CRankingSlot::m_club),
        Member("puntuacion", &CRankingSlot::m_points),
        Member("escudo", &CRankingSlot::m_shield, eSub),
        Member("nodePremio", &CRankingSlot::m_prize),
        Member("nodeNoPremio", &CRankingSlot::m_noPrize),
    };
    return &kMembers;
}

bool CRankingSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TRSInfo*>(&info);
    const TRSInfo defaults;
    const TRSInfo& r = record != nullptr ? *record : defaults;
    m_userId = r.userId;
    m_profileId = r.profileId;
    SetText(m_position, r.position);
    SetText(m_nick, r.nick);
    if (m_nick != nullptr)
        m_nick->SetUserInfoID(r.userId, r.profileId);
    SetText(m_club, r.club);
    SetText(m_points, r.points);
    if (m_shield != nullptr)
        InitComponent(m_shield,
                      CProfileNode::SPNInitInfo(false, r.userId, r.profileId, CProfileMgr::CreateNode(r.shield)));
    Show(m_prize, r.prize);
    Show(m_noPrize, !r.prize);
    // Named for the host's scripts: the rows share one layout.
    setName("rankingRow");
    return IsInitialised();
}

void CRankingSlot::End()
{
    if (!IsInitialised())
        return;
    m_userId.clear();
    m_profileId.clear();
    CBaseCCBSlot::End();
}

void CRankingSlot::OnTouch()
{
    CProfileNode::SOpenRequest request;
    request.isAssociation = false;
    request.id = m_userId;
    request.profileId = m_profileId;
    CProfileNode::OpenRequested(request);
}

void CRankingSlot::InitButtons()
{
    InitLinkButton(m_nick);
}

// ---------------------------------------------------------------- CRankingLeagueLayer

CRankingLeagueLayer::~CRankingLeagueLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRankingLeagueLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = [] {
        TMemberTable members = {
            Member(CRankingPager::kPageLabel, &CRankingLeagueLayer::m_pagerLabel),
            Member("descripcionRanking", &CRankingLeagueLayer::m_description),
            Member("ranking", &CRankingLeagueLayer::m_rankCaption),
            Member("usuarioclub", &CRankingLeagueLayer::m_userCaption),
            Member("ptsliga", &CRankingLeagueLayer::m_pointsCaption),
            Member("actualizacionLbl", &CRankingLeagueLayer::m_refresh),
            Member("playerposition", &CRankingLeagueLayer::m_playerPosition),
            Member("playername", &CRankingLeagueLayer::m_playerName),
            Member("playerclub", &CRankingLeagueLayer::m_playerClub),
            Member("playerptsliga", &CRankingLeagueLayer::m_playerPoints),
            Member("nodeescudoplayer", &CRankingLeagueLayer::m_playerShield, eSub),
            Member("vlist", &CRankingLeagueLayer::m_list),
        };
        for (std::size_t i = 0; i < 4; ++i)
        {
            members.push_back(Member(CRankingPager::kButtons[i], &CRankingLeagueLayer::m_pagerButtons, i));
            members.push_back(Member(CRankingPager::kPressedLooks[i], &CRankingLeagueLayer::m_pagerPressed, i));
        }
        return members;
    }();
    return &kMembers;
}

kengine::SEL_ControlHandler CRankingLeagueLayer::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    return PageHandler(name, static_cast<kengine::SEL_ControlHandler>(&CRankingLeagueLayer::OnFirst),
                       static_cast<kengine::SEL_ControlHandler>(&CRankingLeagueLayer::OnPrevious),
                       static_cast<kengine::SEL_ControlHandler>(&CRankingLeagueLayer::OnNext),
                       static_cast<kengine::SEL_ControlHandler>(&CRankingLeagueLayer::OnLast));
}

bool CRankingLeagueLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TRLInitInfo*>(&info);
    m_ranking = record != nullptr ? record->ranking : nullptr;
    m_page = 1;
    m_pageCount = 1;
    m_waitShown = false;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        m_list->Init(list);
    }
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(kVisitScreen);
    return IsInitialised();
}

void CRankingLeagueLayer::End()
{
    if (!IsInitialised())
        return;
    assocscreens::CloseWait(m_waitShown);
    if (m_list != nullptr)
        m_list->End();
    m_ranking = nullptr;
    CBaseCCBLayer::End();
}

void CRankingLeagueLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (!IsInitialised() || m_ranking == nullptr || IsAwaiting(&m_ranking->GetResult()))
        return;
    assocscreens::Wait("##IDS_EVENT_RANKING_UPDATING##", m_waitShown);
    Await(m_ranking->LoadTable(), this, &CRankingLeagueLayer::OnRankingLoadCB);
}

void CRankingLeagueLayer::OnRankingLoadCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (result == nullptr || !result->IsSucceeded())
    {
        // The rows and labels stay as they were.
        assocscreens::ShowError();
        return;
    }
    InitSlots();
    UpdatePageBtns();
    InitLabels();
    VexaLogger("INFO", "CRankingLeagueLayer: %s page %d/%d, %d rows", m_ranking->GetRankingParameter(), m_page,
               m_pageCount, static_cast<int>(m_ranking->GetRows().size()));
}

void CRankingLeagueLayer::InitSlots()
{
    const CSharedProfileData* own = OwnProfile();
    if (m_playerShield != nullptr)
        InitComponent(m_playerShield,
                      CProfileNode::SPNInitInfo(false, CDataServices::GetLoggedUserId(), MainDataID(),
                                                CProfileMgr::CreateNode(own != nullptr ? own->GetProfileInfo().shieldItems
                                                                                       : std::vector<Profile::TProfileItem>())));
    RefreshSlots();
}

void CRankingLeagueLayer::RefreshSlots()
{
    if (m_list != nullptr)
        m_list->Clear();
    const int rows = m_ranking != nullptr ? static_cast<int>(m_ranking->GetRows().size()) : 0;
    m_pageCount = rankingscreens::PageCount(rows);
    m_page = rankingscreens::ClampPage(m_page, m_pageCount);
    std::vector<CRankingSlot::TRSInfo> page;
    const int end = std::min(rows, m_page * rankingscreens::kRowsPerPage);
    for (int i = (m_page - 1) * rankingscreens::kRowsPerPage; i < end; ++i)
    {
        const CRankingData::TRankingPosition& row = m_ranking->GetRows()[static_cast<std::size_t>(i)];
        CRankingSlot::TRSInfo slot;
        slot.position = std::to_string(i + 1);
        if (row.profile != nullptr)
        {
            slot.nick = row.profile->GetNick();
            slot.club = row.profile->GetProfileInfo().teamName;
            slot.userId = row.profile->GetUserID();
            slot.profileId = row.profile->GetId();
            slot.shield = row.profile->GetProfileInfo().shieldItems;
        }
        slot.points = Utils::FormatNumber(m_ranking->GetPoints(row.entity), false);
        page.push_back(slot);
    }
    AddPage(m_list, page);
    UpdatePageBtns();
}

void CRankingLeagueLayer::UpdatePageBtns()
{
    CRankingPager pager;
    std::copy(std::begin(m_pagerButtons), std::end(m_pagerButtons), pager.m_buttons);
    std::copy(std::begin(m_pagerPressed), std::end(m_pagerPressed), pager.m_pressed);
    pager.m_label = m_pagerLabel;
    pager.Update(m_page, m_pageCount);
}

void CRankingLeagueLayer::InitLabels()
{
    const bool prestige = dynamic_cast<const CRankingPrestigeData*>(m_ranking) != nullptr;
    SetLocalizedText(m_description, prestige ? "##IDS_POPULARITY_RANK_TIP##" : "##IDS_RANK_TIP##");
    SetLocalizedText(m_pointsCaption, prestige ? "##IDS_RANKING_POP_RANKPOINTS##" : "##IDS_RANK_PTS##");
    SetLocalizedText(m_rankCaption, "##IDS_RANK_TABLE_RANK##");
    SetLocalizedText(m_userCaption, "##IDS_RANK_USER##");
    if (m_ranking == nullptr)
        return;
    SetText(m_refresh, rankingscreens::RefreshText(m_ranking->GetUpdate(), CDataServices::Now()));
    SetText(m_playerPosition, m_ranking->GetPosition() > 0 ? std::to_string(m_ranking->GetPosition()) : "-");
    const CSharedProfileData* own = OwnProfile();
    SetText(m_playerName, own != nullptr ? own->GetNick() : std::string());
    CShadowLabel::LinkUser(m_playerName, CDataServices::GetLoggedUserId(), MainDataID());
    SetText(m_playerClub, own != nullptr ? own->GetProfileInfo().teamName : std::string());
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CRankingEntity* entry = data != nullptr ? data->GetRankingEntity() : nullptr;
    SetText(m_playerPoints, Utils::FormatNumber(m_ranking->GetPoints(entry), false));
}

void CRankingLeagueLayer::OnFirst(kengine::Object*, unsigned int)
{
    m_page = 1;
    RefreshSlots();
}

void CRankingLeagueLayer::OnPrevious(kengine::Object*, unsigned int)
{
    if (m_page > 1)
        --m_page;
    RefreshSlots();
}

void CRankingLeagueLayer::OnNext(kengine::Object*, unsigned int)
{
    if (m_page < m_pageCount)
        ++m_page;
    RefreshSlots();
    const int rows = m_ranking != nullptr ? static_cast<int>(m_ranking->GetRows().size()) : 0;
    const int shown = std::min(rows, m_page * rankingscreens::kRowsPerPage) - (m_page - 1) * rankingscreens::kRowsPerPage;
    VexaLogger("INFO", "CRankingLeagueLayer: page %d/%d, %d rows", m_page, m_pageCount, std::max(0, shown));
}

void CRankingLeagueLayer::OnLast(kengine::Object*, unsigned int)
{
    m_page = m_pageCount;
    RefreshSlots();
}

// ---------------------------------------------------------------- CRankingAssociationsSlot

CRankingAssociationsSlot::~CRankingAssociationsSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRankingAssociationsSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("posicion", &CRankingAssociationsSlot::m_position),
        Member("prestigioLbl", &CRankingAssociationsSlot::m_prestige),
        Member("asociacionLbl", &CRankingAssociationsSlot::m_name),
        Member("escudo", &CRankingAssociationsSlot::m_shield, eSub),
    };
    return &kMembers;
}

bool CRankingAssociationsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TRSInfo*>(&info);
    const TRSInfo defaults;
    const TRSInfo& r = record != nullptr ? *record : defaults;
    SetText(m_position, r.position);
    SetText(m_prestige, r.prestige);
    SetText(m_name, r.name);
    m_assocId = r.assocId;
    if (m_shield != nullptr)
        InitComponent(m_shield, CProfileNode::SPNInitInfo(true, r.assocId, "", CProfileMgr::CreateNode(r.shield)));
    setName("rankingAssocRow");
    return IsInitialised();
}

void CRankingAssociationsSlot::End()
{
    if (!IsInitialised())
        return;
    m_assocId.clear();
    CBaseCCBSlot::End();
}

void CRankingAssociationsSlot::OnTouch()
{
    if (m_assocId.empty())
        return;
    CProfileNode::SOpenRequest request;
    request.isAssociation = true;
    request.id = m_assocId;
    CProfileNode::OpenRequested(request);
}

// ---------------------------------------------------------------- CRankingAssociationsLayer

CRankingAssociationsLayer* CRankingAssociationsLayer::Open()
{
    TRALInitInfo info;
    info.standAlone = true;
    return OpenLayer<CRankingAssociationsLayer>(info);
}

CRankingAssociationsLayer::~CRankingAssociationsLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRankingAssociationsLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = [] {
        TMemberTable members = {
            Member(CRankingPager::kPageLabel, &CRankingAssociationsLayer::m_pagerLabel),
            Member("descripcionRanking", &CRankingAssociationsLayer::m_description),
            Member("rankingLbl", &CRankingAssociationsLayer::m_rankCaption),
            Member("asociacionLbl", &CRankingAssociationsLayer::m_assocCaption),
            Member("prestigioLbl", &CRankingAssociationsLayer::m_prestigeCaption),
            Member("actualizacionLbl", &CRankingAssociationsLayer::m_refresh),
            Member("playerposition", &CRankingAssociationsLayer::m_playerPosition),
            Member("playerAsociacion", &CRankingAssociationsLayer::m_playerAssoc),
            Member("playerPrestigio", &CRankingAssociationsLayer::m_playerPrestige),
            Member("mensajeNoAso", &CRankingAssociationsLayer::m_noAssoc),
            Member("nodeescudoplayer", &CRankingAssociationsLayer::m_playerShield, eSub),
            Member("vlist", &CRankingAssociationsLayer::m_list),
        };
        for (std::size_t i = 0; i < 4; ++i)
        {
            members.push_back(Member(CRankingPager::kButtons[i], &CRankingAssociationsLayer::m_pagerButtons, i));
            members.push_back(Member(CRankingPager::kPressedLooks[i], &CRankingAssociationsLayer::m_pagerPressed, i));
        }
        return members;
    }();
    return &kMembers;
}

kengine::SEL_ControlHandler CRankingAssociationsLayer::onResolveCCBCCControlSelector(kengine::Object*,
                                                                                     const char* name)
{
    return PageHandler(name, static_cast<kengine::SEL_ControlHandler>(&CRankingAssociationsLayer::OnFirst),
                       static_cast<kengine::SEL_ControlHandler>(&CRankingAssociationsLayer::OnPrevious),
                       static_cast<kengine::SEL_ControlHandler>(&CRankingAssociationsLayer::OnNext),
                       static_cast<kengine::SEL_ControlHandler>(&CRankingAssociationsLayer::OnLast));
}

bool CRankingAssociationsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const TRALInitInfo*>(&info);
    if (record == nullptr)
    {
        CVexaException::ThrowException("CRankingAssociationsLayer::Init: the init info is not a TRALInitInfo", 0);
        return false;
    }
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_standAlone = record->standAlone;
    m_page = 1;
    m_pageCount = 1;
    m_waitShown = false;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 3;
        m_list->Init(list);
    }
    return IsInitialised();
}

void CRankingAssociationsLayer::End()
{
    if (!IsInitialised())
        return;
    assocscreens::CloseWait(m_waitShown);
    if (m_list != nullptr)
        m_list->End();
    CBaseCCBLayer::End();
}

void CRankingAssociationsLayer::onEnter()
{
    CBaseCCBLayer::onEnter();
    CRankingMgr* rankings = CRankingMgr::GetInstance();
    if (!IsInitialised() || rankings == nullptr || IsAwaiting(&rankings->GetResult()))
        return;
    assocscreens::Wait("##IDS_EVENT_RANKING_UPDATING##", m_waitShown);
    Await(rankings->LoadAssocsRanking(), this, &CRankingAssociationsLayer::OnRankingLoadCB);
}

CSceneLayer::TDisplayConfig CRankingAssociationsLayer::GetDisplayConfig() const
{
    TDisplayConfig config;
    config.hideBelow = true;
    config.touchGroup = 3;
    config.entryAnim = static_cast<ELayerEntryAnim>(1);
    config.slideBelow = true;
    config.dimBehind = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo CRankingAssociationsLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        m_standAlone
            ? CHeaderCompMain::THeaderDisplayInfo::Context("##IDS_ASSOCIATION_RANKING_TITLE##", "##IDS_WTT_ASOCIACION##")
            : CHeaderCompMain::THeaderDisplayInfo::Titled("");
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

void CRankingAssociationsLayer::OnRankingLoadCB(CVexaLatentObject* result)
{
    assocscreens::CloseWait(m_waitShown);
    if (result == nullptr || !result->IsSucceeded())
    {
        assocscreens::ShowError();
        return;
    }
    InitSlots();
    UpdatePageBtns();
    InitLabels();
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingAssocData* table = rankings != nullptr ? rankings->GetAssocRanking() : nullptr;
    VexaLogger("INFO", "CRankingAssociationsLayer: %d associations", table != nullptr ? static_cast<int>(table->GetRows().size()) : 0);
}

void CRankingAssociationsLayer::InitSlots()
{
    const CAssociationData* own = OwnAssociation();
    if (own != nullptr && m_playerShield != nullptr)
        InitComponent(m_playerShield,
                      CProfileNode::SPNInitInfo(true, own->GetId(), "", CProfileMgr::CreateNode(own->GetShield())));
    Show(m_playerShield, own != nullptr);
    RefreshSlots();
}

void CRankingAssociationsLayer::RefreshSlots()
{
    if (m_list != nullptr)
        m_list->Clear();
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingAssocData* table = rankings != nullptr ? rankings->GetAssocRanking() : nullptr;
    const int rows = table != nullptr ? static_cast<int>(table->GetRows().size()) : 0;
    m_pageCount = rankingscreens::PageCount(rows);
    m_page = rankingscreens::ClampPage(m_page, m_pageCount);
    std::vector<CRankingAssociationsSlot::TRSInfo> page;
    const int end = std::min(rows, m_page * rankingscreens::kRowsPerPage);
    for (int i = (m_page - 1) * rankingscreens::kRowsPerPage; i < end; ++i)
    {
        const CAssocRankingEntityData* row = table->GetRows()[static_cast<std::size_t>(i)];
        CRankingAssociationsSlot::TRSInfo slot;
        slot.position = std::to_string(i + 1);
        slot.prestige = Utils::FormatNumber(row->GetPrestige(), false);
        slot.name = row->GetName();
        slot.shield = row->GetShield();
        slot.assocId = row->GetId();
        page.push_back(slot);
    }
    AddPage(m_list, page);
    UpdatePageBtns();
}

void CRankingAssociationsLayer::UpdatePageBtns()
{
    CRankingPager pager;
    std::copy(std::begin(m_pagerButtons), std::end(m_pagerButtons), pager.m_buttons);
    std::copy(std::begin(m_pagerPressed), std::end(m_pagerPressed), pager.m_pressed);
    pager.m_label = m_pagerLabel;
    pager.Update(m_page, m_pageCount);
}

void CRankingAssociationsLayer::InitLabels()
{
    SetLocalizedText(m_description, "##IDS_RANKINGASOC_HEADER##");
    SetLocalizedText(m_rankCaption, "##IDS_RANK_TABLE_RANK##");
    SetLocalizedText(m_assocCaption, "##IDS_RANKINGASOC_ASOC##");
    SetLocalizedText(m_prestigeCaption, "##IDS_RANKINGASOC_RANKPOINTS##");
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingAssocData* table = rankings != nullptr ? rankings->GetAssocRanking() : nullptr;
    SetText(m_refresh, rankingscreens::RefreshText(table != nullptr ? table->GetUpdate() : 0, CDataServices::Now()));
    const CAssociationData* own = OwnAssociation();
    Show(m_noAssoc, own == nullptr);
    for (CShadowLabel* label : {m_playerPosition, m_playerAssoc, m_playerPrestige})
        Show(label, own != nullptr);
    if (own == nullptr)
    {
        SetLocalizedText(m_noAssoc, "##IDS_RANK_SCREEN_NOASOC##");
        return;
    }
    SetText(m_playerPosition, std::to_string(rankings != nullptr ? rankings->GetAssocRankingPosition() : 0));
    SetText(m_playerAssoc, own->GetOriginalName());
    SetText(m_playerPrestige, Utils::FormatNumber(own->GetPrestige(), false));
}

void CRankingAssociationsLayer::OnFirst(kengine::Object*, unsigned int)
{
    m_page = 1;
    RefreshSlots();
}

void CRankingAssociationsLayer::OnPrevious(kengine::Object*, unsigned int)
{
    if (m_page > 1)
        --m_page;
    RefreshSlots();
}

void CRankingAssociationsLayer::OnNext(kengine::Object*, unsigned int)
{
    if (m_page < m_pageCount)
        ++m_page;
    RefreshSlots();
}

void CRankingAssociationsLayer::OnLast(kengine::Object*, unsigned int)
{
    m_page = m_pageCount;
    RefreshSlots();
}

// ---------------------------------------------------------------- CRankingMainLayer

CRankingMainLayer* CRankingMainLayer::Open()
{
    return OpenLayer<CRankingMainLayer>(CBaseCCBLayer::TCCBInitInfo());
}

CRankingMainLayer::~CRankingMainLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CRankingMainLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cabeceraTabs", &CRankingMainLayer::m_header, eSub),
        Member("tabsContainer", &CRankingMainLayer::m_tabs),
    };
    return &kMembers;
}

bool CRankingMainLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_header != nullptr)
        InitComponent(m_header, CHeaderCompThreeTabs::THTInitInfo());
    if (m_tabs == nullptr)
        return IsInitialised();
    CTabsContainer::TTCInfo tabs;
    tabs.controller = m_header;
    InitComponent(m_tabs, tabs);
    CRankingMgr* rankings = CRankingMgr::GetInstance();
    CRankingLeagueLayer::TRLInitInfo league;
    league.ranking = rankings != nullptr ? rankings->GetLeagueRanking() : nullptr;
    CTabsContainer::TTabInfo first;
    first.page = CBaseCCBLayer::CreateAndInit<CRankingLeagueLayer>(m_tabs, league);
    first.title = "##IDS_RANK_TAB_LEAGUE##";
    m_tabs->AddTab(first);
    CRankingLeagueLayer::TRLInitInfo prestige;
    prestige.ranking = rankings != nullptr ? rankings->GetPrestigeRanking() : nullptr;
    CTabsContainer::TTabInfo second;
    second.page = CBaseCCBLayer::CreateAndInit<CRankingLeagueLayer>(m_tabs, prestige);
    second.title = "##IDS_RANK_TAB_PRESTIGE##";
    m_tabs->AddTab(second);
    CRankingAssociationsLayer::TRALInitInfo associations;
    associations.standAlone = false;
    CTabsContainer::TTabInfo third;
    third.page = CBaseCCBLayer::CreateAndInit<CRankingAssociationsLayer>(m_tabs, associations);
    third.title = "##IDS_RANK_TAB_ASOC##";
    m_tabs->AddTab(third);
    m_tabs->ClickTab(0);
    if (m_header != nullptr)
        m_header->SelectTab(0);
    return IsInitialised();
}

// The header bar and the tabs go with the base End.
void CRankingMainLayer::End()
{
    CBaseCCBLayer::End();
}

CHeaderCompMain::THeaderDisplayInfo CRankingMainLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Titled("##IDS_RANK_SCREEN_HEADER##");
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

CBaseCCBLayer* CRankingMainLayer::GetPage(int index) const
{
    if (m_tabs == nullptr || index < 0 || index >= static_cast<int>(m_tabs->GetPages().size()))
        return nullptr;
    return m_tabs->GetPages()[static_cast<std::size_t>(index)];
}

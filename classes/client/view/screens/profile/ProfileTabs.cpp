/*
 * Builds the tabbed profile screen and fills the rows of its information page from the local
 * player's data. Opening the screen creates three pages, two of them the same layer class told
 * apart by a flag that decides which rows its list receives. Each information row initialises
 * through one shared base, which drops old sparkles and then lets the row write its own captions
 * and values into labels found by name. The experience bar takes its numbers from the general row
 * and turns them into a width and a text through the free functions in profilescreens. The manager
 * singletons are tested for null before use, so a missing one gives defaults, empty text or "-".
 */
#include "view/screens/profile/ProfileTabs.h"

#include "content/GameContentMgr.h"
#include "content/LevelDefs.h"
#include "data/GamePlayerData.h"
#include "data/MainData.h"
#include "data/GameDataMgr.h"
#include "data/SponsorHandler.h"
#include "data/BuildingData.h"
#include "data/RankingData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "logic/QuestMgr.h"
#include "logic/RankingMgr.h"
#include "logic/TutorialMgr.h"
#include "data/TutorialMgrData.h"
#include "system/GlobalConfig.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BarGraph.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/Tabs.h"
#include "view/gui/CustomButton.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/Trophies.h"
#include "view/screens/startup/SettingsPopup.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>
#include <map>
#include <typeinfo>

namespace
{
// The modifier property of energy recovery.
constexpr int kRecoveryProperty = 25;

// Returns a reference, so the fallback has to be a static object: a local default would be gone by
// the time the caller reads it.
const CGlobalConfig::SGameSettings& Settings()
{
    static const CGlobalConfig::SGameSettings kDefaults;
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    return config != nullptr ? config->GetGameSettings() : kDefaults;
}

std::string Full(int value)
{
    return Utils::FormatNumber(value, false);
}

std::string Compact(int value)
{
    return Utils::FormatNumber(value, true);
}

// Takes an amount that is already formatted, which lets callers choose between Full and Compact:
// "1200" becomes "1200/" followed by the localised word.
std::string PerDay(const std::string& amount)
{
    return amount + "/" + CSceneLayer::Localized("##IDS_STATS_LABEL_PROD_TICKETS_DAY##");
}

const CMainData* Main()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetMainData() : nullptr;
}

// The cast turns a handler of the row's own class into the general control-handler type. The layer
// passed must be an object of the class the handler belongs to, because the handler is called on
// it.
template <class L, class H> CCustomButton::TCustomButtonInitInfo ButtonOf(L* layer, const char* title, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(layer, title, static_cast<kengine::SEL_ControlHandler>(handler));
}
} // namespace

namespace profilescreens
{
float XPRatio(int current, int total, bool full)
{
    // Tested before the total, since the last level must show a full bar even when its total is 0.
    if (full)
        return 1.0f;
    // Keeps the division below from running with a zero total, and a negative total from flipping
    // the sign.
    if (total <= 0)
        return 0.0f;
    // With a total of 200, a current of 50 gives 0.25, 250 is cut to 1 and -10 is raised to 0.
    return std::min(1.0f, std::max(0.0f, static_cast<float>(current) / static_cast<float>(total)));
}

std::string XPText(int current, int total, bool full)
{
    if (full)
        return CSceneLayer::Localized("##IDS_FULL_XP##");
    // The numbers are written unclamped, unlike the ratio: 250 of 200 reads as both values while
    // the bar stands at 1. The dash remains for the case where neither number is positive.
    if (current > 0 || total > 0)
        return Full(current) + "/" + Full(total);
    return "-";
}

int InvitationsLeft(int invitations)
{
    // With a limit of 5 and 7 invitations used, 5 - 7 = -2 is raised to 0.
    return std::max(0, Settings().m_sponsorInvitations - invitations);
}

bool StartEditorTutorial(int tutorial, int other)
{
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    // Both running checks come first; the saved record is asked afterwards only whether the other
    // tutorial is already done. Without a record that last check is passed over and the start is
    // still tried.
    if (tutorials == nullptr || !tutorials->IsTutorialRunning(kFirstTutorial) || tutorials->IsTutorialRunning(other))
        return false;
    const CTutorialMgrData* record = tutorials->GetTutorialMgrData();
    if (record != nullptr && record->IsTutoDone(other))
        return false;
    // InitTutorial answers with an id, so only an answer equal to the requested id counts as
    // started.
    return tutorials->InitTutorial(tutorial, true) == tutorial;
}
} // namespace profilescreens

// ---------------------------------------------------------------- CProfileTabs

CProfileTabs* CProfileTabs::Open(int page)
{
    CProfileTabs* tabs = OpenLayer<CProfileTabs>(CBaseCCBLayer::TCCBInitInfo());
    // InitTabs has already selected page 0, so only another page needs a second selection.
    if (tabs != nullptr && page != 0)
        tabs->SelectPage(page);
    return tabs;
}

CProfileTabs::~CProfileTabs()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileTabs::GetMemberTable() const
{
    // Built on the first call and shared by all instances. That works because it holds pointers to
    // members, not addresses inside one particular object.
    static const TMemberTable kMembers = {
        Member("cabeceraTabs", &CProfileTabs::m_header, eSub),
        Member("tabsContainer", &CProfileTabs::m_tabs),
    };
    return &kMembers;
}

bool CProfileTabs::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The header is set up before the tabs container, which receives it as its controller just
    // below.
    if (m_header != nullptr)
        InitComponent(m_header, CHeaderCompThreeTabs::THTInitInfo());
    if (m_tabs != nullptr)
    {
        CTabsContainer::TTCInfo tabs;
        tabs.controller = m_header;
        InitComponent(m_tabs, tabs);
        InitTabs();
    }
    return IsInitialised();
}

// The order of the AddTab calls fixes the indices that Open and SelectPage use: 0 look, 1
// information, 2 trophies. Moving a tab means changing the callers that pass a page number.
void CProfileTabs::InitTabs()
{
    CProfileInfoLayer::TPIInitInfo look;
    look.showInfo = false;
    CTabsContainer::TTabInfo first;
    first.page = CBaseCCBLayer::CreateAndInit<CProfileInfoLayer>(m_tabs, look);
    first.title = "##IDS_WTT_PROFILE##";
    m_tabs->AddTab(first);
    CProfileInfoLayer::TPIInitInfo information;
    information.showInfo = true;
    CTabsContainer::TTabInfo second;
    second.page = CBaseCCBLayer::CreateAndInit<CProfileInfoLayer>(m_tabs, information);
    second.title = "##IDS_WTT_INFO##";
    m_tabs->AddTab(second);
    CTrophiesLayer::TLInitInfo cabinet;
    cabinet.position = -1;
    CTabsContainer::TTabInfo third;
    third.page = CBaseCCBLayer::CreateAndInit<CTrophiesLayer>(m_tabs, cabinet);
    third.title = "##IDS_WTT_TROPHY##";
    m_tabs->AddTab(third);
    SelectPage(0);
}

// The container and the header are told separately, so both calls are needed to keep the page and
// the marked tab in step.
void CProfileTabs::SelectPage(int index)
{
    if (m_tabs != nullptr)
        m_tabs->ClickTab(index);
    if (m_header != nullptr)
        m_header->SelectTab(index);
}

void CProfileTabs::End()
{
    CBaseCCBLayer::End();
}

void CProfileTabs::OnBeingPopped()
{
    CBaseCCBLayer::OnBeingPopped();
    // Sent after the base class has handled the pop, with this layer as the argument. Nothing is
    // sent when Get finds no event.
    if (TVexaEvent<kengine::Node>* goProfile = CSceneLayer::m_events.Get(kGoProfileEvent))
        (*goProfile)(this);
}

CHeaderCompMain::THeaderDisplayInfo CProfileTabs::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header =
        CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_GEN_LAB_PROFILE##"));
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

// ---------------------------------------------------------------- CProfileInfoLayer

CProfileInfoLayer::~CProfileInfoLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileInfoLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("list", &CProfileInfoLayer::m_list),
        Member("btn_potenciadores", &CProfileInfoLayer::m_powerupsBtn, eSub),
        Member("btn_estadisticas", &CProfileInfoLayer::m_statsBtn, eSub),
    };
    return &kMembers;
}

// Turns the handler names written in the layout into member functions of this class. A name
// renamed in the layout must be renamed here too, since any other name resolves to null.
kengine::SEL_ControlHandler CProfileInfoLayer::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "onShowStats")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileInfoLayer::OnShowStats);
    if (std::string(name) == "onShowPowerups")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileInfoLayer::OnShowPowerups);
    return nullptr;
}

bool CProfileInfoLayer::HaveToShowSponsoredSlot()
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (player == nullptr)
        return false;
    // A recorded friend code keeps the row listed even after the player can no longer be
    // sponsored.
    return !player->GetSponsor().GetData().friendCode.empty() || player->GetSponsor().CanBeSponsored();
}

bool CProfileInfoLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // An info record of another type leaves the flag false, which gives the look page.
    const auto* record = dynamic_cast<const TPIInitInfo*>(&info);
    m_showInfo = record != nullptr && record->showInfo;
    if (m_list != nullptr)
    {
        InitComponent(m_list, CGenericScrollList::TGLInitInfo());
        // Empties the list first, so a layer initialised a second time does not show its rows
        // twice.
        m_list->Clear();
        if (m_showInfo)
            InitListWithInfo();
        else
            InitListWithImage();
    }
    // Comes after the list is filled, because InitListWithInfo also sets up these two buttons. On
    // the look page they are not set up, only hidden.
    Show(m_powerupsBtn, m_showInfo);
    Show(m_statsBtn, m_showInfo);
    return IsInitialised();
}

// Relies on Init having checked m_list. The rows are added in the order they should appear.
void CProfileInfoLayer::InitListWithImage()
{
    m_list->AddElement(CTeamCustomizeSlot::TInitInfo(), false);
    m_list->AddElement(CFavTeamCustomizeSlot::TInitInfo(), false);
    m_list->AddElement(CThrophyCustomizeSlot::TInitInfo(), false);
}

void CProfileInfoLayer::InitListWithInfo()
{
    m_list->AddElement(CProfileInfoSlotGeneral::TSlotInitInfo(), false);
    m_list->AddElement(CProfileInfoSlotSponsorCode::TSlotInitInfo(), false);
    // Decided while the list is built; a change in the sponsor state adds or removes this row only
    // at the next Init.
    if (HaveToShowSponsoredSlot())
        m_list->AddElement(CProfileInfoSlotSponsored::TSlotInitInfo(), false);
    m_list->AddElement(CProfileInfoSlotResources::TSlotInitInfo(), false);
    m_list->AddElement(CProfileInfoSlotProduction::TSlotInitInfo(), false);
    m_list->AddElement(CProfileInfoSlotNickServer::TSlotInitInfo(), false);
    if (m_powerupsBtn != nullptr)
        InitComponent(m_powerupsBtn, CCustomButton::TCustomButtonInitInfo(this, "##IDS_BT_BOOST##", nullptr));
    if (m_statsBtn != nullptr)
        InitComponent(m_statsBtn, CCustomButton::TCustomButtonInitInfo(this, "##IDS_WTT_STATS##", nullptr));
}

void CProfileInfoLayer::OnShow()
{
    CBaseCCBLayer::OnShow();
    // The quest check and the tutorial below belong to the information page, so showing the look
    // page triggers neither.
    if (!m_showInfo)
        return;
    if (CQuestMgr* quests = CQuestMgr::GetInstance())
        quests->CheckVisitScreen(2);
    CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    // Starts the page's own tutorial only when none is running, so it does not cut into another
    // one.
    if (tutorials != nullptr && !tutorials->IsAnyTutorialRunning())
        tutorials->InitTutorial(kInfoTutorial, true);
}

// ---------------------------------------------------------------- CProfileInfoSlotGeneralBar

CProfileInfoSlotGeneralBar::~CProfileInfoSlotGeneralBar()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileInfoSlotGeneralBar::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("trozoInicial", &CProfileInfoSlotGeneralBar::m_start),
        Member("trozoFinal", &CProfileInfoSlotGeneralBar::m_end),
        Member("barGreen", &CProfileInfoSlotGeneralBar::m_fill),
        Member("info_lbl", &CProfileInfoSlotGeneralBar::m_text),
    };
    return &kMembers;
}

bool CProfileInfoSlotGeneralBar::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    const TProfileInfo defaults;
    // Without a matching record the defaults apply: 0 of 0 and not full, which gives the text "-"
    // and an empty bar.
    const TProfileInfo& bar = record != nullptr ? *record : defaults;
    SetText(m_text, profilescreens::XPText(bar.current, bar.total, bar.full));
    const float ratio = profilescreens::XPRatio(bar.current, bar.total, bar.full);
    // The comparison with 1 is reliable because XPRatio returns exactly 1 for a full or overfilled
    // bar.
    Show(m_end, ratio >= 1.0f);
    if (m_fill != nullptr)
    {
        // The width as laid out, kept from the first use: a pooled bar is drawn again from it.
        if (m_fullWidth < 0.0f)
            m_fullWidth = m_fill->getContentSize().width;
        // Scales from the kept width and not the present one. With 200 laid out and a ratio of
        // 0.25 the fill is 50 wide on every Init; scaling the present width would shrink it to
        // 12.5 the second time.
        m_fill->setContentSize(kengine::Size(m_fullWidth * ratio, m_fill->getContentSize().height));
    }
    return IsInitialised();
}

float CProfileInfoSlotGeneralBar::GetFillWidth() const
{
    return m_fill != nullptr ? m_fill->getContentSize().width : 0.0f;
}

// ---------------------------------------------------------------- information rows

CProfileInfoSlot::~CProfileInfoSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileInfoSlot::GetMemberTable() const
{
    // One table per row class: its labels, read by name.
    static std::map<std::string, TMemberTable> tables;
    // The static map is shared by all row classes, so the key is the object's real class, not this
    // base. Inserting into a std::map does not move its other entries, so table pointers handed
    // out earlier stay valid.
    TMemberTable& table = tables[typeid(*this).name()];
    // Filled on the first request of each class. The names therefore have to be the same for every
    // object of that class.
    if (table.empty())
        for (const char* name : LabelNames())
            table.push_back(Named(name));
    return &table;
}

CShadowLabel* CProfileInfoSlot::Label(const std::string& name) const
{
    // The cast also gives null for a member that exists but is not a shadow label.
    return dynamic_cast<CShadowLabel*>(GetMember(name));
}

bool CProfileInfoSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // Fill adds sparkles again for the modifiers now running, so those of an earlier Init have to
    // go first or they would pile up.
    ReleaseSparks();
    // Without a local player the row keeps its unfilled labels, and Init still reports the base
    // class's state.
    if (const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData())
        Fill(*player);
    return IsInitialised();
}

// Sparkles go before the base class ends the row whose labels they were placed on. The destructor
// calls this too, and the cleared list makes a second call harmless.
void CProfileInfoSlot::End()
{
    ReleaseSparks();
    CBaseCCBSlot::End();
}

void CProfileInfoSlot::Sparkle(kengine::Node* target)
{
    if (target == nullptr)
        return;
    auto* spark = TakeLayer<CPowerupSpark>();
    if (spark == nullptr)
        return;
    // Takes a reference of the row's own for the pointer kept in m_sparks; ReleaseSparks gives it
    // back.
    spark->retain();
    spark->Init(CPowerupSpark::TPSInfo(target));
    m_sparks.push_back(spark);
}

void CProfileInfoSlot::ReleaseSparks()
{
    for (CPowerupSpark* spark : m_sparks)
    {
        // The layer is handed back first, while the row's reference still keeps the object alive,
        // and that reference is dropped last.
        spark->ReleaseCCBLayer();
        spark->release();
    }
    m_sparks.clear();
}

namespace
{
// The table of a row made of labels, plus its own members.
CBaseCCBLayer::TMemberTable LabelTable(const std::vector<const char*>& names)
{
    CBaseCCBLayer::TMemberTable members;
    for (const char* name : names)
        members.push_back(CBaseCCBLayer::Named(name));
    return members;
}
} // namespace

// Holds every name that Fill passes to Label. A new caption or value needs an entry here as well
// as its line in Fill.
std::vector<const char*> CProfileInfoSlotGeneral::LabelNames() const
{
    return {"EstadoGeneral", "XPSiguiente", "NivelActual", "XPTotal", "Ranking", "NCartas", "recuperacion",
            "recuperacionNum", "NivelActualNum", "XPTotalNum", "RankingNum", "NCartasNum"};
}

const CBaseCCBLayer::TMemberTable* CProfileInfoSlotGeneral::GetMemberTable() const
{
    // The lambda runs once, for the first row that asks, and later rows share its result. It may
    // use this only for things that do not differ between rows, such as LabelNames.
    static const TMemberTable kMembers = [this] {
        TMemberTable members = LabelTable(LabelNames());
        members.push_back(Member("XPInfoBar", &CProfileInfoSlotGeneral::m_bar, eSub));
        return members;
    }();
    return &kMembers;
}

void CProfileInfoSlotGeneral::Fill(const CGamePlayerData& player)
{
    const std::pair<const char*, const char*> captions[] = {
        {"EstadoGeneral", "##IDS_STATS_LABEL_GEN##"}, {"XPSiguiente", "##IDS_STATS_LABEL_GEN_XPNEXT##"},
        {"NivelActual", "##IDS_STATS_LABEL_GEN_LVL##"}, {"XPTotal", "##IDS_STATS_LABEL_GEN_XP##"},
        {"Ranking", "##IDS_STATS_LABEL_GEN_RANKING##"}, {"NCartas", "##IDS_STATS_LABEL_GEN_CARDS##"},
        {"recuperacion", "##IDS_ENERGY_RECOVER##"}};
    for (const auto& caption : captions)
        SetLocalizedText(Label(caption.first), caption.second);
    // Treats the rate as energy per second: 0.01 x 3600 x 24 = 864 a day. The product is a double
    // so that it can exceed the int range before the check below.
    const double perDay = static_cast<double>(player.GetEnergyRecoveryRate()) * 3600.0 * 24.0;
    // Converting a double outside the int range is undefined in C++, so zero, negative and too
    // large results all become 0.
    const int recovery = perDay > 0.0 && perDay < 2147483647.0 ? static_cast<int>(perDay) : 0;
    SetText(Label("recuperacionNum"), PerDay(Compact(recovery)));
    CGamePlayerData::TModifiers recovering;
    player.FindActiveModifiersWithProperty(kRecoveryProperty, recovering);
    // One sparkle, however many recovery modifiers are active.
    if (!recovering.empty())
        Sparkle(Label("recuperacionNum"));
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CLevelDef* level = content != nullptr ? content->GetLevelDefByLvl(player.GetLevel()) : nullptr;
    const CLevelDef* next = content != nullptr ? content->GetLevelDefByLvl(player.GetLevel() + 1) : nullptr;
    CProfileInfoSlotGeneralBar::TProfileInfo bar;
    // Experience is stored as a running total, so the level's own threshold is taken off. With
    // thresholds 1000 and 1500 and 1200 points, the bar gets 200 of 500, a ratio of 0.4. A missing
    // level definition counts as threshold 0.
    const int threshold = level != nullptr ? level->GetExp() : 0;
    bar.current = player.GetXP() - threshold;
    // No definition for the next level means there is nothing left to reach: the bar is marked
    // full, and the total just repeats the current value.
    bar.full = next == nullptr;
    bar.total = next != nullptr ? next->GetExp() - threshold : bar.current;
    if (m_bar != nullptr)
        InitComponent(m_bar, bar);
    SetText(Label("NivelActualNum"), std::to_string(player.GetLevel()));
    SetText(Label("XPTotalNum"), Full(player.GetXP()));
    // The player's place in the league ranking the start-up loads; "-" without points or while
    // no place is known (a load that failed).
    std::string ranking = "-";
    const CRankingMgr* rankings = CRankingMgr::GetInstance();
    const CRankingLeagueData* league = rankings != nullptr ? rankings->GetLeagueRanking() : nullptr;
    // The -1 stands for no league data and fails the check for a place of 1 or more.
    const int position = league != nullptr ? league->GetPosition() : -1;
    if (player.GetLeaguePoints() > 0 && position >= 1)
        ranking = Localized("##IDS_STATS_LABEL_GEN_RANKING_N##") + Compact(position);
    SetText(Label("RankingNum"), ranking);
    const int allCards = content != nullptr ? static_cast<int>(content->GetCardDefs().size()) : 0;
    SetText(Label("NCartasNum"), Full(static_cast<int>(player.GetCards().size())) + "/" + Full(allCards));
}

std::vector<const char*> CProfileInfoSlotProduction::LabelNames() const
{
    return {"Produccion", "PTiendas", "PSocios", "PTiendasNum", "PSociosNum", "PTiendasporcentajeNum",
            "PSociosporcentajeNum"};
}

void CProfileInfoSlotProduction::Fill(const CGamePlayerData& player)
{
    SetLocalizedText(Label("Produccion"), "##IDS_STATS_LABEL_PROD##");
    SetLocalizedText(Label("PTiendas"), "##IDS_STATS_LABEL_PROD_SHOPS##");
    SetLocalizedText(Label("PSocios"), "##IDS_FC_SOC_MONEY##");
    float income = 0.0f;
    std::vector<CBuilding*> shops;
    if (const CCity* city = CCity::GetInstance())
        city->FindBuildingsByType(6, &shops);
    // Adds up income per minute over the buildings found, skipping null entries and buildings
    // without data.
    for (const CBuilding* shop : shops)
        if (const CBuildingData* data = shop != nullptr ? shop->GetBuildingData() : nullptr)
            income += static_cast<float>(data->GetMoneyPerMinute()) + data->GetMembersPeriodicReward();
    // The bonus is applied once to the sum, and the plain sum is kept to see below whether it was
    // raised.
    const float boosted = player.ApplyShopBonusModifiers(income);
    // Minutes to a day: 10 a minute gives 10 x 24 x 60 = 14400.
    const double perDay = static_cast<double>(boosted) * 24.0 * 60.0;
    // The upper bound guards the conversion to int. No income and a result too large for an int
    // both show "-".
    SetText(Label("PTiendasNum"),
            boosted > 0.0f && perDay < 2147483647.0 ? PerDay(Full(static_cast<int>(perDay))) : std::string("-"));
    // Compares the two sums instead of looking for modifiers, so a bonus that adds nothing gets no
    // sparkle.
    if (boosted > income)
        Sparkle(Label("PTiendasNum"));
    // Already an amount per day, so it is written without conversion.
    SetText(Label("PSociosNum"), PerDay(Full(player.GetSupportFee())));
}

std::vector<const char*> CProfileInfoSlotResources::LabelNames() const
{
    return {"Recursos", "PuntosPrestigio", "Monedas", "Tickets", "SociosFans", "PuntosPrestigioNum", "MonedasNum",
            "TicketsNum", "NCartasNum"};
}

void CProfileInfoSlotResources::Fill(const CGamePlayerData& player)
{
    const std::pair<const char*, const char*> captions[] = {{"Recursos", "##IDS_STATS_LABEL_RES##"},
                                                            {"PuntosPrestigio", "##IDS_STATS_LABEL_RES_PRESTIGE##"},
                                                            {"Monedas", "##IDS_STATS_LABEL_RES_COINS##"},
                                                            {"Tickets", "##IDS_STATS_LABEL_RES_TICKETS##"},
                                                            {"SociosFans", "##IDS_STATS_LABEL_RES_FANS##"}};
    for (const auto& caption : captions)
        SetLocalizedText(Label(caption.first), caption.second);
    SetText(Label("PuntosPrestigioNum"), Full(player.GetPrestige()));
    SetText(Label("MonedasNum"), Full(player.GetCoins()));
    SetText(Label("TicketsNum"), Compact(player.GetTickets()) + "/" + Compact(player.GetMaxTickets()));
    // In this row the label holds members and fans, although the general row uses the same name
    // for cards. The dash appears only when both counts are zero or less; 0 members with 5 fans
    // still shows the pair.
    SetText(Label("NCartasNum"), player.GetMembers() > 0 || player.GetFans() > 0
                                     ? Compact(player.GetMembers()) + "/" + Full(player.GetFans())
                                     : std::string("-"));
}

std::vector<const char*> CProfileInfoSlotNickServer::LabelNames() const
{
    return {"cuenta", "NickTitulo", "serverTitulo", "Nick", "server"};
}

const CBaseCCBLayer::TMemberTable* CProfileInfoSlotNickServer::GetMemberTable() const
{
    static const TMemberTable kMembers = [this] {
        TMemberTable members = LabelTable(LabelNames());
        members.push_back(Member("buttonCambiar", &CProfileInfoSlotNickServer::m_change, eSub));
        return members;
    }();
    return &kMembers;
}

// Leaves the player argument unused: nick and server come from the main data, and both stay empty
// when there is none.
void CProfileInfoSlotNickServer::Fill(const CGamePlayerData&)
{
    SetLocalizedText(Label("cuenta"), "##IDS_INFO_ACCOUNT##");
    SetLocalizedText(Label("NickTitulo"), "##IDS_INFO_NICK##");
    SetLocalizedText(Label("serverTitulo"), "##IDS_INFO_SERVER##");
    const CMainData* main = Main();
    // Written as they are: a nick is no text id.
    SetText(Label("Nick"), main != nullptr ? main->GetNick() : std::string());
    SetText(Label("server"), main != nullptr ? main->GetUniverse() : std::string());
    if (m_change != nullptr)
        InitComponent(m_change, ButtonOf(this, "##IDS_BT_ACCOUNT##", &CProfileInfoSlotNickServer::OnChangeAccount));
    const CTutorialMgr* tutorials = CTutorialMgr::GetInstance();
    // Hides the account button while a tutorial runs. This is decided when the row is filled, so a
    // tutorial starting or ending later shows only after the next Init.
    Show(m_change, tutorials == nullptr || !tutorials->IsAnyTutorialRunning());
}

void CProfileInfoSlotNickServer::OnChangeAccount(kengine::Object*, unsigned int)
{
    // From the profile: the account popup stands over the profile instead of replacing it.
    CSettingsSlot::OnManageAcount(CSettingsSlot::eManageFromProfile);
}

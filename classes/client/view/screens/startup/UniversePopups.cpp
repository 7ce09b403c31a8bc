/*
 * Lets the player enter a universe, either the one proposed for the language or one picked from a
 * list. The welcome popup keeps the current choice in m_selected; its change button opens the list
 * popup and waits for that popup's result. A touched row hands its universe id to the list popup,
 * which closes and answers with it, and play answers the welcome popup's opener with the final
 * choice. Each class has its own static result, so both can be pending while the list lies over
 * the welcome popup. A popup that ends while it still owes an answer fails its result with -1.
 */
#include "view/screens/startup/UniversePopups.h"

#include "view/screens/startup/AccountManagePopups.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"

#include "logic/GameRandomizer.h"
#include "server/GameService.h"
#include "system/GlobalConfig.h"
#include "system/ServersConfig.h"
#include "system/core/VexaLogger.h"

#include <vector>

TVexaLatentResult<std::string> CUniverseJoinPopup::ms_openLResult;
TVexaLatentResult<std::string> CUniverseSelectPopup::ms_openLResult;

namespace
{
void InitCustom(CCustomButton* button, kengine::Object* target, const char* title, kengine::SEL_ControlHandler handler,
                bool mute = false)
{
    // A layout may lack a button, and the popup then works without it.
    if (button == nullptr)
        return;
    CCustomButton::TCustomButtonInitInfo info(target, title, handler);
    info.mute = mute;
    button->Init(info);
}

bool GameSettingFusion()
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    // Without a configuration the answer is false, so the welcome popup proposes a default server
    // as usual.
    return config != nullptr && config->GetGameSettings().m_universeFussion;
}

void PopLayer(CSceneLayer* layer)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(layer);
}
} // namespace

// --- Welcome popup --------------------------------------------------------------------------

TVexaLatentResult<std::string>* CUniverseJoinPopup::OpenPopup(const TPopupInitInfo& info)
{
    CGameScene* scene = popupopener::CurrentScene();
    auto* popup = scene != nullptr ? popupopener::TakeLayer<CUniverseJoinPopup>() : nullptr;
    if (popup == nullptr || !popup->Init(info))
        return TVexaLatentResult<std::string>::FailedResult(-1);
    // The welcome popup is opened once per start-up; a pending result is reused as it stands.
    if (!ms_openLResult.IsPending())
        ms_openLResult.Init();
    // Set only once the result is armed. A popup whose Init failed is dropped with the flag false,
    // so its End cannot fail a result that belongs to an earlier opening.
    popup->m_bAwaitingAnswer = true;
    scene->PushLayer(popup, false);
    return &ms_openLResult;
}

CUniverseJoinPopup::~CUniverseJoinPopup()
{
    End();
}

bool CUniverseJoinPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The parameter is the base record, so the language is read only if the caller really passed
    // this popup's own type; otherwise it is 0.
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    const int language = record != nullptr ? record->language : 0;
    SetText(m_title, popupopener::Localized("##IDS_UNIVERSE_JOIN_TITLE##"));
    SetText(m_description, popupopener::Localized("##IDS_UNIVERSE_JOIN_DESC##"));
    SetText(m_login, popupopener::Localized("##IDS_WELLCOME_LOGIN##"));
    SetText(m_change, popupopener::Localized("##IDS_CHANGE_UNIVERSE##"));
    InitCustom(m_playButton, this, "##IDS_BT_PLAY##", kengine::cccontrol_selector(&CUniverseJoinPopup::OnPlay));
    InitCustom(m_changeButton, this, "", kengine::cccontrol_selector(&CUniverseJoinPopup::OnChangeUniverse), true);
    InitCustom(m_loginButton, this, "", kengine::cccontrol_selector(&CUniverseJoinPopup::OnLogin));
    if (GameSettingFusion())
    {
        // Only the two labels are hidden. The change button stays active and counts its presses,
        // which is how the list can still be reached.
        if (m_change != nullptr)
            m_change->setVisible(false);
        if (m_current != nullptr)
            m_current->setVisible(false);
        m_pressesLeft = kFusionPresses;
        m_selected = kFusionUniverse;
    }
    else
    {
        // With 0 the first press on change brings the counter to -1 and opens the list at once.
        m_pressesLeft = 0;
        m_selected = GetDefaultServer(language);
        SetText(m_current, popupopener::Localized("##IDS_JOIN_UNIVERSE_NOW##") + " " + m_selected);
    }
    return IsInitialised();
}

void CUniverseJoinPopup::End()
{
    // The base End drops the choice's handler when it has not answered.
    m_pChoosing = nullptr;
    // Leaving unanswered by another road (a scene change): the next opening arms it again.
    if (m_bAwaitingAnswer && ms_openLResult.IsPending())
        ms_openLResult.ResolveWithResult(false, std::string(), -1);
    // Keeps a second End, such as the destructor's, from failing a result that has been armed
    // again since.
    m_bAwaitingAnswer = false;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CUniverseJoinPopup::GetDisplayConfig() const
{
    return TDisplayConfig::StillScreen();
}

// Picks the server to propose: the highest priority among those of the player's language, or among
// the open ones if that language has none, with a random draw between equals. An empty string
// means that no server fits or that there is no servers configuration.
std::string CUniverseJoinPopup::GetDefaultServer(int language) const
{
    const CServersConfig* servers = CServersConfig::GetInstance();
    if (servers == nullptr)
        return std::string();
    std::vector<std::string> own, open;
    // A priority below -1 is never taken. A priority of exactly -1 equals the starting value and
    // is still added to the list.
    int ownBest = -1, openBest = -1;
    auto consider = [](std::vector<std::string>& list, int& best, const CServersConfig::SServer& server)
    {
        // A better priority restarts the list and an equal one joins it. Priorities 5, 7, 7, 6
        // leave the second and third servers: 5 starts the list, the first 7 replaces it, the next
        // 7 is added and 6 is skipped.
        if (server.m_priority > best)
        {
            list.assign(1, server.m_id);
            best = server.m_priority;
        }
        else if (server.m_priority == best)
            list.push_back(server.m_id);
    };
    for (const CServersConfig::SServer& server : servers->GetServers())
    {
        if (server.m_language == language)
            consider(own, ownBest, server);
        else if (server.m_language == -1 || server.m_language == 99999)
            consider(open, openBest, server);
    }
    // The language outweighs the priority: a server of the player's language with priority 1 is
    // preferred to an open one with priority 9.
    const std::vector<std::string>& list = !own.empty() ? own : open;
    if (list.empty())
        return std::string();
    if (list.size() == 1)
        return list.front();
    CGameService* service = CGameService::GetInstance();
    CGameRandomizer* random = service != nullptr ? service->GetRandomizer() : nullptr;
    // With three candidates the draw is asked for a number from 0 to 2. Without a randomizer the
    // first candidate is taken.
    const int index = random != nullptr ? random->RandomInteger(0, static_cast<int>(list.size()) - 1) : 0;
    // An index outside the list falls back to the first entry, so the access stays within bounds
    // whatever the draw returns.
    return list[index >= 0 && index < static_cast<int>(list.size()) ? index : 0];
}

void CUniverseJoinPopup::OnPlay(kengine::Object*, unsigned int)
{
    // Cleared before the pop: if the pop runs End, End must not answer with a failure ahead of the
    // success below.
    m_bAwaitingAnswer = false;
    // The pop may drop the scene's reference, and m_selected is still read after it.
    retain();
    PopLayer(this);
    if (ms_openLResult.IsPending())
        ms_openLResult.ResolveWithResult(true, m_selected);
    release();
}

void CUniverseJoinPopup::OnChangeUniverse(kengine::Object*, unsigned int)
{
    // The counter falls before the test, so a start of 3 would ignore two presses and open the
    // list on the third. It is not reset, so from then on each press opens the list directly.
    if (--m_pressesLeft > 0)
        return;
    if (m_current != nullptr)
        m_current->setVisible(true);
    CVexaLatentObject* result = CUniverseSelectPopup::OpenPopup(CUniverseSelectPopup::TPopupInitInfo());
    // A result that is already settled means there is no list to wait for, and the present
    // selection stands.
    if (!result->IsPending())
        return;
    m_pChoosing = result;
    Await(result, this, &CUniverseJoinPopup::OnUniverseChosenCB);
}

void CUniverseJoinPopup::OnUniverseChosenCB(CVexaLatentObject* result)
{
    m_pChoosing = nullptr;
    // The cast holds because this handler is only ever given the result of
    // CUniverseSelectPopup::OpenPopup, which has this type.
    const auto* chosen = static_cast<TVexaLatentResult<std::string>*>(result);
    // Closing the list without a choice arrives here as a failure and keeps the earlier selection,
    // so play still has a universe to answer with.
    if (!result->IsSucceeded() || chosen->GetResult().empty())
        return;
    m_selected = chosen->GetResult();
    SetText(m_current, popupopener::Localized("##IDS_JOIN_UNIVERSE_NOW##") + m_selected);
}

void CUniverseJoinPopup::OnLogin(kengine::Object*, unsigned int)
{
    // The welcome popup stays open underneath and its result stays pending.
    CAccountAssociatePopup::ShowPopUp(CAccountAssociatePopup::TPopupInitInfo());
}

const CBaseCCBLayer::TMemberTable* CUniverseJoinPopup::GetMemberTable() const
{
    // The strings are node names in the layout file, so a rename there has to be repeated here. A
    // member that finds no node is the reason for the null checks in Init.
    static const TMemberTable kMembers = {
        Member("bienvenidos", &CUniverseJoinPopup::m_title),
        Member("bienvenidostexto", &CUniverseJoinPopup::m_description),
        Member("servidorActual", &CUniverseJoinPopup::m_current),
        Member("servidorCambiar", &CUniverseJoinPopup::m_change),
        Member("login", &CUniverseJoinPopup::m_login),
        Member("loginBtn", &CUniverseJoinPopup::m_loginButton),
        Member("playButton", &CUniverseJoinPopup::m_playButton),
        Member("ButtonservidorCambiar", &CUniverseJoinPopup::m_changeButton),
    };
    return &kMembers;
}

// --- Universe list --------------------------------------------------------------------------

TVexaLatentResult<std::string>* CUniverseSelectPopup::OpenPopup(const TPopupInitInfo& info)
{
    return popupopener::Open<CUniverseSelectPopup>(ms_openLResult, info);
}

CUniverseSelectPopup::~CUniverseSelectPopup()
{
    End();
}

bool CUniverseSelectPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    SetText(m_title, popupopener::Localized("##IDS_SELECT_UNIVERSE_TITLE##"));
    SetText(m_description, popupopener::Localized("##IDS_SELECT_UNIVERSE_DESC##"));
    SetText(m_name, popupopener::Localized("##IDS_SELECT_UNIVERSE_NAME##"));
    SetText(m_language, popupopener::Localized("##IDS_SELECT_UNIVERSE_LANGUAGE##"));
    SetText(m_occupancy, popupopener::Localized("##IDS_SELECT_UNIVERSE_OCCUPANCY##"));
    InitCustom(m_close, this, "", kengine::cccontrol_selector(&CUniverseSelectPopup::OnClose));
    m_titleTaps = 0;
    m_testRowAdded = false;
    InitServerList();
    return IsInitialised();
}

void CUniverseSelectPopup::InitServerList()
{
    if (m_list == nullptr)
        return;
    CGenericScrollList::TGLInitInfo list;
    list.slotTouchMode = 3;
    InitComponent(m_list, list);
    const CServersConfig* servers = CServersConfig::GetInstance();
    if (servers == nullptr)
        return;
    std::vector<CServerSlot::TSlotInitInfo> rows;
    for (const CServersConfig::SServer& server : servers->GetServers())
    {
        // Hidden servers get no row, so the player cannot choose them here.
        if (server.m_hidden)
            continue;
        CServerSlot::TSlotInitInfo row;
        row.universe = server.m_id;
        row.language = server.m_language;
        row.activeUsers = static_cast<float>(server.m_activeUsers);
        // The row needs the way back to this popup to report a touch.
        row.popup = this;
        rows.push_back(row);
    }
    // The pointers are collected in a second pass, once rows is complete. Taken during the first
    // loop, they would dangle as soon as push_back moved the vector's storage.
    std::vector<CBaseCCBSlot::TSlotInitInfoBase*> infos;
    for (CServerSlot::TSlotInitInfo& row : rows)
        infos.push_back(&row);
    if (!infos.empty())
        m_list->AddListElements(infos, false);
}

void CUniverseSelectPopup::End()
{
    if (m_bAwaitingAnswer && ms_openLResult.IsPending())
        ms_openLResult.ResolveWithResult(false, std::string(), -1);
    m_bAwaitingAnswer = false;
    if (!IsInitialised())
        return;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CUniverseSelectPopup::GetDisplayConfig() const
{
    return TDisplayConfig::StillScreen();
}

bool CUniverseSelectPopup::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    if (m_title == nullptr || !CSceneLayer::HitTest(m_title, touch))
    {
        // A touch that misses the title breaks the series, so the count starts again from zero.
        m_titleTaps = 0;
        return false;
    }
    // The 11th tap in a row on the title lists the test universe, once.
    if (m_titleTaps++ == kTapsForTestUniverse && !m_testRowAdded && m_list != nullptr)
    {
        CServerSlot::TSlotInitInfo row;
        row.universe = kTestUniverse;
        row.popup = this;
        m_list->AddElement(row, false);
        // Needed because the count can be started over: a touch beside the title resets it, and a
        // second full series would otherwise add the row again.
        m_testRowAdded = true;
        VexaLogger("INFO", "CUniverseSelectPopup: the test universe \"%s\" is listed", kTestUniverse);
    }
    return true;
}

void CUniverseSelectPopup::OnServerChanged(const std::string& id)
{
    // Cleared first for the same reason as in CUniverseJoinPopup::OnPlay: an End during the pop
    // must not fail the result before the id is delivered.
    m_bAwaitingAnswer = false;
    retain();
    PopLayer(this);
    if (ms_openLResult.IsPending())
        ms_openLResult.ResolveWithResult(true, id);
    release();
}

void CUniverseSelectPopup::OnClose(kengine::Object*, unsigned int)
{
    m_bAwaitingAnswer = false;
    retain();
    PopLayer(this);
    // Closing counts as a failed answer with an empty id. End would skip it because the flag is
    // already cleared, so the result has to be settled here or the opener would go on waiting.
    if (ms_openLResult.IsPending())
        ms_openLResult.ResolveWithResult(false, std::string(), -1);
    release();
}

const CBaseCCBLayer::TMemberTable* CUniverseSelectPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CUniverseSelectPopup::m_title),
        Member("seleccionaTexto", &CUniverseSelectPopup::m_description),
        Member("nombre", &CUniverseSelectPopup::m_name),
        Member("idioma", &CUniverseSelectPopup::m_language),
        Member("ocupacion", &CUniverseSelectPopup::m_occupancy),
        Member("vlist", &CUniverseSelectPopup::m_list),
        Member("closeButton", &CUniverseSelectPopup::m_close),
    };
    return &kMembers;
}

// --- Universe row ---------------------------------------------------------------------------

const char* CServerSlot::LanguageTextId(int language)
{
    // Numbers without a case of their own show as English, including the -1 and 99999 that
    // GetDefaultServer treats as open to everyone.
    switch (language)
    {
    case 1:
        return "##IDS_CONFIG_LANG_SPANISH##";
    case 2:
        return "##IDS_CONFIG_LANG_CHINESE##";
    case 3:
        return "##IDS_CONFIG_LANG_GERMAN##";
    default:
        return "##IDS_CONFIG_LANG_ENGLISH##";
    }
}

const char* CServerSlot::OccupancyTextId(float activeUsers)
{
    const CGlobalConfig* config = CGlobalConfig::GetInstance();
    // The limits come from the game settings, with fixed ones when there is no configuration. Each
    // limit belongs to the step above it: with the fixed ones 9999 users is low, 10000 medium,
    // 30000 high and 35000 full. The tests run upwards, so the limits must be in ascending order.
    const float medium = config != nullptr ? static_cast<float>(config->GetGameSettings().m_occupancyMedium) : 10000.0f;
    const float high = config != nullptr ? static_cast<float>(config->GetGameSettings().m_occupancyHigh) : 30000.0f;
    const float full = config != nullptr ? static_cast<float>(config->GetGameSettings().m_occupancyFull) : 35000.0f;
    if (activeUsers < medium)
        return "##IDS_OCCUPANCY_LOW##";
    if (activeUsers < high)
        return "##IDS_OCCUPANCY_MEDIUM##";
    if (activeUsers < full)
        return "##IDS_OCCUPANCY_HIGH##";
    return "##IDS_OCCUPANCY_FULL##";
}

CServerSlot::~CServerSlot()
{
    End();
}

bool CServerSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    // Copied, so the row does not depend on the record's lifetime. A record of another type gives
    // a row with default values.
    const TSlotInitInfo row = record != nullptr ? *record : TSlotInitInfo();
    m_universe = row.universe;
    m_language = row.language;
    m_occupancy = row.activeUsers;
    m_popup = row.popup;
    SetText(m_nameLabel, m_universe);
    SetText(m_languageLabel, popupopener::Localized(LanguageTextId(m_language)));
    SetText(m_occupancyLabel, popupopener::Localized(OccupancyTextId(m_occupancy)));
    return IsInitialised();
}

void CServerSlot::End()
{
    // The pointer is borrowed from the popup that holds the list. Once it is cleared, a late touch
    // finds null in OnTouch and does nothing.
    m_popup = nullptr;
    CBaseCCBSlot::End();
}

void CServerSlot::OnTouch()
{
    // This call pops the popup that this row sits in, so nothing that uses the row should be added
    // after it.
    if (m_popup != nullptr)
        m_popup->OnServerChanged(m_universe);
}

const CBaseCCBLayer::TMemberTable* CServerSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nombre", &CServerSlot::m_nameLabel),
        Member("idioma", &CServerSlot::m_languageLabel),
        Member("ocupacion", &CServerSlot::m_occupancyLabel),
    };
    return &kMembers;
}

/*
 * Builds a grid of debug buttons in code and runs the action behind each one. Init resets the
 * layout cursor, adds the background and then calls InitButtons, which places the buttons and
 * finally gathers them into one menu node. Many actions push a tool screen through PushTool, which
 * ends in _Push; others act on the director, the managers or the server directly. Resetting the
 * player is the one action that spans two steps, since its local clean-up waits for the server's
 * answer in OnUserSavedCB.
 */
#include "view/screens/debug/DebugMenu.h"

#include "view/screens/debug/DebugToolScreens.h"
#include "view/screens/StartupScene.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityScene.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/TextInput.h"

#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/PlayerSharedData.h"
#include "logic/DebugTeamEditorMgr.h"
#include "logic/GameCmdMgr.h"
#include "logic/RankingMgr.h"
#include "logic/commands/GameCmdDuel.h"
#include "server/GameService.h"
#include "server/UserInfo.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "system/ResourceMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

#include "kengine/Director.h"
#include "kengine/Label.h"
#include "kengine/Layer.h"

#include <cstdlib>

namespace
{
// Prefers the current city scene even if another scene is running, and falls back to the running
// scene when there is no city. The result can still be null, so callers check it.
CGameScene* Hub()
{
    CGameScene* scene = CCityScene::GetCurrScene();
    return scene != nullptr ? scene : CGameScene::GetRunningScene();
}

void PopToRoot()
{
    if (CGameScene* scene = Hub())
        scene->PopToRootLayer();
}

// The menu node made from a list, at the layer's own priority like every code-made menu.
class CDebugMenuNode : public CMenu
{
public:
    static CDebugMenuNode* Create(const std::vector<kengine::MenuItem*>& items)
    {
        // The new node starts with one reference owned here. On failure release gives it up; on
        // success createAutoreleased passes it to the pool, so a caller must add the node to a
        // parent to keep it.
        auto* menu = new CDebugMenuNode();
        if (!menu->initWithArray(items))
        {
            menu->release();
            return nullptr;
        }
        menu->setTouchMode(kengine::kTouchesOneByOne);
        return kengine::createAutoreleased(menu);
    }
};
} // namespace

// During destruction the call resolves to this class's End, never to an override in a derived
// screen, so a derived screen has to release its own state itself.
CDebugMenu::~CDebugMenu()
{
    End();
}

bool CDebugMenu::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info))
        return false;
    m_buttons.clear();
    m_menu = nullptr;
    // The cursor starts one gap from the left edge and at the very top. It must be set before
    // InitButtons, because AddButton moves down from it before placing anything.
    m_nextX = BUTTON_SEPARATION;
    m_nextY = WindowSize().height;
    // The background goes in before the buttons so that they draw over it.
    CreateBg();
    // InitButtons is virtual and runs from Init rather than a constructor, so a derived tool
    // screen gets its own buttons here.
    InitButtons();
    return IsInitialised();
}

void CDebugMenu::End()
{
    // Makes End harmless on a layer that is not initialised, which matters because the destructor
    // calls it unconditionally.
    if (!IsInitialised())
        return;
    m_buttons.clear();
    m_menu = nullptr;
    CSceneLayer::End();
}

kengine::Size CDebugMenu::WindowSize()
{
    return kengine::Director::getInstance()->getWinSize();
}

CHeaderCompMain::THeaderDisplayInfo CDebugMenu::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo info;
    info.visible = false;
    return info;
}

void CDebugMenu::CreateBg()
{
    const kengine::Size size = WindowSize();
    addChild(kengine::LayerColor::create(kengine::Color4B(50, 50, 50, 255), size.width, size.height));
}

void CDebugMenu::InitButtons()
{
    struct SEntry
    {
        const char* text;
        void (CDebugMenu::*handler)(kengine::Object*);
    };
    // The order of the entries is their order on screen, down each column and then to the right.
    // With a window 320 high a column holds eight buttons, so these eighteen fill columns at x 10
    // and 90 and leave two at x 170.
    static const SEntry kEntries[] = {
        {"FaceMaker", &CDebugMenu::OnFaceMaker},
        {"G. barras", &CDebugMenu::OnBarGraph},
        {"Modif. Player", &CDebugMenu::OnModifyPlayer},
        {"Leds", &CDebugMenu::OnLeds},
        {"Quest", &CDebugMenu::OnQuest},
        {"Hide Debug", &CDebugMenu::OnHideDebug},
        {"FrameRate", &CDebugMenu::OnFrameRate},
        {"ResetPlayer", &CDebugMenu::OnResetPlayer},
        {"TestLayer", &CDebugMenu::OnTestLayer},
        {"Modifica liga", &CDebugMenu::OnModifyLeague},
        {"Edit.Teams", &CDebugMenu::OnEditTeams},
        {"Dump TCache", &CDebugMenu::OnDumpTextureCache},
        {"Events", &CDebugMenu::OnEvents},
        {"Reset Shield", &CDebugMenu::OnResetShield},
        {"Prizes", &CDebugMenu::OnPrizes},
        {"Rst.Rankin L", &CDebugMenu::OnResetLeagueRanking},
        {"Rst.Rankin P", &CDebugMenu::OnResetPrestigeRanking},
        {"Sobres", &CDebugMenu::OnCardPacks},
    };
    for (const SEntry& entry : kEntries)
        AddButton(entry.text, kengine::menu_selector(entry.handler));
    // Must come last: the menu is made from the buttons collected so far, and one added later
    // would not be part of it. An override of InitButtons needs this call too, or its buttons are
    // never attached to the layer.
    CreateMenu();
}

kengine::MenuItem* CDebugMenu::AddButton(const char* text, kengine::SEL_MenuHandler handler)
{
    // The test is made on the previous button's y, before stepping down. From a height of 320 the
    // buttons land at y 280, 240 and so on to 0; then 0 is below 30, so the next goes to y 280, 80
    // further right. The place is used up even if the button cannot be created.
    if (m_nextY < BUTTON_HEIGHT)
    {
        m_nextY = WindowSize().height;
        m_nextX += BUTTON_WIDTH + BUTTON_SEPARATION;
    }
    m_nextY -= BUTTON_HEIGHT + BUTTON_SEPARATION;
    return AddButton(text, handler, kengine::Point(m_nextX, m_nextY));
}

kengine::MenuItem* CDebugMenu::AddButton(const char* text, kengine::SEL_MenuHandler handler,
                                         const kengine::Point& position)
{
    kengine::MenuItem* button = Utils::CreateDebugButton(text, BUTTON_WIDTH, BUTTON_HEIGHT, this, handler);
    if (button == nullptr)
        return nullptr;
    // With the anchor at the lower left corner, the position is that corner, which the column
    // arithmetic relies on.
    button->setAnchorPoint(kengine::Point(0, 0));
    button->setPosition(position);
    button->setName(NodeName(text != nullptr ? text : ""));
    m_buttons.push_back(button);
    return button;
}

// Drops only spaces and newlines; tabs and punctuation stay.
std::string CDebugMenu::NodeName(const std::string& text)
{
    std::string name;
    for (char c : text)
    {
        if (c != ' ' && c != '\n')
            name += c;
    }
    return name;
}

kengine::MenuItem* CDebugMenu::GetButton(const std::string& text) const
{
    // The search text goes through the same reduction as the stored names, so "Reset Shield" and
    // "ResetShield" find the same button. If two names coincide, the one added first wins.
    const std::string name = NodeName(text);
    for (kengine::MenuItem* button : m_buttons)
    {
        if (button->getName() == name)
            return button;
    }
    return nullptr;
}

void CDebugMenu::CreateMenu()
{
    const kengine::Size size = WindowSize();
    // Uses the overload with an explicit position, so the column cursor does not move. In a 480 by
    // 320 window the button's corner is at 400, 280.
    AddButton("back", kengine::menu_selector(&CDebugMenu::OnBack),
              kengine::Point(size.width - 80.0f, size.height - 40.0f));
    m_menu = CDebugMenuNode::Create(m_buttons);
    if (m_menu == nullptr)
        return;
    m_menu->setPosition(kengine::Point(0, 0));
    addChild(m_menu);
}

kengine::LabelTTF* CDebugMenu::AddLabel(const std::string& text, const kengine::Point& position)
{
    kengine::LabelTTF* label = kengine::LabelTTF::create(text.c_str(), "helvetica", 15.0f);
    label->setPosition(position);
    addChild(label);
    return label;
}

CTextInput* CDebugMenu::AddBox(const std::string& name, const std::string& text, const kengine::Point& position,
                               const kengine::Size& size)
{
    CTextInput::STIInitInfo info;
    info.position = position;
    info.size = size;
    info.fontSize = 15.0f;
    info.textColor = kengine::Color3B::white();
    info.text = text;
    CTextInput* box = CSceneLayer::CreateAndInit<CTextInput>(info);
    if (box == nullptr)
        return nullptr;
    box->setName(NodeName(name));
    addChild(box);
    return box;
}

// A null box also reads 0, so a caller cannot tell a missing box from a typed zero. Leading digits
// count: "12abc" gives 12.
int CDebugMenu::ReadNumber(const CTextInput* box)
{
    return box != nullptr ? std::atoi(box->GetString().c_str()) : 0;
}

// Returns the same pointer it was given, or null when nothing was pushed; PushTool relies on this
// to cast the result back to its own type.
CSceneLayer* CDebugMenu::_Push(CSceneLayer* layer, const char* name)
{
    CGameScene* scene = Hub();
    if (layer == nullptr || scene == nullptr)
    {
        VexaLogger("ERROR", "%s: cannot be opened", name);
        return nullptr;
    }
    scene->PushLayer(layer, false);
    VexaLogger("INFO", "%s: opened", name);
    return layer;
}

// --- Actions ---

void CDebugMenu::OnFaceMaker(kengine::Object*)
{
    PushTool<CFaceMaker>();
}

void CDebugMenu::OnBarGraph(kengine::Object*)
{
    PushTool<CBarGraphDL>();
}

void CDebugMenu::OnModifyPlayer(kengine::Object*)
{
    PushTool<CPlayerModifier>();
}

void CDebugMenu::OnLeds(kengine::Object*)
{
    PushTool<CLedAnimationsDL>();
}

void CDebugMenu::OnQuest(kengine::Object*)
{
    PushTool<CQuestDL>();
}

void CDebugMenu::OnHideDebug(kengine::Object*)
{
    // Asks for the city scene itself rather than Hub, as only a city root layer has these nodes.
    // Without one, the statistics are still switched off and the layers still popped.
    if (CGameScene* scene = CCityScene::GetCurrScene())
    {
        if (auto* city = dynamic_cast<CCityLayer*>(scene->GetRootLayer()))
            city->HideDebugNodes();
    }
    kengine::Director::getInstance()->setDisplayStats(false);
    PopToRoot();
}

double CDebugMenu::NextFrameInterval(double interval)
{
    // Each press doubles the interval until it would pass the limit: 1/60 becomes 1/30, then 1/15
    // (about 0.067), and the next, about 0.133, exceeds 0.07 and wraps to 1/60.
    const double next = interval * 2.0;
    return next > kSlowestInterval ? 1.0 / 60.0 : next;
}

void CDebugMenu::OnFrameRate(kengine::Object*)
{
    kengine::Director* director = kengine::Director::getInstance();
    director->setAnimationInterval(NextFrameInterval(director->getAnimationInterval()));
    VexaLogger("INFO", "CDebugMenu: frame interval %.4f s", director->getAnimationInterval());
}

void CDebugMenu::OnResetPlayer(kengine::Object*)
{
    VexaServer::CVexaServer* server = CDataServices::GetServer();
    if (server == nullptr)
    {
        VexaLogger("WARN", "CDebugMenu: no server client to reset the player");
        return;
    }
    // The property is removed from a local copy of the user record, and nothing on the device is
    // cleared until the server has answered.
    VexaServer::CUserInfo user = server->GetLoggedUserInfo();
    user.m_customProperties.erase("mainDataID");
    Await(server->ChangeUser(user), this, &CDebugMenu::OnUserSavedCB);
}

void CDebugMenu::OnUserSavedCB(CVexaLatentObject* result)
{
    // A failed save stops here, leaving the device's data and the running game as they were.
    if (!result->IsSucceeded())
    {
        VexaLogger("WARN", "CDebugMenu: the user record was not saved (code %d)", result->GetErrorCode());
        return;
    }
    VexaLogger("INFO", "CDebugMenu: the player is reset; a new game starts");
    // The device's own copy of the game goes too, or the next start would load it again.
    if (CGameService* service = CGameService::GetInstance())
    {
        service->ExitGame();
        service->ObliterateUserSessionDataStorage();
        if (CVexaKeyValueStore* store = service->GetKeyValueStore())
            store->SaveToFile();
    }
    // The start-up scene is built before the scene stack is touched, so if that fails the current
    // scenes stay in place, although the game session has already been exited.
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    CGameScene* startup =
        director != nullptr ? CGameScene::CreateAndInit<CStartupScene>(CGameScene::TInitInfo()) : nullptr;
    if (startup == nullptr)
    {
        VexaLogger("ERROR", "CDebugMenu: no start-up scene to start again from");
        return;
    }
    // Popping to the root first leaves a single scene for ReplaceScene to swap, so no older scene
    // remains underneath the new start.
    director->PopToRootScene();
    director->ReplaceScene(startup);
}

void CDebugMenu::OnTestLayer(kengine::Object*)
{
    // Opened through the CCB layer helper instead of PushTool, with both init flags the opposite
    // way round.
    CBaseCCBLayer::OpenLayer<CTestLayer>(CSceneLayer::TInitInfo(false, true));
}

void CDebugMenu::OnModifyLeague(kengine::Object*)
{
    PushTool<CLeagueDebug>();
}

void CDebugMenu::OnEditTeams(kengine::Object*)
{
    if (CDebugTeamEditorMgr* editor = CDebugTeamEditorMgr::GetInstance())
        editor->Activate();
    // The editor has no screen pushed from here; the menu is closed so the scene's root layer
    // shows again.
    PopToRoot();
}

void CDebugMenu::OnDumpTextureCache(kengine::Object*)
{
    if (CResourceMgr* resources = CResourceMgr::GetInstance())
        resources->ShowResources();
}

void CDebugMenu::OnEvents(kengine::Object*)
{
    PushTool<CEventModifierDL>();
}

void CDebugMenu::OnResetShield(kengine::Object*)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (board == nullptr || commands == nullptr)
    {
        VexaLogger("WARN", "CDebugMenu: no blackboard for the shield reset");
        return;
    }
    CGameCmdSetupShieldMPBlackBoard::TInitInfo info;
    info.ownerUserId = CDataServices::GetLoggedUserId();
    info.blackBoardDataId = board->GetDataID();
    // A shield time of zero goes together with the daily reset in one command, addressed to the
    // logged user's own blackboard.
    info.shieldTime = 0;
    info.resetDaily = true;
    commands->RunCommand<CGameCmdSetupShieldMPBlackBoard>(info);
}

void CDebugMenu::OnPrizes(kengine::Object*)
{
    PushTool<CPrizesDL>();
}

void CDebugMenu::_ShowNoReset()
{
    CBasicPopup::TBPInitInfo info;
    info.title = "No reset";
    info.text = "No se ha reseteado, tienes q visitar el ranking primero";
    CBasicPopup::AddPopUp(info);
}

void CDebugMenu::OnResetLeagueRanking(kengine::Object*)
{
    CRankingMgr* rankings = CRankingMgr::GetInstance();
    // The popup appears both when there is no ranking manager and when the manager reports that it
    // reset nothing.
    if (rankings == nullptr || !rankings->ResetLeagueRankingCache())
        _ShowNoReset();
}

void CDebugMenu::OnResetPrestigeRanking(kengine::Object*)
{
    CRankingMgr* rankings = CRankingMgr::GetInstance();
    if (rankings == nullptr || !rankings->ResetPrestigeRankingCache())
        _ShowNoReset();
}

void CDebugMenu::OnCardPacks(kengine::Object*)
{
    PushTool<CCardPacksDL>();
}

void CDebugMenu::OnBack(kengine::Object*)
{
    // Removes just the top layer, so leaving a tool screen returns to whatever lies beneath it,
    // unlike PopToRoot.
    if (CGameScene* scene = Hub())
        scene->PopLayer(CSceneLayer::eEntryAnimNone);
}

/*
 * Lets a host program play the game from outside: it finds nodes by path, sends touches and text
 * to them, tells why a node cannot be used, and changes the player's data directly to reach a
 * wanted state. Touches go through the engine's test driver, so the game's own handlers answer
 * them, and the outcome is judged by which handler took the finger. The data helpers look up the
 * managers on each call and refuse with a logged warning when one is absent. The JNI functions at
 * the end are thin wrappers that convert arguments and results, and those that act also flush the
 * log before they return.
 */
#include "system/HostDriver.h"

#include "content/CardDefs.h"
#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/BuildingData.h"
#include "data/CardData.h"
#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/LeagueData.h"
#include "data/MainData.h"
#include "data/PlayerSharedData.h"
#include "data/QuestData.h"
#include "data/QuestMgrData.h"
#include "data/TaskMgrData.h"
#include "logic/City.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/LeagueMgr.h"
#include "logic/commands/GameCmdDuel.h"
#include "logic/commands/GameCmdQuests.h"
#include "logic/commands/GameCmdResources.h"
#include "server/GameService.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "server/VexaStorageMgr.h"
#include "system/CommonInterface.h"
#include "system/BackendSetting.h"
#include "system/BootFailure.h"
#include "system/SystemMgr.h"
#include "system/VexaJNI.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/city/CityMap.h"
#include "view/screens/city/CityTaskList.h"
#include "view/screens/progress/TutorialSteps.h"
#include "view/gui/GameScene.h"

#include "kengine/Control.h"
#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "kengine/Layer.h"
#include "kengine/Node.h"
#include "kengine/TestDriver.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <climits>
#include <list>
#include <cstdio>
#include <list>
#include <vector>

namespace
{
// Why the last touch missed its node. Each Tap or Drag clears it before anything else, and only
// the off-screen and taken-by-another results fill it, so it has to be read before the next touch.
std::string g_lastTouchDetail;

// The edges count as on the screen: in a window of 1280 x 720 the point (1280, 720) passes and
// (1281, 720) does not.
bool OnScreen(const kengine::Point& point)
{
    const kengine::Size window = kengine::Director::getInstance()->getWinSize();
    return point.x >= 0 && point.y >= 0 && point.x <= window.width && point.y <= window.height;
}

// The format must hold exactly two floating-point conversions, since two doubles are passed
// whatever it says. A text longer than 95 characters is cut, not overrun.
std::string Format(const char* format, float x, float y)
{
    char text[96];
    std::snprintf(text, sizeof text, format, static_cast<double>(x), static_cast<double>(y));
    return text;
}

// The finger comes down on the node's centre; the result says whose handler took it. The touch
// stays down for the caller to move and lift.
HostDriver::ETapResult TouchDown(const std::string& path, kengine::Point& centre,
                                 const kengine::Point& offset = kengine::Point())
{
    g_lastTouchDetail.clear();
    kengine::Node* scene = kengine::Director::getInstance()->getRunningScene();
    kengine::Node* node = kengine::TestDriver::findShownByPath(scene, path);
    if (node == nullptr)
        return HostDriver::eTapNotFound;
    // Being found and being shown are tested apart, so the caller can tell a wrong path from a
    // node that is there but hidden.
    if (!kengine::TestDriver::isShown(node))
        return HostDriver::eTapHidden;
    centre = kengine::TestDriver::worldCenter(node);
    // The shifted point is written back through the reference, because the caller has to move and
    // lift the finger from the same place it came down. The screen test below is made on this
    // point too, so an offset can push a visible node's touch off the screen.
    centre = kengine::Point(centre.x + offset.x, centre.y + offset.y);
    if (!OnScreen(centre))
    {
        const kengine::Size window = kengine::Director::getInstance()->getWinSize();
        g_lastTouchDetail = Format("(%.0f, %.0f)", centre.x, centre.y) +
                            Format(" is outside the screen of %.0f x %.0f", window.width, window.height);
        return HostDriver::eTapOffScreen;
    }
    // From here on the finger is down, and each return below leaves it so. The returns above come
    // before any touch, which is the difference Touched() tells the callers.
    kengine::TestDriver::touchDown(centre);
    // Read before the touch ends: the taker may close and leave the scene. The game scene's
    // root layer is the floor of its stack that swallows what nothing above takes: a touch
    // that only it took reached nothing.
    std::vector<kengine::Node*> takers = kengine::TestDriver::lastTouchTakers();
    // Only a running CGameScene has such a floor layer; in another kind of scene the takers are
    // judged as they are.
    if (const auto* game = dynamic_cast<const CGameScene*>(scene))
        takers.erase(std::remove(takers.begin(), takers.end(), game->GetRootLayer()), takers.end());
    if (takers.empty())
        return HostDriver::eTapUnclaimed;
    // One matching taker is enough: when several handlers took the touch, the tap counts as
    // claimed even if the others have nothing to do with the node.
    for (const kengine::Node* taker : takers)
        if (kengine::TestDriver::touchReaches(taker, node))
            return HostDriver::eTapClaimed;
    // Nobody who took the touch leads to the node, so the first taker is named for the report. A
    // taker can be null, when the handler is not a node, and then has no path to give.
    g_lastTouchDetail =
        takers.front() != nullptr ? kengine::TestDriver::pathOf(takers.front()) : "a handler that is no node";
    return HostDriver::eTapTakenByOther;
}

// Whether a tutorial step lets a finger through to the node: the step that points at it (its
// target, a city plot it lifted) or a tooltip that waits for the screen below to be used.
bool LetsThrough(const CSceneLayer* layer, const kengine::Node* node)
{
    // Climbs from the node to the top of its tree, so the root itself and anything nested in it
    // count as inside: a label on a target button is in the target.
    const auto isIn = [node](const kengine::Node* root)
    {
        for (const kengine::Node* at = node; at != nullptr; at = at->getParent())
            if (at == root)
                return true;
        return false;
    };
    // The answer for a tooltip is final: one that does not wait for a condition blocks the finger
    // wherever the node is.
    if (const auto* tooltip = dynamic_cast<const CTutorialTooltip*>(layer))
        return tooltip->WaitsForCondition();
    // A node outside the lifted plot does not end the search; the step may still let it through as
    // its target in the next test.
    if (const auto* city = dynamic_cast<const CTutorialCityInput*>(layer))
        if (city->GetSlot() != nullptr && isIn(city->GetSlot()))
            return true;
    if (const auto* input = dynamic_cast<const CTutorialInput*>(layer))
        return input->GetTarget() != nullptr && isIn(input->GetTarget());
    return false;
}

// The path of the layer of the game scene's stack that a finger on the node would reach first,
// or empty: from the top down, the first layer above the node's own that is a popup, a screen
// or a tutorial step that does not let the finger through to the node; outside the stack in the
// hub (its header), a screen on top leaves the node to the finger.
std::string CoveredBy(const kengine::Node* node)
{
    // Without a game scene there is no layer stack, so nothing can be said to cover the node.
    const auto* game = dynamic_cast<const CGameScene*>(kengine::Director::getInstance()->getRunningScene());
    if (game == nullptr)
        return std::string();
    const std::list<CSceneLayer*>& stack = game->GetLayerStack();
    // The owner is the nearest layer of the stack on the way up from the node, the node itself
    // included. It stays null for a node that hangs in the scene outside the stack.
    const CSceneLayer* owner = nullptr;
    for (const kengine::Node* at = node; at != nullptr && owner == nullptr; at = at->getParent())
        for (const CSceneLayer* layer : stack)
            if (layer == at)
                owner = layer;
    // Outside the stack only the hub's header is the finger's to reach.
    if (owner == nullptr && !game->IsHub())
        return std::string();
    // The stack's front is its top.
    for (const CSceneLayer* layer : stack)
    {
        // The walk starts at the top, so reaching the owner means no layer above it stopped the
        // finger. With a popup over a screen, a button of the screen meets the popup first and is
        // covered, while a button of the popup meets its own layer at once and is free.
        if (layer == owner)
            return std::string();
        // Only layers of group 0 are asked whether they let the finger through; a layer of another
        // group above the owner covers the node without further question.
        const int group = layer->GetDisplayConfig().touchGroup;
        if (group == 0 && LetsThrough(layer, node))
            continue;
        if (owner == nullptr && group == 3)
            return std::string();
        return kengine::TestDriver::pathOf(layer);
    }
    // Reached when every layer of the stack let the finger through, or the stack is empty.
    return std::string();
}

// True for the results that left a finger down. Tap and Drag must lift it in these cases, even
// when another node took the touch, or the engine would be left with an unfinished touch.
bool Touched(HostDriver::ETapResult result)
{
    return result != HostDriver::eTapNotFound && result != HostDriver::eTapHidden &&
           result != HostDriver::eTapOffScreen;
}
} // namespace

HostDriver::ETapResult HostDriver::Tap(const std::string& path)
{
    kengine::Point centre;
    const ETapResult result = TouchDown(path, centre);
    // The finger goes up where it came down, so the handler sees a press without any movement.
    // What the handler does on release happens inside this call, after the result was already
    // settled.
    if (Touched(result))
        kengine::TestDriver::touchUp(centre);
    return result;
}

// A reference to shared text: the next Tap or Drag changes what it shows, so a caller that needs
// it longer has to copy it.
const std::string& HostDriver::LastTouchDetail()
{
    return g_lastTouchDetail;
}

std::string HostDriver::ListShown(const std::string& path)
{
    kengine::Node* root = kengine::Director::getInstance()->getRunningScene();
    // An empty path lists the whole running scene; any other path lists from the node it names.
    if (!path.empty())
        root = kengine::TestDriver::findShownByPath(root, path);
    std::string out;
    for (const auto& [name, node] : kengine::TestDriver::shownNodes(root))
    {
        const kengine::Point centre = kengine::TestDriver::worldCenter(node);
        // A cross-cast: the touch delegate is a separate base that a node may or may not have, and
        // null here means the node cannot take touches itself. Being a delegate is not enough, it
        // must also be registered with the dispatcher at this moment.
        const auto* delegate = dynamic_cast<const kengine::TouchDelegate*>(node);
        out += name + Format(" (%.0f, %.0f)", centre.x, centre.y);
        if (delegate != nullptr && kengine::TouchDispatcher::getInstance()->isRegistered(delegate))
            out += " takes touches";
        // Such nodes stay in the list with a mark, so a panel that has slid away can still be
        // found by its path. A line reads like "name (640, 360) takes touches".
        if (!OnScreen(centre))
            out += " off the screen";
        out += '\n';
    }
    return out;
}

bool HostDriver::IsShown(const std::string& path)
{
    // Stricter than IsVisible: a node that is visible but disabled, moving, covered or off the
    // screen is not shown in this sense.
    return WhyNotUsable(path).empty();
}

// Gives the first reason that applies, from the scene as a whole down to what lies over the node,
// so a node that is both hidden and covered is reported as hidden. Empty text means a finger can
// use it. No touch is sent, so it can be asked again and again while waiting.
std::string HostDriver::WhyNotUsable(const std::string& path)
{
    kengine::Node* scene = kengine::Director::getInstance()->getRunningScene();
    // While the scene's input is locked (a screen coming or going, a command that holds the
    // player) its block layer takes every touch.
    const auto* game = dynamic_cast<const CGameScene*>(scene);
    // Tested before the node is looked up: during a lock even a path that does not exist gets this
    // answer, so a caller that waits should go on waiting instead of giving up on the path.
    if (game != nullptr && game->GetInputLocks() > 0)
        return "the scene's input is locked";
    kengine::Node* node = kengine::TestDriver::findShownByPath(scene, path);
    if (node == nullptr)
        return "it is not in the running scene";
    if (!kengine::TestDriver::isShown(node))
        return "it is hidden";
    // A panel slid off the screen keeps its nodes visible: the player sees them only on it.
    const kengine::Point centre = kengine::TestDriver::worldCenter(node);
    if (!OnScreen(centre))
        return "its centre " + Format("(%.0f, %.0f)", centre.x, centre.y) + " is off the screen";
    // A button waits until a finger can press it.
    const auto* button = dynamic_cast<const CCustomButton*>(node);
    const auto* control = dynamic_cast<const kengine::Control*>(node);
    // A card carousel takes the finger once enabled (a pack's, when its cards are out) and still
    // (a picker's rises first; a swiped card flies off its stack before the next swipe takes).
    const auto* flow = dynamic_cast<const CCardFlow*>(node);
    // Each cast gives null for a node of another kind, and a null one is skipped, so a plain
    // picture or label passes these tests.
    if ((button != nullptr && !button->isEnabled()) || (control != nullptr && !control->isEnabled()) ||
        (flow != nullptr && !flow->IsEnabled()))
        return "it is disabled";
    // Actions still running on the carousel node itself or a swipe under way both count as
    // movement; this is asked only after the enabled test, so a disabled carousel is reported as
    // disabled even while it moves.
    if (flow != nullptr && (node->numberOfRunningActions() > 0 || flow->IsSwiping()))
        return "it is moving";
    // The city's task bar takes its buttons' taps for the list it slides to once it stands still.
    for (const kengine::Node* at = node; at != nullptr; at = at->getParent())
        if (const auto* bar = dynamic_cast<const CCityTaskList*>(at))
            if (bar->GetPanel() != nullptr && bar->GetPanel()->numberOfRunningActions() > 0)
                return "it is moving";
    // A tooltip that waits for the screen below to be used takes no finger itself.
    if (const auto* tooltip = dynamic_cast<const CTutorialTooltip*>(node))
        if (tooltip->WaitsForCondition())
            return "it lets the finger through to the screen below";
    // A popup over the node, or the screen it is under.
    const std::string cover = CoveredBy(node);
    if (!cover.empty())
        return "it is covered by \"" + cover + "\"";
    return std::string();
}

// Looks only at the node's own visibility, not at locks, covers, enabled state or place on the
// screen. It suits texts and pictures that are to be seen but not pressed.
bool HostDriver::IsVisible(const std::string& path)
{
    const kengine::Node* node =
        kengine::TestDriver::findShownByPath(kengine::Director::getInstance()->getRunningScene(), path);
    return node != nullptr && kengine::TestDriver::isShown(node);
}

// Empty text means the game has come to rest. Transitions and input locks are looked at before the
// backend, so when both hold the screen is the reason given.
std::string HostDriver::Busy()
{
    const CGameScene* game = CGameScene::GetRunningScene();
    if (game != nullptr && (game->HasPendingTransitions() || game->GetInputLocks() > 0))
        return "a screen is coming or going";
    if (AwaitsBackend())
        return "the game waits for an answer of its backend";
    return std::string();
}

bool HostDriver::AwaitsBackend()
{
    const VexaServer::CVexaServer* server = CDataServices::GetServer();
    // Without a server object there is no answer to wait for, so the game counts as not waiting.
    return server != nullptr && server->HasPendingOperations();
}

bool HostDriver::Type(const std::string& text)
{
    return kengine::TestDriver::typeText(text);
}

// dx and dy are the way the finger travels; ox and oy shift the point where it comes down, counted
// from the node's centre. With a centre of (400, 300), ox = 50 and dx = -200, the finger goes from
// (450, 300) to (250, 300).
HostDriver::ETapResult HostDriver::Drag(const std::string& path, float dx, float dy, float ox, float oy)
{
    kengine::Point from;
    const ETapResult result = TouchDown(path, from, kengine::Point(ox, oy));
    if (!Touched(result))
        return result;
    const kengine::Point to(from.x + dx, from.y + dy);
    // When the node did not take the touch, the finger is lifted on the spot, so another node that
    // took it is not dragged by mistake.
    if (result != eTapClaimed)
    {
        kengine::TestDriver::touchUp(from);
        return result;
    }
    // The way is cut into ten equal moves, so handlers that follow the finger see a motion and not
    // one jump. For dx = 200 the moves land at 20, 40 and so on up to 200; the last has t = 1 and
    // so already stands on the point where the finger lifts.
    constexpr int kMoves = 10;
    for (int i = 1; i <= kMoves; ++i)
    {
        const float t = static_cast<float>(i) / kMoves;
        kengine::TestDriver::touchMove(kengine::Point(from.x + dx * t, from.y + dy * t));
    }
    kengine::TestDriver::touchUp(to);
    return result;
}

bool HostDriver::Seed(unsigned int seed)
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    // The generator has to exist first: a seed given too early is refused, not remembered, and
    // must be sent again later.
    if (randomizer == nullptr || !randomizer->IsInitialised())
    {
        VexaLogger("WARN", "HostDriver: the game has no random generator yet");
        return false;
    }
    // From here the generator's sequence depends on the seed and on how often the game draws from
    // it, so a repeatable run needs the same steps after this call.
    randomizer->GetGenerator().SetState(seed);
    VexaLogger("DEBUG", "HostDriver: the game's random generator starts again from %u", seed);
    return true;
}

std::string HostDriver::OwnNick()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    // Empty while the player's main data is not there yet, which a caller cannot tell from a
    // player who has an empty nick.
    return main != nullptr ? main->GetNick() : std::string();
}

bool HostDriver::GiveCards(int cardDefId, int copies)
{
    CGamePlayerData* player = CommonInterface::GetPlayerData();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    constexpr int kMaxCopies = 99;
    // Everything is checked before the first card is added, so a refusal leaves the player
    // unchanged. A count below 1 or above 99 is refused here as well and logs the same warning.
    if (copies < 1 || copies > kMaxCopies || player == nullptr || content == nullptr ||
        content->FindDefinition<CCardDef>(cardDefId) == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no player or no card definition %d", cardDefId);
        return false;
    }
    for (int i = 0; i < copies; ++i)
        player->AddCard(cardDefId, false);
    // Read back after the loop to log the total held, which includes the copies from before this
    // call.
    const CCardData* card = player->GetCard(cardDefId);
    VexaLogger("DEBUG", "HostDriver: the player holds %d copies of card %d", card != nullptr ? card->GetCopyCounter() : 0,
               cardDefId);
    return true;
}

bool HostDriver::GiveItems(int itemId, int amount)
{
    CGamePlayerData* player = CommonInterface::GetPlayerData();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    // The definition must exist even for experience points, since they are given under an item id
    // like the rest.
    if (amount < 1 || player == nullptr || content == nullptr || content->FindDefinition<CItemDef>(itemId) == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no player or no item definition %d", itemId);
        return false;
    }
    // Experience has its own method on the player; every other id goes in as an item.
    if (itemId == CItemDef::eItemXP)
        player->AddXp(amount);
    else
        player->AddItems(itemId, amount, -1, "");
    // A level reached publishes the team's duel quality with the next save.
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    // The board may be missing, for instance with no game data manager; the gift still stands and
    // only the update is left out.
    if (CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr)
        board->UpdateInfo();
    VexaLogger("DEBUG", "HostDriver: the player holds %d of item %d, level %d", player->GetItemAmount(itemId), itemId,
               player->GetLevel());
    return true;
}

bool HostDriver::DuelShield(int seconds)
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMPBlackBoardData* board = data != nullptr ? data->GetMPBlackBoard() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Zero seconds is accepted and gives a shield that ends at the current time; a negative length
    // is refused.
    if (board == nullptr || commands == nullptr || seconds < 0)
    {
        VexaLogger("WARN", "HostDriver: no blackboard for the duel shield");
        return false;
    }
    CGameCmdSetupShieldMPBlackBoard::TInitInfo info;
    info.ownerUserId = CDataServices::GetLoggedUserId();
    info.blackBoardDataId = board->GetDataID();
    // An end time, not a length: with a clock at 1000 and 600 seconds asked for, the command gets
    // 1600.
    info.shieldTime = CDataServices::Now() + seconds;
    info.resetDaily = true;
    CGameCommand::TResult* result = commands->RunCommand<CGameCmdSetupShieldMPBlackBoard>(info);
    // A command that returned no result counts as a failure, the same as one that reports failing.
    return result != nullptr && !result->IsFailed();
}

bool HostDriver::DailyBonusDue()
{
    CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (player == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no player for the daily bonus");
        return false;
    }
    // Either sign of an earlier bonus ends the call with success and without touching the clock,
    // so a script can be run twice on the same player and does not shift the days a second time.
    if (player->GetConsecutiveDays() > 0 || player->GetLastDayRewardGiven() > 0)
    {
        VexaLogger("INFO", "HostDriver: a daily bonus was given before (day %d); nothing moved",
                   player->GetConsecutiveDays());
        return true;
    }
    // Moves the reward time back by one day of 86400 seconds. The check has to come after it, as
    // it is the step that looks at the moved time and decides whether the bonus is ready.
    player->MoveRewardTs(-86400);
    player->CheckDailyReward();
    VexaLogger("INFO", "HostDriver: the daily bonus is %s", player->IsRewardReady() ? "due" : "not due");
    // The answer says that a player was there and the step ran; whether the bonus is really due is
    // told by the log line only.
    return true;
}

bool HostDriver::DailyQuestsDone()
{
    CCityData* city = CCity::GetInstance() != nullptr ? CCity::GetInstance()->GetCityData() : nullptr;
    CQuestMgrData* book = city != nullptr ? city->GetQuestMgrData() : nullptr;
    CDailyQuestData* daily = book != nullptr ? book->GetDailyQuest() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    // Each link of the chain above gives null when the one before it is missing, so this one test
    // covers a missing city, quest book and daily set.
    if (daily == nullptr || commands == nullptr)
    {
        VexaLogger("WARN", "HostDriver: the player has no daily set");
        return false;
    }
    // Kept as a copy of the list, because the update below changes which quests are pending and
    // the copy's size is needed for the count at the end.
    const std::list<CQuestData*> pending = daily->GetPendingQuests();
    if (pending.empty())
    {
        VexaLogger("INFO", "HostDriver: the daily set %d has no quest left to do", daily->GetDefID());
        return true;
    }
    // Putting the amount at the goal completes nothing by itself; it only prepares the quests for
    // the command that follows.
    for (CQuestData* quest : pending)
        quest->SetAmount(quest->GetGoal());
    // The update checks every running quest: those at their goal are completed and saved. A kind
    // that recounts from the game keeps its own count.
    CGameCmdModifyQuest::TInitInfo update;
    update.operation = CGameCmdModifyQuest::eUpdate;
    CGameCommand::TResult* result = commands->RunCommand<CGameCmdModifyQuest>(update);
    if (result == nullptr || result->IsFailed())
    {
        VexaLogger("WARN", "HostDriver: the daily quests could not be completed");
        return false;
    }
    // The difference of the two lists: with 3 quests pending before and 1 after, 2 are reported as
    // done. The method answers true even when some kinds stayed pending, so the log is where to
    // look for them.
    VexaLogger("INFO", "HostDriver: %d quests of the daily set %d done",
               static_cast<int>(pending.size() - daily->GetPendingQuests().size()), daily->GetDefID());
    return true;
}

// Moves the league's clock so that it began the given number of seconds ago, whatever its start
// was before. LeagueNextDay relies on this to bring a certain day to the present.
bool HostDriver::LeagueClock(int seconds)
{
    CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    CLeagueData* league = leagues != nullptr ? leagues->GetLeagueData() : nullptr;
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CVexaStorageMgr* storage = data != nullptr ? data->GetStorageMgr() : nullptr;
    if (league == nullptr || league->GetId().empty() || storage == nullptr || seconds < 0)
    {
        VexaLogger("WARN", "HostDriver: the player holds no league");
        return false;
    }
    // The distance from the present start to the wanted one, in 64 bits so that the subtraction
    // cannot overflow. With now = 10000, seconds = 600 and a start of 9000 the wanted start is
    // 9400 and the shift 400; for a start of 9700 it is -300.
    const long long shift = static_cast<long long>(CDataServices::Now()) - seconds - league->GetStart();
    // The league takes the shift as an int, so a distance that does not fit is refused before the
    // cast could change it. Nothing is moved or saved in that case.
    if (shift < INT_MIN || shift > INT_MAX)
        return false;
    league->DebugAddTime(static_cast<int>(shift));
    // Every member reads the record: the moved clock is saved for them too.
    storage->SaveEntity("LEAGUE", league->GetId(), league, nullptr);
    VexaLogger("DEBUG", "HostDriver: league %s began %d s ago", league->GetId().c_str(), seconds);
    return true;
}

// Finds the first day whose match the player has not played and moves the league there, or only
// reports it when the backend keeps the clock. The answer holds the outcome, the day counted from
// 1 and how long ago that day began; day and seconds are 0 when there is no day to name.
HostDriver::SNextDay HostDriver::LeagueNextDay(int secondsAgo)
{
    CLeagueMgr* leagues = CLeagueMgr::GetInstance();
    const CLeagueData* league = leagues != nullptr ? leagues->GetLeagueData() : nullptr;
    if (league == nullptr || league->GetId().empty())
    {
        VexaLogger("WARN", "HostDriver: the player holds no league");
        return {eNoLeague, 0, 0};
    }
    // A league still filling has drawn no opponents yet: its first day is the one to play.
    const int me = league->GetLocalPlayerIdx();
    // Also taken when the player has no place in the league. The seconds are used as given here,
    // without the cap further down, since there is no match hour to keep ahead of.
    if (me < 0 || league->GetOpponnent(0, me) < 0)
        return LeagueClock(secondsAgo) ? SNextDay{eMoved, 1, secondsAgo} : SNextDay{eNoLeague, 0, 0};
    // One day for each other member: a league of 8 players has 7 days, numbered 0 to 6 in the loop
    // and 1 to 7 in the answer.
    const int days = league->GetNumPlayers() - 1;
    for (int day = 0; day < days; ++day)
    {
        const int other = league->GetOpponnent(day, me);
        // A day without an opponent for this player has nothing to play and is passed over like a
        // finished one.
        if (other < 0 || league->GetResult(me, other).played)
            continue;
        // Widened before the multiplication so that neither the product nor the sum is worked out
        // in int.
        const long long dayStart = static_cast<long long>(league->GetStart()) +
                                   static_cast<long long>(day) * CLeagueData::kDaySeconds;
        // A REST backend keeps a running league's clock (only the own match's hour moves, to
        // now): the day comes at its time.
        if (league->GetState() != 0 && CBackendSetting::Get().serverType == CBackendSetting::kRestServerType)
        {
            const long long ago = static_cast<long long>(CDataServices::Now()) - dayStart;
            VexaLogger("INFO", "HostDriver: league %s runs on the backend's clock; day %d began %lld s ago",
                       league->GetId().c_str(), day + 1, ago);
            // The time can be negative: a day that begins in an hour gives -3600, which tells the
            // caller how long to wait. The clamp keeps a far-off value within the int of the
            // answer.
            return {eBackendClock, day + 1, static_cast<int>(std::clamp<long long>(ago, INT_MIN, INT_MAX))};
        }
        // The day's match stays ahead, a couple of minutes at least: a match whose hour has passed
        // is simulated when the league screen next checks.
        constexpr int kAhead = 120;
        const long long intoDay = static_cast<long long>(league->GetMatchHour(me, other)) - dayStart;
        // Caps the request so the match is still at least 120 seconds away. With a match 36000 s
        // into the day, a request of 40000 becomes 35880 and one of 500 stays 500. When the match
        // comes within the first 120 seconds, the result is 0, the start of the day.
        secondsAgo = static_cast<int>(std::max(0LL, std::min<long long>(secondsAgo, intoDay - kAhead)));
        // The league's start lies this many whole days before the day to play, so adding them
        // makes that day, not the league, begin secondsAgo ago.
        if (!LeagueClock(day * CLeagueData::kDaySeconds + secondsAgo))
            return {eNoLeague, 0, 0};
        // Carries the capped seconds, which can be fewer than the caller asked for.
        return {eMoved, day + 1, secondsAgo};
    }
    VexaLogger("INFO", "HostDriver: league %s: the player has played all its %d days", league->GetId().c_str(), days);
    return {eAllPlayed, 0, 0};
}

// Puts up a building and finishes its construction at once through the task manager, without a
// command or a price. Use BuildAccelerated to go through the game's own way of speeding up a
// construction.
bool HostDriver::BuildNow(int buildingDefId)
{
    CCity* city = CCity::GetInstance();
    CCityData* data = city != nullptr ? city->GetCityData() : nullptr;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (data == nullptr || content == nullptr || content->FindDefinition<CBuildingDef>(buildingDefId) == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no city or no building definition %d", buildingDefId);
        return false;
    }
    // One of each: a second run of a script finds the building of its first.
    for (const CBuildingData* held : data->GetBuildings())
        if (held != nullptr && held->GetBuildingDef() != nullptr && held->GetBuildingDef()->GetID() == buildingDefId)
        {
            VexaLogger("INFO", "HostDriver: the city holds building %d already", buildingDefId);
            return true;
        }
    // The first free plot of a range the city map does not use.
    constexpr int kFirstPlot = 9001;
    constexpr int kPlots = 100;
    CBuildingData* building = nullptr;
    // Tries plots 9001 to 9100 in turn and stops at the first one where the city returns a
    // building; a null means this plot did not work and the next is tried.
    for (int plot = kFirstPlot; building == nullptr && plot < kFirstPlot + kPlots; ++plot)
        building = data->AddNewBuilding(plot, buildingDefId, false);
    CTaskData* construction =
        building != nullptr ? building->FindTaskDatasByType(CTaskDef::eTaskConstruction, nullptr) : nullptr;
    // With no construction task there is nothing to finish, and the building is left as the city
    // made it.
    if (construction != nullptr && data->GetTaskMgrData() != nullptr)
        data->GetTaskMgrData()->FinishTask(construction);
    // Null only when all hundred plots were refused. The message comes after the task step, which
    // a null building skips by itself.
    if (building == nullptr)
    {
        VexaLogger("WARN", "HostDriver: building %d could not be built", buildingDefId);
        return false;
    }
    VexaLogger("DEBUG", "HostDriver: building %d built at level %d", buildingDefId, building->GetLevel());
    return true;
}

// Builds like BuildNow but ends the construction with the accelerator command, so the player's
// premium currency comes into play. It does not look for a building already held: each call tries
// to add another one.
bool HostDriver::BuildAccelerated(int buildingDefId)
{
    CCity* city = CCity::GetInstance();
    CCityData* data = city != nullptr ? city->GetCityData() : nullptr;
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    if (data == nullptr || commands == nullptr || content == nullptr ||
        content->FindDefinition<CBuildingDef>(buildingDefId) == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no city or no building definition %d", buildingDefId);
        return false;
    }
    constexpr int kFirstPlot = 9001;
    constexpr int kPlots = 100;
    CBuildingData* building = nullptr;
    for (int plot = kFirstPlot; building == nullptr && plot < kFirstPlot + kPlots; ++plot)
        building = data->AddNewBuilding(plot, buildingDefId, false);
    CTaskData* construction =
        building != nullptr ? building->FindTaskDatasByType(CTaskDef::eTaskConstruction, nullptr) : nullptr;
    // Covers two cases at once: no plot accepted the building, or it was added without a
    // construction task that could be accelerated.
    if (construction == nullptr)
    {
        VexaLogger("WARN", "HostDriver: building %d could not be built", buildingDefId);
        return false;
    }
    // The command finds the task by its data id, so the construction must already be part of the
    // city when it runs.
    CGameCmdUseAccelerator::TInitInfo accelerate;
    accelerate.taskDataId = construction->GetDataID();
    accelerate.payWithPremium = true;
    accelerate.price = 1;
    CGameCommand::TResult* result = commands->RunCommand<CGameCmdUseAccelerator>(accelerate);
    // The building placed above is not taken away when the command fails; it stays in the city
    // with its construction still to finish.
    if (result == nullptr || result->IsFailed())
    {
        VexaLogger("WARN", "HostDriver: the construction of building %d could not be finished now", buildingDefId);
        return false;
    }
    // The task manager finishes an accelerated task itself.
    VexaLogger("DEBUG", "HostDriver: building %d accelerated", buildingDefId);
    return true;
}

// Gives the full paths of the files that could not be saved, parted by ", ", or empty text when
// there are none. The separator goes before each file but the first, so none is left at the end.
std::string HostDriver::FailedSaves()
{
    const std::string folder = kengine::FileUtils::getInstance()->getWritablePath();
    std::string files;
    for (const std::string& file : CVexaKeyValueStore::GetFailedSaves())
        files += (files.empty() ? "" : ", ") + folder + file;
    return files;
}

std::string HostDriver::Failure()
{
    // A recorded boot failure comes first because it names the cause; a system manager that did
    // not start may be only its result.
    if (CBootFailure::IsFailed())
        return CBootFailure::Get();
    const CSystemMgr* system = CSystemMgr::GetInstance();
    if (system == nullptr || !system->IsInitialised())
        return "the system manager did not start";
    return std::string();
}

// Names the popup in fixed words the host can compare, so these strings must stay as they are on
// both sides.
std::string HostDriver::OpenConnectionPopup()
{
    const CGameService* service = CGameService::GetInstance();
    // Without a game service the scope counts as none, so a popup opened during the boot, before
    // the service exists, is still found through the default branch.
    switch (service != nullptr ? service->GetPopupScope() : CGameService::ePopupScopeNone)
    {
    case CGameService::ePopupScopeSessionExpired:
        return "session-expired";
    case CGameService::ePopupScopeConnectionLost:
        return "connection-lost";
    case CGameService::ePopupScopeRestoringSession:
        return "restoring-session";
    case CGameService::ePopupScopeServerMaintenance:
        return "server-maintenance";
    case CGameService::ePopupScopeNone:
    default:
        return CBootFailure::GetOpenPopup();
    }
}

namespace
{
// Turns empty text into a Java null, so the host can test for "nothing to report" without looking
// at the text.
jstring TextOrNull(JNIEnv* env, const std::string& text)
{
    return text.empty() ? nullptr : env->NewStringUTF(text.c_str());
}
} // namespace

// The virtual machine finds these functions by their exported names, built from the Java package,
// class and method. C linkage keeps the names plain; a renamed or moved Java class needs the same
// change here.
extern "C"
{
    // The result crosses as the enum's number, so the Java side must keep the same order of
    // values. A null path is treated as an empty one.
    JNIEXPORT jint JNICALL Java_com_kestrova_host_HostDriver_nativeTap(JNIEnv* env, jclass, jstring path)
    {
        const HostDriver::ETapResult result =
            HostDriver::Tap(path != nullptr ? CVexaJNI::GetString(env, path) : std::string());
        // What the tap made the game log, before the host's own line.
        VexaLoggerFlush();
        return static_cast<jint>(result);
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeLastTouchDetail(JNIEnv* env, jclass)
    {
        return TextOrNull(env, HostDriver::LastTouchDetail());
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeListShown(JNIEnv* env, jclass, jstring path)
    {
        // Unlike the other texts, an empty list reaches Java as an empty string and not as null.
        return env->NewStringUTF(
            HostDriver::ListShown(path != nullptr ? CVexaJNI::GetString(env, path) : std::string()).c_str());
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeWhyNotUsable(JNIEnv* env, jclass, jstring path)
    {
        return TextOrNull(env, HostDriver::WhyNotUsable(path != nullptr ? CVexaJNI::GetString(env, path) : std::string()));
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeIsShown(JNIEnv* env, jclass, jstring path)
    {
        const bool shown = HostDriver::IsShown(path != nullptr ? CVexaJNI::GetString(env, path) : std::string());
        return shown ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeIsVisible(JNIEnv* env, jclass, jstring path)
    {
        const bool visible = HostDriver::IsVisible(path != nullptr ? CVexaJNI::GetString(env, path) : std::string());
        return visible ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeBusy(JNIEnv* env, jclass)
    {
        return TextOrNull(env, HostDriver::Busy());
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeAwaitsBackend(JNIEnv*, jclass)
    {
        return HostDriver::AwaitsBackend() ? JNI_TRUE : JNI_FALSE;
    }

    // Java has no unsigned int, so the seed comes as a long: 4294967295 would not fit a jint.
    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeSeed(JNIEnv*, jclass, jlong seed)
    {
        // The script's parser keeps a seed within 0 .. 2^32 - 1.
        const bool seeded = HostDriver::Seed(static_cast<unsigned int>(seed));
        VexaLoggerFlush();
        return seeded ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeType(JNIEnv* env, jclass, jstring text)
    {
        // Null is typed as empty text, so the native side does not touch a missing Java string.
        const bool typed = HostDriver::Type(text != nullptr ? CVexaJNI::GetString(env, text) : std::string());
        VexaLoggerFlush();
        return typed ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jint JNICALL Java_com_kestrova_host_HostDriver_nativeDrag(JNIEnv* env, jclass, jstring path, jfloat dx,
                                                                        jfloat dy, jfloat ox, jfloat oy)
    {
        const HostDriver::ETapResult result =
            HostDriver::Drag(path != nullptr ? CVexaJNI::GetString(env, path) : std::string(), dx, dy, ox, oy);
        // The moves and the lift have run by now, so the lines logged by the whole drag come out
        // before those of the host.
        VexaLoggerFlush();
        return static_cast<jint>(result);
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeLeagueClock(JNIEnv*, jclass, jint seconds)
    {
        const bool moved = HostDriver::LeagueClock(static_cast<int>(seconds));
        VexaLoggerFlush();
        return moved ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jintArray JNICALL Java_com_kestrova_host_HostDriver_nativeLeagueNextDay(JNIEnv* env, jclass,
                                                                                      jint secondsAgo)
    {
        const HostDriver::SNextDay next = HostDriver::LeagueNextDay(static_cast<int>(secondsAgo));
        // The order outcome, day, seconds is the contract with the Java side, which sees only
        // three numbers without names.
        const jint answer[3] = {static_cast<jint>(next.outcome), static_cast<jint>(next.day),
                                static_cast<jint>(next.secondsAgo)};
        VexaLoggerFlush();
        jintArray out = env->NewIntArray(3);
        // NewIntArray gives null when memory runs out, with a Java exception pending; the null is
        // handed on and the exception surfaces in the caller.
        if (out != nullptr)
            env->SetIntArrayRegion(out, 0, 3, answer);
        return out;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeGiveCards(JNIEnv*, jclass, jint cardDefId,
                                                                                 jint copies)
    {
        const bool given = HostDriver::GiveCards(static_cast<int>(cardDefId), static_cast<int>(copies));
        VexaLoggerFlush();
        return given ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeGiveItems(JNIEnv*, jclass, jint item, jint amount)
    {
        const bool given = HostDriver::GiveItems(static_cast<int>(item), static_cast<int>(amount));
        VexaLoggerFlush();
        return given ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeDuelShield(JNIEnv*, jclass, jint seconds)
    {
        const bool set = HostDriver::DuelShield(static_cast<int>(seconds));
        VexaLoggerFlush();
        return set ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeDailyBonusDue(JNIEnv*, jclass)
    {
        const bool done = HostDriver::DailyBonusDue();
        VexaLoggerFlush();
        return done ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeDailyQuestsDone(JNIEnv*, jclass)
    {
        const bool done = HostDriver::DailyQuestsDone();
        VexaLoggerFlush();
        return done ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeBuildNow(JNIEnv*, jclass, jint buildingDefId)
    {
        const bool built = HostDriver::BuildNow(static_cast<int>(buildingDefId));
        // Flushed after the call, whatever its answer, so a warning that explains a refusal is out
        // before Java sees the false.
        VexaLoggerFlush();
        return built ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeBuildAccelerated(JNIEnv*, jclass,
                                                                                        jint buildingDefId)
    {
        const bool built = HostDriver::BuildAccelerated(static_cast<int>(buildingDefId));
        VexaLoggerFlush();
        return built ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeFailedSaves(JNIEnv* env, jclass)
    {
        return TextOrNull(env, HostDriver::FailedSaves());
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeFailure(JNIEnv* env, jclass)
    {
        // Null means the start went well so far; a host that waits for the game can ask this each
        // time to stop early on a failed start.
        return TextOrNull(env, HostDriver::Failure());
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeOwnNick(JNIEnv* env, jclass)
    {
        return TextOrNull(env, HostDriver::OwnNick());
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeOpenConnectionPopup(JNIEnv* env, jclass)
    {
        return TextOrNull(env, HostDriver::OpenConnectionPopup());
    }
}

#include "system/HostDriver.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"
#include "server/GameService.h"
#include "system/CommonInterface.h"
#include "system/BootFailure.h"
#include "system/SystemMgr.h"
#include "system/VexaJNI.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"

#include "kengine/Control.h"
#include "kengine/Director.h"
#include "kengine/Layer.h"
#include "kengine/Node.h"
#include "kengine/TestDriver.h"

HostDriver::ETapResult HostDriver::Tap(const std::string& path)
{
    kengine::Node* scene = kengine::Director::getInstance()->getRunningScene();
    kengine::Node* node = kengine::TestDriver::findShownByPath(scene, path);
    if (node == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no node \"%s\" in the running scene", path.c_str());
        return eTapNotFound;
    }
    if (!kengine::TestDriver::isShown(node))
    {
        VexaLogger("WARN", "HostDriver: node \"%s\" is hidden", path.c_str());
        return eTapHidden;
    }
    const bool claimed = kengine::TestDriver::tap(node);
    VexaLogger("INFO", "HostDriver: tapped \"%s\"%s", path.c_str(),
               claimed ? "" : " (nothing took the touch)");
    return claimed ? eTapClaimed : eTapUnclaimed;
}

bool HostDriver::IsShown(const std::string& path)
{
    kengine::Node* scene = kengine::Director::getInstance()->getRunningScene();
    // While the scene's input is locked (a screen coming or going, a command that holds the
    // player) its block layer takes every touch.
    const auto* game = dynamic_cast<const CGameScene*>(scene);
    if (game != nullptr && game->GetInputLocks() > 0)
        return false;
    kengine::Node* node = kengine::TestDriver::findShownByPath(scene, path);
    if (node == nullptr || !kengine::TestDriver::isShown(node))
        return false;
    // A panel slid off the screen keeps its nodes visible: the player sees them only on it.
    const kengine::Size window = kengine::Director::getInstance()->getWinSize();
    const kengine::Point centre = kengine::TestDriver::worldCenter(node);
    if (centre.x < 0 || centre.y < 0 || centre.x > window.width || centre.y > window.height)
        return false;
    // A button waits until a finger can press it.
    if (const auto* button = dynamic_cast<const CCustomButton*>(node))
        return button->isEnabled();
    if (const auto* control = dynamic_cast<const kengine::Control*>(node))
        return control->isEnabled();
    return true;
}

bool HostDriver::Type(const std::string& text)
{
    if (!kengine::TestDriver::typeText(text))
    {
        VexaLogger("WARN", "HostDriver: no text field has the keyboard");
        return false;
    }
    VexaLogger("INFO", "HostDriver: typed %u bytes", static_cast<unsigned int>(text.size()));
    return true;
}

HostDriver::ETapResult HostDriver::Drag(const std::string& path, float dx, float dy)
{
    kengine::Node* scene = kengine::Director::getInstance()->getRunningScene();
    kengine::Node* node = kengine::TestDriver::findShownByPath(scene, path);
    if (node == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no node \"%s\" in the running scene", path.c_str());
        return eTapNotFound;
    }
    if (!kengine::TestDriver::isShown(node))
    {
        VexaLogger("WARN", "HostDriver: node \"%s\" is hidden", path.c_str());
        return eTapHidden;
    }
    const kengine::Point from = kengine::TestDriver::worldCenter(node);
    const kengine::Point to(from.x + dx, from.y + dy);
    // Claimed when a delegate takes the first touch; the drag goes on either way.
    const bool claimed = kengine::TestDriver::touchDown(from);
    constexpr int kMoves = 10;
    for (int i = 1; i <= kMoves; ++i)
    {
        const float t = static_cast<float>(i) / kMoves;
        kengine::TestDriver::touchMove(kengine::Point(from.x + dx * t, from.y + dy * t));
    }
    kengine::TestDriver::touchUp(to);
    VexaLogger("INFO", "HostDriver: dragged \"%s\" by (%.1f, %.1f)%s", path.c_str(), dx, dy,
               claimed ? "" : " (nothing took the touch)");
    return claimed ? eTapClaimed : eTapUnclaimed;
}

bool HostDriver::Seed(unsigned int seed)
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (randomizer == nullptr || !randomizer->IsInitialised())
    {
        VexaLogger("WARN", "HostDriver: the game has no random generator yet");
        return false;
    }
    randomizer->GetGenerator().SetState(seed);
    VexaLogger("INFO", "HostDriver: the game's random generator starts again from %u", seed);
    return true;
}

bool HostDriver::GiveCards(int cardDefId, int copies)
{
    CGamePlayerData* player = CommonInterface::GetPlayerData();
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    constexpr int kMaxCopies = 99;
    if (copies < 1 || copies > kMaxCopies || player == nullptr || content == nullptr ||
        content->FindDefinition<CCardDef>(cardDefId) == nullptr)
    {
        VexaLogger("WARN", "HostDriver: no player or no card definition %d", cardDefId);
        return false;
    }
    for (int i = 0; i < copies; ++i)
        player->AddCard(cardDefId, false);
    const CCardData* card = player->GetCard(cardDefId);
    VexaLogger("INFO", "HostDriver: the player holds %d copies of card %d", card != nullptr ? card->GetCopyCounter() : 0,
               cardDefId);
    return true;
}

std::string HostDriver::Failure()
{
    if (CBootFailure::IsFailed())
        return CBootFailure::Get();
    const CSystemMgr* system = CSystemMgr::GetInstance();
    if (system == nullptr || !system->IsInitialised())
        return "the system manager did not start";
    return std::string();
}

std::string HostDriver::OpenConnectionPopup()
{
    const CGameService* service = CGameService::GetInstance();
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
jstring TextOrNull(JNIEnv* env, const std::string& text)
{
    return text.empty() ? nullptr : env->NewStringUTF(text.c_str());
}
} // namespace

extern "C"
{
    JNIEXPORT jint JNICALL Java_com_kestrova_host_HostDriver_nativeTap(JNIEnv* env, jclass, jstring path)
    {
        const HostDriver::ETapResult result =
            HostDriver::Tap(path != nullptr ? CVexaJNI::GetString(env, path) : std::string());
        // The tap's lines before the host's own.
        VexaLoggerFlush();
        return static_cast<jint>(result);
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeIsShown(JNIEnv* env, jclass, jstring path)
    {
        const bool shown = HostDriver::IsShown(path != nullptr ? CVexaJNI::GetString(env, path) : std::string());
        return shown ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeSeed(JNIEnv*, jclass, jlong seed)
    {
        // The script's parser keeps a seed within 0 .. 2^32 - 1.
        const bool seeded = HostDriver::Seed(static_cast<unsigned int>(seed));
        VexaLoggerFlush();
        return seeded ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeType(JNIEnv* env, jclass, jstring text)
    {
        const bool typed = HostDriver::Type(text != nullptr ? CVexaJNI::GetString(env, text) : std::string());
        VexaLoggerFlush();
        return typed ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jint JNICALL Java_com_kestrova_host_HostDriver_nativeDrag(JNIEnv* env, jclass, jstring path, jfloat dx,
                                                                        jfloat dy)
    {
        const HostDriver::ETapResult result =
            HostDriver::Drag(path != nullptr ? CVexaJNI::GetString(env, path) : std::string(), dx, dy);
        VexaLoggerFlush();
        return static_cast<jint>(result);
    }

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeGiveCards(JNIEnv*, jclass, jint cardDefId,
                                                                                 jint copies)
    {
        const bool given = HostDriver::GiveCards(static_cast<int>(cardDefId), static_cast<int>(copies));
        VexaLoggerFlush();
        return given ? JNI_TRUE : JNI_FALSE;
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeFailure(JNIEnv* env, jclass)
    {
        return TextOrNull(env, HostDriver::Failure());
    }

    JNIEXPORT jstring JNICALL Java_com_kestrova_host_HostDriver_nativeOpenConnectionPopup(JNIEnv* env, jclass)
    {
        return TextOrNull(env, HostDriver::OpenConnectionPopup());
    }
}

#include "system/HostDriver.h"

#include "server/GameService.h"
#include "system/BootFailure.h"
#include "system/SystemMgr.h"
#include "system/VexaJNI.h"
#include "system/core/VexaLogger.h"

#include "kengine/Director.h"
#include "kengine/Layer.h"
#include "kengine/Node.h"
#include "kengine/TestDriver.h"

HostDriver::ETapResult HostDriver::Tap(const std::string& path)
{
    kengine::Node* scene = kengine::Director::getInstance()->getRunningScene();
    kengine::Node* node = kengine::TestDriver::findByPath(scene, path);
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

    JNIEXPORT jboolean JNICALL Java_com_kestrova_host_HostDriver_nativeType(JNIEnv* env, jclass, jstring text)
    {
        const bool typed = HostDriver::Type(text != nullptr ? CVexaJNI::GetString(env, text) : std::string());
        VexaLoggerFlush();
        return typed ? JNI_TRUE : JNI_FALSE;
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

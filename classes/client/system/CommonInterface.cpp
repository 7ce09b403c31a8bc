#include "system/CommonInterface.h"

#include "server/UserInfo.h"
#include "server/VexaServer.h"

namespace
{
CommonInterface::SGameState g_state;

int Ask(const std::function<int()>& query, int neutral)
{
    return query ? query() : neutral;
}
} // namespace

namespace CommonInterface
{
void SetGameState(const SGameState& state)
{
    g_state = state;
}

void ClearGameState()
{
    g_state = SGameState();
}

int GetCurrentSession()
{
    return Ask(g_state.sessionsStarted, 0);
}

int GetCurrentLevel()
{
    return Ask(g_state.currentLevel, 0);
}

int GetStadiumLevel()
{
    return Ask(g_state.stadiumLevel, -1);
}

int GetSpenderRank()
{
    return Ask(g_state.spenderRank, 0);
}

int DaysSinceCreation()
{
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
        return 0;
    const long long now = server->GetCurrentTimestamp();
    const long long created = server->GetLoggedUserInfo().m_uCreatedAt;
    // An unknown creation time (0, as the local backend's users have) is no answer; counting
    // from 1970 would make every account decades old.
    if (created == 0 || now < created)
        return 0;
    return static_cast<int>((now - created) / 86400);
}

bool Is_KVA_Account()
{
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    if (server == nullptr)
        return false;
    return server->GetLoggedUserInfo().FindAuthentication(VexaServer::CUserInfo::kAuthEmail) != nullptr;
}
} // namespace CommonInterface

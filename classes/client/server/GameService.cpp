#include "server/GameService.h"

#include "server/TextScrambler.h"
#include "server/VexaKeyValueStore.h"
#include "server/VexaServer.h"
#include "server/VexaUserDefaults.h"

#include <string>

namespace
{
const char* const kStoreFileName = "GameData.dat";
const char* const kAlwaysLoginPopup = "alwaysLoginPopup";
const char* const kMainData = "mainData";
} // namespace

const char* const CGameControllerBase::ms_migratedKeys[] = {
    "authID",          "authIDSuccess",  "authType",
    "authTypeSuccess", "hashedPassword", "hashedPasswordSuccess",
    "inbox",           "lastMailUser",   "lastUserID",
    "mainData",        "rankingJson",    "readEmails",
    "serverAppID",     "sessionToken",   nullptr,
};

CGameControllerBase::~CGameControllerBase()
{
    CGameControllerBase::End();
}

bool CGameControllerBase::Init(const TInitInfoBase&)
{
    End();
    m_bInitialised = true;
    m_bConnected = false;

    m_pUserDefaults = CVexaUserDefaults::CreateAndInit(CVexaUserDefaults::TInitInfo());
    CVexaKeyValueStore::TInitInfo storeInfo;
    storeInfo.fileName = kStoreFileName;
    m_pKeyValueStore = CVexaKeyValueStore::CreateAndInit(storeInfo);
    if (m_pUserDefaults == nullptr || m_pKeyValueStore == nullptr || !m_pKeyValueStore->IsInitialised())
    {
        End();
        return false;
    }
    if (!m_pKeyValueStore->IsLoaded() && !m_pUserDefaults->GetStringForKey("authType", "").empty())
        _MigrateFromUserDefaults();
    return true;
}

void CGameControllerBase::_MigrateFromUserDefaults()
{
    m_pKeyValueStore->SetValueForKey(kAlwaysLoginPopup,
                                     m_pUserDefaults->GetBoolForKey(kAlwaysLoginPopup, false));
    for (const char* const* key = ms_migratedKeys; *key != nullptr; ++key)
    {
        std::string value = m_pUserDefaults->GetStringForKey(*key, "");
        if (std::string(*key) == kMainData)
        {
            std::string plain;
            DecryptString(value, plain);
            value = plain;
        }
        m_pKeyValueStore->SetValueForKey(*key, value);
    }
    m_pKeyValueStore->SaveToFile();
    m_pUserDefaults->DeleteAllKeys();
    m_pUserDefaults->Synchronize();
}

void CGameControllerBase::End()
{
    if (!m_bInitialised)
        return;
    delete m_pUserDefaults;
    m_pUserDefaults = nullptr;
    delete m_pKeyValueStore;
    m_pKeyValueStore = nullptr;
    m_bConnected = false;
    m_bInitialised = false;
}

CGameService* CGameService::ms_pInstance = nullptr;

CGameService::CGameService()
{
    ms_pInstance = this;
}

CGameService::~CGameService()
{
    CGameService::End();
    if (ms_pInstance == this)
        ms_pInstance = nullptr;
}

bool CGameService::Init(const TInitInfoBase& info)
{
    if (!CGameControllerBase::Init(info))
        return false;
    m_bGameStarted = false;
    m_bActivityPaused = false;
    m_bSessionTimeRunning = false;
    return true;
}

void CGameService::End()
{
    CGameControllerBase::End();
    m_bGameStarted = false;
}

void CGameService::Update(float)
{
    if (VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance())
        server->Update();
}

CVexaLatentResult* CGameService::SaveGameData(bool)
{
    return nullptr;
}

void CGameService::StartSessionTime()
{
    if (m_bSessionTimeRunning)
        return;
    m_bSessionTimeRunning = true;
    ++m_nSessionStarts;
}

void CGameService::EndSessionTime()
{
    m_bSessionTimeRunning = false;
}

void CGameService::PauseAllGameActivity()
{
    // A second pause (background while the terms overlay is up) must not end the session again.
    if (m_bActivityPaused)
        return;
    m_bActivityPaused = true;
    if (VexaServer::CVexaServer::GetInstance() != nullptr)
        EndSessionTime();
}

void CGameService::ResumeAllGameActivity()
{
    m_bActivityPaused = false;
}

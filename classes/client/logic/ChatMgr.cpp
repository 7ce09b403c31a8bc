#include "logic/ChatMgr.h"

#include "data/AssocChatData.h"
#include "data/AssociationMgrData.h"
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "server/GameService.h"
#include "server/VexaStorageMgr.h"

#include <algorithm>
#include <string>

CChatMgr::~CChatMgr()
{
    CChatMgr::End();
}

void CChatMgr::End()
{
    m_startResult.End();
    m_started = false;
    CGameObject::End();
}

CVexaLatentResult* CChatMgr::StartChat()
{
    if (!IsInitialised() || m_startResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_startResult.Init();
    m_started = true;
    m_startResult.Resolve(true);
    return &m_startResult;
}

namespace
{
CVexaStorageMgr::SEntityPermissions FillPermissions()
{
    CVexaStorageMgr::SEntityPermissions permissions;
    permissions.m_read = permissions.m_readWrite = permissions.m_admin = {"ALL"};
    return permissions;
}

std::string PlayerAssocID()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    CGameWorldData* world = data != nullptr ? data->GetGameWorldData() : nullptr;
    const CAssociationMgrData* associations = world != nullptr ? world->GetAssociationMgrData() : nullptr;
    return associations != nullptr ? associations->GetAssociationID() : std::string();
}

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}
} // namespace

CAssocChatMgr::~CAssocChatMgr()
{
    CAssocChatMgr::End();
}

CAssocChatMgr* CAssocChatMgr::GetInstance()
{
    CGameService* service = CGameService::GetInstance();
    return service != nullptr ? service->GetAssocChatMgr() : nullptr;
}

void CAssocChatMgr::End()
{
    for (CVexaLatentObject* wait : m_waits)
        wait->RemoveOnReadyDelegatesOf(this);
    m_waits.clear();
    delete m_chat;
    m_chat = nullptr;
    delete m_pLoading;
    m_pLoading = nullptr;
    CChatMgr::End();
}

void CAssocChatMgr::_Wait(CVexaLatentObject* latent, void (CAssocChatMgr::*cb)(CVexaLatentObject*))
{
    m_waits.push_back(latent);
    latent->AddOnReadyDelegate(this, cb);
}

void CAssocChatMgr::_Forget(CVexaLatentObject* latent)
{
    m_waits.erase(std::remove(m_waits.begin(), m_waits.end(), latent), m_waits.end());
}

CVexaLatentResult* CAssocChatMgr::CreateAssocChatEntity()
{
    if (m_createResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_createResult.Init();
    const std::string id = PlayerAssocID();
    if (id.empty())
    {
        m_createResult.Resolve(false, -1);
        return &m_createResult;
    }
    delete m_chat;
    m_chat = nullptr;
    delete m_pLoading;
    m_pLoading = new CAssocChatData();
    CSharedEntityData::TEntityInitInfo info;
    info.transient = true;
    info.id = id;
    const CVexaStorageMgr::SEntityPermissions permissions = FillPermissions();
    _Wait(m_pLoading->DoCreateEntity(info, &permissions), &CAssocChatMgr::OnCreatedCB);
    return &m_createResult;
}

void CAssocChatMgr::OnCreatedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        delete m_pLoading;
        m_pLoading = nullptr;
        m_createResult.Resolve(false, -1);
        return;
    }
    m_chat = m_pLoading;
    m_pLoading = nullptr;
    m_createResult.Resolve(true);
}

CVexaLatentResult* CAssocChatMgr::DeleteAssocChatEntity()
{
    if (m_deleteResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_deleteResult.Init();
    const std::string id = PlayerAssocID();
    CVexaStorageMgr* storage = Storage();
    if (id.empty())
    {
        m_deleteResult.Resolve(true);
        return &m_deleteResult;
    }
    if (storage == nullptr)
    {
        m_deleteResult.Resolve(false, -1);
        return &m_deleteResult;
    }
    // Without a record held the version is not known: the delete goes without one.
    const std::string version = m_chat != nullptr ? std::to_string(m_chat->GetVersion()) : std::string();
    _Wait(storage->DeleteEntity(CAssocChatData::kEntityType, id, version), &CAssocChatMgr::OnDeletedCB);
    return &m_deleteResult;
}

void CAssocChatMgr::OnDeletedCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (latent->IsSucceeded())
    {
        delete m_chat;
        m_chat = nullptr;
        m_deleteResult.Resolve(true);
        return;
    }
    m_deleteResult.Resolve(false, latent->GetErrorCode() == 404 ? 404 : -1);
}

CVexaLatentResult* CAssocChatMgr::RefreshEntityPermissions()
{
    if (m_permissionsResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_permissionsResult.Init();
    const std::string id = PlayerAssocID();
    if (id.empty())
    {
        m_permissionsResult.Resolve(false, -1);
        return &m_permissionsResult;
    }
    if (m_chat != nullptr)
    {
        _SetPermissions();
        return &m_permissionsResult;
    }
    delete m_pLoading;
    m_pLoading = new CAssocChatData();
    _Wait(m_pLoading->DoLoadEntity(CGameObjectData::kTransientOwner, id.c_str()), &CAssocChatMgr::OnLoadedForRightsCB);
    return &m_permissionsResult;
}

void CAssocChatMgr::OnLoadedForRightsCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    if (!latent->IsSucceeded())
    {
        // No chat: no rights to set. The result is the record's own: read before it goes.
        const bool none = latent->GetErrorCode() == 404;
        delete m_pLoading;
        m_pLoading = nullptr;
        m_permissionsResult.Resolve(none, none ? 0 : -1);
        return;
    }
    m_chat = m_pLoading;
    m_pLoading = nullptr;
    _SetPermissions();
}

void CAssocChatMgr::_SetPermissions()
{
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        m_permissionsResult.Resolve(false, -1);
        return;
    }
    const CVexaStorageMgr::SEntityPermissions permissions = FillPermissions();
    _Wait(storage->SetEntityPermissions(CAssocChatData::kEntityType, m_chat->GetId(), m_chat, &permissions,
                                          std::to_string(m_chat->GetVersion())),
            &CAssocChatMgr::OnPermissionsCB);
}

void CAssocChatMgr::OnPermissionsCB(CVexaLatentObject* latent)
{
    _Forget(latent);
    m_permissionsResult.Resolve(latent->IsSucceeded(), latent->IsSucceeded() ? 0 : -1);
}

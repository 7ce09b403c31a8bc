/*
 * Keeps an association's record consistent while members come and go, converts it to and from its
 * snapshot, and runs three server calls for it: join requests, lookup by name and permissions.
 * Each call has its own result member, its own pending pointer and its own callback, so the three
 * can overlap, but a second call of the same kind is refused until the first has answered. Edits
 * to the members, administrators, motto, badge and prestige only change memory and set m_changed;
 * saving is a separate step.
 */
#include "data/AssociationData.h"

#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/AssocSupport.h"
#include "data/AssociationRequestData.h"
#include "data/DataReader.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/MainData.h"
#include "data/SharedProfileData.h"
#include "logic/GameRandomizer.h"
#include "logic/ProfileMgr.h"
#include "server/VexaStorageMgr.h"
#include "system/Utils.h"

#include <cjson/cJSON.h>

#include <memory>

namespace
{
// OnRequestsCB takes this code as an empty list instead of a failure.
const int kNothingFound = 204;

int RandomInteger(int low, int high)
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    // Without a randomizer the lower bound is the answer, so a new association then gets index 0.
    return random != nullptr ? random->RandomInteger(low, high) : low;
}

const std::vector<kengine::Color3B>& Colors()
{
    // Static, so the reference returned stays valid when there is no profile manager.
    static const std::vector<kengine::Color3B> kNone;
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    return profiles != nullptr ? profiles->GetColorList() : kNone;
}

// The map {u1: d1, u2: d2} becomes [["u1","d1"],["u2","d2"]]. Map order makes the same members
// give the same text, whatever order they joined in.
cJSON* PairsToJSON(const CAssociationData::TMembers& members)
{
    cJSON* list = cJSON_CreateArray();
    for (const auto& entry : members)
    {
        cJSON* pair = cJSON_CreateArray();
        cJSON_AddItemToArray(pair, cJSON_CreateString(entry.first.c_str()));
        cJSON_AddItemToArray(pair, cJSON_CreateString(entry.second.c_str()));
        cJSON_AddItemToArray(list, pair);
    }
    return list;
}

void PairsFromJSON(const cJSON* list, CAssociationData::TMembers& members)
{
    members.clear();
    if (!cJSON_IsArray(list))
        return;
    const cJSON* pair = nullptr;
    cJSON_ArrayForEach(pair, list)
    {
        if (!cJSON_IsArray(pair))
            continue;
        const cJSON* user = cJSON_GetArrayItem(pair, 0);
        const cJSON* data = cJSON_GetArrayItem(pair, 1);
        // A user without an id names nobody.
        if (!cJSON_IsString(user) || user->valuestring[0] == '\0')
            continue;
        // A repeated user keeps the last data id: [["u1","a"],["u1","b"]] gives u1 the id b. A
        // pair with no second text still adds the user, with an empty data id.
        members[user->valuestring] = cJSON_IsString(data) ? data->valuestring : "";
    }
}

CVexaStorageMgr* Storage()
{
    CGameDataMgr* data = CGameDataMgr::GetInstance();
    return data != nullptr ? data->GetStorageMgr() : nullptr;
}
} // namespace

const CPlayerDef::SAssocParams& AssocParams()
{
    static const CPlayerDef::SAssocParams kDefaults;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* def = content != nullptr ? content->GetPlayerDef() : nullptr;
    return def != nullptr ? def->assocParams : kDefaults;
}

CAssociationData::~CAssociationData()
{
    // These latent objects may answer after the record is gone, so each callback is taken off
    // before the members are destroyed.
    if (m_pRequestsPending != nullptr)
        m_pRequestsPending->RemoveOnReadyDelegatesOf(this);
    if (m_pByNamePending != nullptr)
        m_pByNamePending->RemoveOnReadyDelegatesOf(this);
    if (m_pPermissionsPending != nullptr)
        m_pPermissionsPending->RemoveOnReadyDelegatesOf(this);
    End();
}

int CAssociationData::MaxMembers()
{
    return AssocParams().maxMembers;
}

int CAssociationData::MaxAdmins()
{
    return AssocParams().maxAdmins;
}

std::string CAssociationData::UniverseRule(const std::string& stored)
{
    // With the fusion on, an empty universe is mapped to the default one as well; only the test
    // universe keeps its own name. With it off, the stored text passes through unchanged.
    if (CDataServices::IsUniverseFussion() && stored != CMainData::kTestUniverse)
        return CMainData::kDefaultUniverse;
    return stored;
}

bool CAssociationData::Init(const TInitInfo& info)
{
    if (!CSharedEntityData::Init(info))
        return false;
    // Another kind of init record is accepted here: the name, motto and badge then stay empty.
    const auto* own = dynamic_cast<const TADInitInfo*>(&info);
    ClearRequests();
    m_open = true;
    m_originalName = own != nullptr ? own->name : std::string();
    // The lower-case form is the one DoLoadAssocByName queries; the typed spelling stays in
    // m_originalName, which the ranking row is compared with.
    m_name = Utils::ToLowerCodePoints(m_originalName);
    m_rankingPos = 0;
    m_motto = own != nullptr ? own->motto : std::string();
    m_shield = own != nullptr ? own->shield : std::vector<Profile::TProfileItem>();
    CGameDataMgr* data = CGameDataMgr::GetInstance(this);
    m_universe = data != nullptr ? data->GetUniverse() : std::string();
    m_randomIndex = RandomInteger(0, 20);
    m_members.clear();
    m_admins.clear();
    const std::string user = CDataServices::GetLoggedUserId();
    const std::string mainDataId = data != nullptr ? data->GetMainDataID() : std::string();
    // The founder goes into the members map here and into the admins map through SetPresident,
    // which keeps the rule that the president is in both.
    m_members[user] = mainDataId;
    SetPresident(user, mainDataId);
    const CSharedProfileData* profile = data != nullptr ? data->GetSharedProfile() : nullptr;
    // The association starts with its founder's popularity as prestige, or 0 without a shared
    // profile.
    m_prestige = profile != nullptr ? profile->CalcPopularity() : 0;
    m_prestigeUpdateTS = CDataServices::Now();
    return true;
}

void CAssociationData::End()
{
    // m_requests holds owning raw pointers, so they are deleted before the base class ends the
    // entity.
    ClearRequests();
    CSharedEntityData::End();
}

cJSON* CAssociationData::ShieldToJSON(const std::vector<Profile::TProfileItem>& shield)
{
    cJSON* list = cJSON_CreateArray();
    for (const Profile::TProfileItem& item : shield)
        cJSON_AddItemToArray(list, cJSON_CreateString(item.ToString(Colors()).c_str()));
    return list;
}

void CAssociationData::ShieldFromJSON(const cJSON* array, std::vector<Profile::TProfileItem>& shield)
{
    // Emptied first, so a missing or malformed array leaves no badge rather than the previous one.
    shield.clear();
    if (!cJSON_IsArray(array))
        return;
    // No more layers than a profile holds: another player's record may list any number.
    const int count = std::min(cJSON_GetArraySize(array), Profile::TProfileInfo::kMaxShieldItems);
    shield.resize(static_cast<size_t>(count));
    size_t index = 0;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, array)
    {
        if (index >= shield.size())
            break;
        // The index moves on even when the element is not a text, so later layers keep their
        // place: ["a", 5, "b"] gives three layers, the middle one with its default values.
        if (cJSON_IsString(element))
            shield[index].FromString(element->valuestring, Colors());
        ++index;
    }
}

bool CAssociationData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CSharedEntityData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("open", m_open);
    handler.SaveProperty("universe", m_universe);
    handler.SaveProperty("name", m_name);
    handler.SaveProperty("originalName", m_originalName);
    handler.SaveProperty("motto", m_motto);
    handler.SaveProperty("president", m_president);
    handler.SaveProperty("randomIndex", m_randomIndex);
    handler.SaveProperty("rankingPos", m_rankingPos);
    handler.SaveProperty("prestige", m_prestige);
    handler.SaveProperty("prestigeUpdateTS", m_prestigeUpdateTS);
    handler.SaveInnerArray("shield", ShieldToJSON(m_shield));
    handler.SaveInnerArray("members", PairsToJSON(m_members));
    handler.SaveInnerArray("admins", PairsToJSON(m_admins));
    return true;
}

bool CAssociationData::LoadFromSnapshot(const CDataSnapshot::CObjectItemHandler& handler)
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    const bool loaded = CSharedEntityData::LoadFromSnapshot(handler);
    using namespace DataReader;
    // m_open is taken from the record and not worked out from the member count; only AddMember and
    // RemoveMember recompute it.
    m_open = ReadBool(handler, "open", true);
    m_universe = UniverseRule(ReadString(handler, "universe", ""));
    m_name = ReadString(handler, "name", "");
    m_originalName = ReadString(handler, "originalName", "");
    m_motto = ReadString(handler, "motto", "");
    m_president = ReadString(handler, "president", "");
    const cJSON* random = cJSON_GetObjectItem(handler.GetNode(), "randomIndex");
    // The type is tested first, so a stored 0 is kept and only a missing or non-numeric value is
    // drawn.
    m_randomIndex = cJSON_IsNumber(random) ? ReadInt(handler, "randomIndex", 0) : RandomInteger(0, 5);
    m_rankingPos = ReadInt(handler, "rankingPos", 0);
    m_prestige = ReadInt(handler, "prestige", 0);
    // A record without the time counts as updated just now.
    m_prestigeUpdateTS = ReadInt(handler, "prestigeUpdateTS", CDataServices::Now());
    ShieldFromJSON(cJSON_GetObjectItem(handler.GetNode(), "shield"), m_shield);
    PairsFromJSON(cJSON_GetObjectItem(handler.GetNode(), "members"), m_members);
    PairsFromJSON(cJSON_GetObjectItem(handler.GetNode(), "admins"), m_admins);
    return loaded;
}

std::string CAssociationData::GetMemberDataID(const std::string& userId) const
{
    const auto found = m_members.find(userId);
    return found != m_members.end() ? found->second : std::string();
}

void CAssociationData::SetPresident(const std::string& userId, const std::string& mainDataId)
{
    // Only the new president is set. The former one keeps his entry in m_admins until RemoveAdmin
    // takes it out.
    m_president = userId;
    m_admins[userId] = mainDataId;
}

// With president b and administrators a, b and c, a takes over. With president a as the sole
// administrator and members a and d, d takes over and SetPresident adds him to the administrators.
// When nobody else is found, m_president stays as it was, and the record is marked changed all the
// same.
bool CAssociationData::DegradePresident()
{
    m_changed = true;
    for (const TMembers* list : {&m_admins, &m_members})
        for (const auto& entry : *list)
            if (entry.first != m_president)
            {
                const std::string user = entry.first;
                const std::string data = entry.second;
                SetPresident(user, data);
                return true;
            }
    return false;
}

bool CAssociationData::RemoveMember(const std::string& userId)
{
    bool leader = false;
    // The successor is chosen while the leaver is still listed, which works because
    // DegradePresident skips the current president. In an association of a (president) and b, b
    // takes over, then a is erased from both maps and the answer is true.
    if (IsPresident(userId))
    {
        DegradePresident();
        leader = true;
    }
    m_members.erase(userId);
    // A replaced president is still an administrator at this point, so this step removes him from
    // that map too.
    if (IsAdmin(userId))
    {
        RemoveAdmin(userId);
        leader = true;
    }
    // The last member gone leaves nobody in charge.
    if (m_members.empty())
        m_president.clear();
    // Set even for an id that was not a member, in which case nothing was erased.
    m_changed = true;
    _UpdateOpen();
    return leader;
}

void CAssociationData::AddMember(const std::string& userId, const std::string& mainDataId)
{
    // A user already listed gets the new data id instead of a second entry. The member limit is
    // not compared before adding; it only decides m_open afterwards.
    m_members[userId] = mainDataId;
    m_changed = true;
    _UpdateOpen();
}

void CAssociationData::AddAdmin(const std::string& userId, const std::string& mainDataId)
{
    // m_members is not touched, so the caller must see to it that the user is a member, and
    // compare with MaxAdmins if the limit matters.
    m_admins[userId] = mainDataId;
    m_changed = true;
}

void CAssociationData::RemoveAdmin(const std::string& userId)
{
    // m_president is not touched, which is why RemoveMember looks for a successor before it comes
    // here.
    m_admins.erase(userId);
    m_changed = true;
}

void CAssociationData::_UpdateOpen()
{
    // With a limit of 30, 29 members leave it open and 30 close it. A changed limit takes effect
    // at the next member added or removed.
    m_open = static_cast<int>(m_members.size()) < MaxMembers();
}

void CAssociationData::UpdatePopularity(int prestige)
{
    m_prestige = prestige;
    // The time is stamped with the value, so m_prestigeUpdateTS tells how old the prestige is.
    m_prestigeUpdateTS = CDataServices::Now();
    m_changed = true;
}

void CAssociationData::SetMotto(const std::string& motto)
{
    m_motto = motto;
    m_changed = true;
}

void CAssociationData::SetBadgeItems(const std::vector<Profile::TProfileItem>& shield)
{
    m_shield = shield;
    m_changed = true;
}

CVexaLatentObject* CAssociationData::LoadAssoc(const char* id, CAssociationData*& record)
{
    // The record is handed over before the load has answered, so the caller has it to delete even
    // when the load fails.
    record = new CAssociationData();
    return record->DoLoadEntity(kTransientOwner, id);
}

// --- Requests ---------------------------------------------------------------------------------

void CAssociationData::ClearRequests()
{
    for (CAssociationRequestData* request : m_requests)
        delete request;
    m_requests.clear();
}

void CAssociationData::RemoveRequest(const std::string& requestId)
{
    for (auto it = m_requests.begin(); it != m_requests.end(); ++it)
        if ((*it)->GetId() == requestId)
        {
            // The request is deleted before its pointer leaves the vector, and the event follows
            // both, so listeners see the shortened list. The erase invalidates the iterator, hence
            // the return straight after.
            delete *it;
            m_requests.erase(it);
            changeEvent(this);
            return;
        }
}

CVexaLatentObject* CAssociationData::LoadRequests()
{
    // The refused caller gets a separate failed result, and the load already running goes on
    // undisturbed.
    if (m_requestsResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_requestsResult.Init();
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        m_requestsResult.Resolve(false, -1);
        // The result is a member of this record, so it lives only as long as the record does. Here
        // it has already been answered when the caller receives it.
        return &m_requestsResult;
    }
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    // Added to the universe conditions, so a request must match both the universe and this
    // association's id.
    query._Add("assocID", VexaServer::TQueryBuilder::TValue(m_id));
    CVexaLatentObject* found =
        storage->FindEntities(CAssociationRequestData::kEntityType, query.GetText(), -1, -1, "", "ASC");
    m_pRequestsPending = found;
    found->AddOnReadyDelegate(this, &CAssociationData::OnRequestsCB);
    return &m_requestsResult;
}

void CAssociationData::OnRequestsCB(CVexaLatentObject* result)
{
    m_pRequestsPending = nullptr;
    const auto* reply = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    // On a real failure the requests loaded earlier stay in place; they are deleted only once a
    // new list is to replace them.
    if (!result->IsSucceeded() && result->GetErrorCode() != kNothingFound)
    {
        m_requestsResult.Resolve(false, result->GetErrorCode() != 0 ? result->GetErrorCode() : -1);
        return;
    }
    ClearRequests();
    // The list stays null after a 204 or when the reply does not parse. Either way the request
    // list ends up empty and the result succeeds.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> list(
        result->IsSucceeded() && reply != nullptr ? cJSON_Parse(reply->GetResult().c_str()) : nullptr, cJSON_Delete);
    const cJSON* element = nullptr;
    // cJSON_ArrayForEach walks the children of an object just as readily, so anything but an array
    // is turned into null, over which the loop does nothing.
    const cJSON* elements = cJSON_IsArray(list.get()) ? list.get() : nullptr;
    cJSON_ArrayForEach(element, elements)
    {
        // Each element is printed back to text because LoadObjectFromText reads text. The buffer
        // belongs to this loop and is freed whether or not the request loaded.
        char* text = cJSON_PrintUnformatted(element);
        auto* request = new CAssociationRequestData();
        // A request that loads passes to m_requests, which deletes it later; one that does not is
        // deleted here and left out, without failing the whole load.
        if (text != nullptr && CVexaStorageMgr::LoadObjectFromText(*request, kTransientOwner, text))
            m_requests.push_back(request);
        else
            delete request;
        cJSON_free(text);
    }
    // Fired before the result is resolved, with the list already complete, so listeners of either
    // one see the new requests.
    changeEvent(this);
    m_requestsResult.Resolve(true);
}

// --- By name, permissions ---------------------------------------------------------------------

CVexaLatentObject* CAssociationData::DoLoadAssocByName(const char* name)
{
    if (m_byNameResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_byNameResult.Init();
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr || name == nullptr)
    {
        // A failure also hands back this record, so the caller has to look at the success flag and
        // not at the pointer.
        m_byNameResult.ResolveWithResult(false, this, -1);
        return &m_byNameResult;
    }
    VexaServer::TQueryBuilder query = CGameDataMgr::TDataQuery::UniverseQuery();
    // A JSON text: the name matched as it stands, quotes and backslashes escaped.
    query._Add("name", VexaServer::TQueryBuilder::TValue(std::string(name)));
    CVexaLatentObject* found = storage->FindEntities(kEntityType, query.GetText(), -1, -1, "", "ASC");
    m_pByNamePending = found;
    found->AddOnReadyDelegate(this, &CAssociationData::OnByNameCB);
    return &m_byNameResult;
}

void CAssociationData::OnByNameCB(CVexaLatentObject* result)
{
    m_pByNamePending = nullptr;
    const auto* reply = dynamic_cast<TVexaLatentResult<std::string>*>(result);
    bool loaded = false;
    if (result->IsSucceeded() && reply != nullptr)
    {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> list(cJSON_Parse(reply->GetResult().c_str()), cJSON_Delete);
        // Only the first match is used. An empty array has no child, so the text stays null and
        // the lookup fails.
        const cJSON* first = cJSON_IsArray(list.get()) ? list->child : nullptr;
        char* text = first != nullptr ? cJSON_PrintUnformatted(first) : nullptr;
        loaded = text != nullptr && CVexaStorageMgr::LoadObjectFromText(*this, kTransientOwner, text);
        cJSON_free(text);
    }
    // No match counts as a failure here, whereas OnRequestsCB takes an empty answer as success.
    // The server's own code is dropped for -1.
    m_byNameResult.ResolveWithResult(loaded, this, loaded ? 0 : -1);
}

CVexaLatentObject* CAssociationData::UpdatePermissions()
{
    if (m_permissionsResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    m_permissionsResult.Init();
    CVexaStorageMgr* storage = Storage();
    if (storage == nullptr)
    {
        m_permissionsResult.Resolve(false, -1);
        return &m_permissionsResult;
    }
    SEntityPermissions permissions;
    // The chained assignment gives all three rights the same one-entry list.
    permissions.m_read = permissions.m_readWrite = permissions.m_admin = {"ALL"};
    CVexaLatentObject* set =
        storage->SetEntityPermissions(kEntityType, m_id, this, &permissions, std::to_string(m_version));
    m_pPermissionsPending = set;
    set->AddOnReadyDelegate(this, &CAssociationData::OnPermissionsCB);
    return &m_permissionsResult;
}

void CAssociationData::OnPermissionsCB(CVexaLatentObject* result)
{
    m_pPermissionsPending = nullptr;
    // The server's code is not passed on: a failure of any kind reaches the caller as -1.
    m_permissionsResult.Resolve(result->IsSucceeded(), result->IsSucceeded() ? 0 : -1);
}

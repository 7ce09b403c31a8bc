// Other players' public data for duels, leagues, profiles and searches: their public profile,
// published team and blackboard, fetched through the load commands and remembered per user, so
// that a second request is answered from memory. The championship manager is built on it.
//
// Each kind of request has one latent result: a request while its own is pending gets the
// shared failed result (-1). The caches hold data ids into the data registry (objects are
// registered under their owner's user id); the manager owns every object it loaded, one per
// kind and user, a newer copy replacing the older. Answers point into that store: read them in
// the delegate.
#pragma once

#include "data/PlayerSharedData.h"
#include "data/SharedProfileData.h"
#include "system/core/VexaLatentResult.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>


class CChampionshipLookups
{
public:
    struct TMPProfileOpponent
    {
        std::string userId;
        std::string nick;
        int32_t profileDataId = -1;
    };
    struct TMPArrayProfileBB
    {
        const CSharedProfileData* profile = nullptr;
        const CMPBlackBoardData* blackboard = nullptr; // may be null
    };
    // User id -> entity id (the user's main data id).
    typedef std::map<std::string, std::string> TUsers;
    typedef std::map<std::string, TMPArrayProfileBB> TProfilesBB;
    typedef std::map<std::string, const CSharedTeamData*> TTeams;
    typedef TVexaLatentResult<TProfilesBB> TListResult;
    typedef TVexaLatentResult<const CSharedProfileData*> TProfileResult;
    typedef TVexaLatentResult<const CSharedTeamData*> TTeamResult;
    typedef TVexaLatentResult<const CMPBlackBoardData*> TBlackBoardResult;
    typedef TVexaLatentResult<TTeams> TTeamListResult;

    // An association search gathers the members of whole associations until this many.
    static const size_t kAssocSearchUsers = 30;
    // The search criterion that looks for associations by name.
    static const int kSearchAssociations = 2;

    CChampionshipLookups() = default;
    virtual ~CChampionshipLookups();
    CChampionshipLookups(const CChampionshipLookups&) = delete;
    CChampionshipLookups& operator=(const CChampionshipLookups&) = delete;

    // Where a request takes a user id and an entity id, an empty user id is replaced by the
    // entity id: the key the object is kept under.
    TProfileResult* GetMPSharedProfile(const std::string& userId, const std::string& entityId);
    // An exact nick of the player's universe. Nobody of that nick fails with 204.
    TProfileResult* GetMPSharedProfileByNick(const std::string& nick);
    TTeamResult* GetMPSharedTeam(const std::string& userId, const std::string& entityId, bool reload);
    // A user without a blackboard fails with the load's code (404).
    TBlackBoardResult* GetMPBlackBoardData(const std::string& userId, const std::string& entityId);
    // The profiles of the users; from memory when every one is known (without blackboards),
    // otherwise all of them loaded with their blackboards (filter: only users with one).
    TListResult* GetMPSharedProfilesArray(const TUsers& users, bool reload, bool filter);
    // Criterion 2 searches associations by name (the text taken literally, case-blind) and loads
    // the members of the first ones found, whole associations until 30 users or more, the player
    // left out; any other criterion is the duel search of that criterion.
    TListResult* FindMPDuelSPArrayByCriteria(const std::string& text, int criteria);
    TTeamListResult* GetMPSharedTeamsArray(const TUsers& users);

    // The data id kept for the user, or -1; the blackboard's is -1 for a user known to have none.
    int32_t GetCachedProfileId(const std::string& userId) const;
    int32_t GetCachedTeamId(const std::string& userId) const;
    int32_t GetCachedBlackBoardId(const std::string& userId) const;
    bool HasCachedBlackBoardEntry(const std::string& userId) const { return m_blackboardIds.count(userId) != 0; }
    const std::map<std::string, TMPProfileOpponent>& GetOpponents() const { return m_opponents; }

protected:
    // Takes the pending delegates off and destroys every object loaded.
    void EndLookups();

private:
    struct SWait
    {
        CVexaLatentObject* result = nullptr;
        bool command = false; // a command's result, else a storage search
    };

    const CSharedProfileData* _CachedProfile(const std::string& key) const;
    const CSharedTeamData* _CachedTeam(const std::string& key) const;
    const CMPBlackBoardData* _CachedBlackBoard(const std::string& key) const;
    void _KeepProfile(const std::string& key, std::unique_ptr<CSharedProfileData> profile);
    void _KeepTeam(const std::string& key, std::unique_ptr<CSharedTeamData> team);
    void _KeepBlackBoard(const std::string& key, std::unique_ptr<CMPBlackBoardData> board);
    // A single record: from memory when cached, else through the load command TCmd.
    template <class TCmd, class TRecord>
    TVexaLatentResult<const TRecord*>* _Request(TVexaLatentResult<const TRecord*>& out, const TRecord* cached,
                                                const std::string& key, const std::string& entityId, SWait& wait,
                                                void (CChampionshipLookups::*cb)(CVexaLatentObject*));
    template <class TCmd, class TRecord>
    void _Answer(CVexaLatentObject* latent, TVexaLatentResult<const TRecord*>& out, SWait& wait,
                 void (CChampionshipLookups::*keep)(const std::string&, std::unique_ptr<TRecord>), int failCode);
    template <class TCmd, class TInfo>
    bool _Run(const TInfo& info, SWait& wait, void (CChampionshipLookups::*cb)(CVexaLatentObject*));
    void _Search(const char* type, const std::string& query, SWait& wait,
                 void (CChampionshipLookups::*cb)(CVexaLatentObject*));
    void _Drop(SWait& wait);
    template <class TRecord> void _Replace(std::unique_ptr<TRecord>& slot, std::unique_ptr<TRecord> fresh);
    void _RunProfilesArray(const TUsers& users, bool skipSelf, bool filter);

    void OnProfileCB(CVexaLatentObject* latent);
    void OnNickFoundCB(CVexaLatentObject* latent);
    void OnTeamCB(CVexaLatentObject* latent);
    void OnBlackBoardCB(CVexaLatentObject* latent);
    void OnAssociationsFoundCB(CVexaLatentObject* latent);
    void OnProfilesArrayCB(CVexaLatentObject* latent);
    void OnTeamsArrayCB(CVexaLatentObject* latent);

    std::map<std::string, int32_t> m_profileIds;
    std::map<std::string, TMPProfileOpponent> m_opponents;
    std::map<std::string, int32_t> m_teamIds;
    std::map<std::string, int32_t> m_blackboardIds;
    TProfilesBB m_listAnswer;
    TTeams m_teamAnswer;

    // Every object loaded, by user id.
    std::map<std::string, std::unique_ptr<CSharedProfileData>> m_profiles;
    std::map<std::string, std::unique_ptr<CSharedTeamData>> m_teams;
    std::map<std::string, std::unique_ptr<CMPBlackBoardData>> m_blackboards;
    // Copies a reload replaced: a screen may still show one, so they last as long as the cache.
    std::vector<std::unique_ptr<CGameObjectData>> m_replaced;

    SWait m_profileWait;
    SWait m_teamWait;
    SWait m_blackboardWait;
    SWait m_listWait;
    SWait m_teamListWait;

    TListResult m_listResult;
    TProfileResult m_profileResult;
    TTeamResult m_teamResult;
    TBlackBoardResult m_blackboardResult;
    TTeamListResult m_teamListResult;
};

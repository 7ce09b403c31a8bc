// The read-only design database: loads the 42 design tables in their fixed order, registers
// every definition in one id map, files them into per-kind lists and indexes, and answers the
// lookups of the rest of the game.
#pragma once

#include "content/BoxDefs.h"
#include "content/CardDefs.h"
#include "content/ChampionshipDefs.h"
#include "content/CityDefs.h"
#include "content/DuelDefs.h"
#include "content/GameObjectDef.h"
#include "content/GuideDefs.h"
#include "content/ItemDefs.h"
#include "content/LeagueDefs.h"
#include "content/LevelDefs.h"
#include "content/MatchDefs.h"
#include "content/MatchEventDefs.h"
#include "content/PackDefs.h"
#include "content/PlayerDef.h"
#include "content/QuestDefs.h"
#include "content/TaskDefs.h"
#include "content/TeamDefs.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CContentMgrTables;
class CContentUpdates;
class CVexaLatentResult;

class CGameContentMgr
{
public:
    struct TInitInfo
    {
    };

    // Downloaded tables: table text by file name.
    struct SContentVersions
    {
        std::map<std::string, std::string> mapFileVersions;
    };

    // Banned words by their first two code points (the whole word when shorter).
    typedef std::map<std::string, std::vector<std::string>> TProfanityIndex;

    // Shipped tables live under this directory of the resource root.
    static const char* const kDesignPath;

    CGameContentMgr();
    virtual ~CGameContentMgr();
    CGameContentMgr(const CGameContentMgr&) = delete;
    CGameContentMgr& operator=(const CGameContentMgr&) = delete;

    // The manager alive (the latest constructed one still alive), or null.
    static CGameContentMgr* GetInstance() { return ms_pInstance; }

    // Ends, then marks the manager initialised; loads nothing.
    bool Init(const TInitInfo& info);
    // Deletes every definition and empties every list and index.
    void End();
    bool IsInitialised() const { return m_initialised; }

    // The start-up's load: brings the downloaded tables up to the latest content version of the
    // app configuration (through the game service's key-value store and its data manager's
    // storage manager), then loads every table. The shared failed result (-1) while a load is
    // pending, or when there is no game service to download through.
    CVexaLatentResult* LoadDynamicContent();

    // Loads every table, then validates everything.
    bool LoadAndValidateDefinitions();
    // Loads the 42 tables in their fixed order; downloaded tables replace shipped ones.
    void LoadDefinitions();
    // Runs FullValidate of every registered definition; shows the collected text under
    // "Design error!!" and returns false when there is any.
    bool ValidateDefinitions();
    // True when a shipped table could not be read or is not a JSON array since the last End: the
    // fatal exception was raised, and the game must not go on with the tables it has.
    bool HasRefusedTable() const { return m_bTableRefused; }
    // The text ValidateDefinitions collects (load-time design errors first), without showing it.
    std::string CollectValidationErrors() const;

    // A downloaded table that replaces the shipped one of the same file name.
    void SetDownloadedTable(const std::string& fileName, const std::string& text);
    // Forgets a downloaded table: the shipped one is read again.
    void DropDownloadedTable(const std::string& fileName);
    // The tables of the last load that refused a row (a row that did not load, or whose id was
    // refused) or raised an exception. Inside a downloaded table, and in a trial load, raised
    // exceptions are captured instead of ending the game.
    const std::set<std::string>& GetFailedTables() const { return m_failedTables; }
    // A trial load of candidate tables: nothing raised while loading reaches the fatal event.
    void SetTrialLoad(bool trial) { m_trialLoad = trial; }
    const SContentVersions& GetContentVersions() const { return m_contentVersions; }
    // The content version whose tables are in use (the updates' once LoadDynamicContent ran).
    int GetCurrentContentVersion() const;

    // Developer team editor: replaces the teams-by-category index and enters each team in the
    // id map (the caller keeps ownership of the teams).
    void SetTeamDefs(const std::map<int, CTeamDef*>& teams);

    // True when the engine's sprite-frame cache holds a frame of that name (the atlases must
    // be loaded before validation asks).
    static bool HasSpriteFrame(const std::string& name);

    // Id lookups.
    const CGameObjectDef* FindDefinition(int id) const;
    template <typename T> const T* FindDefinition(int id) const
    {
        return dynamic_cast<const T*>(FindDefinition(id));
    }

    // One definition by a key; null when none qualifies.
    const CLevelDef* GetLevelDefByLvl(int level) const;
    const CLevelDef* GetLastLevelDef() const;
    const CModifierDef* GetModifierByID(int id) const;
    const CTaskDef* GetTaskDefByTechId(int techId) const;
    const CPenaltyDef* GetPenaltyForType(int cardType) const;
    const CStrategyDef* GetStrategyDefByType(int type) const;
    const CChallengeEpisodeDef* GetChallengeEpByOrder(int order) const;
    const CCardUpgradeCostDef* GetCardUpgradeCostDefByLvl(int level) const;
    const CMatchEventDef* GetMatchEventByType(int type) const;
    const CMembersLostDef* GetMembersLostDef(int type) const;
    const CLeagueDef* GetLeagueDefById(int id) const;
    const CShopPackDef* GetShopPackByItemId(int itemId) const;
    const CShopPackDef* GetShopPackByItem(const CItemDef* item) const;
    const CLeagueDef* GetLeagueDefByPoints(int points) const;
    const CAssocTransferDef* GetAssocTransferByQuality(int quality) const;
    const CPrestigeStepDef* GetPrestigeStepByQualityDiff(int diff) const;
    const CPrestigeDef* GetPrestigeByWorstQuality(int quality) const;
    // Zero-based day index; past the end the last buckets × 5 rows cycle.
    const CDailyBonusDef* GetDailyBonusDefByDay(int day) const;
    const CTrainingStepDef* GetTrainingStep(int index) const;
    // -1 when the category has no team.
    int GetRandomTeamDefIDByCat(int category) const;

    // Lists by a key: references to the index's own list, or copies.
    const std::vector<const CCardDef*>& GetCardDefsByCategory(int category) const;
    const std::vector<const CCardDef*>& GetCardDefsByCategoryAndType(int type) const;
    const std::vector<const CMatchEventDef*>& GetMatchEventsByCategory(int category) const;
    const std::vector<const CShopPackDef*>& GetShopPacksByCategory(int category) const;
    const std::vector<const CPowerupDef*>& GetPowerupDefsByModifier(const CModifierDef* modifier) const;
    const std::vector<const CTeamDef*>& GetTeamDefsByCategory(int category) const;
    const std::vector<const CTaskDef*>& GetTaskDefsByType(int type) const;
    const std::vector<const CTaskDef*>& GetTaskDefsByBuilding(int buildingId) const;
    std::vector<const CTaskDef*> GetPromoteTaskDefByCardCat(int category) const;
    std::vector<const CTaskDef*> GetTaskDefsByBuildingAndType(int buildingId, int type) const;
    std::vector<const CChallengeDef*> GetChallengesByParentId(int parentId) const;
    std::vector<const CChallengeDef*> GetChallengesByEpisodeId(int episodeId) const;
    std::vector<const CMisteryBoxDef*> GetBoxesByType(int type) const;
    std::vector<const CMisteryBoxDef*> GetBoxesByTier(int tier) const;
    std::vector<const CDailyQuestDef*> GetDailyQuestByTier(int tier) const;
    std::vector<const CAchievementDef*> GetAchievementsByCategory(int category) const;
    std::vector<const CHintDef*> GetHintsByType(int type) const;
    std::vector<const CModifierDef*> GetModifierDefsByAmbits(const std::vector<int>& ambits) const;
    std::vector<int> GetAmbitsByBuildingDefID(int buildingId) const;
    std::vector<const CQuestDef*> GetQuestsByParentId(int parentId) const;

    // The single definitions (null when their table was empty).
    const CPlayerDef* GetPlayerDef() const { return m_playerDef; }
    const CMatchDef* GetMatchDef() const { return m_matchDef; }
    const CDuelDef* GetDuelDef() const { return m_duelDef; }
    const CCardLevelsDef* GetCardLevelsDef() const { return m_cardLevelsDef; }

    // The lists of the load order.
    const std::vector<const CCitySlotDef*>& GetCitySlotDefs() const { return m_citySlots; }
    const std::vector<const CBuildingDef*>& GetBuildingDefs() const { return m_buildings; }
    const std::vector<const CTaskDef*>& GetTaskDefs() const { return m_tasks; }
    const std::vector<const CCardDef*>& GetCardDefs() const { return m_cards; }
    const std::vector<const CMatchEventDef*>& GetMatchEventDefs() const { return m_matchEvents; }
    const std::vector<const CMatchPowerMoveDef*>& GetPowerMoveDefs() const { return m_powerMoves; }
    const std::vector<const CItemDef*>& GetItemDefs() const { return m_items; }
    const std::vector<const CShopPackDef*>& GetShopPackDefs() const { return m_shopPacks; }
    const std::vector<const CTrainingStepDef*>& GetTrainingStepDefs() const { return m_trainingSteps; }
    const std::vector<const CStrategyDef*>& GetStrategyDefs() const { return m_strategies; }
    const std::vector<const CFormationDef*>& GetFormationDefs() const { return m_formations; }
    const std::vector<const CLeagueDef*>& GetLeagueDefs() const { return m_leagues; }
    const std::vector<const CPrestigeDef*>& GetPrestigeDefs() const { return m_prestige; }
    const std::vector<const CPrestigeStepDef*>& GetPrestigeStepDefs() const { return m_prestigeSteps; }
    const std::vector<const CQuestTutorialActionDef*>& GetTutorialActionDefs() const
    {
        return m_tutorialActions;
    }
    const std::vector<const CProfileItemDef*>& GetProfileItemDefs() const { return m_profileItems; }
    const std::vector<const CChallengeEpisodeDef*>& GetChallengeEpisodeDefs() const { return m_episodes; }
    const std::vector<const CHintDef*>& GetHintDefs() const { return m_hints; }
    const std::vector<const CAlbumPrizeDef*>& GetAlbumPrizeDefs() const { return m_albumPrizes; }
    // One row per day, day d at index d - 1 (a refused day leaves its place null).
    const std::vector<const CDailyBonusDef*>& GetDailyBonusDefs() const { return m_dailyBonus; }
    const std::vector<const CMembersLostDef*>& GetMembersLostDefs() const { return m_membersLost; }
    const std::vector<const CAssocTransferDef*>& GetAssocTransferDefs() const { return m_assocTransfers; }
    const TProfanityIndex& GetProfanityWords() const { return m_profanity; }
    // Every registered definition by id.
    const std::map<int, CGameObjectDef*>& GetDefinitions() const { return m_definitions; }

    // The text of one table: the downloaded one when there is one, else the shipped file.
    std::string _GetStringDefinition(const char* fileName);
    // Reads a shipped table file and unscrambles it.
    bool _LoadDefs(const std::string& path, std::string& text);
    // Enters a definition in the id map; a taken id shows the duplicate box and gives false.
    bool _RegisterDefinition(CGameObjectDef* def);
    void _UnregisterDefinition(const CGameObjectDef* def);
    void _LoadAndPatchDefinitions();

private:
    // How one table's rows are kept.
    struct STableRules
    {
        const char* fileName;
        const char* loadError;
        bool registered;
        // A refused registration also counts as a failed row for the load-error log.
        bool refusedIsError;
        // Once a row fails, it and every later row are neither registered nor filed.
        bool stopAfterFailure = false;
    };
    // Marks one table failed (see GetFailedTables) when it ends.
    class CTableLoad;
    template <typename T, typename FileFn> void _LoadTable(const STableRules& rules, FileFn file);
    template <typename T> T* _LoadSingleRow(const STableRules& rules);
    // The parsed array of a table, or null after the fatal exception.
    cJSON* _ParseTable(const char* fileName);
    void _LoadProfanity();
    void _LoadDailyBonus();
    void _LoadTrainingSteps();
    void _SortLists();
    // Logs a camp or a player base with fewer category tasks than card categories.
    void _CheckCategoryTasks() const;

    bool m_initialised = false;
    std::map<int, CGameObjectDef*> m_definitions;
    std::vector<std::unique_ptr<CGameObjectDef>> m_owned;
    SContentVersions m_contentVersions;
    int m_currentContentVersion = 0;
    // Design errors found while loading, shown with the validation.
    std::string m_loadErrors;
    bool m_bTableRefused = false;
    std::set<std::string> m_failedTables;
    bool m_trialLoad = false;
    // The text of the table being read, kept between tables for its room.
    std::string m_tableText;

    CPlayerDef* m_playerDef = nullptr;
    CMatchDef* m_matchDef = nullptr;
    CDuelDef* m_duelDef = nullptr;
    CCardLevelsDef* m_cardLevelsDef = nullptr;

    std::vector<const CCitySlotDef*> m_citySlots;
    std::vector<const CBuildingDef*> m_buildings;
    std::vector<const CTaskDef*> m_tasks;
    std::map<int, std::vector<const CTaskDef*>> m_tasksByBuilding;
    std::map<int, std::vector<const CTaskDef*>> m_tasksByType;
    std::map<int, const CTaskDef*> m_taskByTechId;
    std::map<int, std::vector<const CTaskDef*>> m_promoteTasksByCardCat;
    std::vector<const CCardDef*> m_cards;
    std::map<int, std::vector<const CCardDef*>> m_cardsByCategory;
    std::map<int, std::vector<const CCardDef*>> m_cardsByType;
    std::vector<const CMatchEventDef*> m_matchEvents;
    std::map<int, std::vector<const CMatchEventDef*>> m_matchEventsByCategory;
    std::vector<const CMatchPowerMoveDef*> m_powerMoves;
    std::vector<const CItemDef*> m_items;
    std::vector<const CShopPackDef*> m_shopPacks;
    std::map<int, std::vector<const CShopPackDef*>> m_shopPacksByCategory;
    std::map<int, const CModifierDef*> m_modifiers;
    std::map<int, std::vector<const CModifierDef*>> m_modifiersByAmbit;
    std::map<const CModifierDef*, std::vector<const CPowerupDef*>> m_powerupsByModifier;
    std::vector<const CTrainingStepDef*> m_trainingSteps;
    std::map<int, const CLevelDef*> m_levels;
    std::vector<const CStrategyDef*> m_strategies;
    std::map<int, const CStrategyDef*> m_strategyByType;
    std::vector<const CFormationDef*> m_formations;
    std::vector<const CLeagueDef*> m_leagues;
    std::map<int, const CPenaltyDef*> m_penalties;
    std::map<int, std::vector<const CChallengeDef*>> m_challengesByParent;
    std::map<int, std::vector<const CChallengeDef*>> m_challengesByEpisode;
    std::vector<const CPrestigeDef*> m_prestige;
    std::vector<const CPrestigeStepDef*> m_prestigeSteps;
    std::map<int, std::vector<const CQuestDef*>> m_questsByParent;
    std::map<int, std::vector<const CDailyQuestDef*>> m_dailyQuestsByTier;
    std::vector<const CQuestTutorialActionDef*> m_tutorialActions;
    std::vector<const CProfileItemDef*> m_profileItems;
    std::vector<const CChallengeEpisodeDef*> m_episodes;
    std::map<int, const CChallengeEpisodeDef*> m_episodeByOrder;
    std::map<int, std::vector<const CTeamDef*>> m_teamsByCategory;
    std::map<int, std::vector<const CMisteryBoxDef*>> m_boxesByType;
    std::map<int, std::vector<const CMisteryBoxDef*>> m_boxesByTier;
    std::map<int, std::vector<const CAchievementDef*>> m_achievementsByCategory;
    std::vector<const CHintDef*> m_hints;
    std::map<int, std::vector<const CHintDef*>> m_hintsByType;
    std::vector<const CAlbumPrizeDef*> m_albumPrizes;
    std::vector<const CDailyBonusDef*> m_dailyBonus;
    std::vector<const CMembersLostDef*> m_membersLost;
    TProfanityIndex m_profanity;
    std::map<int, const CCardUpgradeCostDef*> m_upgradeCosts;
    std::vector<const CAssocTransferDef*> m_assocTransfers;

    // The content updates of LoadDynamicContent, made at its first call.
    std::unique_ptr<CContentMgrTables> m_pUpdateTarget;
    std::unique_ptr<CContentUpdates> m_pUpdates;

    static CGameContentMgr* ms_pInstance;
    CGameContentMgr* m_previousInstance = nullptr;
};

/*
 * Turns the JSON design tables into definition objects and into the lists and maps that the
 * lookups read. A downloaded text is preferred to the shipped table; each row becomes an object
 * held by m_owned, is entered in m_definitions by id where the table asks for it, and is then
 * filed in its indexes as a raw pointer. Those pointers last until End(). Loading appends, so
 * Init() or End() must come before a repeated load, and validation comes after loading. Refused
 * tables are named in m_failedTables, while m_loadErrors carries texts into validation.
 */
#include "content/GameContentMgr.h"

#include "content/CardDefs.h"
#include "content/CityDefs.h"
#include "content/ContentMgrTables.h"
#include "content/TaskDefs.h"
#include "content/ContentUpdates.h"

#include "server/TextScrambler.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaException.h"
#include "system/core/VexaLogger.h"

#include <kengine/Log.h>
#include <kengine/MessageBox.h>
#include <kengine/Sprite.h>

#include <algorithm>

const char* const CGameContentMgr::kDesignPath = "common/content/design/";
CGameContentMgr* CGameContentMgr::ms_pInstance = nullptr;

namespace
{
// The fatal exception of a table that cannot be used.
const int kTableExceptionType = 0;
// A little more than the sample set's definitions.
const std::size_t kOwnedRoom = 512;

// True when the first byte after any white space (and a byte order mark) opens an array or an
// object.
bool OpensAsJson(const std::string& text)
{
    // A text shorter than the mark simply does not match. An empty or all-blank text runs to its
    // end and gives false.
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return at < text.size() && (text[at] == '[' || text[at] == '{');
}
} // namespace

// Guards the load of one table from before the parse until the loader returns, by whichever path.
// It must be built before _ParseTable is called, because the capture has to be in place when a
// table cannot be read.
class CGameContentMgr::CTableLoad
{
public:
    // Exceptions are captured for a downloaded table (the caller drops it for the shipped one)
    // and in a trial load.
    CTableLoad(CGameContentMgr& mgr, const char* fileName) : m_mgr(mgr), m_fileName(fileName)
    {
        // The test is made once, up front. _ParseTable may erase a broken download from this map,
        // and the capture then still covers the shipped table read in its place.
        if (mgr.m_trialLoad || mgr.m_contentVersions.mapFileVersions.count(fileName) != 0)
            m_capture.reset(new CVexaException::CCaptureScope());
    }
    ~CTableLoad()
    {
        // The body runs before m_capture is destroyed, so the scope can still be asked what it
        // caught. Either a refusal or a captured exception puts the table in m_failedTables.
        if (m_refused || (m_capture && m_capture->HasCaptured()))
            m_mgr.m_failedTables.insert(m_fileName);
    }
    CTableLoad(const CTableLoad&) = delete;
    CTableLoad& operator=(const CTableLoad&) = delete;

    void Refused() { m_refused = true; }

private:
    CGameContentMgr& m_mgr;
    std::string m_fileName;
    std::unique_ptr<CVexaException::CCaptureScope> m_capture;
    bool m_refused = false;
};

// The newest manager becomes the current one and remembers its predecessor, so a second manager
// can exist for a while and then give the place back.
CGameContentMgr::CGameContentMgr() : m_previousInstance(ms_pInstance)
{
    ms_pInstance = this;
}

// Managers that overlap must be destroyed in reverse order of creation, because each keeps a plain
// pointer to the one before. The comparison keeps a manager that is no longer current from
// changing the current one.
CGameContentMgr::~CGameContentMgr()
{
    End();
    if (ms_pInstance == this)
        ms_pInstance = m_previousInstance;
}

// Only empties the manager and marks it ready; the tables are read by LoadDefinitions.
bool CGameContentMgr::Init(const TInitInfo& /*info*/)
{
    End();
    m_initialised = true;
    return true;
}

// Returns the manager to its empty state. The downloaded tables in m_contentVersions are kept, so
// the next load still prefers them. A new index of definition pointers has to be cleared here too,
// or it would point at freed objects once m_owned is cleared.
void CGameContentMgr::End()
{
    m_definitions.clear();
    m_loadErrors.clear();
    m_bTableRefused = false;
    m_failedTables.clear();
    m_playerDef = nullptr;
    m_matchDef = nullptr;
    m_duelDef = nullptr;
    m_cardLevelsDef = nullptr;
    m_citySlots.clear();
    m_buildings.clear();
    m_tasks.clear();
    m_tasksByBuilding.clear();
    m_tasksByType.clear();
    m_taskByTechId.clear();
    m_promoteTasksByCardCat.clear();
    m_cards.clear();
    m_cardsByCategory.clear();
    m_cardsByType.clear();
    m_matchEvents.clear();
    m_matchEventsByCategory.clear();
    m_powerMoves.clear();
    m_items.clear();
    m_shopPacks.clear();
    m_shopPacksByCategory.clear();
    m_modifiers.clear();
    m_modifiersByAmbit.clear();
    m_powerupsByModifier.clear();
    m_trainingSteps.clear();
    m_levels.clear();
    m_strategies.clear();
    m_strategyByType.clear();
    m_formations.clear();
    m_leagues.clear();
    m_penalties.clear();
    m_challengesByParent.clear();
    m_challengesByEpisode.clear();
    m_prestige.clear();
    m_prestigeSteps.clear();
    m_questsByParent.clear();
    m_dailyQuestsByTier.clear();
    m_tutorialActions.clear();
    m_profileItems.clear();
    m_episodes.clear();
    m_episodeByOrder.clear();
    m_teamsByCategory.clear();
    m_boxesByType.clear();
    m_boxesByTier.clear();
    m_achievementsByCategory.clear();
    m_hints.clear();
    m_hintsByType.clear();
    m_albumPrizes.clear();
    m_dailyBonus.clear();
    m_membersLost.clear();
    m_profanity.clear();
    m_upgradeCosts.clear();
    m_assocTransfers.clear();
    // Indexes first, then the definitions they point at.
    m_owned.clear();
    m_initialised = false;
}

bool CGameContentMgr::HasSpriteFrame(const std::string& name)
{
    return kengine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
}

// Only stores the text, replacing an earlier one for the same name. It is parsed at the next load,
// and definitions already loaded do not change.
void CGameContentMgr::SetDownloadedTable(const std::string& fileName, const std::string& text)
{
    m_contentVersions.mapFileVersions[fileName] = text;
}

void CGameContentMgr::DropDownloadedTable(const std::string& fileName)
{
    m_contentVersions.mapFileVersions.erase(fileName);
}

// The order is fixed: validation walks the definitions that loading has just registered. The
// result speaks for validation and the texts in m_loadErrors; refused tables are found in
// m_failedTables.
bool CGameContentMgr::LoadAndValidateDefinitions()
{
    _LoadAndPatchDefinitions();
    return ValidateDefinitions();
}

void CGameContentMgr::_LoadAndPatchDefinitions()
{
    // The patches are the downloaded tables, which the table reading prefers.
    LoadDefinitions();
}

// Gives the text itself, unparsed, from the same source that loading would try first. If the
// shipped file cannot be read the result is empty, because _LoadDefs clears the text on failure.
std::string CGameContentMgr::_GetStringDefinition(const char* fileName)
{
    auto found = m_contentVersions.mapFileVersions.find(fileName);
    if (found != m_contentVersions.mapFileVersions.end())
        return found->second;
    std::string text;
    _LoadDefs(std::string(kDesignPath) + fileName, text);
    return text;
}

// On failure the text is left empty, so nothing from a partial read or an earlier table remains in
// the shared buffer.
bool CGameContentMgr::_LoadDefs(const std::string& path, std::string& text)
{
    if (!Utils::ReadFileContents(path, text))
    {
        text.clear();
        return false;
    }
    // A scrambled table is base64 and the scrambler's symbols alone, so a text that opens as JSON
    // is plain: it is not searched for a marker, which one of its texts may hold by chance. Any
    // other text without the marker comes back as it is.
    if (!OpensAsJson(text))
        DecryptInPlace(text);
    return true;
}

// Returns a tree whose root is an array, or null. The caller owns the tree and must free it with
// cJSON_Delete. A download is tried first; only the shipped table's failure raises the exception
// and sets m_bTableRefused.
cJSON* CGameContentMgr::_ParseTable(const char* fileName)
{
    auto found = m_contentVersions.mapFileVersions.find(fileName);
    if (found != m_contentVersions.mapFileVersions.end())
    {
        cJSON* root = cJSON_Parse(found->second.c_str());
        if (cJSON_IsArray(root))
            return root;
        // The root may be null after a syntax error or a valid tree of another kind; cJSON_IsArray
        // and cJSON_Delete both accept null, so one path serves both.
        cJSON_Delete(root);
        // A broken download must not end every later start: the shipped table takes over.
        VexaLogger("ERROR", "Downloaded design table %s is not a JSON array; using the shipped one",
                   fileName);
        // Erasing makes the fallback last: later loads and _GetStringDefinition use the shipped
        // table until a new text is set.
        m_contentVersions.mapFileVersions.erase(found);
    }
    std::string path = std::string(kDesignPath) + fileName;
    // One text for every table: each is read into the room the one before left.
    std::string& text = m_tableText;
    text.clear();
    if (!_LoadDefs(path, text))
    {
        m_bTableRefused = true;
        CVexaException::ThrowException("CGameContentMgr::LoadDefinitions: cannot read " + path,
                                       kTableExceptionType);
        // Reached when a capture scope holds the exception; the null then tells the loader to
        // leave without rows.
        return nullptr;
    }
    // The tree keeps its own copies of the strings, so the shared text can be reused for the next
    // table while definitions are being built.
    cJSON* root = cJSON_Parse(text.c_str());
    if (!cJSON_IsArray(root))
    {
        cJSON_Delete(root);
        m_bTableRefused = true;
        CVexaException::ThrowException("CGameContentMgr::LoadDefinitions: " + path + " is not a JSON array",
                                       kTableExceptionType);
        return nullptr;
    }
    return root;
}

// The first definition to take an id keeps it. A later one is reported in a message box and
// refused, but it is not destroyed: it stays in m_owned, and the caller decides whether to file it
// elsewhere.
bool CGameContentMgr::_RegisterDefinition(CGameObjectDef* def)
{
    // One walk of the map finds the id's place and fills it when it is free.
    const auto placed = m_definitions.try_emplace(def->GetID(), def);
    if (placed.second)
        return true;
    const auto found = placed.first;
    std::string text = "Duplicated Definition ID " + std::to_string(def->GetID()) +
                       " for objects: " + def->GetLabel() + "," + found->second->GetLabel();
    kengine::MessageBox(text.c_str(), "Error");
    return false;
}

// The pointer is compared as well as the id, so passing a refused duplicate does not remove the
// definition that really holds the id.
void CGameContentMgr::_UnregisterDefinition(const CGameObjectDef* def)
{
    auto found = m_definitions.find(def->GetID());
    if (found != m_definitions.end() && found->second == def)
        m_definitions.erase(found);
}

// Loads a table row by row: build, own, fill from JSON, register, then hand to file, which puts
// the pointer in the table's indexes. Two kinds of trouble are kept apart: failed leads to one log
// line at the end, while table.Refused() puts the table in m_failedTables. A duplicate id always
// refuses the table, but is logged as a load error only when refusedIsError is set.
template <typename T, typename FileFn> void CGameContentMgr::_LoadTable(const STableRules& rules, FileFn file)
{
    CTableLoad table(*this, rules.fileName);
    cJSON* root = _ParseTable(rules.fileName);
    if (root == nullptr)
        return;
    bool failed = false;
    bool stopped = false;
    for (cJSON* element = root->child; element != nullptr; element = element->next)
    {
        // Rows that are not objects are skipped.
        if (!cJSON_IsObject(element))
        {
            failed = true;
            stopped = rules.stopAfterFailure;
            table.Refused();
            continue;
        }
        std::unique_ptr<T> owned(new T());
        T* def = owned.get();
        // Ownership is taken before the row is read, so the raw pointer stays valid in the indexes
        // even when loading or registration fails.
        m_owned.push_back(std::move(owned));
        bool loaded = def->LoadFromJSON(element);
        if (!loaded)
        {
            failed = true;
            stopped = stopped || rules.stopAfterFailure;
            table.Refused();
        }
        // With stopAfterFailure, one bad row keeps itself and the rows after it from being
        // registered and filed. They are still read, so their failures count too. Without it, a
        // row that failed to load goes on to both steps.
        if (stopped)
            continue;
        // A table that does not register counts as registered here, so that it is not refused for
        // ids it never claims.
        bool registered = !rules.registered || _RegisterDefinition(def);
        if (rules.refusedIsError && !registered)
            failed = true;
        if (!registered)
            table.Refused();
        // Runs even when the id was refused, so a duplicate can appear in a list while
        // FindDefinition returns the earlier object.
        file(def);
    }
    cJSON_Delete(root);
    if (failed)
        kengine::Log("%s", rules.loadError);
}

// For tables that hold one settings object: only the first element is read and later ones are
// ignored. It registers regardless of rules.registered. An empty array gives null without a log
// line, and a first element that is not an object gives null and refuses the table. A row that
// fails to load is still returned, so a non-null result does not prove a good load.
template <typename T> T* CGameContentMgr::_LoadSingleRow(const STableRules& rules)
{
    CTableLoad table(*this, rules.fileName);
    cJSON* root = _ParseTable(rules.fileName);
    if (root == nullptr)
        return nullptr;
    T* def = nullptr;
    if (cJSON_IsObject(root->child))
    {
        std::unique_ptr<T> owned(new T());
        def = owned.get();
        m_owned.push_back(std::move(owned));
        bool loaded = def->LoadFromJSON(root->child);
        bool registered = _RegisterDefinition(def);
        if (!loaded || (rules.refusedIsError && !registered))
            kengine::Log("%s", rules.loadError);
        if (!loaded || !registered)
            table.Refused();
    }
    else if (root->child != nullptr)
    {
        kengine::Log("%s", rules.loadError);
        table.Refused();
    }
    cJSON_Delete(root);
    return def;
}

// Reads the tables in a fixed order and builds the indexes. It clears only m_failedTables, so the
// manager must be empty beforehand; otherwise ids would collide and lists would grow twice. A
// table that looks up another's definitions while filing has to come after it, as powerups come
// after modifiers.
void CGameContentMgr::LoadDefinitions()
{
    m_failedTables.clear();
    // Room for the shipped set's definitions made before the tables' trees churn the heap.
    m_owned.reserve(kOwnedRoom);
    // For tables whose definitions are reached by id alone, with no list of their own.
    auto none = [](auto*) {};

    _LoadTable<CCitySlotDef>(
        {"CitySlotDefs.json", "Error found while loading the slot definitions", true, false},
        [this](CCitySlotDef* def) { m_citySlots.push_back(def); });
    _LoadTable<CBuildingDef>(
        {"BuildingDefs.json", "Error found while loading the building definitions", true, true},
        [this](CBuildingDef* def) { m_buildings.push_back(def); });
    _LoadTable<CTaskDef>({"TaskDefs.json", "Error found while loading the Task definitions", true, false},
                         [this](CTaskDef* def)
                         {
                             m_tasks.push_back(def);
                             m_tasksByBuilding[def->GetBuildingID()].push_back(def);
                             m_tasksByType[def->GetType()].push_back(def);
                             // Plain assignment: when tasks share a tech id, the last row wins.
                             // The maps from one key to one definition below work the same way.
                             m_taskByTechId[def->GetTechID()] = def;
                             if (def->GetType() == CTaskDef::eTaskCardHire)
                                 m_promoteTasksByCardCat[def->GetCardCat()].push_back(def);
                         });
    _LoadTable<CCardDef>({"CardDefs.json", "Error found while loading the card definitions", true, false},
                         [this](CCardDef* def)
                         {
                             m_cards.push_back(def);
                             m_cardsByCategory[def->GetCategory()].push_back(def);
                             m_cardsByType[def->GetType()].push_back(def);
                         });
    // Only these types are put in quality order; others keep their table order. Using find rather
    // than operator[] avoids adding empty lists, and the stable sort leaves cards that compare
    // equal in table order. m_cards and the category lists are not touched.
    for (int type = CCardDef::eTypeGoalkeeper; type <= CCardDef::eTypeForward; ++type)
    {
        auto found = m_cardsByType.find(type);
        if (found != m_cardsByType.end())
            std::stable_sort(found->second.begin(), found->second.end(), SSortByCardQuality());
    }
    m_playerDef = _LoadSingleRow<CPlayerDef>(
        {"PlayerDefs.json", "Error found while loading the player definitions", true, true});
    m_matchDef = _LoadSingleRow<CMatchDef>(
        {"MatchDefs.json", "Error found while loading the match definitions", true, true});
    _LoadTable<CMatchEventDef>(
        {"MatchEventDefs.json", "Error found while loading the event definitions", true, false},
        [this](CMatchEventDef* def)
        {
            m_matchEvents.push_back(def);
            m_matchEventsByCategory[def->GetCategory()].push_back(def);
        });
    _LoadTable<CMatchPowerMoveDef>(
        {"MatchPowerMoveDefs.json", "Error found while loading the powermove definitions", true, false},
        [this](CMatchPowerMoveDef* def) { m_powerMoves.push_back(def); });
    _LoadTable<CItemDef>({"ItemDefs.json", "Error found while loading the item definitions", true, false},
                         [this](CItemDef* def) { m_items.push_back(def); });
    _LoadTable<CShopPackDef>(
        {"ShopPackDefs.json", "Error found while loading the shop pack definitions", true, false},
        [this](CShopPackDef* def)
        {
            m_shopPacksByCategory[def->GetCategory()].push_back(def);
            m_shopPacks.push_back(def);
        });
    _LoadTable<CModifierDef>(
        {"ModifierDefs.json", "Error found while loading the modifier definitions", true, false},
        [this](CModifierDef* def)
        {
            m_modifiers[def->GetID()] = def;
            m_modifiersByAmbit[def->GetAmbit()].push_back(def);
        });
    _LoadTable<CPowerupDef>(
        {"PowerupDefs.json", "Error found while loading the powerups definitions", true, false},
        [this](CPowerupDef* def)
        {
            // Needs the modifier table to be loaded already. The resolved pointer becomes the key,
            // which is what GetPowerupDefsByModifier looks up.
            const CModifierDef* modifier = FindDefinition<CModifierDef>(def->GetModifierId());
            m_powerupsByModifier[modifier].push_back(def);
        });
    _LoadTrainingSteps();
    _LoadTable<CDeckDef>({"DeckDefs.json", "Error found while loading the deck definitions", true, false},
                         none);
    _LoadTable<CEnvelopeDef>(
        {"EnvelopeDefs.json", "Error found while loading the envelope definitions", true, false}, none);
    _LoadTable<CLevelDef>({"LevelDefs.json", "Error found while loading the level definitions", true, false},
                          [this](CLevelDef* def) { m_levels[def->GetLvl()] = def; });
    _LoadTable<CStrategyDef>(
        {"StrategyDefs.json", "Error found while loading the strategy definitions", true, false},
        [this](CStrategyDef* def)
        {
            m_strategies.push_back(def);
            m_strategyByType[def->GetType()] = def;
        });
    _LoadTable<CFormationDef>(
        {"FormationDefs.json", "Error found while loading the formation definitions", true, false},
        [this](CFormationDef* def) { m_formations.push_back(def); });
    _LoadTable<CLeagueDef>(
        {"LigueDefs.json", "Error found while loading the league definitions", true, false},
        [this](CLeagueDef* def) { m_leagues.push_back(def); });
    _LoadTable<CPenaltyDef>(
        {"PenaltyDefs.json", "Error found while loading the penalty definitions", true, false},
        [this](CPenaltyDef* def) { m_penalties[def->GetType()] = def; });
    _LoadTable<CChallengeDef>(
        {"Challenges.json", "Error found while loading the Challenge definitions", true, false},
        [this](CChallengeDef* def)
        {
            m_challengesByParent[def->GetParentId()].push_back(def);
            m_challengesByEpisode[def->GetEpisodeId()].push_back(def);
        });
    _LoadTable<CPrestigeDef>(
        {"Prestigue.json", "Error found while loading the prestige definitions", true, false},
        [this](CPrestigeDef* def) { m_prestige.push_back(def); });
    _LoadTable<CPrestigeStepDef>(
        {"PrestigueSteps.json", "Error found while loading the prestige step definitions", true, false},
        [this](CPrestigeStepDef* def) { m_prestigeSteps.push_back(def); });
    _LoadTable<CQuestDef>(
        {"Quests.json", "CGameContentMgr::_LoadQuestDefs - Error found while loading the quest definitions",
         true, true},
        [this](CQuestDef* def) { m_questsByParent[def->GetParentID()].push_back(def); });
    _LoadTable<CDailyQuestDef>(
        {"DailyQuests.json",
         "CGameContentMgr::_LoadDailyQuestDefs - Error found while loading the daily quest "
         "definitions",
         true, true},
        [this](CDailyQuestDef* def) { m_dailyQuestsByTier[def->GetTier()].push_back(def); });
    _LoadTable<CQuestTutorialActionDef>(
        {"TutorialActions.json",
         "CGameContentMgr::_LoadTutorialActions - Error found while loading the "
         "tutorial action definitions",
         true, true},
        [this](CQuestTutorialActionDef* def) { m_tutorialActions.push_back(def); });
    _LoadTable<CProfileItemDef>(
        {"ProfileItems.json",
         "CGameContentMgr::_LoadProfileItemDefs - Error found while loading the profile item "
         "definitions",
         true, true},
        [this](CProfileItemDef* def) { m_profileItems.push_back(def); });
    _LoadTable<CChallengeEpisodeDef>(
        {"ChallengesEp.json", "Error found while loading the Challenge episode definitions", true, false},
        [this](CChallengeEpisodeDef* def)
        {
            m_episodes.push_back(def);
            m_episodeByOrder[def->GetOrder()] = def;
        });
    _LoadTable<CTeamDef>({"teams.json", "Error found while loading the team definitions", true, false},
                         [this](CTeamDef* def) { m_teamsByCategory[def->GetCategory()].push_back(def); });
    _LoadTable<CMisteryBoxDef>(
        {"mBoxes.json", "Error found while loading the mistery box definitions", true, false},
        [this](CMisteryBoxDef* def)
        {
            // A box that cannot fill the nine suitcases or has no weight is never dealt.
            if (!def->IsPlayable())
            {
                VexaLogger("ERROR", "CGameContentMgr: mystery box %d refused: %u prizes, rare %d", def->GetID(),
                           def->CountPrizes(), def->GetRare());
                // Leaves only the type and tier lists without the box. It was registered before
                // this function ran, so it can still be found by id, and the table is not marked
                // as failed.
                return;
            }
            m_boxesByType[def->GetType()].push_back(def);
            m_boxesByTier[def->GetTier()].push_back(def);
        });
    _LoadTable<CAchievementDef>(
        {"Achiev.json", "Error found while loading the achievement definitions", true, false},
        [this](CAchievementDef* def) { m_achievementsByCategory[def->GetCategory()].push_back(def); });
    _LoadTable<CHintDef>({"Hints.json", "Error found while loading the hint definitions", true, false},
                         [this](CHintDef* def)
                         {
                             m_hints.push_back(def);
                             m_hintsByType[def->GetType()].push_back(def);
                         });
    // Once a prize fails to load, it and every later prize stay out of the id map and the list.
    _LoadTable<CAlbumPrizeDef>(
        {"AlbumPrizes.json", "Error found while loading the album prize definitions", true, false, true},
        [this](CAlbumPrizeDef* def) { m_albumPrizes.push_back(def); });
    // Safety boxes join the shop packs' category lists but not m_shopPacks, so a search by item id
    // does not meet them.
    _LoadTable<CSafetyBoxDef>(
        {"SafetyBoxes.json", "Error found while loading the safety box definitions", true, false},
        [this](CSafetyBoxDef* def) { m_shopPacksByCategory[def->GetCategory()].push_back(def); });
    _LoadDailyBonus();
    _LoadTable<CMembersLostDef>(
        {"MembersLost.json", "Error found while loading the members lost definitions", false, false},
        [this](CMembersLostDef* def) { m_membersLost.push_back(def); });
    _LoadProfanity();
    _LoadTable<CEventDef>({"Events.json", "Error found while loading the event definitions", true, false},
                          none);
    m_duelDef = _LoadSingleRow<CDuelDef>(
        {"Duels.json", "Error found while loading the duel definitions", true, false});
    m_cardLevelsDef = _LoadSingleRow<CCardLevelsDef>(
        {"CardLevels.json", "Error found while loading the card levels definition", true, false});
    _LoadTable<CCardUpgradeCostDef>(
        {"CardUpCostDefs.json", "Error found while loading card level cost definitions", false, false},
        [this](CCardUpgradeCostDef* def) { m_upgradeCosts[def->GetCurLvl()] = def; });
    _LoadTable<CAssocTransferDef>({"AssocTransfers.json",
                                   "Error found while loading the Association Transfer definitions", false,
                                   false},
                                  [this](CAssocTransferDef* def) { m_assocTransfers.push_back(def); });
    // Must follow the loads, since the prestige lookups depend on sorted lists. The task check
    // comes last because it needs both the buildings and the tasks.
    _SortLists();
    _CheckCategoryTasks();
}

// Compares the number of tasks with the number of card categories for building types 3 and 4; a
// list that is too short would leave some category without an entry. It only warns, and neither
// refuses a table nor fails validation.
void CGameContentMgr::_CheckCategoryTasks() const
{
    // The training camp and the player base index these lists by card category.
    const int categories = CCardDef::eCategoryDiamond + 1;
    for (const CBuildingDef* building : m_buildings)
    {
        const int type = building != nullptr ? building->GetType() : -1;
        // -1 marks a building whose tasks are not indexed by category.
        const int taskType = type == 3 ? CTaskDef::eTaskTraining : type == 4 ? CTaskDef::eTaskCardSearch : -1;
        if (taskType < 0)
            continue;
        const int found = static_cast<int>(GetTaskDefsByBuildingAndType(building->GetID(), taskType).size());
        if (found < categories)
            VexaLogger("WARN", "CGameContentMgr: building %d has %d tasks of type %d for %d card categories",
                       building->GetID(), found, taskType, categories);
    }
}

// Gives the ascending order that the two prestige searches depend on, so the table rows may come
// in any order. Rows with equal values keep their table order.
void CGameContentMgr::_SortLists()
{
    std::stable_sort(m_prestige.begin(), m_prestige.end(),
                     [](const CPrestigeDef* a, const CPrestigeDef* b)
                     { return a->GetWorstTeamQuality() < b->GetWorstTeamQuality(); });
    std::stable_sort(m_prestigeSteps.begin(), m_prestigeSteps.end(),
                     [](const CPrestigeStepDef* a, const CPrestigeStepDef* b)
                     { return a->GetQualityDiff() < b->GetQualityDiff(); });
}

// Steps are found by position, so the rows must come numbered 1, 2, 3 and so on.
void CGameContentMgr::_LoadTrainingSteps()
{
    _LoadTable<CTrainingStepDef>(
        {"TrainingStepDefs.json", "Error found while loading the Training Steps definitions", false, false},
        [this](CTrainingStepDef* def)
        {
            // The list size plus one is the number expected next. With rows 1, 2 and 4, the third
            // finds size 2, expects 3 and logs. The step is still added, at index 2, and rows
            // after the gap log as well.
            if (def->GetStep() != static_cast<int>(m_trainingSteps.size()) + 1)
                kengine::Log("Error en los TrainingSteps: Falta al menos uno.");
            m_trainingSteps.push_back(def);
        });
}

// Has its own loop because a bonus is placed by its day, not by its row. The list has one slot per
// row, so 30 rows take days 1 to 30 in any order, with day 1 at index 0.
void CGameContentMgr::_LoadDailyBonus()
{
    CTableLoad table(*this, "DailyBonus.json");
    cJSON* root = _ParseTable("DailyBonus.json");
    if (root == nullptr)
        return;
    const int count = cJSON_GetArraySize(root);
    // Slots start as null, which serves both to spot a repeated day and to mark a day that no row
    // filled.
    m_dailyBonus.assign(count, nullptr);
    bool failed = false;
    for (cJSON* element = root->child; element != nullptr; element = element->next)
    {
        if (!cJSON_IsObject(element))
        {
            failed = true;
            continue;
        }
        std::unique_ptr<CDailyBonusDef> owned(new CDailyBonusDef());
        CDailyBonusDef* def = owned.get();
        m_owned.push_back(std::move(owned));
        if (!def->LoadFromJSON(element))
            failed = true;
        _RegisterDefinition(def);
        const int day = def->GetDay();
        // A day outside the series, or one already taken, has no place in the list.
        if (day < 1 || day > count || m_dailyBonus[day - 1] != nullptr)
        {
            // The first bonus of a day keeps the slot. The text added to m_loadErrors makes
            // ValidateDefinitions fail later, beyond the log line and the refused table below.
            failed = true;
            m_loadErrors += "Bonus diario " + std::to_string(def->GetID()) + ": el dia " +
                            std::to_string(day) + " no esta entre 1 y " + std::to_string(count) +
                            " o esta repetido\n";
            continue;
        }
        m_dailyBonus[day - 1] = def;
    }
    cJSON_Delete(root);
    if (failed)
    {
        kengine::Log("%s", "Error found while loading the daily bonus definitions");
        table.Refused();
    }
}

// Makes no definitions, so nothing goes to m_owned or the id map. The words of the rows are
// gathered in one map.
void CGameContentMgr::_LoadProfanity()
{
    CTableLoad table(*this, "Profanity.json");
    cJSON* root = _ParseTable("Profanity.json");
    if (root == nullptr)
        return;
    for (cJSON* element = root->child; element != nullptr; element = element->next)
    {
        CDataSnapshot::CObjectItemHandler row = CGameObjectDef::RowOf(element);
        std::string lang;
        row.LoadProperty("lang", lang, std::string());
        CDataSnapshot::CArrayItemHandler words = row.LoadInnerArray("words");
        for (int i = 0, n = words.Length(); i < n; ++i)
        {
            std::string word;
            words.LoadElement(i, word, std::string());
            // Grouped by the key derived from the word, so different words with the same key share
            // a list. A search has to derive its key with the same function.
            m_profanity[CLocalizationMgr::ProfanityKey(word)].push_back(word);
        }
    }
    cJSON_Delete(root);
}

// An empty text is the sign of success; otherwise all the messages are shown together in one box.
bool CGameContentMgr::ValidateDefinitions()
{
    std::string text = CollectValidationErrors();
    if (text.empty())
        return true;
    kengine::MessageBox(text.c_str(), "Design error!!");
    return false;
}

// Starts from the texts gathered while loading, then lets each registered definition add its own.
// Rows from unregistered tables, such as training steps or upgrade costs, and duplicates refused
// by id are not visited. It shows nothing itself, so it can be called without raising a message
// box.
std::string CGameContentMgr::CollectValidationErrors() const
{
    std::string text = m_loadErrors;
    for (const auto& entry : m_definitions)
        entry.second->FullValidate(text);
    return text;
}

// Replaces the teams in the category index with the given ones. The manager does not take
// ownership: the caller must keep the teams alive for as long as the indexes hold them. The map's
// keys are not used; id and category come from each team. Earlier teams leave the category lists
// but stay reachable by id unless a new team has the same id.
void CGameContentMgr::SetTeamDefs(const std::map<int, CTeamDef*>& teams)
{
    m_teamsByCategory.clear();
    for (const auto& entry : teams)
    {
        if (entry.second == nullptr)
            continue;
        m_teamsByCategory[entry.second->GetCategory()].push_back(entry.second);
        // Assignment, unlike _RegisterDefinition, lets the given team take over an id that is
        // already held, with no duplicate message.
        m_definitions[entry.second->GetID()] = entry.second;
    }
}

// Quests, achievement goals and daily quests ("Quests.json") and the daily-quest pools per
// player tier ("DailyQuests.json").
#pragma once

#include "content/GameObjectDef.h"

#include <map>
#include <string>
#include <vector>

// Keeps one quest row as plain values behind read-only getters; LoadFromJSON and SetFuncType are
// the public ways to change it. The same class serves quests, achievement goals and daily quests,
// so code that walks the rows must check GetFuncType before treating one as a quest.
class CQuestDef : public CGameObjectDef
{
public:
    // Listed values start at 1, so 0 is neither a real type nor the invalid mark; test against
    // eQuestInvalid, not against zero.
    enum EQuestType
    {
        eQuestInvalid = -1,
        eQuestTask = 1,
        eQuestItem = 2,
        eQuestMatch = 3,
        eQuestCompetition = 4,
        eQuestAcceleration = 5,
        eQuestBuildingResearch = 6,
        eQuestTrophies = 7,
        eQuestCards = 8,
        eQuestStars = 9,
        eQuestScreenVisit = 10,
        eQuestLineUp = 11,
        eQuestSFChange = 12,
        eQuestProfileChange = 13,
        eQuestLoans = 14
    };
    // Function type: what the row stands for.
    enum EFuncType
    {
        eFuncInvalid = -1,
        eFuncQuest = 0,
        eFuncAchievement = 1,
        eFuncDaily = 2
    };
    // Screens that report a visit.
    enum EScreenID
    {
        eScreenAlbum = 0,
        eScreenShopLocker = 1,
        eScreenProfile = 2,
        eScreenChat = 3,
        eScreenBulletin = 4,
        eScreenLeagueRanking = 5,
        eScreenMail = 6,
        eScreenAchievements = 7
    };
    // 0 is a real condition here (eCondPlay), which is why an unset matchCond is -1 and not 0.
    enum EMatchCondition
    {
        eCondPlay = 0,
        eCondAscend = 1,
        eCondWin = 2,
        eCondWinStrike = 3,
        eCondChanges = 4,
        eCondGoals = 5
    };

    // Levels default to 0 while ids and the category default to -1, so the test for "not set"
    // differs from field to field.
    struct SPrecond
    {
        int lvl = 0;
        int lCat = -1;
        int bId = -1;
        int blvl = 0;
        int tId = -1;
        int tLvl = 0;
        bool LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object);
        // No member stores a cJSON tree, so the result is built for the caller, who must attach it
        // to a parent or delete it.
        cJSON* SaveToJSON() const;
    };

    // One flat record shared by all quest types, so a field can sit at its default because the row
    // has no use for it. The word lookups below return -1 for an unknown word, the same value as
    // an unset type field, so the two cannot be told apart afterwards.
    struct SRequisites
    {
        int vIndx = -1;
        std::string lbl;
        std::string lblTooltip;
        int techId = 0;
        int lvl = 0;
        int taskId = 0;
        int taskType = -1;
        int taskTypeCat = -1;
        int quantity = 0;
        int qType = -1;
        int cType = -1;
        int itemId = 0;
        int adType = -1;
        int compType = -1;
        int matchCond = -1;
        int challEpId = 0;
        int formId = 0;
        int straId = 0;
        bool difChall = false;
        int cardCat = -1;
        int luType = -1;
        int sfcType = -1;
        int cpType = -1;
        int building = 0;
        // Starts at -1 because 0 already means eScreenAlbum.
        int screenId = -1;
        int loanType = -1;
        bool LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object);
        cJSON* SaveToJSON() const;
    };

    // Items are keyed by id, so an item has a single amount per reward and iteration runs by
    // ascending id, not in file order.
    struct SRewards
    {
        int coins = 0;
        int xp = 0;
        // Item id → amount.
        std::map<int, int> items;
        bool LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object);
        cJSON* SaveToJSON() const;
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // Word → value; -1 for an unknown word (exact comparison).
    static int GetQuantityTypeFromString(const std::string& word);
    static int GetCompletationTypeFromString(const std::string& word);
    static int GetAdquisitionTypeFromString(const std::string& word);
    static int GetMatchConditionFromString(const std::string& word);
    static int GetLineUpTypeFromString(const std::string& word);
    static int GetSFChangeTypeFromString(const std::string& word);
    static int GetChaneProfileTypeFromString(const std::string& word);
    static int GetLoanTypeFromString(const std::string& word);
    // The championship type names ("desafio", "liga", "duelo").
    static int GetCompTypeFromString(const std::string& word);
    // The card category labels of the card definitions.
    static int GetCategoryFromString(const std::string& word);
    // "Quest" 0, "Logro" 1, "Daily" 2, anything else -1.
    void SetFuncType(const std::string& word);

    // Parent quest; 0 for none.
    int GetParentID() const { return m_parentID; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDesc() const { return m_desc; }
    const std::string& GetTitle() const { return m_title; }
    int GetCatId() const { return m_catId; }
    int GetQuestType() const { return m_type; }
    const std::string& GetGraphic() const { return m_graphic; }
    int GetActionId() const { return m_actionId; }
    int GetCState() const { return m_cstate; }
    int GetPriority() const { return m_priority; }
    bool IsDeprecated() const { return m_depre; }
    // 0 quest, 1 achievement goal, 2 daily quest; -1 invalid.
    int GetFuncType() const { return m_fType; }
    const SPrecond& GetPrecond() const { return m_precond; }
    const SRequisites& GetRequisites() const { return m_requisites; }
    const SRewards& GetRewards() const { return m_rewards; }

protected:
    // Returns nothing: whatever it finds can reach the caller only through the errors text.
    void _ValidateType(const std::string& prefix, std::string& errors) const;

    int m_parentID = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_title;
    int m_catId = 0;
    // Kept as int, so it can hold a number outside EQuestType; a switch on it needs a default
    // case.
    int m_type = -1;
    std::string m_graphic;
    int m_actionId = 0;
    int m_cstate = 1;
    int m_priority = 0;
    bool m_depre = false;
    int m_fType = -1;
    SPrecond m_precond;
    SRequisites m_requisites;
    SRewards m_rewards;
};

// Links a tier to quests by id only, so each id has to be looked up before the quest can be used.
class CDailyQuestDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    int GetTier() const { return m_tier; }
    const std::vector<int>& GetQuestIds() const { return m_ids; }

protected:
    int m_tier = 1;
    // A vector, so order and repeated ids are kept as they were added.
    std::vector<int> m_ids;
};

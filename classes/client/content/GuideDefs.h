// Achievements and trophies ("Achiev.json"), hints ("Hints.json") and the steps of the
// scripted tutorial ("TutorialActions.json").
#pragma once

#include "content/GameObjectDef.h"

#include <kengine/Geometry.h>

#include <string>
#include <utility>
#include <vector>

namespace kengine
{
class Node;
}

class CAchievementDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    const std::string& GetName() const { return m_name; }
    bool IsDep() const { return m_dep; }
    const std::string& GetDesc() const { return m_desc; }
    // Category; -1 for none (every trophy).
    int GetCategory() const { return m_cat; }
    // 0 for a trophy.
    int GetType() const { return m_type; }
    bool IsTrophy() const { return m_type == 0; }
    int GetOrder() const { return m_ord; }
    int GetQuestId() const { return m_qId; }
    const std::string& GetGraphic() const { return m_gph; }

    // The badge's base frame for "ord" 0 to 4, gray when not achieved; empty otherwise.
    std::string GetFrameNameByOrder(bool achieved) const;
    // The star of the category; empty for categories without one.
    std::string GetAddonFrameName() const;
    // A new autoreleased node: a trophy's picture, or the badge (with picture and star once
    // achieved).
    kengine::Node* GetAchievIcon(bool achieved) const;

protected:
    std::string m_name;
    bool m_dep = false;
    std::string m_desc;
    int m_cat = -1;
    int m_type = -1;
    int m_ord = -1;
    int m_qId = -1;
    std::string m_gph;
};

class CHintDef : public CGameObjectDef
{
public:
    enum EType
    {
        eTypeInvalid = -1,
        eTypeResource = 0,
        eTypeBuildingTuto = 1,
        eTypeConstructionTip = 2,
        eTypeFans = 3,
        eTypeBench = 4,
        eTypeFormation = 5,
        eTypeCapacity = 6,
        eTypePowerups = 7,
        eTypeLostMatches = 8,
        eTypeOutOfGems = 9,
        eTypeOutOfTickets = 10,
        eTypePlayersInjured = 11,
        eTypeImproveStadium = 12,
        eTypeImproveShops = 13
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // Word → value; -1 for an unknown word (exact comparison).
    static int GetHintTypeFromString(const std::string& word);
    static int GetHintWarnTypeFromString(const std::string& word);

    int GetType() const { return m_type; }
    int GetTargetId() const { return m_tId; }
    int GetQuantity() const { return m_quant; }
    // Only hints whose time is above 0 are checked.
    int GetTime() const { return m_time; }
    // 0 notification, 1 info, 2 tutorial.
    int GetHType() const { return m_hType; }
    const std::string& GetTitle() const { return m_tit; }
    const std::string& GetText() const { return m_text; }
    // Linked tutorial action; below 1 for none.
    int GetTutoId() const { return m_tutoId; }

protected:
    int m_type = 0;
    int m_tId = 0;
    int m_quant = 0;
    int m_time = 0;
    int m_hType = 0;
    std::string m_tit;
    std::string m_text;
    int m_tutoId = 0;
};

class CQuestTutorialActionDef : public CGameObjectDef
{
public:
    enum ECondition
    {
        eCondInvalid = -1,
        eCondNone = 0,
        eCondConstructionTask = 5,
        eCondOpenEnvelope = 7
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // Word → value; -1 for an unknown word (exact comparison).
    static int GetTypeFromLabel(const std::string& word);
    static int GetConditionFromString(const std::string& word);

    // Step type 0 to 6: popup, tooltip, input, city input, wait, conditional input, edit popup.
    int GetType() const { return m_type; }
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetText() const { return m_text; }
    int GetCondition() const { return m_cond; }
    // The action that follows; -1 for none.
    int GetNextId() const { return m_nextId; }
    bool IsStartGame() const { return m_sgame; }
    const std::vector<int>& GetTags() const { return m_tags; }
    // (item id, amount) in row order.
    const std::vector<std::pair<int, int>>& GetItems() const { return m_items; }
    int GetExtraParam() const { return m_ext; }
    const kengine::Point& GetPosition() const { return m_pos; }
    int GetOrientation() const { return m_orient; }

    // Two numbers joined by "-"; anything else gives (0, 0).
    void SetPosition(const std::string& text);

protected:
    int m_type = -1;
    std::string m_title;
    std::string m_text;
    int m_cond = 0;
    int m_nextId = -1;
    bool m_sgame = false;
    std::vector<int> m_tags;
    std::vector<std::pair<int, int>> m_items;
    int m_ext = 0;
    kengine::Point m_pos;
    int m_orient = -1;
};

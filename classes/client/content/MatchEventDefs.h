// Match events ("MatchEventDefs.json") and power moves ("MatchPowerMoveDefs.json").
#pragma once

#include "content/CardDefs.h"
#include "content/GameObjectDef.h"
#include "content/MatchDefs.h"

#include <string>
#include <vector>

class CMatchEventDef : public CGameObjectDef
{
public:
    // The event type that always plays as a card clash.
    static const int kCardClashEventType = 15;

    // How one side of a card clash is scored.
    struct SClashRules
    {
        // 0 none, 1 on the chosen card ("carta"), 2 on the team ("equipo").
        int mode = 0;
        std::vector<Match::ESkillType> skills;
    };

    // One text of an event or a result.
    struct SEventText
    {
        bool LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object);
        cJSON* SaveToJSON() const;
        bool IsValidInZone(int zone) const { return zone >= 0 && zone < Match::eNumZones && posicion[zone]; }

        std::string id;
        int rareza = 1;
        int momento = 1;
        int situacion = 1;
        bool posicion[Match::eNumZones] = {true, true, true, true, true, true, true};
        int cartaA = -1;
        int cartaB = -1;
    };

    // One possible outcome of an event.
    struct SEventResult
    {
        bool LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object);
        cJSON* SaveToJSON() const;
        // Seven integers separated by ":"; zones past the parts given weigh 0.
        void ParseWeights(const std::string& text);
        int GetWeight(int zone) const { return zone >= 0 && zone < Match::eNumZones ? weights[zone] : 0; }

        int type = 0;
        int quality = 1;
        int progressMin = 0;
        int progressMax = 0;
        int powermoveA = 0;
        int powermoveB = 0;
        int sanction = 0;
        int weights[Match::eNumZones] = {0, 0, 0, 0, 0, 0, 0};
        std::vector<SEventText> texts;
        std::string icon;
        int cardA = -1;
        int cardB = -1;
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Event category: 0 play, 1 comment, 2 change, 3 card, 4 injury.
    int GetCategory() const { return m_cat; }
    int GetType() const { return m_type; }
    int GetKind() const { return m_kind; }
    bool IsCardClash() const { return m_cardClash; }
    bool ForceCardClash() const { return m_type == kCardClashEventType; }
    const std::string& GetIcon() const { return m_icon; }
    const std::vector<CCardDef::EType>& GetCardTypesA() const { return m_cardA; }
    const std::vector<CCardDef::EType>& GetCardTypesB() const { return m_cardB; }
    const SClashRules& GetRulesA() const { return m_rulesA; }
    const SClashRules& GetRulesB() const { return m_rulesB; }
    // Rareness in a zone; 0 (never drawn) outside the zones.
    int GetRareness(int zone) const { return zone >= 0 && zone < Match::eNumZones ? m_rareness[zone] : 0; }
    const std::vector<SEventText>& GetTexts() const { return m_texts; }
    const std::vector<SEventResult>& GetResults() const { return m_results; }

    // A uniformly drawn element of the list, -1 for an empty one.
    CCardDef::EType _SelectCardType(const std::vector<CCardDef::EType>& types) const;
    void ParseClashRules(const std::string& rulesA, const std::string& rulesB);
    static void _ParseClashRules(const std::string& text, SClashRules& rules);
    std::string _EncodeClashRules(const SClashRules& rules) const;
    // Seven integers separated by ":"; the empty text gives 1 in every zone.
    void ParseRareness(const std::string& text);
    std::string _EncodeRareness() const;
    void AddResult(const SEventResult& result) { m_results.push_back(result); }

protected:
    int m_cat = -1;
    int m_type = -1;
    int m_kind = 0;
    std::vector<CCardDef::EType> m_cardA;
    std::vector<CCardDef::EType> m_cardB;
    SClashRules m_rulesA;
    SClashRules m_rulesB;
    bool m_cardClash = false;
    int m_rareness[Match::eNumZones] = {1, 1, 1, 1, 1, 1, 1};
    std::vector<SEventText> m_texts;
    std::vector<SEventResult> m_results;
    std::string m_icon;
};

class CMatchPowerMoveDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    // Seven flags separated by ":" ("true" or "1" set); the empty text sets every zone.
    void ParseValidZones(std::string text);
    std::string _EncodeValidZones() const;

    bool IsValidInZone(int zone) const { return zone >= 0 && zone < Match::eNumZones && m_zones[zone]; }
    bool IsCounter() const { return m_counter; }
    // Each step lists the event types one of which is drawn when the move starts.
    const std::vector<std::vector<int>>& GetSteps() const { return m_steps; }

protected:
    std::vector<std::vector<int>> m_steps;
    bool m_zones[Match::eNumZones] = {true, true, true, true, true, true, true};
    bool m_counter = false;
};

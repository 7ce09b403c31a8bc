// Card packs: decks ("DeckDefs.json") and envelopes ("EnvelopeDefs.json"); album prizes
// ("AlbumPrizes.json").
#pragma once

#include "content/ItemDefs.h"

#include <string>
#include <vector>

class CCardPackDef : public CItemDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    virtual int GetNumCards() const = 0;
    virtual void SetShopGraphic(const std::string& name) { m_shopGraphic = name; }
    virtual std::string GetShopGraphic() const { return m_shopGraphic; }
    virtual void SetOpenGraphic(const std::string& name) { m_openGraphic = name; }
    virtual std::string GetOpenGraphic() const { return m_openGraphic; }
    // Appends the card-definition ids one opening yields.
    virtual void PreOpenPack(std::vector<int>& cardIds) const = 0;

    // Draws count different entries of the candidates (fewer, with an error log, when there
    // are not that many).
    static void DrawFromGroup(const std::vector<int>& candidates, int count, std::vector<int>& cardIds);

protected:
    void _ValidatePack(std::string& errors) const;

    std::string m_shopGraphic;
    std::string m_openGraphic;
};

class CDeckDef : public CCardPackDef
{
public:
    struct TCardGroup
    {
        std::vector<int> cardIds;
        int count = 0;
    };

    // Also fills the fixed ids and the groups from "fixedCards" and "varCardGroups".
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    // Fixed ids plus the drawn number of every group.
    int GetNumCards() const override;
    // The fixed ids, then the draws of every group.
    void PreOpenPack(std::vector<int>& cardIds) const override;

    // Card ids separated by ",".
    void SetFixedCards(const std::string& text);
    // Groups separated by "-", each "id,id,...:count".
    void SetVarCardGroups(const std::string& text);
    void ParseFixedCards();
    void ParseVarCardGroups();

    const std::string& GetFixedCards() const { return m_fixedCards; }
    const std::string& GetVarCardGroups() const { return m_varCardGroups; }
    const std::vector<int>& GetFixedCardIds() const { return m_fixedIds; }
    const std::vector<TCardGroup>& GetCardGroups() const { return m_groups; }

protected:
    std::string m_fixedCards;
    std::string m_varCardGroups;
    std::vector<int> m_fixedIds;
    std::vector<TCardGroup> m_groups;
};

class CEnvelopeDef : public CCardPackDef
{
public:
    struct TGroup
    {
        int count = 0;
        std::vector<int> cardIds;
    };

    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    int GetNumCards() const override { return m_maxc; }
    // From the fixed groups when there are any, else by category weights.
    void PreOpenPack(std::vector<int>& cardIds) const override;
    void PreOpenFromIds(std::vector<int>& cardIds) const;
    void PreOpenStandard(std::vector<int>& cardIds) const;

    int GetMinCards() const { return m_minc; }
    int GetCardCategory() const { return m_cat; }
    // The rareness of a card category (0 basic .. 4 diamond); 0 means no weight.
    int GetRareness(int category) const;
    const std::vector<TGroup>& GetGroups() const { return m_groups; }

protected:
    int m_maxc = 0;
    int m_minc = 0;
    int m_dw = 0;
    int m_gw = 0;
    int m_sw = 0;
    int m_bw = 0;
    int m_nw = 0;
    int m_cat = 0;
    std::vector<TGroup> m_groups;
};

class CAlbumPrizeDef : public CGameObjectDef
{
public:
    enum ECondition
    {
        eConditionInvalid = -1,
        eConditionNone = 0,
        eConditionCategories = 1,
        eConditionCountries = 2,
        eConditionPositions = 3,
        eConditionIds = 4,
        eConditionCountriesAndPositions = 5
    };

    // The four lists must be present.
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;
    bool FullValidate(std::string& errors) const override;

    const std::string& GetName() const { return m_name; }
    const std::string& GetDescription() const { return m_description; }
    int GetCondition() const { return m_condition; }
    // Id of the profile item the prize unlocks.
    int GetGraphicId() const { return m_graphicId; }
    int GetQuantity() const { return m_quantity; }
    const std::vector<std::string>& GetCountries() const { return m_countries; }
    const std::vector<int>& GetCategories() const { return m_categories; }
    const std::vector<int>& GetPositions() const { return m_positions; }
    const std::vector<int>& GetIds() const { return m_ids; }

protected:
    std::string m_name;
    std::string m_description;
    int m_condition = 0;
    int m_graphicId = 0;
    int m_quantity = 0;
    std::vector<std::string> m_countries;
    std::vector<int> m_categories;
    std::vector<int> m_positions;
    std::vector<int> m_ids;
};

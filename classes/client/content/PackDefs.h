// Card packs: decks ("DeckDefs.json") and envelopes ("EnvelopeDefs.json"); album prizes
// ("AlbumPrizes.json").
#pragma once

#include "content/ItemDefs.h"

#include <vector>

class CCardPackDef : public CItemDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    virtual int GetNumCards() const = 0;
    const std::string& GetShopGraphic() const { return m_shopGraphic; }
    const std::string& GetOpenGraphic() const { return m_openGraphic; }

protected:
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

    // Card ids separated by ",".
    void SetFixedCards(const std::string& text);
    // Groups separated by "-", each "id,id,...:count".
    void SetVarCardGroups(const std::string& text);
    void ParseFixedCards();
    void ParseVarCardGroups();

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
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetNumCards() const override { return m_maxc; }
    int GetCardCategory() const { return m_cat; }

protected:
    int m_maxc = 0;
    int m_minc = 0;
    int m_cat = 0;
};

class CAlbumPrizeDef : public CGameObjectDef
{
public:
    bool LoadFromJSON(cJSON* element) override;
    cJSON* SaveToJSON() const override;

    int GetCondition() const { return m_condition; }
    // Id of the profile item the prize unlocks.
    int GetGraphicId() const { return m_graphicId; }
    int GetQuantity() const { return m_quantity; }

protected:
    int m_condition = 0;
    int m_graphicId = 0;
    int m_quantity = 0;
};

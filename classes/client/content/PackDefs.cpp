/*
 * Loads, saves and checks card packs and album prizes, and draws the card ids a pack yields. A
 * deck gives its fixed cards and then a draw from each variable group; an envelope draws either
 * from its own id groups or from the whole card catalogue by category and rarity. Both append to
 * the caller's list and share DrawFromGroup for groups. Draws need the randomizer, and the
 * catalogue draw also needs the content manager. The FullValidate methods report problems by
 * adding to the error text and return true in either case, so a caller has to look at the text.
 */
#include "content/PackDefs.h"

#include "content/GameContentMgr.h"
#include "logic/GameRandomizer.h"
#include "system/core/VexaLogger.h"

#include <cstdlib>
#include <sstream>

namespace
{
// Short names for the JSON handlers, used by the loaders below.
typedef CDataSnapshot::CObjectItemHandler TRow;
typedef CDataSnapshot::CArrayItemHandler TArray;

// Size of the weight tables in PreOpenStandard, which are indexed by card category from 0 to 4.
const int kNumCategories = 5;

// Decimal ids separated by the separator; empty pieces are skipped.
std::vector<int> ParseIds(const std::string& text, char separator)
{
    std::vector<int> ids;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, separator))
    {
        // Only pieces of nothing but spaces or tabs are dropped, and atoi skips leading blanks:
        // "12, 7,,9" gives 12, 7 and 9. A piece that isn't a number gives id 0.
        if (piece.find_first_not_of(" \t") != std::string::npos)
            ids.push_back(std::atoi(piece.c_str()));
    }
    return ids;
}

// Keeps one value per array element; one that can't be read becomes 0, so the positions of the
// others don't shift.
void ReadInts(const TArray& array, std::vector<int>& out)
{
    out.clear();
    for (int i = 0, n = array.Length(); i < n; ++i)
    {
        int value = 0;
        array.LoadElement(i, value, 0);
        out.push_back(value);
    }
}

// The array belongs to the caller until it is added to a parent.
cJSON* IntArray(const std::vector<int>& values)
{
    cJSON* array = cJSON_CreateArray();
    for (int value : values)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    return array;
}

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

// Also false when there is no content manager, so a validation run without one reports every card
// id as wrong.
bool IsCardDef(int id)
{
    return Content() != nullptr && Content()->FindDefinition<CCardDef>(id) != nullptr;
}

// May return null after logging the name of the calling method; callers must test the result
// before drawing.
CGameRandomizer* Randomizer(const char* where)
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (randomizer == nullptr)
        VexaLogger("ERROR", "%s: no randomizer", where);
    return randomizer;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// CCardPackDef

bool CCardPackDef::LoadFromJSON(cJSON* element)
{
    // The base class reads its part first, and a failure there leaves the graphic names untouched.
    if (!CItemDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    // The key is spelled "shopGrafic" in the data, and SaveToJSON must use the same spelling or
    // saved packs lose their graphics on reload.
    row.LoadProperty("shopGrafic", m_shopGraphic, std::string());
    row.LoadProperty("openGrafic", m_openGraphic, std::string());
    return true;
}

cJSON* CCardPackDef::SaveToJSON() const
{
    cJSON* object = CItemDef::SaveToJSON();
    cJSON_AddStringToObject(object, "shopGrafic", m_shopGraphic.c_str());
    cJSON_AddStringToObject(object, "openGrafic", m_openGraphic.c_str());
    return object;
}

// Runs the three checks in turn whatever each one finds, so the text gathers the messages of all
// of them.
bool CCardPackDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    _ValidateItem(errors);
    _ValidatePack(errors);
    return true;
}

// Both names go through the same check, so a pack can get two lines, one per graphic that has no
// sprite frame.
void CCardPackDef::_ValidatePack(std::string& errors) const
{
    const std::string prefix = "CardPack " + std::to_string(m_id);
    for (const std::string& name : {m_shopGraphic, m_openGraphic})
    {
        if (!CGameContentMgr::HasSpriteFrame(name))
            errors += prefix + ": El grafico " + name + " no existe\n";
    }
}

// Draws without replacement and appends the ids in the order drawn. From 5, 6 and 7 with a count
// of 2, index 1 takes 6, and the second draw is between 5 and 7. An id listed twice among the
// candidates can be drawn twice.
void CCardPackDef::DrawFromGroup(const std::vector<int>& candidates, int count, std::vector<int>& cardIds)
{
    if (count <= 0)
        return;
    // Works on a copy, since the candidates are the definition's own list and are needed whole at
    // the next opening.
    std::vector<int> remaining = candidates;
    // The count is cut to the number of candidates; otherwise the loop would run out of entries
    // and ask for an index between 0 and -1.
    if (count > static_cast<int>(remaining.size()))
    {
        VexaLogger("ERROR", "CCardPackDef: a group draws %d cards from %d candidates", count,
                   static_cast<int>(remaining.size()));
        count = static_cast<int>(remaining.size());
    }
    if (count == 0)
        return;
    CGameRandomizer* randomizer = Randomizer("CCardPackDef::DrawFromGroup");
    if (randomizer == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        // The upper bound is computed anew for each card because the erase below shortens the list
        // by one.
        const int index = randomizer->RandomInteger(0, static_cast<int>(remaining.size()) - 1);
        cardIds.push_back(remaining[static_cast<size_t>(index)]);
        remaining.erase(remaining.begin() + index);
    }
}

// ---------------------------------------------------------------------------------------------
// CDeckDef

bool CDeckDef::LoadFromJSON(cJSON* element)
{
    if (!CCardPackDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    std::string text;
    row.LoadProperty("fixedCards", text, std::string());
    // Goes through the setter so that the text kept for saving and the ids parsed from it change
    // together.
    SetFixedCards(text);
    row.LoadProperty("varCardGroups", text, std::string());
    SetVarCardGroups(text);
    return true;
}

// Saves the texts as they were set, not the parsed ids, so blanks and empty pieces survive a save.
cJSON* CDeckDef::SaveToJSON() const
{
    cJSON* object = CCardPackDef::SaveToJSON();
    cJSON_AddStringToObject(object, "fixedCards", m_fixedCards.c_str());
    cJSON_AddStringToObject(object, "varCardGroups", m_varCardGroups.c_str());
    return object;
}

// Adds the configured group counts, so it can exceed what PreOpenPack yields when a group has
// fewer candidates than its count. Three fixed cards and groups of 2 and 1 give 6.
int CDeckDef::GetNumCards() const
{
    int count = static_cast<int>(m_fixedIds.size());
    for (const TCardGroup& group : m_groups)
        count += group.count;
    return count;
}

// Fixed cards come first, in the order of their text, then each group's draw. Nothing is cleared,
// so ids already in the list stay in front.
void CDeckDef::PreOpenPack(std::vector<int>& cardIds) const
{
    cardIds.insert(cardIds.end(), m_fixedIds.begin(), m_fixedIds.end());
    for (const TCardGroup& group : m_groups)
        DrawFromGroup(group.cardIds, group.count, cardIds);
}

void CDeckDef::SetFixedCards(const std::string& text)
{
    m_fixedCards = text;
    ParseFixedCards();
}

void CDeckDef::SetVarCardGroups(const std::string& text)
{
    m_varCardGroups = text;
    ParseVarCardGroups();
}

void CDeckDef::ParseFixedCards()
{
    m_fixedIds = ParseIds(m_fixedCards, ',');
}

// Groups are split by "-", and each has its ids, a ":" and the count. "10,11,12:2-20:1" means two
// cards out of 10, 11 and 12, plus card 20. As "-" separates groups, an id can't carry a minus
// sign.
void CDeckDef::ParseVarCardGroups()
{
    m_groups.clear();
    std::stringstream groups(m_varCardGroups);
    std::string text;
    while (std::getline(groups, text, '-'))
    {
        if (text.empty())
            continue;
        size_t colon = text.find(':');
        TCardGroup group;
        // Without a colon the position is npos, so substr takes the whole text as ids; the count
        // is then 0 and the group draws nothing.
        group.cardIds = ParseIds(text.substr(0, colon), ',');
        group.count = colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
        m_groups.push_back(group);
    }
}

// ---------------------------------------------------------------------------------------------
// CEnvelopeDef

bool CEnvelopeDef::LoadFromJSON(cJSON* element)
{
    if (!CCardPackDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("maxc", m_maxc, 0);
    row.LoadProperty("minc", m_minc, 0);
    row.LoadProperty("dw", m_dw, 0);
    row.LoadProperty("gw", m_gw, 0);
    row.LoadProperty("sw", m_sw, 0);
    row.LoadProperty("bw", m_bw, 0);
    row.LoadProperty("nw", m_nw, 0);
    row.LoadProperty("cat", m_cat, 0);
    // Cleared before the key is looked at, so reloading from a row without groups drops the old
    // ones and brings back the standard draw.
    m_groups.clear();
    TArray groups = row.LoadInnerArray("groupIds");
    if (!groups.IsEmpty())
    {
        for (int i = 0, n = groups.Length(); i < n; ++i)
        {
            // Each entry is a pair of count and id list: [2,[10,11,12]] draws two of the three
            // ids.
            TArray entry = groups.LoadInnerArray(i);
            TGroup group;
            entry.LoadElement(0, group.count, 0);
            TArray ids = entry.LoadInnerArray(1);
            if (!ids.IsEmpty())
                ReadInts(ids, group.cardIds);
            m_groups.push_back(group);
        }
    }
    return true;
}

cJSON* CEnvelopeDef::SaveToJSON() const
{
    cJSON* object = CCardPackDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "maxc", m_maxc);
    cJSON_AddNumberToObject(object, "minc", m_minc);
    cJSON_AddNumberToObject(object, "dw", m_dw);
    cJSON_AddNumberToObject(object, "gw", m_gw);
    cJSON_AddNumberToObject(object, "sw", m_sw);
    cJSON_AddNumberToObject(object, "bw", m_bw);
    cJSON_AddNumberToObject(object, "nw", m_nw);
    cJSON_AddNumberToObject(object, "cat", m_cat);
    // The key is written only when there are groups, as their presence alone decides how the
    // envelope is opened.
    if (!m_groups.empty())
    {
        // The new array is already attached to the object, so the pointer is only borrowed to fill
        // it.
        cJSON* groups = cJSON_AddArrayToObject(object, "groupIds");
        for (const TGroup& group : m_groups)
        {
            cJSON* entry = cJSON_CreateArray();
            cJSON_AddItemToArray(entry, cJSON_CreateNumber(group.count));
            cJSON_AddItemToArray(entry, IntArray(group.cardIds));
            cJSON_AddItemToArray(groups, entry);
        }
    }
    return object;
}

bool CEnvelopeDef::FullValidate(std::string& errors) const
{
    CCardPackDef::FullValidate(errors);
    const std::string prefix = "Sobre " + std::to_string(m_id);
    if (m_cat == -1)
        errors += prefix + ": categoria incorrecta\n";
    // Checks each group for a count below 1 and for ids without a card definition, with one
    // message per bad id.
    for (const TGroup& group : m_groups)
    {
        if (group.count < 1)
            errors += prefix + ": ningun grupo de ids variables puede tener 0 cartas\n";
        for (int id : group.cardIds)
        {
            if (!IsCardDef(id))
                errors += prefix + ": encontrada id de carta incorrecta " + std::to_string(id) + "\n";
        }
    }
    if (m_maxc < m_minc)
        errors += prefix + ": el numero minimo de cartas no puede ser mayor que el total\n";
    return true;
}

// Picks the envelope's rareness value for a card category. Any other category gives 0, which
// PreOpenStandard turns into a weight of 0.
int CEnvelopeDef::GetRareness(int category) const
{
    switch (category)
    {
    case CCardDef::eCategoryBasic:
        return m_nw;
    case CCardDef::eCategoryBronze:
        return m_bw;
    case CCardDef::eCategorySilver:
        return m_sw;
    case CCardDef::eCategoryGold:
        return m_gw;
    case CCardDef::eCategoryDiamond:
        return m_dw;
    default:
        return 0;
    }
}

// Groups take precedence: with at least one, the rareness values and the minimum and maximum
// counts play no part in the draw.
void CEnvelopeDef::PreOpenPack(std::vector<int>& cardIds) const
{
    if (!m_groups.empty())
        PreOpenFromIds(cardIds);
    else
        PreOpenStandard(cardIds);
}

void CEnvelopeDef::PreOpenFromIds(std::vector<int>& cardIds) const
{
    for (const TGroup& group : m_groups)
        DrawFromGroup(group.cardIds, group.count, cardIds);
}

// First draws the guaranteed cards from the envelope's own category, then for each other card
// picks a category and a card in it. Returns without adding a card if the content manager or the
// randomizer is missing.
void CEnvelopeDef::PreOpenStandard(std::vector<int>& cardIds) const
{
    const CGameContentMgr* content = Content();
    CGameRandomizer* randomizer = Randomizer("CEnvelopeDef::PreOpenStandard");
    if (content == nullptr || randomizer == nullptr)
        return;
    typedef std::map<int, float> TWeights;
    // Pointers to the content manager's own lists, not copies. The weight tables are keyed by
    // position in these lists, so the lists must not change during the draw.
    const std::vector<const CCardDef*>* cards[kNumCategories];
    TWeights flat[kNumCategories];
    TWeights inverse[kNumCategories];
    TWeights rarity[kNumCategories];
    for (int c = 0; c < kNumCategories; ++c)
    {
        cards[c] = &content->GetCardDefsByCategory(c);
        for (int k = 0; k < static_cast<int>(cards[c]->size()); ++k)
        {
            // A rarity below 1 counts as 1, so that no weight divides by zero.
            const int r = (*cards[c])[static_cast<size_t>(k)]->GetRarity();
            const float fr = static_cast<float>(r < 1 ? 1 : r);
            flat[c][k] = 1.0f;
            // Falls with the square of the rarity: rarity 1 weighs 100, 2 weighs 25 and 5 weighs
            // 4.
            inverse[c][k] = 100.0f / (fr * fr);
            rarity[c][k] = static_cast<float>(r);
        }
    }
    // Adds the chosen card and sets its weight to 0 in all three tables, since the guaranteed draw
    // and the later one may use different tables for the same category.
    auto take = [&](int c, int k)
    {
        cardIds.push_back((*cards[c])[static_cast<size_t>(k)]->GetID());
        flat[c][k] = 0.0f;
        inverse[c][k] = 0.0f;
        rarity[c][k] = 0.0f;
    };

    // Guaranteed cards of the envelope's own category, never more than it holds.
    int guaranteed = m_minc;
    if (guaranteed > 0)
    {
        // The range test comes before the index, so an envelope with a category outside 0 to 4 has
        // nothing available and its guaranteed count drops to 0.
        const int available =
            m_cat >= 0 && m_cat < kNumCategories ? static_cast<int>(cards[m_cat]->size()) : 0;
        if (guaranteed > available)
        {
            VexaLogger("ERROR", "CEnvelopeDef %d: %d guaranteed cards but category %d holds %d", m_id,
                       guaranteed, m_cat, available);
            guaranteed = available;
        }
        for (int i = 0; i < guaranteed; ++i)
            take(m_cat, randomizer->RandomSelect(inverse[m_cat]));
    }

    // Categories without cards take no part in the draw.
    TWeights categories;
    for (int c = 0; c < kNumCategories; ++c)
    {
        const int rareness = GetRareness(c);
        if (cards[c]->empty())
        {
            // An empty category is logged only if the envelope gives it a rareness above 0, that
            // is, if it was meant to be drawn.
            if (rareness > 0)
                VexaLogger("ERROR", "CEnvelopeDef %d: category %d has no cards; skipped", m_id, c);
            continue;
        }
        // A higher rareness makes a category less likely: 1 weighs 100, 4 weighs 25 and 50 weighs
        // 2. The value 0 is kept apart to avoid a division by zero.
        categories[c] = rareness > 0 ? 100.0f / static_cast<float>(rareness) : 0.0f;
    }
    // What is left after the configured minimum: 5 cards with a minimum of 2 leave 3 for this
    // draw.
    const int remaining = GetNumCards() - m_minc;
    if (remaining > 0 && categories.empty())
    {
        VexaLogger("ERROR", "CEnvelopeDef %d: no card to draw", m_id);
        return;
    }
    for (int i = 0; i < remaining; ++i)
    {
        const int c = randomizer->RandomSelect(categories);
        // The table depends on how the drawn category compares with the envelope's own. With m_cat
        // 3, category 2 draws evenly, 0 and 1 favour high rarity numbers, and 3 and 4 favour low
        // ones. For rarities 1 and 5 that is 1 to 1, 1 to 5 and 100 to 4.
        const TWeights& weights = c == m_cat - 1 ? flat[c] : (c < m_cat - 1 ? rarity[c] : inverse[c]);
        take(c, randomizer->RandomSelect(weights));
    }
}

// ---------------------------------------------------------------------------------------------
// CAlbumPrizeDef

bool CAlbumPrizeDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("description", m_description, std::string());
    row.LoadProperty("condition", m_condition, 0);
    row.LoadProperty("graphicId", m_graphicId, 0);
    row.LoadProperty("quantity", m_quantity, 0);
    // The countries are appended one by one below, so the old list has to go first; ReadInts does
    // this itself for the three number lists.
    m_countries.clear();
    TArray countries = row.LoadInnerArray("countries");
    for (int i = 0, n = countries.Length(); i < n; ++i)
    {
        std::string country;
        countries.LoadElement(i, country, std::string());
        m_countries.push_back(country);
    }
    ReadInts(row.LoadInnerArray("categories"), m_categories);
    ReadInts(row.LoadInnerArray("positions"), m_positions);
    ReadInts(row.LoadInnerArray("ids"), m_ids);
    return true;
}

// All lists are written, empty ones as empty arrays, so each key is present in a saved prize.
cJSON* CAlbumPrizeDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddStringToObject(object, "description", m_description.c_str());
    cJSON_AddNumberToObject(object, "condition", m_condition);
    cJSON_AddNumberToObject(object, "graphicId", m_graphicId);
    cJSON_AddNumberToObject(object, "quantity", m_quantity);
    cJSON* countries = cJSON_AddArrayToObject(object, "countries");
    for (const std::string& country : m_countries)
        cJSON_AddItemToArray(countries, cJSON_CreateString(country.c_str()));
    cJSON_AddItemToObject(object, "categories", IntArray(m_categories));
    cJSON_AddItemToObject(object, "positions", IntArray(m_positions));
    cJSON_AddItemToObject(object, "ids", IntArray(m_ids));
    return object;
}

bool CAlbumPrizeDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    // These lines carry no line break of their own.
    const std::string prefix = "Premio album " + std::to_string(m_id);
    // The graphic must be the id of a profile item definition; a missing content manager counts as
    // not found.
    if (Content() == nullptr || Content()->FindDefinition<CProfileItemDef>(m_graphicId) == nullptr)
        errors += prefix + ": La GraphicID " + std::to_string(m_graphicId) + " debe ser de un profileItemDef";
    if (m_quantity < 1)
        errors += prefix + ": La cantidad debe ser mayor a 0";
    for (int category : m_categories)
    {
        if (category == -1)
            errors += prefix + ": La categoria " + std::to_string(category) + " es invalida";
    }
    for (int position : m_positions)
    {
        if (position == -1)
            errors += prefix + ": La posicion " + std::to_string(position) + " es invalida";
    }
    for (int id : m_ids)
    {
        if (!IsCardDef(id))
            errors += prefix + ": La id de carta " + std::to_string(id) + " es invalida";
    }
    // Built once because the combined condition reports the same two messages as the single ones.
    const std::string countries = prefix + ": La condicion exige que haya paises";
    const std::string positions = prefix + ": La condicion exige que haya posiciones";
    switch (m_condition)
    {
    case eConditionInvalid:
        errors += prefix + ": La condicion es invalida";
        break;
    case eConditionCountries:
        if (m_countries.empty())
            errors += countries;
        break;
    case eConditionPositions:
        if (m_positions.empty())
            errors += positions;
        break;
    case eConditionIds:
        if (m_ids.empty())
            errors += prefix + ": La condicion exige que haya ids";
        break;
    // The two lists are tested separately, so a prize that lacks both gets both messages.
    case eConditionCountriesAndPositions:
        if (m_countries.empty())
            errors += countries;
        if (m_positions.empty())
            errors += positions;
        break;
    // Any other condition passes without a demand on the lists.
    default:
        break;
    }
    return true;
}

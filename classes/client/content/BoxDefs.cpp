/*
 * Reads, writes, checks and draws from the definitions of mystery boxes, safety boxes and daily
 * bonuses. Each class lets its base class handle the common fields first and then adds its own,
 * with the helpers at the top turning JSON arrays into vectors and back. Validation looks ids up
 * in CGameContentMgr, so the content they refer to has to be loaded before it runs. The draws take
 * their chance from CGameRandomizer and work on copies of the pools, so opening a box does not
 * change its definition.
 */
#include "content/BoxDefs.h"

#include "content/GameContentMgr.h"
#include "logic/GameRandomizer.h"
#include "system/core/VexaLogger.h"

#include <algorithm>

namespace
{
typedef CDataSnapshot::CObjectItemHandler TRow;
typedef CDataSnapshot::CArrayItemHandler TArray;

// Replaces what out held, so loading a definition twice does not pile up entries. value starts
// from 0 for each element, so nothing carries over from the one before.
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

// The new array belongs to the caller until it is added to a parent object or array, which then
// frees it together with itself.
cJSON* IntArray(const std::vector<int>& values)
{
    cJSON* array = cJSON_CreateArray();
    for (int value : values)
        cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    return array;
}

// A pack is a pair by position, [itemId, amount]: [[12, 3], [15, 1]] gives 3 of item 12 and 1 of
// item 15. out is emptied before the early return, so a row without packs keeps none from an
// earlier load.
void ReadPacks(const TRow& row, const char* key, std::vector<CSafetyBoxDef::SPack>& out)
{
    out.clear();
    TArray rows = row.LoadInnerArray(key);
    if (rows.IsEmpty())
        return;
    for (int i = 0, n = rows.Length(); i < n; ++i)
    {
        TArray values = rows.LoadInnerArray(i);
        CSafetyBoxDef::SPack pack;
        values.LoadElement(0, pack.itemId, 0);
        values.LoadElement(1, pack.amount, 0);
        out.push_back(pack);
    }
}

// Writes the [itemId, amount] order that ReadPacks expects; the two have to change together.
cJSON* PackRows(const std::vector<CSafetyBoxDef::SPack>& packs)
{
    cJSON* rows = cJSON_CreateArray();
    for (const CSafetyBoxDef::SPack& pack : packs)
        cJSON_AddItemToArray(rows, IntArray({pack.itemId, pack.amount}));
    return rows;
}

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

// True when the id has a definition of type T. Without a content manager it is false for any id,
// so validation then reports the ids it checks as invalid.
template <typename T> bool Is(int id)
{
    return Content() != nullptr && Content()->FindDefinition<T>(id) != nullptr;
}

// count different entries of the pool; a missing count draws nothing, a count above the pool
// draws the whole pool.
void DrawPool(const std::vector<int>& pool, unsigned count, const char* name, int boxId,
              std::vector<int>& out)
{
    if (count == CMisteryBoxDef::kMissingCount || count == 0)
        return;
    // The draw takes entries out of its vector, so it gets a copy and the definition's pool stays
    // whole for the next opening.
    std::vector<int> remaining = pool;
    if (count > remaining.size())
    {
        VexaLogger("ERROR", "CMisteryBoxDef %d: %u %s prizes asked from a pool of %d", boxId, count, name,
                   static_cast<int>(remaining.size()));
        // Clamped before the loop, so that no pass draws from an emptied vector: 5 asked from 3
        // entries makes 3 passes.
        count = static_cast<unsigned>(remaining.size());
    }
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (randomizer == nullptr)
    {
        VexaLogger("ERROR", "CMisteryBoxDef::GetItemIds: no randomizer");
        return;
    }
    for (unsigned i = 0; i < count; ++i)
        out.push_back(randomizer->RandomSelectAndCosumId<int>(remaining));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// CMisteryBoxDef

bool CMisteryBoxDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    // A count left out is kept apart from a written 0. Neither draws anything, but FullValidate
    // has a message of its own for 0.
    row.LoadProperty("hIq", m_hIq, kMissingCount);
    row.LoadProperty("mIq", m_mIq, kMissingCount);
    row.LoadProperty("eIq", m_eIq, kMissingCount);
    row.LoadProperty("rare", m_rare, -1);
    row.LoadProperty("tier", m_tier, -1);
    ReadInts(row.LoadInnerArray("hItems"), m_hItems);
    ReadInts(row.LoadInnerArray("mItems"), m_mItems);
    ReadInts(row.LoadInnerArray("eItems"), m_eItems);
    return true;
}

cJSON* CMisteryBoxDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "hIq", m_hIq);
    cJSON_AddNumberToObject(object, "mIq", m_mIq);
    cJSON_AddNumberToObject(object, "eIq", m_eIq);
    cJSON_AddNumberToObject(object, "rare", m_rare);
    // Written only when positive; a row without it loads as -1.
    if (m_tier > 0)
        cJSON_AddNumberToObject(object, "tier", m_tier);
    cJSON_AddItemToObject(object, "hItems", IntArray(m_hItems));
    cJSON_AddItemToObject(object, "mItems", IntArray(m_mItems));
    cJSON_AddItemToObject(object, "eItems", IntArray(m_eItems));
    return object;
}

// Appends a line for each problem and goes on, so one pass lists them all. The result is true even
// then: callers have to look at errors.
bool CMisteryBoxDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Caja Misteriosa " + std::to_string(m_id);
    if (m_hIq == 0)
        errors += prefix + ": Tiene que haber al menos 1 item dificil\n";
    if (m_mIq == 0)
        errors += prefix + ": Tiene que haber al menos 1 item Medio\n";
    if (m_eIq == 0)
        errors += prefix + ": Tiene que haber al menos 1 item facil\n";
    if (m_rare < 1)
        errors += prefix + ": La rareza no puede ser menor a 1\n";
    if (m_tier < 1 || m_tier > 4)
        errors += prefix + ": El Tier es invalido\n";
    // A missing count is the largest 32-bit value, so it is more than the pool holds and these
    // three checks report it.
    if (m_hItems.size() < m_hIq)
        errors += prefix + ": No hay suficientes items dificiles para los que se piden\n";
    if (m_mItems.size() < m_mIq)
        errors += prefix + ": No hay suficientes items medios para los que se piden\n";
    if (m_eItems.size() < m_eIq)
        errors += prefix + ": No hay suficientes items faciles para los que se piden\n";
    // Each pool is paired with the end of its message, so one loop serves all three. A prize id is
    // accepted when it names either a shop pack or an envelope.
    const std::pair<const std::vector<int>*, const char*> pools[] = {
        {&m_eItems, " de items faciles es invalida\n"},
        {&m_mItems, " de items medios es invalida\n"},
        {&m_hItems, " de items dificiles es invalida\n"}};
    for (const auto& pool : pools)
    {
        for (int id : *pool.first)
        {
            if (!Is<CShopPackDef>(id) && !Is<CEnvelopeDef>(id))
                errors += prefix + ": La id de paquete " + std::to_string(id) + pool.second;
        }
    }
    return true;
}

// DrawPool appends, so the order of the calls is the order of the result. Counts of 1, 2 and 3
// with large enough pools put the hard id at index 0, the medium ones at 1 and 2 and the easy ones
// at 3 to 5.
std::vector<int> CMisteryBoxDef::GetItemIds() const
{
    std::vector<int> ids;
    DrawPool(m_hItems, m_hIq, "hard", m_id, ids);
    DrawPool(m_mItems, m_mIq, "medium", m_id, ids);
    DrawPool(m_eItems, m_eIq, "easy", m_id, ids);
    return ids;
}

// Has to clamp as DrawPool does, because IsPlayable relies on this figure. The missing count is
// tested first, since as a plain number it would be clamped to the whole pool. Hard 3 of 2
// entries, medium missing and easy 4 of 10 give 2 + 0 + 4 = 6, too few for a bonus game.
unsigned CMisteryBoxDef::CountPrizes() const
{
    const auto drawn = [](unsigned count, const std::vector<int>& pool)
    { return count == kMissingCount ? 0u : std::min<unsigned>(count, static_cast<unsigned>(pool.size())); };
    return drawn(m_hIq, m_hItems) + drawn(m_mIq, m_mItems) + drawn(m_eIq, m_eItems);
}

const CMisteryBoxDef* CMisteryBoxDef::PickBox(int type, int playerLevel)
{
    const CGameContentMgr* content = Content();
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (content == nullptr || randomizer == nullptr)
    {
        VexaLogger("ERROR", "CMisteryBoxDef::PickBox: no content or randomizer");
        return nullptr;
    }
    // The player's level matters for kTypeByTier alone; boxes of another type are found only when
    // they carry tier 1.
    const int tier = type == kTypeByTier ? CPlayerDef::GetTierForLvl(playerLevel) : 1;
    std::map<int, float> weights;
    std::map<int, const CMisteryBoxDef*> boxes;
    for (const CMisteryBoxDef* box : content->GetBoxesByType(type))
    {
        // A rareness below 1 would divide by zero; such a box never comes up.
        if (box->GetTier() != tier || box->GetRare() < 1)
            continue;
        // A "rare" of 1 weighs 100 and one of 4 weighs 25, a quarter of the chance. Both maps are
        // filled under the same id, so a later box with a repeated id replaces the earlier one in
        // both.
        weights[box->GetID()] = 100.0f / static_cast<float>(box->GetRare());
        boxes[box->GetID()] = box;
    }
    if (weights.empty())
    {
        VexaLogger("ERROR", "CMisteryBoxDef::PickBox: no box of type %d for tier %d", type, tier);
        return nullptr;
    }
    // The draw works on ids, and boxes turns the drawn id back into its definition. That needs the
    // two maps to hold the same keys: operator[] would answer a foreign id with a null pointer.
    return boxes[randomizer->RandomSelect(weights)];
}

// ---------------------------------------------------------------------------------------------
// CSafetyBoxDef

bool CSafetyBoxDef::LoadFromJSON(cJSON* element)
{
    if (!CShopPackDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("nExtra", m_nExtra, 0);
    ReadPacks(row, "items", m_items);
    ReadPacks(row, "extraItems", m_extraItems);
    return true;
}

cJSON* CSafetyBoxDef::SaveToJSON() const
{
    cJSON* object = CShopPackDef::SaveToJSON();
    // 0 is also what loading assumes, so leaving it out loses nothing.
    if (m_nExtra > 0)
        cJSON_AddNumberToObject(object, "nExtra", m_nExtra);
    cJSON_AddItemToObject(object, "items", PackRows(m_items));
    cJSON_AddItemToObject(object, "extraItems", PackRows(m_extraItems));
    return object;
}

bool CSafetyBoxDef::FullValidate(std::string& errors) const
{
    CShopPackDef::FullValidate(errors);
    if (m_nExtra > 0 && m_extraItems.empty())
        errors += "Caja Fuerte " + std::to_string(m_id) + ": no los extraitems no pueden estar vacios\n";
    // Rows of both lists go through the same checks; the extra ones are checked even when "nExtra"
    // is 0.
    for (const SPack& pack : m_items)
        ValidateSPack(pack, errors);
    for (const SPack& pack : m_extraItems)
        ValidateSPack(pack, errors);
    return true;
}

// The checks do not exclude each other, so one row can add several lines. A known item is still
// refused when its id is that of an envelope.
void CSafetyBoxDef::ValidateSPack(SPack pack, std::string& text) const
{
    const std::string prefix = "Caja Fuerte " + std::to_string(m_id);
    if (!Is<CItemDef>(pack.itemId))
        text += prefix + ": la id de item " + std::to_string(pack.itemId) + " es invalida\n";
    if (Is<CEnvelopeDef>(pack.itemId))
        text += prefix + ": la id de item " + std::to_string(pack.itemId) + " no puede ser de sobre\n";
    if (pack.amount < 1)
        text += prefix + ": la cantidad de un item no puede ser 0\n";
}

// Names CItemDef directly, which passes over CShopPackDef and keeps the call from being dispatched
// back to this override.
kengine::Node* CSafetyBoxDef::GetItemIcon() const
{
    return CItemDef::GetItemIcon();
}

std::vector<CSafetyBoxDef::SPack> CSafetyBoxDef::DrawExtraItems() const
{
    std::vector<SPack> drawn;
    int count = m_nExtra;
    if (count <= 0)
        return drawn;
    if (count > static_cast<int>(m_extraItems.size()))
    {
        VexaLogger("ERROR", "CSafetyBoxDef %d: %d extra items asked from %d rows", m_id, count,
                   static_cast<int>(m_extraItems.size()));
        count = static_cast<int>(m_extraItems.size());
    }
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    if (randomizer == nullptr || count == 0)
        return drawn;
    std::vector<SPack> remaining = m_extraItems;
    // The range shrinks with remaining, and erasing the drawn row keeps it from coming up again.
    // With "nExtra" 3 and two rows, the clamp leaves two passes, over 0 to 1 and then 0 to 0; a
    // third would ask for 0 to -1.
    for (int i = 0; i < count; ++i)
    {
        const int index = randomizer->RandomInteger(0, static_cast<int>(remaining.size()) - 1);
        drawn.push_back(remaining[static_cast<size_t>(index)]);
        remaining.erase(remaining.begin() + index);
    }
    return drawn;
}

// ---------------------------------------------------------------------------------------------
// CDailyBonusDef

bool CDailyBonusDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    // -1 marks a value that the row does not give; a real day starts at 1.
    row.LoadProperty("day", m_day, -1);
    row.LoadProperty("gift", m_gift, -1);
    row.LoadProperty("amount", m_amount, -1);
    return true;
}

cJSON* CDailyBonusDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "day", m_day);
    cJSON_AddNumberToObject(object, "gift", m_gift);
    cJSON_AddNumberToObject(object, "amount", m_amount);
    return object;
}

bool CDailyBonusDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    // The gift is a single item id, so it has to be known as a CItemDef.
    if (!Is<CItemDef>(m_gift))
        errors += "Daily Bonus " + std::to_string(m_id) + ": La id de Regalo es incorrecta\n";
    return true;
}

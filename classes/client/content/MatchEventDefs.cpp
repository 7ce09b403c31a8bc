/*
 * Reads match events and power moves from JSON rows and writes them back. Values held per pitch
 * zone travel as one text of pieces split by ":", which the helpers below turn into seven-element
 * arrays and join again, so events, their texts, their results and power moves share one format.
 * Loading an event goes from the base row through card types, clash rules and rareness to the
 * nested texts and results, and stops at a card type out of range. Saving leaves out several
 * values that equal their load default, so the defaults on both sides must change together.
 */
#include "content/MatchEventDefs.h"

#include "kengine/Log.h"
#include "logic/GameRandomizer.h"
#include "system/Utils.h"

#include <cstdlib>
#include <string_view>

namespace
{
// The zones' pieces of a list, as Utils::SplitString cuts them, read in place: fn(zone, piece)
// for each zone that has one, absent(zone) for the rest.
template <typename Piece, typename Absent>
void ForEachZonePiece(const std::string& text, char separator, Piece fn, Absent absent)
{
    // Start is where the next piece begins. For "4:7" the pieces are "4" and "7"; start then
    // becomes 4, past the size of 3, so zones 2 to 6 are absent.
    std::size_t start = 0;
    // The loop counts zones and not pieces, so pieces after the seventh are ignored and the
    // callbacks can index a zone array directly.
    for (int zone = 0; zone < Match::eNumZones; ++zone)
    {
        // A trailing separator ends here too: "4:" has one piece, while the inner gap of "4::7"
        // still gives zone 1 an empty piece.
        if (start >= text.size())
        {
            absent(zone);
            continue;
        }
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        fn(zone, std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
}

// Every zone is written, so a reused array keeps no old value. A missing piece gives 0, and so
// does one that atoi can't read as a number.
void ParseIntList(const std::string& text, int (&out)[Match::eNumZones])
{
    // The piece is copied into a string because atoi needs a terminating null, which a view into
    // the middle of the text doesn't have.
    ForEachZonePiece(
        text, ':',
        [&out](int zone, std::string_view piece) { out[zone] = std::atoi(std::string(piece).c_str()); },
        [&out](int zone) { out[zone] = 0; });
}

// Writes all seven values, zeros included, so that ParseIntList reads back the same array.
std::string EncodeIntList(const int (&values)[Match::eNumZones])
{
    std::vector<std::string> parts;
    for (int value : values)
        parts.push_back(std::to_string(value));
    return Utils::JoinStrings(parts, ':');
}

// An empty text sets every zone; otherwise each part "true" or "1" sets its zone.
void ParseFlagList(const std::string& text, bool (&out)[Match::eNumZones])
{
    // This case must come before the split, which would find no piece in an empty text and clear
    // every zone.
    if (text.empty())
    {
        for (bool& flag : out)
            flag = true;
        return;
    }
    // Any other word clears its zone, as does a missing piece: "1:0:true" sets zones 0 and 2 and
    // clears the rest.
    ForEachZonePiece(
        text, ':', [&out](int zone, std::string_view piece) { out[zone] = piece == "true" || piece == "1"; },
        [&out](int zone) { out[zone] = false; });
}

// Seven cleared flags become "0:0:0:0:0:0:0" and not an empty text, which ParseFlagList would read
// as every zone set.
std::string EncodeFlagList(const bool (&flags)[Match::eNumZones])
{
    std::vector<std::string> parts;
    for (bool flag : flags)
        parts.push_back(flag ? "1" : "0");
    return Utils::JoinStrings(parts, ':');
}

// True when the flags equal what ParseFlagList makes of an empty text, which lets
// SEventText::SaveToJSON leave the key out.
bool AllSet(const bool (&flags)[Match::eNumZones])
{
    for (bool flag : flags)
    {
        if (!flag)
            return false;
    }
    return true;
}

// "1,3": card types, each a number from -1 (none) to 3; false for anything else.
bool ParseCardTypes(const std::string& text, std::vector<CCardDef::EType>& types)
{
    types.clear();
    for (const std::string& part : Utils::SplitString(text, ','))
    {
        int value = 0;
        // Returning here keeps the types read so far: "1,7" gives false with 1 still in the list,
        // so a caller must not use the list after a failure.
        if (!Utils::ParseInt(part, value) || value < CCardDef::eTypeNone || value > CCardDef::eTypeForward)
            return false;
        types.push_back(static_cast<CCardDef::EType>(value));
    }
    return true;
}

std::string EncodeCardTypes(const std::vector<CCardDef::EType>& types)
{
    std::vector<std::string> parts;
    for (CCardDef::EType type : types)
        parts.push_back(std::to_string(static_cast<int>(type)));
    return Utils::JoinStrings(parts, ',');
}

// Replaces the list with one element per array entry, in the same order. T needs a default
// constructor and a LoadFromJSON that takes an object handler; its result isn't looked at.
template <typename T>
void LoadList(const CDataSnapshot::CObjectItemHandler& object, const char* name, std::vector<T>& out)
{
    out.clear();
    CDataSnapshot::CArrayItemHandler array = object.LoadInnerArray(name);
    const int length = array.Length();
    out.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i)
    {
        out.emplace_back();
        out.back().LoadFromJSON(array.LoadInnerObject(i));
    }
}

// The caller owns the returned array until it is added to a parent object, which then frees it
// along with itself.
template <typename T> cJSON* SaveList(const std::vector<T>& list)
{
    cJSON* array = cJSON_CreateArray();
    for (const T& item : list)
        cJSON_AddItemToArray(array, item.SaveToJSON());
    return array;
}
} // namespace

// The defaults here repeat the member initialisers in the header, and SaveToJSON compares against
// the same numbers.
bool CMatchEventDef::SEventText::LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object)
{
    object.LoadProperty("id", id, std::string());
    object.LoadProperty("rareza", rareza, 1);
    object.LoadProperty("momento", momento, 1);
    object.LoadProperty("situacion", situacion, 1);
    std::string zones;
    object.LoadProperty("posicion", zones, std::string());
    ParseFlagList(zones, posicion);
    object.LoadProperty("cartaA", cartaA, -1);
    object.LoadProperty("cartaB", cartaB, -1);
    return true;
}

// Writes id and rareza in any case and the other keys only when they differ from the load default,
// so a text for every zone and any card stays short.
cJSON* CMatchEventDef::SEventText::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "id", id.c_str());
    cJSON_AddNumberToObject(object, "rareza", rareza);
    if (momento != 1)
        cJSON_AddNumberToObject(object, "momento", momento);
    if (situacion != 1)
        cJSON_AddNumberToObject(object, "situacion", situacion);
    if (!AllSet(posicion))
        cJSON_AddStringToObject(object, "posicion", EncodeFlagList(posicion).c_str());
    if (cartaA != -1)
        cJSON_AddNumberToObject(object, "cartaA", cartaA);
    if (cartaB != -1)
        cJSON_AddNumberToObject(object, "cartaB", cartaB);
    return object;
}

// An absent "weights" key passes an empty text to ParseWeights, which sets all seven weights to 0
// instead of leaving earlier ones in place.
bool CMatchEventDef::SEventResult::LoadFromJSON(const CDataSnapshot::CObjectItemHandler& object)
{
    object.LoadProperty("type", type, 0);
    object.LoadProperty("quality", quality, 1);
    object.LoadProperty("progressMin", progressMin, 0);
    object.LoadProperty("progressMax", progressMax, 0);
    object.LoadProperty("powermoveA", powermoveA, 0);
    object.LoadProperty("powermoveB", powermoveB, 0);
    object.LoadProperty("sanction", sanction, 0);
    std::string text;
    object.LoadProperty("weights", text, std::string());
    ParseWeights(text);
    LoadList(object, "texts", texts);
    object.LoadProperty("icon", icon, std::string());
    object.LoadProperty("cardA", cardA, -1);
    object.LoadProperty("cardB", cardB, -1);
    return true;
}

// Type, quality, sanction, weights, icon and texts are written even at their defaults. The
// progress and power move values are skipped at 0, the two cards at -1.
cJSON* CMatchEventDef::SEventResult::SaveToJSON() const
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "type", type);
    cJSON_AddNumberToObject(object, "quality", quality);
    cJSON_AddNumberToObject(object, "sanction", sanction);
    if (progressMin != 0)
        cJSON_AddNumberToObject(object, "progressMin", progressMin);
    if (progressMax != 0)
        cJSON_AddNumberToObject(object, "progressMax", progressMax);
    if (powermoveA != 0)
        cJSON_AddNumberToObject(object, "powermoveA", powermoveA);
    if (powermoveB != 0)
        cJSON_AddNumberToObject(object, "powermoveB", powermoveB);
    if (cardA != -1)
        cJSON_AddNumberToObject(object, "cardA", cardA);
    if (cardB != -1)
        cJSON_AddNumberToObject(object, "cardB", cardB);
    cJSON_AddStringToObject(object, "weights", EncodeIntList(weights).c_str());
    cJSON_AddStringToObject(object, "icon", icon.c_str());
    cJSON_AddItemToObject(object, "texts", SaveList(texts));
    return object;
}

// An empty text gives 0 in every zone here, unlike ParseRareness, where it gives 1.
void CMatchEventDef::SEventResult::ParseWeights(const std::string& text)
{
    ParseIntList(text, weights);
}

// Returns false when the base row fails or a card type is out of range. By then some members may
// already hold values of the new row, so a definition that failed to load must not be used.
bool CMatchEventDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("cat", m_cat, -1);
    row.LoadProperty("kind", m_kind, 0);
    std::string text;
    row.LoadProperty("cardA", text, std::string());
    // Both lists are parsed before either result is tested, so one log line covers a fault in A, B
    // or both.
    const bool cardsA = ParseCardTypes(text, m_cardA);
    row.LoadProperty("cardB", text, std::string());
    const bool cardsB = ParseCardTypes(text, m_cardB);
    if (!cardsA || !cardsB)
    {
        kengine::Log("CMatchEventDef: event %d has a card type out of range", GetID());
        return false;
    }
    std::string rulesA;
    std::string rulesB;
    row.LoadProperty("rulesA", rulesA, std::string());
    row.LoadProperty("rulesB", rulesB, std::string());
    // Both sides are read before the call because ParseClashRules replaces the rules of A and B
    // together.
    ParseClashRules(rulesA, rulesB);
    row.LoadProperty("cardClash", m_cardClash, false);
    row.LoadProperty("rareness", text, std::string());
    ParseRareness(text);
    row.LoadProperty("icon", m_icon, std::string());
    LoadList(row, "texts", m_texts);
    LoadList(row, "results", m_results);
    return true;
}

// The optional keys are cardA, cardB, cardClash and icon, whose absence loads as an empty list,
// false or an empty text. The returned object belongs to the caller.
cJSON* CMatchEventDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "cat", m_cat);
    cJSON_AddNumberToObject(object, "kind", m_kind);
    if (!m_cardA.empty())
        cJSON_AddStringToObject(object, "cardA", EncodeCardTypes(m_cardA).c_str());
    if (!m_cardB.empty())
        cJSON_AddStringToObject(object, "cardB", EncodeCardTypes(m_cardB).c_str());
    cJSON_AddStringToObject(object, "rulesA", _EncodeClashRules(m_rulesA).c_str());
    cJSON_AddStringToObject(object, "rulesB", _EncodeClashRules(m_rulesB).c_str());
    if (m_cardClash)
        cJSON_AddBoolToObject(object, "cardClash", 1);
    cJSON_AddStringToObject(object, "rareness", _EncodeRareness().c_str());
    if (!m_icon.empty())
        cJSON_AddStringToObject(object, "icon", m_icon.c_str());
    cJSON_AddItemToObject(object, "texts", SaveList(m_texts));
    cJSON_AddItemToObject(object, "results", SaveList(m_results));
    return object;
}

// The draw is uniform per list entry, so a type listed twice is twice as likely: with "1,1,3" type
// 1 comes up two times in three.
CCardDef::EType CMatchEventDef::_SelectCardType(const std::vector<CCardDef::EType>& types) const
{
    if (types.empty())
        return CCardDef::eTypeNone;
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    // Without a randomizer the first entry is taken, so a non-empty list still gives one of its
    // own types.
    if (randomizer == nullptr)
        return types.front();
    return types[randomizer->RandomInteger(0, static_cast<int>(types.size()) - 1)];
}

void CMatchEventDef::ParseClashRules(const std::string& rulesA, const std::string& rulesB)
{
    _ParseClashRules(rulesA, m_rulesA);
    _ParseClashRules(rulesB, m_rulesB);
}

// Reads a mode word, then an optional list of skill letters after ":". "carta:D-A" gives mode 1
// with the skills defense and attack; "equipo" alone gives mode 2 with no skills.
void CMatchEventDef::_ParseClashRules(const std::string& text, SClashRules& rules)
{
    // Cleared first because two of the paths below return before any skill is read.
    rules.skills.clear();
    const std::vector<std::string> parts = Utils::SplitString(text, ':');
    if (parts.empty())
    {
        rules.mode = 0;
        return;
    }
    if (parts[0] == "carta")
        rules.mode = 1;
    else if (parts[0] == "equipo")
        rules.mode = 2;
    if (parts.size() < 2)
        return;
    // Letters keep their order and may repeat. A letter outside the four known ones is dropped
    // without a message.
    for (const std::string& letter : Utils::SplitString(parts[1], '-'))
    {
        if (letter == "D")
            rules.skills.push_back(Match::eSkillDefense);
        else if (letter == "J")
            rules.skills.push_back(Match::eSkillControl);
        else if (letter == "A")
            rules.skills.push_back(Match::eSkillAttack);
        else if (letter == "?")
            rules.skills.push_back(Match::eSkillAny);
    }
}

// Mode 0 becomes an empty text, and its skills, if any, are not written. Mode 2 with control and
// any becomes "equipo:J-?".
std::string CMatchEventDef::_EncodeClashRules(const SClashRules& rules) const
{
    if (rules.mode == 0)
        return std::string();
    std::string text = rules.mode == 1 ? "carta" : rules.mode == 2 ? "equipo" : std::to_string(rules.mode);
    text += ":";
    std::vector<std::string> letters;
    for (Match::ESkillType skill : rules.skills)
    {
        switch (skill)
        {
        case Match::eSkillDefense:
            letters.push_back("D");
            break;
        case Match::eSkillControl:
            letters.push_back("J");
            break;
        case Match::eSkillAttack:
            letters.push_back("A");
            break;
        case Match::eSkillAny:
            letters.push_back("?");
            break;
        }
    }
    return text + Utils::JoinStrings(letters, '-');
}

void CMatchEventDef::ParseRareness(const std::string& text)
{
    // Without this case ParseIntList would give 0 in every zone, and an event with no "rareness"
    // key would never be drawn. A partial text does get zeros: "2:5" leaves zones 2 to 6 at 0.
    if (text.empty())
    {
        for (int& rareness : m_rareness)
            rareness = 1;
        return;
    }
    ParseIntList(text, m_rareness);
}

// Seven ones are written out in full and not shortened to the empty text; both load the same.
std::string CMatchEventDef::_EncodeRareness() const
{
    return EncodeIntList(m_rareness);
}

// Reads the steps as an array of arrays of event types, so [[3,4],[7]] is a move of two steps, the
// first with two candidates.
bool CMatchPowerMoveDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    CDataSnapshot::CObjectItemHandler row = RowOf(element);
    m_steps.clear();
    CDataSnapshot::CArrayItemHandler steps = row.LoadInnerArray("steps");
    const int numSteps = steps.Length();
    for (int i = 0; i < numSteps; ++i)
    {
        // The step is added before its types are looked at, so an empty one still takes its place
        // and later steps keep their index.
        m_steps.emplace_back();
        CDataSnapshot::CArrayItemHandler types = steps.LoadInnerArray(i);
        if (types.IsEmpty())
            continue;
        const int numTypes = types.Length();
        for (int t = 0; t < numTypes; ++t)
        {
            int type = -1;
            // An element that can't be read becomes -1, the value FullValidate reports.
            types.LoadElement(t, type, -1);
            m_steps.back().push_back(type);
        }
    }
    std::string zones;
    row.LoadProperty("zones", zones, std::string());
    ParseValidZones(zones);
    row.LoadProperty("counter", m_counter, false);
    return true;
}

// Each step is written as an array even when it has no types, which keeps the number of steps the
// same after a reload.
cJSON* CMatchPowerMoveDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "zones", _EncodeValidZones().c_str());
    if (m_counter)
        cJSON_AddBoolToObject(object, "counter", 1);
    cJSON* steps = cJSON_CreateArray();
    for (const std::vector<int>& step : m_steps)
    {
        cJSON* types = cJSON_CreateArray();
        for (int type : step)
            cJSON_AddItemToArray(types, cJSON_CreateNumber(type));
        cJSON_AddItemToArray(steps, types);
    }
    cJSON_AddItemToObject(object, "steps", steps);
    return object;
}

// Adds one message for each type of -1 and goes on to the end, so a single run lists them all. The
// result is false if the base check or any type fails.
bool CMatchPowerMoveDef::FullValidate(std::string& errors) const
{
    bool ok = Validate(errors);
    for (const std::vector<int>& step : m_steps)
    {
        for (int type : step)
        {
            if (type == -1)
            {
                errors += "Powermove definition " + std::to_string(m_id) + ": Tipo de evento incorrecto\n";
                ok = false;
            }
        }
    }
    return ok;
}

void CMatchPowerMoveDef::ParseValidZones(std::string text)
{
    ParseFlagList(text, m_zones);
}

// Gives "1" and "0" pieces, also for flags that were loaded as "true" or from an empty text.
std::string CMatchPowerMoveDef::_EncodeValidZones() const
{
    return EncodeFlagList(m_zones);
}

/*
 * Loads, saves and checks the rows of achievements, hints and tutorial actions, and builds the
 * picture of an achievement. A load runs the base load first, then reads its own keys with a
 * default for what is absent, and a save starts from the object the base creates. The full checks
 * look ids up across tables through the live content manager, so the tables they refer to must be
 * loaded before. They report through the appended text alone: their result is true even when
 * problems were found.
 */
#include "content/GuideDefs.h"

#include "content/GameContentMgr.h"
#include "system/Utils.h"

#include <kengine/Node.h>
#include <kengine/Sprite.h>

#include <cstdlib>

namespace
{
typedef CDataSnapshot::CObjectItemHandler TObject;
typedef CDataSnapshot::CArrayItemHandler TArray;

// The position in the list is the number the rest of the code works with, so a new word goes at
// the end: inserting one earlier shifts those after it. The comparison is exact, case included,
// and an unknown word gives -1.
int WordIndex(const std::string& word, std::initializer_list<const char*> words)
{
    int value = 0;
    for (const char* candidate : words)
    {
        if (word == candidate)
            return value;
        ++value;
    }
    return -1;
}

// The typed lookup casts the definition it finds, so an id that exists but belongs to another kind
// gives false. Without a manager every id gives false, and the checks below then report each
// reference they test.
template <typename T> bool IsDef(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr && content->FindDefinition<T>(id) != nullptr;
}
} // namespace

bool CAchievementDef::LoadFromJSON(cJSON* element)
{
    // Only the base result decides whether the row counts as loaded; missing keys of this class
    // fall back to their defaults and never make it fail.
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    TObject row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("dep", m_dep, false);
    row.LoadProperty("desc", m_desc, std::string());
    row.LoadProperty("cat", m_cat, -1);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("ord", m_ord, -1);
    row.LoadProperty("qId", m_qId, -1);
    row.LoadProperty("gph", m_gph, std::string());
    return loaded;
}

cJSON* CAchievementDef::SaveToJSON() const
{
    // The omitted values are the load defaults (empty text, false or -1), so reading the saved
    // object back restores them.
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (!m_name.empty())
        cJSON_AddStringToObject(object, "name", m_name.c_str());
    if (m_dep)
        cJSON_AddBoolToObject(object, "dep", true);
    if (!m_desc.empty())
        cJSON_AddStringToObject(object, "desc", m_desc.c_str());
    if (m_cat != -1)
        cJSON_AddNumberToObject(object, "cat", m_cat);
    if (m_type != -1)
        cJSON_AddNumberToObject(object, "type", m_type);
    if (m_ord != -1)
        cJSON_AddNumberToObject(object, "ord", m_ord);
    if (m_qId != -1)
        cJSON_AddNumberToObject(object, "qId", m_qId);
    if (!m_gph.empty())
        cJSON_AddStringToObject(object, "gph", m_gph.c_str());
    return object;
}

bool CAchievementDef::FullValidate(std::string& errors) const
{
    // The result is not needed, since whatever Validate finds is already in the text and the
    // checks below must run as well.
    Validate(errors);
    const std::string prefix = "Logro " + std::to_string(m_id);
    // There is no exemption for -1 here: a row without qId is looked up like any other, so an
    // achievement is expected to name a quest.
    if (!IsDef<CQuestDef>(m_qId))
        errors += prefix + ": La no existe quest con id" + std::to_string(m_qId) + "\n";
    if (!CGameContentMgr::HasSpriteFrame(m_gph))
        errors += prefix + ": El grafico " + m_gph + " no existe\n";
    // Type 0 must keep the category at -1, which also lies outside the star range of
    // GetAddonFrameName.
    if (m_type == 0 && m_cat != -1)
        errors += prefix + ": La categoria de los trofeos debe ser -1\n";
    return true;
}

std::string CAchievementDef::GetFrameNameByOrder(bool achieved) const
{
    if (m_ord < 0 || m_ord > 4)
        return "";
    return "GrpEsp_iconachievement_base_0" + std::to_string(m_ord + 1) + (achieved ? "" : "_gray") +
           "@2x.png";
}

std::string CAchievementDef::GetAddonFrameName() const
{
    static const char* const kStars[] = {
        "GrpEsp_starstandardachievement@2x.png", "GrpEsp_starbronzeachievement@2x.png",
        "GrpEsp_starsilverachievement@2x.png", "GrpEsp_stargoldachievement@2x.png",
        "GrpEsp_stardiamondachievement@2x.png"};
    // Three runs of five categories, 22 to 36, each from standard to diamond.
    if (m_cat < 22 || m_cat > 36)
        return "";
    // The remainder picks the grade inside a run: category 29 gives (29 - 22) % 5 = 2, the silver
    // star, the same as 24 and 34.
    return kStars[(m_cat - 22) % 5];
}

kengine::Node* CAchievementDef::GetAchievIcon(bool achieved) const
{
    // A trophy is its own picture, with neither base nor star, and looks the same whether achieved
    // or not.
    if (IsTrophy())
    {
        kengine::Sprite* picture = kengine::Sprite::createWithSpriteFrameName(m_gph);
        return picture;
    }
    // Other achievements are stacked in an empty node in the order base, picture, star; a layer
    // whose name is empty or whose sprite cannot be made is left out, and the node is still
    // returned.
    kengine::Node* node = kengine::Node::create();
    const std::string base = GetFrameNameByOrder(achieved);
    if (!base.empty())
    {
        if (kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(base))
            node->addChild(sprite);
    }
    // Until it is achieved only the grey base shows, so the picture and the star stay hidden.
    if (!achieved)
        return node;
    if (kengine::Sprite* picture = kengine::Sprite::createWithSpriteFrameName(m_gph))
        node->addChild(picture);
    const std::string addon = GetAddonFrameName();
    if (!addon.empty())
    {
        if (kengine::Sprite* star = kengine::Sprite::createWithSpriteFrameName(addon))
        {
            // Moves the star 20 units down the y axis from the node's origin, away from the middle
            // of the picture.
            star->setPosition(0.0f, -20.0f);
            node->addChild(star);
        }
    }
    return node;
}

bool CHintDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    TObject row = RowOf(element);
    // An absent type reads as 0, the same number GetHintTypeFromString gives for "recurso".
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("tId", m_tId, 0);
    row.LoadProperty("quant", m_quant, 0);
    row.LoadProperty("time", m_time, 0);
    row.LoadProperty("hType", m_hType, 0);
    row.LoadProperty("tit", m_tit, std::string());
    row.LoadProperty("text", m_text, std::string());
    row.LoadProperty("tutoId", m_tutoId, 0);
    return loaded;
}

cJSON* CHintDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    const std::pair<const char*, int> numbers[] = {
        {"type", m_type}, {"tId", m_tId}, {"quant", m_quant}, {"time", m_time}, {"hType", m_hType}};
    // Zero is the load default of these five keys, so leaving it out loses nothing.
    for (const auto& number : numbers)
    {
        if (number.second != 0)
            cJSON_AddNumberToObject(object, number.first, number.second);
    }
    if (!m_tit.empty())
        cJSON_AddStringToObject(object, "tit", m_tit.c_str());
    if (!m_text.empty())
        cJSON_AddStringToObject(object, "text", m_text.c_str());
    if (m_tutoId != -1)
        cJSON_AddNumberToObject(object, "tutoId", m_tutoId);
    return object;
}

bool CHintDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Hint " + std::to_string(m_id);
    if (m_hType == -1)
        errors += prefix + ": el tipo de display del hint es invalido\n";
    // The type decides what tId and quant must hold: an item with an amount, a building, or an
    // amount alone. A value the type does not use is not checked.
    switch (m_type)
    {
    case eTypeResource:
        if (!IsDef<CItemDef>(m_tId))
            errors += prefix + ": la id de item no es valida\n";
        if (m_quant <= 0)
            errors += prefix + ": la cantidad no puede ser 0\n";
        break;
    case eTypeBuildingTuto:
    case eTypeConstructionTip:
        if (!IsDef<CBuildingDef>(m_tId))
            errors += prefix + ": la id de edificio no es valida\n";
        break;
    case eTypeOutOfGems:
    case eTypeOutOfTickets:
        // Zero is accepted for these two types, unlike the other amounts, which must be at least
        // 1.
        if (m_quant < 0)
            errors += prefix + ": la cantidad no puede ser menor que 0\n";
        break;
    case eTypeInvalid:
        errors += prefix + ": el tipo de Hint no es valido\n";
        break;
    // An absent quant loads as 0, so a row of these types that leaves it out is reported.
    case eTypeFans:
    case eTypeBench:
    case eTypeFormation:
    case eTypeCapacity:
    case eTypePowerups:
    case eTypeLostMatches:
    case eTypePlayersInjured:
    case eTypeImproveStadium:
    case eTypeImproveShops:
        if (m_quant <= 0)
            errors += prefix + ": la cantidad no puede ser 0\n";
        break;
    default:
        break;
    }
    // Ids below 1 stand for no tutorial and are not looked up; this covers the load default of 0.
    if (m_tutoId >= 1 && !IsDef<CQuestTutorialActionDef>(m_tutoId))
        errors += prefix + ": La id de tutorial " + std::to_string(m_tutoId) + " es incorrecta\n";
    return true;
}

// The results run from 0 for "recurso" to 13 for "improveShops"; "fans", for example, gives 3.
int CHintDef::GetHintTypeFromString(const std::string& word)
{
    return WordIndex(word, {"recurso", "building_tuto", "construction_tip", "fans", "banquillo", "formation",
                            "aforo", "powerups", "lostMatches", "outOfGems", "outOfTickets", "playersInjured",
                            "improveStadium", "improveShops"});
}

int CHintDef::GetHintWarnTypeFromString(const std::string& word)
{
    return WordIndex(word, {"notif", "info", "tuto"});
}

bool CQuestTutorialActionDef::LoadFromJSON(cJSON* element)
{
    bool loaded = CGameObjectDef::LoadFromJSON(element);
    TObject row = RowOf(element);
    row.LoadProperty("type", m_type, -1);
    row.LoadProperty("title", m_title, std::string());
    row.LoadProperty("text", m_text, std::string());
    row.LoadProperty("cond", m_cond, 0);
    row.LoadProperty("nextId", m_nextId, -1);
    row.LoadProperty("sgame", m_sgame, false);
    // Both lists are emptied before reading, so loading the same object again replaces their
    // content instead of adding to it.
    m_tags.clear();
    TArray tags = row.LoadInnerArray("tags");
    if (!tags.IsEmpty())
    {
        for (int i = 0, n = tags.Length(); i < n; ++i)
        {
            int tag = 0;
            tags.LoadElement(i, tag, 0);
            m_tags.push_back(tag);
        }
    }
    m_items.clear();
    TArray items = row.LoadInnerArray("items");
    if (!items.IsEmpty())
    {
        for (int i = 0, n = items.Length(); i < n; ++i)
        {
            // Each item is itself an array, id first and amount second. Both start at 0, and
            // FullValidate later reports an amount below 1.
            TArray item = items.LoadInnerArray(i);
            int id = 0;
            int amount = 0;
            item.LoadElement(0, id, 0);
            item.LoadElement(1, amount, 0);
            m_items.emplace_back(id, amount);
        }
    }
    row.LoadProperty("ext", m_ext, 0);
    // The position is stored as one text and split by SetPosition, which also resets it to the
    // origin when the text is not usable.
    std::string pos;
    row.LoadProperty("pos", pos, std::string());
    SetPosition(pos);
    row.LoadProperty("orient", m_orient, -1);
    return loaded;
}

cJSON* CQuestTutorialActionDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_type != -1)
        cJSON_AddNumberToObject(object, "type", m_type);
    if (m_nextId != -1)
        cJSON_AddNumberToObject(object, "nextId", m_nextId);
    if (m_orient != -1)
        cJSON_AddNumberToObject(object, "orient", m_orient);
    if (m_cond != 0)
        cJSON_AddNumberToObject(object, "cond", m_cond);
    if (m_ext > 0)
        cJSON_AddNumberToObject(object, "ext", m_ext);
    if (!m_title.empty())
        cJSON_AddStringToObject(object, "title", m_title.c_str());
    if (!m_text.empty())
        cJSON_AddStringToObject(object, "text", m_text.c_str());
    if (m_sgame)
        cJSON_AddBoolToObject(object, "sgame", true);
    // cJSON copies the numbers into the new array, and the object takes ownership of that array,
    // so it is freed with the object.
    if (!m_tags.empty())
        cJSON_AddItemToObject(object, "tags",
                              cJSON_CreateIntArray(m_tags.data(), static_cast<int>(m_tags.size())));
    if (!m_items.empty())
    {
        cJSON* items = cJSON_AddArrayToObject(object, "items");
        for (const auto& item : m_items)
        {
            // Writes the same id and amount order the load expects; the local pair may go out of
            // scope because its numbers are copied.
            int pair[2] = {item.first, item.second};
            cJSON_AddItemToArray(items, cJSON_CreateIntArray(pair, 2));
        }
    }
    if (m_pos.x != 0.0f && m_pos.y != 0.0f)
    {
        const std::string pos = Utils::ToString(m_pos.x, 2) + "-" + Utils::ToString(m_pos.y, 2);
        cJSON_AddStringToObject(object, "pos", pos.c_str());
    }
    return object;
}

bool CQuestTutorialActionDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "TutoAction " + std::to_string(m_id);
    if (m_type == -1)
        errors += prefix + ": El tipo es invalid\n";
    // -1 means that no action follows and is accepted; any other value must be the id of a
    // tutorial action.
    if (m_nextId != -1 && !IsDef<CQuestTutorialActionDef>(m_nextId))
        errors += prefix + ": La id de la siguiente accion " + std::to_string(m_nextId) + " no es valida\n";
    // The meaning of ext depends on the condition: here it is the id of another tutorial action,
    // in the next check that of a shop pack. Under other conditions it is not checked.
    if (m_cond == eCondConstructionTask && !IsDef<CQuestTutorialActionDef>(m_ext))
        errors += prefix + ": Extra param debe ser id de accion\n";
    if (m_cond == eCondOpenEnvelope && !IsDef<CShopPackDef>(m_ext))
        errors += prefix + ": Extra param debe ser id de un sobre\n";
    if (m_cond == eCondInvalid)
        errors += prefix + ": La condicion no es valida\n";
    for (const auto& item : m_items)
    {
        if (!IsDef<CItemDef>(item.first))
            errors += prefix + ": La id del item " + std::to_string(item.first) + " no es valida\n";
        if (item.second < 1)
            errors += prefix + ": La cantidad del " + std::to_string(item.first) + " item no puede ser 0\n";
    }
    // The base load accepts a row without a label, but a tutorial action needs one, so it is
    // reported here.
    if (m_label.empty())
        errors += "Tutorial step not defined\n";
    return true;
}

// The load above reads type as a number; this gives the number for a word, such as 3 for
// "input_city".
int CQuestTutorialActionDef::GetTypeFromLabel(const std::string& word)
{
    return WordIndex(word, {"popup", "tooltip", "input", "input_city", "wait", "input_cond", "edit_popup"});
}

// Numbered by position like the types: "goHome" gives 2 and "constructionTask" gives 5.
int CQuestTutorialActionDef::GetConditionFromString(const std::string& word)
{
    return WordIndex(word,
                     {"", "nameChanged", "goHome", "questInfoExit", "cardflowPickUp", "constructionTask",
                      "matchResult", "openEnevlope", "touch", "effortLeft", "effortRight", "goProfile"});
}

void CQuestTutorialActionDef::SetPosition(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Cuts at every dash and keeps the piece after the last one, so a text without a dash still
    // gives one part.
    while (true)
    {
        const size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos)
            break;
        start = dash + 1;
    }
    // Exactly two parts are needed: "120-80" gives x 120 and y 80, while "120" and "1-2-3" both
    // give the origin. As the dash is the separator, coordinates are written without a sign.
    if (text.empty() || parts.size() != 2)
    {
        m_pos = kengine::Point(0.0f, 0.0f);
        return;
    }
    // A part that does not start with a number reads as 0, as atof reports no error.
    m_pos = kengine::Point(static_cast<float>(std::atof(parts[0].c_str())),
                           static_cast<float>(std::atof(parts[1].c_str())));
}

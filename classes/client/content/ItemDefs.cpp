/*
 * Fills item, shop pack, power-up, modifier and profile item definitions from JSON rows, writes
 * them back, checks them and builds their icons. Each LoadFromJSON runs its base class first and
 * stops if that fails, and each SaveToJSON adds to the object its base class returns. Definitions
 * refer to one another by id: a pack to the item it gives, a power-up to its modifier, a modifier
 * to its buildings. Those ids are resolved through CGameContentMgr on use, not while loading.
 * FullValidate appends its findings to the caller's text and returns true whatever it finds, so
 * the text is the real result.
 */
#include "content/ItemDefs.h"

#include "content/GameContentMgr.h"
#include "system/LocalizationMgr.h"

#include <kengine/Node.h>
#include <kengine/Sprite.h>

#include <cstdlib>
#include <sstream>

namespace
{
typedef CDataSnapshot::CObjectItemHandler TRow;

const char kBaseSprite[] = "grpEsp_iconbasepowerup@2x.png";
const char kBaseAssocSprite[] = "grpEsp_iconbasepowerupAsoc@2x.png";
const char kBaseAcceleratorSprite[] = "grpEsp_iconAceleradorBase@2x.png";
const char kFrameSprite[] = "grpEsp_iconframepowerup@2x.png";
const char kFrameAssocSprite[] = "grpEsp_iconframepowerupAsoc@2x.png";

// Cuts the text at every separator and keeps empty pieces, so "a,,b" gives three. An empty text
// gives no pieces at all.
std::vector<std::string> SplitText(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, separator))
        parts.push_back(piece);
    // std::getline reports nothing after a final separator, so the last empty piece is added by
    // hand: "a,b," gives "a", "b" and "".
    if (!text.empty() && text.back() == separator)
        parts.push_back(std::string());
    return parts;
}

// An autoreleased sprite of a frame, or null when the frame is not loaded.
kengine::Sprite* FrameSprite(const std::string& name)
{
    if (name.empty() || !CGameContentMgr::HasSpriteFrame(name))
        return nullptr;
    return kengine::Sprite::createWithSpriteFrameName(name);
}

// Adds one layer of an icon. A frame that is not loaded is skipped without an error, so the icon
// simply lacks that layer; a null tint leaves the sprite's colour alone.
void AddSprite(kengine::Node* node, const std::string& name, const kengine::Color3B* tint)
{
    kengine::Sprite* sprite = FrameSprite(name);
    if (sprite == nullptr)
        return;
    if (tint != nullptr)
        sprite->setColor(*tint);
    node->addChild(sprite);
}

// Writes the key only when there is text. The loaders that pair with it fall back to an empty
// string, so an omitted key reads back as the same value.
void AddString(cJSON* object, const char* key, const std::string& value)
{
    if (!value.empty())
        cJSON_AddStringToObject(object, key, value.c_str());
}

// One finding, ended with a newline so that successive checks can append to the same text.
std::string MissingFrame(const std::string& prefix, const std::string& name)
{
    return prefix + ": El grafico " + name + " no existe\n";
}

// Can be null, which is why callers test it before they look up a definition.
const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// CItemDef

bool CItemDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("description", m_description, std::string());
    row.LoadProperty("grafic", m_grafic, std::string());
    row.LoadProperty("graficReq", m_graficReq, std::string());
    row.LoadProperty("pPrice", m_pPrice, 0.0f);
    row.LoadProperty("sName", m_sName, std::string());
    row.LoadProperty("sTooltip", m_sTooltip, std::string());
    row.LoadProperty("order", m_order, 0);
    row.LoadProperty("category", m_category, -1);
    row.LoadProperty("subcat", m_subcat, -1);
    std::string color;
    // The colour travels as text and goes through ParseColor, so a row without "iconColor" ends up
    // white rather than keeping an earlier colour.
    row.LoadProperty("iconColor", color, std::string());
    SetIconColor(color);
    return true;
}

// Leaves out fields that hold the fallback used in LoadFromJSON, which keeps the rows short. A
// fallback changed in one of the two methods must be changed in the other, or omitted keys will
// read back as a different value.
cJSON* CItemDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    AddString(object, "name", m_name);
    AddString(object, "description", m_description);
    AddString(object, "grafic", m_grafic);
    AddString(object, "graficReq", m_graficReq);
    if (m_pPrice > 0.0f)
        cJSON_AddNumberToObject(object, "pPrice", m_pPrice);
    AddString(object, "sName", m_sName);
    AddString(object, "sTooltip", m_sTooltip);
    if (m_order > 0)
        cJSON_AddNumberToObject(object, "order", m_order);
    if (m_category != -1)
        cJSON_AddNumberToObject(object, "category", m_category);
    if (m_subcat != -1)
        cJSON_AddNumberToObject(object, "subcat", m_subcat);
    if (m_iconColor != kengine::Color3B(0, 0, 0))
        cJSON_AddStringToObject(object, "iconColor", FormatColor(m_iconColor).c_str());
    return object;
}

bool CItemDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    _ValidateItem(errors);
    return true;
}

// Shared by the item, pack and power-up checks, so a finding about a common field starts with
// "Item" and the id for all three. Empty graphic names are accepted; only a name that has no
// loaded frame is reported.
void CItemDef::_ValidateItem(std::string& errors) const
{
    const std::string prefix = "Item " + std::to_string(m_id);
    if (!m_grafic.empty() && !CGameContentMgr::HasSpriteFrame(m_grafic))
        errors += MissingFrame(prefix, m_grafic);
    if (!m_graficReq.empty() && !CGameContentMgr::HasSpriteFrame(m_graficReq))
        errors += MissingFrame(prefix, m_graficReq);
    if (m_category == -1)
        errors += prefix + ": La categoria no  es valida\n";
}

// Null when the item names no graphic or its frame is not loaded, so callers have to test the
// result.
kengine::Node* CItemDef::GetItemIcon() const
{
    return FrameSprite(m_grafic);
}

kengine::Node* CItemDef::GetResIcon() const
{
    return FrameSprite(m_graficReq);
}

// False for the whole run 100 to 106 and for the single ids 129 and 131; 130, which lies between
// them, is storable. A new counter item outside the run needs its own test here.
bool CItemDef::IsStorableId(int id)
{
    return !((id >= eItemCoins && id <= eItemPrestige) || id == eItemTravelPoints || id == eItemLeaguePoints);
}

const char* CItemDef::GetCategoryLabel(int category)
{
    // Indexed directly by category, so the order of the entries matters and the table must reach
    // eCategorySafetyBoxes (10), the upper bound tested below. Category 0 gives an empty label;
    // -1, 11 and 12 fall outside and get the "more" label.
    static const char* const kLabels[] = {"",
                                          "##IDS_SHOP_CAT_RES##",
                                          "##IDS_SHOP_CAT_OBJ##",
                                          "##IDS_SHOP_CAT_ACE##",
                                          "##IDS_SHOP_CAT_MIS_TEAMUP##",
                                          "##IDS_SHOP_CAT_MIS_CONINV##",
                                          "##IDS_SHOP_CAT_MIS_GESDEP##",
                                          "##IDS_SHOP_CAT_MIS_GESGEN##",
                                          "##IDS_SHOP_CAT_CAR##",
                                          "##IDS_SHOP_CAT_MIS_GEN##",
                                          "##IDS_SHOP_CAT_SBX##"};
    return category >= 0 && category <= eCategorySafetyBoxes ? kLabels[category] : "##IDS_SHOP_CAT_MORE##";
}

float CItemDef::GetPremiumPrice(int itemId)
{
    const CItemDef* item = Content() ? Content()->FindDefinition<CItemDef>(itemId) : nullptr;
    return item ? item->m_pPrice : 0.0f;
}

void CItemDef::SetIconColor(const std::string& text)
{
    m_iconColor = ParseColor(text);
}

kengine::Color3B CItemDef::ParseColor(const std::string& text)
{
    // Three pieces as SplitText cuts them (exactly two commas), read in place.
    const std::size_t first = text.find(',');
    // With no first comma this stays npos, so the single test below covers texts with no comma and
    // with one. For "10,20,30" first is 2 and second is 5, while "10,20" is turned down and gives
    // white.
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos)
        return kengine::Color3B(255, 255, 255);
    // Converts the characters from "from" up to, but not including, "to". std::atoi skips leading
    // blanks and gives 0 for a piece without digits, so "10, ,30" is read as 10, 0, 30.
    auto part = [&text](std::size_t from, std::size_t to)
    { return static_cast<kengine::GLubyte>(std::atoi(text.substr(from, to - from).c_str())); };
    return kengine::Color3B(part(0, first), part(first + 1, second), part(second + 1, text.size()));
}

// Writes the form ParseColor reads: three decimal numbers, two commas, no blanks.
std::string CItemDef::FormatColor(const kengine::Color3B& color)
{
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

// ---------------------------------------------------------------------------------------------
// CShopPackDef

bool CShopPackDef::LoadFromJSON(cJSON* element)
{
    if (!CItemDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("objectId", m_objectId, 0);
    row.LoadProperty("quantity", m_quantity, 0);
    row.LoadProperty("price", m_price, 0.0f);
    // A pack is on sale unless its row says otherwise, which is why SaveToJSON writes this key
    // only when it is false.
    row.LoadProperty("available", m_available, true);
    row.LoadProperty("currencyType", m_currencyType, 0);
    row.LoadProperty("adAllowed", m_adAllowed, false);
    return true;
}

cJSON* CShopPackDef::SaveToJSON() const
{
    cJSON* object = CItemDef::SaveToJSON();
    if (m_objectId > 0)
        cJSON_AddNumberToObject(object, "objectId", m_objectId);
    if (m_quantity > 0)
        cJSON_AddNumberToObject(object, "quantity", m_quantity);
    if (m_price > 0.0f)
        cJSON_AddNumberToObject(object, "price", m_price);
    if (!m_available)
        cJSON_AddBoolToObject(object, "available", false);
    if (m_currencyType != 0)
        cJSON_AddNumberToObject(object, "currencyType", m_currencyType);
    if (m_adAllowed)
        cJSON_AddBoolToObject(object, "adAllowed", true);
    return object;
}

bool CShopPackDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    _ValidateItem(errors);
    _ValidatePack(errors);
    return true;
}

// The checks that only packs need. A price is demanded only while the pack is available, so a
// withdrawn pack may keep a price of 0.
void CShopPackDef::_ValidatePack(std::string& errors) const
{
    const std::string prefix = "Paquete " + std::to_string(m_id);
    if (m_quantity < 1)
        errors += prefix + ": La cantidad no puede ser 0\n";
    if (m_available && !(m_price > 0.0f))
        errors += prefix + ": El precio no puede ser 0\n";
    if (_GivenItem() == nullptr)
        errors += prefix + ": La id de item es invalida\n";
}

// Looks the item up again on each call and gives null when the content manager is absent or has no
// item of that id.
const CItemDef* CShopPackDef::_GivenItem() const
{
    return Content() ? Content()->FindDefinition<CItemDef>(m_objectId) : nullptr;
}

// The given item's icon replaces the pack's own graphic only when that item's subcategory is above
// 1. The call is virtual, so a power-up answers with its layered icon. With subcategory 1 or
// lower, or no item, the pack's graphic is used.
kengine::Node* CShopPackDef::GetItemIcon() const
{
    const CItemDef* item = _GivenItem();
    if (item != nullptr && item->GetSubcategory() > 1)
        return item->GetItemIcon();
    return FrameSprite(m_grafic);
}

// Shows what the player receives, so it ignores the pack's own graphic and the subcategory rule of
// GetItemIcon.
kengine::Node* CShopPackDef::GetRewIcon() const
{
    const CItemDef* item = _GivenItem();
    return item ? item->GetItemIcon() : nullptr;
}

// Answers yes only if the pack allows ads, its item is a power-up with a known modifier, and the
// modifier's value is exactly the one chosen for the time left. A smaller or larger value does not
// fit.
bool CShopPackDef::CanAccTaskByAdd(int secondsLeft) const
{
    if (!m_adAllowed)
        return false;
    const CPowerupDef* powerup = Content() ? Content()->FindDefinition<CPowerupDef>(m_objectId) : nullptr;
    const CModifierDef* modifier = powerup ? powerup->GetModifierDef() : nullptr;
    if (modifier == nullptr)
        return false;
    // The value wanted when 28800 seconds or more are left; shorter times replace it below. The
    // limits are exclusive: 7199 seconds ask for 900, 7200 for 1800, and 14400 for 3600.
    int fits = 7200;
    if (secondsLeft < 7200)
        fits = 900;
    else if (secondsLeft < 14400)
        fits = 1800;
    else if (secondsLeft < 28800)
        fits = 3600;
    return modifier->GetValue() == fits;
}

int CShopPackDef::GetMetricItemType() const
{
    return GetMetricItemTypeFor(m_category);
}

// Categories 4 to 7 share one code. Those without a case, such as 9 and 12, get 13, so a new shop
// category reports 13 until it is given a case here.
int CShopPackDef::GetMetricItemTypeFor(int category)
{
    switch (category)
    {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
    case 5:
    case 6:
    case 7:
        return 3;
    case 8:
        return 4;
    case 10:
        return 6;
    default:
        return 13;
    }
}

// ---------------------------------------------------------------------------------------------
// CPowerupDef

bool CPowerupDef::LoadFromJSON(cJSON* element)
{
    if (!CItemDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("modifier", m_modifier, -1);
    row.LoadProperty("duration", m_duration, 0);
    // Forgets the modifier found for the previous id. Without this, loading a row into an object
    // already in use would keep answering with the old modifier.
    m_modifierDef = nullptr;
    m_modifierLooked = false;
    return true;
}

// Unlike the item fields, these two are written even when they hold their fallback values.
cJSON* CPowerupDef::SaveToJSON() const
{
    cJSON* object = CItemDef::SaveToJSON();
    cJSON_AddNumberToObject(object, "modifier", m_modifier);
    cJSON_AddNumberToObject(object, "duration", m_duration);
    return object;
}

bool CPowerupDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    _ValidateItem(errors);
    const std::string prefix = "Power up " + std::to_string(m_id);
    if ((Content() ? Content()->FindDefinition<CModifierDef>(m_modifier) : nullptr) == nullptr)
        errors += prefix + ": La id del modificador es invalida\n";
    // Accelerators are exempt and may have no duration; power-ups of other categories need one
    // above 0.
    if (m_category != eCategoryAccelerators && m_duration <= 0)
        errors += prefix + ": La duracion no puede ser 0\n";
    return true;
}

// Keeps the result of the first lookup, including a null one, so an unknown id is searched for
// only once. While there is no content manager nothing is recorded, and a later call tries again.
// The members are mutable because the method is const.
const CModifierDef* CPowerupDef::GetModifierDef() const
{
    if (!m_modifierLooked && Content() != nullptr)
    {
        m_modifierDef = Content()->FindDefinition<CModifierDef>(m_modifier);
        m_modifierLooked = true;
    }
    return m_modifierDef;
}

// Passes the modifier's value to the localization manager together with the description, using 0
// when the modifier is unknown. Without a localization manager the stored description is returned
// as it is.
std::string CPowerupDef::GetFullDescription() const
{
    const CModifierDef* modifier = GetModifierDef();
    const std::string value = std::to_string(modifier ? modifier->GetValue() : 0);
    CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    return localization ? localization->Localize(m_description.c_str(), value) : m_description;
}

// Stacks up to three layers: a base tinted with the item's colour, a frame, and the modifier's
// picture. Accelerators have their own base and no frame. It does not use the item's own graphic,
// and missing frames leave a node with fewer layers rather than a null result.
kengine::Node* CPowerupDef::GetItemIcon() const
{
    kengine::Node* node = kengine::Node::create();
    const bool accelerator = m_category == eCategoryAccelerators;
    const bool assoc = m_category == eCategoryAssocPowerups;
    AddSprite(node, accelerator ? kBaseAcceleratorSprite : (assoc ? kBaseAssocSprite : kBaseSprite),
              &m_iconColor);
    if (!accelerator)
        AddSprite(node, assoc ? kFrameAssocSprite : kFrameSprite, nullptr);
    const CModifierDef* modifier = GetModifierDef();
    if (modifier != nullptr && !modifier->GetIcon().empty())
        AddSprite(node, modifier->GetIcon(), nullptr);
    return node;
}

int CPowerupDef::GetItemCatFromType(int type)
{
    // Indexed by EType, so the entries must stay in the order of the enum: eTypeMatch gives 7 and
    // eTypeAssociation gives 12. The range test in the return keeps other values out of the table
    // and answers -1.
    static const int kCategories[] = {7, 6, 5, 4, 12};
    return type >= eTypeMatch && type <= eTypeAssociation ? kCategories[type] : -1;
}

// The association list is not the sum of the others: it holds the team and match ambits and 5 and
// 6 from sports, but not 10 or the investigation ambits. An unknown type gives an empty list.
std::vector<int> CPowerupDef::GetAmbitsFromType(int type)
{
    switch (type)
    {
    case eTypeMatch:
        return {7, 8};
    case eTypeSports:
        return {5, 6, 10};
    case eTypeInvestigation:
        return {3, 4, 9};
    case eTypeTeam:
        return {0};
    case eTypeAssociation:
        return {0, 5, 6, 8, 7};
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------------
// CModifierDef

bool CModifierDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("name", m_name, std::string());
    row.LoadProperty("desc", m_desc, std::string());
    row.LoadProperty("prop", m_prop, 0);
    row.LoadProperty("val", m_val, 0);
    row.LoadProperty("icon", m_icon, std::string());
    row.LoadProperty("type", m_type, 0);
    row.LoadProperty("ambit", m_ambit, 0);
    row.LoadProperty("kind", m_kind, 0);
    std::string buildings;
    row.LoadProperty("buildings", buildings, std::string());
    // The pieces below are appended, so the list is emptied first; otherwise a second load would
    // add to the buildings of the first.
    m_buildings.clear();
    for (const std::string& piece : SplitText(buildings, ','))
    {
        // Blank pieces are dropped because std::atoi would turn them into building id 0. "3,,7"
        // therefore gives 3 and 7.
        if (piece.find_first_not_of(" \t") != std::string::npos)
            m_buildings.push_back(std::atoi(piece.c_str()));
    }
    return true;
}

// Writes each field even when empty or 0, and joins the building ids with commas in the form
// LoadFromJSON splits again. No buildings gives an empty string.
cJSON* CModifierDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    cJSON_AddStringToObject(object, "name", m_name.c_str());
    cJSON_AddStringToObject(object, "desc", m_desc.c_str());
    cJSON_AddNumberToObject(object, "prop", m_prop);
    cJSON_AddNumberToObject(object, "val", m_val);
    cJSON_AddStringToObject(object, "icon", m_icon.c_str());
    cJSON_AddNumberToObject(object, "type", m_type);
    cJSON_AddNumberToObject(object, "ambit", m_ambit);
    cJSON_AddNumberToObject(object, "kind", m_kind);
    std::string buildings;
    for (size_t i = 0; i < m_buildings.size(); ++i)
        buildings += (i ? "," : "") + std::to_string(m_buildings[i]);
    cJSON_AddStringToObject(object, "buildings", buildings.c_str());
    return object;
}

bool CModifierDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Modificador " + std::to_string(m_id);
    if (!m_icon.empty() && !CGameContentMgr::HasSpriteFrame(m_icon))
        errors += MissingFrame(prefix, m_icon);
    // Each building id is checked by itself, so one modifier can produce several findings.
    for (int building : m_buildings)
    {
        if ((Content() ? Content()->FindDefinition<CBuildingDef>(building) : nullptr) == nullptr)
            errors += prefix + ": la id de edificio asociado " + std::to_string(building) + " no es valida\n";
    }
    return true;
}

// An absolute modifier gives its value whatever the amount.
int CModifierDef::CalcBonus(int amount) const
{
    if (m_type == eTypeAbsolute)
        return m_val;
    // The product is formed in long long because amount × value can exceed an int before the
    // division. The division drops the fraction: 15 at 10 percent is 150 / 100, which gives 1.
    if (m_type == eTypePercentage)
        return static_cast<int>(static_cast<long long>(amount) * m_val / 100);
    return 0;
}

float CModifierDef::CalcBonus(float amount) const
{
    if (m_type == eTypeAbsolute)
        return static_cast<float>(m_val);
    if (m_type == eTypePercentage)
        return amount * (static_cast<float>(m_val) / 100.0f);
    return 0.0f;
}

// Modifiers have no colour of their own, so the base gets a fixed grey. Kind 1 selects the
// association base and frame; an empty icon name just adds no third layer.
kengine::Node* CModifierDef::CreateModifierIcon() const
{
    kengine::Node* node = kengine::Node::create();
    const kengine::Color3B grey(96, 96, 96);
    AddSprite(node, m_kind == 1 ? kBaseAssocSprite : kBaseSprite, &grey);
    AddSprite(node, m_kind == 1 ? kFrameAssocSprite : kFrameSprite, nullptr);
    AddSprite(node, m_icon, nullptr);
    return node;
}

// ---------------------------------------------------------------------------------------------
// CProfileItemDef

bool CProfileItemDef::LoadFromJSON(cJSON* element)
{
    if (!CGameObjectDef::LoadFromJSON(element))
        return false;
    TRow row = RowOf(element);
    row.LoadProperty("category", m_category, 0);
    row.LoadProperty("subcategory", m_subcategory, 0);
    row.LoadProperty("graphic", m_graphic, std::string());
    row.LoadProperty("graphicFrame", m_graphicFrame, std::string());
    row.LoadProperty("graphicDetail", m_graphicDetail, std::string());
    row.LoadProperty("bInitial", m_bInitial, true);
    row.LoadProperty("tm", m_tm, false);
    // Set before the category test so that an item of another category is white even if the object
    // held a colour before. The category has to be loaded by this point, as it decides whether
    // "color" is read.
    m_color = kengine::Color3B(255, 255, 255);
    if (m_category == kCategoryColor)
    {
        std::string color;
        row.LoadProperty("color", color, std::string());
        m_color = CItemDef::ParseColor(color);
    }
    return true;
}

cJSON* CProfileItemDef::SaveToJSON() const
{
    cJSON* object = CGameObjectDef::SaveToJSON();
    if (m_category != 0)
        cJSON_AddNumberToObject(object, "category", m_category);
    if (m_subcategory != 0)
        cJSON_AddNumberToObject(object, "subcategory", m_subcategory);
    AddString(object, "graphic", m_graphic);
    AddString(object, "graphicFrame", m_graphicFrame);
    AddString(object, "graphicDetail", m_graphicDetail);
    // The fallback on loading is true, so only false needs writing; "tm" below is the reverse.
    if (!m_bInitial)
        cJSON_AddBoolToObject(object, "bInitial", false);
    if (m_tm)
        cJSON_AddBoolToObject(object, "tm", true);
    // Written for colour items even when white, and left out for other categories, whose colour is
    // not read on loading.
    if (m_category == kCategoryColor)
        cJSON_AddStringToObject(object, "color", CItemDef::FormatColor(m_color).c_str());
    return object;
}

bool CProfileItemDef::FullValidate(std::string& errors) const
{
    Validate(errors);
    const std::string prefix = "Profile item " + std::to_string(m_id);
    if (!CGameContentMgr::HasSpriteFrame(m_graphic))
        errors += MissingFrame(prefix, m_graphic);
    // Colour items skip this check, so a detail name on them is not reported even when its frame
    // is missing. For other categories an empty name means there is no detail picture.
    if (m_category != kCategoryColor && !m_graphicDetail.empty() &&
        !CGameContentMgr::HasSpriteFrame(m_graphicDetail))
        errors += MissingFrame(prefix, m_graphicDetail);
    if (!m_graphicFrame.empty() && !CGameContentMgr::HasSpriteFrame(m_graphicFrame))
        errors += MissingFrame(prefix, m_graphicFrame);
    return true;
}

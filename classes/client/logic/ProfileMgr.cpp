/*
 * Tracks which profile items and colours the player may use, works out album prizes from the cards
 * owned, and makes random shirts and shields and the nodes that draw them. Init fills the lists
 * from the initial items and the prizes already unlocked, then UpdateUnlockedPrices unlocks those
 * whose condition is now met. _AddItem feeds both m_items and m_palette, and the random makers
 * draw from these two alone, whereas m_colors also lists colours still locked. The CreateNode
 * overloads use the content definitions and none of the player's state.
 */
#include "logic/ProfileMgr.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/GameRandomizer.h"

#include "kengine/Sprite.h"

#include <algorithm>

namespace
{
const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

// A uniform index below size; 0 without a randomizer.
size_t RandomIndex(size_t size)
{
    CGameRandomizer* randomizer = CGameRandomizer::GetInstance();
    // An empty list also gives 0, so a caller must rule that out before it indexes.
    if (randomizer == nullptr || size <= 1)
        return 0;
    return static_cast<size_t>(randomizer->RandomInteger(0, static_cast<int>(size) - 1));
}

const CProfileItemDef* RandomItem(const CProfileMgr::TItemList& list)
{
    return list.empty() ? nullptr : list[RandomIndex(list.size())];
}

// The frame every association ornament wears.
constexpr const char* kAssocFrameSprite = "GrpEsp_frame_AsociacionesAdornos@2x.png";

// A tinted sprite of a loaded frame at the parent's centre; null when the frame is not loaded.
kengine::Sprite* AddLayer(kengine::Node* parent, const std::string& frame, const kengine::Color3B& tint)
{
    if (frame.empty() || !CGameContentMgr::HasSpriteFrame(frame))
        return nullptr;
    kengine::Sprite* sprite = kengine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr)
        return nullptr;
    sprite->setColor(tint);
    parent->addChild(sprite);
    return sprite;
}

int Count(const std::vector<int>& list, int value)
{
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}
} // namespace

CProfileMgr* CProfileMgr::GetInstance()
{
    // Null while there is no local player. The manager belongs to the player data, so the pointer
    // should not be kept beyond that player's life.
    CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? &player->GetProfileMgr() : nullptr;
}

void CProfileMgr::_AddItem(const CProfileItemDef* def, bool toPalette)
{
    // The indexing creates a missing category or subcategory. Nothing is checked for duplicates: a
    // colour added twice is drawn twice as often.
    m_items[def->GetCategory()][def->GetSubcategory()].push_back(def);
    if (toPalette && def->GetCategory() == eCategoryColor)
        m_palette.push_back(def->GetColor());
}

bool CProfileMgr::Init(const CGamePlayerData* player, const std::set<int>& unlockedPrizes)
{
    // Only the pointer is kept, and GetPrizeProgress reads the cards through it later, so the
    // player must outlive its use here.
    m_player = player;
    m_unlocked = unlockedPrizes;
    m_items.clear();
    m_palette.clear();
    m_colors.clear();
    const CGameContentMgr* content = Content();
    // Without content the manager is still usable: its lists are empty, shirts stay unset and
    // palette colours come out white.
    if (content == nullptr)
        return true;
    for (const CProfileItemDef* def : content->GetProfileItemDefs())
    {
        if (!def->IsInitial())
            continue;
        _AddItem(def, true);
        if (def->GetCategory() == eCategoryColor)
            m_colors.push_back(def->GetColor());
    }
    // A second pass, so that the initial colours stay ahead of the locked ones in m_colors.
    for (const CProfileItemDef* def : content->GetProfileItemDefs())
    {
        if (!def->IsInitial() && def->GetCategory() == eCategoryColor)
            m_colors.push_back(def->GetColor());
    }
    // Colours given by prizes are listed whether or not the prize is won; only the loop below
    // makes them usable.
    for (const CAlbumPrizeDef* prize : content->GetAlbumPrizeDefs())
    {
        const auto* item = content->FindDefinition<CProfileItemDef>(prize->GetGraphicId());
        if (item != nullptr && item->GetCategory() == eCategoryColor)
            m_colors.push_back(item->GetColor());
    }
    for (int id : m_unlocked)
    {
        // Two lookups: the stored id names a prize, and the prize's graphic id names the item. An
        // id that leads to no item adds nothing but stays in m_unlocked.
        const auto* prize = content->FindDefinition<CAlbumPrizeDef>(id);
        const auto* item = prize != nullptr ? content->FindDefinition<CProfileItemDef>(prize->GetGraphicId()) : nullptr;
        if (item != nullptr)
            _AddItem(item, true);
    }
    // Must follow the loop above. _Unlock puts new prizes into m_unlocked and adds their items
    // itself, so running it earlier would make the loop add those items a second time.
    UpdateUnlockedPrices();
    return true;
}

// Gives null, not an empty list, when nothing is available. The pointer leads into m_items and is
// invalid after the next Init.
const CProfileMgr::TItemList* CProfileMgr::GetItemDefsByCatAndSC(int category, int subcategory) const
{
    auto cat = m_items.find(category);
    if (cat == m_items.end())
        return nullptr;
    auto sub = cat->second.find(subcategory);
    return sub != cat->second.end() ? &sub->second : nullptr;
}

CProfileMgr::TItemList CProfileMgr::GetItemDefsByCat(int category) const
{
    TItemList all;
    auto cat = m_items.find(category);
    if (cat == m_items.end())
        return all;
    for (const auto& sub : cat->second)
        all.insert(all.end(), sub.second.begin(), sub.second.end());
    return all;
}

int CProfileMgr::GetPrizeProgress(const CAlbumPrizeDef* prize) const
{
    if (prize == nullptr)
        return 0;
    // An unlocked prize reports full progress without counting, so it stays complete even if the
    // cards that earned it are gone.
    if (IsPItemUnlock(prize->GetID()))
        return prize->GetQuantity();
    int count = 0;
    if (m_player != nullptr)
    {
        const auto& cards = m_player->GetCards();
        const int condition = prize->GetCondition();
        // Each listed id counts once if the player has that card. The card loop below then adds
        // nothing, because this condition falls to its default case.
        if (condition == CAlbumPrizeDef::eConditionIds)
        {
            for (int id : prize->GetIds())
                count += cards.count(id) != 0 ? 1 : 0;
        }
        for (const auto& entry : cards)
        {
            const CCardDef* def = entry.second->GetCardDef();
            if (def == nullptr)
                continue;
            switch (condition)
            {
            case CAlbumPrizeDef::eConditionCategories:
                // An empty category list accepts every card. Otherwise a card adds as many points
                // as its category appears in the list, normally 0 or 1. The country and position
                // cases have no such wildcard: an empty list there counts nothing.
                count += prize->GetCategories().empty() ? 1 : Count(prize->GetCategories(), def->GetCategory());
                break;
            case CAlbumPrizeDef::eConditionCountries:
                count += static_cast<int>(
                    std::count(prize->GetCountries().begin(), prize->GetCountries().end(), def->GetCountry()));
                break;
            case CAlbumPrizeDef::eConditionPositions:
                count += Count(prize->GetPositions(), def->GetType());
                break;
            case CAlbumPrizeDef::eConditionCountriesAndPositions:
            {
                // Countries and positions are matched by index, not freely combined. With
                // countries {A, B} and positions {1, 2}, a card from A in position 1 counts, while
                // one from A in position 2 does not. Entries beyond the shorter list are ignored.
                const size_t n = std::min(prize->GetCountries().size(), prize->GetPositions().size());
                for (size_t i = 0; i < n; ++i)
                    count += prize->GetCountries()[i] == def->GetCountry() && prize->GetPositions()[i] == def->GetType()
                                 ? 1
                                 : 0;
                break;
            }
            default:
                break;
            }
        }
    }
    // Capped so that progress never exceeds the goal: 7 matching cards for a quantity of 5 give 5.
    return std::min(prize->GetQuantity(), count);
}

bool CProfileMgr::_IsCompleted(const CAlbumPrizeDef* prize) const
{
    // Equality is enough because the progress is capped at the quantity. A prize with quantity 0
    // is complete from the start. The prize must not be null here.
    return GetPrizeProgress(prize) == prize->GetQuantity();
}

void CProfileMgr::_Unlock(const CAlbumPrizeDef* prize)
{
    m_unlocked.insert(prize->GetID());
    const CGameContentMgr* content = Content();
    const auto* item = content != nullptr ? content->FindDefinition<CProfileItemDef>(prize->GetGraphicId()) : nullptr;
    // A prize whose graphic is not a profile item is still marked as unlocked and announced; it
    // just adds nothing to the lists.
    if (item != nullptr)
        _AddItem(item, true);
    // Announced last, so whoever reacts already finds the id in m_unlocked and the item in the
    // lists.
    prizeUnlocked(prize);
}

// Init calls this as well, so prizeUnlocked can fire before Init returns. Prizes already unlocked
// are skipped, which keeps them from being announced or added again.
void CProfileMgr::UpdateUnlockedPrices()
{
    const CGameContentMgr* content = Content();
    if (content == nullptr)
        return;
    for (const CAlbumPrizeDef* prize : content->GetAlbumPrizeDefs())
    {
        if (!IsPItemUnlock(prize->GetID()) && _IsCompleted(prize))
            _Unlock(prize);
    }
}

kengine::Color3B CProfileMgr::_RandomPaletteColor() const
{
    return m_palette.empty() ? kengine::Color3B::white() : m_palette[RandomIndex(m_palette.size())];
}

void CProfileMgr::CreateRandomShirt(Profile::TProfileItem& item) const
{
    const TItemList* shirts = GetItemDefsByCatAndSC(eCategoryShirt, kShirtSubcategory);
    const CProfileItemDef* def = shirts != nullptr ? RandomItem(*shirts) : nullptr;
    // With no shirt available the caller's item is left unchanged.
    if (def == nullptr)
        return;
    item.itemId = def->GetID();
    if (def->GetTm())
    {
        // White as a tint leaves the artwork's own colours as they are.
        item.firstColor = item.secondColor = kengine::Color3B::white();
        return;
    }
    // The two draws are independent, so a shirt may get the same colour twice.
    item.firstColor = _RandomPaletteColor();
    item.secondColor = _RandomPaletteColor();
}

void CProfileMgr::CreateRandomShield(std::vector<Profile::TProfileItem>& items, bool isAssociation) const
{
    items.resize(Profile::TProfileInfo::kMaxShieldItems);
    TItemList sources[Profile::TProfileInfo::kMaxShieldItems];
    bool empty[Profile::TProfileInfo::kMaxShieldItems] = {false, false, false, false};
    // An association's ornament takes layer 0 and pushes the three shield subcategories to layers
    // 1 to 3. A plain shield uses layers 0 to 2 and leaves layer 3 empty.
    const int firstShieldLayer = isAssociation ? 1 : 0;
    if (isAssociation)
        sources[0] = GetItemDefsByCat(eCategoryAssociation);
    else
        empty[3] = true;
    for (int sub = 0; sub < 3; ++sub)
    {
        const TItemList* list = GetItemDefsByCatAndSC(eCategoryShield, sub);
        // A subcategory with nothing available leaves its source empty; RandomItem then gives null
        // and the layer becomes kNoItem.
        if (list != nullptr)
            sources[firstShieldLayer + sub] = *list;
    }
    // The palette without black: layers above the first need two visible, different colours.
    std::vector<kengine::Color3B> visible;
    for (const kengine::Color3B& color : m_palette)
    {
        if (color != kengine::Color3B::black())
            visible.push_back(color);
    }
    for (int layer = 0; layer < Profile::TProfileInfo::kMaxShieldItems; ++layer)
    {
        Profile::TProfileItem& item = items[static_cast<size_t>(layer)];
        if (empty[layer])
        {
            item.itemId = Profile::TProfileItem::kNoItem;
            continue;
        }
        const CProfileItemDef* def = RandomItem(sources[layer]);
        if (def == nullptr)
        {
            item.itemId = Profile::TProfileItem::kNoItem;
            continue;
        }
        item.itemId = def->GetID();
        if (def->GetTm())
        {
            // A complete design stands alone.
            item.firstColor = item.secondColor = kengine::Color3B::white();
            // Also clears layers filled on earlier turns, an association's ornament included. The
            // return keeps later layers from being drawn over the design and comes before the
            // half-size step, so the scale is not changed.
            for (int other = 0; other < Profile::TProfileInfo::kMaxShieldItems; ++other)
            {
                if (other != layer)
                    items[static_cast<size_t>(other)].itemId = Profile::TProfileItem::kNoItem;
            }
            return;
        }
        // An association's layers above its ornament are drawn at half size.
        if (isAssociation && layer > 0)
            item.scale = 0.5f;
        // The bottom layer may be black or have two equal colours, since it draws from the whole
        // palette. Upper layers do so only when the palette has nothing but black or is empty.
        if (layer == 0 || visible.empty())
        {
            item.firstColor = _RandomPaletteColor();
            item.secondColor = _RandomPaletteColor();
            continue;
        }
        // Drawn from the visible colours; the second differs from the first when the palette
        // allows it (a bounded form of "draw again until it differs").
        item.firstColor = visible[RandomIndex(visible.size())];
        // Filtering by value also drops repeats of the first colour: from red, red and blue with
        // red chosen, only blue remains. The list is empty when there is a single distinct visible
        // colour, and both colours are then the same.
        std::vector<kengine::Color3B> others;
        for (const kengine::Color3B& color : visible)
        {
            if (color != item.firstColor)
                others.push_back(color);
        }
        item.secondColor = others.empty() ? item.firstColor : others[RandomIndex(others.size())];
    }
}

kengine::Node* CProfileMgr::CreateNode(const Profile::TProfileItem& item)
{
    kengine::Node* node = kengine::Node::create();
    node->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    const CGameContentMgr* content = Content();
    const CProfileItemDef* def =
        content != nullptr && item.itemId != Profile::TProfileItem::kNoItem
            ? content->FindDefinition<CProfileItemDef>(item.itemId)
            : nullptr;
    // An unknown or absent item gives an empty node rather than null, so callers can add the
    // result without a check.
    if (def == nullptr)
        return node;
    std::vector<kengine::Sprite*> layers;
    layers.push_back(AddLayer(node, def->GetGraphic(), item.firstColor));
    // The main graphic sets the node's size. If its frame is not loaded, the size stays as
    // created, and the other layers are centred on that.
    if (layers.front() != nullptr)
        node->setContentSize(layers.front()->getContentSize());
    layers.push_back(AddLayer(node, def->GetGraphicDetail(), item.secondColor));
    layers.push_back(AddLayer(node, def->GetGraphicFrame(), item.thirdColor));
    if (def->GetCategory() == eCategoryAssociation)
        layers.push_back(AddLayer(node, kAssocFrameSprite, kengine::Color3B::white()));
    // Placed only now because the anchor in points depends on the content size: a 200 by 100 node
    // with anchor 0.5 gives (100, 50). Layers whose frame was missing are null and are skipped.
    for (kengine::Sprite* sprite : layers)
        if (sprite != nullptr)
            sprite->setPosition(node->getAnchorPointInPoints());
    node->setScale(item.scale);
    return node;
}

kengine::Node* CProfileMgr::CreateNode(const std::vector<Profile::TProfileItem>& items)
{
    kengine::Node* node = kengine::Node::create();
    node->setAnchorPoint(kengine::Point(0.5f, 0.5f));
    std::vector<kengine::Node*> layers;
    // Items without a graphic still yield a node, so an item's index stays its drawing order.
    for (const Profile::TProfileItem& item : items)
        layers.push_back(CreateNode(item));
    // The first item sets the size for the whole stack. Content size does not include scale, so
    // half-size upper layers are still centred on it.
    if (!layers.empty())
        node->setContentSize(layers.front()->getContentSize());
    for (size_t i = 0; i < layers.size(); ++i)
    {
        layers[i]->setPosition(node->getAnchorPointInPoints());
        // The index is the z-order: later items are drawn over earlier ones.
        node->addChild(layers[i], static_cast<int>(i));
    }
    return node;
}

kengine::Node* CProfileMgr::CreateNode(const std::string& compactShield) const
{
    return CreateNode(FromString(compactShield));
}

/*
 * Shows trophies in two places: a cabinet of shelves and a profile row of three places. A tap on a
 * profile place opens the cabinet with that place's index, which travels through the layer to its
 * shelves. An index of 0 or more means picking, and -1 means browsing. A tap in the cabinet either
 * yields a text, shown as a tooltip owned by the layer, or sends a changed copy of the player's
 * profile as a command. The cabinet closes when that command is done, and the profile row redraws
 * itself from the player change event. Shelves must be initialised before trophies are placed,
 * because their initialisation empties them.
 */
#include "view/screens/profile/Trophies.h"

#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "content/QuestDefs.h"
#include "data/AchievementMgrData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/GamePlayerData.h"
#include "data/QuestData.h"
#include "data/QuestMgrData.h"
#include "logic/GameCmdMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/commands/GameCmdProfile.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/screens/city/ScreenHeaders.h"

#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <algorithm>

namespace
{
// Sprite colours multiply the picture: white leaves it as drawn, black reduces it to a silhouette.
const kengine::Color3B kWon(255, 255, 255);
const kengine::Color3B kUnwon(0, 0, 0);
constexpr int kReflectionOpacity = 90;
constexpr int kShieldOpacity = 80;
// Profile::TProfileInfo's change kinds: 2 is the trophy.
constexpr int kTrophyChange = 2;

// Gives null when the city, its quest data or the achievements are not there, so each caller has
// to handle that case.
const CAchievementMgrData* Achievements()
{
    const CCityData* city = CityServices::City();
    const CQuestMgrData* book = city != nullptr ? city->GetQuestMgrData() : nullptr;
    return book != nullptr ? book->GetAchievements() : nullptr;
}

const CQuestMgrData* QuestBook()
{
    const CCityData* city = CityServices::City();
    return city != nullptr ? city->GetQuestMgrData() : nullptr;
}

// The trophy's picture and its reflection in the two holders, tinted.
void Picture(kengine::Node* node, kengine::Node* reflection, const CAchievementDef* def, const kengine::Color3B* tint)
{
    // Picture and reflection go through the same steps. A missing holder is skipped without
    // affecting the other one.
    for (kengine::Node* holder : {node, reflection})
    {
        if (holder == nullptr)
            continue;
        // Clearing comes before the definition is looked at, so a null def leaves the holder
        // empty. The Init methods below rely on this to wipe reused places.
        holder->removeAllChildrenWithCleanup(true);
        kengine::Sprite* sprite = def != nullptr ? kengine::Sprite::createWithSpriteFrameName(def->GetGraphic()) : nullptr;
        if (sprite == nullptr)
            continue;
        // Anchored at the middle of the bottom edge, so pictures of different heights all stand on
        // the holder's origin.
        sprite->setAnchorPoint(kengine::Point(0.5f, 0.0f));
        if (holder == reflection)
            sprite->setOpacity(kReflectionOpacity);
        if (tint != nullptr)
            sprite->setColor(*tint);
        holder->addChild(sprite);
    }
}

void Tint(kengine::Node* holder, const kengine::Color3B& tint)
{
    if (holder == nullptr)
        return;
    // Reaches direct children alone, and the cast passes over those that are not sprites.
    for (kengine::Node* child : holder->getChildren())
        if (auto* sprite = dynamic_cast<kengine::Sprite*>(child))
            sprite->setColor(tint);
}

bool IsProfileTrophy(int id)
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (player == nullptr)
        return false;
    // Searches the whole list, so it tells whether the trophy stands in any profile place, not
    // whether it stands in the one being picked.
    const std::vector<int>& ids = player->GetProfile().trophyIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

namespace trophies
{
bool PlaceOf(int ord, int& shelf, int& place)
{
    // Guards the array lookups done with the results. On false, shelf and place keep the values
    // the caller gave them.
    if (ord < 0 || ord >= kShelves * kPlaces)
        return false;
    // Fills column by column, starting from the highest shelf index. If there were three shelves,
    // ord 0 would give shelf 2, place 0; ord 2 shelf 0, place 0; ord 3 shelf 2, place 1; and ord 4
    // shelf 1, place 1.
    shelf = kShelves - 1 - ord % kShelves;
    place = ord / kShelves;
    return true;
}

bool IsWon(const CAchievementDef* def)
{
    const CAchievementMgrData* achievements = Achievements();
    // Missing data counts as not won, so without achievements the cabinet shows silhouettes and
    // lets nothing be picked.
    return def != nullptr && achievements != nullptr && achievements->IsTrophyCompleted(def->GetID());
}

const CAchievementDef* TrophyOf(int id)
{
    const CGameContentMgr* content = CityServices::Content();
    // Negative ids stand for empty profile places and give null without a lookup. The category
    // test then rejects achievements that are not trophies, using the same -1 that PlaceTrophies
    // asks for.
    const CAchievementDef* def = content != nullptr && id >= 0 ? content->FindDefinition<CAchievementDef>(id) : nullptr;
    return def != nullptr && def->GetCategory() == -1 ? def : nullptr;
}
} // namespace trophies

// ---------------------------------------------------------------- CTrophyTooltip

CTrophyTooltip::~CTrophyTooltip()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTrophyTooltip::GetMemberTable() const
{
    // Built once and shared by all tooltips. The strings are the node names in the layout, so
    // renaming one on either side breaks the binding.
    static const TMemberTable kMembers = {
        Member("tooltip", &CTrophyTooltip::m_tooltip),   Member("base", &CTrophyTooltip::m_base),
        Member("title", &CTrophyTooltip::m_title),       Member("text", &CTrophyTooltip::m_text),
        Member("barra", &CTrophyTooltip::m_bar),         Member("barratext", &CTrophyTooltip::m_barText),
    };
    return &kMembers;
}

bool CTrophyTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTInitInfo*>(&info);
    // Stands in when the record is of another type, giving default contents instead of a failed
    // Init. It has to be a named local because shown may refer to it until the end of the method.
    const TTInitInfo defaults;
    const TTInitInfo& shown = record != nullptr ? *record : defaults;
    if (m_tooltip != nullptr)
        m_tooltip->setPosition(shown.position);
    SetText(m_title, shown.title);
    SetText(m_text, shown.text);
    Show(m_bar, shown.showProgress);
    Show(m_barText, shown.showProgress);
    // A text-only tooltip stops here, with the bar hidden and its width untouched.
    if (!shown.showProgress)
        return IsInitialised();
    SetText(m_barText, Utils::FormatNumber(shown.current, false) + "/" + Utils::FormatNumber(shown.required, false));
    if (m_bar != nullptr)
    {
        // The width as laid out, kept from the first use: a cached tooltip is drawn again from it.
        if (m_barFullWidth < 0.0f)
            m_barFullWidth = m_bar->getPreferredSize().width;
        // Keeps the share between 0 and 1, and a requirement of 0 gives 0 instead of a division by
        // zero. With a full width of 200, 3 of 4 gives 0.75 and a bar of 150, while 6 of 4 is held
        // at 200.
        const float ratio = shown.required > 0 ? std::min(1.0f, std::max(0.0f, static_cast<float>(shown.current) /
                                                                                   static_cast<float>(shown.required)))
                                               : 0.0f;
        m_bar->setPreferredSize(kengine::Size(m_barFullWidth * ratio, m_bar->getPreferredSize().height));
    }
    // Nothing achieved hides the bar altogether, while the text such as "0/4" stays visible.
    if (shown.current <= 0)
        Show(m_bar, false);
    return IsInitialised();
}

std::string CTrophyTooltip::GetTitle() const
{
    return m_title != nullptr ? m_title->getString() : std::string();
}

std::string CTrophyTooltip::GetText() const
{
    return m_text != nullptr ? m_text->getString() : std::string();
}

bool CTrophyTooltip::IsBarShown() const
{
    return m_bar != nullptr && m_bar->isVisible();
}

float CTrophyTooltip::GetBarWidth() const
{
    return m_bar != nullptr ? m_bar->getPreferredSize().width : 0.0f;
}

// ---------------------------------------------------------------- CTrophySlot

CTrophySlot::~CTrophySlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTrophySlot::GetMemberTable() const
{
    // The table is static and serves all shelves, so the lambdas receive the slot as an argument
    // and capture just the index, by value.
    static const TMemberTable kMembers = [] {
        TMemberTable members;
        for (int i = 0; i < trophies::kPlaces; ++i)
        {
            // Layout names count from 1 and places from 0: place 0 binds CCNTrofeo01,
            // CCNTrofeoReflejo01 and CCSpriteGlow1. The glow names have no leading zero.
            const std::string n = std::to_string(i + 1);
            members.push_back(Bound<CTrophySlot>(("CCNTrofeo0" + n).c_str(), [i](CTrophySlot* slot, kengine::Node* node) {
                slot->m_places[i].node = node;
                return true;
            }));
            members.push_back(
                Bound<CTrophySlot>(("CCNTrofeoReflejo0" + n).c_str(), [i](CTrophySlot* slot, kengine::Node* node) {
                    slot->m_places[i].reflection = node;
                    return true;
                }));
            members.push_back(Bound<CTrophySlot>(("CCSpriteGlow" + n).c_str(), [i](CTrophySlot* slot, kengine::Node* node) {
                // The glow has to be a sprite, and another kind of node reports a failed binding.
                // The two holders accept any node.
                slot->m_places[i].glow = dynamic_cast<kengine::Sprite*>(node);
                return slot->m_places[i].glow != nullptr;
            }));
        }
        return members;
    }();
    return &kMembers;
}

kengine::SEL_ControlHandler CTrophySlot::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // Needs a non-null name, as a string is built from it. A name matching none of the three
    // handlers gives null.
    const std::string handler(name);
    if (handler == "OnTrophy1")
        return static_cast<kengine::SEL_ControlHandler>(&CTrophySlot::OnTrophy1);
    if (handler == "OnTrophy2")
        return static_cast<kengine::SEL_ControlHandler>(&CTrophySlot::OnTrophy2);
    if (handler == "OnTrophy3")
        return static_cast<kengine::SEL_ControlHandler>(&CTrophySlot::OnTrophy3);
    return nullptr;
}

bool CTrophySlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TTSlotInitInfo*>(&info);
    // Without a proper record the shelf falls back to browsing, and with a null screen
    // SelectTrophy returns at once.
    m_position = record != nullptr ? record->position : -1;
    m_screen = record != nullptr ? record->screen : nullptr;
    // A reused shelf shows nothing of the cabinet it showed before.
    for (SPlace& place : m_places)
    {
        place.def = nullptr;
        place.completed = false;
        place.selected = false;
        Picture(place.node, place.reflection, nullptr, nullptr);
        Show(place.glow, false);
    }
    return IsInitialised();
}

void CTrophySlot::End()
{
    if (!IsInitialised())
        return;
    for (SPlace& place : m_places)
    {
        place.def = nullptr;
        place.completed = false;
        place.selected = false;
    }
    // The screen is a plain back pointer. Dropping it here keeps a later tap on an ended shelf
    // from reaching the cabinet.
    m_screen = nullptr;
    CBaseCCBLayer::End();
}

bool CTrophySlot::IsGlowing(int place) const
{
    return Valid(place) && m_places[place].glow != nullptr && m_places[place].glow->isVisible();
}

// Several trophies may share a place and arrive one after another. Say an unwon trophy comes
// first: a won dependent one replaces it, an unwon one arriving next is refused, and a won
// independent one still takes over. A won dependent trophy, in contrast, never displaces a won
// one.
void CTrophySlot::SetTrophy(int index, const CAchievementDef* def)
{
    if (!Valid(index) || def == nullptr)
        return;
    SPlace& place = m_places[index];
    const bool won = trophies::IsWon(def);
    // A dependent trophy shows only when won and where no won trophy stands yet; nothing unwon
    // replaces a won one.
    if (def->IsDep() && (place.completed || !won))
        return;
    if (place.completed && !won)
        return;
    place.def = def;
    place.completed = false;
    place.selected = false;
    const kengine::Color3B& tint = won ? kWon : kUnwon;
    Picture(place.node, place.reflection, def, &tint);
    if (won)
    {
        place.completed = true;
        // Looked up for won trophies alone, so an unwon one cannot be marked as selected.
        place.selected = IsProfileTrophy(def->GetID());
    }
    Tint(place.node, tint);
    Tint(place.reflection, tint);
    // The glow marks the trophies already in the profile, and it appears just while picking. When
    // browsing, selected may be true with no glow.
    Show(place.glow, place.selected && m_position >= 0);
}

// The return value steers SelectTrophy: a text is to be shown as a tooltip, while an empty string
// means there is nothing to show, either because the pick was sent or because it could not be
// made.
std::string CTrophySlot::SetTrophyToPlayer(int index)
{
    if (!Valid(index) || m_places[index].def == nullptr)
        return std::string();
    const SPlace& place = m_places[index];
    // Browsing explains what the trophy asks for and returns before any code that changes the
    // profile. The quantity reads 0 when the quest definition is not found.
    if (m_position < 0)
    {
        const CGameContentMgr* content = CityServices::Content();
        const CQuestDef* quest = content != nullptr ? content->FindDefinition<CQuestDef>(place.def->GetQuestId()) : nullptr;
        const int required = quest != nullptr ? quest->GetRequisites().quantity : 0;
        return Localized(place.def->GetDesc(), {Utils::FormatNumber(required, false)});
    }
    if (!place.completed)
        return Localized("##IDS_TROPHY_NOT##");
    // Refuses a trophy that already stands in any of the places, so one trophy cannot fill two of
    // them.
    if (IsProfileTrophy(place.def->GetID()))
        return Localized("##IDS_TROPHY_SELECTED##");
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (player == nullptr || commands == nullptr)
        return std::string();
    CGameCmdChangePlayerProfile::TInitInfo command;
    command.saveMode = CGameCommand::eSaveNone;
    command.lockInput = true;
    // The command carries a whole profile, so it starts from a copy of the current one. The local
    // profile is not touched here.
    command.profile = player->GetProfile();
    // Gives the list its full length, so the write below lands inside it. With three places, {7}
    // becomes {7, -1, -1}, and picking 9 for place 2 gives {7, -1, 9}. The upper bound of
    // m_position comes from CTrophiesLayer::Init.
    command.profile.trophyIds.resize(trophies::kPlaces, -1);
    command.profile.trophyIds[static_cast<std::size_t>(m_position)] = place.def->GetID();
    command.payItemId = -1;
    command.questValue = kTrophyChange;
    VexaLogger("INFO", "CTrophySlot: trophy %d picked for place %d", place.def->GetID(), m_position);
    // Does not wait: the method returns at once and OnTrophySelected runs when the command has its
    // result.
    Await(commands->RunCommand<CGameCmdChangePlayerProfile>(command), this, &CTrophySlot::OnTrophySelected);
    return std::string();
}

void CTrophySlot::SelectTrophy(int index)
{
    if (!IsInitialised() || m_screen == nullptr)
        return;
    const std::string text = SetTrophyToPlayer(index);
    // A text that is not empty also proves that the index is valid and that the place has a
    // definition. The lines below use both without testing again, so this check has to stay in
    // front of them.
    if (text.empty())
        return;
    const SPlace& place = m_places[index];
    CTrophyTooltip::TTInitInfo tooltip;
    tooltip.text = text;
    tooltip.title = Localized(place.def->GetName());
    const CGameContentMgr* content = CityServices::Content();
    const CQuestDef* questDef = content != nullptr ? content->FindDefinition<CQuestDef>(place.def->GetQuestId()) : nullptr;
    const int defined = questDef != nullptr ? questDef->GetRequisites().quantity : 0;
    const CQuestMgrData* book = QuestBook();
    const CQuestData* quest = book != nullptr ? book->GetActiveQuestByQuestDefId(place.def->GetQuestId()) : nullptr;
    // A running quest supplies the live numbers, capped at its goal: 12 of 50 stays 12, and 60 of
    // 50 becomes 50. Without one, both take the defined quantity and the bar reads full.
    tooltip.required = quest != nullptr ? quest->GetGoal() : defined;
    tooltip.current = quest != nullptr ? std::min(quest->GetAmount(), quest->GetGoal()) : defined;
    // The tooltip becomes a child of the cabinet, not of this shelf, so the place's position is
    // converted to world coordinates first.
    tooltip.position = place.node != nullptr ? convertToWorldSpace(place.node->getPosition()) : kengine::Point();
    // While picking, the tooltip explains why the trophy cannot be chosen, and progress has no
    // part in that.
    tooltip.showProgress = m_position < 0;
    m_screen->ShowTooltip(tooltip);
}

void CTrophySlot::OnTrophySelected(CVexaLatentObject* result)
{
    VexaLogger(result->IsSucceeded() ? "INFO" : "WARN", "CTrophySlot: trophy pick %s (%d)",
               result->IsSucceeded() ? "saved" : "failed", result->GetErrorCode());
    // The cabinet closes after a failed command as well as after a successful one. The outcome is
    // told apart in the log line above.
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
}

// ---------------------------------------------------------------- CTrophiesLayer

CTrophiesLayer* CTrophiesLayer::OpenTrophiesToPick(int position)
{
    // The position is passed on unchecked. Init turns one that is out of range into -1, which
    // opens the cabinet for browsing.
    TLInitInfo info;
    info.position = position;
    return OpenLayer<CTrophiesLayer>(info);
}

CTrophiesLayer::~CTrophiesLayer()
{
    // In a destructor this call binds to the class's own End, which gives back the tooltip if the
    // layer was still initialised.
    End();
}

const CBaseCCBLayer::TMemberTable* CTrophiesLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = [] {
        TMemberTable members = {
            Member("escudo", &CTrophiesLayer::m_shield),
            Member("headerCompBack", &CTrophiesLayer::m_back, eSub),
        };
        // Shelf names count from 0, unlike the places on a shelf, so the loop index is used as it
        // is.
        for (std::size_t i = 0; i < static_cast<std::size_t>(trophies::kShelves); ++i)
            members.push_back(Member(("CCBFileBalda" + std::to_string(i)).c_str(), &CTrophiesLayer::m_shelves, i, eSub));
        return members;
    }();
    return &kMembers;
}

bool CTrophiesLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TLInitInfo*>(&info);
    // Checks the range once for the whole cabinet. The shelves later use this value as an index
    // into the trophy ids without an upper check of their own.
    m_position = record != nullptr && record->position >= 0 && record->position < trophies::kPlaces ? record->position : -1;
    m_tooltip = nullptr;
    if (m_back != nullptr)
    {
        InitComponent(m_back, CHeaderCompBack::THCBInitInfo());
        Listen(m_back->GetBackEvent(), this, &CTrophiesLayer::OnBack);
    }
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CTrophiesLayer::Updateshield);
    // The event reports later changes, so the first shield is drawn by a direct call.
    Updateshield(CGamePlayerData::GetLocalPlayerData());
    Show(m_back, IsPicking());
    m_titleText = Localized(IsPicking() ? "##IDS_TROPHY_PICK##" : "##IDS_WTT_TROPHY##");
    // Must run before PlaceTrophies: a shelf's Init empties its places and stores the position
    // that decides about the glow. In the other order the cabinet would come up bare.
    for (CTrophySlot* shelf : m_shelves)
    {
        if (shelf == nullptr)
            continue;
        CTrophySlot::TTSlotInitInfo slot;
        slot.position = m_position;
        slot.screen = this;
        InitComponent(shelf, slot);
    }
    PlaceTrophies();
    return IsInitialised();
}

void CTrophiesLayer::PlaceTrophies()
{
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr)
        return;
    int shown = 0;
    // The order of this list matters where trophies share a place, since SetTrophy decides by what
    // already stands there.
    for (const CAchievementDef* def : content->GetAchievementsByCategory(-1))
    {
        int shelf = 0;
        int place = 0;
        if (def == nullptr || !trophies::PlaceOf(def->GetOrder(), shelf, place) || m_shelves[shelf] == nullptr)
            continue;
        m_shelves[shelf]->SetTrophy(place, def);
        // Counts the trophies handed to a shelf, including those that SetTrophy then refuses, so
        // the logged number can exceed the pictures on display.
        ++shown;
    }
    // The temporary string behind c_str() lives until this whole call has ended, so the pointer is
    // good for the logger. Keeping that pointer in a variable beforehand would leave it dangling.
    VexaLogger("INFO", "CTrophiesLayer: %d trophies placed, %d won, %s", shown,
               Achievements() != nullptr ? static_cast<int>(Achievements()->GetCompletedTrophies().size()) : 0,
               IsPicking() ? ("picking for place " + std::to_string(m_position)).c_str() : "browsing");
}

void CTrophiesLayer::End()
{
    if (!IsInitialised())
        return;
    RemoveTooltip();
    m_position = -1;
    CBaseCCBLayer::End();
}

void CTrophiesLayer::onExit()
{
    // Drops the tooltip when the layer leaves the scene, even if End has not run. A second call
    // finds m_tooltip null and does nothing.
    RemoveTooltip();
    CBaseCCBLayer::onExit();
}

CHeaderCompMain::THeaderDisplayInfo CTrophiesLayer::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Titled(m_titleText);
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

void CTrophiesLayer::Updateshield(const CGamePlayerData* player)
{
    if (m_shield == nullptr)
        return;
    // Clears the old shield before looking at the player, so a null player leaves the holder empty
    // and repeated events do not stack shields.
    m_shield->removeAllChildrenWithCleanup(true);
    if (player == nullptr)
        return;
    kengine::Node* shield = CProfileMgr::CreateNode(player->GetProfile().shieldItems);
    CShaderMgr* shaders = CShaderMgr::GetInstance();
    kengine::Sprite* sprite = shaders != nullptr ? shaders->ConvertToSprite(shield) : nullptr;
    // Prefers the converted sprite, because one sprite can take a single opacity for the whole
    // shield. If the conversion gives nothing, the node itself is shown and the opacity is not
    // set.
    kengine::Node* shown = sprite != nullptr ? static_cast<kengine::Node*>(sprite) : shield;
    if (sprite != nullptr)
        sprite->setOpacity(kShieldOpacity);
    const kengine::Size size = m_shield->getContentSize();
    // Centres the shield in its holder: a holder of 100 by 80 puts it at (50, 40).
    shown->setPosition(kengine::Point(size.width / 2.0f, size.height / 2.0f));
    m_shield->addChild(shown);
}

void CTrophiesLayer::RemoveTooltip()
{
    if (m_tooltip == nullptr)
        return;
    CTrophyTooltip* tooltip = m_tooltip;
    // Cleared before the tooltip is taken down, so a nested call during that work returns early
    // and cannot release it twice.
    m_tooltip = nullptr;
    tooltip->End();
    if (tooltip->getParent() != nullptr)
        tooltip->removeFromParentAndCleanup(true);
    // Pairs with the retain in ShowTooltip and comes last, since the tooltip may be destroyed here
    // once its parent has let go of it.
    tooltip->release();
}

void CTrophiesLayer::ShowTooltip(const CTrophyTooltip::TTInitInfo& info)
{
    if (m_tooltip != nullptr)
    {
        // Copied before the removal, because the tooltip may no longer exist afterwards. The title
        // is what identifies a trophy here, so two with equal titles would count as the same.
        const std::string title = m_tooltip->GetTitle();
        RemoveTooltip();
        // The same trophy again closes its tooltip.
        if (title == info.title)
            return;
    }
    CTrophyTooltip* tooltip = TakeLayer<CTrophyTooltip>();
    if (tooltip == nullptr)
        return;
    // The layer's own reference, taken before Init so that the tooltip outlives the steps up to
    // addChild. The failure branch gives it back and leaves m_tooltip null; otherwise
    // RemoveTooltip does.
    tooltip->retain();
    if (!tooltip->Init(info))
    {
        tooltip->release();
        return;
    }
    m_tooltip = tooltip;
    addChild(tooltip);
    VexaLogger("INFO", "CTrophiesLayer: tooltip of \"%s\"", info.title.c_str());
}

void CTrophiesLayer::OnBack(CHeaderCompBack*)
{
    RemoveTooltip();
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
}

// ---------------------------------------------------------------- CProfileTrophy

CProfileTrophy::~CProfileTrophy()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileTrophy::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCNTrofeo01", &CProfileTrophy::m_trophy),
        Member("CCNTrofeoReflejo01", &CProfileTrophy::m_reflection),
        Member("notrofeo", &CProfileTrophy::m_empty),
        Member("selecciona", &CProfileTrophy::m_pick),
    };
    return &kMembers;
}

bool CProfileTrophy::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPTInitInfo*>(&info);
    // Has to be null before SetTrophy runs. With the old definition still in place, the same
    // trophy would count as already shown and the holders wiped below would stay empty.
    m_def = nullptr;
    m_position = record != nullptr ? record->position : 0;
    // A reused place shows nothing of the club it showed before.
    Picture(m_trophy, m_reflection, nullptr, nullptr);
    // Touch is on unless a record turns it off, so a place initialised without a proper record
    // still reacts to taps.
    setTouchEnabled(record == nullptr || !record->touchDisabled);
    SetTrophy(record != nullptr ? record->def : nullptr);
    return IsInitialised();
}

void CProfileTrophy::SetTrophy(const CAchievementDef* def)
{
    // A trophy already shown is not drawn again, so a player change that leaves this place alone
    // creates no new sprites.
    if (def != nullptr && def != m_def)
    {
        m_def = def;
        Picture(m_trophy, m_reflection, def, nullptr);
    }
    Show(m_empty, m_def == nullptr);
    SetLocalizedText(m_pick, "##IDS_TROPHY_PICK##");
}

bool CProfileTrophy::IsEmptyShown() const
{
    return m_empty != nullptr && m_empty->isVisible();
}

void CProfileTrophy::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    CBaseCCBLayer::ccTouchEnded(touch, event);
    // Hands over the index of this place. The cabinet carries it through to the shelf, which
    // writes the picked trophy at that index of the profile's list.
    CTrophiesLayer::OpenTrophiesToPick(m_position);
}

// ---------------------------------------------------------------- CThrophyCustomizeSlot

CThrophyCustomizeSlot::~CThrophyCustomizeSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CThrophyCustomizeSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("trofeos", &CThrophyCustomizeSlot::m_caption),
        Member("trophy1", &CThrophyCustomizeSlot::m_trophies, 0, eSub),
        Member("trophy2", &CThrophyCustomizeSlot::m_trophies, 1, eSub),
        Member("trophy3", &CThrophyCustomizeSlot::m_trophies, 2, eSub),
    };
    return &kMembers;
}

bool CThrophyCustomizeSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    setName("trophiesRow");
    SetLocalizedText(m_caption, "##IDS_PROFILE_TROPHY##");
    for (int i = 0; i < 3; ++i)
    {
        if (m_trophies[i] == nullptr)
            continue;
        CProfileTrophy::TPTInitInfo trophy;
        // Ties the place to the entry of the same index in the profile's trophy ids, for drawing
        // as well as for picking.
        trophy.position = i;
        InitComponent(m_trophies[i], trophy);
    }
    Listen(CGamePlayerData::ms_PlayerEvent.playerChanged, this, &CThrophyCustomizeSlot::OnModifiyPlayerData);
    // Fills the places right away, since the event just subscribed to fires at later changes. It
    // has to follow the loop above, whose Init calls wipe the pictures.
    OnModifiyPlayerData(CGamePlayerData::GetLocalPlayerData());
    return IsInitialised();
}

void CThrophyCustomizeSlot::OnModifiyPlayerData(const CGamePlayerData* player)
{
    if (player == nullptr)
        return;
    const std::vector<int>& ids = player->GetProfile().trophyIds;
    // The saved list may be shorter than three. With ids {5}, place 0 looks up 5 while places 1
    // and 2 get -1, which TrophyOf turns into null.
    for (std::size_t i = 0; i < 3; ++i)
        if (m_trophies[i] != nullptr)
            m_trophies[i]->SetTrophy(trophies::TrophyOf(i < ids.size() ? ids[i] : -1));
}

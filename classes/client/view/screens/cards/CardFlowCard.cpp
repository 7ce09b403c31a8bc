/*
 * Draws one player card, either from a live card with its own data or from a bare definition,
 * inside a layout whose nodes are bound by name. Init copies the display options, and SetCard or
 * SetCardDef stores the source and marks a refresh as pending. UpdateCard then rebuilds the
 * pictures and texts, at once or when the node enters the scene, and ends with the hidden look and
 * the figures. Selection, grouping and swipes change tilt, shine and the corner mark through
 * shared flags, so those flags must be set before the effects that read them. A level-up rewinds
 * the shown figures and lets update() count them forward to the stored ones. End takes out what
 * was generated and puts moved nodes back, so that the view can be used again.
 */
#include "view/screens/cards/CardFlowCard.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/MatchEventDefs.h"
#include "data/CardData.h"
#include "data/GamePlayerData.h"
#include "logic/Card.h"
#include "logic/GameRandomizer.h"
#include "system/FaceGenerationMgr.h"
#include "system/LocalizationMgr.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardLevel.h"
#include "view/screens/cards/CardShirt.h"

#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Label.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <cstring>
#include <vector>

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
const kengine::Color3B kWhite(255, 255, 255);
const kengine::Color3B kBlack(0, 0, 0);
const kengine::Color3B kOrange(255, 76, 22);
const kengine::Color3B kBlue(55, 149, 255);
const kengine::Color3B kRed(255, 0, 0);
const kengine::Color3B kGrey(166, 166, 166);
const kengine::Color3B kDarkGrey(90, 90, 90);
const kengine::Color3B kHiddenStats(240, 240, 240);

// Normal, special and perk frames by category.
const char* const kFrameNames[3][CCardFlowCard::kNumCategories] = {
    {"nodeStandardBase", "bronzeBase", "silverBase", "goldBase", "diamondBase"},
    {"standardBaseSp", "bronzeBaseSp", "silverBaseSp", "goldBaseSp", "diamondBaseSp"},
    {"standardBasePerk", "bronzeBasePerk", "silverBasePerk", "goldBasePerk", "diamondBasePerk"},
};
const char* const kCaptionNames[3] = {"deflbl", "ctrlLbl", "atkLbl"};
const char* const kValueNames[3] = {"defValue", "ctrlValue", "atkValue"};
const char* const kMaxNames[3] = {"defMaxValue", "ctrlMaxValue", "atkMaxValue"};
const char* const kTopNames[3] = {"defValueTop", "ctrlValueTop", "atkValueTop"};
const char* const kIconNames[3] = {"DefIcon", "ctrlIcon", "atkIcon"};
const char* const kCaptionTexts[3] = {"##IDS_CARD_SKILL_DEFENSE##", "##IDS_CARD_SKILL_CONTROL##",
                                      "##IDS_CARD_SKILL_ATACK##"};
const char* const kPositiveIconNames[4] = {"iconPowerTeamPosit", "iconPowerDefensivePosit", "iconPowerMiddlePosit",
                                           "iconPowerAttackPosit"};
const char* const kNegativeIconNames[4] = {"iconPowerTeamNegat", "iconPowerDefensiveNegat", "iconPowerMiddleNegat",
                                           "iconPowerAttackNegat"};
// The layout's names of the modifier block's backing sprites.
const char* const kNegativeBackingName = "powerupNegativeBg";
const char* const kNeutralBackingName = "powerupNeutralBg";

// The first modifier property with an icon: 16 all skills, 17 defence, 18 midfield, 19 attack.
constexpr int kFirstIconProperty = 16;
// Marks the moving part of the shine, so that ShineEffect can stop an unfinished sweep without
// looking for the action itself.
constexpr int kTagShine = 7001;

// Types 0 to 3 have a colour of their own. Whatever else comes in, such as the -1 that
// UpdateFieldPosition passes for a card with no definition, turns black.
kengine::Color3B PositionColor(int type)
{
    switch (type)
    {
    case 0: return Utils::GetWhiteLightColor();
    case 1: return Utils::GetGreenLightColor();
    case 2: return Utils::GetYellowLightColor();
    case 3: return Utils::GetRedLightColor();
    default: return kBlack;
    }
}

// Takes the pointer by reference so that the member itself becomes null. A second call then does
// nothing, and the Update methods can call it before they build a replacement.
template <class T> void RemoveNode(T*& node)
{
    if (node == nullptr)
        return;
    node->removeFromParentAndCleanup(true);
    node = nullptr;
}

// Sprites built after SetDisabled has run would appear in full colour on a grey card, so the
// methods that build them pass each one through here. It puts the shader on but does not take it
// off; SetDisabled handles both directions.
void Grey(kengine::Node* node, bool disabled)
{
    if (node != nullptr && disabled)
        CShaderMgr::ApplyShader(node, CShaderMgr::eShaderDesaturate, true);
}

// The same scale pulse on several nodes: wait, grow, settle.
kengine::FiniteTimeAction* LevelUpPulse(float time)
{
    // The three shares, 0.2, 0.5 and 0.3, add up to the whole time. With 2.4 seconds the node
    // waits 0.48, grows for 1.2 and settles for 0.72. The wait equals the delay after which
    // AnimateSkillsLevelUp starts counting, so changing one share means changing the other.
    return kengine::Sequence::create(
        kengine::DelayTime::create(time * 0.2f),
        kengine::EaseSineIn::create(kengine::ScaleTo::create(time * 0.5f, 1.35f)),
        kengine::EaseSineInOut::create(kengine::ScaleTo::create(time * 0.3f, 1.0f)), nullptr);
}

kengine::FiniteTimeAction* HighlightPulse(float scale)
{
    // Lasts 0.9 seconds in all: 0.2 to grow, 0.5 held and 0.2 back to normal size, with the easing
    // spread over the whole sequence and not over its single steps.
    return kengine::EaseSineInOut::create(kengine::Sequence::create(kengine::ScaleTo::create(0.2f, scale),
                                                                    kengine::DelayTime::create(0.5f),
                                                                    kengine::ScaleTo::create(0.2f, 1.0f), nullptr));
}

// Gives an angle between minus and plus kMaxTilt, or a straight card when there is no randomizer.
float RandomTilt()
{
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    return random != nullptr ? random->RandomFloat(-CCardFlowCard::kMaxTilt, CCardFlowCard::kMaxTilt) : 0.0f;
}

std::string Number(int value)
{
    return std::to_string(value);
}

// Moves every child of a holder into one sprite batch of the first child's texture.
void BatchChildren(kengine::Node* holder)
{
    // An empty holder must leave here, because front() on an empty list is undefined.
    if (holder == nullptr || holder->getChildren().empty())
        return;
    // A copy of the list is needed, since moving a child out changes the holder's own list while
    // the loop is still running over it.
    const std::vector<kengine::Node*> children = holder->getChildren();
    auto* first = dynamic_cast<kengine::Sprite*>(children.front());
    kengine::SpriteBatchNode* batch =
        kengine::SpriteBatchNode::createWithTexture(first != nullptr ? first->getTexture() : nullptr);
    for (kengine::Node* child : children)
    {
        auto* sprite = dynamic_cast<kengine::Sprite*>(child);
        if (sprite == nullptr)
        {
            VexaLogger("ERROR", "ERROR intentando crear SpriteBatch con un nodo que NO es un sprite!!!");
            continue;
        }
        // A sprite batch draws with a single texture, so a sprite that uses another one is logged
        // and stays in the holder as a normal child.
        if (sprite->getTexture() != batch->getTexture())
        {
            VexaLogger("ERROR", "ERROR intentando crear SpriteBatch con sprites de diferentes texturas!!!");
            continue;
        }
        Utils::moveNode(sprite, batch, sprite->getZOrder(), false);
    }
    // This check has to come before the batch is added, because the batch becomes a child of the
    // holder too and would make it look as if something had been left over.
    if (!holder->getChildren().empty())
        VexaLogger("ERROR", "No se movieron todos los nodos");
    // The batch sits at the holder's origin and takes its size, so that the moved sprites keep the
    // places they had in the holder.
    batch->setPosition(kengine::Point(0, 0));
    batch->setAnchorPoint(kengine::Point(0, 0));
    batch->setContentSize(holder->getContentSize());
    holder->addChild(batch);
}
} // namespace

CCardFlowCard::~CCardFlowCard() = default;

const char* CCardFlowCard::FrameName(int kind, int category)
{
    // Both indices are checked before the table is read, so a bad kind or category gives null and
    // not a read past the array.
    if (kind < 0 || kind > 2 || category < 0 || category >= kNumCategories)
        return nullptr;
    return kFrameNames[kind][category];
}

// A perk outranks modifiers: a definition with both a perk and a modifier counts as a perk card.
// An ID of -1 means no perk, while modifiers count from 1 upwards, so perk -1 with modifiers 0 and
// 7 gives a special card.
int CCardFlowCard::SelectCardType(const CCardDef* def)
{
    if (def == nullptr)
        return eCardNone;
    if (def->GetPerkID() != -1)
        return eCardPerk;
    if (def->GetModifier1() > 0 || def->GetModifier2() > 0)
        return eCardSpecial;
    return eCardNormal;
}

const CBaseCCBLayer::TMemberTable* CCardFlowCard::GetMemberTable() const
{
    // Built once, on the first call, and then shared by the cards of this class. For that reason
    // the entries hold member pointers or take the card as an argument, and must not capture a
    // particular card.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("rootNode", &CCardFlowCard::m_rootNode),
            Member("faceContainer", &CCardFlowCard::m_faceContainer),
            Member("shirtContainer", &CCardFlowCard::m_shirtContainer),
            Member("bgContainer", &CCardFlowCard::m_bgContainer),
            Member("flagNode", &CCardFlowCard::m_flagNode),
            Member("fondoPos", &CCardFlowCard::m_fondoPos),
            Member("cardNewMark", &CCardFlowCard::m_cardNewMark),
            Member("newCard", &CCardFlowCard::m_newCard),
            Member("textNewCard", &CCardFlowCard::m_textNewCard),
            Member("shineScissor", &CCardFlowCard::m_shineScissor),
            Member("injuredEffect", &CCardFlowCard::m_injuredEffect),
            Member("albumNode", &CCardFlowCard::m_albumNode),
            Member("statsNode", &CCardFlowCard::m_statsNode),
            Member("characterNode", &CCardFlowCard::m_characterNode),
            Member("specialCardNode", &CCardFlowCard::m_specialCardNode),
            Member(kNegativeBackingName, &CCardFlowCard::m_negativeBacking),
            Member(kNeutralBackingName, &CCardFlowCard::m_neutralBacking),
            Member("nodeglowbordeBlueSP", &CCardFlowCard::m_glowBlueSP),
            Member("nodeglowbordePerk", &CCardFlowCard::m_glowPerk),
            Member("nodeFrameBorde", &CCardFlowCard::m_frameBorde),
            Member("perkCardNode", &CCardFlowCard::m_perkCardNode),
            Member("containerIconPerk", &CCardFlowCard::m_containerIconPerk),
            // Shown by none of the card's looks.
            Bound<CCardFlowCard>("standardBase",
                                 [](CCardFlowCard*, kengine::Node* node)
                                 {
                                     // The node is hidden when it is bound and is not stored. The
                                     // result only tells the binding whether the layout had such a
                                     // node.
                                     if (node != nullptr)
                                         node->setVisible(false);
                                     return node != nullptr;
                                 }),
            Member("shadow", &CCardFlowCard::m_shadow),
            Member("potential", &CCardFlowCard::m_potential),
            Member("potencialBig", &CCardFlowCard::m_potencialBig),
            Member("potentialTop", &CCardFlowCard::m_potentialTop),
            Member("position", &CCardFlowCard::m_position),
            Member("corner_generic", &CCardFlowCard::m_corner),
            Member("name", &CCardFlowCard::m_name),
            Member("AlbumName", &CCardFlowCard::m_albumName),
            Member("unSelectionEffect", &CCardFlowCard::m_unSelectionEffect),
            Member("markImage", &CCardFlowCard::m_markImage),
            Member("cardNewLabel", &CCardFlowCard::m_cardNewLabel),
            Member("shineImage", &CCardFlowCard::m_shineImage),
            Member("powerupPositive", &CCardFlowCard::m_powerupPositive),
            Member("powerupNegative", &CCardFlowCard::m_powerupNegative),
            Member("numPerk", &CCardFlowCard::m_numPerk),
            Member("cardLevelCCB", &CCardFlowCard::m_cardLevel, eSub),
        };
        // The lambdas copy both indices, because they run long after these loops have ended.
        for (int kind = 0; kind < 3; ++kind)
            for (int category = 0; category < kNumCategories; ++category)
                members.push_back(
                    Bound<CCardFlowCard>(kFrameNames[kind][category],
                                         [kind, category](CCardFlowCard* card, kengine::Node* node)
                                         {
                                             // The plain frame is stored twice: PreInitialize
                                             // batches its children through this member, while
                                             // SelectBase shows and hides it through the frame
                                             // table.
                                             if (kind == 0 && category == 0)
                                                 card->m_nodeStandardBase = node;
                                             // Stores the node and, in the same step, reports
                                             // whether there was one.
                                             return (card->m_frames[kind][category] = node) != nullptr;
                                         }));
        for (std::size_t i = 0; i < 3; ++i)
        {
            members.push_back(Member(kCaptionNames[i], &CCardFlowCard::m_captions, i));
            members.push_back(Member(kValueNames[i], &CCardFlowCard::m_values, i));
            members.push_back(Member(kMaxNames[i], &CCardFlowCard::m_maxValues, i));
            members.push_back(Member(kTopNames[i], &CCardFlowCard::m_topValues, i));
            members.push_back(Member(kIconNames[i], &CCardFlowCard::m_icons, i));
        }
        for (std::size_t i = 0; i < 4; ++i)
        {
            members.push_back(Member(kPositiveIconNames[i], &CCardFlowCard::m_positiveIcons, i));
            members.push_back(Member(kNegativeIconNames[i], &CCardFlowCard::m_negativeIcons, i));
        }
        return members;
    }();
    return &kMembers;
}

// Returns null both for a name it does not know and for a known member that has no node, so a
// caller cannot tell the two cases apart.
kengine::Node* CCardFlowCard::GetMember(const std::string& name) const
{
    // The few members tests and scripts look at by name.
    if (name == "rootNode")
        return m_rootNode;
    if (name == "cardNewMark")
        return m_cardNewMark;
    if (name == "newCard")
        return m_newCard;
    if (name == "textNewCard")
        return m_textNewCard;
    if (name == "injuredEffect")
        return m_injuredEffect;
    if (name == "shineImage")
        return m_shineImage;
    if (name == "potencialBig")
        return m_potencialBig;
    if (name == "cardNewLabel")
        return m_cardNewLabel;
    if (name == "numPerk")
        return m_numPerk;
    if (name == "perkCardNode")
        return m_perkCardNode;
    if (name == "specialCardNode")
        return m_specialCardNode;
    if (name == "nodeFrameBorde")
        return m_frameBorde;
    if (name == "powerupPositive")
        return m_powerupPositive;
    if (name == "powerupNegative")
        return m_powerupNegative;
    if (name == "potential")
        return m_potential;
    if (name == "potentialTop")
        return m_potentialTop;
    if (name == "position")
        return m_position;
    if (name == "name")
        return m_name;
    if (name == "AlbumName")
        return m_albumName;
    if (name == "albumNode")
        return m_albumNode;
    if (name == "markImage")
        return m_markImage;
    for (int i = 0; i < 3; ++i)
    {
        if (name == kValueNames[i])
            return m_values[i];
        if (name == kMaxNames[i])
            return m_maxValues[i];
        if (name == kTopNames[i])
            return m_topValues[i];
        if (name == kIconNames[i])
            return m_icons[i];
    }
    for (int i = 0; i < 4; ++i)
    {
        if (name == kPositiveIconNames[i])
            return m_positiveIcons[i];
        if (name == kNegativeIconNames[i])
            return m_negativeIcons[i];
    }
    for (int kind = 0; kind < 3; ++kind)
        for (int category = 0; category < kNumCategories; ++category)
            if (name == kFrameNames[kind][category])
                return m_frames[kind][category];
    return nullptr;
}

void CCardFlowCard::PreInitialize(const char* className)
{
    CBaseCCBLayer::PreInitialize(className);
    CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    // The captions are the same whatever card is shown, so their text is set here once and later
    // refreshes change only their colour and visibility. With no localization manager the raw text
    // key is shown.
    for (int i = 0; i < 3; ++i)
        if (m_captions[i] != nullptr)
            m_captions[i]->setString(texts != nullptr ? texts->Localize(kCaptionTexts[i]) : kCaptionTexts[i]);
    BatchChildren(m_nodeStandardBase);
    BatchChildren(m_frameBorde);
    BatchChildren(m_glowPerk);
    BatchChildren(m_glowBlueSP);
    // This height is the reference for both the raised and the lowered mark, so it has to be read
    // before UpdateCardMark first moves the node. End returns the mark to it.
    if (m_cardNewMark != nullptr)
        m_markRestY = m_cardNewMark->getPositionY();
}

bool CCardFlowCard::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type is accepted too: the cast then gives null and the default options
    // are used. The defaults live in a local variable so that the reference below stays valid to
    // the end of the method.
    const auto* record = dynamic_cast<const TCFCInitInfo*>(&info);
    const TCFCInitInfo defaults;
    const TCFCInitInfo& card = record != nullptr ? *record : defaults;
    setAnchorPoint(kengine::Point(0, 0));
    Show(m_shineImage, false);
    // The view may have shown another card before, so state left by selection, grouping, hiding or
    // a level-up is cleared before the new options are read.
    m_selected = false;
    m_grouped = false;
    m_refreshPending = false;
    m_hideStatsHidden = false;
    m_levelUpElapsed = 0.0f;
    m_levelUpDuration = 0.0f;
    m_levelUpSkillInc = 0;
    m_levelUpMaxInc = 0;
    m_levelUpRunning = false;
    m_attachedLayer = nullptr;
    m_card = nullptr;
    m_cardDef = nullptr;
    m_cardType = eCardNone;
    m_ownerProfile = card.ownerProfile;
    m_tilt = card.tilt;
    m_hideNewMark = card.hideNewMark;
    m_hideDuplicatesMark = card.hideDuplicatesMark;
    m_shine = card.shine;
    m_bigQuality = card.bigQuality;
    m_hidden = card.hidden;
    m_effectiveValues = card.effectiveValues;
    m_hideMaxValues = card.hideMaxValues;
    m_noPenaltyDisplay = card.noPenaltyDisplay;
    m_highlightedPerk = card.highlightedPerk;
    m_ownerCarousel = card.ownerCarousel;
    // A pooled view may still be drawn grey from its last card.
    m_disabled = !card.disabled;
    // The flag was just set to the opposite of the wanted value, so SetDisabled cannot take its
    // early return and the shader is brought into line whatever the view looked like before.
    SetDisabled(card.disabled);
    m_showLevel = true;
    if (m_cardLevel != nullptr)
    {
        InitComponent(m_cardLevel, CCardLevel::TCLInitInfo());
        m_cardLevel->setVisible(true);
    }
    // Cards without tilt are set to zero explicitly, because the last use may have left the root
    // at an angle.
    if (m_rootNode != nullptr)
        m_rootNode->setRotation(m_tilt ? RandomTilt() : 0.0f);
    Show(m_shadow, false);
    // A live card wins over a definition when both are given. Both calls are deferred, so nothing
    // is drawn yet; that happens at the end of this method with refreshNow, or otherwise in
    // onEnter.
    if (card.card != nullptr)
        SetCard(card.card, true);
    else
        SetCardDef(card.cardDef, true);
    // The big quality label takes the place of the small one, so the small number and the backing
    // of the position are hidden with it.
    Show(m_potential, !m_bigQuality);
    Show(m_fondoPos, !m_bigQuality);
    Show(m_unSelectionEffect, false);
    for (int i = 0; i < 3; ++i)
    {
        Show(m_maxValues[i], !m_hideMaxValues);
        // With a maximum beside it, the value ends at its point and the text with the slash can
        // follow, as in 45/60. Without one, the value is centred on that same point.
        if (m_values[i] != nullptr)
            m_values[i]->setAnchorPoint(m_hideMaxValues ? kengine::Point(0.5f, 0.5f) : kengine::Point(1.0f, 0.5f));
    }
    if (card.refreshNow)
        UpdateCard();
    return true;
}

void CCardFlowCard::End()
{
    unscheduleUpdate();
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardFlowCard::ScheduledShine));
    // The root can have been moved under another parent while the card was in use. It has to come
    // home before the base class ends the layer, or the view would be left without its contents.
    if (m_rootNode != nullptr && m_rootNode->getParent() != this)
        Utils::moveNode(m_rootNode, this, m_rootNode->getZOrder(), false);
    // The cast gives null both when nothing is attached and when the attached node is not such a
    // layer, and then nothing is released.
    if (auto* attached = dynamic_cast<CBaseCCBLayer*>(m_attachedLayer))
        attached->ReleaseCCBLayer();
    m_attachedLayer = nullptr;
    RemoveGenerated();
    Show(m_newCard, false);
    Show(m_textNewCard, false);
    if (m_cardNewMark != nullptr)
    {
        // The slide is stopped before the height is set, as a running move would carry the mark
        // away from its resting place again.
        m_cardNewMark->stopAllActions();
        m_cardNewMark->setPositionY(m_markRestY);
    }
    m_card = nullptr;
    m_cardDef = nullptr;
    CBaseCCBLayer::End();
}

// Takes out just the sprites that were made for the current card. Nodes that came with the layout
// stay, since the next card uses them again.
void CCardFlowCard::RemoveGenerated()
{
    RemoveNode(m_background);
    RemoveNode(m_shirt);
    RemoveNode(m_face);
    RemoveNode(m_flag);
    RemoveNode(m_perkIcon);
}

void CCardFlowCard::onEnter()
{
    CBaseCCBLayer::onEnter();
    // A deferred SetCard or SetCardDef is drawn here, when the card enters the scene.
    if (m_refreshPending)
        UpdateCard();
    // If a level-up count was under way, the per-frame calls are asked for again so that it can
    // finish.
    if (m_levelUpRunning)
        scheduleUpdate();
}

// A null card clears the definition and the type as well, which leaves an empty card. The type
// depends on the definition, so the definition has to be read first.
void CCardFlowCard::SetCard(CCard* card, bool deferred)
{
    m_card = card;
    m_cardDef = card != nullptr ? card->GetCardDef() : nullptr;
    m_cardType = SelectCardType(m_cardDef);
    // Only a live card can be renamed. The link has a fixed key, which lets a later null card or
    // SetCardDef drop it again.
    if (card != nullptr)
        Relisten(CGamePlayerData::ms_PlayerEvent.cardRenamed, this, &CCardFlowCard::OnNameChanged, kNameChangedLink);
    else
        StopListening(kNameChangedLink);
    // The mark is set even when the refresh follows at once, because UpdateCard clears it. When
    // deferred, it stays set until the next onEnter or a direct UpdateCard.
    m_refreshPending = true;
    if (!deferred)
        UpdateCard();
}

// Drops the live card together with its rename link, so that names, perk points and figures come
// from the definition and not from the card shown before.
void CCardFlowCard::SetCardDef(const CCardDef* def, bool deferred)
{
    m_card = nullptr;
    StopListening(kNameChangedLink);
    m_cardDef = def;
    m_cardType = SelectCardType(def);
    m_refreshPending = true;
    if (!deferred)
        UpdateCard();
}

// A lighter path than UpdateCard: level, perk, figures and mark are renewed, while background,
// shirt, face, flag and name stay as drawn. It suits a card whose numbers have changed, not a
// switch to another player. Null means the present card is read again.
void CCardFlowCard::RefreshCard(CCard* card)
{
    if (card != nullptr)
    {
        m_card = card;
        m_cardDef = card->GetCardDef();
        m_cardType = SelectCardType(m_cardDef);
    }
    if (m_cardLevel != nullptr && m_card != nullptr)
        m_cardLevel->UpdateWithCard(m_card);
    UpdatePerk();
    if (m_cardType != eCardPerk)
        ShowPerkBlock(false);
    UpdateCardStatus();
    UpdateCardMark();
}

void CCardFlowCard::UpdateCard()
{
    m_refreshPending = false;
    UpdateBackground();
    UpdateShirt();
    UpdateFace();
    UpdateCountry();
    UpdateShineColor();
    UpdateName();
    UpdateFieldPosition();
    UpdateCardMark();
    if (m_cardLevel != nullptr)
    {
        m_cardLevel->setVisible(m_card != nullptr && m_showLevel);
        if (m_card != nullptr)
            m_cardLevel->UpdateWithCard(m_card);
    }
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation(m_cardType == eCardNormal ? "NormalCards" : "SpecialCards");
    // The order matters: the hidden look gives the labels one colour, and UpdateCardStatus then
    // sets the colours of quality and skills, so its choice is the one that remains.
    UpdateHiddenMode();
    UpdateCardStatus();
}

void CCardFlowCard::UpdateBackground()
{
    RemoveNode(m_background);
    if (m_cardDef == nullptr || m_bgContainer == nullptr)
        return;
    std::string frame = "bg4.png";
    bool mirrored = false;
    // Type 0 has a background of its own. The other types take one of three from the number,
    // mirrored when it is even, which makes six looks. Number 7 gives bg2 as it is, and 10 gives
    // bg2 mirrored.
    if (m_cardDef->GetType() != 0)
    {
        const int number = m_cardDef->GetNumber();
        // A negative number in a table still picks one of the three backgrounds.
        const int index = ((number % 3) + 3) % 3;
        // For number -4 the remainder is -1, the index becomes 2 and the frame is bg3, mirrored
        // because -4 is even.
        frame = "bg" + Number(index + 1) + ".png";
        mirrored = number % 2 == 0;
    }
    m_background = kengine::Sprite::createWithSpriteFrameName(frame);
    if (m_background == nullptr)
        return;
    m_background->setFlipX(mirrored);
    m_background->setAnchorPoint(kengine::Point(0, 0));
    Grey(m_background, m_disabled);
    m_bgContainer->addChild(m_background);
}

void CCardFlowCard::UpdateShirt()
{
    RemoveNode(m_shirt);
    if (m_cardDef == nullptr || m_shirtContainer == nullptr)
        return;
    // With effective values a bound card plays in its owner's team.
    m_shirt = cardshirt::Create(*m_cardDef, m_ownerProfile, m_effectiveValues && m_card != nullptr);
    Grey(m_shirt, m_disabled);
    m_shirtContainer->addChild(m_shirt);
}

void CCardFlowCard::UpdateFace()
{
    RemoveNode(m_face);
    CFaceGenerationMgr* faces = CFaceGenerationMgr::GetFaceGenerationMgr();
    if (m_cardDef == nullptr || m_faceContainer == nullptr || faces == nullptr)
        return;
    // When there is no face for this visual ID the card is simply drawn without one, and the
    // member stays null.
    m_face = faces->GetFace(m_cardDef->GetVisualID());
    if (m_face == nullptr)
        return;
    Grey(m_face, m_disabled);
    m_faceContainer->addChild(m_face);
}

void CCardFlowCard::UpdateCountry()
{
    RemoveNode(m_flag);
    if (m_cardDef == nullptr || m_flagNode == nullptr)
        return;
    // The country code is part of the frame name. If no sprite comes back for that name, the flag
    // place stays empty.
    m_flag = kengine::Sprite::createWithSpriteFrameName("grpEsp_cardsFlag" + m_cardDef->GetCountry() + "@2x.png");
    if (m_flag == nullptr)
        return;
    m_flag->setAnchorPoint(kengine::Point(0, 0));
    Grey(m_flag, m_disabled);
    m_flagNode->addChild(m_flag);
}

void CCardFlowCard::UpdateShineColor()
{
    if (m_shineImage == nullptr)
        return;
    struct TShine
    {
        int r, g, b, intensity;
    };
    static const TShine kShines[kNumCategories] = {
        {90, 90, 90, 100}, {245, 134, 87, 120}, {180, 180, 180, 160}, {245, 210, 10, 180}, {173, 228, 255, 255}};
    const int category = m_cardDef != nullptr ? m_cardDef->GetCategory() : -1;
    // A card with no definition, or a category outside the table, gets plain white at full
    // strength.
    const TShine shine = category >= 0 && category < kNumCategories ? kShines[category] : TShine{255, 255, 255, 255};
    // Each channel is scaled by the intensity in whole numbers. Category 1 has red 245 at
    // intensity 120, so 245 * 120 / 255 gives 115. No entry exceeds 255, so the result fits in a
    // byte.
    m_shineImage->setColor(kengine::Color3B(static_cast<kengine::GLubyte>(shine.r * shine.intensity / 255),
                                            static_cast<kengine::GLubyte>(shine.g * shine.intensity / 255),
                                            static_cast<kengine::GLubyte>(shine.b * shine.intensity / 255)));
}

void CCardFlowCard::UpdateName()
{
    std::string first;
    std::string surname;
    // A live card carries its player's own name, possibly changed by a rename, and it is shown as
    // stored. Names from a definition go through localization instead.
    if (m_card != nullptr && m_card->GetCardData() != nullptr)
    {
        first = m_card->GetCardData()->GetName();
        surname = m_card->GetCardData()->GetSurname();
    }
    else if (m_cardDef != nullptr)
    {
        CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
        first = texts != nullptr ? texts->Localize(m_cardDef->GetName()) : m_cardDef->GetName();
        surname = texts != nullptr ? texts->Localize(m_cardDef->GetSurname()) : m_cardDef->GetSurname();
    }
    if (first.empty())
    {
        // A player known by one name shows it alone.
        SetLabel(m_name, surname);
        SetLabel(m_albumName, surname);
        return;
    }
    SetLabel(m_name, first + " " + surname);
    // The album has room for two lines, so here the surname goes below the first name.
    SetLabel(m_albumName, first + "\n" + surname);
}

void CCardFlowCard::UpdateFieldPosition()
{
    // With no definition the type is -1, which gives an empty label and black for both the label
    // and the corner.
    const int type = m_cardDef != nullptr ? m_cardDef->GetType() : -1;
    const bool known = type >= 0 && type <= 3;
    SetLabel(m_position, known ? CCardDef::GetPositionLbl(type) : "");
    SetColour(m_position, PositionColor(known ? type : -1));
    SetColour(m_corner, PositionColor(known ? type : -1));
}

kengine::Node* CCardFlowCard::Frame(int kind, int category) const
{
    if (kind < 0 || kind > 2 || category < 0 || category >= kNumCategories)
        return nullptr;
    return m_frames[kind][category];
}

// Shows the one frame that matches kind and category and hides the others. A category outside the
// range therefore leaves no frame visible, and a negative card type uses the normal frames.
void CCardFlowCard::SelectBase(int category, bool dark)
{
    const int kind = m_cardType < 0 ? eCardNormal : m_cardType;
    if (m_cardDef == nullptr)
        category = 0;
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < kNumCategories; ++c)
            Show(m_frames[k][c], k == kind && c == category);
    // Hidden cards use the category 2 frame darkened. The same node also serves normal silver
    // cards, so white has to be written back when dark is false, or the dark tint would remain.
    if (category == 2)
        if (kengine::Node* silver = Frame(kind, 2))
        {
            const kengine::Color3B colour = dark ? kengine::Color3B(100, 100, 100) : kWhite;
            SetColour(silver, colour);
            Utils::ApplyNodeColor(silver, colour, 0.0f);
        }
}

// The blue glow and the plain border replace each other: the border is hidden while the modifier
// block shows and comes back with it gone.
void CCardFlowCard::ShowModifierBlock(bool show)
{
    Show(m_specialCardNode, show);
    Show(m_glowBlueSP, show);
    Show(m_frameBorde, !show);
}

void CCardFlowCard::ShowPerkBlock(bool show)
{
    Show(m_perkCardNode, show);
    Show(m_glowPerk, show);
    if (show)
        Show(m_frameBorde, false);
}

void CCardFlowCard::UpdateModifiers()
{
    if (m_cardType != eCardSpecial || m_cardDef == nullptr)
    {
        ShowModifierBlock(false);
        return;
    }
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CModifierDef* first = content != nullptr ? content->GetModifierByID(m_cardDef->GetModifier1()) : nullptr;
    const CModifierDef* second = content != nullptr ? content->GetModifierByID(m_cardDef->GetModifier2()) : nullptr;
    for (int i = 0; i < 4; ++i)
    {
        // The icon slot is the property minus 16, so property 18 lights the third icon. A property
        // outside 16 to 19 lights none, though its value is still written.
        Show(m_positiveIcons[i], first != nullptr && first->GetProperty() == kFirstIconProperty + i);
        Show(m_negativeIcons[i], second != nullptr && second->GetProperty() == kFirstIconProperty + i);
    }
    if (first != nullptr)
        SetLabel(m_powerupPositive, "+" + Number(first->GetValue()) +
                                        (first->GetModifierType() == CModifierDef::eTypePercentage ? "% " : ""));
    else
        SetLabel(m_powerupPositive, "");
    // The two backings swap with the second modifier: the negative one when it exists, the neutral
    // one when it does not.
    Show(m_powerupNegative, second != nullptr);
    Show(m_negativeBacking, second != nullptr);
    Show(m_neutralBacking, second == nullptr);
    SetLabel(m_powerupNegative, second != nullptr ? Number(second->GetValue()) +
                                                        (second->GetModifierType() == CModifierDef::eTypePercentage
                                                             ? "% "
                                                             : "")
                                                  : "");
    ShowModifierBlock(true);
}

// The points in the live card's data come before those of the definition, and with neither the
// answer is 0.
int CCardFlowCard::PerkPoints() const
{
    if (m_card != nullptr && m_card->GetCardData() != nullptr)
        return m_card->GetCardData()->GetPerkPoints();
    return m_cardDef != nullptr ? m_cardDef->GetPerkPoints() : 0;
}

void CCardFlowCard::UpdatePerk()
{
    if (m_cardType != eCardPerk || m_cardDef == nullptr)
    {
        ShowPerkBlock(false);
        return;
    }
    ShowPerkBlock(true);
    // The card type was chosen from the definition, but the perk shown is the one in the live
    // card's data when there is some.
    const int perkType = m_card != nullptr && m_card->GetCardData() != nullptr ? m_card->GetCardData()->GetPerkType()
                                                                               : m_cardDef->GetPerkID();
    // The old icon has to go first, since this method runs on every refresh of a perk card and the
    // icons would otherwise pile up in the container.
    RemoveNode(m_perkIcon);
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CMatchEventDef* event = content != nullptr ? content->GetMatchEventByType(perkType) : nullptr;
    if (event != nullptr && m_containerIconPerk != nullptr)
    {
        m_perkIcon = kengine::Sprite::createWithSpriteFrameName(event->GetIcon());
        if (m_perkIcon != nullptr)
        {
            m_perkIcon->setAnchorPoint(kengine::Point(0.5f, 0.5f));
            const kengine::Size& size = m_containerIconPerk->getContentSize();
            m_perkIcon->setPosition(kengine::Point(size.width / 2, size.height / 2));
            m_containerIconPerk->addChild(m_perkIcon);
        }
    }
    if (m_numPerk != nullptr)
        m_numPerk->setString("+" + Number(PerkPoints()));
    // A highlight of -1 means none was asked for. It needs its own test, because the comparison
    // alone would also match a perk type of -1.
    if (m_highlightedPerk != -1 && m_highlightedPerk == perkType && GetCCBAnimationMgr() != nullptr)
        RunAnimation("perksAnim");
}

void CCardFlowCard::UpdateHiddenMode()
{
    Show(m_characterNode, !m_hidden);
    Show(m_bgContainer, !m_hidden);
    Show(m_name, !m_hidden);
    Show(m_statsNode, !m_hidden);
    Show(m_flagNode, !m_hidden);
    Show(m_albumNode, m_hidden);
    if (m_hideStatsHidden)
    {
        // The casts give the list a single element type, which the loop needs, as the members have
        // different classes.
        for (kengine::Node* node : {static_cast<kengine::Node*>(m_corner), static_cast<kengine::Node*>(m_position),
                                    static_cast<kengine::Node*>(m_potential)})
            Show(node, false);
        for (int i = 0; i < 3; ++i)
        {
            Show(m_icons[i], false);
            Show(m_captions[i], false);
            Show(m_values[i], false);
            Show(m_maxValues[i], false);
        }
    }
    else
    {
        // This branch undoes the one above and still respects the options: big quality keeps the
        // small number and the position hidden, and the maxima return only when they are wanted.
        Show(m_corner, true);
        Show(m_position, !m_bigQuality);
        Show(m_potential, !m_bigQuality);
        for (int i = 0; i < 3; ++i)
        {
            Show(m_icons[i], true);
            Show(m_captions[i], true);
            Show(m_values[i], true);
            Show(m_maxValues[i], !m_hideMaxValues);
        }
    }
    // Colours the stats pale, darkens the frame and turns off both the perk and the modifier
    // block, then leaves before the colours of the open card are applied.
    if (m_hidden)
    {
        SetColour(m_corner, kGrey);
        SetColour(m_position, kGrey);
        SetColour(m_potential, kHiddenStats);
        for (int i = 0; i < 3; ++i)
        {
            SetColour(m_icons[i], kHiddenStats);
            SetColour(m_captions[i], kHiddenStats);
            SetColour(m_values[i], kHiddenStats);
            SetColour(m_maxValues[i], kHiddenStats);
        }
        SelectBase(2, true);
        ShowPerkBlock(false);
        ShowModifierBlock(false);
        return;
    }
    // Restores the colours that the hidden look changed. The values and the quality are missing
    // here because UpdateCardStatus sets them, so a caller has to run it afterwards, as UpdateCard
    // and SetHiddenMode do.
    for (int i = 0; i < 3; ++i)
    {
        SetColour(m_icons[i], kWhite);
        SetColour(m_captions[i], kBlack);
        SetColour(m_maxValues[i], kDarkGrey);
    }
    UpdateFieldPosition();
    SelectBase(m_cardDef != nullptr ? m_cardDef->GetCategory() : 0, false);
    UpdatePerk();
    UpdateModifiers();
}

int CCardFlowCard::Skill(int skill, bool withPenalty) const
{
    // Gives 0 without a live card and does not fall back to the definition; UpdateCardStatus reads
    // the definition directly for that case.
    return m_card != nullptr ? m_card->GetSkillPoints(skill, withPenalty) : 0;
}

int CCardFlowCard::MaxSkill(int skill) const
{
    return m_card != nullptr && m_card->GetCardData() != nullptr ? m_card->GetCardData()->GetMaxSkill(skill) : 0;
}

// Fills the figures from the live card if it has data, otherwise from the definition, and with
// neither it blanks them, so that nothing stays from an earlier card.
void CCardFlowCard::UpdateCardStatus()
{
    Show(m_potencialBig, m_bigQuality);
    if (m_card != nullptr && m_card->GetCardData() != nullptr)
    {
        const CCardData* data = m_card->GetCardData();
        // Red figures need three things: effective values are wanted, the penalty may be
        // displayed, and it really changes the quality. With a stored quality of 180 and 162 under
        // penalty, the card shows 162 in red; if both are 180 it shows 180 in black.
        const bool penalised = m_effectiveValues && !m_noPenaltyDisplay && m_card->GetQuality(true) != data->GetQuality();
        Show(m_injuredEffect, m_card->IsInjured());
        const kengine::Color3B colour = penalised ? kRed : kBlack;
        if (m_bigQuality && m_potencialBig != nullptr)
        {
            // The flag chooses the number as well as the colour, so a reduced figure cannot appear
            // in the normal colour.
            m_potencialBig->setString(Number(m_card->GetQuality(penalised)));
            m_potencialBig->setColor(penalised ? kRed : kWhite);
            m_potencialBig->setShadowColor(kBlack);
            m_potencialBig->setShadowOffset(kengine::Point(3, -3));
        }
        SetLabel(m_potential, Number(m_card->GetQuality(penalised)));
        SetColour(m_potential, colour);
        for (int i = 0; i < 3; ++i)
        {
            SetLabel(m_maxValues[i], "/" + Number(data->GetMaxSkill(i)));
            SetLabel(m_values[i], Number(m_card->GetSkillPoints(i, penalised)));
            SetColour(m_values[i], colour);
        }
        return;
    }
    // Injury belongs to a live card, so the effect left by an earlier one is switched off when
    // only a definition is shown.
    Show(m_injuredEffect, false);
    if (m_cardDef != nullptr)
    {
        if (m_bigQuality)
        {
            if (m_potencialBig != nullptr)
            {
                m_potencialBig->setString(Number(m_cardDef->GetQuality()));
                m_potencialBig->setColor(kWhite);
                m_potencialBig->setShadowColor(kBlack);
                m_potencialBig->setShadowOffset(kengine::Point(3, -3));
            }
            return;
        }
        SetLabel(m_potential, Number(m_cardDef->GetQuality()));
        SetColour(m_potential, kBlack);
        for (int i = 0; i < 3; ++i)
        {
            SetLabel(m_values[i], Number(m_cardDef->GetSkill(i)));
            SetColour(m_values[i], kBlack);
            SetLabel(m_maxValues[i], "/" + Number(m_cardDef->GetMaxSkill(i)));
        }
        return;
    }
    if (m_potencialBig != nullptr)
        m_potencialBig->setString("");
    SetLabel(m_potential, "");
    for (int i = 0; i < 3; ++i)
    {
        SetLabel(m_values[i], "");
        SetLabel(m_maxValues[i], "");
    }
}

void CCardFlowCard::UpdateCardMark()
{
    // The mark, the text and the glow are switched off first, so that the early returns below
    // leave none of them visible.
    Show(m_cardNewMark, false);
    Show(m_textNewCard, false);
    Show(m_newCard, false);
    if (m_cardNewLabel != nullptr)
        m_cardNewLabel->setString("");
    if (m_card == nullptr || m_card->GetCardData() == nullptr)
        return;
    const int copies = m_card->GetCardData()->GetCopyCounter();
    const bool duplicates = copies > 1;
    const bool isNew = m_card->IsNewCard();
    bool hideFlag = false;
    // Copies outrank newness: a new card with three copies gets the orange mark with x3, not the
    // blue one. Each of the two marks has its own option to hide it.
    if (duplicates)
    {
        SetColour(m_markImage, kOrange);
        if (m_cardNewLabel != nullptr)
            m_cardNewLabel->setString("x" + Number(copies));
        hideFlag = m_hideDuplicatesMark;
    }
    else if (isNew)
    {
        SetColour(m_markImage, kBlue);
        hideFlag = m_hideNewMark;
    }
    else
        return;
    // The mark is also lowered in a group unless the card is the selected one, so m_grouped and
    // m_selected must be up to date before this method is called.
    const bool lowered = hideFlag || m_hidden || (m_grouped && !m_selected);
    if (m_cardNewMark != nullptr)
    {
        // The target is counted from the resting height and not from the present one, so repeated
        // calls do not make the mark drift.
        const float target = lowered ? m_markRestY - m_cardNewMark->getContentSize().width : m_markRestY;
        // Stops a slide that is still running, as two moves at once would pull the mark to
        // different heights.
        m_cardNewMark->stopAllActions();
        m_cardNewMark->runAction(kengine::EaseExponentialOut::create(
            kengine::MoveTo::create(0.5f, kengine::Point(m_cardNewMark->getPositionX(), target))));
        m_cardNewMark->setVisible(!lowered);
    }
    const bool newOnly = isNew && !duplicates;
    Show(m_textNewCard, newOnly);
    // The glow is for a new single card that is selected or outside a group. A disabled carousel
    // suppresses it, while a card with no carousel is treated as if it were enabled.
    const bool glow = newOnly && !(m_grouped && !m_selected) &&
                      !(m_ownerCarousel != nullptr && !m_ownerCarousel->IsEnabled());
    if (m_newCard != nullptr)
    {
        m_newCard->setVisible(glow);
        m_newCard->runAction(kengine::ScaleTo::create(0.3f, glow ? 1.0f : 0.95f));
    }
}

void CCardFlowCard::SetLabel(kengine::LabelTTF* label, const std::string& text)
{
    if (label != nullptr)
        label->setString(text);
}

void CCardFlowCard::SetDisabled(bool disabled)
{
    // Does nothing when the state is unchanged, which is why Init flips the flag before it calls
    // this.
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    CShaderMgr::ApplyShader(this, disabled ? CShaderMgr::eShaderDesaturate : 0, true);
}

void CCardFlowCard::SetGrouped(bool grouped)
{
    m_grouped = grouped;
    // Leaving a group just records the flag. The angle and the mark stay as they are until a later
    // effect or refresh works them out again.
    if (!grouped)
        return;
    if (m_rootNode != nullptr)
    {
        // A turn still in progress would go on after the angle is set, so it is stopped first.
        m_rootNode->stopAllActions();
        m_rootNode->setRotation(0.0f);
    }
    UpdateCardMark();
}

void CCardFlowCard::SetHiddenMode(bool hidden, bool hideStats)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    // Hidden stats have no meaning on an open card, so the request counts only when the card is
    // being hidden.
    m_hideStatsHidden = hidden ? hideStats : false;
    // UpdateCardStatus has to follow UpdateHiddenMode, which repaints the figures when hiding but
    // leaves their normal colours to the status.
    UpdateHiddenMode();
    UpdateCardStatus();
    UpdateCardMark();
}

void CCardFlowCard::ShowVisualCardLevel(bool show)
{
    m_showLevel = show;
    // The level needs a live card, so on a bare definition it stays hidden even when asked for.
    // The wish is remembered, and UpdateCard applies it to the next card.
    if (m_cardLevel != nullptr)
        m_cardLevel->setVisible(show && m_card != nullptr);
}

void CCardFlowCard::SelectEffect(float time)
{
    if (m_selected)
        return;
    if (m_rootNode != nullptr)
    {
        // Stops a turn begun by UnselectEffect, which would otherwise tilt the card while this one
        // straightens it.
        m_rootNode->stopAllActions();
        if (m_tilt)
        {
            // A time of 0.02 seconds or less counts as no animation, and the angle is set at once.
            if (time > 0.02f)
                m_rootNode->runAction(kengine::RotateTo::create(time, 0.0f));
            else
                m_rootNode->setRotation(0.0f);
        }
    }
    // The flag must be set before the calls below: ShineEffect returns at once for an unselected
    // card, and UpdateCardMark uses it to raise the mark of a selected card in a group.
    m_selected = true;
    if (m_shine)
    {
        schedule(static_cast<kengine::SEL_SCHEDULE>(&CCardFlowCard::ScheduledShine), kShineInterval);
        // The schedule gives its first shine only after a full interval, so a new card gets one
        // straight away.
        if (m_card != nullptr && m_card->IsNewCard())
            ShineEffect(kShineTime);
    }
    // For an injured or tired card the extra top labels get the figures without penalty, which can
    // be compared with the reduced ones on the normal labels.
    if (m_card != nullptr && !m_hideMaxValues && !m_noPenaltyDisplay && (m_card->IsInjured() || m_card->IsTired()))
    {
        if (GetCCBAnimationMgr() != nullptr)
            RunAnimation(m_cardType == eCardNormal ? "normalComp" : "specialComp");
        SetLabel(m_potentialTop, Number(m_card->GetQuality(false)));
        for (int i = 0; i < 3; ++i)
            SetLabel(m_topValues[i], Number(m_card->GetSkillPoints(i, false)));
    }
    UpdateCardMark();
    if (m_newCard != nullptr)
    {
        // UpdateCardMark has just started a scaling of this same node. It has to be stopped here,
        // or it would work against the slow pulse that follows.
        m_newCard->stopAllActions();
        m_newCard->runAction(kengine::Sequence::create(
            kengine::ScaleTo::create(0.3f, 0.985f),
            kengine::Repeat::create(kengine::Sequence::create(kengine::ScaleTo::create(1.6f, 1.01f),
                                                              kengine::ScaleTo::create(1.6f, 0.985f), nullptr),
                                    500),
            nullptr));
    }
}

void CCardFlowCard::UnselectEffect(float time)
{
    if (!m_selected)
        return;
    // Cards in a group lie straight, so a random angle is chosen only outside one. OnSwipeRelease
    // clears the group flag beforehand for this reason.
    const float angle = m_grouped ? 0.0f : RandomTilt();
    if (m_tilt && m_rootNode != nullptr)
    {
        if (time > 0.02f)
            m_rootNode->runAction(kengine::RotateTo::create(time, angle));
        else
            m_rootNode->setRotation(angle);
    }
    // Goes back to the resting animation, in case SelectEffect had started the one that compares
    // the figures.
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation(m_cardType == eCardNormal ? "NormalCards" : "SpecialCards");
    Show(m_shineImage, false);
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&CCardFlowCard::ScheduledShine));
    if (m_newCard != nullptr)
    {
        m_newCard->stopAllActions();
        m_newCard->runAction(kengine::ScaleTo::create(0.3f, 1.0f));
    }
    m_selected = false;
}

void CCardFlowCard::ScheduledShine(float)
{
    ShineEffect(kShineTime);
}

void CCardFlowCard::ShineEffect(float time)
{
    // The scheduled call can arrive for a card that is no longer selected, and it ends here
    // without drawing.
    if (!m_selected || time <= 0.02f || m_shineImage == nullptr || m_rootNode == nullptr)
        return;
    const kengine::Size& size = m_rootNode->getContentSize();
    // An earlier sweep may still be running, and two moves on one image would compete for its
    // position.
    m_shineImage->stopActionByTag(kTagShine);
    m_shineImage->setVisible(true);
    m_shineImage->setOpacity(0);
    m_shineImage->runAction(kengine::FadeIn::create(time / 2));
    // The sweep begins above the left edge and ends below the right one, outside the card at both
    // ends. On a card of 200 by 300 it goes from (-60, 390) to (260, -90), fading in over the
    // first half of the time.
    m_shineImage->setPosition(kengine::Point(-0.3f * size.width, 1.3f * size.height));
    kengine::Action* sweep = kengine::EaseExponentialInOut::create(
        kengine::MoveTo::create(time, kengine::Point(1.3f * size.width, -0.3f * size.height)));
    // The tag goes on the outer eased action, since that is the one handed to the node and looked
    // for on the next call.
    sweep->setTag(kTagShine);
    m_shineImage->runAction(sweep);
}

void CCardFlowCard::OnSwipeBegin()
{
    runAction(kengine::EaseSineInOut::create(kengine::ScaleTo::create(0.2f, 0.98f)));
    // Clearing the flag first makes SelectEffect run in full even for a card that was already
    // selected, as it would otherwise return at once. Clearing the group flag lets the mark and
    // glow show as on a single card.
    m_selected = false;
    m_grouped = false;
    SelectEffect(0.2f);
}

void CCardFlowCard::OnSwipeRevert(float time)
{
    m_grouped = true;
    // After OnSwipeBegin the card is normally still selected, so this returns at once and just the
    // scale changes. It has an effect only if the card was unselected in between.
    SelectEffect(time);
    runAction(kengine::ScaleTo::create(time, 0.95f));
}

void CCardFlowCard::OnSwipeRelease(float time)
{
    // Must come before UnselectEffect, which would give a grouped card the angle 0 and not a
    // random tilt.
    m_grouped = false;
    UnselectEffect(time);
    runAction(kengine::ScaleTo::create(time, 0.95f));
}

void CCardFlowCard::HightlightSkill(int skill)
{
    // The skill indexes arrays of three, so a number outside 0 to 2 is ignored.
    if (skill < 0 || skill > 2)
        return;
    if (m_values[skill] != nullptr)
        m_values[skill]->runAction(HighlightPulse(2.0f));
    if (m_icons[skill] != nullptr)
        m_icons[skill]->runAction(HighlightPulse(1.5f));
}

void CCardFlowCard::HightlightPerk()
{
    if (GetCCBAnimationMgr() != nullptr)
        RunAnimation("perksAnim");
}

// Compares the level still on display with the one in the card's data to find what was gained. It
// therefore has to run before the level display is brought up to date, or the two would be equal
// and nothing would move. Each skill point adds 1.2 seconds, so a gain of 2 takes 2.4.
void CCardFlowCard::UpdateXp()
{
    if (m_card == nullptr || m_card->GetCardData() == nullptr || m_cardLevel == nullptr)
        return;
    int skillInc = 0;
    int maxInc = 0;
    CCardLevelsDef::CalcSkillInc(m_cardLevel->GetLevelNumber(), m_card->GetCardData()->GetLevel(), skillInc, maxInc);
    if (skillInc > 0 || maxInc > 0)
        AnimateSkillsLevelUp(skillInc, maxInc, static_cast<float>(skillInc) * 1.2f);
}

void CCardFlowCard::AnimateSkillsLevelUp(int skillInc, int maxInc, float time)
{
    m_levelUpElapsed = 0.0f;
    // The count lasts as long as the growing part of LevelUpPulse. For 2.4 seconds it starts at
    // 0.48 and ends at 1.68, just when the labels are at their largest.
    m_levelUpDuration = time / 2;
    std::vector<kengine::Node*> targets = {m_potential, m_cardLevel, m_numPerk};
    for (int i = 0; i < 3; ++i)
    {
        targets.push_back(m_values[i]);
        targets.push_back(m_maxValues[i]);
    }
    for (kengine::Node* node : targets)
        if (node != nullptr)
            node->runAction(LevelUpPulse(time));
    // The old figures have to be in place before the count starts, since the delay below would
    // otherwise show the final ones first.
    UpdateSkillsPreLevelUp(skillInc, maxInc);
    scheduleOnce(
        [this](float) {
            m_levelUpRunning = true;
            scheduleUpdate();
        },
        "levelUpStart", time * 0.2f);
}

void CCardFlowCard::UpdateSkillsPreLevelUp(int skillInc, int maxInc)
{
    m_levelUpSkillInc = skillInc;
    m_levelUpMaxInc = maxInc;
    // The card's data already holds the new figures, so the old ones are found by taking the gain
    // away. The experience below goes back by the last gain in the same way.
    UpdateSkillsWithVariation(-skillInc, -maxInc);
    if (m_cardLevel != nullptr && m_card != nullptr && m_card->GetCardData() != nullptr)
        m_cardLevel->UpdateXp(m_card->GetCardData()->GetExperience() - m_card->GetCardData()->GetLastXPGain());
}

// Shows the stored figures shifted by the given amounts, so 0 and 0 give the final state. It uses
// skills and quality without penalty, whatever UpdateCardStatus showed before.
void CCardFlowCard::UpdateSkillsWithVariation(int skillVar, int maxVar)
{
    if (m_card == nullptr || m_card->GetCardData() == nullptr)
        return;
    const CCardData* data = m_card->GetCardData();
    for (int i = 0; i < 3; ++i)
    {
        SetLabel(m_values[i], Number(data->GetSkill(i) + skillVar));
        SetLabel(m_maxValues[i], "/" + Number(data->GetMaxSkill(i) + maxVar));
    }
    // The quality moves by three times the change because all three skills move together: with -2
    // on each skill, it is shown 6 lower.
    SetLabel(m_potential, Number(m_card->GetQuality(false) + 3 * skillVar));
    if (m_numPerk != nullptr)
        m_numPerk->setString("+" + Number(PerkPoints() + skillVar));
}

void CCardFlowCard::update(float dt)
{
    // A call that arrives with no count running switches itself off again.
    if (!m_levelUpRunning)
    {
        unscheduleUpdate();
        return;
    }
    const CCardData* data = m_card != nullptr ? m_card->GetCardData() : nullptr;
    // The card can have been taken away during the count. With no data left there is nothing to
    // show, so the count is given up.
    if (data == nullptr)
    {
        m_levelUpRunning = false;
        unscheduleUpdate();
        return;
    }
    m_levelUpElapsed += dt;
    // The last step writes the stored figures themselves, so no rounding remains. A duration of 0
    // also ends here, before the division below.
    if (m_levelUpElapsed >= m_levelUpDuration)
    {
        UpdateSkillsWithVariation(0, 0);
        if (m_cardLevel != nullptr)
            m_cardLevel->UpdateXp(data->GetExperience());
        m_levelUpRunning = false;
        unscheduleUpdate();
        return;
    }
    const float x = m_levelUpDuration > 0.0f ? m_levelUpElapsed / m_levelUpDuration : 1.0f;
    // The cast cuts off fractions, so a number rises only when a whole point has been reached.
    // Halfway through a gain of 3, 1.5 becomes 1 and the labels show the final value minus 2.
    UpdateSkillsWithVariation(static_cast<int>(x * static_cast<float>(m_levelUpSkillInc)) - m_levelUpSkillInc,
                              static_cast<int>(x * static_cast<float>(m_levelUpMaxInc)) - m_levelUpMaxInc);
    // The experience counts down what is still missing: a quarter of the way through a gain of
    // 100, it is shown 75 below the final amount.
    if (m_cardLevel != nullptr)
        m_cardLevel->UpdateXp(data->GetExperience() -
                              static_cast<int>((1.0f - x) * static_cast<float>(data->GetLastXPGain())));
}

void CCardFlowCard::OnNameChanged(const CCardData* data)
{
    // The event concerns whichever card was renamed, so the data pointers are compared and only a
    // view of that same card writes its name again.
    if (data != nullptr && m_card != nullptr && m_card->GetCardData() == data)
        UpdateName();
}

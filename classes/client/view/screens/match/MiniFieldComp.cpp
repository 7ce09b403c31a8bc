/*
 * Draws two small match pictures from kengine nodes. The pitch turns a formation's positions into
 * coloured dots; Init and SetFormation both drop the old dots, store the formation and draw again.
 * The player icon builds a face and a shirt from a card and its owner, then blackens them when the
 * card has no definition, or fades them in from black on a reveal. Both classes keep plain
 * pointers to nodes held by their parents, so clearing removes the nodes and resets the pointers
 * together.
 */
#include "view/screens/match/MiniFieldComp.h"

#include "content/CardDefs.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "system/FaceGenerationMgr.h"
#include "system/Utils.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/cards/CardShirt.h"
#include "view/screens/match/MatchIcons.h"

#include "kengine/IntervalActions.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <string>

namespace
{
constexpr float kRevealTime = 0.5f;

// Colours a drawing, at once or over the duration: the node itself when it takes a colour, and
// every sprite below it (a drawn face or kit is a plain node of sprites).
void Paint(kengine::Node* node, const kengine::Color3B& colour, int opacity, float duration)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
    {
        if (duration == 0.0f)
        {
            rgba->setColor(colour);
            rgba->setOpacity(static_cast<kengine::GLubyte>(opacity));
        }
        else
            node->runAction(kengine::Spawn::create(kengine::TintTo::create(duration, colour.r, colour.g, colour.b),
                                                   kengine::FadeTo::create(duration, static_cast<kengine::GLubyte>(opacity)),
                                                   nullptr));
    }
    Utils::ApplyNodeColorAndOpacity(node, colour, opacity, duration);
}
} // namespace

// --- Formation pitch ---

CMiniFieldComp::~CMiniFieldComp()
{
    End();
}

bool CMiniFieldComp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TMFCInitInfo*>(&info);
    _RemoveDots();
    m_formation = record != nullptr ? record->formation : nullptr;
    DrawTeam();
    return true;
}

void CMiniFieldComp::End()
{
    _RemoveDots();
    m_formation = nullptr;
    CBaseCCBLayer::End();
}

void CMiniFieldComp::_RemoveDots()
{
    for (kengine::Sprite* dot : m_dots)
        dot->removeFromParentAndCleanup(true);
    m_dots.clear();
}

void CMiniFieldComp::SetFormation(const CFormationDef* formation)
{
    _RemoveDots();
    m_formation = formation;
    DrawTeam();
}

// Adds dots without removing earlier ones, so its callers here run _RemoveDots first; a second
// call alone would stack a new set on the old.
void CMiniFieldComp::DrawTeam()
{
    if (m_formation == nullptr)
        return;
    const kengine::Size size = getContentSize();
    const std::vector<kengine::Point>& positions = m_formation->GetPositions();
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        kengine::Sprite* dot = matchicons::SpriteOrHolder(PLAYER_SPRITE_NAME);
        // Positions are percentages of this node's own size: x = 25 on a pitch 200 wide lands at
        // 50.
        dot->setPosition(kengine::Point(size.width * positions[i].x / 100, size.height * positions[i].y / 100));
        // The index doubles as the team slot, so the order of the positions must follow ETeamSlot.
        dot->setColor(m_formation->GetColorForPosition(static_cast<CTeamDef::ETeamSlot>(i)));
        addChild(dot);
        m_dots.push_back(dot);
    }
}

// --- Player icon ---

CTeamPlayerIcon::~CTeamPlayerIcon()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CTeamPlayerIcon::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("playerImage", &CTeamPlayerIcon::m_playerImage),
        Member("shirtContainer", &CTeamPlayerIcon::m_shirtContainer),
        Member("iconBG", &CTeamPlayerIcon::m_iconBG),
        Member("iconBorder", &CTeamPlayerIcon::m_iconBorder),
    };
    return &kMembers;
}

void CTeamPlayerIcon::_Clear()
{
    // The face alone is taken out, leaving other children of m_playerImage in place. The shirt
    // container is emptied whole, because after a reveal it also holds the shade, to which no
    // field points.
    if (m_face != nullptr)
        m_face->removeFromParentAndCleanup(true);
    m_face = nullptr;
    if (m_shirtContainer != nullptr)
        m_shirtContainer->removeAllChildrenWithCleanup(true);
    m_shirt = nullptr;
    m_card = nullptr;
}

bool CTeamPlayerIcon::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    _Clear();
    const auto* record = dynamic_cast<const TIconInitInfo*>(&info);
    // Used when the record has another type: no card and no reveal, which ends as a silhouette.
    const TIconInitInfo defaults;
    const TIconInitInfo& icon = record != nullptr ? *record : defaults;
    m_card = icon.card;
    const CCardDef* def = m_card != nullptr ? m_card->GetCardDef() : nullptr;
    CFaceGenerationMgr* faces = CFaceGenerationMgr::GetFaceGenerationMgr();
    const std::string faceId = def != nullptr ? def->GetVisualID() : kUnknownFace;
    m_face = faces != nullptr ? faces->GetFace(faceId) : nullptr;
    if (m_face == nullptr)
    {
        // No generator or no such face: a holder named for the face keeps the icon's shape.
        m_face = kengine::NodeRGBA::create();
        m_face->setName("face:" + faceId);
    }
    if (m_playerImage != nullptr)
        m_playerImage->addChild(m_face);
    // A known player wears the shirt his card view gives him in his team; nobody, his club's.
    m_shirt = def != nullptr ? cardshirt::Create(*def, icon.owner, true) : cardshirt::CreateOwners(icon.owner);
    if (m_shirtContainer != nullptr)
        m_shirtContainer->addChild(m_shirt);
    // A null card and a card without a definition end here alike, so reveal has no effect for
    // them.
    if (def == nullptr)
    {
        Paint(m_face, matchicons::kBlack, 200, 0.0f);
        Paint(m_shirt, matchicons::kBlack, 200, 0.0f);
        return true;
    }
    if (icon.reveal)
    {
        // Starts from the silhouette's look, then tints to white, which gives the sprites back
        // their own colours, while the opacity rises from 200 to 255 in half a second.
        Paint(m_face, matchicons::kBlack, 200, 0.0f);
        Paint(m_face, matchicons::kWhite, 255, kRevealTime);
        // The club's shirt in black over the one worn, fading out.
        kengine::Node* shade = cardshirt::CreateOwners(icon.owner);
        Paint(shade, matchicons::kBlack, 255, 0.0f);
        if (m_shirtContainer != nullptr)
            m_shirtContainer->addChild(shade);
        // The shade was added after the shirt, so it draws above it; once faded to 0 it stays a
        // child until _Clear empties the container.
        Utils::ApplyNodeOpacity(shade, 0, kRevealTime);
    }
    return true;
}

void CTeamPlayerIcon::End()
{
    _Clear();
    CBaseCCBLayer::End();
}

#include "view/screens/match/MiniFieldComp.h"

#include "content/CardDefs.h"
#include "content/TeamDefs.h"
#include "data/CardData.h"
#include "system/FaceGenerationMgr.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/match/MatchIcons.h"

#include "kengine/IntervalActions.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"

#include <string>

namespace
{
void Paint(kengine::Node* node, const kengine::Color3B& colour, kengine::GLubyte opacity)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
    {
        rgba->setColor(colour);
        rgba->setOpacity(opacity);
    }
}

kengine::Node* ShirtNode(const std::string& shirt)
{
    kengine::Node* node = kengine::NodeRGBA::create();
    node->setName("shirt:" + shirt);
    return node;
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

void CMiniFieldComp::DrawTeam()
{
    if (m_formation == nullptr)
        return;
    const kengine::Size size = getContentSize();
    const std::vector<kengine::Point>& positions = m_formation->GetPositions();
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        kengine::Sprite* dot = matchicons::SpriteOrHolder(PLAYER_SPRITE_NAME);
        dot->setPosition(kengine::Point(size.width * positions[i].x / 100, size.height * positions[i].y / 100));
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
    const TIconInitInfo defaults;
    const TIconInitInfo& icon = record != nullptr ? *record : defaults;
    m_card = icon.card;
    const CCardDef* def = m_card != nullptr ? m_card->GetCardDef() : nullptr;
    const std::string profileShirt = "profile:" + std::to_string(icon.owner.shirt.itemId);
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
    // A card without a shirt of its own plays in its owner's.
    m_shirt = ShirtNode(def != nullptr && !def->GetShirtId().empty() ? def->GetShirtId() : profileShirt);
    if (m_shirtContainer != nullptr)
        m_shirtContainer->addChild(m_shirt);
    if (def == nullptr)
    {
        Paint(m_face, matchicons::kBlack, 200);
        Paint(m_shirt, matchicons::kBlack, 200);
        return true;
    }
    if (icon.reveal)
    {
        Paint(m_face, matchicons::kBlack, 200);
        m_face->runAction(kengine::Spawn::create(kengine::TintTo::create(0.5f, 255, 255, 255),
                                                 kengine::FadeTo::create(0.5f, 255), nullptr));
        kengine::Node* shade = ShirtNode(profileShirt);
        Paint(shade, matchicons::kBlack, 255);
        if (m_shirtContainer != nullptr)
            m_shirtContainer->addChild(shade);
        shade->runAction(kengine::FadeTo::create(0.5f, 0));
    }
    return true;
}

void CTeamPlayerIcon::End()
{
    _Clear();
    CBaseCCBLayer::End();
}

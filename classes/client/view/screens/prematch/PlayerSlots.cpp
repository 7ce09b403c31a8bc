#include "view/screens/prematch/PlayerSlots.h"

#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"

#include "content/CardDefs.h"
#include "data/CardData.h"
#include "system/Utils.h"

#include "kengine/Sprite.h"

#include <cstdio>

using layoutmembers::Bind;
using layoutmembers::Is;

namespace
{
const char* const kCategorySprites[CPlayerSlotBase::kCategoryCount] = {"estandar", "bronce", "plata", "oro",
                                                                       "diamante"};
} // namespace

std::string CPlayerSlotBase::FormatData(const char* positionLabel, int quality)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d", quality);
    return std::string(positionLabel != nullptr ? positionLabel : "") + (quality <= 9 ? "  " : " ") + number;
}

std::string CPlayerSlotBase::ShownName(const CCardData& card)
{
    const std::string full = card.GetFullName();
    if (Utils::CountCodePoints(full) > static_cast<std::size_t>(kMaxFullNameLength))
        return card.GetCompactName();
    return full;
}

bool CPlayerSlotBase::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    for (int i = 0; i < kCategoryCount; ++i)
        if (Is(name, kCategorySprites[i]))
            return Bind(m_categories[i], node);
    if (Is(name, "nombre_lbl"))
        return Bind(m_name, node);
    if (Is(name, "datos_lbl"))
        return Bind(m_data, node);
    return false;
}

kengine::Sprite* CPlayerSlotBase::GetCategorySprite(int category) const
{
    return category >= 0 && category < kCategoryCount ? m_categories[category] : nullptr;
}

void CPlayerSlotBase::InitFromCard(const CCardData* card)
{
    m_card = card;
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    for (kengine::Sprite* sprite : m_categories)
        if (sprite != nullptr)
            sprite->setVisible(false);
    if (def != nullptr)
        if (kengine::Sprite* shown = GetCategorySprite(def->GetCategory()))
            shown->setVisible(true);
    if (m_name != nullptr)
        m_name->setString(card != nullptr ? ShownName(*card) : std::string());
    if (m_data == nullptr)
        return;
    if (card == nullptr || def == nullptr)
    {
        m_data->setString("");
        return;
    }
    m_data->setString(FormatData(CCardDef::GetPositionLbl(def->GetType()), card->GetQuality()));
    switch (def->GetType())
    {
    case 0:
        m_data->setColor(Utils::GetWhiteLightColor());
        break;
    case 1:
        m_data->setColor(Utils::GetGreenLightColor());
        break;
    case 2:
        m_data->setColor(Utils::GetYellowLightColor());
        break;
    case 3:
        m_data->setColor(Utils::GetRedLightColor());
        break;
    default:
        break;
    }
}

// --- The player's row ---

CPlayerSlotL::~CPlayerSlotL()
{
    End();
}

bool CPlayerSlotL::onAssignCCBMemberVariable(kengine::Object* target, const char* name, kengine::Node* node)
{
    if (Is(name, "asociacionIcon"))
        return Bind(m_assocIcon, node);
    return CPlayerSlotBase::onAssignCCBMemberVariable(target, name, node);
}

bool CPlayerSlotL::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPSInitInfo*>(&info);
    InitFromCard(record != nullptr ? record->card : nullptr);
    if (m_assocIcon != nullptr)
        m_assocIcon->setVisible(record != nullptr && record->association);
    return true;
}

void CPlayerSlotL::HireAssocPlayer(CCardData* card)
{
    InitFromCard(card);
    if (m_assocIcon != nullptr)
        m_assocIcon->setVisible(true);
}

void CPlayerSlotL::End()
{
    if (!IsInitialised())
        return;
    ClearCard();
    CBaseCCBLayer::End();
}

// --- The rival's row ---

CPlayerSlotR::~CPlayerSlotR()
{
    End();
}

bool CPlayerSlotR::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPSInitInfo*>(&info);
    InitFromCard(record != nullptr ? record->card : nullptr);
    return true;
}

void CPlayerSlotR::End()
{
    if (!IsInitialised())
        return;
    ClearCard();
    CBaseCCBLayer::End();
}

/*
 * Fills one line-up row from a card. Both rows take the same path: Init runs the base layer's
 * Init, reads the card from its record and hands it to InitFromCard, which sets the category
 * sprite, the name and the data text. A row keeps the card as a plain pointer that it does not own
 * and drops it in End. The player's row also has an association icon, set by Init and again when a
 * borrowed card is hired.
 */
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
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char number[16];
    std::snprintf(number, sizeof(number), "%d", quality);
    return std::string(positionLabel != nullptr ? positionLabel : "") + (quality <= 9 ? "  " : " ") + number;
}

std::string CPlayerSlotBase::ShownName(const CCardData& card)
{
    const std::string full = card.GetFullName();
    // Counts code points and not bytes, so an accented letter in UTF-8 counts once. A name of
    // exactly 20 stays full.
    if (Utils::CountCodePoints(full) > static_cast<std::size_t>(kMaxFullNameLength))
        return card.GetCompactName();
    return full;
}

const CBaseCCBLayer::TMemberTable* CPlayerSlotBase::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("nombre_lbl", &CPlayerSlotBase::m_name),
            Member("datos_lbl", &CPlayerSlotBase::m_data),
        };
        for (std::size_t i = 0; i < kCategoryCount; ++i)
            members.push_back(Member(kCategorySprites[i], &CPlayerSlotBase::m_categories, i));
        return members;
    }();
    return &kMembers;
}

kengine::Sprite* CPlayerSlotBase::GetCategorySprite(int category) const
{
    return category >= 0 && category < kCategoryCount ? m_categories[category] : nullptr;
}

void CPlayerSlotBase::InitFromCard(const CCardData* card)
{
    m_card = card;
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    // A filled row can be filled again, as HireAssocPlayer does, so all sprites are hidden first;
    // otherwise the old card's category would stay visible beside the new one. A category out of
    // range then leaves them all hidden.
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

const CBaseCCBLayer::TMemberTable* CPlayerSlotL::GetMemberTable() const
{
    static const TMemberTable kMembers = [this]
    {
        // Naming the base class calls its version directly. A plain virtual call would come back
        // into this function while kMembers is still being built.
        TMemberTable members = *CPlayerSlotBase::GetMemberTable();
        members.push_back(Member("asociacionIcon", &CPlayerSlotL::m_assocIcon));
        return members;
    }();
    return &kMembers;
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
    // The destructor calls End as well, so a row that has already ended must return here.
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

// The kick-off screen's line-up rows: one card of the player's line-up ("playerSlotL", with the
// association icon of a borrowed card) and one of the rival's, mirrored ("playerSlotR"). Each shows
// the card's category frame, its name (compact past 20 code points) and "position quality" with
// the numbers lined up, coloured by position.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include <string>

namespace kengine
{
class Sprite;
}
class CCardData;
class CShadowLabel;

// What both rows share: the five category sprites and the two labels.
class CPlayerSlotBase : public CBaseCCBLayer
{
public:
    static constexpr int kCategoryCount = 5;
    // Longer full names (in code points) are shown compact.
    static constexpr int kMaxFullNameLength = 20;

    // "DF  7", "DF 12": two spaces before a one-digit quality.
    static std::string FormatData(const char* positionLabel, int quality);
    // The full name, or the compact one when the full name is longer than 20 code points.
    static std::string ShownName(const CCardData& card);

    const TMemberTable* GetMemberTable() const override;

    // Shows the card's category sprite, its name and its data; null hides them all.
    void InitFromCard(const CCardData* card);

    kengine::Sprite* GetCategorySprite(int category) const;
    CShadowLabel* GetNameLabel() const { return m_name; }
    CShadowLabel* GetDataLabel() const { return m_data; }
    const CCardData* GetCard() const { return m_card; }

protected:
    void ClearCard() { m_card = nullptr; }

private:
    kengine::Sprite* m_categories[kCategoryCount] = {};
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_data = nullptr;
    const CCardData* m_card = nullptr;
};

class CPlayerSlotL : public CPlayerSlotBase
{
public:
    static constexpr const char* kCCBClassName = "playerSlotL";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoAlineacionSlot.ccbi";

    class TPSInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TPSInitInfo() = default;
        TPSInitInfo(CCardData* card, bool association) : card(card), association(association) {}
        CCardData* card = nullptr;
        // A card borrowed from an association member.
        bool association = false;
    };

    ~CPlayerSlotL() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Shows the borrowed card with the association icon.
    void HireAssocPlayer(CCardData* card);

    kengine::Sprite* GetAssociationIcon() const { return m_assocIcon; }

private:
    kengine::Sprite* m_assocIcon = nullptr;
};

class CPlayerSlotR : public CPlayerSlotBase
{
public:
    static constexpr const char* kCCBClassName = "playerSlotR";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoAlineacionInvertidoSlot.ccbi";

    class TPSInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TPSInitInfo() = default;
        explicit TPSInitInfo(CCardData* card) : card(card) {}
        CCardData* card = nullptr;
    };

    ~CPlayerSlotR() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};

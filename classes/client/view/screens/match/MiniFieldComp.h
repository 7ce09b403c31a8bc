// Small match pictures: the formation pitch of coloured dots ("miniField") and a player's face
// in his shirt ("teamPlayerIcon"), a black silhouette when the player is not known yet.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "data/ProfileInfo.h"

#include <vector>

namespace kengine
{
class Sprite;
}
class CCardData;
class CFormationDef;

class CMiniFieldComp : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "miniField";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/fieldAlignComp.ccbi";
    static constexpr const char* PLAYER_SPRITE_NAME = "GrpEsp_TacticSoccerfieldchipgk@2x.png";

    class TMFCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TMFCInitInfo(const CFormationDef* formation = nullptr) : formation(formation) {}
        const CFormationDef* formation = nullptr;
    };

    ~CMiniFieldComp() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void SetFormation(const CFormationDef* formation);
    void DrawTeam();

    const CFormationDef* GetFormation() const { return m_formation; }
    const std::vector<kengine::Sprite*>& GetDots() const { return m_dots; }

private:
    void _RemoveDots();

    const CFormationDef* m_formation = nullptr;
    std::vector<kengine::Sprite*> m_dots;
};

class CTeamPlayerIcon : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "teamPlayerIcon";
    static constexpr const char* kCCBFile = "common/resources/layout/game/components/gamePlayerIcon.ccbi";
    // The face of nobody: the silhouette's.
    static constexpr const char* kUnknownFace = "0-0-0-0-0-0";

    class TIconInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TIconInitInfo() = default;
        TIconInitInfo(const Profile::TProfileInfo& owner, const CCardData* card, bool reveal)
            : owner(owner), card(card), reveal(reveal)
        {
        }
        // The player's club, whose shirt a field player (and a silhouette) wears.
        Profile::TProfileInfo owner;
        const CCardData* card = nullptr;
        bool reveal = false;
    };

    ~CTeamPlayerIcon() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    kengine::Node* GetFace() const { return m_face; }
    // The shirt worn, drawn and named as the card views' (`cardshirt`): a field player's is his
    // owner's ("shirt:profile:<item>"), a goalkeeper's his card's kit ("shirt:<kit text>").
    kengine::Node* GetShirt() const { return m_shirt; }
    const CCardData* GetCard() const { return m_card; }

private:
    void _Clear();

    kengine::Node* m_playerImage = nullptr;
    kengine::Node* m_shirtContainer = nullptr;
    kengine::Sprite* m_iconBG = nullptr;
    kengine::Sprite* m_iconBorder = nullptr;
    kengine::Node* m_face = nullptr;
    kengine::Node* m_shirt = nullptr;
    const CCardData* m_card = nullptr;
};

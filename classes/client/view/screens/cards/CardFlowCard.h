// The view of one player card ("cardflowcard"): an owned card or a bare definition drawn with
// the frame of its category and kind, face, shirt, flag, name, position, quality, skills and
// maxima, level badge, modifiers or perk, the duplicates and new marks and the injury veil; it
// plays the selection, shine, swipe and level-up animations. Views are pooled: Init resets
// everything a previous card left.
#pragma once

#include "data/ProfileInfo.h"
#include "system/core/VexaEvent.h"
#include "view/gui/BaseCCBLayer.h"

#include <string>

namespace kengine
{
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace kengine
class CCard;
class CCardData;
class CCardDef;
class CCardFlow;
class CCardLevel;
class CShadowLabel;

class CCardFlowCard : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardflowcard";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardComponent.ccbi";
    // Categories are numbered 0 to 4. The count sizes the second dimension of m_frames, and
    // CCardFlowColours::Add has a case for the same five numbers, so a new category needs a change
    // in both places.
    static constexpr int kNumCategories = 5;
    static constexpr float kShineInterval = 7.0f;
    static constexpr float kShineTime = 1.65f;
    static constexpr float kMaxTilt = 4.0f;

    enum ECardType
    {
        // Minus one is not a valid array index, so rule it out before using m_cardType to index
        // anything such as the three-row m_frames. A view holds this value from construction until
        // a type is assigned.
        eCardNone = -1,
        eCardNormal = 0,
        eCardSpecial = 1,
        eCardPerk = 2
    };

    // Settings for one Init call. CCardFlowList::CreateCardView, for example, fills in the
    // profile, card, carousel, tilt, marks, value options, highlighted perk and disabled state,
    // and leaves cardDef, shine, bigQuality, hidden and refreshNow at the defaults below.
    class TCFCInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        Profile::TProfileInfo ownerProfile;
        CCard* card = nullptr;
        const CCardDef* cardDef = nullptr;
        bool tilt = false;
        bool hideNewMark = false;
        bool hideDuplicatesMark = true;
        bool shine = true;
        bool bigQuality = false;
        bool hidden = false;
        bool effectiveValues = false;
        bool hideMaxValues = false;
        bool noPenaltyDisplay = false;
        int highlightedPerk = -1;
        bool disabled = false;
        CCardFlow* ownerCarousel = nullptr;
        bool refreshNow = false;
    };

    ~CCardFlowCard() override;

    // The parameter has the base info type while the card settings are fields of TCFCInitInfo, so
    // pass a TCFCInitInfo. CCardFlowList gets its views from CBaseCCBLayer::CreateAndInit and
    // hands them back with ReleaseCCBLayer instead of delete.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void update(float dt) override;
    void PreInitialize(const char* className) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    static int SelectCardType(const CCardDef* def);

    void SetCard(CCard* card, bool deferred);
    void SetCardDef(const CCardDef* def, bool deferred);
    // Re-reads the card after its data changed; null keeps the bound card.
    void RefreshCard(CCard* card);
    void SetDisabled(bool disabled);
    void SetGrouped(bool grouped);
    void SetHiddenMode(bool hidden, bool hideStats);
    void ShowVisualCardLevel(bool show);

    void SelectEffect(float time);
    void UnselectEffect(float time);
    void ShineEffect(float time);
    void OnSwipeBegin();
    void OnSwipeRevert(float time);
    void OnSwipeRelease(float time);
    // 0 defence, 1 control, 2 attack; others do nothing.
    void HightlightSkill(int skill);
    void HightlightPerk();

    void UpdateXp();
    void AnimateSkillsLevelUp(int skillInc, int maxInc, float time);
    void UpdateSkillsPreLevelUp(int skillInc, int maxInc);
    void UpdateSkillsWithVariation(int skillVar, int maxVar);
    void OnNameChanged(const CCardData* data);

    // Null until a card is bound, so callers have to allow for it. CCardFlowList::OnCardSwiped
    // passes the result to a helper that counts a null card as category 0.
    CCard* GetCard() const { return m_card; }
    const CCardDef* GetCardDef() const { return m_cardDef; }
    // Compares with the ECardType values, eCardNone (-1) included. CCard::GetCardType, which
    // CCardFlowList::PassesFilter matches against a filter number, is a separate method on a
    // different scale, so the two results must not be mixed.
    int GetCardType() const { return m_cardType; }
    bool IsSelected() const { return m_selected; }
    bool IsGrouped() const { return m_grouped; }
    bool IsDisabled() const { return m_disabled; }
    bool IsHidden() const { return m_hidden; }
    bool IsLevelUpRunning() const { return m_levelUpRunning; }
    float GetLevelUpDuration() const { return m_levelUpDuration; }
    CCardLevel* GetCardLevel() const { return m_cardLevel; }
    kengine::Node* GetRootNode() const { return m_rootNode; }
    // The generated background, face and flag (null before the look is built).
    kengine::Sprite* GetBackground() const { return m_background; }
    kengine::Node* GetShirt() const { return m_shirt; }
    kengine::Node* GetFace() const { return m_face; }
    kengine::Sprite* GetFlag() const { return m_flag; }
    kengine::Node* GetMember(const std::string& name) const;

    // The frame a kind shows for a category: "standardBase" family members by kind.
    static const char* FrameName(int kind, int category);

private:
    void UpdateCard();
    void UpdateBackground();
    void UpdateShirt();
    void UpdateFace();
    void UpdateCountry();
    void UpdateShineColor();
    void UpdateName();
    void UpdateFieldPosition();
    void SelectBase(int category, bool dark);
    void UpdateModifiers();
    void UpdatePerk();
    void UpdateHiddenMode();
    void UpdateCardStatus();
    void UpdateCardMark();
    void ShowPerkBlock(bool show);
    void ShowModifierBlock(bool show);
    void ShowSkills(int skillVar, int maxVar);
    void ScheduledShine(float dt);
    void RemoveGenerated();
    kengine::Node* Frame(int kind, int category) const;
    void SetLabel(kengine::LabelTTF* label, const std::string& text);
    int Skill(int skill, bool withPenalty) const;
    int MaxSkill(int skill) const;
    int PerkPoints() const;

    // Layout members.
    kengine::Node* m_rootNode = nullptr;
    kengine::Scale9Sprite* m_shadow = nullptr;
    kengine::Node* m_faceContainer = nullptr;
    kengine::Node* m_shirtContainer = nullptr;
    kengine::Node* m_bgContainer = nullptr;
    kengine::Node* m_flagNode = nullptr;
    kengine::Node* m_nodeStandardBase = nullptr;
    // Indexed as [kind][category], the argument order of Frame and FrameName: 3 kinds by 5
    // categories make 15 pointers. The empty braces set them to null, so an entry has to be
    // checked before use.
    kengine::Node* m_frames[3][kNumCategories] = {};
    kengine::LabelTTF* m_potential = nullptr;
    CShadowLabel* m_potencialBig = nullptr;
    kengine::LabelTTF* m_potentialTop = nullptr;
    kengine::LabelTTF* m_position = nullptr;
    kengine::Sprite* m_corner = nullptr;
    kengine::Node* m_fondoPos = nullptr;
    kengine::LabelTTF* m_name = nullptr;
    kengine::LabelTTF* m_albumName = nullptr;
    // This array and the four after it have three entries, as many as the skill numbers 0 to 2
    // that HightlightSkill takes. An index of 3 would read past the end.
    kengine::LabelTTF* m_captions[3] = {};
    kengine::LabelTTF* m_values[3] = {};
    kengine::LabelTTF* m_maxValues[3] = {};
    kengine::LabelTTF* m_topValues[3] = {};
    kengine::Sprite* m_icons[3] = {};
    kengine::Scale9Sprite* m_unSelectionEffect = nullptr;
    kengine::Node* m_cardNewMark = nullptr;
    kengine::Sprite* m_markImage = nullptr;
    CShadowLabel* m_cardNewLabel = nullptr;
    kengine::Node* m_newCard = nullptr;
    kengine::Node* m_textNewCard = nullptr;
    kengine::Node* m_shineScissor = nullptr;
    kengine::Sprite* m_shineImage = nullptr;
    kengine::Node* m_injuredEffect = nullptr;
    kengine::Node* m_albumNode = nullptr;
    kengine::Node* m_statsNode = nullptr;
    kengine::Node* m_characterNode = nullptr;
    kengine::Node* m_specialCardNode = nullptr;
    kengine::LabelTTF* m_powerupPositive = nullptr;
    kengine::LabelTTF* m_powerupNegative = nullptr;
    kengine::Node* m_negativeBacking = nullptr;
    kengine::Node* m_neutralBacking = nullptr;
    kengine::Node* m_positiveIcons[4] = {};
    kengine::Node* m_negativeIcons[4] = {};
    kengine::Node* m_glowBlueSP = nullptr;
    kengine::Node* m_glowPerk = nullptr;
    kengine::Node* m_frameBorde = nullptr;
    kengine::Node* m_perkCardNode = nullptr;
    kengine::Node* m_containerIconPerk = nullptr;
    CShadowLabel* m_numPerk = nullptr;
    CCardLevel* m_cardLevel = nullptr;

    // Generated nodes.
    kengine::Sprite* m_background = nullptr;
    kengine::Node* m_shirt = nullptr;
    kengine::Node* m_face = nullptr;
    kengine::Sprite* m_flag = nullptr;
    kengine::Sprite* m_perkIcon = nullptr;

    kengine::Node* m_attachedLayer = nullptr;
    // A raw pointer that GetCard returns unchanged. The card must outlive its binding to this
    // view, so rebind or release the views that show a card before deleting it.
    CCard* m_card = nullptr;
    const CCardDef* m_cardDef = nullptr;
    int m_cardType = eCardNone;
    // Held by value, so it does not depend on the info object, which CreateCardView builds as a
    // local variable and loses on return.
    Profile::TProfileInfo m_ownerProfile;
    CCardFlow* m_ownerCarousel = nullptr;
    // From here to m_disabled the starting values repeat the defaults of TCFCInitInfo, apart from
    // m_hideStatsHidden, which has no field there. Change a default in both places to keep them in
    // step.
    bool m_tilt = false;
    bool m_hideNewMark = false;
    bool m_hideDuplicatesMark = true;
    bool m_shine = true;
    bool m_bigQuality = false;
    bool m_hidden = false;
    bool m_hideStatsHidden = false;
    bool m_effectiveValues = false;
    bool m_hideMaxValues = false;
    bool m_noPenaltyDisplay = false;
    int m_highlightedPerk = -1;
    bool m_disabled = false;
    // This flag, m_grouped, m_refreshPending and m_showLevel have no field in TCFCInitInfo. On a
    // reused view they keep the previous card's state unless they are set back explicitly.
    bool m_selected = false;
    bool m_grouped = false;
    bool m_refreshPending = false;
    bool m_showLevel = false;
    float m_markRestY = 0.0f;
    // Level-up presentation.
    float m_levelUpElapsed = 0.0f;
    float m_levelUpDuration = 0.0f;
    int m_levelUpSkillInc = 0;
    int m_levelUpMaxInc = 0;
    bool m_levelUpRunning = false;

    static constexpr int kNameChangedLink = 1;
};

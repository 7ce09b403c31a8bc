// The trophy cabinet ("trophiesLayer"): every trophy (achievements of category -1) on four
// shelves of three places under the club's shield, with a tooltip for the touched one. It browses
// (from the own profile) or picks the trophy of one of the club's three profile places (from the
// look page's trophies row, `CThrophyCustomizeSlot`, and its `CProfileTrophy` nodes).
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>

class CAchievementDef;
class CGamePlayerData;
class CHeaderCompBack;
class CProfileTrophy;
class CShadowLabel;
class CTrophiesLayer;
class CVexaLatentObject;

namespace kengine
{
class Sprite;
class Scale9Sprite;
} // namespace kengine

namespace trophies
{
constexpr int kShelves = 4;
constexpr int kPlaces = 3;
// The shelf (3 - ord mod 4) and place (ord / 4) of a trophy's "ord"; false outside 0 to 11.
bool PlaceOf(int ord, int& shelf, int& place);
// The trophy is won: the achievement data holds it as completed.
bool IsWon(const CAchievementDef* def);
// The trophy named by a profile's trophy id; null for -1 and ids that name no trophy.
const CAchievementDef* TrophyOf(int id);
} // namespace trophies

class CTrophyTooltip : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "trophylTooltip";
    static constexpr const char* kCCBFile = "common/resources/layout/trofeos/tooltip.ccbi";

    class TTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string text;
        int current = 0;
        int required = 0;
        kengine::Point position;
        bool showProgress = false;
    };

    ~CTrophyTooltip() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    bool ccTouchBegan(kengine::Touch*, kengine::Event*) override { return false; }
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    std::string GetTitle() const;
    std::string GetText() const;
    // Shown only with the progress flag and a current amount above 0.
    bool IsBarShown() const;
    float GetBarWidth() const;

private:
    kengine::Node* m_tooltip = nullptr;
    kengine::Scale9Sprite* m_base = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    kengine::Scale9Sprite* m_bar = nullptr;
    CShadowLabel* m_barText = nullptr;
    float m_barFullWidth = -1.0f;
};

class CTrophySlot : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "trophieSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/trofeos/trofeosSlot.ccbi";

    class TTSlotInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int position = -1;
        CTrophiesLayer* screen = nullptr;
    };

    ~CTrophySlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void SetTrophy(int place, const CAchievementDef* def);
    // The tooltip's text for the place (empty: nothing to show); runs the pick in pick mode.
    std::string SetTrophyToPlayer(int place);
    void SelectTrophy(int place);
    void OnTrophySelected(CVexaLatentObject* result);

    const CAchievementDef* GetTrophy(int place) const { return Valid(place) ? m_places[place].def : nullptr; }
    bool IsCompleted(int place) const { return Valid(place) && m_places[place].completed; }
    bool IsSelected(int place) const { return Valid(place) && m_places[place].selected; }
    bool IsGlowing(int place) const;
    kengine::Node* GetTrophyNode(int place) const { return Valid(place) ? m_places[place].node : nullptr; }

private:
    struct SPlace
    {
        kengine::Node* node = nullptr;
        kengine::Node* reflection = nullptr;
        kengine::Sprite* glow = nullptr;
        const CAchievementDef* def = nullptr;
        bool completed = false;
        bool selected = false;
    };
    static bool Valid(int place) { return place >= 0 && place < trophies::kPlaces; }
    void OnTrophy1(kengine::Object*, unsigned int) { SelectTrophy(0); }
    void OnTrophy2(kengine::Object*, unsigned int) { SelectTrophy(1); }
    void OnTrophy3(kengine::Object*, unsigned int) { SelectTrophy(2); }

    SPlace m_places[trophies::kPlaces];
    int m_position = -1;
    CTrophiesLayer* m_screen = nullptr;
};

class CTrophiesLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "trophiesLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/trofeos/trofeos.ccbi";

    class TLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // -1 browses; 0, 1 or 2 picks the trophy of that profile place.
        int position = -1;
    };

    // Pushes the cabinet on the city scene in pick mode for that profile place.
    static CTrophiesLayer* OpenTrophiesToPick(int position);

    ~CTrophiesLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void Updateshield(const CGamePlayerData* player);
    void ShowTooltip(const CTrophyTooltip::TTInitInfo& info);
    void RemoveTooltip();
    void OnBack(CHeaderCompBack*);

    bool IsPicking() const { return m_position >= 0; }
    int GetPosition() const { return m_position; }
    CTrophySlot* GetShelf(int index) const { return index >= 0 && index < trophies::kShelves ? m_shelves[index] : nullptr; }
    CTrophyTooltip* GetTooltip() const { return m_tooltip; }
    const std::string& GetTitleText() const { return m_titleText; }
    kengine::Node* GetShieldHolder() const { return m_shield; }

private:
    void PlaceTrophies();

    int m_position = -1;
    CTrophySlot* m_shelves[trophies::kShelves] = {nullptr, nullptr, nullptr, nullptr};
    kengine::Node* m_shield = nullptr;
    CHeaderCompBack* m_back = nullptr;
    CTrophyTooltip* m_tooltip = nullptr;
    std::string m_titleText;
};

// One of the club's three profile trophies: the trophy's picture or the empty place.
class CProfileTrophy : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "ProfileTrophy";
    static constexpr const char* kCCBFile = "common/resources/layout/trofeos/trofeosPersonalizacion.ccbi";

    class TPTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int position = 0;
        const CAchievementDef* def = nullptr;
        bool touchDisabled = false;
    };

    ~CProfileTrophy() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // A new trophy replaces the picture; none keeps the picture shown.
    void SetTrophy(const CAchievementDef* def);
    const CAchievementDef* GetTrophy() const { return m_def; }
    int GetPosition() const { return m_position; }
    bool IsEmptyShown() const;

private:
    const CAchievementDef* m_def = nullptr;
    int m_position = 0;
    kengine::Node* m_trophy = nullptr;
    kengine::Node* m_reflection = nullptr;
    kengine::Node* m_empty = nullptr;
    CShadowLabel* m_pick = nullptr;
};

// The look page's trophies row: the three profile trophies, each opening the picker.
class CThrophyCustomizeSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "personalizacionImagenTrofeos";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionImagenTrofeos.ccbi";
    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CThrophyCustomizeSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CProfileTrophy* GetTrophy(int index) const { return index >= 0 && index < 3 ? m_trophies[index] : nullptr; }

private:
    void OnModifiyPlayerData(const CGamePlayerData* player);

    CShadowLabel* m_caption = nullptr;
    CProfileTrophy* m_trophies[3] = {nullptr, nullptr, nullptr};
};

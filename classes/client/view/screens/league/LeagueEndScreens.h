// The popups and screens around a league day and a league's end: the match hour popup
// ("changeMatchHour") that moves the day's match to now for an hour token; the match result
// screen ("leagueResult") with both legs of the day and the match rewards, handed over by its
// finish button; the end-of-league popup ("ligaTerminada") with the final position and its
// reward; and the points popup ("puntosLiga") that counts the reward onto the player's league
// points, shows a promotion or a relegation and leaves the league.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/league/LeagueRows.h"
#include "view/screens/league/LeagueScreenRules.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CFinishInfoReward;
class CFinishInfoShields;
class CItemsButton;
class CLeagueDef;

namespace kengine
{
class ControlButton;
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace kengine

// A popup on top of the league day page. It is told which slot it was opened from and which
// pairing is meant, and it keeps both for the time between the button press and the end of its
// hiding.
class CSelectMatchHour : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "changeMatchHour";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/ligaCambioHoraPopup.ccbi";
    static const int kHourToken = 136;

    // Init receives its record through the base type, so the popup's own fields are reached by a
    // cast to this type. The club indexes start at -1 because 0 is a real club index.
    class TSHInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // A plain pointer that takes no reference by itself. The day page retains its play slot
        // and releases it when it rebuilds the day, so this pointer is good for as long as that
        // slot lives.
        CLeagueDayPlaySlot* slot = nullptr;
        int home = -1;
        int away = -1;
    };

    ~CSelectMatchHour() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnCloseHourPressed(kengine::Object* sender, unsigned int event);
    void OnPlayNowPressed(kengine::Object* sender, unsigned int event);
    // Takes a latent object, the same shape as the callback the league screen hands to Await, so
    // it can receive the outcome of an asynchronous request.
    void OnTicketsWarning(CVexaLatentObject* latent);

private:
    void Hide(bool playAfter);
    void OnHidden();
    void OnClosePopup();
    void OnPlayMatchNow();

    // The node pointers of these classes start null and are filled by layout name through the
    // member table, so they can't be used before the layout has been loaded.
    CItemsButton* m_item = nullptr;
    CCustomButton* m_close = nullptr;
    kengine::Node* m_title = nullptr;
    kengine::Node* m_text = nullptr;
    CLeagueDayPlaySlot* m_slot = nullptr;
    int m_home = -1;
    int m_away = -1;
    bool m_hiding = false;
    // OnHidden takes no argument, so the choice passed to Hide has to be stored here to reach it.
    bool m_playAfterHide = false;
};

// One line of the double result. It takes finished strings, so turning goals into text is up to
// whoever fills the record.
class CFinishLeagueResultRow : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "resultsSimple";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/estadio_resultado/resultadoSimpleLiga.ccbi";

    class TInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        bool home = true;
        std::string first;
        std::string second;
    };

    // A virtual call inside a destructor stops at the class being destroyed. This class has no End
    // of its own, so the inherited one runs here.
    ~CFinishLeagueResultRow() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    kengine::LabelTTF* m_caption = nullptr;
    kengine::LabelTTF* m_first = nullptr;
    kengine::LabelTTF* m_second = nullptr;
};

class CFinishLeagueResults : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "resultsDouble";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/estadio_resultado/resultadoDoble.ccbi";

    // Carries the score as two numbers, while the rows below take strings, so the conversion lies
    // between this record and theirs.
    class TInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int homeGoals = 0;
        int awayGoals = 0;
    };

    ~CFinishLeagueResults() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Index 0 gives the first row and 1 the second; other indexes, negative ones included, give
    // null. The rows themselves are null until the layout is bound, so the result needs a check
    // even for 0 and 1.
    CFinishLeagueResultRow* GetRow(int i) const { return i == 0 ? m_row1 : i == 1 ? m_row2 : nullptr; }

private:
    kengine::LabelTTF* m_caption = nullptr;
    CFinishLeagueResultRow* m_row1 = nullptr;
    CFinishLeagueResultRow* m_row2 = nullptr;
};

// Unlike the popups around it, this layer asks to be displayed as a screen. It also implements the
// header configurator, so the city header takes its settings from here.
class CFinishLeagueLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "leagueResult";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/ligaOficialResultadoPartido.ccbi";
    static const int kCoinsItem = 100;
    static const int kPrestigeItem = 106;
    static const int kLeaguePointsItem = 131;

    ~CFinishLeagueLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // The layout stores button handlers by name; this turns such a name into the member function
    // to call. A handler renamed in the layout has to be renamed in the implementation as well.
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnFinishPressed(kengine::Object* sender, unsigned int event);

    // These getters read values kept in members, so before Init has filled them they give 0, which
    // looks the same as a match that earned nothing.
    int GetCoins() const { return m_coins; }
    int GetLeaguePoints() const { return m_points; }
    int GetPrestige() const { return m_prestige; }
    int GetResultCode() const { return m_result; }
    bool IsFinished() const { return m_finished; }

private:
    void InitShields(int homeGoals, int awayGoals);

    kengine::LabelTTF* m_day = nullptr;
    CFinishInfoShields* m_shields = nullptr;
    CFinishLeagueResults* m_results = nullptr;
    kengine::ControlButton* m_finish = nullptr;
    CFinishInfoReward* m_rewards = nullptr;
    int m_coins = 0;
    int m_points = 0;
    int m_result = 0;
    int m_prestige = 0;
    int m_membersLost = 0;
    bool m_finished = false;
    bool m_membersShown = false;
    bool m_initialised = false;
};

class CFinishLeaguePopup : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "ligaTerminada";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/ligaTerminadaPopUp.ccbi";

    class TLPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The league screen fills this from GetPlayerPosition, and passes 0 when there is no
        // league record or the local club is not in it. As 0 is also the default, it can't be told
        // apart from a record left unfilled.
        int position = 0;
    };

    ~CFinishLeaguePopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override
    {
        // A default-constructed header configuration, where the league screen asks for a titled
        // one.
        return CHeaderCompMain::THeaderDisplayInfo();
    }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnContinuePressed(kengine::Object* sender, unsigned int event);

private:
    void InitLabels();
    void InitNodes();

    CCustomBMFontLabel* m_title = nullptr;
    kengine::LabelTTF* m_congratulation = nullptr;
    kengine::LabelTTF* m_position = nullptr;
    kengine::LabelTTF* m_positionTh = nullptr;
    kengine::LabelTTF* m_reward = nullptr;
    kengine::LabelTTF* m_reward1 = nullptr;
    kengine::LabelTTF* m_reward2 = nullptr;
    kengine::Node* m_rewardIcon = nullptr;
    kengine::Node* m_podium = nullptr;
    kengine::Node* m_middle = nullptr;
    kengine::Node* m_last = nullptr;
    kengine::Node* m_top = nullptr;
    kengine::Sprite* m_glows[3] = {nullptr, nullptr, nullptr};
    kengine::ControlButton* m_play = nullptr;
    kengine::Color3B m_colours[3];
    // The colours have no initial values in this declaration, so this flag starts false to mark
    // them as not yet read.
    bool m_coloursRead = false;
    int m_place = 0;
    int m_points = 0;
};

// The last step of a league's end. It needs per-frame updates for the counting, which is why it
// overrides onEnter, onExit and update where the other popups here do not.
class CFinishLeaguePointsPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "puntosLiga";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/ligaPuntosLigaPopUp.ccbi";
    static const int kCups = 5;

    class TFLPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int position = 0;
    };

    ~CFinishLeaguePointsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    // dt is the time since the previous frame, so progress based on it keeps its speed when the
    // frame rate changes.
    void update(float dt) override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnContinuePressed(kengine::Object* sender, unsigned int event);
    // Has the callback shape used with Await, so the popup has to be alive when the answer to
    // leaving the league arrives.
    void OnLeagueExitCB(CVexaLatentObject* latent);

    // Returns a reference into the popup, as GetBar does. It changes while the count runs and ends
    // with the popup, so copy it to keep a value.
    const leaguescreens::TPointsCount& GetCount() const { return m_count; }
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    bool HasLeagueChanged() const { return m_changed; }
    const TLeagueBarNodes& GetBar() const { return m_bar; }

private:
    void SetPoints(const CLeagueDef* def);
    void SetLabels();
    void SetSprites();
    void ClearCups();
    void UpLeague();
    void DownLeague();
    void StopEffect();

    kengine::Node* m_podium = nullptr;
    kengine::Node* m_middle = nullptr;
    kengine::Node* m_last = nullptr;
    // The initialiser lists five entries. Raising kCups leaves the extra ones null by the language
    // rules, while lowering it below five stops the build.
    kengine::Node* m_cups[kCups] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    CCustomBMFontLabel* m_title = nullptr;
    kengine::LabelTTF* m_cupLeft = nullptr;
    kengine::LabelTTF* m_cupRight = nullptr;
    kengine::LabelTTF* m_cupLeft2 = nullptr;
    kengine::LabelTTF* m_cupRight2 = nullptr;
    kengine::LabelTTF* m_min = nullptr;
    kengine::LabelTTF* m_max = nullptr;
    kengine::LabelTTF* m_points = nullptr;
    kengine::LabelTTF* m_reward = nullptr;
    kengine::LabelTTF* m_congratulation = nullptr;
    kengine::LabelTTF* m_current = nullptr;
    kengine::ControlButton* m_accept = nullptr;
    TLeagueBarNodes m_bar;

    // Points at constant data, so the popup can read the league definition but not change it
    // through this pointer.
    const CLeagueDef* m_def = nullptr;
    leaguescreens::TPointsCount m_count;
    int m_lower = 0;
    int m_upper = 0;
    bool m_changed = false;
    bool m_updating = false;
    int m_effect = -1;
    bool m_initialised = false;
};

// The rows of the league screen. Matchday tab: the player's own pairing with its play and
// change-hour buttons (CLeagueDayPlaySlot), one leg between two clubs (CLeagueDayResultSlot), a
// divider (CLeagueDayResultSeparatorSlot) and the day caption with its arrows
// (CLeagueDayTitleSlot). Classification tab: the standings (CLeagueBoardSlot of
// CLeagueBoardSlotRow), the player's results strip (CLeagueLastResultsSlot of
// CLeagueLastResultsSlotRow), section titles (CLeagueTitleSlot), the points bar
// (CLeaguePointsSlot) and the prize table (CLeaguePrizesSlot of CLeaguePrizesSlotA and B).
// Every row is pooled: Init redraws all it shows.
#pragma once

#include "data/LeagueData.h"
#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaTimeMgr.h"

#include <string>
#include <vector>

class CCustomButton;
class CGenericScrollList;
class CLeagueMainContainer;
class CProfileNode;
class CShadowLabel;
class CVexaLatentObject;

namespace kengine
{
// Pointers to these are enough here, so naming the types will do. Color3B is stored by value in
// several rows, which needs its full definition; that, Object and Node have to arrive through the
// included headers.
class ControlButton;
class LabelTTF;
class LayerGradient;
class Scale9Sprite;
class Sprite;
} // namespace kengine

// ---------------------------------------------------------------- matchday

class CLeagueDayPlaySlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    // TInitInfo passes this name to its base, so a caller picks the row by the type of info it
    // builds and writes no name by hand.
    static constexpr const char* kCCBClassName = "leagueDayPlaySlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaOficialFinJornada.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Both stay -1 until the caller assigns them, since this info has no constructor taking
        // the clubs, unlike the one of CLeagueDayResultSlot. LocalClub in the league rules also
        // answers -1 without a record, so -1 must not be used as a club index.
        int home = -1;
        int away = -1;
        // Held by value: the info carries TResult objects of its own, one for each leg, and does
        // not lean on the caller's variables staying alive until Init runs.
        CLeagueData::TResult homeResult;
        CLeagueData::TResult awayResult;
    };

    ~CLeagueDayPlaySlot() override;
    // The parameter has the base info type, so the clubs and results can be reached only through a
    // cast to this class's TInitInfo. Another row's info does not fit here.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    // A slot resting in the pool must not be ticked or answered by an old request, so both the
    // ticking and m_pending have to be over once this returns.
    void End() override;
    void Refresh() override;
    void InitButtons() override;
    void Tick() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void RefreshTime();
    void OnPlayBtnPressed(kengine::Object* sender, unsigned int event);
    void OnShowHourPressed(kengine::Object* sender, unsigned int event);
    // The match hour popup's play-now: the match moves to now, then starts.
    void PlayMatchNow();

    // Both button pointers start null, so a caller asking before the layout's nodes are bound gets
    // null.
    CCustomButton* GetPlayButton() const { return m_play; }
    CCustomButton* GetChangeButton() const { return m_change; }
    int GetHome() const { return m_home; }
    int GetAway() const { return m_away; }

private:
    // Each leg is drawn from a TResult of its own. The reference is good for the length of the
    // call, so whatever Refresh or Tick needs later has to be kept in a member.
    void InitHome(const CLeagueData::TResult& result);
    void InitBack(const CLeagueData::TResult& result);
    // The answer changes with the clock as well as with the data. Under the league rules with a
    // play time of 600 seconds, the hour can be changed at 601 left, the match played from 600
    // down to 2, and neither at 1.
    void RefreshButtons();
    void RefreshCounter();
    void SetTimeBgColor(const kengine::Color3B& colour);
    // Const, so asking changes nothing on the slot. The time may have run out since the button was
    // drawn, which is why a start needs a fresh answer and not the button's look.
    bool CanStart() const;
    void StartMatch();
    // The handler is a pointer to a member taking the latent object, the shape shared by the three
    // CB methods below, so one routine can serve the hour change, the start and the preparation.
    // m_pending has room for one request at a time.
    void Pending(CVexaLatentObject* result, void (CLeagueDayPlaySlot::*handler)(CVexaLatentObject*));
    void ChangeMatchHourCB(CVexaLatentObject* latent);
    void StartLeagueMatchCB(CVexaLatentObject* latent);
    void PrepareLeagueMatchCB(CVexaLatentObject* latent);
    void StartTicking();
    void StopTicking();

    // These raw pointers start null, and destroying the members frees no node. As the row is
    // reused, a label that Init leaves untouched goes on showing the previous pairing.
    kengine::LabelTTF* m_dayEnd = nullptr;
    kengine::LabelTTF* m_time = nullptr;
    kengine::LabelTTF* m_timeLeft = nullptr;
    kengine::LabelTTF* m_date = nullptr;
    kengine::LabelTTF* m_teamA = nullptr;
    kengine::LabelTTF* m_teamB = nullptr;
    kengine::LabelTTF* m_teamA2 = nullptr;
    kengine::LabelTTF* m_teamB2 = nullptr;
    kengine::LabelTTF* m_posA = nullptr;
    kengine::LabelTTF* m_posAth = nullptr;
    kengine::LabelTTF* m_posB = nullptr;
    kengine::LabelTTF* m_posBth = nullptr;
    CShadowLabel* m_nickA = nullptr;
    CShadowLabel* m_nickB = nullptr;
    CShadowLabel* m_nickA2 = nullptr;
    CShadowLabel* m_nickB2 = nullptr;
    kengine::LabelTTF* m_dash = nullptr;
    kengine::LabelTTF* m_dashBack = nullptr;
    kengine::LabelTTF* m_goalsAHome = nullptr;
    kengine::LabelTTF* m_goalsBHome = nullptr;
    kengine::LabelTTF* m_goalsABack = nullptr;
    kengine::LabelTTF* m_goalsBBack = nullptr;
    kengine::LabelTTF* m_backHour = nullptr;
    kengine::LabelTTF* m_backDate = nullptr;
    kengine::Node* m_backHourNode = nullptr;
    kengine::Node* m_result = nullptr;
    CCustomButton* m_play = nullptr;
    CCustomButton* m_change = nullptr;
    kengine::Sprite* m_shine = nullptr;
    kengine::Sprite* m_timeBackground = nullptr;
    CProfileNode* m_shieldA = nullptr;
    CProfileNode* m_shieldB = nullptr;
    CProfileNode* m_shieldA2 = nullptr;
    CProfileNode* m_shieldB2 = nullptr;

    int m_home = -1;
    int m_away = -1;
    // The negative start keeps an unfilled slot apart from a time stamp of 0.
    int m_matchTime = -1;
    bool m_homePlayed = false;
    bool m_ticking = false;
    // A plain pointer: the slot's destruction neither frees the latent object nor withdraws the
    // handler given with it. Null stands for nothing awaited.
    CVexaLatentObject* m_pending = nullptr;
};

class CLeagueDayResultSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "leagueDayResultSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaOficialResultados.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // In home(home) the outer name is the member and the inner one the parameter, so the
        // shared names are no clash. Inside a constructor body, home alone would mean the
        // parameter.
        TInitInfo(int home, int away) : TSlotInitInfoBase(kCCBClassName), home(home), away(away) {}
        int home = -1;
        int away = -1;
    };

    ~CLeagueDayResultSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void Refresh() override;
    void InitButtons() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    int GetHome() const { return m_home; }
    int GetAway() const { return m_away; }

private:
    void InitInfo();
    void InitResult();
    // One routine serves either club: the caller passes the index together with that side's nodes,
    // so the A and B nodes must not be mixed in one call. local is a result, handed back through
    // the reference.
    void InitSide(int club, kengine::LabelTTF* team, CShadowLabel* nick, CProfileNode* shield, bool& local);

    kengine::LabelTTF* m_teamA = nullptr;
    kengine::LabelTTF* m_teamB = nullptr;
    kengine::LabelTTF* m_goalsA = nullptr;
    kengine::LabelTTF* m_goalsB = nullptr;
    kengine::LabelTTF* m_dash = nullptr;
    CShadowLabel* m_nickA = nullptr;
    CShadowLabel* m_nickB = nullptr;
    kengine::LabelTTF* m_hour = nullptr;
    kengine::LabelTTF* m_date = nullptr;
    kengine::Node* m_hourNode = nullptr;
    CProfileNode* m_shieldA = nullptr;
    CProfileNode* m_shieldB = nullptr;
    kengine::LayerGradient* m_blue = nullptr;
    // White is a real colour too, so the value alone cannot tell whether it has been read;
    // m_colourRead does. Reading again after a row has been recoloured would take the changed
    // colour for the layout's own.
    kengine::Color3B m_teamColour{255, 255, 255};
    bool m_colourRead = false;
    int m_home = -1;
    int m_away = -1;
};

class CLeagueDayResultSeparatorSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "leagueDayResultSeparatorSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/ligaOficialResultadosNone.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // There is no data to carry; the info exists to give the base this row's class name.
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };
    // A virtual call made in a destructor does not reach a class derived from this one. As End is
    // not overridden here, the base version runs. With no nodes to fill, the row also goes without
    // an Init and a member table of its own.
    ~CLeagueDayResultSeparatorSlot() override { End(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};

class CLeagueDayTitleSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "leagueDayTitleSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaOficialTituloJornada.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Null unless the caller sets it, so a title built from a default info has no container to
        // tell about a change of day.
        CLeagueMainContainer* owner = nullptr;
        // The default here is 0 while m_day starts at 1, so GetDay answers 1 on a title whose Init
        // has not run.
        int day = 0;
        bool visible = true;
        bool classification = false;
        // 1-based.
        int lastDay = 1;
    };

    ~CLeagueDayTitleSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Takes a control's name from the layout and gives back the handler to attach.
    // OnPreviousDayPressed and OnNextDayPressed have the parameters of such a handler. A name
    // changed in the layout has to be changed in the lookup too, or the arrow stays dead.
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    // What the arrows may do depends on m_day and m_lastDay, so this has to run again when either
    // changes. At the defaults, day 1 of 1, there is no day to go to on either side.
    void RefreshButtons();
    void OnPreviousDayPressed(kengine::Object* sender, unsigned int event);
    void OnNextDayPressed(kengine::Object* sender, unsigned int event);

    int GetDay() const { return m_day; }
    kengine::ControlButton* GetPrevious() const { return m_previous; }
    kengine::ControlButton* GetNext() const { return m_next; }

private:
    void Caption();

    kengine::LabelTTF* m_caption = nullptr;
    kengine::ControlButton* m_previous = nullptr;
    kengine::ControlButton* m_next = nullptr;
    kengine::Sprite* m_previousPressed = nullptr;
    kengine::Sprite* m_nextPressed = nullptr;
    int m_day = 1;
    int m_lastDay = 1;
    bool m_classification = false;
    // A raw pointer keeps nothing alive: the container has to outlast the title's use of it, or
    // the pointer must be cleared first.
    CLeagueMainContainer* m_owner = nullptr;
};

// ---------------------------------------------------------------- classification

class CLeagueBoardSlotRow : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "leagueBoardSlotRow";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/ligaOficialTablaClasificacionPos.ccbi";
    // Sizes m_columns and bounds GetColumn, so the two cannot drift apart. Unlike the constexpr
    // names above it is not implicitly inline: binding a reference to it, as std::min does, needs
    // a definition in a source file.
    static const int kColumns = 9;

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // The default argument makes this the default constructor as well, giving row 0. explicit
        // stops a bare int from turning into an info unnoticed.
        explicit TInitInfo(int row = 0) : TSlotInitInfoBase(kCCBClassName), row(row) {}
        int row = 0;
    };

    ~CLeagueBoardSlotRow() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void Refresh() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // The board declares the same pair and holds its rows in m_rows. The rows have to move
    // together, since each keeps a shown day of its own in m_day and one left behind would stand
    // beside figures of another day.
    void MoveLeft();
    void MoveRight();

    int GetRow() const { return m_row; }
    int GetShownDay() const { return m_day; }
    // Indexes 0 to 8 give a label and -1 or 9 gives null. A valid index may give null too, while
    // the layout has not filled the array, so the result needs a check.
    kengine::LabelTTF* GetColumn(int i) const { return i >= 0 && i < kColumns ? m_columns[i] : nullptr; }

private:
    void InitIdxLabels();
    void InitTeamLabels();

    // The empty braces set the whole array to null.
    kengine::LabelTTF* m_columns[kColumns] = {};
    kengine::LabelTTF* m_same = nullptr;
    kengine::Scale9Sprite* m_blueline = nullptr;
    kengine::Scale9Sprite* m_back = nullptr;
    kengine::Scale9Sprite* m_backEnd = nullptr;
    kengine::Scale9Sprite* m_backPoints = nullptr;
    kengine::Scale9Sprite* m_backPointsEnd = nullptr;
    // Movement in the league rules answers 1, -1 or 0. A 0 needs both arrows hidden, since a
    // reused row may come back with one still showing.
    kengine::Sprite* m_up = nullptr;
    kengine::Sprite* m_down = nullptr;
    kengine::Node* m_bluelineEnd = nullptr;
    kengine::Node* m_header = nullptr;
    int m_row = 0;
    int m_day = 0;
};

class CLeagueBoardSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "leagueBoardSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/ligaOficialTablaClasificacion.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CLeagueBoardSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void Refresh() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void MoveLeft();
    void MoveRight();

    // This is a reference to the board's own vector and no copy: it follows later changes, and a
    // loop over it breaks if rows are added or removed meanwhile.
    const std::vector<CLeagueBoardSlotRow*>& GetRows() const { return m_rows; }

private:
    CGenericScrollList* m_list = nullptr;
    kengine::Scale9Sprite* m_back = nullptr;
    // Clearing the vector drops the pointers and deletes no row. They must be dropped before the
    // rows themselves go back to the pool, or MoveLeft and MoveRight would have stale pointers to
    // work on.
    std::vector<CLeagueBoardSlotRow*> m_rows;
};

class CLeagueLastResultsSlotRow : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "ligaOficialTusRes";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaOficialTusRes.ccbi";

    // This row is a layer and not a slot: the info derives from the layer's info and passes no
    // class name on, so it cannot stand in for a slot info.
    class TInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // 0 title, 1 home, 2 away.
        int kind = 0;
        // StripVariant in the league rules yields 0, 1 or 2, and StripDays turns these into 3, 5
        // or 7 days, which fits the seven labels of m_days. The two fields are independent here,
        // so the caller has to keep them in step.
        int variant = 0;
        int days = 0;
    };

    ~CLeagueLastResultsSlotRow() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void Refresh();
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void MoveLeft();
    void MoveRight();
    void OnFinishAnim();
    void SetPositionBlue();

    int GetSelectedDay() const { return m_selected; }
    // The check is against the seven labels and not m_numDays: on a strip of 3 days, index 5 still
    // gives the pointer held there. The 7 has to follow the size of m_days.
    kengine::LabelTTF* GetDayLabel(int i) const { return i >= 0 && i < 7 ? m_days[i] : nullptr; }
    kengine::Scale9Sprite* GetSelection() const { return m_selection; }

private:
    void InitTitle();
    void InitHomeBack();
    void SelectBlue();

    kengine::LabelTTF* m_title = nullptr;
    kengine::LabelTTF* m_days[7] = {};
    // No initialiser is given here, so these mean nothing until m_coloursRead is true. One flag
    // covers the seven, which therefore have to be read together.
    kengine::Color3B m_dayColours[7];
    bool m_coloursRead = false;
    // Six entries against seven day labels: a loop over the days must not index this array.
    kengine::Scale9Sprite* m_frames[6] = {};
    kengine::Scale9Sprite* m_selection = nullptr;
    int m_variant = 0;
    int m_selected = 0;
    int m_numDays = 0;
    // Two flags are enough for the three kinds of the info: title, home, and away when both are
    // false.
    bool m_home = false;
    bool m_titleRow = false;
};

class CLeagueLastResultsSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "ligaOficialTusResTabla";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaOficialTusResTabla.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CLeagueLastResultsSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void Refresh() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void MoveLeft();
    void MoveRight();

    // The index is the kind of TInitInfo: 0 title, 1 home, 2 away. Other numbers give null, and so
    // does a valid kind whose row has not been set.
    CLeagueLastResultsSlotRow* GetRow(int kind) const { return kind >= 0 && kind < 3 ? m_rows[kind] : nullptr; }

private:
    kengine::LabelTTF* m_title = nullptr;
    CLeagueLastResultsSlotRow* m_rows[3] = {nullptr, nullptr, nullptr};
};

class CLeagueTitleSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "leagueTitleSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/ligaOficialTituloClasificacion.ccbi";

    class TLSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // The text is taken by value and moved into the member, so a temporary is not copied
        // twice. After the move the parameter must not be read; the member holds the text.
        explicit TLSInitInfo(std::string text = "") : TSlotInitInfoBase(kCCBClassName), text(std::move(text)) {}
        std::string text;
    };

    // Called from a destructor, End resolves to this class or its base and not to a derived
    // override.
    ~CLeagueTitleSlot() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    kengine::LabelTTF* m_title = nullptr;
};

// The league bar's nodes, shared by the points slot and the points popup.
struct TLeagueBarNodes
{
    kengine::Sprite* marker = nullptr;
    kengine::Sprite* redGreen = nullptr;
    kengine::Sprite* red0 = nullptr;
    kengine::Sprite* green0B = nullptr;
    kengine::Scale9Sprite* green = nullptr;
    kengine::Scale9Sprite* red = nullptr;
    kengine::Scale9Sprite* back = nullptr;
    // Measure has to come before drawing: with both still 0, MarkerX in the league rules gives 0
    // whatever the points.
    float start = 0.0f;
    float width = 0.0f;
    // The bar's start and width from the layout's values.
    void Measure();
    // Draws the bar for the points between the bounds of a league of the type.
    void Draw(int points, int lower, int upper, int relegationPoints, int leagueType);
    // Needs neither the relegation points nor the league type, so the marker can follow a running
    // count while the coloured parts stay as drawn.
    void PlaceMarker(int points, int lower, int upper);
};

class CLeaguePointsSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "ligaOficialPuntosLiga";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaOficialPuntosLiga.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CLeaguePointsSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void Refresh() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Both are 0 until bounds have been set. Equal bounds are a case of their own in the rules,
    // where MarkerX puts the marker at the right end.
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    // The const covers the struct and not what it points to: a caller cannot swap a node but can
    // still change it.
    const TLeagueBarNodes& GetBar() const { return m_bar; }

private:
    kengine::LabelTTF* m_pointsTitle = nullptr;
    kengine::LabelTTF* m_left = nullptr;
    kengine::LabelTTF* m_right = nullptr;
    kengine::LabelTTF* m_min = nullptr;
    kengine::LabelTTF* m_max = nullptr;
    kengine::LabelTTF* m_points = nullptr;
    TLeagueBarNodes m_bar;
    // m_coloursRead covers this colour and m_leftColour, so both have to be read before it is set.
    kengine::Color3B m_minColour{255, 255, 255};
    kengine::Color3B m_leftColour{255, 255, 255};
    bool m_coloursRead = false;
    int m_lower = 0;
    int m_upper = 0;
};

class CLeaguePrizesSlotA : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "ligaPremiosSlotA";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/ligaOficialTablaPremiosSlotA.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit TInitInfo(int position = 0) : TSlotInitInfoBase(kCCBClassName), position(position) {}
        int position = 0;
    };

    ~CLeaguePrizesSlotA() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    kengine::LabelTTF* m_position1 = nullptr;
    kengine::LabelTTF* m_position2 = nullptr;
    kengine::LabelTTF* m_position2th = nullptr;
    kengine::LabelTTF* m_points = nullptr;
    kengine::LabelTTF* m_item = nullptr;
    kengine::Node* m_first = nullptr;
    kengine::Node* m_second = nullptr;
    kengine::Node* m_icon = nullptr;
    kengine::Node* m_itemNode = nullptr;
};

class CLeaguePrizesSlotB : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "ligaPremiosSlotB";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/ligaOficialTablaPremiosSlotB.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // The default is 3, the first position past the 0 to 2 that EndLook counts as the podium;
        // CLeaguePrizesSlotA starts at 0.
        explicit TInitInfo(int position = 3) : TSlotInitInfoBase(kCCBClassName), position(position) {}
        int position = 3;
    };

    ~CLeaguePrizesSlotB() override { End(); }
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

private:
    kengine::LabelTTF* m_position = nullptr;
    kengine::LabelTTF* m_positionTh = nullptr;
    kengine::LabelTTF* m_points = nullptr;
    // Init has to settle both sprites, whichever the position calls for: one left alone keeps the
    // look of the row's last use.
    kengine::Scale9Sprite* m_gray = nullptr;
    kengine::Scale9Sprite* m_red = nullptr;
};

class CLeaguePrizesSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "leaguePrizesSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaOficialTablaPremios.ccbi";

    class TInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CLeaguePrizesSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Null until the layout's list is bound. The pointer passes no ownership to the caller.
    CGenericScrollList* GetList() const { return m_list; }

private:
    CGenericScrollList* m_list = nullptr;
    kengine::Scale9Sprite* m_back = nullptr;
};

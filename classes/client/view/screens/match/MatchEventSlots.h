// The rows of the live match's event list: one row per listed event, card clash or power move
// ("MatchEventSlot"), the short celebration row of a goal ("goalEventSlot") and a plain
// separator ("lineSlot"). A clash or power-move row stays open, blue, while it plays; closed, an
// arrow coloured by the side that prevailed takes the place of its bar.
#pragma once

#include "view/gui/BaseCCBSlot.h"
#include "view/gui/ExpandableSlot.h"

#include "logic/match/MatchTypes.h"

namespace kengine
{
class LabelTTF;
class Scale9Sprite;
class Sprite;
} // namespace kengine
class CMatch;
class CMatchEvent;
class CMatchPowerMove;
class CPowerMoveSteps;
class CMatchTeam;
class CShadowLabel;
class CTeamPlayer;

// Row for an event, a clash or a power move. Init can be run again on the same row, since it
// resets what an earlier use left behind.
class CMatchEventSlot : public CExpandableSlot
{
public:
    static constexpr const char* kCCBClassName = "MatchEventSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoEvento.ccbi";
    static constexpr const char* kSecondYellowIcon = "grpEsp_iconGameTarjetaRoja@2x.png";
    static constexpr const char* kWarningIcon = "grpEsp_iconGameWarning@2x.png";

    // Passed and stored as a plain int. Init tests for the first two and treats every other value
    // as eModeNormal.
    enum EMode
    {
        eModePowerMove = 0,
        eModeCardClash = 1,
        eModeNormal = 2,
    };

    // Carries plain pointers which the row keeps until End and reads again in Close, so the event
    // and the power move must live at least that long.
    class TSlotInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        explicit TSlotInitInfo(int mode = eModeNormal, CMatchEvent* event = nullptr, CMatchPowerMove* powerMove = nullptr)
            : TESlotInitInfo(kCCBClassName), mode(mode), event(event), powerMove(powerMove)
        {
        }
        int mode = eModeNormal;
        CMatchEvent* event = nullptr;
        CMatchPowerMove* powerMove = nullptr;
    };

    ~CMatchEventSlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Empty on purpose of the row's design: it does no work per frame and does not react to
    // touches. Its changes come from Init, Close and the two Show methods.
    void update(float) override {}
    void OnTouch() override {}
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // May be called without the Show methods before it; a clash row then fills in both players
    // itself.
    void Close(bool animated) override;
    // Both Show methods do nothing without an event. Calling one again replaces the icon, so a
    // hidden player can be revealed later.
    void ShowLocalPlayer(bool reveal);
    void ShowVisitorPlayer(bool reveal);

    int GetMode() const { return m_mode; }
    CMatchEvent* GetEvent() const { return m_event; }
    bool IsLocalShown() const { return m_localShown; }
    bool IsVisitorShown() const { return m_visitorShown; }
    kengine::Scale9Sprite* GetBar() const { return m_eventBar; }
    kengine::Node* GetArrow() const { return m_eventBarArrow; }
    // index runs from 0 (left) to 2 (right); the result can be null.
    kengine::Node* GetIconNode(int index) const;
    kengine::LabelTTF* GetMinuteLabel() const { return m_minute; }
    kengine::LabelTTF* GetOvertimeLabel() const { return m_overtime; }
    kengine::LabelTTF* GetTextLabel() const { return m_action; }
    kengine::Node* GetTacticalNode() const { return m_tacticalNode; }

    // The builders expect the clean state that Init prepares; they do not undo the scale, texts or
    // visibility left by another mode.
    void _InitNormal();
    void _InitCardClash();
    void _InitPowerMove();
    void _SetupEventTime(const SMatchTime& time);
    void _SetupEventIcon(kengine::Node* node);
    void _SetupCardClashIcon(kengine::Node* node);
    void _SetupWarningIcon(kengine::Node* node);
    void _SetupPlayerIcon(kengine::Node* node, CTeamPlayer* player, bool local, bool reveal);

private:
    // False also when there is no event or no attacking team, so false does not prove a rival
    // attack.
    bool _LocalAttacks() const;
    void _Colour(const kengine::Color3B& colour);
    // Null while a power move has no winner, and for a row with nothing to show.
    const CMatchTeam* _WinningTeam() const;
    // The match's championship (its clubs' profiles), or null outside one.
    const CMatch* _Match() const;

    // These widgets are bound by name through GetMemberTable. One that the layout lacks stays
    // null, hence the null tests before direct calls.
    kengine::Scale9Sprite* m_eventBar = nullptr;
    kengine::Node* m_eventBarArrow = nullptr;
    // Left, centre and right, in the order of EIcon in the source file.
    kengine::Node* m_icons[3] = {};
    kengine::LabelTTF* m_minute = nullptr;
    kengine::LabelTTF* m_overtime = nullptr;
    kengine::LabelTTF* m_action = nullptr;
    kengine::Node* m_tacticalNode = nullptr;
    kengine::LabelTTF* m_tacticalLabel = nullptr;
    kengine::Scale9Sprite* m_tacticalBG = nullptr;
    CPowerMoveSteps* m_steps = nullptr;
    CShadowLabel* m_powerMoveLabel = nullptr;

    int m_mode = eModeNormal;
    CMatchEvent* m_event = nullptr;
    CMatchPowerMove* m_powerMove = nullptr;
    // Set by the Show methods and cleared by Init; Close reads them to decide which players are
    // still due.
    bool m_localShown = false;
    bool m_visitorShown = false;
};

// Short row for a goal. The attacking team alone decides the side, the colours and the animation,
// all in Init.
class CGoalEventSlot : public CExpandableSlot
{
public:
    static constexpr const char* kCCBClassName = "goalEventSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoEventoGol.ccbi";

    // A type of its own, distinct from the event row's info of the same name; the goal row accepts
    // only this one.
    class TSlotInitInfo : public CExpandableSlot::TESlotInitInfo
    {
    public:
        explicit TSlotInitInfo(CMatchEvent* event = nullptr, bool flag = false)
            : TESlotInitInfo(kCCBClassName), flag(flag), event(event)
        {
        }
        bool flag = false;
        CMatchEvent* event = nullptr;
    };

    ~CGoalEventSlot() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float) override {}
    void OnTouch() override {}
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    CMatchEvent* GetEvent() const { return m_event; }
    kengine::LabelTTF* GetGoalLabel() const { return m_gol; }
    kengine::Node* GetBar() const { return m_bar; }

private:
    kengine::Node* m_bar = nullptr;
    kengine::Node* m_nodeRight = nullptr;
    kengine::Node* m_nodeLeft = nullptr;
    kengine::LabelTTF* m_gol = nullptr;
    kengine::Sprite* m_shineRight = nullptr;
    kengine::Sprite* m_shineLeft = nullptr;
    // Read during Init and afterwards only handed out by GetEvent; End clears it.
    CMatchEvent* m_event = nullptr;
};

// Adds only its layout names; all behaviour comes from the base slot.
class CLineSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "lineSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/separacionGenericaSlot.ccbi";
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};

// The rows of the match finish screen's list: a section title ("finishSlotTitle"), the
// attendance or members' mood line ("finishSlotAttendance"), the members' mood bar that slides
// from the mood before the match to the mood after it ("partidoEstadoSocios"), one goal or
// incident of each side ("finishEventSlot") and the experience one card earned ("partidoXpSlot").
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include <string>

namespace kengine
{
class Scale9Sprite;
class Sprite;
} // namespace kengine
class CPowerupSpark;
class CShadowLabel;

class CFinishEventSlotTitle : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "finishSlotTitle";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoGolesIncidenciasTituloSlot.ccbi";

    class FESTInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit FESTInitInfo(const std::string& textId = std::string())
            : TSlotInitInfoBase(kCCBClassName), textId(textId)
        {
        }
        std::string textId;
    };

    ~CFinishEventSlotTitle() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CShadowLabel* GetTitle() const { return m_title; }

private:
    CShadowLabel* m_title = nullptr;
};

class CFinishEventSlotAttendance : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "finishSlotAttendance";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoAsistenciaSlot.ccbi";

    class FESAInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        FESAInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        int attendance = 0;
        bool members = false;
        // 0 very good to 3 very bad.
        int moodLevel = 0;
    };

    ~CFinishEventSlotAttendance() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CShadowLabel* GetLabel() const { return m_label; }
    kengine::Node* GetMoodNode() const { return m_moodNode; }
    CShadowLabel* GetMoodTitle() const { return m_moodTitle; }
    CShadowLabel* GetMoodLabel() const { return m_moodLabel; }

private:
    CShadowLabel* m_label = nullptr;
    kengine::Node* m_moodNode = nullptr;
    CShadowLabel* m_moodTitle = nullptr;
    CShadowLabel* m_moodLabel = nullptr;
};

class CFinishMembersSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "partidoEstadoSocios";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoEstadoSocios.ccbi";
    // The bar waits this long after entering, then reaches its target in kAnimTime.
    static constexpr float kAnimDelay = 1.0f;
    static constexpr float kAnimTime = 1.5f;

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit TSlotInitInfo(int angerChange = 0) : TSlotInitInfoBase(kCCBClassName), angerChange(angerChange) {}
        // Positive makes the mood worse.
        int angerChange = 0;
    };

    ~CFinishMembersSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnAnimBar(float dt);
    // The marker at the current anger: more anger moves it left, into the worse zones.
    void UpdateBar();
    // The mood text of the current anger, in its colour.
    void UpdateStatus();

    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    int GetTarget() const { return m_target; }
    float GetCurrent() const { return m_current; }
    float GetSpeed() const { return m_speed; }
    int GetSoundId() const { return m_soundId; }
    kengine::Sprite* GetMarker() const { return m_marker; }
    CShadowLabel* GetMoodLabel() const { return m_moodLabel; }

private:
    void _StopSound();

    kengine::Sprite* m_marker = nullptr;
    kengine::Sprite* m_bar01A = nullptr;
    kengine::Scale9Sprite* m_bars[4] = {};
    kengine::Sprite* m_marks[3] = {};
    kengine::Sprite* m_bar04A = nullptr;
    CShadowLabel* m_moodTitle = nullptr;
    CShadowLabel* m_moodLabel = nullptr;

    int m_minimum = 0;
    int m_maximum = 0;
    int m_target = 0;
    float m_current = 0.0f;
    float m_speed = 0.0f;
    float m_left = 0.0f;
    float m_width = 0.0f;
    int m_soundId = -1;
};

class CFinishEventSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "finishEventSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoGolesIncidenciasSlot.ccbi";

    enum EKind
    {
        eKindGoal = 0,
        eKindRedCard = 1,
        eKindYellowCard = 2,
        eKindInjury = 3
    };

    // One side's goal or incident; an empty name is an empty entry.
    struct SInfo
    {
        SInfo() = default;
        SInfo(int kind, const std::string& name, const std::string& time) : kind(kind), name(name), time(time) {}
        SInfo(const SInfo&) = default;
        SInfo& operator=(const SInfo&) = default;
        int kind = eKindGoal;
        std::string name;
        std::string time;
    };

    class FESInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        FESInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        FESInitInfo(const SInfo& left, const SInfo& right) : TSlotInitInfoBase(kCCBClassName), left(left), right(right)
        {
        }
        SInfo left;
        SInfo right;
    };

    ~CFinishEventSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    kengine::Node* GetLeft() const { return m_left; }
    kengine::Node* GetRight() const { return m_right; }
    CShadowLabel* GetLeftLabel() const { return m_leftLbl; }
    CShadowLabel* GetRightLabel() const { return m_rightLbl; }
    // The icon of a kind on a side (null for a goal).
    kengine::Sprite* GetIcon(bool left, int kind) const;

private:
    void _InitSide(bool left, const SInfo& info);

    kengine::Node* m_left = nullptr;
    kengine::Node* m_right = nullptr;
    CShadowLabel* m_leftLbl = nullptr;
    CShadowLabel* m_rightLbl = nullptr;
    // By side (0 left, 1 right), then kind 1 red, 2 yellow, 3 injury (index kind - 1).
    kengine::Sprite* m_icons[2][3] = {};
};

class CFinishCardXpSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "partidoXpSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/game/slots/partidoXpSlot.ccbi";
    // Space between the name and the level.
    static constexpr float kLevelGap = 7.0f;

    class FCXSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        FCXSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string cardName;
        int level = 0;
        bool levelUp = false;
        int xpEarned = 0;
    };

    ~CFinishCardXpSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CShadowLabel* GetNameLabel() const { return m_nameLbl; }
    CShadowLabel* GetLevelLabel() const { return m_levelLbl; }
    CShadowLabel* GetXpLabel() const { return m_xpLbl; }
    CPowerupSpark* GetSpark() const { return m_spark; }

private:
    void _ReleaseSpark();

    CShadowLabel* m_nameLbl = nullptr;
    CShadowLabel* m_levelLbl = nullptr;
    CShadowLabel* m_xpLbl = nullptr;
    CPowerupSpark* m_spark = nullptr;
};

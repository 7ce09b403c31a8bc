// The card clash of a match event: one card of each side enters, the two score boards count the
// three compared skills and the perk bonuses, and the higher total wins (a tie goes to the local
// side). The match decides the outcome; the component shows the event's clash records and reports
// its end. When the local card is still to be chosen, the in-match card picker asks the player.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include "content/MatchDefs.h"
#include "data/ProfileInfo.h"
#include "system/core/VexaEvent.h"

#include <map>

namespace kengine
{
// Declared by name only, which is enough because this header just holds and returns pointers to
// these types. A file that calls through GetEvent() or GetScoreLabel() needs the full headers as
// well.
class LabelTTF;
class ParticleSystem;
class Scale9Sprite;
class Sprite;
} // namespace kengine
class CAnimableNode;
class CCardFlowCard;
class CCustomBMFontLabel;
class CMatchEvent;
class CTeamPlayer;
class CVexaLatentObject;

// The time-out effect layer of the clash layouts ("noTiempoFX"): timelines only.
class CCardClashTimer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "noTiempoFX";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/noTiempoFX.ccbi";
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};

// One compared skill of a board ("iconSkill"), or the unknown third one.
class CCardSkillIcon : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "iconSkill";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/partidoIconComp.ccbi";

    // Carries the skill into Init. The constructor is explicit, so a bare int does not turn into a
    // record by accident, and a record built without an argument holds eSkillAny, the same value
    // m_skill starts with.
    class TIconInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit TIconInitInfo(int skill = Match::eSkillAny) : skill(skill) {}
        int skill = Match::eSkillAny;
    };

    ~CCardSkillIcon() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // The icon's own skill pulses; an unknown icon reveals the skill instead.
    void AnimSkill(int skill, bool won);

    int GetSkill() const { return m_skill; }
    kengine::Sprite* GetSkillSprite(int skill) const;
    kengine::Node* GetUnknownLabel() const { return m_unknown; }

private:
    // These pointers and m_unknown start as null, so code that can run before the icon is set up
    // has to test what the getters return.
    kengine::Sprite* m_icons[3] = {};
    kengine::Node* m_unknown = nullptr;
    int m_skill = Match::eSkillAny;
};

// One side's score board ("cardClashBoard").
class CCardClashBoard : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardClashBoard";
    static constexpr const char* kCCBFile = "common/resources/layout/components/partidoComps/partidoMarcador.ccbi";
    // The m_icons array of CCardSkillIcon has its own literal 3 and does not follow a change made
    // here.
    static constexpr int kNumSkills = 3;

    class TCompInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Both arguments have defaults, so TCompInitInfo(event) describes the local side's board
        // and the other side's board needs an explicit false.
        TCompInitInfo(CMatchEvent* event = nullptr, bool local = true) : event(event), local(local) {}
        CMatchEvent* event = nullptr;
        bool local = true;
    };

    ~CCardClashBoard() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void SetScore(float score);
    void AddSkillPoints();
    void AddPerkPoints(int points);
    void OnWinner();
    void OnLoser();
    void _SetupSkillIcons();
    void AddSkillIcon(int index, int skill);

    int GetTarget() const { return m_target; }
    float GetDisplayed() const { return m_displayed; }
    float GetSpeed() const { return m_speed; }
    int GetNextSkill() const { return m_next; }
    kengine::LabelTTF* GetScoreLabel() const { return m_score; }
    // Being const, this cannot look the index up with operator[] of std::map, which would insert a
    // null entry for a missing key. The same holds for GetHalo.
    kengine::Node* GetContainer(int index) const;
    kengine::Scale9Sprite* GetHalo(int index) const;

private:
    // A plain pointer that does not keep the event alive, so the event has to outlast every use
    // the board makes of it.
    CMatchEvent* m_event = nullptr;
    bool m_local = true;
    // Whole points, while m_displayed and m_speed are floats. The two scores can differ at a given
    // moment, so choose between GetTarget() and GetDisplayed() on purpose.
    int m_target = 0;
    float m_displayed = 0.0f;
    float m_speed = 0.0f;
    int m_next = 0;
    std::map<int, kengine::Scale9Sprite*> m_halos;
    std::map<int, kengine::Node*> m_containers;
    kengine::LabelTTF* m_score = nullptr;
    kengine::Node* m_playerBase = nullptr;
    kengine::Node* m_opponentBase = nullptr;
};

// The clash is split into methods that take a lone float, the shape of a timer callback. What one
// step leaves for a later one therefore has to sit in members such as m_nextSkill and m_localWon,
// not in locals.
class CCardClashComp : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "cardClashComp";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/partidoComps/partidoAnimacionCartas.ccbi";

    class TCompInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Hands this component's class name to the slot base, so a caller fills in the match data
        // and cannot leave the name out.
        TCompInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        const Profile::TProfileInfo* localProfile = nullptr;
        const Profile::TProfileInfo* rivalProfile = nullptr;
        // Null prepares the views only.
        CMatchEvent* event = nullptr;
        bool tutorial = false;
    };

    // Grouped so that one accessor exposes them all. They are part of the component and end with
    // it.
    struct TEvents
    {
        TVexaEvent<CCardClashComp> eOnFinished;
        TVexaEvent<CCardClashComp> eOnLocalCardEntered;
        TVexaEvent<CCardClashComp> eOnVisitorCardEntered;
        TVexaEvent<CCardClashComp> eOnCardsReady;
    };

    ~CCardClashComp() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void _StartClash();
    void _SetupCardClashIcon(kengine::Node* node);
    void OnEnterLocalCard(float);
    void OnEnterVisitorCard(float);
    void OnPlayerChooseCard(float);
    // Takes the latent object of the player's choice, not a float like its neighbours, so it
    // depends on an answer and not on a set delay.
    void OnPlayerCardSelection(CVexaLatentObject* result);
    void OnDoCardClash(float);
    void OnCardClashEngageSoundPlay(float);
    void OnCardsReady(float);
    void OnAddSkillPoints(float);
    void OnAddPerkPoints(float);
    void OnCardsCompare(float);
    void OnCardsResolve(float);
    void OnCardsFinished(float);

    // A mutable reference into the component, so listeners can attach through it. It must not be
    // kept beyond the component's life.
    TEvents& GetClashEvents() { return m_clashEvents; }
    CMatchEvent* GetEvent() const { return m_event; }
    CTeamPlayer* GetLocalCard() const { return m_localCard; }
    CTeamPlayer* GetVisitorCard() const { return m_visitorCard; }
    bool IsLocalEnteringFirst() const { return m_localFirst; }
    bool MustChooseLocalCard() const { return m_chooseLocal; }
    // A bool has no undecided state: the initial false reads just like a win of the visitor, so
    // ask only once the outcome has been set.
    bool HasLocalWon() const { return m_localWon; }
    int GetNextSkill() const { return m_nextSkill; }
    CCardFlowCard* GetLocalView() const { return m_cardLocal; }
    CCardFlowCard* GetVisitorView() const { return m_cardVisitor; }
    CCardClashBoard* GetLocalBoard() const { return m_boardLocal; }
    CCardClashBoard* GetVisitorBoard() const { return m_boardVisitor; }
    CCustomBMFontLabel* GetWinLabel() const { return m_winLabel; }
    CCustomBMFontLabel* GetLoseLabel() const { return m_loseLabel; }

private:
    bool _LocalAttacks() const;
    // One routine serves both sides, told apart by its arguments. The profile comes as a reference
    // and so has to exist, while the profile pointers of the init record may be null.
    void _InitCardView(CCardFlowCard* view, CTeamPlayer* card, const Profile::TProfileInfo& profile, float dx);
    void _StopClashTimers();

    CCardFlowCard* m_cardLocal = nullptr;
    CCardFlowCard* m_cardVisitor = nullptr;
    CCardClashBoard* m_boardLocal = nullptr;
    CCardClashBoard* m_boardVisitor = nullptr;
    CCustomBMFontLabel* m_winLabel = nullptr;
    CCustomBMFontLabel* m_loseLabel = nullptr;
    kengine::Scale9Sprite* m_backHalo = nullptr;
    CAnimableNode* m_movingLines = nullptr;
    kengine::Node* m_iconContainer = nullptr;
    kengine::Node* m_cardHalos = nullptr;
    CAnimableNode* m_rayo = nullptr;
    CAnimableNode* m_perksLocal = nullptr;
    CAnimableNode* m_perksVisitor = nullptr;
    kengine::ParticleSystem* m_particles[3] = {};

    // Profile objects of the component's own, where the init record has only pointers. The event
    // below stays a pointer and is shared with the match.
    Profile::TProfileInfo m_localProfile;
    Profile::TProfileInfo m_rivalProfile;
    CMatchEvent* m_event = nullptr;
    bool m_tutorial = false;
    CTeamPlayer* m_localCard = nullptr;
    CTeamPlayer* m_visitorCard = nullptr;
    float m_localAngle = 0.0f;
    float m_visitorAngle = 0.0f;
    // Separate from the m_next that each board keeps, so a change to the skill order has to
    // consider three counters: this one and one per board.
    int m_nextSkill = 0;
    bool m_localFirst = false;
    bool m_chooseLocal = false;
    bool m_localWon = false;
    bool m_waitingForPick = false;
    TEvents m_clashEvents;
};

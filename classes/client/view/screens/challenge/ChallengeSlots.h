// The rows of the challenge screen and the stadium's challenge entry: CChallengeStadiumSlot
// ("desafioSlot") opens the episode list; CChallengeEpSlot ("challengeEpslot") is one episode,
// locked or unlocked, and opens it; CChallengeSlotTitle ("chanllengeSlotTitle") numbers the
// challenge row after it; CChallengeSlot ("challengeSlot") is one challenge with its rival, its
// condition and its stars, whose play button opens the pre-match statistics screen.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"

#include "kengine/Geometry.h"

#include <string>

class CChallengeData;
class CChallengeDef;
class CChallengeEpData;
class CChallengeEpisodeDef;
class CCustomBMFontLabel;
class CCustomButton;
class CEventData;
class CGameObjectData;
class CShadowLabel;
class CTeamDef;

namespace kengine
{
class LabelTTF;
class LayerGradient;
class Scale9Sprite;
class Sprite;
} // namespace kengine

// The stadium's way into the challenges. It holds no game data, so it relies on the base's
// initialised state instead of a flag of its own.
class CChallengeStadiumSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "desafioSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/desafioSlot.ccbi";

    // Carries nothing beyond the class name, which the base receives to identify the kind of row.
    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CChallengeStadiumSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnPlay(kengine::Object* sender, unsigned int event);

    CCustomButton* GetPlayButton() const { return m_playBtn; }

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CCustomButton* m_playBtn = nullptr;
};

// One episode's row. It is bound to a definition for its whole use and gains the episode data when
// that unlocks, at Init or later through the progress event. The row owns neither; it only borrows
// them.
class CChallengeEpSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "challengeEpslot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/desafiosDesafiosOficiales.ccbi";

    // Fill in one of the two pointers: episode for an unlocked row, episodeDef for a locked one.
    // With both null the row stays blank and locked.
    class SCESInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        SCESInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Null for a locked episode.
        CChallengeEpData* episode = nullptr;
        // Used when there is no episode.
        const CChallengeEpisodeDef* episodeDef = nullptr;
    };

    ~CChallengeEpSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    // Redraws the row as well as passing the state to the base, and reads the episode to do so.
    void Enable(bool enabled) override;
    void OnTouch() override;

    // Accepts any episode, or null for locked; one with another definition is ignored.
    void OnEpisodeUnlocked(const CGameObjectData* data);
    // The argument isn't read: the counters come from the stored episode, and nothing happens
    // while it is null.
    void OnchallengeModified(const CGameObjectData* data);

    CChallengeEpData* GetEpisode() const { return m_episode; }
    const CChallengeEpisodeDef* GetEpisodeDef() const { return m_def; }
    kengine::Sprite* GetFlag() const { return m_flag; }
    kengine::LabelTTF* GetName() const { return m_name; }
    kengine::LabelTTF* GetDescription() const { return m_desc; }
    kengine::LabelTTF* GetUnlockCondition() const { return m_condition; }
    kengine::LabelTTF* GetStars() const { return m_stars; }
    kengine::LabelTTF* GetWon() const { return m_won; }
    kengine::LabelTTF* GetNumber() const { return m_number; }
    kengine::LabelTTF* GetExtras() const { return m_extras; }
    kengine::LabelTTF* GetCompleted() const { return m_completed; }
    kengine::Node* GetStarsBlock() const { return m_starsNode; }
    kengine::Node* GetLock() const { return m_lock; }
    kengine::Node* GetArrowOn() const { return m_arrowOn; }
    kengine::Node* GetArrowOff() const { return m_arrowOff; }
    kengine::Node* GetStarIcon() const { return m_starIcon; }
    kengine::Scale9Sprite* GetBar() const { return m_bar; }
    kengine::Scale9Sprite* GetCompletedFrame() const { return m_completedFrame; }

private:
    // Detaches the flag and forgets it; harmless when there is none, so Init and End both call it
    // freely.
    void _RemoveFlag();
    void _SetTextColor(const kengine::Color3B& color);

    kengine::Node* m_pressed = nullptr;
    kengine::Node* m_arrowOn = nullptr;
    kengine::Node* m_arrowOff = nullptr;
    kengine::LabelTTF* m_name = nullptr;
    kengine::LabelTTF* m_desc = nullptr;
    kengine::Node* m_lock = nullptr;
    kengine::LabelTTF* m_condition = nullptr;
    kengine::LabelTTF* m_stars = nullptr;
    kengine::Node* m_starsNode = nullptr;
    kengine::LabelTTF* m_won = nullptr;
    kengine::Node* m_flagHolder = nullptr;
    kengine::Node* m_starIcon = nullptr;
    kengine::LabelTTF* m_number = nullptr;
    kengine::LabelTTF* m_extras = nullptr;
    kengine::Scale9Sprite* m_bar = nullptr;
    kengine::Scale9Sprite* m_completedFrame = nullptr;
    kengine::LabelTTF* m_completed = nullptr;

    // Null while locked and after End, which makes it the test for whether the row can be opened.
    CChallengeEpData* m_episode = nullptr;
    // Known for locked rows too: names, order and flag come from it, and unlock events are matched
    // against it.
    const CChallengeEpisodeDef* m_def = nullptr;
    // Created by the row and added to m_flagHolder, unlike the nodes above, which are bound from
    // the layout. _RemoveFlag must clear it whenever the sprite is detached.
    kengine::Sprite* m_flag = nullptr;
    // The description's colour as read in Init, restored when the row opens; white if there is no
    // such label.
    kengine::Color3B m_descColor{255, 255, 255};
    // True from Init to End, so that End does its cleanup only once.
    bool m_initialised = false;
};

// A heading with no handlers and no stored data: Init writes its texts once, and they stay until
// the row is initialised again.
class CChallengeSlotTitle : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "chanllengeSlotTitle";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/desafiosOficialesTitulo.ccbi";

    class SCSTInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        SCSTInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Shown as given, without localizing, and only when isExtra is false.
        std::string numberText;
        std::string teamA;
        std::string teamB;
        // Swaps the number for the fixed extra label and changes the bar's colour.
        bool isExtra = false;
    };

    ~CChallengeSlotTitle() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CShadowLabel* GetNumber() const { return m_number; }
    CShadowLabel* GetTeamA() const { return m_teamA; }
    CShadowLabel* GetTeamB() const { return m_teamB; }
    CShadowLabel* GetVs() const { return m_vs; }
    kengine::Scale9Sprite* GetBar() const { return m_bar; }

private:
    CShadowLabel* m_number = nullptr;
    CShadowLabel* m_teamA = nullptr;
    CShadowLabel* m_teamB = nullptr;
    CShadowLabel* m_vs = nullptr;
    kengine::Scale9Sprite* m_bar = nullptr;
};

// One playable challenge from either of two sources. With an event set, the row is found by event
// and index and opens once the previous index has a star; otherwise it is found by definition id
// and opens when the episode unlocks that challenge.
class CChallengeSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "challengeSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/stadium/slots/desafiosOficialesResultado.ccbi";
    // Size of the sprite array and limit of the loop in _ShowStars; the member table binds the
    // indices 0 to 2, so change them together.
    static constexpr int kStars = 3;

    class SCSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        SCSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Matched against unlocked challenges and used to find the definition; event rows don't
        // need it.
        int challengeDefId = -1;
        // Listened to for the unlock while the challenge is locked; null means the row doesn't
        // wait for one.
        CChallengeEpData* episode = nullptr;
        // Null while locked.
        CChallengeData* challenge = nullptr;
        // Gives the rival's name and shield; without it the name is empty.
        const CTeamDef* rivalTeamDef = nullptr;
        // Null for an episode's challenge.
        CEventData* event = nullptr;
        // Zero-based place in the event's rival list; read only when event is set.
        int eventIndex = 0;
    };

    ~CChallengeSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnChallengeUnlocked(const CGameObjectData* data);
    void EnableSlot();
    // For episode rows, with a challenge that isn't null; event rows go through EnableSlot alone.
    void Enable(CChallengeData* challenge);
    void OnChallengeModified(const CGameObjectData* data);
    void Disable();
    void InitFromEvent();
    void OnEventModified(const CGameObjectData* data);
    void OnPlay(kengine::Object* sender, unsigned int event);
    // Answers from the button's state, so it follows EnableSlot and Disable, and is false when the
    // layout has no button.
    bool IsPlayable() const;

    const SCSInitInfo& GetInfo() const { return m_info; }
    const CChallengeDef* GetChallengeDef() const { return m_def; }
    // Null for a locked row, and for an event row, which never stores a challenge here.
    CChallengeData* GetChallenge() const { return m_info.challenge; }
    kengine::LabelTTF* GetRivalName() const { return m_rivalName; }
    kengine::LabelTTF* GetCondition() const { return m_condition; }
    // An index outside 0 to 2 gives null instead of reading past the array.
    kengine::Node* GetStar(int index) const { return index >= 0 && index < kStars ? m_starsSprites[index] : nullptr; }
    kengine::Node* GetShieldHolder() const { return m_shieldHolder; }
    kengine::Node* GetCompleted() const { return m_completed; }
    CCustomButton* GetPlayButton() const { return m_playBtn; }

private:
    void _ShowStars(int stars);
    void _AddShield(bool greyed);
    void _ShowEventStars();
    // An event's first challenge, or one whose previous challenge has a star.
    bool _PreviousHasStar() const;

    kengine::LabelTTF* m_rivalName = nullptr;
    kengine::LabelTTF* m_condition = nullptr;
    kengine::Node* m_starsSprites[kStars] = {nullptr, nullptr, nullptr};
    kengine::Node* m_shieldHolder = nullptr;
    kengine::Node* m_completed = nullptr;
    CCustomButton* m_playBtn = nullptr;

    // The row's own copy of the record. Its challenge changes as the row runs: Init clears it and
    // Enable sets it.
    SCSInitInfo m_info;
    // Looked up by id for an episode's challenge only; an event row takes its condition from the
    // event's definition.
    const CChallengeDef* m_def = nullptr;
    bool m_initialised = false;
    // Until the row's challenge unlocks; then the challenge's own changes.
    static constexpr int kUnlockedLink = 1;
    // Used for a challenge's changes or an event's, as a row follows just one of them. Its number
    // must differ from kUnlockedLink so that each can be dropped by itself.
    static constexpr int kModifiedLink = 2;
};

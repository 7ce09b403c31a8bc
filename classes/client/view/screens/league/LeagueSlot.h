// The stadium's league entry ("ligaSlot"): not in a league it offers to join; in one it shows the
// day, whether the day's match is played and its hour or the time left to play it, refreshed on
// every game second. Its button joins a league or opens the league screen.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaTimeMgr.h"

class CCustomBMFontLabel;
class CCustomButton;
class CVexaLatentObject;

namespace kengine
{
class LabelTTF;
class Sprite;
} // namespace kengine

class CLeagueSlot : public CBaseCCBSlot, public IVexaTickable
{
public:
    static constexpr const char* kCCBClassName = "ligaSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/slots/ligaSlot.ccbi";

    class TLSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TLSInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CLeagueSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void Tick() override;

    void OnJoinToLeague(kengine::Object* sender, unsigned int event);
    void OnPlayLeague(kengine::Object* sender, unsigned int event);
    void RefreshTime();

    bool IsJoinedMode() const { return m_joined; }
    bool IsJoining() const { return m_joining; }
    CCustomButton* GetButton() const { return m_button; }

private:
    void InitTitle();
    void InitWaitingLeague();
    void InitPlayingLeague();
    void SetJoinNodeVisible(bool visible);
    void SetPlayNodeVisible(bool visible);
    void SetTimeColour(const kengine::Color3B& colour);
    void OnLeagueJoined(CVexaLatentObject* latent);

    CCustomBMFontLabel* m_title = nullptr;
    kengine::LabelTTF* m_caption = nullptr;
    kengine::Node* m_joinedNode = nullptr;
    CCustomButton* m_button = nullptr;
    kengine::LabelTTF* m_played = nullptr;
    kengine::LabelTTF* m_dayCaption = nullptr;
    kengine::LabelTTF* m_dayNumber = nullptr;
    kengine::Sprite* m_timeBackground = nullptr;
    kengine::Sprite* m_shine = nullptr;
    kengine::LabelTTF* m_time = nullptr;
    kengine::LabelTTF* m_timeLeft = nullptr;
    kengine::LabelTTF* m_date = nullptr;
    kengine::Node* m_joinNode = nullptr;
    CCustomButton* m_joinButton = nullptr;
    kengine::LabelTTF* m_joinText = nullptr;
    kengine::LabelTTF* m_tickets = nullptr;
    kengine::LabelTTF* m_description = nullptr;
    kengine::Sprite* m_ticketIcon = nullptr;
    kengine::LabelTTF* m_amount = nullptr;

    bool m_joining = false;
    bool m_joined = false;
    bool m_tutorialPending = false;
    bool m_ticking = false;
};

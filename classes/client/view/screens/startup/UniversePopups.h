// The universe choice of a new player: the welcome popup proposes a universe for the player's
// language (the best priority wins, ties drawn at random; a universe open to every language when
// none speaks it) and lets the player pick another from the list popup, whose rows show each
// listed universe's name, language and occupancy. The chosen id goes back to the start-up scene.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaLatentResult.h"

#include <string>

class CCustomButton;
class CShadowLabel;
class CVList;
class CVexaLatentObject;

class CUniverseJoinPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "welcomescreen";
    static constexpr const char* kCCBFile = "common/resources/layout/welcomeServer/welcomeScreen.ccbi";
    // With the fused universes the change button acts only from this press on.
    static constexpr int kFusionPresses = 20;
    static constexpr const char* kFusionUniverse = "international00";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int language = 0;
    };

    static TVexaLatentResult<std::string> ms_openLResult;

    // Pushes the popup on the current scene; the result answers only through the play button.
    static TVexaLatentResult<std::string>* OpenPopup(const TPopupInitInfo& info);

    ~CUniverseJoinPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The universe proposed for the language, or "" when none fits.
    std::string GetDefaultServer(int language) const;

    void OnPlay(kengine::Object* sender, unsigned int event);
    void OnChangeUniverse(kengine::Object* sender, unsigned int event);
    void OnLogin(kengine::Object* sender, unsigned int event);

    const std::string& GetSelected() const { return m_selected; }
    int GetPressesLeft() const { return m_pressesLeft; }
    CShadowLabel* GetCurrentLabel() const { return m_current; }

private:
    void OnUniverseChosenCB(CVexaLatentObject* result);

    std::string m_selected;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_current = nullptr;
    CShadowLabel* m_change = nullptr;
    CShadowLabel* m_login = nullptr;
    CCustomButton* m_loginButton = nullptr;
    CCustomButton* m_playButton = nullptr;
    CCustomButton* m_changeButton = nullptr;
    int m_pressesLeft = 0;
    bool m_bAwaitingAnswer = false;
    CVexaLatentObject* m_pChoosing = nullptr;
};

class CUniverseSelectPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "serverpopup";
    static constexpr const char* kCCBFile = "common/resources/layout/welcomeServer/serverPopup.ccbi";
    // The test universe a row for which the 11th title tap in a row adds.
    static constexpr const char* kTestUniverse = "qa00";
    static constexpr int kTapsForTestUniverse = 10;

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TPopupInitInfo() { touch = true; }
    };

    static TVexaLatentResult<std::string> ms_openLResult;

    // The shared failed result (-1) while a list is pending.
    static TVexaLatentResult<std::string>* OpenPopup(const TPopupInitInfo& info);

    ~CUniverseSelectPopup() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnServerChanged(const std::string& id);
    // Called by the opener once the result is armed: this popup owes the answer.
    void _OnOpened() { m_bAwaitingAnswer = true; }
    void OnClose(kengine::Object* sender, unsigned int event);

    CVList* GetList() const { return m_list; }
    CShadowLabel* GetTitleLabel() const { return m_title; }
    int GetTitleTaps() const { return m_titleTaps; }

private:
    void InitServerList();

    int m_titleTaps = 0;
    bool m_testRowAdded = false;
    bool m_bAwaitingAnswer = false;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_description = nullptr;
    CShadowLabel* m_name = nullptr;
    CShadowLabel* m_language = nullptr;
    CShadowLabel* m_occupancy = nullptr;
    CVList* m_list = nullptr;
    CCustomButton* m_close = nullptr;
};

class CServerSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "serverslot";
    static constexpr const char* kCCBFile = "common/resources/layout/welcomeServer/serverSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string universe;
        int language = 0;
        float activeUsers = 0.0f;
        CUniverseSelectPopup* popup = nullptr;
    };

    // The localised name of a language number (English for any unknown one).
    static const char* LanguageTextId(int language);
    // The occupancy text of a number of active users by the game settings' thresholds.
    static const char* OccupancyTextId(float activeUsers);

    ~CServerSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnTouch() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    const std::string& GetUniverse() const { return m_universe; }
    CShadowLabel* GetOccupancyLabel() const { return m_occupancyLabel; }
    CShadowLabel* GetLanguageLabel() const { return m_languageLabel; }

private:
    std::string m_universe;
    int m_language = 0;
    float m_occupancy = 0.0f;
    CUniverseSelectPopup* m_popup = nullptr;
    CShadowLabel* m_nameLabel = nullptr;
    CShadowLabel* m_languageLabel = nullptr;
    CShadowLabel* m_occupancyLabel = nullptr;
};

// The popups every part of the game uses: a one-button notice answering through one result shared
// by all basic popups, the error popup with retry and report link added above the layer stack,
// and the wait popup shown while the game waits for the server.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

#include "kengine/ControlButton.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;
class CGameScene;

// The one-button notice's record, texts and layout members, shared by the basic popup and the
// image popup; each keeps its own shared result and its own way of leaving.
class COneButtonPopup : public CBaseCCBLayer
{
public:
    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string text;
        std::string buttonText;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override;
    TDisplayConfig GetDisplayConfig() const override;

    const TMemberTable* GetMemberTable() const override;

    CCustomBMFontLabel* GetTitleLabel() const { return m_title; }
    CShadowLabel* GetTextLabel() const { return m_text; }
    kengine::ControlButton* GetButton() const { return m_button; }

protected:
    // Initialises a popup found for an opener, arms its result and pushes it on the scene; the
    // shared failed result (code -1) when there is no popup.
    static TVexaLatentResult<bool>* _Open(COneButtonPopup* popup, CGameScene* scene, const TBPInitInfo& info,
                                          TVexaLatentResult<bool>& result, const char* owner);
    // Called once the result is armed, before the push.
    virtual void _OnOpened() {}
    // Fails the shared result when this popup still waits for its answer. A popup that has
    // answered leaves the result alone: the popup opened from its answer has armed it again.
    void _FailIfAwaiting(TVexaLatentResult<bool>& result);

    // From the opening until this popup answered or failed the shared result.
    bool m_bAwaitingAnswer = false;

    CCustomBMFontLabel* m_title = nullptr;
    kengine::ControlButton* m_button = nullptr;
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_nodeToAnim = nullptr;
};

class CBasicPopup : public COneButtonPopup
{
public:
    static constexpr const char* kCCBClassName = "basicPopUp";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/basicPopUp.ccbi";

    static TVexaLatentResult<bool> ms_inputLResult;

    // The shared failed result (code -1) while a basic popup is pending, or when none can be read.
    static TVexaLatentResult<bool>* AddPopUp(const TBPInitInfo& info);

    ~CBasicPopup() override;
    void End() override;
    void OnPopBegin() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAccept(kengine::Object* sender, unsigned int event);

    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target,
                                                              const char* name) override;
};

class CErrorPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loginErrorPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/errorPopup.ccbi";

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TBPInitInfo() { touch = true; }
        std::string buttonText = "##IDS_BT_ACCEPT##";
        std::string text;
        std::string title;
        std::string errorCode;
        bool showReportLink = true;
    };

    struct TEvents
    {
        // A developer's hidden gesture on a shown error popup (the start-up scene offers the demo
        // mode on it); the game raises it nowhere.
        TVexaEvent<CErrorPopup> eOnHiddenMove;
    };
    static TEvents ms_events;

    // The popup's own result, or the shared failed result when the popup cannot be read.
    static CVexaLatentResult* CreateAndAddPopUp(const TBPInitInfo& info);

    ~CErrorPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnRetry(kengine::Object* sender, unsigned int event);
    void OnReport(CBaseCCBLayer* layer);

    const TMemberTable* GetMemberTable() const override;

    CVexaLatentResult& GetResult() { return m_result; }
    CShadowLabel* GetTextLabel() const { return m_text; }
    CShadowLabel* GetReportLabel() const { return m_report; }
    CCustomButton* GetRetryButton() const { return m_retry; }
    int GetReportCount() const { return m_reports; }

private:
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CShadowLabel* m_report = nullptr;
    CCustomButton* m_retry = nullptr;
    CVexaLatentResult m_result;
    TBPInitInfo m_info;
    int m_reports = 0;
};

class CWaitPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "waitPopUp";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/waitPopUp.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string text;
    };

    static CWaitPopup* ms_pInstance;

    static CWaitPopup* ShowPopUp(const TPopupInitInfo& info);
    static void ClosePopUp();

    ~CWaitPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    const TMemberTable* GetMemberTable() const override;

private:
    CShadowLabel* m_desc = nullptr;
};

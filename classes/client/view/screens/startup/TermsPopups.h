// The terms popups of the start-up: the new player's terms (with the privacy page) and the change
// of terms for a returning player. Continue is enabled only while the box is ticked; it runs the
// acceptance command, and only an acceptance that succeeded closes the popup and answers: a failed
// one is reported and the popup asks again.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"
#include "system/core/VexaLatentResult.h"

class CCheckBox;
class CCustomButton;
class CShadowLabel;
class CVexaLatentObject;

// What both popups share: the box, the continue button, the terms link and the acceptance.
class CTermsPopupBase : public CBaseCCBLayer
{
public:
    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CTermsPopupBase() override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;

    void OnTermsCheck(CCheckBox* box);
    void OnTouchTerms(CBaseCCBLayer* label);
    void OnAcceptButton(kengine::Object* sender, unsigned int event);
    void OnTermsAccepted(CVexaLatentObject* result);
    // Called by the opener once the result is armed: this popup owes the answer.
    void _OnOpened() { m_bAwaitingAnswer = true; }

    CCheckBox* GetCheckBox() const { return m_check; }
    CCustomButton* GetContinueButton() const { return m_continue; }
    CShadowLabel* GetTermsLabel() const { return m_terms; }

protected:
    // The class's shared result.
    virtual CVexaLatentResult& _Result() = 0;
    // The box unticked, continue disabled and following it, the terms link.
    void _InitCheckAndLinks();
    // Opens a link of the game settings when it is an https address.
    static void _OpenLink(const std::string& url, const char* what);
    // The members both terms layouts name.
    static TMemberTable _Members();

    CShadowLabel* m_info = nullptr;
    CShadowLabel* m_accept = nullptr;
    CShadowLabel* m_terms = nullptr;
    CCustomButton* m_continue = nullptr;
    CCheckBox* m_check = nullptr;
    CVexaLatentObject* m_pAccepting = nullptr;
    bool m_bAwaitingAnswer = false;
};

class CNewTermsPopup : public CTermsPopupBase
{
public:
    static constexpr const char* kCCBClassName = "loginPopupterminosYcondicionesNew";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupterminosYcondicionesNew.ccbi";

    static CVexaLatentResult ms_popupResult;

    // The shared failed result (-1) while one is pending.
    static CVexaLatentResult* ShowPopUp(const TPopupInitInfo& info);

    ~CNewTermsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnTouchPrivacy(CBaseCCBLayer* label);

    CShadowLabel* GetPrivacyLabel() const { return m_privacy; }

protected:
    CVexaLatentResult& _Result() override { return ms_popupResult; }

private:
    CShadowLabel* m_privacy = nullptr;
};

class CChangeTermsPopup : public CTermsPopupBase
{
public:
    static constexpr const char* kCCBClassName = "loginPopupCambioTerminosCondiciones";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupCambioTerminosCondiciones.ccbi";

    static CVexaLatentResult ms_popupResult;

    static CVexaLatentResult* ShowPopUp(const TPopupInitInfo& info);

    ~CChangeTermsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CCustomButton* GetNotNowButton() const { return m_notNow; }

protected:
    CVexaLatentResult& _Result() override { return ms_popupResult; }

private:
    CShadowLabel* m_titleLabel = nullptr;
    CCustomButton* m_notNow = nullptr;
};

class CVList;

// The terms at the start of an e-mail registration: the terms box must be ticked to go on; the
// commercial-mail box is passed on to the creation popup, which opens over this one.
class CTermsPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loginTerms";
    static constexpr const char* kCCBFile = "common/resources/layout/login/popups/loginPopupterminosYcondiciones.ccbi";

    class TPopupInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    static void ShowPopUp(const TPopupInitInfo& info);

    ~CTermsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::CoveringPopup(false); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnCloseButton(kengine::Object* sender, unsigned int event);
    void OnAcceptButton(kengine::Object* sender, unsigned int event);
    void OnTermsCheck(CCheckBox* box);

    CCustomButton* GetAcceptButton() const { return m_acceptButton; }
    CCheckBox* GetTermsCheck() const { return m_termsCheck; }
    CCheckBox* GetInfoCheck() const { return m_infoCheck; }

private:
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_infoLabel = nullptr;
    CShadowLabel* m_termsLabel = nullptr;
    CVList* m_list = nullptr;
    CCustomButton* m_close = nullptr;
    CCustomButton* m_acceptButton = nullptr;
    CCheckBox* m_infoCheck = nullptr;
    CCheckBox* m_termsCheck = nullptr;
};

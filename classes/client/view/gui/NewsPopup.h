// The game's news page: a web page of the game's web host shown in a native web view over an
// empty area of the popup, with an accept button underneath. One instance is kept for the run
// and initialised again on every opening (the layer stack ends a layer that leaves it); an
// opening while the kept one is still leaving the stack keeps a new instance instead.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"

#include <string>

class CNormalButton;
class KBWebView;

class CNewsPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupInfoNewsWeb";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupInfoNewsWeb.ccbi";

    class TNPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string url;
        bool showAcceptButton = true;
    };

    // The kept instance (retained), made on the first opening; null before it and after Shutdown.
    static CNewsPopup* m_pInstance;
    // Succeeded with false when the player accepts; failed with -1 when the popup leaves without.
    static TVexaLatentResult<bool> ms_inputLResult;

    // The shared failed result (code -1) while a news popup is pending, or when none can be
    // made or there is no scene.
    static TVexaLatentResult<bool>* AddPopUp(const TNPInitInfo& info);
    // Deletes the kept instance.
    static void Shutdown();
    // The kept instance while it is initialised (on the stack), else null.
    static CNewsPopup* GetShown();

    ~CNewsPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void OnAccept(kengine::Object* sender, unsigned int event);

    const TMemberTable* GetMemberTable() const override;

    const std::string& GetPageURL() const { return m_url; }
    // The web view's rectangle: x from the left, y from the top of the screen.
    const kengine::Rect& GetWebViewRect() const { return m_webRect; }
    bool HasWebView() const { return m_webView != nullptr; }
    CNormalButton* GetAcceptButton() const { return m_accept; }

private:
    void _RemoveWebView();

    CNormalButton* m_accept = nullptr;
    kengine::Node* m_webArea = nullptr;
    // Set from its opening until it answers: only the popup owing the answer fails the result.
    bool m_bOpen = false;
    std::string m_url;
    KBWebView* m_webView = nullptr;
    kengine::Rect m_webRect;
};

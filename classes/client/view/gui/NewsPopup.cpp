/*
 * Opens one kept popup over the current scene and reports the player's answer through a single
 * static result. AddPopUp picks or makes the instance, initialises it, re-arms the result and
 * pushes the layer; Init builds the page address and places the native web view. The answer leaves
 * by one of two paths: OnAccept succeeds the result, while End fails it if the popup goes away
 * unanswered. The m_bOpen flag and the result's pending state together ensure that an instance
 * which has already answered cannot settle a later opening's result.
 */
#include "view/gui/NewsPopup.h"

#include "view/gui/CustomButton.h"
#include "view/gui/PopupOpener.h"

#include "system/KBWebView.h"
#include "system/LocalizationMgr.h"

#include "kengine/Director.h"

#include <cstdio>

CNewsPopup* CNewsPopup::m_pInstance = nullptr;
// AddPopUp hands out the address of this one object, so a later opening re-arms the same result
// that an earlier caller may still point to.
TVexaLatentResult<bool> CNewsPopup::ms_inputLResult;

// The checks run before anything is changed, and the result is re-armed only after Init succeeds,
// so a failed opening leaves the last answer as it was. The kept instance stays kept even when its
// Init fails, and the next opening tries it again.
TVexaLatentResult<bool>* CNewsPopup::AddPopUp(const TNPInitInfo& info)
{
    // One result can carry one answer, so a second opening is refused until the first is settled.
    if (ms_inputLResult.IsPending())
        return TVexaLatentResult<bool>::FailedResult(-1);
    CGameScene* scene = popupopener::CurrentScene();
    if (scene == nullptr)
        return TVexaLatentResult<bool>::FailedResult(-1);
    // Answered but still leaving the stack (an opening from the answer's delegate): the stack
    // would end it after this opening's Init, so it is given up and a new one kept.
    if (m_pInstance != nullptr && m_pInstance->IsInitialised())
    {
        // Drops only the reference taken when this instance was kept; OnAccept holds one of its
        // own while the answer's delegate runs.
        m_pInstance->release();
        m_pInstance = nullptr;
    }
    if (m_pInstance == nullptr)
    {
        m_pInstance = popupopener::TakeLayer<CNewsPopup>();
        if (m_pInstance == nullptr)
            return TVexaLatentResult<bool>::FailedResult(-1);
        // The static pointer's own reference: it keeps the popup alive between openings and is
        // given back in Shutdown or when the instance is replaced.
        m_pInstance->retain();
    }
    // Every opening initialises the kept instance again: the stack ended it when it last left.
    if (!m_pInstance->Init(info))
        return TVexaLatentResult<bool>::FailedResult(-1);
    ms_inputLResult.Init();
    // Set after Init and the re-arming, so the instance owes an answer only once there is a
    // pending result to settle.
    m_pInstance->m_bOpen = true;
    scene->PushLayer(m_pInstance, false);
    return &ms_inputLResult;
}

void CNewsPopup::Shutdown()
{
    // The static pointer is cleared before End runs, because End may settle the result and its
    // delegate must not find an instance that is about to be released.
    CNewsPopup* kept = m_pInstance;
    m_pInstance = nullptr;
    if (kept != nullptr)
    {
        kept->End();
        kept->release();
    }
}

// An instance that was kept but has been ended counts as not shown, so a non-null pointer alone is
// not enough.
CNewsPopup* CNewsPopup::GetShown()
{
    return m_pInstance != nullptr && m_pInstance->IsInitialised() ? m_pInstance : nullptr;
}

CNewsPopup::~CNewsPopup()
{
    // Within a destructor this call runs this class's End, which returns at once if the popup was
    // ended before. The comparison that follows matters for a replaced instance: dying late, it
    // must not clear the pointer to its successor.
    End();
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

// Relies on End having run since the last successful Init, because the web view pointer is
// overwritten here without releasing an older view.
bool CNewsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The pointer form of the cast gives null for a record of another type; the defaults then
    // apply, with the accept button shown.
    const auto* record = dynamic_cast<const TNPInitInfo*>(&info);
    const TNPInitInfo defaults;
    const TNPInitInfo& r = record != nullptr ? *record : defaults;
    const CLocalizationMgr* localization = CLocalizationMgr::GetInstance();
    // Room for any 32-bit number: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char lang[16];
    std::snprintf(lang, sizeof(lang), "%d", localization != nullptr ? localization->GetCurrentLanguage() : 0);
    // The language is added as the first query parameter, so the given address must not carry a
    // query already. Language 2 turns "page" into "page?lang=2".
    m_url = r.url + "?lang=" + lang;
    if (m_accept != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "##IDS_BT_ACCEPT##",
                                                    kengine::cccontrol_selector(&CNewsPopup::OnAccept));
        button.localize = true;
        m_accept->Init(CNormalButton::SBTInitInfo(button));
        // After the button's own Init, which puts back its layout visibility.
        m_accept->setVisible(r.showAcceptButton);
    }
    if (m_webArea != nullptr)
    {
        // The area's local origin is its lower left corner, and world y grows upwards.
        const kengine::Point world = m_webArea->convertToWorldSpace(kengine::Point(0, 0));
        const kengine::Size size = m_webArea->getContentSize();
        const float windowHeight = kengine::Director::getInstance()->getWinSize().height;
        // The web view measures from the top of the screen.
        m_webRect = kengine::Rect(world.x, windowHeight - world.y - size.height, size.width, size.height);
        // Owned by the popup from here on; _RemoveWebView gives the reference back.
        m_webView = new KBWebView();
        m_webView->init();
        m_webView->showWebView(m_url, m_webRect.origin.x, m_webRect.origin.y, m_webRect.size.width,
                               m_webRect.size.height);
    }
    return IsInitialised();
}

void CNewsPopup::End()
{
    // Makes a repeated call harmless: Shutdown ends the popup and the destructor does so again.
    if (!IsInitialised())
        return;
    // Reached with a pending result when the popup leaves without an accept. After OnAccept,
    // m_bOpen is false, so an old instance ending late does not fail the result of the popup that
    // replaced it.
    if (m_bOpen && ms_inputLResult.IsPending())
        ms_inputLResult.Resolve(false, -1);
    m_bOpen = false;
    _RemoveWebView();
    // Undoes the hiding an opening without the accept button may have done, so it does not carry
    // over to the next use of this instance.
    if (m_accept != nullptr)
        m_accept->setVisible(true);
    CBaseCCBLayer::End();
}

void CNewsPopup::_RemoveWebView()
{
    // OnAccept and End both come here for the same opening; the second call finds null and does
    // nothing.
    if (m_webView == nullptr)
        return;
    // The native view is taken down while the object is still held, and the pointer is cleared
    // last so HasWebView turns false.
    m_webView->removeWebView();
    m_webView->release();
    m_webView = nullptr;
}

CSceneLayer::TDisplayConfig CNewsPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CNewsPopup::OnAccept(kengine::Object*, unsigned int)
{
    // Holds the popup through the whole method. Leaving the stack or a new opening from the
    // answer's delegate can drop other references, and m_bOpen is still written after both.
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
    // The page goes before the answer is given, so it does not cover whatever the delegate opens.
    _RemoveWebView();
    // Success is the result's state and false is its value; the delegate may call AddPopUp
    // straight away, since the result is no longer pending.
    if (m_bOpen && ms_inputLResult.IsPending())
        ms_inputLResult.ResolveWithResult(true, false, 0);
    m_bOpen = false;
    release();
}

const CBaseCCBLayer::TMemberTable* CNewsPopup::GetMemberTable() const
{
    // Built on the first call and shared by all instances, since it holds pointers to members and
    // not to objects. The strings must match the names in the layout file; Init copes with either
    // member being null.
    static const TMemberTable kMembers = {
        Member("aceptarBtn", &CNewsPopup::m_accept, eSub),
        Member("nodeWebView", &CNewsPopup::m_webArea),
    };
    return &kMembers;
}

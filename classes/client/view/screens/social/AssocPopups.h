// The association popups with a static opener and one shared result each: the welcome of an
// association that accepted the player ("popupAdmitidoAsociacion") and the three actions on a
// member ("asociacionesMiembrosPopup": promote, degrade, expel). A second opening while the
// first is pending gets the shared failed result (-1) and opens nothing.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaLatentResult.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CNormalButton;
class CShadowLabel;

class CAssocJoinPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupAdmitidoAsociacion";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupAdmitidoAsociacion.ccbi";

    class TAJPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    // Succeeds once the popup is gone, by its button or any other road.
    static TVexaLatentResult<bool> ms_lResult;
    static TVexaLatentResult<bool>* AddPopUp(const TAJPInitInfo& info);

    ~CAssocJoinPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnAccept(kengine::Object* sender, unsigned int event);
    void _OnOpened() { m_open = true; }

    kengine::Node* GetBadgeHolder() const { return m_badge; }
    CCustomBMFontLabel* GetTitle() const { return m_title; }

private:
    void _Answer();

    kengine::Node* m_badge = nullptr;
    CNormalButton* m_button = nullptr;
    CShadowLabel* m_text[3] = {nullptr, nullptr, nullptr};
    CCustomBMFontLabel* m_title = nullptr;
    bool m_open = false;
};

class CMembersAssocPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "asociacionesMiembrosPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/asociacionesMiembrosPopup.ccbi";

    enum EAction
    {
        eExpel = 0,
        ePromote = 1,
        eDegrade = 2,
    };

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string title;
        std::string text;
        // Empty: "##IDS_BT_CANCEL##" on the expel button, "##IDS_BT_ACCEPT##" on the other two.
        std::string thirdButtonText;
        std::string firstButtonText;
        std::string secondButtonText;
        bool showClose = false;
        bool firstEnabled = true;
        bool secondEnabled = true;
        bool thirdEnabled = true;
    };

    // Succeeds with the action chosen; the close button, or leaving unanswered, fails it (-1).
    static TVexaLatentResult<int> ms_inputLResult;
    static TVexaLatentResult<int>* AddPopUp(const TBPInitInfo& info);

    ~CMembersAssocPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void OnPopBegin() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnPromote(kengine::Object* sender, unsigned int event);
    void OnDegrade(kengine::Object* sender, unsigned int event);
    void OnKickOut(kengine::Object* sender, unsigned int event);
    void OnClose(kengine::Object* sender, unsigned int event);
    void _OnOpened() { m_open = true; }

    CCustomButton* GetPromoteButton() const { return m_promote; }
    CCustomButton* GetDegradeButton() const { return m_degrade; }
    CCustomButton* GetExpelButton() const { return m_expel; }
    CCustomButton* GetCloseButton() const { return m_close; }
    kengine::Node* GetCloseNode() const { return m_closeNode; }

private:
    void _Answer(bool success, int action);

    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
    CCustomButton* m_promote = nullptr;
    CCustomButton* m_degrade = nullptr;
    CCustomButton* m_expel = nullptr;
    CCustomButton* m_close = nullptr;
    kengine::Node* m_closeNode = nullptr;
    bool m_open = false;
};

// Reading and writing mail: the reader ("mailOpenLayer") shows the mail of an inbox row with its
// text and gifts and claims, erases, replies and steps through the page; the form ("mailNuevo")
// writes a new mail; the reader's rows are the text ("mailTextSlot") and the gifts
// ("mailRecompensaSlot").
#pragma once

#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/social/MailScreens.h"

#include <string>

class CCCBTextInput;
class CCustomButton;
class CGenericScrollList;
class CMailData;
class CMailInboxLayer;
class CShadowLabel;
class CVexaLatentObject;

// The inbox and the position are all that says which mail is shown. The mail is looked up through
// them, so the inbox has to outlive the reader or the reader has to end first.
class CMailOpenLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "mailOpenLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/mailRecibido.ccbi";

    // Init() finds this type by a dynamic cast; any other info opens a reader without a mail.
    class TMOInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Not owned. It is also the object told about the closing or erasing of the mail.
        CMailInboxLayer* inbox = nullptr;
        // Index of the inbox row, counted from 0.
        int position = 0;
    };

    // "(" the expiry text " " date " - " hh:mm ")" after a blank line, for a mail that expires.
    static std::string ExpiryText(int expireAt);

    ~CMailOpenLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Must be called after every change of m_position, since nothing else brings the texts,
    // buttons and rows up to date.
    void RefillMailInfo();
    // The handlers have default arguments, so they can also be called directly without a button
    // event.
    void BackCb(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnUpPressed(kengine::Object* sender = nullptr, unsigned int event = 0);
    void ODownPressed(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnDelete(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnForward(kengine::Object* sender = nullptr, unsigned int event = 0);
    void OnReply(kengine::Object* sender = nullptr, unsigned int event = 0);

    CMailData* GetMail() const;
    int GetPosition() const { return m_position; }
    CGenericScrollList* GetList() const { return m_list; }

private:
    // Pops the reader, so callers must not use its members afterwards.
    void _Close(bool deleted);
    void OnDeletedCB(CVexaLatentObject* latent);
    void OnClaimedCB(CVexaLatentObject* latent);

    CMailInboxLayer* m_inbox = nullptr;
    // Moves between 0 and the slot count of the inbox minus one; the arrows refuse to go further.
    int m_position = 0;
    CCustomButton* m_erase = nullptr;
    CCustomButton* m_claim = nullptr;
    CCustomButton* m_reply = nullptr;
    CCustomButton* m_back = nullptr;
    CCustomButton* m_up = nullptr;
    CCustomButton* m_down = nullptr;
    CGenericScrollList* m_list = nullptr;
    CShadowLabel* m_sender = nullptr;
    CShadowLabel* m_fromText = nullptr;
    CShadowLabel* m_subject = nullptr;
    CShadowLabel* m_date = nullptr;
    // Shown over an arrow that cannot be used at this end of the rows.
    kengine::Node* m_upCover = nullptr;
    kengine::Node* m_downCover = nullptr;
    // At most one of this and m_giftOpen is visible: this one until the gifts are claimed, the
    // other afterwards. A mail without gifts shows neither.
    kengine::Node* m_gift = nullptr;
    kengine::Node* m_giftOpen = nullptr;
    kengine::Node* m_gameOpen = nullptr;
    // True between a successful base Init() and the first End(), which keeps the clean-up from
    // running twice.
    bool m_initialised = false;
};

// Serves new mails and replies alike; a reply is a form whose fields are filled in beforehand and
// which knows the id of its receiver.
class CMailNewPopup : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "mailNuevo";
    static constexpr const char* kCCBFile = "common/resources/layout/mailNuevo.ccbi";
    // These limits are given to the inputs as their maximum length.
    static constexpr int kMaxRecipient = 20;
    static constexpr int kMaxSubject = 30;
    static constexpr int kMaxText = 500;

    class InitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        std::string recipient;
        std::string subject;
        // The receiver of a reply, so that it reaches him when nicks repeat.
        std::string recipientUserId;
        // The inbox the form was opened from, refreshed once the mail is sent (a mail to oneself shows).
        CMailInboxLayer* inbox = nullptr;
    };

    ~CMailNewPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnSendMail(kengine::Object* sender = nullptr, unsigned int event = 0);

    CCCBTextInput* GetRecipientInput() const { return m_to; }
    CCCBTextInput* GetSubjectInput() const { return m_subjectInput; }
    CCCBTextInput* GetTextInput() const { return m_text; }

private:
    void OnCommandFinishedCB(CVexaLatentObject* latent);

    CShadowLabel* m_toLabel = nullptr;
    CShadowLabel* m_subjectLabel = nullptr;
    CCCBTextInput* m_to = nullptr;
    CCCBTextInput* m_subjectInput = nullptr;
    CCCBTextInput* m_text = nullptr;
    CCustomButton* m_send = nullptr;
    // The nick the form was opened with, not the one being typed. The id below is used only while
    // both are equal.
    std::string m_recipient;
    std::string m_recipientUserId;
    CMailInboxLayer* m_inbox = nullptr;
    // Held from a send that passed its check until the answer comes or the form ends.
    mailscreens::CWaitLock m_wait;
    bool m_initialised = false;
};

// Shows its text in one of two nodes and hides the other. Only the received one changes the height
// of the row.
class CMailTextSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "mailTextSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/mailTextSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Passes the class name to the base, so the info itself says which kind of row the list is
        // to create.
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string text;
        // True picks m_received, false m_written.
        bool received = true;
    };

    ~CMailTextSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CShadowLabel* GetReceivedLabel() const { return m_received; }

private:
    CShadowLabel* m_received = nullptr;
    kengine::Node* m_written = nullptr;
};

// Shows up to kShown gifts by name and icon. It adds the icons as children of the layout's nodes
// and removes them again in End().
class CMailGiftSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "mailRecompensaSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/mailRecompensaSlot.ccbi";
    // Sets the size of the id, label and icon arrays alike. Raising it also needs more entries in
    // the member table, or the new places stay null.
    static constexpr int kShown = 3;

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        // Item ids, filled from the front; 0 leaves a place empty.
        int gifts[kShown] = {0, 0, 0};
    };

    ~CMailGiftSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Gives null for an index outside 0 to kShown - 1, and also for a label that has not been
    // bound.
    CShadowLabel* GetGiftLabel(int index) const { return index >= 0 && index < kShown ? m_labels[index] : nullptr; }

private:
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_labels[kShown] = {nullptr, nullptr, nullptr};
    kengine::Node* m_icons[kShown] = {nullptr, nullptr, nullptr};
};

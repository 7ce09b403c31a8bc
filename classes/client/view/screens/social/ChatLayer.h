// The chat screens: the tabbed screen (CChatMainLayer, "ChatMainLayer": the association chat and
// the global chat), the list of one chat with its input line (CChatLayer, "chatLayer", by mode:
// 0 global, 1 the private chats, 2 one private chat, 3 the private chats in selection, 4 the
// association chat) and its rows (CChatSlot one line, CChatPrivateSlot one conversation).
//
// Lines of blocked players never show. A line the player sends shows at once and is not shown
// again when the room returns it (the layer knows its own lines by user id); a send that fails
// takes its line away again and says why. New lines of the room appear one per game second.
//
// While the keyboard covers the input, the platform shows the screen raised by the keyboard's
// adjustment (the input's bottom up to the keyboard's top, from the keyboard's notices): a finger
// on the send button then stands that far above the button's place in the scene, so the layer
// takes such a touch and hands it to the button at the scene's point.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaTimeMgr.h"

#include "kengine/IMEDispatcher.h"

#include <string>

class CCCBTextInput;
class CChatLayer;
class CChatMsgData;
class CCustomButton;
class CHeaderCompTabs;
class CPrivateChatData;
class CShadowLabel;
class CSharedProfileData;
class CTabsContainer;
class CVList;

class CChatSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "chatSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/chatSlot.ccbi";

    class TCSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TCSInitInfo() : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName) {}
        std::string nick;
        std::string hour;
        std::string message;
        std::string userId;
        std::string mainDataId;
        int kind = 0; // 0 global, 1 association, 2 private
    };

    ~CChatSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void InitButtons() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    CShadowLabel* GetMessageLabel() const { return m_message; }
    CShadowLabel* GetNickLabel() const { return m_nick; }
    const std::string& GetUserId() const { return m_userId; }

private:
    CShadowLabel* m_message = nullptr;
    CShadowLabel* m_nick = nullptr;
    CShadowLabel* m_hour = nullptr;
    kengine::Node* m_slotNode = nullptr;
    kengine::Node* m_iconGlobal = nullptr;
    kengine::Node* m_iconPrivate = nullptr;
    kengine::Node* m_iconAssoc = nullptr;
    std::string m_userId;
};

class CChatPrivateSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "chatPrivadoSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/chatPrivadoSlot.ccbi";
    static constexpr float kSelectionShift = 30.0f;

    class TCSInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TCSInitInfo() : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName) {}
        std::string message;
        std::string date;
        const CSharedProfileData* profile = nullptr;
        CChatLayer* layer = nullptr;
        int index = 0;
    };

    ~CChatPrivateSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void OnTouch() override;

    void MoveRight();
    void MoveLeft();
    void Check(bool marked);
    bool IsMarked() const { return m_marked; }
    bool IsNormalMode() const { return m_normal; }
    const CSharedProfileData* GetProfile() const { return m_profile; }

private:
    kengine::Node* m_checkboxNode = nullptr;
    kengine::Node* m_checkbox = nullptr;
    kengine::Node* m_shield = nullptr;
    CShadowLabel* m_nick = nullptr;
    CShadowLabel* m_message = nullptr;
    CShadowLabel* m_date = nullptr;
    const CSharedProfileData* m_profile = nullptr;
    CChatLayer* m_layer = nullptr;
    int m_index = 0;
    bool m_normal = true;
    bool m_marked = false;
};

class CChatLayer : public CBaseCCBLayer, public IVexaTickable, public kengine::IMEDelegate
{
public:
    static constexpr const char* kCCBClassName = "chatLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/chat.ccbi";
    static constexpr int kMaxChars = 140;

    enum EMode
    {
        eGlobal = 0,
        ePrivateList = 1,
        ePrivate = 2,
        ePrivateEdit = 3,
        eAssociation = 4,
    };

    class TCLInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        int mode = eGlobal;
        CPrivateChatData* chat = nullptr;
    };

    ~CChatLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void Tick() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void SetMode(int mode);
    void InitAsGlobal();
    void InitAsAssociation();
    void InitAsPrivate();
    void RefreshPrivateRoomSlots();
    void CreateSlot(const CChatMsgData& message, int kind);

    void OnSendMessage(kengine::Object* sender, unsigned int event);
    void OnBeginEdition(kengine::Object* sender, unsigned int event);
    void OnChatRoomsDelete(kengine::Object* sender, unsigned int event);
    void OnSlotTouched(int index);
    void OnSlotSelected();

    // A touch while the keyboard is up goes through ccTouchBeganWithKeyboard.
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    // Marks the touch and hands its beginning to the send button when it lands on it.
    bool ccTouchBeganWithKeyboard(kengine::Touch* touch, kengine::Event* event);
    // A marked touch ends on the send button, at its point in the scene (moved by the raise).
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchCancelled(kengine::Touch* touch, kengine::Event* event) override;

    // The keyboard's notices; the layer never takes the keyboard itself.
    void insertText(const char*, int) override {}
    void deleteBackward() override {}
    void keyboardWillShow(kengine::IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(kengine::IMEKeyboardNotificationInfo& info) override;

    int GetMode() const { return m_mode; }
    int GetShownCount() const { return m_shown; }
    CVList* GetList() const { return m_list; }
    CCCBTextInput* GetInput() const { return m_input; }
    CCustomButton* GetEraseButton() const { return m_eraseBtn; }
    kengine::ControlButton* GetSendButton() const { return m_sendBtn; }
    // How far the shown screen stands above the scene while the keyboard is up (0 without it).
    float GetKeyboardRaise() const { return m_keyboardRaise; }
    bool IsSendTouched() const { return m_sendTouched; }

private:
    // The messages of the mode's room manager (global or association), or null.
    const std::vector<CChatMsgData>* _RoomMessages() const;
    void _FillRoom(int kind);
    void _ResetList(int touchMode);
    void OnFindPrivateChatsCB(CVexaLatentObject* latent);
    void OnGetPrivateChatReadyCB(CVexaLatentObject* latent);
    void OnSentCB(CVexaLatentObject* latent);
    // The raise a keyboard of that rectangle asks: its top above the input's bottom, 0 when the
    // input does not have it or lies clear of it.
    float _RaiseFor(const kengine::Rect& keyboard) const;
    // The spare touch at the touch's point in the scene.
    kengine::Touch* _SceneTouch(const kengine::Touch* touch);

    CVList* m_list = nullptr;
    CShadowLabel* m_serverTitle = nullptr;
    CShadowLabel* m_server = nullptr;
    CShadowLabel* m_hourTitle = nullptr;
    CShadowLabel* m_hour = nullptr;
    kengine::Node* m_sendNode = nullptr;
    CCCBTextInput* m_input = nullptr;
    kengine::ControlButton* m_sendBtn = nullptr;
    kengine::Node* m_editNode = nullptr;
    CCustomButton* m_editBtn = nullptr;
    kengine::Node* m_editingNode = nullptr;
    CCustomButton* m_eraseBtn = nullptr;
    CCustomButton* m_emptyBtn = nullptr;
    kengine::Node* m_checkboxBg = nullptr;
    kengine::Node* m_checkbox = nullptr;
    CShadowLabel* m_allLbl = nullptr;

    int m_mode = eGlobal;
    int m_shown = 0;
    CPrivateChatData* m_chat = nullptr;
    bool m_ticking = false;
    bool m_inputLocked = false;
    // A touch began on the send button while the keyboard was up.
    bool m_sendTouched = false;
    // Hands touches to the send button while the keyboard is up.
    kengine::Touch* m_spareTouch = nullptr;
    float m_keyboardRaise = 0.0f;
    // The rows of lines sent and not yet confirmed, oldest first.
    std::vector<CChatSlot*> m_pending;
};

class CChatMainLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "ChatMainLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/chatLayer.ccbi";

    class TCLInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // Opened from the association: its chat first, nothing else.
        bool association = false;
    };

    ~CChatMainLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    CTabsContainer* GetTabsContainer() const { return m_tabs; }
    CHeaderCompTabs* GetHeader() const { return m_header; }
    bool IsAssociation() const { return m_association; }
    // The chat layer of a tab, or null.
    CChatLayer* GetChat(int tab) const;

private:
    static void _Intensive(bool on);

    CHeaderCompTabs* m_header = nullptr;
    CTabsContainer* m_tabs = nullptr;
    bool m_association = false;
    bool m_initialised = false;
};

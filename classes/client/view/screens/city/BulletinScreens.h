// The bulletin's two views. CBulletinTicker ("bulletinTicker", the main header band's "ticker"):
// while the city layer is at the front, the strip slides down, scrolls each new note from right
// to left in two alternating slots, one note every 5 s and at most five in a row (then one
// "##IDS_NOTIF_NEW##" line when two or more notes are unread), and slides up 10 s after the last.
// A tap opens CBulletinPopup ("bulletinPopup"): every note oldest first (CBulletinSlot rows), a
// clean button that deletes them all; closing it marks every note read.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"

#include "logic/BulletinMgr.h"

#include <deque>
#include <string>

class CVList;
class CCustomButton;

namespace kengine
{
class LabelTTF;
class ControlButton;
}

class CBulletinTicker : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "bulletinTicker";
    static constexpr const char* kCCBFile = "common/resources/layout/components/notificacionesFooterHeader.ccbi";
    // Seconds a note holds the ticker, the strip stays down after it, a text scrolls, the strip
    // slides; notes shown in a row before the summary.
    static constexpr float kNoteSeconds = 5.0f;
    static constexpr float kHideSeconds = 10.0f;
    static constexpr float kScrollSeconds = 4.0f;
    static constexpr float kSlideSeconds = 1.0f;
    static constexpr int kNotesInARow = 5;
    static constexpr const char* kInfoIcon = "GrpEsp_infonotification_glow@2x.png";
    static constexpr const char* kArrowIcon = "GrpEsp_arrownotification_glow@2x.png";

    class TBTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    struct TTickerNote
    {
        std::string text;
        int relevance = 0;
        int kind = -1;
    };

    enum ESlot
    {
        eSlotNone = -1,
        eSlotA = 0,
        eSlotB = 1,
    };

    ~CBulletinTicker() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void update(float dt) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnNotePublished(CBulletinMgr::TNoteInfo* note);
    void OnOpenBulletin(kengine::Object* sender, unsigned int event);
    void _PushTickerNote(const TTickerNote& note);
    void _ProcessPushQueue();
    void _ShowTicker(float seconds);
    void _HideTicker();
    static const char* _GetIconFromType(int kind);

    const std::deque<TTickerNote>& GetQueue() const { return m_queue; }
    float GetHideTimer() const { return m_hideTimer; }
    float GetNoteTimer() const { return m_noteTimer; }
    int GetCurrentSlot() const { return m_current; }
    kengine::LabelTTF* GetSlotLabel(int slot) const { return slot == eSlotA || slot == eSlotB ? m_labels[slot] : nullptr; }
    kengine::Node* GetSlot(int slot) const { return slot == eSlotA || slot == eSlotB ? m_slots[slot] : nullptr; }
    kengine::Node* GetOffersIcon(int slot) const { return slot == eSlotA || slot == eSlotB ? m_offerIcons[slot] : nullptr; }
    kengine::Node* GetEventsIcon(int slot) const { return slot == eSlotA || slot == eSlotB ? m_eventIcons[slot] : nullptr; }
    kengine::Node* GetIconHolder(int slot) const { return slot == eSlotA || slot == eSlotB ? m_iconHolders[slot] : nullptr; }
    float GetHiddenY() const { return m_hiddenY; }
    float GetStartX() const { return m_startX; }

private:
    void _Slide(float y);
    void _Scroll(kengine::Node* slot);
    void _LinkBulletin();

    static constexpr int kNoteLink = 1;

    std::deque<TTickerNote> m_queue;
    float m_hideTimer = 0.0f;
    float m_noteTimer = 0.0f;
    bool m_pending = false;
    int m_shownCount = 0;
    int m_current = eSlotNone;
    float m_hiddenY = 0.0f;
    float m_startX = 0.0f;
    float m_scrollDistance = 0.0f;
    kengine::Color3B m_initialColour;
    bool m_updating = false;
    kengine::Node* m_slots[2] = {nullptr, nullptr};
    kengine::LabelTTF* m_labels[2] = {nullptr, nullptr};
    kengine::Node* m_iconHolders[2] = {nullptr, nullptr};
    kengine::Node* m_offerIcons[2] = {nullptr, nullptr};
    kengine::Node* m_eventIcons[2] = {nullptr, nullptr};
    kengine::ControlButton* m_button = nullptr;
};

class CBulletinSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "bulletinSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/notificacionesSlot.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        std::string text;
        bool read = false;
        int kind = -1;
    };

    ~CBulletinSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // A row does nothing when touched.
    void OnTouch() override {}
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // The frame the row shows.
    const std::string& GetIconFrame() const { return m_iconFrame; }
    kengine::Node* GetDescLabel() const { return m_desc; }

private:
    kengine::Node* m_desc = nullptr;
    kengine::Node* m_icon = nullptr;
    std::string m_iconFrame;
};

class CBulletinPopup : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "bulletinPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/notificaciones.ccbi";
    // The visit-screen quests' number of this screen.
    static constexpr int kVisitScreen = 4;

    class TBPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    static CBulletinPopup* OpenBulletin(const TBPInitInfo& info);

    ~CBulletinPopup() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    void OnPopFinished() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnNotePublished(CBulletinMgr::TNoteInfo* note);
    void _PushBulletinNote(const CBulletinMgr::TNoteInfo& note, bool animated);
    void OnClose(kengine::Object* sender, unsigned int event);
    void OnClean(kengine::Object* sender, unsigned int event);

    CVList* GetList() const { return m_list; }

private:
    kengine::Node* m_title = nullptr;
    CVList* m_list = nullptr;
    kengine::ControlButton* m_clean = nullptr;
};

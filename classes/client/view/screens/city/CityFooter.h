// The strip under the city map ("footerShell"): a horizontal list ("iconsList") of three pages
// of menu buttons (CCityFooterSlot, "cityShellSlot"), a slide bar on the first two moving to the
// next page. Of the buttons only the stadium button of the first page (the stadium screen) and the
// fusion button of the second page are built: fusion opens the fusion screen, its badge counts the
// cards held more than twice. The other buttons, the chat
// ticker and the task bar belong to screens not built yet.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include "system/core/VexaEvent.h"

class CCardData;
class CCounterNotifier;
class CCustomButton;
class CHList;
class CShadowLabel;

class CCityFooter : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "footerShell";
    static constexpr const char* kCCBFile = "common/resources/layout/components/footerShell.ccbi";
    static constexpr int kPages = 3;

    class TCFInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CCityFooter() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CHList* GetPageList() const { return m_pages; }

private:
    CHList* m_pages = nullptr;
    bool m_initialised = false;
};

class CCityFooterSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "cityShellSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/footerShellMenuItem.ccbi";
    static constexpr int kSets = 3;

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        explicit TSlotInitInfo(int page) : TSlotInitInfoBase(kCCBClassName), page(page) {}
        int page = 0;
    };

    ~CCityFooterSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    bool onAssignCCBMemberVariable(kengine::Object* target, const char* name, kengine::Node* node) override;
    // A page is as wide as the window.
    void setContentSize(const kengine::Size& size) override;
    void OnAddedToScrollList(CScrollList* list) override;

    void ShowSet(int index);
    void HideSet(int index);
    void InitSet1();
    void InitSet2();
    void InitSet3();
    void InitFussion();
    void UpdateFussionNotifier();
    void OnSlide(kengine::Object* sender, unsigned int event);
    void OnFussion(kengine::Object* sender, unsigned int event);
    // The stadium screen, where the challenges are.
    void OnStadium(kengine::Object* sender, unsigned int event);
    void OnCardEvent(const CCardData* card);

    int GetPage() const { return m_page; }
    kengine::Node* GetSet(int index) const { return index >= 0 && index < kSets ? m_sets[index] : nullptr; }
    CCustomButton* GetFussionButton() const { return m_fusionBtn; }
    CCustomButton* GetStadiumButton() const { return m_stadiumBtn; }
    CCounterNotifier* GetFussionNotifier() const { return m_fusionNotifier; }
    kengine::Node* GetFussionGlow() const { return m_fusionGlow; }

private:
    int m_page = 0;
    kengine::Node* m_sets[kSets] = {nullptr, nullptr, nullptr};
    CCustomButton* m_dragger = nullptr;
    CShadowLabel* m_fusionLbl = nullptr;
    CCustomButton* m_stadiumBtn = nullptr;
    CShadowLabel* m_stadiumLbl = nullptr;
    CCustomButton* m_fusionBtn = nullptr;
    CCounterNotifier* m_fusionNotifier = nullptr;
    kengine::Node* m_fusionGlow = nullptr;
    TVexaEvent<const CCardData>::TLink m_cardAddedLink;
    TVexaEvent<const CCardData>::TLink m_cardChangedLink;
};

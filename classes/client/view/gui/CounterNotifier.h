// Count badges next to buttons and tabs: a grey badge with the number, or a coloured one that
// hides at 0 ("counterNotifier"); and the offers button's badge, which shows "!" when there is
// no count ("counterNotifierOfertas").
#pragma once

#include "view/gui/BaseCCBLayer.h"

namespace kengine
{
class LabelTTF;
}
class CShadowLabel;

class CCounterNotifier : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "counterNotifier";
    static constexpr const char* kCCBFile = "common/resources/layout/components/counterNotifier.ccbi";

    enum EMode
    {
        eModeNone = 0,
        eModeGray = 1,
        // Coloured, hidden at 0.
        eModeColour = 2,
    };

    class SCNInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        SCNInitInfo() = default;
        explicit SCNInitInfo(int mode) : mode(mode) {}
        int mode = eModeNone;
    };

    ~CCounterNotifier() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // Initialised with mode 0 when nobody did.
    void onEnter() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    // Writes only a count that differs from the one shown.
    void SetNotifier(int count);
    void ClearNotifier() { SetNotifier(0); }
    // Right of the node (in this badge's parent's space), dx further.
    void MoveNextTo(kengine::Node* node, float dx);

    int GetMode() const { return m_mode; }
    int GetShownCount() const { return m_shownCount; }
    kengine::LabelTTF* GetCounter() const { return m_counter; }
    kengine::Node* GetNotifier() const { return m_notifier; }
    kengine::Node* GetNotifierGray() const { return m_notifierGray; }
    CShadowLabel* GetNotifierGrayNum() const { return m_notifierGrayNum; }

private:
    int m_mode = eModeNone;
    int m_shownCount = -1;
    kengine::LabelTTF* m_counter = nullptr;
    kengine::Node* m_notifier = nullptr;
    CShadowLabel* m_notifierGrayNum = nullptr;
    kengine::Node* m_notifierGray = nullptr;
};

class CCounterNotifierOffers : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "counterNotifierOfertas";
    static constexpr const char* kCCBFile = "common/resources/layout/components/counterNotifierOfertas.ccbi";

    class TCNOInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        TCNOInitInfo() = default;
        explicit TCNOInitInfo(int count) : count(count) {}
        int count = 0;
    };

    ~CCounterNotifierOffers() override;

    // The record must be a TCNOInitInfo.
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    kengine::LabelTTF* GetCounter() const { return m_counter; }

private:
    kengine::LabelTTF* m_counter = nullptr;
};

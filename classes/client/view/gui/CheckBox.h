// A check box ("checkbox"): a tap toggles its mark and tells of the change every time. Popups
// read its ticked flag directly.
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "system/core/VexaEvent.h"

namespace kengine
{
class Sprite;
}

class CCheckBox : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "checkbox";
    static constexpr const char* kCCBFile = "common/resources/layout/botones/checkBox.ccbi";

    // Its touch flag must be set for the box to take taps.
    class SCBInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        explicit SCBInitInfo(bool ticked = false) : ticked(ticked) {}
        bool ticked = false;
    };

    ~CCheckBox() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    bool IsTicked() const { return m_ticked; }
    TVexaEvent<CCheckBox>& GetEvent() { return m_event; }

    // Read directly by the popups that hold a box.
    bool m_ticked = false;
    kengine::Node* GetCheck() const { return m_check; }

private:
    kengine::Sprite* m_check = nullptr;
    TVexaEvent<CCheckBox> m_event;
};

// The small spinning icon shown while a saving server operation runs. It is parked on the back
// stage and moved under its host while at least one Show is not undone by a Hide.
#pragma once

#include "view/gui/BaseCCBLayer.h"

namespace kengine
{
class Sprite;
}

class CSaveGameNotify : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "loadingPopup";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/loadingPopUp.ccbi";

    class SSGNInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        kengine::Node* host = nullptr;
    };

    ~CSaveGameNotify() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void Show();
    void Hide();
    void OnHide();

    const TMemberTable* GetMemberTable() const override;

    int GetShowCount() const { return m_showCount; }
    kengine::Sprite* GetIcon() const { return m_icon; }

private:
    void Park();

    kengine::Node* m_host = nullptr;
    kengine::Sprite* m_icon = nullptr;
    int m_showCount = 0;
};

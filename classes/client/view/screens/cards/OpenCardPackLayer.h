// The pack opening screen ("openCardPackLayer"): the pack slides in and idles, the player tears
// its wrapper with a finger, the top flies off and the bottom drops, and the drawn cards wait in
// one stack of a carousel to be swiped off one by one; then the store button closes the screen.
// The cards are drawn in advance once the screen is pushed; the pack is opened (taken from the
// locker, its cards added) when the tear begins, so leaving before that leaves it unopened.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "system/core/VexaEvent.h"
#include "view/gui/ActionController.h"

#include <map>

class CCard;
class CCardFlow;
class CCardFlowCard;
class CHeaderCompBack;
class CNormalButton;
class CShopPackDef;
class CTearableNode;
class CVexaLatentObject;

extern const float PACK_DOWN_MARGIN;
extern const float PACK_ANIM_DESPL;
extern const float PACK_TOP_ROTATE_ANGLE;
extern const int CARDFLOW_CARD_SEPARATION;
extern const int CARDS_MOVEMENT_TAG;

class COpenCardPackLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "openCardPackLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/openCardPackLayer.ccbi";

    enum EState
    {
        eStateWaiting = 0,
        eStateReady = 1,
        eStateTearing = 2,
        eStateOpening = 3,
        eStateShown = 4,
    };

    class SOCPInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        const CShopPackDef* pack = nullptr;
    };

    static COpenCardPackLayer* OpenLayer(const SOCPInitInfo& info);

    ~COpenCardPackLayer() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    void OnPushFinished() override;
    void OnPopBegin() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchMoved(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    void OnPreOpenPackReadyCB(CVexaLatentObject* result);
    void OnEntryAnimFinished();
    void OnTearBegin();
    void OnOpenCardPackCB(CVexaLatentObject* result);
    void OnTearCompleted(CTearableNode* node);
    void OnOpenAnimFinished(CActionController* timeline);
    void OnActionStarted(CActionController::TActionInfo* action);
    void OnCardSwiped(CCardFlowCard* card);
    void OnStore(kengine::Object* sender = nullptr, unsigned int event = 0);

    int GetState() const { return m_state; }
    bool IsOpenFailed() const { return m_openFailed; }
    const std::map<int, CCard*>& GetDrawnCards() const { return m_cards; }
    CActionController* GetOpenTimeline() const { return m_timeline; }
    CTearableNode* GetPackContainer() const { return m_pack; }
    CCardFlow* GetCardFlow() const { return m_cardFlow; }
    CNormalButton* GetStoreButton() const { return m_store; }
    CHeaderCompBack* GetBackBar() const { return m_back; }

private:
    void _SetupPackImage();
    void _SetupCardFlow();
    void _SetupEntryAnimation();
    void _InstancePackOpenController();
    void _OnPickupAllDone(float);
    void _StopIdleSound();
    void _DeleteCards();
    void _DeleteTimeline();
    // Whether the touch lies in the pack's bounding box; its point in the pack's space.
    bool _InPack(kengine::Touch* touch, kengine::Point& local) const;

    const CShopPackDef* m_info = nullptr;
    int m_state = eStateWaiting;
    bool m_initialised = false;
    bool m_openFailed = false;
    bool m_inputLocked = false;
    std::map<int, CCard*> m_cards;
    CActionController* m_timeline = nullptr;
    unsigned int m_idleSound = 0;
    kengine::Point m_lastTouch;
    CCardFlow* m_cardFlow = nullptr;
    CTearableNode* m_pack = nullptr;
    kengine::Node* m_packImage = nullptr;
    kengine::Node* m_hint = nullptr;
    kengine::Node* m_openHint = nullptr;
    kengine::Node* m_swipeHint = nullptr;
    CNormalButton* m_store = nullptr;
    CHeaderCompBack* m_back = nullptr;
    static constexpr int kTornLink = 1;
    static constexpr int kDoneLink = 2;
    static constexpr int kStartedLink = 3;
    static constexpr int kSwipedLink = 4;
};

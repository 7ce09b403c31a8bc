// The city hub: the game scene that holds the game once the start-up is over. Every screen and
// popup of the game proper goes on its layer stack over the city layer, its root. It loads its
// own resources before it starts, keeps the main header above the stack (configured again by the
// front screen on every push and pop), the save indicator and a queue of banners shown one after
// another.
#pragma once

#include "view/gui/GameScene.h"

#include "system/ResourceMgr.h"
#include "system/core/VexaEvent.h"

#include <vector>

class CAchievementNotify;
class CAlbumPrizeDef;
class CGameObjectDef;
class CHeaderCompMain;
class CSaveGameNotify;

class CCityScene : public CGameScene
{
public:
    // The header's touch priority: after popups (counting down from 100), before screens.
    static constexpr int kHeaderTouchPriority = 500;

    CCityScene();
    ~CCityScene() override;

    // Adds the hub's preload set, in its order: the effects, the interface and card-flow sprite
    // sheets, the city background, the building sheets and the layouts the hub opens first.
    static void AddResources(CResourcesList& resources);
    // The first city scene of the view director's scenes from the front, or null.
    static CGameScene* GetCurrScene();
    // True exactly when a hub exists and its stack holds only the city layer.
    static bool IsCityLayerVisible();

    void update(float dt) override;
    bool Init(const CGameScene::TInitInfo& info) override;
    void End() override;
    CSceneLayer* InstanceRootLayer() override;
    void ShowGradient() override;
    bool IsHub() const override { return true; }

    // Queue a banner; the next shows in the first frame after the last one ended.
    void OnAchievementToShow(const CGameObjectDef* def);
    void OnAlbumPrizeToShow(const CGameObjectDef* def);
    // The banner of the head has ended (or is taken away): the head leaves the queue.
    void OnAchievNotifyEnds();

    CHeaderCompMain* m_pHeader = nullptr;
    CSaveGameNotify* m_pSaveNotify = nullptr;
    // The save indicator of the city scene in play, or null.
    static CSaveGameNotify* CurrentSaveNotify();

    bool IsNotificationShowing() const { return m_notificationShowing; }
    // The banner on screen, or null.
    CAchievementNotify* GetBanner() const { return m_banner; }
    const std::vector<const CGameObjectDef*>& GetNotificationQueue() const { return m_notifications; }
    const CResourcesList& GetResources() const { return m_resources; }
    // Returns to the city layer since the scene started (for the come-back chain).
    int GetComeBackCount() const { return m_comeBacks; }

protected:
    void OnPushBegin() override;
    void OnPushFinished() override;
    void OnPopBegin() override;
    void OnPopFinished() override;

private:
    void _OnAlbumPrize(const CAlbumPrizeDef* prize);
    // The banner of a definition of the queue, added over everything; null for one of no kind
    // a banner announces.
    CAchievementNotify* _ShowBanner(const CGameObjectDef* def);

    CResourcesList m_resources;
    CAchievementNotify* m_banner = nullptr;
    bool m_notificationShowing = false;
    std::vector<const CGameObjectDef*> m_notifications;
    int m_comeBacks = 0;
};

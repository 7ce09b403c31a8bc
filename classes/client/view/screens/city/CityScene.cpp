/*
 * Runs the hub scene: it loads the city's resources, owns the main header and the save notice, and
 * creates the city layer as its root. Pushes and pops of layers pass through its hooks, which set
 * the header for the layer coming into view and tell the city layer when the player is back on it.
 * Achievements and album prizes arrive as events and wait in one queue, shown as banners one after
 * another. update() starts a banner and OnAchievNotifyEnds() closes it and frees the way for the
 * next.
 */
#include "view/screens/city/CityScene.h"

#include "view/screens/city/CityLayer.h"
#include "view/screens/city/HeaderCompMain.h"

#include "view/gui/GameViewDirector.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/SaveGameNotify.h"
#include "view/screens/progress/AchievementNotify.h"

#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "content/ItemDefs.h"
#include "content/PackDefs.h"
#include "data/ProfileInfo.h"
#include "logic/BulletinMgr.h"
#include "logic/ChatMgr.h"
#include "logic/ProfileMgr.h"
#include "logic/QuestMgr.h"

#include "logic/TutorialMgr.h"
#include "system/ResourceMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"

CCityScene::CCityScene() = default;

CCityScene::~CCityScene()
{
    // Does nothing if the scene was already ended, since End() checks IsInitialised().
    End();
}

void CCityScene::AddResources(CResourcesList& resources)
{
    resources.AddEffect("Construction_crane_size.json");
    resources.AddEffect("birds.json");
    resources.AddAtlas("GUI/Gui_icons.plist", kengine::kPixelFormatRGBA8888);
    resources.AddAtlas("GUI/Gui_game.plist", kengine::kPixelFormatRGBA8888);
    resources.AddAtlas("GUI/Gui_match.plist", kengine::kPixelFormatRGBA8888);
    // RGBA4444 takes 2 bytes per pixel against 4 for RGBA8888, so a 1024 x 1024 atlas needs 2 MB
    // instead of 4, at the price of coarser colours.
    resources.AddAtlas("GUI/cardFlow.plist", kengine::kPixelFormatRGBA4444);
    // RGB565 also takes 2 bytes and has no alpha, which suits an opaque background. CCityContent
    // opens the image by this same name.
    resources.AddImage("city/cityBg.JPG", kengine::kPixelFormatRGB565);
    resources.AddAtlas("city/Models/buildings_01.plist", kengine::kPixelFormatRGBA4444);
    resources.AddAtlas("city/Models/buildings_02.plist", kengine::kPixelFormatRGBA4444);
    resources.AddCBB("common/resources/layout/building/gestionEquipoLayer.ccbi");
    resources.AddCBB("common/resources/layout/buildingLayer.ccbi");
    resources.AddCBB("common/resources/layout/game/previous/partido.ccbi");
    resources.AddCBB("common/resources/layout/game/previous/statistics.ccbi");
    resources.AddCBB("common/resources/layout/game/previous/finalInfo2.ccbi");
    resources.AddCBB("common/resources/layout/components/partidoComps/partidoAnimacionCartas.ccbi");
}

// Searches from the newest scene back, so it finds the latest city scene even with a scene of
// another kind on top, and null when there is none.
CGameScene* CCityScene::GetCurrScene()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (director == nullptr)
        return nullptr;
    for (auto it = director->GetScenes().rbegin(); it != director->GetScenes().rend(); ++it)
        if (auto* city = dynamic_cast<CCityScene*>(*it))
            return city;
    return nullptr;
}

// A stack of one means that the root city layer stands alone, with no screen or popup layer pushed
// over it. Init hands this function to the chat manager as its query.
bool CCityScene::IsCityLayerVisible()
{
    const CGameScene* scene = GetCurrScene();
    return scene != nullptr && scene->GetLayerStack().size() == 1;
}

bool CCityScene::Init(const CGameScene::TInitInfo& info)
{
    CChatRoomMgr::SetCityShownQuery(&CCityScene::IsCityLayerVisible);
    // The hub's own resources load at once, before anything else: it starts without a loading
    // layer.
    m_resources.End();
    m_resources.Init();
    AddResources(m_resources);
    m_resources.LoadAll();
    if (!CGameScene::Init(info))
        return false;
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    // A layer the director already has is reused; the file is read when there is none.
    CBaseCCBLayer* layer = director != nullptr ? director->_PullCCBLayerByClass(CSaveGameNotify::kCCBClassName) : nullptr;
    if (layer == nullptr && director != nullptr)
        layer = director->_LoadCCBByFile(CSaveGameNotify::kCCBFile, CSaveGameNotify::kCCBClassName, nullptr);
    m_pSaveNotify = dynamic_cast<CSaveGameNotify*>(layer);
    if (m_pSaveNotify != nullptr)
    {
        // The scene holds its own reference until End(), so CurrentSaveNotify() can hand out the
        // pointer for as long as the scene is initialised.
        m_pSaveNotify->retain();
        CSaveGameNotify::SSGNInitInfo save;
        save.host = GetFirstTopNode();
        m_pSaveNotify->Init(save);
    }
    m_notificationShowing = false;
    m_notifications.clear();
    // Both events end up in m_notifications. Without a profile manager the album prizes are not
    // listened to, and achievements work as usual.
    Listen(CQuestMgr::m_Events.achievementObtained, this, &CCityScene::OnAchievementToShow);
    if (CProfileMgr* profiles = CProfileMgr::GetInstance())
        Listen(profiles->prizeUnlocked, this, &CCityScene::_OnAlbumPrize);
    m_comeBacks = 0;
    VexaLogger("INFO", "CCityScene: city entered");
    return IsInitialised();
}

void CCityScene::End()
{
    if (!IsInitialised())
        return;
    if (m_pSaveNotify != nullptr)
    {
        m_pSaveNotify->End();
        m_pSaveNotify->release();
    }
    m_pSaveNotify = nullptr;
    if (kengine::Node* overlay = GetFirstTopNode())
        overlay->removeAllChildrenWithCleanup(true);
    if (kengine::Node* top = GetSecondTopNode())
        top->removeAllChildrenWithCleanup(true);
    // The banner was a child of the first top node emptied above, so the pointer must not outlive
    // that step.
    m_banner = nullptr;
    m_notifications.clear();
    m_notificationShowing = false;
    if (m_pHeader != nullptr)
    {
        m_pHeader->End();
        m_pHeader->release();
    }
    m_pHeader = nullptr;
    m_resources.End();
    CGameScene::End();
}

// Creates the header the first time and the city layer on each call. The header comes first
// because the layer receives it in its init info; if it cannot be read, the city still starts,
// with a null header.
CSceneLayer* CCityScene::InstanceRootLayer()
{
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    if (m_pHeader == nullptr && director != nullptr)
    {
        CBaseCCBLayer* layer = director->_PullCCBLayerByClass(CHeaderCompMain::kCCBClassName);
        if (layer == nullptr)
            layer = director->_LoadCCBByFile(CHeaderCompMain::kCCBFile, CHeaderCompMain::kCCBClassName, nullptr);
        m_pHeader = dynamic_cast<CHeaderCompMain*>(layer);
        if (m_pHeader != nullptr)
        {
            // Kept by the scene itself and released in End(), so it does not depend on the node
            // tree to stay alive.
            m_pHeader->retain();
            m_pHeader->Init(CBaseCCBLayer::TCCBInitInfo());
            m_pHeader->setPosition(kengine::Point(0.0f, 0.0f));
            // Done after Init, so that it covers the header as Init has set it up.
            Utils::ChangeTouchPriority(m_pHeader, kHeaderTouchPriority);
            AddGameLayer(m_pHeader);
        }
        else
            VexaLogger("ERROR", "CCityScene: the main header cannot be read");
    }
    CCityLayer::TCLInitInfo city;
    city.header = m_pHeader;
    return CSceneLayer::CreateAndInit<CCityLayer>(city);
}

void CCityScene::ShowGradient()
{
    CGameScene::ShowGradient();
    if (m_pHeader != nullptr)
        m_pHeader->setVisible(false);
}

// Sets the header to what the incoming layer asks for. The header is left as it is for a layer
// that is no ICityHeaderConfigurator or whose touch group is not 3.
void CCityScene::OnPushBegin()
{
    CGameScene::OnPushBegin();
    CSceneLayer* pushed = GetCurrentTransition().layer;
    auto* configurator = dynamic_cast<ICityHeaderConfigurator*>(pushed);
    if (m_pHeader == nullptr || pushed == nullptr || configurator == nullptr ||
        pushed->GetDisplayConfig().touchGroup != 3)
        return;
    CHeaderCompMain::THeaderDisplayInfo header = configurator->GetHeaderDisplayConfig();
    // How the footer moves is decided by how the layer itself slides, so the two animations match.
    header.animateFooter = pushed->GetDisplayConfig().slideBelow;
    m_pHeader->Display(header);
}

void CCityScene::OnPushFinished()
{
    CGameScene::OnPushFinished();
}

// Mirror of OnPushBegin: the revealed layer says what the header shows, while the popped one
// decides whether it changes and how the footer moves. Closing B over A shows A's header with B's
// slide.
void CCityScene::OnPopBegin()
{
    CGameScene::OnPopBegin();
    CSceneLayer* popped = GetCurrentTransition().otherLayer;
    CSceneLayer* revealed = GetCurrentTransition().layer;
    auto* configurator = dynamic_cast<ICityHeaderConfigurator*>(revealed);
    if (m_pHeader == nullptr || popped == nullptr || configurator == nullptr ||
        popped->GetDisplayConfig().touchGroup != 3)
        return;
    CHeaderCompMain::THeaderDisplayInfo header = configurator->GetHeaderDisplayConfig();
    header.animateFooter = popped->GetDisplayConfig().slideBelow;
    m_pHeader->Display(header);
}

void CCityScene::OnPopFinished()
{
    CGameScene::OnPopFinished();
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    // The return counts when the city is alone again and nothing else is about to happen. Closing
    // two screens in a row gives one return: after the first pop the stack still holds 2 layers. A
    // running tutorial or a waiting transition holds back the popups that the return would start.
    if (GetLayerStack().size() != 1 || (tutorial != nullptr && tutorial->IsAnyTutorialRunning()) ||
        HasPendingTransitions())
        return;
    if (auto* city = dynamic_cast<CCityLayer*>(GetCurrentLayer()))
    {
        ++m_comeBacks;
        city->OnComeBackToCity();
    }
}

void CCityScene::update(float dt)
{
    CGameScene::update(dt);
    // Banners: the head of the queue shows until its timeline ends.
    if (m_notificationShowing || m_notifications.empty())
        return;
    m_notificationShowing = true;
    // The head stays in the queue while its banner shows and is erased in OnAchievNotifyEnds. Of
    // two achievements gained in one frame, the second waits there for the first to finish.
    const CGameObjectDef* head = m_notifications.front();
    m_banner = _ShowBanner(head);
    // An achievement also goes to the bulletin; an album prize does not.
    if (dynamic_cast<const CAchievementDef*>(head) != nullptr)
        if (CBulletinMgr* bulletin = CBulletinMgr::GetInstance())
            bulletin->OnAchievementObtained(head);
}

// Builds the banner for an achievement or an album prize and puts it on the first top node. Any
// other definition, or a banner that cannot be set up, gives null.
CAchievementNotify* CCityScene::_ShowBanner(const CGameObjectDef* def)
{
    CAchievementNotify::SANInitInfo info;
    if (const auto* achievement = dynamic_cast<const CAchievementDef*>(def))
    {
        info.text = achievement->GetName();
        info.icon = achievement->GetAchievIcon(true);
    }
    else if (const auto* prize = dynamic_cast<const CAlbumPrizeDef*>(def))
    {
        info.text = prize->GetName();
        info.achievement = false;
        const CGameContentMgr* content = CGameContentMgr::GetInstance();
        // The prize does not carry its own picture: its graphic id names a profile item, whose
        // node becomes the icon.
        const auto* item = content != nullptr ? content->FindDefinition<CProfileItemDef>(prize->GetGraphicId()) : nullptr;
        Profile::TProfileItem shown;
        shown.itemId = item != nullptr ? item->GetID() : Profile::TProfileItem::kNoItem;
        // Items outside category 1 are drawn in a fixed light grey.
        if (item == nullptr || item->GetCategory() != 1)
            shown.firstColor = kengine::Color3B(182, 183, 187);
        // A prize without its item shows an empty icon.
        info.icon = item != nullptr ? CProfileMgr::CreateNode(shown) : kengine::Node::create();
        if (info.icon != nullptr && item != nullptr && item->GetCategory() == 0)
            info.icon->setScale(0.4f);
    }
    else
        return nullptr;
    CAchievementNotify* banner = CBaseCCBLayer::TakeLayer<CAchievementNotify>();
    kengine::Node* overlay = GetFirstTopNode();
    // Init is tried last, so a banner with no node to hang on is never initialised.
    if (banner == nullptr || overlay == nullptr || !banner->Init(info))
        return nullptr;
    overlay->addChild(banner);
    return banner;
}

// The event hands over a CAlbumPrizeDef, while the queue holds the common base type.
void CCityScene::_OnAlbumPrize(const CAlbumPrizeDef* prize)
{
    OnAlbumPrizeToShow(prize);
}

void CCityScene::OnAchievementToShow(const CGameObjectDef* def)
{
    if (def != nullptr)
        m_notifications.push_back(def);
}

// Null is dropped here, as in OnAchievementToShow, so update() can rely on every queued entry
// being a real definition. The queue does not own the definitions.
void CCityScene::OnAlbumPrizeToShow(const CGameObjectDef* def)
{
    if (def != nullptr)
        m_notifications.push_back(def);
}

void CCityScene::OnAchievNotifyEnds()
{
    if (CAchievementNotify* banner = m_banner)
    {
        // Cleared first, so m_banner never points to a banner that is being taken down.
        m_banner = nullptr;
        // Leaving the parent may drop the last reference, so this one keeps the banner alive until
        // End() has run.
        banner->retain();
        banner->removeFromParentAndCleanup(true);
        banner->End();
        banner->release();
    }
    // The queue can be empty if End() cleared it in the meantime, and erasing from an empty one is
    // undefined.
    if (!m_notifications.empty())
        m_notifications.erase(m_notifications.begin());
    // Lets the next update() show the following entry.
    m_notificationShowing = false;
}

// Gives null when there is no city scene or its save notice could not be loaded, so callers have
// to check.
CSaveGameNotify* CCityScene::CurrentSaveNotify()
{
    auto* city = dynamic_cast<CCityScene*>(GetCurrScene());
    return city != nullptr ? city->m_pSaveNotify : nullptr;
}

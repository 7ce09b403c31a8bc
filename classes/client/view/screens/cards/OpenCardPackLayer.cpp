/*
 * Runs the opening of a card pack as a chain of states in which the end of one step starts the
 * next. The finished push asks for the drawn cards; their arrival fills the hidden carousel and
 * brings the pack in; a touch on the pack then starts the tear and sends the open request. The
 * finished tear builds a timed sequence for the two wrapper halves, and its end hands the carousel
 * to the player. The open request answers independently of that sequence, so a refusal is kept in
 * m_openFailed and read when the sequence ends. End() frees the cards and the sequence.
 */
#include "view/screens/cards/OpenCardPackLayer.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "content/PackDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GamePlayer.h"
#include "logic/TutorialMgr.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/GameScene.h"
#include "view/gui/TearableNode.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/shop/ShopSlots.h"

#include "kengine/EaseActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Touch.h"

#include <string>
#include <vector>

const float PACK_DOWN_MARGIN = 100.0f;
const float PACK_ANIM_DESPL = 400.0f;
const float PACK_TOP_ROTATE_ANGLE = 20.0f;
const int CARDFLOW_CARD_SEPARATION = 40;
// Marks the one sequence entry that OnActionStarted() reacts to; the wrapper's own moves carry -1.
const int CARDS_MOVEMENT_TAG = 1;

namespace
{
bool TutorialRunning()
{
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->IsAnyTutorialRunning();
}

void PlaySound(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}

// Goes from the shop entry to the card pack behind it through the entry's object id. Null when
// there is no entry or no content manager, so callers test the result and need no check of their
// own.
const CCardPackDef* CardPackOf(const CShopPackDef* pack)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return pack != nullptr && content != nullptr ? content->FindDefinition<CCardPackDef>(pack->GetObjectId()) : nullptr;
}
} // namespace

COpenCardPackLayer* COpenCardPackLayer::OpenLayer(const SOCPInitInfo& info)
{
    return CBaseCCBLayer::OpenLayer<COpenCardPackLayer>(info);
}

COpenCardPackLayer::~COpenCardPackLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* COpenCardPackLayer::GetMemberTable() const
{
    // Built on first use and shared by all instances; it holds pointers to members, not addresses
    // inside one layer.
    static const TMemberTable kMembers = {
        Member("cardFlow", &COpenCardPackLayer::m_cardFlow),
        Member("packContainer", &COpenCardPackLayer::m_pack),
        Member("packImage", &COpenCardPackLayer::m_packImage),
        Member("hintLabel", &COpenCardPackLayer::m_hint),
        Member("openHint", &COpenCardPackLayer::m_openHint),
        Member("swipeHint", &COpenCardPackLayer::m_swipeHint),
        Member("btn", &COpenCardPackLayer::m_store, eSub),
        Member("headerback", &COpenCardPackLayer::m_back, eSub),
    };
    return &kMembers;
}

// Puts the screen into its waiting pose: pack hidden, hints hidden, store button hidden. Nothing
// is requested yet; that is left to OnPushFinished().
bool COpenCardPackLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // Set as soon as the base is up, because End() does nothing without it.
    m_initialised = true;
    const auto* record = dynamic_cast<const SOCPInitInfo*>(&info);
    m_info = record != nullptr ? record->pack : nullptr;
    m_timeline = nullptr;
    m_idleSound = 0;
    m_openFailed = false;
    setTag(200);
    setTouchEnabled(true);
    _SetupPackImage();
    if (InitComponent(m_pack, CTearableNode::TCCBInitInfo()))
    {
        Show(m_pack, true);
        Relisten(m_pack->GetTornEvent(), this, &COpenCardPackLayer::OnTearCompleted, kTornLink);
    }
    InitComponent(m_store, CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                               this, "##IDS_BT_STORE##", kengine::cccontrol_selector(&COpenCardPackLayer::OnStore))));
    Show(m_store, false);
    if (m_cardFlow != nullptr)
        m_cardFlow->setPositionY(m_cardFlow->getPositionY() - PACK_DOWN_MARGIN);
    if (m_pack != nullptr)
    {
        m_pack->setPositionY(m_pack->getPositionY() - PACK_ANIM_DESPL);
        // Stays hidden until the cards have arrived and _SetupEntryAnimation() shows it.
        Show(m_pack, false);
    }
    SetLocalizedText(m_hint, "##IDS_CARDS_OPEN_SLIDER_LABEL##");
    // Starts fully transparent so that OnEntryAnimFinished() can fade it in.
    if (auto* hint = dynamic_cast<kengine::RGBAProtocol*>(m_hint))
        hint->setOpacity(0);
    Show(m_openHint, false);
    Show(m_swipeHint, false);
    m_state = eStateWaiting;
    CHeaderCompBack::THCBInitInfo back;
    back.popOnBack = true;
    // During a tutorial the back bar is blocked; OnCardSwiped() frees it once the stack is gone.
    if (InitComponent(m_back, back))
        m_back->m_bBlocked = TutorialRunning();
    return IsInitialised();
}

// May run twice, once explicitly and once from the destructor; the flag turns the second run into
// a no-op.
void COpenCardPackLayer::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    ReleaseOwned();
    _StopIdleSound();
    // Closing within the second after the store button would otherwise leave the scene's input
    // locked.
    if (m_inputLocked)
        if (CGameScene* scene = OpeningScene())
            scene->UnlockInput();
    m_inputLocked = false;
    // The delayed pop must not fire on a layer that has already ended.
    unschedule(static_cast<kengine::SEL_SCHEDULE>(&COpenCardPackLayer::_OnPickupAllDone));
    // The carousel was given pointers to the cards, so it ends before they are deleted.
    if (m_cardFlow != nullptr && m_cardFlow->IsInitialised())
        m_cardFlow->End();
    _DeleteCards();
    _DeleteTimeline();
    CBaseCCBLayer::End();
}

void COpenCardPackLayer::_DeleteCards()
{
    for (auto& entry : m_cards)
        delete entry.second;
    m_cards.clear();
}

void COpenCardPackLayer::_DeleteTimeline()
{
    if (m_timeline == nullptr)
        return;
    // Ended before deletion and nulled after it, so a repeated call finds nothing to do.
    m_timeline->End();
    delete m_timeline;
    m_timeline = nullptr;
}

CSceneLayer::TDisplayConfig COpenCardPackLayer::GetDisplayConfig() const
{
    TDisplayConfig config;
    config.hideBelow = true;
    config.touchGroup = 3;
    config.entryAnim = eEntryAnimRight;
    config.slideBelow = true;
    config.dimBehind = false;
    return config;
}

CHeaderCompMain::THeaderDisplayInfo COpenCardPackLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_GEN_LAB_OPEN_ENVELOPE##"),
                                                        Localized("##IDS_GEN_SHOP##"));
}

// Replaces the layout's placeholder picture with the real pack tile, which takes over the
// placeholder's scale. Without a valid card pack the placeholder stays.
void COpenCardPackLayer::_SetupPackImage()
{
    if (CardPackOf(m_info) == nullptr || m_pack == nullptr)
        return;
    CCardPack::SCPInitInfo tile;
    tile.pack = m_info;
    CCardPack* view = CBaseCCBLayer::CreateAndInit<CCardPack>(m_pack, tile);
    if (view == nullptr)
        return;
    Utils::moveNode(view, m_pack, view->getZOrder(), false);
    if (m_packImage != nullptr)
    {
        view->setScaleX(m_packImage->getScaleX());
        view->setScaleY(m_packImage->getScaleY());
        m_packImage->removeFromParent();
        // The removed node may be gone by now, so the pointer is not kept.
        m_packImage = nullptr;
    }
}

// Asks for the cards once the screen has finished sliding in. Without a pack nothing is requested,
// and the state stays eStateWaiting, in which touches cannot start a tear.
void COpenCardPackLayer::OnPushFinished()
{
    CBaseCCBLayer::OnPushFinished();
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (player != nullptr && m_info != nullptr)
        Await(player->PreOpenCardPack(m_info->GetID()), this, &COpenCardPackLayer::OnPreOpenPackReadyCB);
    PlaySound("FX_BOOSTER_IN");
}

void COpenCardPackLayer::OnPopBegin()
{
    CBaseCCBLayer::OnPopBegin();
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        player->ClearPendingNewCardNotifs();
    // Before the cards are shown the pack may be in the middle of an animation, so the base
    // timeline is run for the way out.
    if (m_state != eStateShown)
        RunAnimation("Default Timeline");
}

// Turns the drawn card data into cards owned by this layer, keyed by definition id, and then
// starts the entry. On failure the entry is not started and the state remains eStateWaiting.
void COpenCardPackLayer::OnPreOpenPackReadyCB(CVexaLatentObject* result)
{
    auto* cards = dynamic_cast<TVexaLatentResult<std::vector<CCardData*>>*>(result);
    if (cards == nullptr || !result->IsSucceeded())
    {
        VexaLogger("ERROR", "COpenCardPackLayer: the cards of pack %d could not be drawn", m_info != nullptr ? m_info->GetID() : -1);
        return;
    }
    for (CCardData* data : cards->GetResult())
    {
        // A card drawn twice is shown once.
        if (data == nullptr || m_cards.count(data->GetDefID()) != 0)
            continue;
        if (CCard* card = CGameObject::CreateAndInit<CCard>(CCard::TInitInfo(data)))
            m_cards[data->GetDefID()] = card;
    }
    _SetupCardFlow();
    _SetupEntryAnimation();
}

void COpenCardPackLayer::_SetupCardFlow()
{
    if (CardPackOf(m_info) == nullptr || m_cardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    // Copies the map but not the cards: both maps point to the same objects, and this layer
    // deletes them.
    flow.cards = m_cards;
    flow.rowOffset = CARDFLOW_CARD_SEPARATION;
    flow.groupAll = true;
    flow.showTooltips = true;
    flow.sort = false;
    m_cardFlow->Init(flow);
    // Swiping stays off until OnOpenAnimFinished(), so the cards cannot be moved while the wrapper
    // covers them.
    m_cardFlow->SetEnabled(false);
    Show(m_cardFlow, false);
}

void COpenCardPackLayer::_SetupEntryAnimation()
{
    Show(m_pack, true);
    kengine::LayoutAnimationManager* animations = GetCCBAnimationMgr();
    // A layout without this timeline would never call back, so the finish step is run directly and
    // the pack still becomes ready to tear.
    if (animations == nullptr || animations->findTimeline("salir") == nullptr)
    {
        OnEntryAnimFinished();
        return;
    }
    RunAnimation("salir", this, kengine::callfunc_selector(&COpenCardPackLayer::OnEntryAnimFinished));
}

// Opens the pack to touches: eStateReady is the one state in which a tear can begin.
void COpenCardPackLayer::OnEntryAnimFinished()
{
    m_state = eStateReady;
    Show(m_cardFlow, true);
    if (m_hint != nullptr)
        m_hint->runAction(kengine::FadeTo::create(1.0f, 255));
    Show(m_openHint, true);
    RunAnimation("reposo");
    // The sound loops, so its id is kept for _StopIdleSound(); 0 stands for no sound playing.
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        m_idleSound = sound->PlayEffectSound("FX_OPENCARDS_IDLE", true);
}

void COpenCardPackLayer::_StopIdleSound()
{
    if (m_idleSound == 0)
        return;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->StopEffect(m_idleSound);
    m_idleSound = 0;
}

bool COpenCardPackLayer::_InPack(kengine::Touch* touch, kengine::Point& local) const
{
    if (m_pack == nullptr || touch == nullptr || m_pack->getParent() == nullptr)
        return false;
    // A bounding box is given in the parent's space, so the hit test uses the point converted
    // there, while the tear needs the point in the pack's own space. Using one point for both
    // would go wrong as soon as the pack is moved or scaled.
    const kengine::Point inParent = m_pack->getParent()->convertToNodeSpace(touch->getLocation());
    local = m_pack->convertToNodeSpace(touch->getLocation());
    return m_pack->boundingBox().containsPoint(inParent);
}

bool COpenCardPackLayer::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!CBaseCCBLayer::ccTouchBegan(touch, event))
        return false;
    m_lastTouch = touch->getLocation();
    kengine::Point local;
    if (m_state == eStateReady && _InPack(touch, local) && m_pack->TearBegin(local))
        OnTearBegin();
    // Claimed even when no tear began, so that a finger put down beside the pack can still slide
    // onto it.
    return true;
}

void COpenCardPackLayer::ccTouchMoved(kengine::Touch* touch, kengine::Event*)
{
    // The tear advances by the step since the last event, not by the distance from the start: a
    // finger going from x 300 to 312 and then 320 passes on 12 and then 8.
    const kengine::Point delta = touch->getLocation() - m_lastTouch;
    m_lastTouch = touch->getLocation();
    kengine::Point local;
    if (m_state == eStateReady)
    {
        // Catches a finger that enters the pack from outside. The event that begins the tear does
        // not also advance it.
        if (_InPack(touch, local) && m_pack->TearBegin(local))
            OnTearBegin();
        return;
    }
    if (m_pack != nullptr && m_pack->GetState() == CTearableNode::eStateTearing)
        m_pack->TearMove(delta);
}

void COpenCardPackLayer::ccTouchEnded(kengine::Touch*, kengine::Event*)
{
    // Letting go mid-tear finishes the tear at once.
    if (m_pack != nullptr && m_pack->GetState() == CTearableNode::eStateTearing)
        m_pack->TearRelease(0);
}

// Commits the opening: from here the pack is requested from the player's account, not just
// previewed.
void COpenCardPackLayer::OnTearBegin()
{
    _StopIdleSound();
    if (m_hint != nullptr)
        m_hint->runAction(kengine::FadeTo::create(0.5f, 0));
    Show(m_openHint, false);
    Show(m_cardFlow, true);
    // Leaving eStateReady keeps both touch handlers from beginning a second tear, and with it from
    // sending a second open request.
    m_state = eStateTearing;
    CGamePlayer* player = CGamePlayer::GetInstance();
    if (player != nullptr && m_info != nullptr)
        Await(player->OpenCardPack(m_info->GetID()), this, &COpenCardPackLayer::OnOpenCardPackCB);
}

void COpenCardPackLayer::OnOpenCardPackCB(CVexaLatentObject* result)
{
    if (result == nullptr || !result->IsSucceeded())
    {
        // Nothing was opened: no card is presented as won.
        m_openFailed = true;
        VexaLogger("ERROR", "COpenCardPackLayer: pack %d could not be opened", m_info != nullptr ? m_info->GetID() : -1);
        // The carousel lets go of the cards before _DeleteCards() frees them.
        if (m_cardFlow != nullptr && m_cardFlow->IsInitialised())
            m_cardFlow->End();
        Show(m_cardFlow, false);
        _DeleteCards();
        CBasicPopup::TBPInitInfo error;
        error.text = Localized("##IDS_ERROR_GARRAFAL##");
        CBasicPopup::AddPopUp(error);
        return;
    }
    std::string drawn;
    // Joins the ids in ascending order, as the map keeps them: cards 40 and 12 give "12, 40".
    for (const auto& entry : m_cards)
        drawn += (drawn.empty() ? "" : ", ") + std::to_string(entry.first);
    VexaLogger("INFO", "COpenCardPackLayer: pack %d opened: cards %s", m_info->GetID(), drawn.c_str());
    if (m_cardFlow != nullptr && m_cardFlow->IsInitialised())
        m_cardFlow->RefreshCards();
}

// Starts the opening sequence. A sequence left from before is deleted first, since the new one
// overwrites the pointer.
void COpenCardPackLayer::OnTearCompleted(CTearableNode*)
{
    _DeleteTimeline();
    _InstancePackOpenController();
    m_timeline->Start(true);
    Relisten(m_timeline->GetEvents().eOnDone, this, &COpenCardPackLayer::OnOpenAnimFinished, kDoneLink);
    Relisten(m_timeline->GetEvents().eOnActionStarted, this, &COpenCardPackLayer::OnActionStarted, kStartedLink);
    PlaySound("FX_BOOSTER_OUT");
    RunAnimation("abrir");
    m_state = eStateOpening;
}

void COpenCardPackLayer::_InstancePackOpenController()
{
    CActionController::TInitInfo actions;
    // Adds one timed action, skipping a missing node so that the others still play. The target is
    // set by hand because these actions go to the controller and not through the node's
    // runAction().
    auto add = [&actions](kengine::Node* target, kengine::FiniteTimeAction* action, float at, int tag)
    {
        if (target == nullptr)
            return;
        action->setOriginalTarget(target);
        action->setTarget(target);
        CActionController::TActionInfo info;
        info.action = action;
        info.startTime = at;
        info.tag = tag;
        actions.push_back(info);
    };
    kengine::Node* top = m_pack != nullptr ? m_pack->GetUpperPiece() : nullptr;
    kengine::Node* bottom = m_pack != nullptr ? m_pack->GetLowerPiece() : nullptr;
    const float lowest = m_pack != nullptr ? m_pack->GetLowestTearHeight() : 0.0f;
    const float highest = m_pack != nullptr ? m_pack->GetHighestTearHeight() : 0.0f;
    const bool fromRight = m_pack != nullptr && m_pack->GetSide() == 1;
    // The upper piece rises by the layer's height less the lowest point of the tear: height 640
    // and lowest 200 give 440.
    add(top, kengine::EaseInOut::create(kengine::MoveBy::create(1.5f, kengine::Point(0, getContentSize().height - lowest)), 3.0f), 0.0f, -1);
    // The angle depends on the side reported by the pack: -20 degrees for side 1, otherwise +10.
    add(top, kengine::EaseIn::create(kengine::RotateBy::create(1.5f, fromRight ? -PACK_TOP_ROTATE_ANGLE : PACK_TOP_ROTATE_ANGLE * 0.5f), 2.0f), 0.0f, -1);
    // Moves nothing; it marks the moment, 1 second in, when the carousel selects its card. It ends
    // at 1 + 2 = 3 seconds, after the wrapper pieces at 1.5 and 1.75, and so sets the length of
    // the sequence.
    add(m_cardFlow, kengine::DelayTime::create(2.0f), 1.0f, CARDS_MOVEMENT_TAG);
    add(bottom, kengine::EaseInOut::create(kengine::MoveBy::create(1.0f, kengine::Point(0, -highest)), 2.0f), 0.75f, -1);
    m_timeline = new CActionController();
    m_timeline->Init(actions);
}

void COpenCardPackLayer::OnActionStarted(CActionController::TActionInfo* action)
{
    if (action != nullptr && action->tag == CARDS_MOVEMENT_TAG && m_cardFlow != nullptr && m_cardFlow->IsInitialised())
        m_cardFlow->SelectCurrentCard(0.1f);
}

void COpenCardPackLayer::OnOpenAnimFinished(CActionController*)
{
    m_state = eStateShown;
    Show(m_pack, false);
    // After a refused opening the cards are already deleted, so there is no swiping, no new-card
    // mark and no tutorial event.
    if (m_openFailed)
        return;
    if (m_cardFlow != nullptr && m_cardFlow->IsInitialised())
    {
        m_cardFlow->SetEnabled(true);
        Relisten(m_cardFlow->GetEvents().cardSwiped, this, &COpenCardPackLayer::OnCardSwiped, kSwipedLink);
    }
    Show(m_swipeHint, true);
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        for (const auto& entry : m_cards)
            player->AddPendingNewCardNotif(entry.first);
    m_events[TTutoEvents::ePackOpened](this);
}

void COpenCardPackLayer::OnCardSwiped(CCardFlowCard*)
{
    // The group slot exists while cards are still stacked; its absence means the last one has been
    // separated.
    const bool stacked = m_cardFlow != nullptr && m_cardFlow->GetList()->GetGroupSlot() != nullptr;
    // In a tutorial the swipe hint stays until the stack is used up; otherwise the first swipe
    // hides it.
    if (stacked && TutorialRunning())
        return;
    Show(m_swipeHint, false);
    if (stacked)
        return;
    if (TutorialRunning() && m_back != nullptr)
        m_back->m_bBlocked = false;
    Show(m_store, true);
}

void COpenCardPackLayer::OnStore(kengine::Object*, unsigned int)
{
    if (m_cardFlow != nullptr && m_cardFlow->IsInitialised())
        m_cardFlow->PickupAllCards();
    // Input is locked for the second the pickup takes, so that no other touch interferes before
    // the screen closes.
    if (CGameScene* scene = OpeningScene())
    {
        scene->LockInput();
        m_inputLocked = true;
    }
    scheduleOnce(static_cast<kengine::SEL_SCHEDULE>(&COpenCardPackLayer::_OnPickupAllDone), 1.0f);
}

void COpenCardPackLayer::_OnPickupAllDone(float)
{
    CGameScene* scene = OpeningScene();
    if (scene == nullptr)
        return;
    if (m_inputLocked)
        scene->UnlockInput();
    // Cleared before the pop, so that End() does not unlock a second time.
    m_inputLocked = false;
    scene->PopLayer(this);
}

/*
 * Runs the tutorial steps that point at something on the screen: a bubble, a tap on a control, a
 * tap on a city plot and a step that waits for a condition, plus a plain wait. Targets are looked
 * up once the push has finished. The tap steps lift their target above a dark overlay, catch the
 * touch inside m_inputRect and replay it to the real control after popping themselves. For them
 * m_state gates the rest: they move on only from eStateDone, and the plain tap step also waits for
 * the commands started by the replay.
 */
#include "view/screens/progress/TutorialSteps.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "content/GuideDefs.h"
#include "content/PlayerDef.h"
#include "content/TeamDefs.h"
#include "data/DataServices.h"
#include "logic/GameCmdMgr.h"
#include "logic/GamePlayer.h"
#include "logic/Team.h"
#include "system/ShaderMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLatentObject.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/OpenCardPackLayer.h"
#include "view/screens/city/CityLayer.h"
#include "view/screens/city/CityMap.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/match/MatchEffortSlider.h"

#include "kengine/Director.h"
#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/Layer.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

#include <algorithm>
#include <cmath>

namespace
{
// An action this tag marks does not count as the target still animating.
constexpr int kIgnoredActionTag = -100;
constexpr kengine::GLubyte kOverlayOpacity = 120;
// The city step's travel on the map's container.
constexpr int kTravelActionTag = 5803;

// The step's record with the engine layer's own set-up and touches on; false for a record that
// is not a step's.
bool WindowSized(const CSceneLayer::TInitInfo& info, ITutorialLayer::STLInitInfo& sized)
{
    const auto* record = dynamic_cast<const ITutorialLayer::STLInitInfo*>(&info);
    if (record == nullptr)
        return false;
    sized = *record;
    sized.initEngineLayer = true;
    sized.touch = true;
    return true;
}

bool StillAnimating(kengine::Node* node)
{
    // A lone action with the ignored tag does not count, but two or more do, even when one of them
    // carries that tag.
    const unsigned int running = node->numberOfRunningActions();
    if (running > 1)
        return true;
    return running == 1 && node->getActionByTag(kIgnoredActionTag) == nullptr;
}

CHeaderCompMain* MainHeader()
{
    auto* city = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
    return city != nullptr ? city->m_pHeader : nullptr;
}
} // namespace

// --- Tooltip step -------------------------------------------------------------------------------

bool CTutorialTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    ITutorialLayer::STLInitInfo sized;
    if (!WindowSized(info, sized) || !ITutorialLayer::Init(sized))
        return false;
    setContentSize(kengine::Director::getInstance()->getWinSize());
    setName("tutorialTooltip");
    return IsInitialised();
}

void CTutorialTooltip::InitLinks()
{
    // Condition 2 is linked by the base and condition 11 here; with either one a tap only hides
    // the bubble. For other conditions the flag is cleared and the tap itself moves the tutorial
    // on.
    m_waitsForCondition = true;
    ITutorialLayer::InitLinks();
    const int cond = GetAction() != nullptr ? GetAction()->GetCondition() : 0;
    if (cond == 11)
        Listen(CSceneLayer::m_events[CSceneLayer::TTutoEvents::eProfileTabsPopped], this,
               &CTutorialTooltip::OnConditionFulfilled);
    else if (cond != 2)
        m_waitsForCondition = false;
}

void CTutorialTooltip::OnPushFinished()
{
    ITutorialLayer::OnPushFinished();
    InitTarget();
}

void CTutorialTooltip::InitTarget()
{
    const CQuestTutorialActionDef* action = GetAction();
    if (action == nullptr)
        return;
    // A text of its own means that the tags are a node path and one bubble is shown. With an empty
    // text the tags are ids of other actions, each with its own text and path: tags 41 and 42 give
    // up to two bubbles, and an id that is no tutorial action is skipped.
    if (!action->GetText().empty())
    {
        ShowTooltip(action, GetTargetFromAction(action));
        return;
    }
    for (int id : action->GetTags())
    {
        const auto* other = dynamic_cast<const CQuestTutorialActionDef*>(CDataServices::FindDefinition(id));
        if (other == nullptr)
            continue;
        kengine::Node* target = GetTargetFromAction(other);
        if (target == nullptr)
            return; // the tutorial was cancelled
        ShowTooltip(other, target);
    }
}

kengine::Node* CTutorialTooltip::GetTargetFromAction(const CQuestTutorialActionDef* def)
{
    kengine::Node* node = GetTaggedNode(TagRoot(), def->GetTags());
    if (auto* list = dynamic_cast<CGenericScrollList*>(node))
    {
        if (list->GetScrollList() != nullptr)
            return list->GetScrollList();
    }
    return node;
}

void CTutorialTooltip::OnConditionFulfilled(kengine::Node* node)
{
    retain();
    ITutorialLayer::OnConditionFulfilled(node);
    _LetGo();
    release();
}

bool CTutorialTooltip::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!ITutorialLayer::ccTouchBegan(touch, event) || m_state == eStateMovedOn)
        return false;
    if (m_waitsForCondition)
    {
        // The tap goes through to the screen below; the step waits off the stack.
        _KeepAlive();
        // The step is kept before it is popped, since the pop would otherwise end it and the
        // condition would reach nobody.
        _PopSelf();
        return false;
    }
    retain();
    _PopSelf();
    GoToNextAction();
    release();
    return true;
}

// --- Tap step -----------------------------------------------------------------------------------

CTutorialInput::~CTutorialInput()
{
    End();
}

bool CTutorialInput::Init(const CSceneLayer::TInitInfo& info)
{
    ITutorialLayer::STLInitInfo sized;
    if (!WindowSized(info, sized))
        return false;
    m_target = nullptr;
    m_receiver = nullptr;
    m_pending.clear();
    m_visualTarget = nullptr;
    m_formerParent = nullptr;
    m_overlay = nullptr;
    m_highlight = nullptr;
    m_elapsed = 0.0f;
    m_deferredMark = false;
    if (!ITutorialLayer::Init(sized))
        return false;
    setContentSize(kengine::Director::getInstance()->getWinSize());
    setName("tutorialInput");
    return IsInitialised();
}

void CTutorialInput::End()
{
    if (!IsInitialised() || _IsKeptAlive())
        return;
    unscheduleUpdate();
    // The borrowed node is put back while this layer is still whole; left as its child it would be
    // lost to the screen it came from.
    _RestoreVisualTarget();
    _RemoveHighlight();
    if (m_touch != nullptr)
    {
        m_touch->release();
        m_touch = nullptr;
    }
    m_target = nullptr;
    m_receiver = nullptr;
    m_overlay = nullptr;
    m_pending.clear();
    ITutorialLayer::End();
}

void CTutorialInput::InitLinks()
{
    ITutorialLayer::InitLinks();
    Listen(CGameCmdMgr::m_events.started, this, &CTutorialInput::OnCommandExecuted);
    Listen(CGameCmdMgr::m_events.finished, this, &CTutorialInput::OnCommandResolved);
}

void CTutorialInput::OnPushFinished()
{
    ITutorialLayer::OnPushFinished();
    InitTarget();
    scheduleUpdate();
}

void CTutorialInput::InitTarget()
{
    const CQuestTutorialActionDef* action = GetAction();
    if (action == nullptr)
        return;
    std::vector<int> tags = action->GetTags();
    ModifyTags(tags);
    m_target = GetTaggedLayer(TagRoot(), tags);
    if (m_target == nullptr)
    {
        _PopSelf();
        return;
    }
    // A moving target would be lifted at a position it is just passing through, so update marks it
    // once its actions are over. The highlight and the tap area are set up right away.
    if (StillAnimating(m_target))
        m_deferredMark = true;
    else
    {
        MarkVisualTarget(m_target);
        ShowTooltip(action, m_target);
    }
    CreateHighlight(m_target);
    ResizeInput(m_target);
    // Swapped last: the highlight and the tap area are built from the outer list, while touches go
    // to the scroll list inside it.
    if (auto* list = dynamic_cast<CGenericScrollList*>(m_target))
    {
        if (list->GetScrollList() != nullptr)
            m_target = list->GetScrollList();
    }
}

// Picks the first strategy for which Compare with the current type gives -1, or the last one when
// none does, and returns its distance from the end. Of five strategies, index 1 gives 5 - 1 - 1 =
// 3 and the fallback gives 0. An empty list gives -1, which ModifyTags takes as no change.
int CTutorialInput::StrategyTagFromEnd(const std::vector<const CStrategyDef*>& strategies, int currentType)
{
    if (strategies.empty())
        return -1;
    size_t chosen = strategies.size() - 1;
    for (size_t i = 0; i < strategies.size(); ++i)
    {
        if (strategies[i] != nullptr &&
            CStrategyDef::Compare(static_cast<CStrategyDef::EStrategyType>(strategies[i]->GetType()),
                                  static_cast<CStrategyDef::EStrategyType>(currentType)) == -1)
        {
            chosen = i;
            break;
        }
    }
    return static_cast<int>(strategies.size() - 1 - chosen);
}

void CTutorialInput::ModifyTags(std::vector<int>& tags) const
{
    // Only one action needs its path adapted: there the second tag depends on the player's current
    // strategy. When the content, the team or its strategy is absent, the tags keep the action's
    // values.
    if (m_actionId != kStrategyAction || tags.size() < 2)
        return;
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const CTeam* team = player != nullptr ? player->GetSelectedTeam() : nullptr;
    const CStrategyDef* current = team != nullptr ? team->GetStrategy() : nullptr;
    if (content == nullptr || current == nullptr)
        return;
    const int fromEnd = StrategyTagFromEnd(content->GetStrategyDefs(), current->GetType());
    if (fromEnd >= 0)
        tags[1] = fromEnd;
}

void CTutorialInput::MarkVisualTarget(kengine::Node* node)
{
    const CQuestTutorialActionDef* action = GetAction();
    if (node == nullptr || (action != nullptr && action->GetCondition() == 4) || node->getParent() == nullptr)
        return;
    m_visualTarget = node;
    // Held while the node is lifted: a scene torn down under the step ends the parent first.
    m_formerParent = node->getParent();
    m_formerParent->retain();
    m_formerPosition = node->getPosition();
    m_formerZ = node->getZOrder();
    // The place on the screen is worked out before the move; afterwards the node has another
    // parent and the saved position would mean something else.
    const kengine::Point world = m_formerParent->convertToWorldSpace(m_formerPosition);
    const kengine::Size window = kengine::Director::getInstance()->getWinSize();
    m_overlay = kengine::LayerColor::create(kengine::Color4B(0, 0, 0, 0), window.width, window.height);
    addChild(m_overlay, 0);
    m_overlay->runAction(kengine::FadeTo::create(0.5f, kOverlayOpacity));
    const int priority = dynamic_cast<kengine::Layer*>(node) != nullptr
                             ? static_cast<kengine::Layer*>(node)->getTouchPriority()
                             : 0;
    Utils::moveNode(node, this, m_overlay->getZOrder() + 1, false);
    node->setPosition(convertToNodeSpace(world));
    if (dynamic_cast<kengine::Layer*>(node) != nullptr)
        Utils::ChangeTouchPriority(node, priority, priority - 1);
}

void CTutorialInput::CreateHighlight(kengine::Node* node)
{
    CShaderMgr* shaders = CShaderMgr::GetInstance();
    if (node == nullptr || shaders == nullptr)
        return;
    _RemoveHighlight();
    // The sprite is a picture of the target, drawn with additive blending (both factors one).
    // Black adds nothing and white brightens fully, so tinting between them makes the target
    // pulse, 0.57 seconds up and 0.57 seconds down. Without a sprite there is no pulse, and the
    // tap is handled as usual.
    m_highlight = shaders->ConvertToSprite(node);
    if (m_highlight == nullptr)
        return;
    m_highlight->setColor(kengine::Color3B(0, 0, 0));
    kengine::BlendFunc additive;
    additive.src = 1;
    additive.dst = 1;
    m_highlight->setBlendFunc(additive);
    m_highlight->runAction(kengine::RepeatForever::create(kengine::Sequence::create(
        kengine::EaseSineOut::create(kengine::TintTo::create(0.57f, 255, 255, 255)),
        kengine::EaseSineIn::create(kengine::TintTo::create(0.57f, 0, 0, 0)), nullptr)));
    addChild(m_highlight, node->getZOrder() + 1);
}

void CTutorialInput::_RemoveHighlight()
{
    if (m_highlight == nullptr)
        return;
    m_highlight->stopAllActions();
    m_highlight->removeFromParentAndCleanup(true);
    m_highlight = nullptr;
}

void CTutorialInput::ResizeInput(kengine::Node* node)
{
    if (node == nullptr)
        return;
    kengine::Point anchor = node->getAnchorPoint();
    if (dynamic_cast<CCardFlowScroll*>(node) != nullptr || dynamic_cast<COpenCardPackLayer*>(node) != nullptr)
        anchor = kengine::Point(0, 0);
    const kengine::Node* parent = node->getParent();
    const kengine::Point world = parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    const kengine::Size size = node->getContentSize();
    // The area is in screen coordinates and five units larger on every side. A node of 80 by 40
    // centred at (200, 100) gives an origin of (155, 75) and a size of 90 by 50.
    m_inputRect = kengine::Rect(world.x - size.width * anchor.x - 5.0f, world.y - size.height * anchor.y - 5.0f,
                                size.width + 10.0f, size.height + 10.0f);
    if (auto* slide = dynamic_cast<CSlideButton*>(node))
    {
        kengine::Node* button = slide->getTouchTarget();
        // A slide button narrows the area to the part that takes the touch; the test against node
        // stops the method from calling itself forever.
        if (button != nullptr && button != node)
            ResizeInput(button);
    }
    else if (auto* list = dynamic_cast<CGenericScrollList*>(node))
    {
        const int ext = GetAction() != nullptr ? GetAction()->GetExtraParam() : 0;
        if (kengine::Node* element = list->GetElement(ext))
            ResizeInput(element);
    }
}

bool CTutorialInput::CheckTouchInBounds(kengine::Touch* touch) const
{
    return touch != nullptr && m_inputRect.containsPoint(touch->getLocation());
}

kengine::Layer* CTutorialInput::PropagateTouch(kengine::Node* node, kengine::Touch* touch, kengine::Event* event)
{
    if (node == nullptr)
        return nullptr;
    // The list is copied because a handler may add or remove children while it is walked. Children
    // are asked before their parent, so an inner layer wins over the one around it, and the search
    // ends with the first layer that accepts the touch.
    const std::vector<kengine::Node*> children = node->getChildren();
    for (kengine::Node* child : children)
    {
        if (kengine::Layer* found = PropagateTouch(child, touch, event))
            return found;
    }
    auto* layer = dynamic_cast<kengine::Layer*>(node);
    if (layer != nullptr && layer->isTouchEnabled() && layer->ccTouchBegan(touch, event))
        return layer;
    return nullptr;
}

bool CTutorialInput::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (m_target == nullptr || m_state == eStateMovedOn || !ITutorialLayer::ccTouchBegan(touch, event))
        return false;
    if (CheckTouchInBounds(touch))
    {
        // The target gets the first chance, then the layers inside it. Whoever accepts is
        // remembered, since the same layer must be given the end of the touch.
        kengine::Layer* receiver = m_target->ccTouchBegan(touch, event) ? m_target : PropagateTouch(m_target, touch, event);
        if (receiver != nullptr)
        {
            m_receiver = receiver;
            if (m_touch != nullptr)
                m_touch->release();
            m_touch = touch;
            m_touch->retain();
            m_state = eStateCaptured;
            _RemoveHighlight();
        }
    }
    return true;
}

void CTutorialInput::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    if (CheckTouchInBounds(touch) && m_state == eStateCaptured && m_touch != nullptr)
    {
        // Kept first, because an ordinary End would release the touch and clear the receiver
        // before the replay.
        _KeepAlive();
        _PopSelf();
        // The finger may have moved, so the replay ends at the middle of the area; for an origin
        // of (155, 75) and a size of 90 by 50 that is (200, 100).
        m_touch->setTouchInfo(0, kengine::Point(m_inputRect.getMidX(), m_inputRect.getMidY()));
        HandleTouchEnded(m_touch);
        return;
    }
    if (m_receiver != nullptr)
        m_receiver->ccTouchCancelled(touch, event);
    if (m_state == eStateCaptured)
    {
        m_state = eStateSetUp;
        m_receiver = nullptr;
    }
}

void CTutorialInput::HandleTouchEnded(kengine::Touch* touch)
{
    // OnCommandExecuted records commands only in this state, so it has to cover the receiver's
    // call. A command that finishes inside that call cannot move the tutorial on yet; the
    // GoToNextAction at the end then does it.
    m_state = eStateReplaying;
    if (m_receiver != nullptr)
        m_receiver->ccTouchEnded(touch, nullptr);
    m_state = eStateDone;
    GoToNextAction();
}

void CTutorialInput::OnCommandExecuted(CGameCommand* command)
{
    if (m_state == eStateReplaying && command != nullptr)
        m_pending.push_back(command);
}

void CTutorialInput::OnCommandResolved(CGameCommand* command)
{
    if (m_state != eStateReplaying && m_state != eStateDone)
        return;
    // Only a command the replayed tap started counts.
    auto it = std::find(m_pending.begin(), m_pending.end(), command);
    if (it == m_pending.end())
        return;
    // With commands A and B recorded, A finishing leaves B in the list and the call below returns
    // without effect; B finishing empties the list and the tutorial moves on.
    m_pending.erase(it);
    GoToNextAction();
}

void CTutorialInput::GoToNextAction()
{
    if (m_state != eStateDone || !m_pending.empty())
        return;
    retain();
    _LetGo();
    ITutorialLayer::GoToNextAction();
    release();
}

bool CTutorialInput::IsTooSoonToClose() const
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* player = content != nullptr ? content->GetPlayerDef() : nullptr;
    const float delay = player != nullptr ? player->tutorialTooltipDelay : 1.0f;
    return m_elapsed < delay;
}

void CTutorialInput::update(float dt)
{
    if (m_deferredMark && m_target != nullptr && m_target->numberOfRunningActions() == 0)
    {
        m_deferredMark = false;
        MarkVisualTarget(m_target);
        ShowTooltip(GetAction(), m_target);
    }
    if (m_highlight != nullptr && m_target != nullptr)
        m_highlight->setPosition(m_target->getPosition());
    if (m_visualTarget != nullptr && m_formerParent != nullptr && m_visualTarget->getParent() == this)
    {
        // The old parent may go on moving, by scrolling for example, so each frame puts the lifted
        // node where that parent would have shown it, and the tap area follows.
        m_visualTarget->setPosition(convertToNodeSpace(m_formerParent->convertToWorldSpace(m_formerPosition)));
        ResizeInput(m_visualTarget);
    }
    m_elapsed += dt;
}

void CTutorialInput::_RestoreVisualTarget()
{
    if (m_visualTarget == nullptr || m_formerParent == nullptr)
        return;
    // If something else has moved the node meanwhile it is left there, but the reference to the
    // old parent is released in either case.
    if (m_visualTarget->getParent() == this)
    {
        Utils::moveNode(m_visualTarget, m_formerParent, m_formerZ, false);
        m_visualTarget->setPosition(m_formerPosition);
        m_formerParent->sortAllChildren();
    }
    m_formerParent->release();
    m_visualTarget = nullptr;
    m_formerParent = nullptr;
}

void CTutorialInput::OnPopFinished()
{
    ITutorialLayer::OnPopFinished();
    // A kept step skips End, so this is where its target goes back to the screen. When End has
    // done that already, the call finds nothing to do.
    _RestoreVisualTarget();
}

// --- City tap step ------------------------------------------------------------------------------

CTutorialCityInput::~CTutorialCityInput()
{
    End();
}

bool CTutorialCityInput::Init(const CSceneLayer::TInitInfo& info)
{
    _StopTravel();
    m_slotDef = nullptr;
    m_slot = nullptr;
    if (!CTutorialInput::Init(info))
        return false;
    setName("tutorialCityInput");
    return IsInitialised();
}

void CTutorialCityInput::End()
{
    if (!IsInitialised() || _IsKeptAlive())
        return;
    _StopTravel();
    // The order matters: stopping the travel needs the map, and the base End puts the lifted slot
    // back before the map is released.
    CTutorialInput::End();
    m_slot = nullptr;
    m_slotDef = nullptr;
    if (m_map != nullptr)
    {
        m_map->release();
        m_map = nullptr;
    }
}

void CTutorialCityInput::_StopTravel()
{
    // The closing callback is part of the tagged sequence, so stopping that action also keeps
    // OnTravelingEnd from being called.
    if (m_traveling && m_map != nullptr && m_map->getContainer() != nullptr)
        m_map->getContainer()->stopActionByTag(kTravelActionTag);
    m_traveling = false;
}

CCityContent* CTutorialCityInput::FindCityMap()
{
    CGameScene* scene = CCityScene::GetCurrScene();
    if (scene == nullptr)
        scene = popupopener::CurrentScene();
    if (scene == nullptr)
        return nullptr;
    if (auto* city = dynamic_cast<CCityLayer*>(scene->GetRootLayer()))
        return city->GetCityContent();
    for (CSceneLayer* layer : scene->GetLayerStack())
    {
        if (auto* city = dynamic_cast<CCityLayer*>(layer))
            return city->GetCityContent();
    }
    return nullptr;
}

void CTutorialCityInput::InitTarget()
{
    const CQuestTutorialActionDef* action = GetAction();
    if (action == nullptr)
        return;
    // Here the first tag is not a node tag but the id of a slot definition; further tags appear
    // only in the error text.
    const std::vector<int>& tags = action->GetTags();
    const auto* def = tags.empty()
                          ? nullptr
                          : dynamic_cast<const CCitySlotDef*>(CDataServices::FindDefinition(tags.front()));
    CCityContent* map = FindCityMap();
    CCitySlot* slot = map != nullptr ? map->GetSlotForSlotDef(def) : nullptr;
    if (slot == nullptr || map->getContainer() == nullptr)
    {
        // A plot of a saved city that the map does not have, or a tag that names no plot.
        _DesignError("CTutorialCityInput::InitTarget - city slot " +
                     (tags.empty() ? std::string("(none)") : JoinTags(tags)) +
                     " not on the city map for action " + std::to_string(m_actionId));
        return;
    }
    m_map = map;
    m_map->retain();
    m_target = map;
    m_slotDef = def;
    m_slot = slot;
    kengine::Node* container = map->getContainer();
    const kengine::Point to = map->GetPositionForSlotDef(def);
    const kengine::Point from = container->getPosition();
    // A map already within half a unit on both axes, such as (100, 50) against (100.3, 49.8),
    // skips the travel and the slot is marked at once.
    if (std::fabs(from.x - to.x) < 0.5f && std::fabs(from.y - to.y) < 0.5f)
    {
        OnTravelingEnd();
        return;
    }
    m_traveling = true;
    kengine::Action* travel = kengine::Sequence::createWithTwoActions(
        kengine::EaseExponentialInOut::create(kengine::MoveTo::create(kTravelTime, to)),
        kengine::CallFunc::create(this, kengine::callfunc_selector(&CTutorialCityInput::OnTravelingEnd)));
    travel->setTag(kTravelActionTag);
    container->runAction(travel);
}

void CTutorialCityInput::OnTravelingEnd()
{
    m_traveling = false;
    if (!IsInitialised() || m_slot == nullptr || m_state == eStateMovedOn)
        return;
    // The area depends on where the container stands, so it is measured after the travel. This
    // class's ResizeInput ignores its argument, hence the null.
    ResizeInput(nullptr);
    MarkVisualTarget(m_slot);
    ShowTooltip(GetAction(), m_slot);
}

void CTutorialCityInput::ResizeInput(kengine::Node*)
{
    if (m_slotDef == nullptr || m_map == nullptr || m_map->getContainer() == nullptr)
        return;
    const kengine::Point p = m_map->getContainer()->convertToWorldSpace(
        kengine::Point(m_slotDef->GetX() + 33.0f, m_slotDef->GetY() + 31.0f));
    const float h = m_slotDef->GetSlotHeight();
    const float w = 2.0f * h;
    // The area comes from the slot definition, not from the node. With p at (400, 300) and a slot
    // height of 60 the width is 120, so the area starts at (335, 290) and measures 130 by 80.
    m_inputRect = kengine::Rect(p.x - w * 0.5f - 5.0f, p.y - 10.0f, w + 10.0f, h + 20.0f);
}

bool CTutorialCityInput::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    // Only a hit on the slot with the map at rest can capture the touch. Other taps go to the base
    // alone, so this step does not hand them to the map.
    if (m_slot != nullptr && !m_traveling && m_slot->HitTest(touch))
        return CTutorialInput::ccTouchBegan(touch, event);
    return ITutorialLayer::ccTouchBegan(touch, event) && m_state != eStateMovedOn;
}

// --- Conditional step ---------------------------------------------------------------------------

bool CTutorialConditionalInput::Init(const CSceneLayer::TInitInfo& info)
{
    m_headerLocked = false;
    if (!CTutorialInput::Init(info))
        return false;
    setName("tutorialConditionalInput");
    // Without tags there is nothing to point at, so the step takes its extra reference at once and
    // just waits for its condition.
    if (!_HasTags())
    {
        m_state = eStateSetUp;
        _KeepAlive();
    }
    return IsInitialised();
}

void CTutorialConditionalInput::End()
{
    if (!IsInitialised() || _IsKeptAlive())
        return;
    if (m_headerLocked)
    {
        m_headerLocked = false;
        if (CHeaderCompMain* header = MainHeader())
            header->UnLock();
    }
    CTutorialInput::End();
}

bool CTutorialConditionalInput::_HasTags() const
{
    return GetAction() != nullptr && !GetAction()->GetTags().empty();
}

void CTutorialConditionalInput::InitLinks()
{
    CTutorialInput::InitLinks();
    const int cond = GetAction() != nullptr ? GetAction()->GetCondition() : 0;
    // The touch and effort modes leave this at -1: a tap or the slider's hint finishes them.
    // Condition 4 sets both an event and a mode, and keeps the header locked until the step moves
    // on or ends.
    int event = -1;
    m_mode = eModeEvent;
    switch (cond)
    {
    case 1:
        event = CSceneLayer::TTutoEvents::eNameChanged;
        break;
    case 3:
        event = CSceneLayer::TTutoEvents::eQuestInfoLeft;
        break;
    case 6:
        event = CSceneLayer::TTutoEvents::eChallengeInfoLeft;
        break;
    case 7:
        event = CSceneLayer::TTutoEvents::ePackOpened;
        break;
    case 11:
        event = CSceneLayer::TTutoEvents::eProfileTabsPopped;
        break;
    case 4:
        event = CSceneLayer::TTutoEvents::eCardPicked;
        m_mode = eModePickUp;
        if (CHeaderCompMain* header = MainHeader())
        {
            header->Lock();
            m_headerLocked = true;
        }
        break;
    case 8:
        m_mode = eModeTouch;
        break;
    case 9:
        m_mode = eModeEffortLeft;
        break;
    case 10:
        m_mode = eModeEffortRight;
        break;
    default:
        break;
    }
    if (TVexaEvent<kengine::Node>* fired = CSceneLayer::m_events.Get(event))
        Listen(*fired, this, &CTutorialConditionalInput::OnConditionFulfilled);
}

void CTutorialConditionalInput::InitTarget()
{
    if (!_HasTags())
        return;
    CTutorialInput::InitTarget();
    if (m_mode != eModeEffortLeft && m_mode != eModeEffortRight)
        return;
    // In the effort modes the slider shows the move to make, right as attack and left as defence,
    // and its result decides when the step is over. Another kind of target shows no hint.
    auto* slider = dynamic_cast<CMatchEffortSlider*>(m_target);
    if (slider == nullptr)
        return;
    CVexaLatentObject* result = slider->ShowHintMove(m_mode == eModeEffortRight ? CMatchEffortSlider::eHintAttack
                                                                                : CMatchEffortSlider::eHintDefence);
    if (result != nullptr)
        Await(result, this, &CTutorialConditionalInput::OnEffortMoveReady);
}

void CTutorialConditionalInput::OnConditionFulfilled(kengine::Node*)
{
    if (m_state == eStateMovedOn)
        return;
    retain();
    m_state = eStateDone;
    GoToNextAction();
    release();
}

void CTutorialConditionalInput::OnEffortMoveReady(CVexaLatentObject* result)
{
    if (result == nullptr || result->GetStatus() != eLatentSucceeded || m_state == eStateMovedOn)
        return;
    retain();
    _KeepAlive();
    _PopSelf();
    m_state = eStateDone;
    GoToNextAction();
    release();
}

void CTutorialConditionalInput::GoToNextAction()
{
    if (m_state != eStateDone)
        return;
    if (m_headerLocked)
    {
        m_headerLocked = false;
        if (CHeaderCompMain* header = MainHeader())
            header->UnLock();
    }
    // The condition decides: commands of an earlier replayed tap are not waited for.
    m_pending.clear();
    CTutorialInput::GoToNextAction();
}

void CTutorialConditionalInput::CreateHighlight(kengine::Node* node)
{
    if (m_mode == eModePickUp || m_mode == eModeTouch)
        return;
    CTutorialInput::CreateHighlight(node);
}

bool CTutorialConditionalInput::CheckTouchInBounds(kengine::Touch* touch) const
{
    // A picked-up card may be let go anywhere, so in this mode no touch is out of bounds.
    return m_mode == eModePickUp || CTutorialInput::CheckTouchInBounds(touch);
}

void CTutorialConditionalInput::HandleTouchEnded(kengine::Touch* touch)
{
    m_state = eStateReplaying;
    if (m_receiver != nullptr)
        m_receiver->ccTouchEnded(touch, nullptr);
    // Back to eStateSetUp and not eStateDone: the tap reaches the control, but it is the condition
    // that moves the tutorial on.
    m_state = eStateSetUp;
}

bool CTutorialConditionalInput::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (m_state == eStateDone || m_state == eStateMovedOn)
        return false;
    const bool taken = CTutorialInput::ccTouchBegan(touch, event);
    // In touch mode a tap counts even when there is no target or the target does not take it.
    return taken || (m_mode == eModeTouch && ITutorialLayer::ccTouchBegan(touch, event));
}

void CTutorialConditionalInput::ccTouchMoved(kengine::Touch* touch, kengine::Event* event)
{
    // Drags are passed on only in the modes whose gesture is a drag; in the others the receiver
    // gets just the start and the end of the touch.
    if (m_receiver != nullptr && (m_mode == eModePickUp || m_mode == eModeEffortLeft || m_mode == eModeEffortRight))
        m_receiver->ccTouchMoved(touch, event);
}

void CTutorialConditionalInput::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    switch (m_mode)
    {
    case eModeTouch:
        // An early tap closes nothing: with a delay of 1.0 and 0.4 seconds elapsed the step stays,
        // and the receiver is not told of the end.
        if (IsTooSoonToClose() || m_state == eStateMovedOn)
            return;
        retain();
        _KeepAlive();
        _PopSelf();
        // Set before the receiver is called, so commands that the tap starts are neither recorded
        // nor waited for.
        m_state = eStateDone;
        if (m_receiver != nullptr)
            m_receiver->ccTouchEnded(touch, event);
        GoToNextAction();
        release();
        return;
    case eModeEffortLeft:
    case eModeEffortRight:
        if (m_receiver != nullptr)
            m_receiver->ccTouchEnded(touch, event);
        return;
    default:
        CTutorialInput::ccTouchEnded(touch, event);
        return;
    }
}

// --- Wait step ----------------------------------------------------------------------------------

bool CTutorialWait::Init(const CSceneLayer::TInitInfo& info)
{
    ITutorialLayer::STLInitInfo sized;
    if (!WindowSized(info, sized) || !ITutorialLayer::Init(sized))
        return false;
    setContentSize(kengine::Director::getInstance()->getWinSize());
    setName("tutorialWait");
    // There is no tap to capture, so the step stands in eStateDone as soon as the base Init has
    // succeeded.
    m_state = eStateDone;
    return IsInitialised();
}

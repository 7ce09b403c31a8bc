/*
 * Runs one step of a tutorial as a layer: Init copies the step's record, InitLinks listens for the
 * event its condition names, and the handlers lead to GoToAction, which hands the next action to
 * CTutorialMgr. m_state makes a step move on once at most. A step can outlive its place in the
 * scene through _KeepAlive, which must be balanced by _LetGo. The tag helpers find the nodes a
 * step points at, and a failed lookup cancels the tutorial.
 */
#include "view/screens/progress/TutorialLayer.h"

#include "content/GuideDefs.h"
#include "data/CityData.h"
#include "data/TaskData.h"
#include "logic/TutorialMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/HeaderCompMain.h"
#include "view/screens/progress/TooltipLayer.h"

#include "kengine/Layer.h"
#include "kengine/MessageBox.h"

#include <algorithm>

namespace
{
// The group of the link to the tutorial's end, held while the step keeps itself alive.
constexpr int kKeptGroup = 58;
// Each entry stands for one retain made in _KeepAlive, so a layer leaves this list only together
// with the matching autorelease in _LetGo.
std::vector<ITutorialLayer*> g_kept;
} // namespace

bool ITutorialLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (!_TakeInfo(info))
        return false;
    m_state = eStateSetUp;
    m_awaitedTaskType = 0;
    m_keptAlive = false;
    // The links come last because InitLinks reads the condition from m_info.action, which
    // _TakeInfo has just filled.
    InitLinks();
    return IsInitialised();
}

bool ITutorialLayer::_TakeInfo(const CSceneLayer::TInitInfo& info)
{
    const auto* record = dynamic_cast<const STLInitInfo*>(&info);
    // The old values are cleared before the type check, so a failed call leaves no action or ids
    // from an earlier use.
    m_info = STLInitInfo();
    m_actionId = -1;
    m_nextId = -1;
    if (record == nullptr)
        return false;
    m_info.initEngineLayer = record->initEngineLayer;
    m_info.touch = record->touch;
    m_info.tutorialId = record->tutorialId;
    m_info.action = record->action;
    m_actionId = record->action != nullptr ? record->action->GetID() : -1;
    m_nextId = record->action != nullptr ? record->action->GetNextId() : -1;
    return true;
}

void ITutorialLayer::End()
{
    // While the step is kept alive End does nothing, so its listeners and m_info survive the
    // layer's removal from the scene.
    if (!IsInitialised() || m_keptAlive)
        return;
    CBaseCCBLayer::End();
    m_info = STLInitInfo();
}

CSceneLayer::TDisplayConfig ITutorialLayer::GetDisplayConfig() const
{
    return TDisplayConfig::Overlay(0);
}

void ITutorialLayer::InitLinks()
{
    const int cond = m_info.action != nullptr ? m_info.action->GetCondition() : 0;
    // Condition 5 waits for a finished task and condition 2 for the return home. Other values add
    // no listener here, so such a step has to be moved on by another caller.
    if (cond == 5)
    {
        Listen(CCityData::ms_events.eOnTaskFinished, this, &ITutorialLayer::OnTaskEnded);
        m_awaitedTaskType = 0;
    }
    else if (cond == 2)
    {
        auto* city = dynamic_cast<CCityScene*>(CCityScene::GetCurrScene());
        if (city != nullptr && city->m_pHeader != nullptr)
            Listen(city->m_pHeader->m_events.wentHome, this, &ITutorialLayer::OnConditionFulfilled);
    }
}

void ITutorialLayer::GoToNextAction()
{
    GoToAction(m_nextId);
}

void ITutorialLayer::GoToAction(int actionId)
{
    if (m_state == eStateMovedOn)
        return;
    // The state is set before the manager is called, so an event fired during that call finds the
    // step already moved on and returns at once.
    m_state = eStateMovedOn;
    CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    // A tutorial that was cancelled or ended meanwhile is not started again.
    if (tutorial != nullptr && tutorial->IsTutorialRunning(m_info.tutorialId))
        tutorial->GoToTutorialAction(m_info.tutorialId, actionId);
}

void ITutorialLayer::OnTaskEnded(const CTaskData* task)
{
    if (task == nullptr || task->GetTaskType() != m_awaitedTaskType || m_state == eStateReplaying ||
        m_state == eStateMovedOn)
        return;
    // This is read before the pop because End, when the step is not kept alive, replaces m_info
    // with an empty record.
    const int ext = m_info.action != nullptr ? m_info.action->GetExtraParam() : -1;
    // Popping to the root can drop the scene's reference to this layer. The extra one keeps the
    // object valid until the release at the end.
    retain();
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopToRootLayer();
    // A finished task leads to the action in the extra parameter and not to m_nextId.
    GoToAction(ext);
    _LetGo();
    release();
}

void ITutorialLayer::OnConditionFulfilled(kengine::Node*)
{
    if (m_state == eStateMovedOn)
        return;
    m_state = eStateDone;
    GoToNextAction();
}

bool ITutorialLayer::_IsCurrentStep() const
{
    // The running check comes first, so the current action is asked for only while the tutorial is
    // active.
    const CTutorialMgr* tutorial = CTutorialMgr::GetInstance();
    return tutorial != nullptr && tutorial->IsTutorialRunning(m_info.tutorialId) &&
           tutorial->GetCurrentAction(m_info.tutorialId) == m_actionId;
}

void ITutorialLayer::_PopSelf()
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

void ITutorialLayer::_KeepAlive()
{
    // A second call must not retain again, because _LetGo gives back only one reference.
    if (m_keptAlive)
        return;
    m_keptAlive = true;
    retain();
    g_kept.push_back(this);
    if (CTutorialMgr* tutorial = CTutorialMgr::GetInstance())
        Relisten(tutorial->GetTutorialFinishedEvent(), this, &ITutorialLayer::_OnTutorialFinished, kKeptGroup);
}

void ITutorialLayer::_LetGo()
{
    if (!m_keptAlive)
        return;
    // With the flag cleared, End works normally again and a repeated _LetGo returns early, so the
    // reference is given back only once.
    m_keptAlive = false;
    g_kept.erase(std::remove(g_kept.begin(), g_kept.end(), this), g_kept.end());
    StopListening(kKeptGroup);
    // Deferred: the caller may be inside an event this layer listens to.
    autorelease();
}

void ITutorialLayer::LetGoAllKept()
{
    // The loop runs over a copy because _LetGo erases each layer from g_kept, which would
    // invalidate iterators into it.
    const std::vector<ITutorialLayer*> kept = g_kept;
    for (ITutorialLayer* layer : kept)
    {
        // Marking the step as moved on first stops a late event from advancing the tutorial.
        layer->m_state = eStateMovedOn;
        layer->_LetGo();
    }
}

void ITutorialLayer::_OnTutorialFinished(int* tutorialId)
{
    // The event is shared by all tutorials, so the end of a different one is ignored.
    if (tutorialId == nullptr || *tutorialId != m_info.tutorialId)
        return;
    m_state = eStateMovedOn;
    _LetGo();
}

kengine::Node* ITutorialLayer::TagRoot()
{
    if (CGameScene* city = CCityScene::GetCurrScene())
        return city;
    return popupopener::CurrentScene();
}

// The tags 3, -1 and 7 become "3:-1:7", and an empty vector gives an empty string.
std::string ITutorialLayer::JoinTags(const std::vector<int>& tags)
{
    std::string joined;
    for (size_t i = 0; i < tags.size(); ++i)
    {
        if (i != 0)
            joined += ":";
        joined += std::to_string(tags[i]);
    }
    return joined;
}

void ITutorialLayer::_DesignError(const std::string& message)
{
    VexaLogger("ERROR", "%s", message.c_str());
    kengine::MessageBox(message.c_str(), "Design error");
    // The id is copied so that the log line after CancelTutorial doesn't depend on m_info still
    // being filled.
    const int tutorialId = m_info.tutorialId;
    if (CTutorialMgr* tutorial = CTutorialMgr::GetInstance())
    {
        if (tutorial->IsTutorialRunning(tutorialId))
        {
            // This is set before cancelling, so anything the cancellation triggers can't send the
            // step on to another action.
            m_state = eStateMovedOn;
            tutorial->CancelTutorial(tutorialId);
            VexaLogger("INFO", "CTutorialMgr: tutorial %d cancelled", tutorialId);
        }
    }
    // A pushed step does not stay over the screen.
    _PopSelf();
}

kengine::Node* ITutorialLayer::GetTaggedNode(kengine::Node* root, const std::vector<int>& tags)
{
    kengine::Node* node = root;
    for (size_t i = 0; i < tags.size() && node != nullptr; ++i)
    {
        node = Utils::GetChildByTag(node, tags[i]);
        // When the node found is a scroll list, the next number is an element index and not a tag.
        // If the list is the last tag, the list itself is the result.
        auto* list = dynamic_cast<CGenericScrollList*>(node);
        if (list != nullptr && i + 1 < tags.size())
        {
            ++i;
            int index = tags[i];
            const int count = list->GetScrollList() != nullptr ? list->GetScrollList()->GetNumElements() : 0;
            // Negative indexes count from the end. In a list of 5, -1 becomes 4, while -6 becomes
            // -1 and fails the range check below.
            if (index < 0)
                index += count;
            node = index >= 0 && index < count ? list->GetElement(index) : nullptr;
        }
    }
    // An empty tag vector returns the root itself. On failure the tutorial is cancelled and this
    // layer is popped, so a caller that gets null should stop there.
    if (node == nullptr || root == nullptr)
    {
        _DesignError("ITutorialLayer::GetTaggedLayer - taget with tag " + JoinTags(tags) + " not found for action " +
                     std::to_string(m_actionId));
        return nullptr;
    }
    return node;
}

kengine::Layer* ITutorialLayer::GetTaggedLayer(kengine::Node* root, const std::vector<int>& tags)
{
    kengine::Node* node = GetTaggedNode(root, tags);
    if (node == nullptr)
        return nullptr;
    if (auto* layer = dynamic_cast<kengine::Layer*>(node))
        return layer;
    // The message prints the action's own tags, which can differ from the ones passed in.
    const std::vector<int> own = m_info.action != nullptr ? m_info.action->GetTags() : std::vector<int>();
    _DesignError("CTutorialInput::GetTaggedLayer - tagged " + JoinTags(own) + " object must be a layer");
    return nullptr;
}

void ITutorialLayer::ShowTooltip(const CQuestTutorialActionDef* def, kengine::Node* target)
{
    if (def == nullptr || def->GetText().empty() || target == nullptr)
        return;
    CTooltipLayer::STTInitInfo info;
    info.text = def->GetText();
    info.orientation = def->GetOrientation();
    info.target = target;
    CTooltipLayer* bubble = popupopener::TakeLayer<CTooltipLayer>();
    // Init has to succeed before addChild, because entering the scene lays the bubble out from the
    // text and target that Init stores.
    if (bubble == nullptr || !bubble->Init(info))
        return;
    addChild(bubble, target->getZOrder() + 1);
}

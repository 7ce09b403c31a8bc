/*
 * Builds the city map and keeps each plot's picture in step with the building data. CCityContent
 * makes one CCitySlot per plot definition, keys it by definition id and hands it the CBuilding
 * whose data names that plot. From then on the CCityData events find the plot through _SlotOf and
 * make it redraw or empty itself. A plot draws from live building data in UpdateVisualState, which
 * runs when the node enters the stage and again on each event. Touches reach the scroll layer
 * first, which offers an unmoved one to the plots in turn until one claims it.
 */
#include "view/screens/city/CityMap.h"

#include "content/CityDefs.h"
#include "content/GameContentMgr.h"
#include "data/BuildingData.h"
#include "data/CityData.h"
#include "data/CityServices.h"
#include "data/TaskData.h"
#include "logic/Building.h"
#include "logic/City.h"
#include "system/SoundMgr.h"
#include "system/core/SWFLoader.h"
#include "system/core/VexaLogger.h"
#include "view/screens/city/BuildingLayer.h"
#include "view/screens/city/CityAmbience.h"
#include "view/screens/city/LevelIcon.h"

#include <kengine/Director.h>
#include <kengine/Sprite.h>
#include <kengine/Touch.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// CCityScene::AddResources lists both files under these same names, so a renamed file has to
// change in both places.
const char* const kBackground = "city/cityBg.JPG";
const char* const kCrane = "Construction_crane_size.json";
} // namespace

// ---------------------------------------------------------------- plot

CCitySlot* CCitySlot::CreateAndInit(const CCitySlotDef* def)
{
    auto* slot = new CCitySlot();
    if (!slot->Init(def))
    {
        // The destructor calls End(), which returns at once here because m_initialised is still
        // false.
        delete slot;
        return nullptr;
    }
    slot->autorelease();
    return slot;
}

CCitySlot::~CCitySlot()
{
    End();
}

// Ends any earlier use first, so a plot can be initialised again with another definition. A null
// definition leaves it ended.
bool CCitySlot::Init(const CCitySlotDef* def)
{
    End();
    if (def == nullptr)
        return false;
    m_def = def;
    // A negative height counts as 0. The box is twice as wide as high, the proportion of the
    // isometric tile: a height of 100 gives 200 x 100.
    const float h = std::max(0.0f, def->GetSlotHeight());
    setContentSize(kengine::Size(2.0f * h, h));
    setAnchorPoint(kengine::Point(0.5f, 0.0f));
    // The anchor is the bottom centre, so this position is the foot of the plot.
    // GetPositionForSlotDef adds the same 33 and 31; change them together or the map opens off the
    // plot.
    setPosition(kengine::Point(def->GetX() + 33.0f, def->GetY() + 31.0f));
    setName("slot" + std::to_string(def->GetID()));
    m_crane = SWFNode::CreateNode(kCrane, this, 0);
    if (m_crane != nullptr)
    {
        // In the plot's own coordinates the anchor is (h, 0), the same foot point, which the
        // crane, the sprite and the level icon all share.
        m_crane->setPosition(getAnchorPointInPoints());
        m_crane->setVisible(false);
    }
    // Init, SetBuilding and End all depend on this flag: without it End() would return early and
    // leave the crane and the sprite in place.
    m_initialised = true;
    ClearSlot();
    return true;
}

void CCitySlot::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    SetBuilding(nullptr);
    if (m_crane != nullptr)
        SWFNode::DestroyNode(m_crane);
    m_crane = nullptr;
    if (m_sprite != nullptr)
        m_sprite->removeFromParentAndCleanup(true);
    m_sprite = nullptr;
    m_spriteName.clear();
    m_def = nullptr;
}

void CCitySlot::onEnter()
{
    // Catches up with a building given while the plot was off stage, since SetBuilding does not
    // draw then. InitCity relies on this for the buildings that exist when the map is made.
    kengine::Node::onEnter();
    UpdateVisualState();
}

// Puts a building on the plot, or empties the plot when given null. The pointer is borrowed, so
// the null call on removal is what keeps the plot from holding on to a building that is gone.
void CCitySlot::SetBuilding(CBuilding* building)
{
    if (building != nullptr)
    {
        m_building = building;
        const CBuildingData* data = building->GetBuildingData();
        m_level = data != nullptr ? data->GetLevel() : 0;
        if (isRunning())
            UpdateVisualState();
        return;
    }
    m_building = nullptr;
    m_level = 0;
    if (!m_initialised)
        return;
    ClearSlot();
    if (m_levelIcon != nullptr)
    {
        m_levelIcon->End();
        m_levelIcon->removeFromParentAndCleanup(true);
        // Balances the retain() made in UpdateVisualState when the icon was created.
        m_levelIcon->release();
    }
    m_levelIcon = nullptr;
    if (m_crane != nullptr)
        m_crane->setVisible(false);
}

// Shows the empty-plot picture by plot type: type 2 has its own frame, type 0 is left alone and
// the rest share one.
void CCitySlot::ClearSlot()
{
    if (m_def == nullptr)
        return;
    // A stadium plot keeps what it shows.
    if (m_def->GetType() == 0)
        return;
    SetSprite(m_def->GetType() == 2 ? "emptyplotsportshall.png" : "emptyplot.png");
}

void CCitySlot::SetSprite(const std::string& frameName)
{
    if (m_sprite != nullptr)
        m_sprite->removeFromParentAndCleanup(true);
    // The name is stored even when the frame cannot be found; m_sprite is null then, and
    // HitTestPoint falls back to the plot's own height.
    m_sprite = kengine::Sprite::createWithSpriteFrameName(frameName);
    m_spriteName = frameName;
    if (m_sprite == nullptr)
        return;
    m_sprite->setAnchorPoint(kengine::Point(0.5f, 0.0f));
    m_sprite->setPosition(getAnchorPointInPoints());
    addChild(m_sprite);
}

// Redraws everything from the building's current data: sprite, level icon, then crane. The order
// matters, because the icon and the crane are placed in front of children that must already be
// there.
void CCitySlot::UpdateVisualState()
{
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    const CBuildingDef* def = m_building != nullptr ? m_building->GetBuildingDef() : nullptr;
    if (data == nullptr || def == nullptr)
    {
        ClearSlot();
        return;
    }
    const CBuildingData::EConstructionState state = data->GetConstructionState();
    const bool works = state == CBuildingData::eStateUpgrading || state == CBuildingData::eStateDemolishing;
    // Works are drawn as level 0, which also brings out the crane below, while the icon keeps the
    // real level. A level 3 building being upgraded shows picture 0, a crane and a 3. A building
    // whose level is really 0 gets the crane too.
    const int visualLevel = works ? 0 : data->GetLevel();
    // Picture ids run from 0 to GetNumLevels() - 1, so with 5 levels a level of 7 uses picture 4.
    // With no levels the previous sprite stays.
    if (def->GetNumLevels() > 0)
        SetSprite(def->GetUpgradeVisualID(std::clamp(visualLevel, 0, def->GetNumLevels() - 1)));
    if (m_levelIcon == nullptr)
    {
        CLevelIcon::SLIInitInfo info;
        info.building = m_building;
        m_levelIcon = CBaseCCBLayer::TakeLayer<CLevelIcon>();
        if (m_levelIcon != nullptr && m_levelIcon->Init(info))
        {
            // The plot keeps its own reference besides the parent's, so m_levelIcon stays valid
            // until SetBuilding(nullptr) gives it up.
            m_levelIcon->retain();
            const kengine::Point anchor = getAnchorPointInPoints();
            m_levelIcon->setPosition(kengine::Point(anchor.x, anchor.y + 0.6f * getContentSize().height));
            addChild(m_levelIcon);
        }
        else
            m_levelIcon = nullptr;
    }
    if (m_levelIcon != nullptr)
    {
        m_levelIcon->SetLvl(data->GetLevel());
        int top = 0;
        for (kengine::Node* child : getChildren())
            top = std::max(top, child->getZOrder());
        // SetSprite has just added a new child, so the icon is lifted above the highest order
        // found.
        reorderChild(m_levelIcon, top + 1);
    }
    m_level = data->GetLevel();
    PlayConstructionEffect(visualLevel);
}

// Level 0 shows the crane and any other level hides it. It expects the building's definition to
// exist, which UpdateVisualState checks before calling.
void CCitySlot::PlayConstructionEffect(int level)
{
    if (m_crane == nullptr)
        return;
    if (level != 0)
    {
        m_crane->setVisible(false);
        return;
    }
    // Just below the topmost child: under the level icon.
    int top = 0;
    for (kengine::Node* child : getChildren())
        if (child != m_crane)
            top = std::max(top, child->getZOrder());
    // With the sprite at 0 and the icon at 1, the crane goes to 1 and the icon then moves up to 2.
    // Without that second step both would share order 1.
    reorderChild(m_crane, top);
    if (m_levelIcon != nullptr)
        reorderChild(m_levelIcon, top + 1);
    const int type = m_building != nullptr ? m_building->GetBuildingDef()->GetType() : -1;
    const char* label = type == 0 ? "size03" : type == 1 ? "size02" : "size01";
    m_crane->playLabel(label, true, false);
    m_crane->setVisible(true);
}

// An empty plot and a type 0 building each have their sound; other buildings make none here.
void CCitySlot::PlayFeedbackAudio()
{
    CSoundMgr* sound = CSoundMgr::GetInstance();
    if (sound == nullptr)
        return;
    if (m_building == nullptr)
        sound->PlayEffectSound(CSoundMgr::FX_IN, false);
    else if (m_building->GetBuildingDef() != nullptr && m_building->GetBuildingDef()->GetType() == 0)
        sound->PlayEffectSound(CSoundMgr::FX_STADIUM, false);
}

// True while the active demolition task is a premium one. OnTouch uses it to keep the building
// screen closed during that time.
bool CCitySlot::IsBeingDemolishedPremium() const
{
    const CBuildingData* data = m_building != nullptr ? m_building->GetBuildingData() : nullptr;
    if (data == nullptr)
        return false;
    const CTaskData* task = data->FindActiveTaskByType(CTaskDef::eTaskDemolition);
    return task != nullptr && task->IsPremium();
}

bool CCitySlot::HitTest(kengine::Touch* touch) const
{
    if (touch == nullptr || getParent() == nullptr)
        return false;
    // HitTestPoint compares with getPosition, which is in the parent's space, so the touch is
    // converted with the parent and not with the plot itself.
    return HitTestPoint(getParent()->convertToNodeSpace(touch->getLocation()));
}

bool CCitySlot::HitTestPoint(const kengine::Point& point) const
{
    const float x = point.x;
    const float y = point.y;
    const float px = getPositionX();
    const float py = getPositionY();
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    // The outline is as tall as the sprite, so a high building can be touched on its upper floors,
    // beyond the plot's own height.
    const float t = m_sprite != nullptr ? m_sprite->getContentSize().height : h;
    if (x < px - w * 0.5f || x > px + w * 0.5f || y < py || y > py + t)
        return false;
    // Init can leave the height at 0, and the slope below would then be 0 divided by 0.
    if (h <= 0.0f)
        return false;
    // Slope of the slanted edges. For a plot of 200 x 100, k is 100 / 50 = 2: at 25 above the foot
    // the outline reaches 50 to each side, at 50 the full 100. With a sprite 150 high it stays
    // full up to 100, then narrows to a point at 150.
    const float k = (w * 0.5f) / (h * 0.5f);
    const float dx = x - px;
    // |dx / dy| <= k, written without the division (dy is 0 on the outline's points).
    if (y >= py + t - h * 0.5f)
        return std::fabs(dx) <= k * std::fabs(y - (py + t));
    if (y > py + h * 0.5f)
        return true;
    return std::fabs(dx) <= k * std::fabs(y - py);
}

// Returns true for a hit even when OnTouch does nothing, so a plot under premium demolition still
// takes the tap and a plot behind it does not open.
bool CCitySlot::Touch(kengine::Touch* touch)
{
    if (!HitTest(touch))
        return false;
    OnTouch();
    return true;
}

void CCitySlot::OnTouch()
{
    if (IsBeingDemolishedPremium())
        return;
    PlayFeedbackAudio();
    CBuildingLayer::TBLInitInfo info;
    info.building = m_building;
    // An empty plot passes a null building, so the id is what tells the building screen which plot
    // was tapped.
    info.citySlot = m_def != nullptr ? m_def->GetID() : -1;
    CBaseCCBLayer::OpenLayer<CBuildingLayer>(info);
}

// ---------------------------------------------------------------- map

CCityContent* CCityContent::CreateAndInit(const kengine::Size& viewSize)
{
    SBSLInitInfo info;
    info.viewSize = viewSize;
    info.direction = 2;
    info.decelerate = false;
    info.brakeDistance = 0.0f;
    info.bounceZone = true;
    info.bounceMargin = kengine::Point(15.0f, 15.0f);
    info.exactLimits = true;
    info.touchPriority = 1;
    info.container = nullptr;
    auto* map = new CCityContent();
    if (!map->Init(info))
    {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

CCityContent::~CCityContent()
{
    End();
}

// The order counts: the base Init comes before anything that needs the container, and the content
// size is set from the background before GetPositionForSlotDef uses it as the scroll limit.
bool CCityContent::Init(const SBSLInitInfo& info)
{
    if (!CBaseScrollLayer::Init(info))
        return false;
    setName("cityMap");
    m_hold = false;
    m_holdTimer = 0.0f;
    InitCity();
    const kengine::Size size = m_background != nullptr ? m_background->getContentSize() : info.viewSize;
    setContentSize(size);
    const CGameContentMgr* content = CityServices::Content();
    const CCitySlotDef* opening = content != nullptr ? content->FindDefinition<CCitySlotDef>(kOpeningSlot) : nullptr;
    if (opening != nullptr && getContainer() != nullptr)
    {
        const kengine::Point position = GetPositionForSlotDef(opening);
        // Rounded so that the map starts on whole coordinates.
        getContainer()->setPosition(kengine::Point(std::round(position.x), std::round(position.y)));
    }
    if (getContainer() != nullptr)
    {
        m_birds = CFlockBirds::CreateAndInit();
        // Plots take their order from 0 upwards, so 100 and 101 keep the birds and clouds above
        // them while there are no more than 100 plots.
        if (m_birds != nullptr)
            getContainer()->addChild(m_birds, 100);
        m_clouds = CCloud::CreateAndInit(size);
        if (m_clouds != nullptr)
            getContainer()->addChild(m_clouds, 101);
    }
    Listen(CCityData::ms_events.eOnBuildingAdded, this, &CCityContent::OnNewBuilding);
    Listen(CCityData::ms_events.eOnBuildingRemoved, this, &CCityContent::OnBuildingRemoved);
    Listen(CCityData::ms_events.eOnBuildingStateChanged, this, &CCityContent::OnUpdateBuilding);
    Listen(CCityData::ms_events.eOnBuildingLevelUp, this, &CCityContent::OnUpdateBuildingFinish);
    return true;
}

void CCityContent::InitCity()
{
    kengine::Node* container = getContainer();
    if (container == nullptr)
        return;
    m_background = kengine::Sprite::create(kBackground);
    if (m_background != nullptr)
    {
        m_background->setAnchorPoint(kengine::Point(0.0f, 0.0f));
        container->addChild(m_background);
    }
    else
        VexaLogger("ERROR", "CCityContent: the map's background %s could not be read", kBackground);
    const CGameContentMgr* content = CityServices::Content();
    if (content == nullptr)
        return;
    int index = 0;
    for (const CCitySlotDef* def : content->GetCitySlotDefs())
    {
        CCitySlot* slot = CCitySlot::CreateAndInit(def);
        if (slot == nullptr)
            continue;
        m_slots[def->GetID()] = slot;
        // Later definitions are drawn in front. ccTouchEnded goes by descending id, so drawing and
        // touch order agree as long as the definitions come in ascending id order.
        container->addChild(slot, index++);
    }
    if (CCity* city = CCity::GetInstance())
        for (CBuilding* building : city->GetBuildings())
            if (CCitySlot* slot = _SlotOf(building->GetBuildingData()))
                slot->SetBuilding(building);
}

void CCityContent::End()
{
    if (!IsInitialised())
        return;
    if (m_birds != nullptr)
        m_birds->End();
    if (m_clouds != nullptr)
        m_clouds->End();
    m_birds = nullptr;
    m_clouds = nullptr;
    // m_slots holds plain pointers to children of the container, so the plots are ended and the
    // map cleared before the container lets them go.
    for (auto& entry : m_slots)
        entry.second->End();
    m_slots.clear();
    m_background = nullptr;
    if (getContainer() != nullptr)
        getContainer()->removeAllChildrenWithCleanup(true);
    m_hold = false;
    m_holdTimer = 0.0f;
    CBaseScrollLayer::End();
}

void CCityContent::onEnter()
{
    CBaseScrollLayer::onEnter();
    scheduleUpdate();
}

void CCityContent::onExit()
{
    CBaseScrollLayer::onExit();
    unscheduleUpdate();
}

// Works out where the container must stand so that the plot's foot lands in mid-screen, lowered by
// the plot's height. A null definition gives the current position, so nothing moves.
kengine::Point CCityContent::GetPositionForSlotDef(const CCitySlotDef* def) const
{
    if (def == nullptr)
        return getContainer() != nullptr ? getContainer()->getPosition() : kengine::Point();
    const kengine::Size map = getContentSize();
    const kengine::Size view = getViewSize();
    const kengine::Size window = kengine::Director::getInstance()->getWinSize();
    const kengine::Point reference(def->GetX() + 33.0f, def->GetY() + 31.0f);
    const kengine::Point target(window.width * 0.5f, window.height * 0.5f - def->GetSlotHeight());
    // Example: on a 480 x 320 window and view with a 1000 x 800 map, a foot at (500, 400) and
    // height 100 give the target (240, 60) and the offset (260, 340). That lies within 0 to 520
    // and 52 to 480, so the container goes to (-260, -340).
    kengine::Point offset = reference - target;
    // The lower bound first: on a map smaller than the view the upper bound wins.
    offset.x = std::min(std::max(offset.x, 0.0f), map.width - view.width);
    offset.y = std::min(std::max(offset.y, 52.0f), map.height - view.height);
    return kengine::Point(-offset.x, -offset.y);
}

CCitySlot* CCityContent::GetSlotForSlotDef(const CCitySlotDef* def) const
{
    return def != nullptr ? GetSlot(def->GetID()) : nullptr;
}

CCitySlot* CCityContent::GetSlot(int slotDefId) const
{
    const auto it = m_slots.find(slotDefId);
    return it != m_slots.end() ? it->second : nullptr;
}

CCitySlot* CCityContent::_SlotOf(const CBuildingData* data) const
{
    return data != nullptr ? GetSlot(data->GetPlot()) : nullptr;
}

void CCityContent::update(float dt)
{
    // m_hold is dropped once the names are out, so they are shown one time per touch. Moving the
    // finger does not stop the timer.
    if (!m_hold)
        return;
    m_holdTimer += dt;
    if (m_holdTimer < kHoldTime)
        return;
    _ShowNames(true);
    m_hold = false;
}

void CCityContent::_ShowNames(bool shown)
{
    for (auto& entry : m_slots)
        if (CLevelIcon* icon = entry.second->GetLevelIcon())
        {
            if (shown)
                icon->ShowName();
            else
                icon->HideName();
        }
}

bool CCityContent::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    if (!CBaseScrollLayer::ccTouchBegan(touch, event))
        return false;
    m_hold = true;
    m_holdTimer = 0.0f;
    return true;
}

void CCityContent::ccTouchEnded(kengine::Touch* touch, kengine::Event* event)
{
    if (!hasTouch(touch))
        return;
    // Hold time plays no part here: a finger that held long enough to show the names still opens
    // the plot on release if the map did not move.
    if (!isTouchMoved())
    {
        // The plot drawn in front (the higher id) takes the touch first.
        for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it)
            if (it->second->Touch(touch))
                break;
    }
    // Runs after every touch followed here, whether or not the names came out. The base is called
    // last, after its touch state has been read above.
    _ShowNames(false);
    m_hold = false;
    CBaseScrollLayer::ccTouchEnded(touch, event);
}

void CCityContent::OnNewBuilding(const CBuildingData* data)
{
    CCitySlot* slot = _SlotOf(data);
    CCity* city = CCity::GetInstance();
    // _SlotOf gives null for null data, so this test also covers the use of data below.
    if (slot == nullptr || city == nullptr)
        return;
    // The event carries data, but the plot needs the CBuilding, so the city must already have it
    // when the event fires. Otherwise the plot stays as it was.
    if (CBuilding* building = city->FindBuildingByBuildDataID(data->GetDataID()))
        slot->SetBuilding(building);
}

void CCityContent::OnUpdateBuilding(const CBuildingData* data)
{
    if (CCitySlot* slot = _SlotOf(data))
        slot->UpdateVisualState();
}

// The new level needs no passing on, because UpdateVisualState reads it from the building's data;
// by then the works state decides whether the crane goes.
void CCityContent::OnUpdateBuildingFinish(const CBuildingData* data)
{
    if (CCitySlot* slot = _SlotOf(data))
        slot->UpdateVisualState();
}

void CCityContent::OnBuildingRemoved(const CBuildingData* data)
{
    if (CCitySlot* slot = _SlotOf(data))
        slot->SetBuilding(nullptr);
}

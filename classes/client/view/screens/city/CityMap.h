// The city map: a scroll layer over the city's background with one plot per city-slot
// definition (CCitySlot), the building standing on each with its level shield, a crane while
// works run, and the ambience above them. A finger held 0.2 s shows every building's name; a tap
// that did not move the map opens the building screen of the plot under it.
#pragma once

#include "view/gui/BaseScrollLayer.h"

#include "system/core/VexaEvent.h"

#include <map>
#include <string>

class CBuilding;
class CBuildingData;
class CCitySlotDef;
class CCloud;
class CFlockBirds;
class CLevelIcon;
class SWFNode;

namespace kengine
{
class Sprite;
class Touch;
} // namespace kengine

class CCitySlot : public kengine::Node
{
public:
    static CCitySlot* CreateAndInit(const CCitySlotDef* def);
    ~CCitySlot() override;

    bool Init(const CCitySlotDef* def);
    void End();
    void onEnter() override;

    void SetBuilding(CBuilding* building);
    void UpdateVisualState();
    void ClearSlot();
    void SetSprite(const std::string& frameName);
    void PlayConstructionEffect(int level);
    void PlayFeedbackAudio();
    bool IsBeingDemolishedPremium() const;
    // The isometric outline of the building: a point at the bottom and the top centre, full
    // width in between.
    bool HitTest(kengine::Touch* touch) const;
    bool HitTestPoint(const kengine::Point& parentPoint) const;
    bool Touch(kengine::Touch* touch);
    void OnTouch();

    const CCitySlotDef* GetDef() const { return m_def; }
    CBuilding* GetBuilding() const { return m_building; }
    CLevelIcon* GetLevelIcon() const { return m_levelIcon; }
    SWFNode* GetCrane() const { return m_crane; }
    kengine::Sprite* GetSprite() const { return m_sprite; }
    const std::string& GetSpriteName() const { return m_spriteName; }

private:
    bool m_initialised = false;
    const CCitySlotDef* m_def = nullptr;
    CBuilding* m_building = nullptr;
    int m_level = 0;
    kengine::Sprite* m_sprite = nullptr;
    std::string m_spriteName;
    CLevelIcon* m_levelIcon = nullptr;
    SWFNode* m_crane = nullptr;
};

class CCityContent : public CBaseScrollLayer
{
public:
    // The plot the map opens on.
    static const int kOpeningSlot = 7011;
    static constexpr float kHoldTime = 0.2f;

    static CCityContent* CreateAndInit(const kengine::Size& viewSize);
    ~CCityContent() override;

    bool Init(const SBSLInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    void ccTouchEnded(kengine::Touch* touch, kengine::Event* event) override;

    // The container position that centres the map on the plot.
    kengine::Point GetPositionForSlotDef(const CCitySlotDef* def) const;
    CCitySlot* GetSlotForSlotDef(const CCitySlotDef* def) const;
    CCitySlot* GetSlot(int slotDefId) const;
    const std::map<int, CCitySlot*>& GetSlots() const { return m_slots; }
    bool IsHolding() const { return m_hold; }
    CCloud* GetClouds() const { return m_clouds; }
    CFlockBirds* GetBirds() const { return m_birds; }

    void OnNewBuilding(const CBuildingData* data);
    void OnUpdateBuilding(const CBuildingData* data);
    void OnUpdateBuildingFinish(const CBuildingData* data);
    void OnBuildingRemoved(const CBuildingData* data);

private:
    void InitCity();
    CCitySlot* _SlotOf(const CBuildingData* data) const;
    void _ShowNames(bool shown);

    bool m_hold = false;
    float m_holdTimer = 0.0f;
    std::map<int, CCitySlot*> m_slots;
    kengine::Sprite* m_background = nullptr;
    CFlockBirds* m_birds = nullptr;
    CCloud* m_clouds = nullptr;
};

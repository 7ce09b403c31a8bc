// The vertical list of one shop category: the category rows of the "more" page (category -1),
// the shop packs of a category, or what the locker holds of it (its packs, then its items).
#pragma once

#include "view/gui/BaseCCBLayer.h"

#include "data/GamePlayerData.h"
#include "system/core/VexaEvent.h"

#include <map>

class CBaseItemSlot;
class CGameObject;
class CVList;

class CItemList : public CBaseCCBLayer
{
public:
    // The categories of the "more" page, in the order they are listed.
    static const int kMoreCategories[5];

    class TSILInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // -1: the list of category rows.
        int category = -1;
        // False: the locker.
        bool shop = true;
    };

    ~CItemList() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onEnter() override;
    void onExit() override;

    void InitCategories();
    void InitFromShop(int category);
    void InitFromLocker(int category);
    void FillLockerItems(const std::map<int, int>* items);
    void CreateItemSlostMap();
    void OnPackRemoved(CGamePlayerData::TPackEventData* event);
    void OnNotifsUpdatedCB(CGameObject* player);

    int GetCategory() const { return m_category; }
    bool IsShop() const { return m_shop; }
    CVList* GetList() const { return m_list; }
    const std::map<int, CBaseItemSlot*>& GetItemSlots() const { return m_items; }

protected:
    void _Fill();
    void _Clear();

    CVList* m_list = nullptr;

private:
    int m_category = -1;
    bool m_shop = true;
    bool m_linked = false;
    std::map<int, CBaseItemSlot*> m_items;
    static constexpr int kPackRemovedLink = 1;
    static constexpr int kNotifsLink = 2;
};

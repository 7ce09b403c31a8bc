// Scroll lists over probe rows: a row class that writes what happens to it into a journal,
// registered with the view director's layout classes, and lists made in code or read from a
// fixture layout, standing on the running scene.
#pragma once

#include "LayoutFixture.h"

#include "view/gui/BaseCCBSlot.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/ScrollList.h"

#include "kengine/LayoutReader.h"

#include <algorithm>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// Gives scroll list tests a row that records what happens to it and a fixture that builds the
// lists to hold it. SetUp registers the row's loader, MakeList puts a list on the scene, and Add
// hands the list a TInfo that carries the fixture's journal. From then on the row's overrides
// append entries of the form "name event" to that journal, so a test can compare them in order.
// The row keeps a bare pointer to the journal, so the journal must outlive it.
class CProbeSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "probeSlot";
    static constexpr const char* kCCBFile = KESTROVA_FIXTURES_DIR "/view_layouts/probeSlot.ccbi";

    class TInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TInfo(const std::string& name, Journal* journal, float height = 40.0f, float width = 200.0f)
            : TSlotInitInfoBase(kCCBClassName), name(name), journal(journal), height(height), width(width)
        {
        }
        std::string name;
        Journal* journal = nullptr;
        float height = 40.0f;
        float width = 200.0f;
    };

    bool Init(const CSceneLayer::TInitInfo& info) override
    {
        if (!CBaseCCBSlot::Init(info))
            return false;
        // The name is set before the first note, so a row called "a" writes "a init" and not an
        // entry without its name. An info of another type leaves m_journal null, and Note then
        // drops every entry.
        if (const auto* record = dynamic_cast<const TInfo*>(&info))
        {
            setName(record->name);
            m_journal = record->journal;
            setContentSize(kengine::Size(record->width, record->height));
        }
        Note("init");
        return true;
    }
    bool onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node) override
    {
        if (std::string(name) != "glow")
            return false;
        SetHighlightNode(node);
        return true;
    }
    void OnTouch() override { Note("touch"); }
    void InitButtons() override { Note("buttons"); }
    void OnRemovedFromScrollList() override
    {
        // Noted before the base class acts, so this entry precedes any that the base's own
        // handling may cause.
        Note("removed");
        CBaseCCBSlot::OnRemovedFromScrollList();
    }
    void Note(const std::string& what)
    {
        if (m_journal != nullptr)
            m_journal->push_back(getName() + " " + what);
    }
    bool IsHighlighted() const { return GetHighlightNode() != nullptr && GetHighlightNode()->isVisible(); }

private:
    Journal* m_journal = nullptr;
};

class ListTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_director->GetNodeLoaderLibrary()->registerNodeLoader(CProbeSlot::kCCBClassName,
                                                                CGenericLoader<CProbeSlot>::loader());
    }

    // A list of the given kind over a 200 x 200 view at the scene's origin.
    CScrollList* MakeList(CScrollList::SSLInitInfo info)
    {
        // Only the width is tested, so a view of 0 x 300 is replaced by 200 x 200 as a whole. info
        // is a copy, and the caller's stays as it was.
        if (info.viewSize.width == 0.0f)
            info.viewSize = kengine::Size(200, 200);
        CScrollList* list = CScrollList::CreateAndInit(info);
        if (list == nullptr)
            return nullptr;
        list->setAnchorPoint(kengine::Point(0, 0));
        list->setPosition(kengine::Point(0, 0));
        m_scene->GetFirstTopNode()->addChild(list);
        Step(1);
        return list;
    }

    static CScrollList::SSLInitInfo Vertical(bool inverse = false, bool bottom = false)
    {
        CScrollList::SSLInitInfo info;
        info.direction = 1;
        info.inverse = inverse;
        info.bottom = bottom;
        return info;
    }

    CProbeSlot* Add(CScrollList* list, const std::string& name, bool animated = false, float height = 40.0f)
    {
        // Null when the list returns no row or a row of another class.
        return dynamic_cast<CProbeSlot*>(list->AddElement(CProbeSlot::TInfo(name, &m_journal, height), animated));
    }

    // The rows' names from the top of the list to its bottom.
    static std::vector<std::string> TopToBottom(CScrollList* list)
    {
        std::vector<CBaseCCBSlot*> slots;
        for (int i = 0; i < list->GetNumElements(); ++i)
            slots.push_back(list->GetElement(i));
        // Y grows upwards, so the highest row comes first: "a" at 0 and "b" at 40 give "b", "a".
        // The sort is stable, so rows at the same height keep their index order.
        std::stable_sort(slots.begin(), slots.end(), [](const CBaseCCBSlot* a, const CBaseCCBSlot* b)
                         { return a->getPositionY() > b->getPositionY(); });
        std::vector<std::string> names;
        for (const CBaseCCBSlot* slot : slots)
            names.push_back(slot->getName());
        return names;
    }

    // Frames covering the given time in seconds.
    static void StepTime(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The touch is autoreleased, so a test that keeps it past the pool's next drain has to retain
    // it.
    static kengine::Touch* MakeTouch(const kengine::Point& world)
    {
        auto* touch = new kengine::Touch();
        touch->setTouchInfo(0, world);
        touch->autorelease();
        return touch;
    }

    Journal m_journal;
};

// The layout fixture with the sample design tables, a seeded randomizer and transient cards
// (no player owns them, so an injury is marked on the card itself).
#pragma once

#include "LayoutFixture.h"

#include "view/gui/GenericLoader.h"

#include "content/GameContentMgr.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GameRandomizer.h"

#include "kengine/Sprite.h"

#include <memory>
#include <vector>

class CardViewTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        StartScene();
        // Backgrounds of distinct widths, so a test can tell which one a card shows.
        AddFrame("bg1.png", 11);
        AddFrame("bg2.png", 12);
        AddFrame("bg3.png", 13);
        AddFrame("bg4.png", 14);
        AddFrame("grpEsp_cardsFlagESP@2x.png", 20);
        m_content.Init(CGameContentMgr::TInitInfo());
        m_content.LoadDefinitions();
        CGameRandomizer::TInitInfo random;
        m_randomizer.Init(random);
    }
    void TearDown() override
    {
        // The views go first: they point at the cards.
        m_screen.Stop();
        m_cards.clear();
        m_data.clear();
        m_randomizer.End();
        m_content.End();
        LayoutTest::TearDown();
    }

    static void AddFrame(const char* name, float width)
    {
        kengine::SpriteFrameCache::getInstance()->addSpriteFrame(
            kengine::SpriteFrame::create(nullptr, kengine::Rect(0, 0, width, 8)), name);
    }

    // A transient card of the definition, owned by the fixture.
    CCard* Card(int defId)
    {
        m_data.emplace_back(new CCardData());
        CCardData* data = m_data.back().get();
        EXPECT_TRUE(data->Init(CCardData::TCDInitInfo(defId, true, false)));
        m_cards.emplace_back(new CCard());
        EXPECT_TRUE(m_cards.back()->Init(CCard::TInitInfo(data)));
        return m_cards.back().get();
    }

    template <class T, class Info> T* View(const Info& info)
    {
        T* view = CBaseCCBLayer::CreateAndInit<T>(m_scene, info);
        if (view != nullptr && view->getParent() == nullptr)
            m_scene->addChild(view);
        return view;
    }

    CGameContentMgr m_content;
    CGameRandomizer m_randomizer;
    std::vector<std::unique_ptr<CCardData>> m_data;
    std::vector<std::unique_ptr<CCard>> m_cards;
};

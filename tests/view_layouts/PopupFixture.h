// The layout screen with English texts, for popups that localise their buttons.
#pragma once

#include "LayoutFixture.h"

#include "view/gui/CustomButton.h"

#include "system/LocalizationMgr.h"

class LocalizedPopupTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        m_localization.InitWithLanguageSetting(CLocalizationMgr::eLangEnglish);
        CLocalizationMgr::SetInstance(&m_localization);
    }
    void TearDown() override
    {
        CLocalizationMgr::SetInstance(nullptr);
        LayoutTest::TearDown();
    }

    std::string Localized(const char* id) const { return m_localization.Localize(id); }
    template <class T> T* Top() const { return dynamic_cast<T*>(m_scene->GetCurrentLayer()); }
    // Taps a game button's inner control.
    static bool Press(CCustomButton* button)
    {
        return button != nullptr && kengine::TestDriver::tap(button->GetInnerButton());
    }

    CLocalizationMgr m_localization;
};

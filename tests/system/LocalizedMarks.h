// Sets the number marks and month names that the formatting tests read, then clears them.
#pragma once

#include "system/LocalizationMgr.h"

#include <gtest/gtest.h>

#include <string>

class LocalizedMarks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLocalizationMgr* loc = CLocalizationMgr::GetInstance();
        loc->ClearTexts();
        loc->SetText("##IDS_NUMBER_DECIMAL##", ",");
        loc->SetText("##IDS_NUMBER_MIL##", ".");
        const char* months[] = {"ene", "feb", "mar", "abr", "may", "jun",
                                "jul", "ago", "sep", "oct", "nov", "dic"};
        for (int m = 0; m < 12; ++m)
            loc->SetText("##IDS_MONTH_" + std::to_string(m + 1) + "##", months[m]);
    }
    void TearDown() override { CLocalizationMgr::GetInstance()->ClearTexts(); }
};

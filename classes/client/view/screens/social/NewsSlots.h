// Four feature announcements (duels, card fusion, the public profile, the daily missions), each a
// list row that shows its title ("tituloLbl") and description ("textLbl") when initialised; they
// appear wherever a layout places them.
#pragma once

#include "view/gui/BaseCCBSlot.h"

class CCustomBMFontLabel;
class CShadowLabel;

namespace newsslots
{
struct SDuels
{
    static constexpr const char* kClass = "popupInfoSlotDuelos";
    static constexpr const char* kFile = "common/resources/layout/slots/popupInfoSlotDuelos.ccbi";
    static constexpr const char* kTitle = "##IDS_DUELS_COMPETITION_TITLE##";
    static constexpr const char* kText = "##IDS_DUELS_COMPETITION_DESC##";
};
struct SFusion
{
    static constexpr const char* kClass = "popupInfoSlotFusion";
    static constexpr const char* kFile = "common/resources/layout/slots/popupInfoSlotFusion.ccbi";
    static constexpr const char* kTitle = "##IDS_GEN_FUSSION_CAP##";
    static constexpr const char* kText = "##IDS_POPUP_FEATURES_FUSSION_DESC##";
};
struct SProfile
{
    static constexpr const char* kClass = "popupInfoSlotPerfil";
    static constexpr const char* kFile = "common/resources/layout/slots/popupInfoSlotPerfil.ccbi";
    static constexpr const char* kTitle = "##IDS_GEN_PUBLICPROFILE_CAP##";
    static constexpr const char* kText = "##IDS_PUBLIC_PROFILE_DESC##";
};
struct SQuests
{
    static constexpr const char* kClass = "popupInfoSlotRetosDiarios";
    static constexpr const char* kFile = "common/resources/layout/slots/popupInfoSlotRetosDiarios.ccbi";
    static constexpr const char* kTitle = "##IDS_NEW_DAILY_QUESTS_TITLE##";
    static constexpr const char* kText = "##IDS_NEW_DAILY_QUESTS_DESC##";
};
} // namespace newsslots

class CNewsSlotBase : public CBaseCCBSlot
{
public:
    ~CNewsSlotBase() override;
    const TMemberTable* GetMemberTable() const override;

    CCustomBMFontLabel* GetTitle() const { return m_title; }
    CShadowLabel* GetText() const { return m_text; }

protected:
    // After the slot's Init: the title and the description in the current language.
    bool _Fill(const CSceneLayer::TInitInfo& info, const char* title, const char* text);

private:
    CCustomBMFontLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
};

template <class TTexts> class TNewsSlot : public CNewsSlotBase
{
public:
    static constexpr const char* kCCBClassName = TTexts::kClass;
    static constexpr const char* kCCBFile = TTexts::kFile;

    bool Init(const CSceneLayer::TInitInfo& info) override { return _Fill(info, TTexts::kTitle, TTexts::kText); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
};

// Classes of their own, not aliases, so that a row is known by its class name at run time.
class CNewsDuelosSlot final : public TNewsSlot<newsslots::SDuels>
{
};
class CNewsFussionSlot final : public TNewsSlot<newsslots::SFusion>
{
};
class CNewsProfileSlot final : public TNewsSlot<newsslots::SProfile>
{
};
class CNewsQuestsSlot final : public TNewsSlot<newsslots::SQuests>
{
};

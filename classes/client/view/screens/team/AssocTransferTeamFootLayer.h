// The association's bench of the team screen in loan mode ("asocicacionBanquilloJugadores"): the
// cards offered for hire for the player's next match, each with its hiring price (premium
// currency for the game's own loan, coins for a member's). The hire itself is made on the pitch.
#pragma once

#include "view/gui/BaseCCBSlot.h"

#include <vector>

class CCard;
class CHList;
class CShadowLabel;

class CAssocTransferTeamFootLayer : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "asocicacionBanquilloJugadores";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/asociacion/asociacionBanquilloJugadores.ccbi";

    class TATTFLInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TATTFLInfo() : CBaseCCBSlot::TSlotInitInfoBase(kCCBClassName) {}
    };

    ~CAssocTransferTeamFootLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    // The offers are read again at every entry: a new search may have replaced them.
    void onEnter() override;
    const TMemberTable* GetMemberTable() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }

    void InitTransfers();

    CHList* GetList() const { return m_list; }
    CShadowLabel* GetTitle() const { return m_title; }
    CShadowLabel* GetText() const { return m_text; }
    const std::vector<CCard*>& GetCards() const { return m_cards; }

private:
    void _ClearTransfers();

    // The runtime cards the rows show (owned).
    std::vector<CCard*> m_cards;
    CHList* m_list = nullptr;
    CShadowLabel* m_title = nullptr;
    CShadowLabel* m_text = nullptr;
};

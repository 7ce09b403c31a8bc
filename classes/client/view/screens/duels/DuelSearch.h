// The duel rival search popup ("popupDuelosBusqueda"): four criterion rows (team name, nick,
// favourite team, association; team name selected first), a text field and the search button.
// One popup at a time: its shared result is the text "<criterion>:<text>" (an empty text sends
// nothing), or a failure when closed.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "system/core/VexaLatentResult.h"

#include <string>
#include <vector>

class CCCBTextInput;
class CCustomButton;
class CDuelSearchCriteria;
class CGenericScrollList;
class CShadowLabel;

class CDuelSearchCriteriaSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "popupDuelosBusquedaSlot";
    static constexpr const char* kCCBFile = "common/resources/layout/slots/popupDuelosBusquedaSlot.ccbi";

    enum EDuelSearchCriteria
    {
        eNick = 0,
        eFavTeam = 1,
        eAssociation = 2,
        eTeamName = 3,
    };

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        TSlotInitInfo(int criterion, CDuelSearchCriteria* owner)
            : TSlotInitInfoBase(kCCBClassName), criterion(criterion), owner(owner)
        {
        }
        int criterion = eNick;
        CDuelSearchCriteria* owner = nullptr;
    };

    // The localisation id of a criterion's name, empty for any other number.
    static const char* CriterionName(int criterion);

    ~CDuelSearchCriteriaSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void OnTouch() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    void Select(bool selected);

    int GetCriterion() const { return m_criterion; }
    bool IsSelected() const;

private:
    CShadowLabel* m_text = nullptr;
    kengine::Node* m_mark = nullptr;
    int m_criterion = eNick;
    CDuelSearchCriteria* m_owner = nullptr;
};

class CDuelSearchCriteria : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "popupDuelosBusqueda";
    static constexpr const char* kCCBFile = "common/resources/layout/popups/popupDuelosBusqueda.ccbi";

    // The shared failed result while a popup is open.
    static TVexaLatentResult<std::string>* ShowPopUp();

    ~CDuelSearchCriteria() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnSlotSelection(CDuelSearchCriteriaSlot* row);
    const std::vector<CDuelSearchCriteriaSlot*>& GetRows() const { return m_rows; }
    CDuelSearchCriteriaSlot* GetSelected() const { return m_selected; }
    CCCBTextInput* GetTextInput() const { return m_input; }
    CCustomButton* GetSearchButton() const { return m_search; }

private:
    void OnSearch(kengine::Object* sender, unsigned int event);
    void OnClose(kengine::Object* sender, unsigned int event);

    static TVexaLatentResult<std::string> ms_openLResult;
    CShadowLabel* m_title = nullptr;
    CGenericScrollList* m_list = nullptr;
    CCCBTextInput* m_input = nullptr;
    CCustomButton* m_search = nullptr;
    CCustomButton* m_close = nullptr;
    std::vector<CDuelSearchCriteriaSlot*> m_rows;
    CDuelSearchCriteriaSlot* m_selected = nullptr;
};

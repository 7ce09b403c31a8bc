/*
 * Lets the player pick one search criterion, type a text and get both back as one string through a
 * shared latent result. ShowPopUp arms that static result and opens the layer, Init fills the list
 * with rows, and a touched row reports to the popup, which keeps a single row selected. OnSearch
 * or OnClose then resolves the result and pops the layer. Because the result is static, a request
 * made while one is pending gets a failure instead of a second popup.
 */
#include "view/screens/duels/DuelSearch.h"

#include "system/core/VexaLogger.h"
#include "view/gui/CCBTextInput.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"

TVexaLatentResult<std::string> CDuelSearchCriteria::ms_openLResult;

// ---------------------------------------------------------------- a criterion row

const char* CDuelSearchCriteriaSlot::CriterionName(int criterion)
{
    switch (criterion)
    {
    case eNick:
        return "##IDS_CRITERIA_NICK##";
    case eFavTeam:
        return "##IDS_CRITERIA_FAVTEAM##";
    case eAssociation:
        return "##IDS_CRITERIA_ASSOCIATION##";
    case eTeamName:
        return "##IDS_CRITERIA_TEAM_NAME##";
    default:
        return "";
    }
}

CDuelSearchCriteriaSlot::~CDuelSearchCriteriaSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelSearchCriteriaSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("textLbl", &CDuelSearchCriteriaSlot::m_text),
        Member("selectpoint", &CDuelSearchCriteriaSlot::m_mark),
    };
    return &kMembers;
}

bool CDuelSearchCriteriaSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    // A record of another type leaves the row on the nick criterion with no owner, so touching it
    // does nothing.
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_criterion = record != nullptr ? record->criterion : eNick;
    m_owner = record != nullptr ? record->owner : nullptr;
    const char* name = CriterionName(m_criterion);
    // CriterionName gives "" for an unknown number, and such a row gets an empty label without a
    // localisation lookup.
    SetText(m_text, name[0] != '\0' ? Localized(name) : std::string());
    // Named for the host's scripts by criterion.
    setName("criterion" + std::to_string(m_criterion));
    Select(false);
    return IsInitialised();
}

// The row does not mark itself: the other rows have to be unmarked too, and only the popup knows
// them.
void CDuelSearchCriteriaSlot::OnTouch()
{
    if (m_owner != nullptr)
        m_owner->OnSlotSelection(this);
}

void CDuelSearchCriteriaSlot::Select(bool selected)
{
    Show(m_mark, selected);
}

// The mark's visibility is the only record of the selection, so a row whose layout has no mark
// reports false even after Select(true).
bool CDuelSearchCriteriaSlot::IsSelected() const
{
    return m_mark != nullptr && m_mark->isVisible();
}

// ---------------------------------------------------------------- the popup

TVexaLatentResult<std::string>* CDuelSearchCriteria::ShowPopUp()
{
    if (ms_openLResult.IsPending())
        return TVexaLatentResult<std::string>::FailedResult(-1);
    // The earlier, finished result is cleared and armed again before the layer opens, so the popup
    // has a fresh one to resolve.
    ms_openLResult.End();
    ms_openLResult.Init();
    // Without a layer no button could ever answer the caller, so the failure is resolved here.
    if (OpenLayer<CDuelSearchCriteria>(CBaseCCBLayer::TCCBInitInfo()) == nullptr)
        ms_openLResult.ResolveWithResult(false, std::string(), -1);
    return &ms_openLResult;
}

CDuelSearchCriteria::~CDuelSearchCriteria()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CDuelSearchCriteria::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tituloLbl", &CDuelSearchCriteria::m_title),
        Member("list", &CDuelSearchCriteria::m_list),
        Member("textInput", &CDuelSearchCriteria::m_input, eSub),
        Member("buscarBtn", &CDuelSearchCriteria::m_search),
        Member("closeBtn", &CDuelSearchCriteria::m_close),
    };
    return &kMembers;
}

bool CDuelSearchCriteria::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    setName(kCCBClassName);
    SetLocalizedText(m_title, "##IDS_CRITERIA_DUEL_TITLE##");
    if (m_search != nullptr)
        m_search->Init(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_DUELS_SEARCH_BTN##", static_cast<kengine::SEL_ControlHandler>(&CDuelSearchCriteria::OnSearch)));
    if (m_close != nullptr)
        m_close->Init(CCustomButton::TCustomButtonInitInfo(
            this, "", static_cast<kengine::SEL_ControlHandler>(&CDuelSearchCriteria::OnClose)));
    if (m_input != nullptr)
    {
        CCCBTextInput::STIInitInfo input;
        input.maxLength = 20;
        input.charClass = 3;
        InitComponent(m_input, input);
    }
    m_rows.clear();
    m_selected = nullptr;
    if (m_list != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.slotTouchMode = 2;
        InitComponent(m_list, list);
        // List position and criterion number differ: the first row is criterion 3, the second is
        // 0.
        const int order[4] = {CDuelSearchCriteriaSlot::eTeamName, CDuelSearchCriteriaSlot::eNick,
                              CDuelSearchCriteriaSlot::eFavTeam, CDuelSearchCriteriaSlot::eAssociation};
        // Shown top to bottom in the order added.
        for (int criterion : order)
        {
            // An element that is missing or of another type is skipped, so m_rows holds no null
            // and OnSlotSelection can call each row unchecked.
            if (auto* row = dynamic_cast<CDuelSearchCriteriaSlot*>(
                    m_list->AddElement(CDuelSearchCriteriaSlot::TSlotInitInfo(criterion, this), false)))
                m_rows.push_back(row);
        }
        if (!m_rows.empty())
            OnSlotSelection(m_rows.front());
    }
    return IsInitialised();
}

void CDuelSearchCriteria::End()
{
    if (!IsInitialised())
        return;
    m_rows.clear();
    m_selected = nullptr;
    CBaseCCBLayer::End();
}

// Unmarks every row before marking the chosen one, which keeps the selection exclusive. A null row
// leaves nothing selected, and OnSearch then does nothing.
void CDuelSearchCriteria::OnSlotSelection(CDuelSearchCriteriaSlot* row)
{
    m_selected = row;
    for (CDuelSearchCriteriaSlot* each : m_rows)
        each->Select(false);
    if (row != nullptr)
        row->Select(true);
}

void CDuelSearchCriteria::OnSearch(kengine::Object*, unsigned int)
{
    const std::string text = m_input != nullptr ? m_input->GetString() : std::string();
    if (text.empty() || m_selected == nullptr)
        return;
    // Team name with the text "Lions" gives "3:Lions". The number holds no colon, so the first
    // colon is the separator even when the text has one.
    const std::string value = std::to_string(m_selected->GetCriterion()) + ":" + text;
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
    VexaLogger("INFO", "CDuelSearchCriteria: searching by criterion %d", m_selected->GetCriterion());
    ms_openLResult.ResolveWithResult(true, value, 0);
}

void CDuelSearchCriteria::OnClose(kengine::Object*, unsigned int)
{
    ms_openLResult.ResolveWithResult(false, std::string(), -1);
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(this);
}

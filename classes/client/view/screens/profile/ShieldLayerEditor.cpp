/*
 * Edits one layer of a shield on a private copy and gives the whole shield back to the shield
 * editor when the screen exits or ends. Init copies the shield, sets up the pickers and preview,
 * then opens the tab that fits the layer's design and fills the list. A tab press refills the
 * list, while a picked design or colour changes the copy and redraws the preview. m_itemChanged
 * marks work not yet handed back. A complete design takes over the entire shield, which is why all
 * layers travel back together.
 */
#include "view/screens/profile/ShieldLayerEditor.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "logic/ProfileMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/ScrollList.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/ShieldEditor.h"

namespace
{
// Null for a negative id or without a content manager; the callers here treat null as no design.
const CProfileItemDef* DefOf(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr && id >= 0 ? content->FindDefinition<CProfileItemDef>(id) : nullptr;
}

// Indexed by tab, like kTabSubcategories. The fourth title has no subcategory because TabChanged
// lists the full shield category for it.
const char* const kTabTitles[4] = {"##IDS_PERS_SIGIL_LAYER_BASE##", "##IDS_PERS_SIGIL_LAYER_ORN##",
                                   "##IDS_PERS_SIGIL_LAYER_BLAS##", "##IDS_PERS_SIGIL_LAYER_ALL##"};
// The subcategory each of the first three tabs lists: base, ornament, blazon.
const int kTabSubcategories[3] = {0, 2, 1};
// Equal to the 0.5 that CProfileEditShield::CreateShieldNode gives the upper layers of an
// association shield. Keep the two alike, or a layer would change size when it is handed back.
constexpr float kHalfScale = 0.5f;
} // namespace

// These two colours tint the captions of the colour pickers: white while a colour can apply, grey
// while it cannot.
const kengine::Color3B CProfileEditShieldItem::ACTIVE_COLOR(255, 255, 255);
const kengine::Color3B CProfileEditShieldItem::UNACTIVE_COLOR(95, 95, 95);

namespace shieldeditor
{
// Picks the tab to open for a layer's current design and, when name is not null, the text id for
// the title. The association category is tested first and counts as base whatever its subcategory.
// A shield design of subcategory 2 opens the ornament tab and one of subcategory 1 the blazon tab;
// no design, or any other subcategory, opens the tab with all designs.
int StartTab(const CProfileItemDef* def, const char** name)
{
    int tab = CProfileTabsComponent::eAll;
    const char* text = "##IDS_PERS_SIGIL_LAYER_3##";
    if (def != nullptr)
    {
        if (def->GetCategory() == CProfileMgr::eCategoryAssociation || def->GetSubcategory() == 0)
        {
            tab = CProfileTabsComponent::eBase;
            text = "##IDS_PERS_SIGIL_LAYER_0##";
        }
        else if (def->GetSubcategory() == 2)
        {
            tab = CProfileTabsComponent::eOrnament;
            text = "##IDS_PERS_SIGIL_LAYER_1##";
        }
        else if (def->GetSubcategory() == 1)
        {
            tab = CProfileTabsComponent::eBlazon;
            text = "##IDS_PERS_SIGIL_LAYER_2##";
        }
    }
    if (name != nullptr)
        *name = text;
    return tab;
}

// Says whether the list may offer an empty choice. Upper layers can be emptied at will. The base
// can be emptied only while it holds a complete design, since removing that one opens the other
// layers again; an ordinary or missing base design gives false.
bool OffersNoDesign(int layer, const std::vector<Profile::TProfileItem>& shield)
{
    if (layer != 0)
        return true;
    const CProfileItemDef* def = !shield.empty() ? DefOf(shield.front().itemId) : nullptr;
    return def != nullptr && def->GetTm();
}
} // namespace shieldeditor

// ---------------------------------------------------------------- CProfileTabsComponent

CProfileTabsComponent::~CProfileTabsComponent()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileTabsComponent::GetMemberTable() const
{
    static const TMemberTable kMembers = [] {
        TMemberTable members;
        // Names count from 1 and the array from 0, so i = 0 binds "btn1".
        for (std::size_t i = 0; i < 4; ++i)
            members.push_back(Member(("btn" + std::to_string(i + 1)).c_str(), &CProfileTabsComponent::m_buttons, i, eSub));
        return members;
    }();
    return &kMembers;
}

kengine::SEL_ControlHandler CProfileTabsComponent::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    const std::string handler(name);
    if (handler == "OnBasePressed")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnBasePressed);
    if (handler == "OnOrnamentPressed")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnOrnamentPressed);
    if (handler == "OnBlazonPressed")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnBlazonPressed);
    if (handler == "OnAllPressed")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnAllPressed);
    return nullptr;
}

bool CProfileTabsComponent::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    m_editor = record != nullptr ? record->editor : nullptr;
    // The order must follow kTabTitles and the tab numbers, because SelectTab compares a tab with
    // the button's index. A swapped entry would show one title and open another tab.
    static const kengine::SEL_ControlHandler kHandlers[4] = {
        static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnBasePressed),
        static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnOrnamentPressed),
        static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnBlazonPressed),
        static_cast<kengine::SEL_ControlHandler>(&CProfileTabsComponent::OnAllPressed)};
    for (int i = 0; i < 4; ++i)
        if (m_buttons[i] != nullptr)
            InitComponent(m_buttons[i], CCustomButton::TCustomButtonInitInfo(this, kTabTitles[i], kHandlers[i]));
    // Marks the button without telling the editor, so the owner fills the list itself, as InitTabs
    // does.
    SelectTab(record != nullptr ? record->tab : eAll);
    return IsInitialised();
}

// The open tab's button is disabled so that it cannot be pressed again: tab 1 leaves buttons 0, 2
// and 3 enabled. A number outside 0 to 3 enables all four.
void CProfileTabsComponent::SelectTab(int tab)
{
    for (int i = 0; i < 4; ++i)
        if (m_buttons[i] != nullptr)
            m_buttons[i]->setEnabled(i != tab);
}

// Lasts until the next SelectTab, which enables buttons again, so call it after any selection.
void CProfileTabsComponent::LockAllTabs()
{
    for (CCustomButton* button : m_buttons)
        if (button != nullptr)
            button->setEnabled(false);
}

// False for a locked tab, but also for the open tab, a missing button or a number out of range.
bool CProfileTabsComponent::IsTabEnabled(int tab) const
{
    return tab >= 0 && tab < 4 && m_buttons[tab] != nullptr && m_buttons[tab]->isEnabled();
}

void CProfileTabsComponent::OnButtonTabPressed(int tab)
{
    SelectTab(tab);
    if (m_editor != nullptr)
        m_editor->TabChanged(tab);
}

// ---------------------------------------------------------------- CProfileEditShieldItem

CProfileEditShieldItem* CProfileEditShieldItem::Open(int layer, CProfileEditShield* editor, bool isAssociation)
{
    // The editor has to stay alive until this layer has ended, because ReportChanges calls it on
    // exit and on End.
    TProfileInfo info;
    info.layer = layer;
    info.editor = editor;
    info.isAssociation = isAssociation;
    return OpenLayer<CProfileEditShieldItem>(info);
}

CProfileEditShieldItem::~CProfileEditShieldItem()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileEditShieldItem::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("picker1", &CProfileEditShieldItem::m_picker1, eSub),
        Member("picker2", &CProfileEditShieldItem::m_picker2, eSub),
        Member("listShield", &CProfileEditShieldItem::m_list),
        Member("menuShield", &CProfileEditShieldItem::m_tabs, eSub),
        Member("containerShield", &CProfileEditShieldItem::m_preview),
        Member("primario_lbl", &CProfileEditShieldItem::m_firstLabel),
        Member("secundario_lbl", &CProfileEditShieldItem::m_secondLabel),
        Member("choose_lbl", &CProfileEditShieldItem::m_chooseLabel),
        Member("CCLabelShield", &CProfileEditShieldItem::m_layerTitle),
        Member("centerShield", &CProfileEditShieldItem::m_center),
        Member("headerBack", &CProfileEditShieldItem::m_back, eSub),
    };
    return &kMembers;
}

bool CProfileEditShieldItem::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    InitElement();
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    // A named object, so that it outlives the reference below, which refers to it when the record
    // has another type.
    const TProfileInfo defaults;
    const TProfileInfo& asked = record != nullptr ? *record : defaults;
    m_isAssociation = asked.isAssociation;
    // The layer comes before the tabs, since InitTabs reads m_shield and m_layer. Both steps read
    // m_isAssociation, which is why it is set first.
    InitShieldLayer(asked);
    InitTabs();
    if (m_back != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        back.popOnBack = true;
        InitComponent(m_back, back);
    }
    // The colours set while filling are no change.
    m_itemChanged = false;
    m_changed = false;
    VexaLogger("INFO", "CProfileEditShieldItem: layer %d on tab %d, %d designs", m_layer, m_tab,
               static_cast<int>(GetGridIds().size()));
    return IsInitialised();
}

void CProfileEditShieldItem::InitShieldLayer(const TProfileInfo& info)
{
    Show(m_center, true);
    m_editor = info.editor;
    // A layer out of range falls back to 0. Together with the resize below this keeps
    // m_shield[m_layer] a valid index for the methods that use it.
    m_layer = info.layer >= 0 && info.layer < Profile::TProfileInfo::kMaxShieldItems ? info.layer : 0;
    m_shield = m_editor != nullptr ? m_editor->GetShieldInfo() : std::vector<Profile::TProfileItem>();
    m_shield.resize(Profile::TProfileInfo::kMaxShieldItems);
    SetColour(m_firstLabel, UNACTIVE_COLOR);
    SetColour(m_secondLabel, UNACTIVE_COLOR);
    const Profile::TProfileItem& layer = m_shield[static_cast<std::size_t>(m_layer)];
    m_currentItemId = layer.itemId;
    // The pickers take the stored colours before RefreshDesign runs, because it reads the colours
    // back from them. In the other order the layer would lose its own colours.
    if (m_picker1 != nullptr)
    {
        m_picker1->SetColor(layer.firstColor);
        m_picker1->EnableButton(false);
    }
    if (m_picker2 != nullptr)
    {
        m_picker2->SetColor(layer.secondColor);
        m_picker2->EnableButton(false);
    }
    // An empty layer needs just the preview. An id without a definition reaches RefreshDesign as
    // null, which resets the layer in the copy.
    if (layer.itemId == Profile::TProfileItem::kNoItem)
        RebuildPreview();
    else
        RefreshDesign(DefOf(layer.itemId));
}

void CProfileEditShieldItem::InitTabs()
{
    const char* name = nullptr;
    m_tab = shieldeditor::StartTab(DefOf(m_shield[static_cast<std::size_t>(m_layer)].itemId), &name);
    SetLocalizedText(m_layerTitle, "##IDS_PERS_SIGIL_LAYER_EDIT##", {Localized(name)});
    if (m_tabs != nullptr)
    {
        CProfileTabsComponent::TProfileInfo tabs;
        tabs.editor = this;
        tabs.tab = m_tab;
        InitComponent(m_tabs, tabs);
    }
    TabChanged(m_tab);
    // The base of an association shield lists one category whatever the tab, so switching has no
    // use there. The lock comes last because the tabs' Init enables buttons.
    if (m_isAssociation && m_layer == 0 && m_tabs != nullptr)
        m_tabs->LockAllTabs();
}

void CProfileEditShieldItem::TabChanged(int tab)
{
    m_tab = tab;
    if (m_list == nullptr)
        return;
    // Cleared before the manager is checked, so without a manager the list ends up empty instead
    // of keeping the previous tab's designs.
    m_list->Clear();
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    if (profiles == nullptr)
        return;
    CProfileMgr::TItemList defs;
    // The association base is tested first and ignores the tab. Otherwise tab 1 maps to
    // subcategory 2 and tab 2 to subcategory 1, while the last tab or a number out of range takes
    // the full category. A subcategory without a list leaves defs empty.
    if (m_isAssociation && m_layer == 0)
        defs = profiles->GetItemDefsByCat(CProfileMgr::eCategoryAssociation);
    else if (tab < 0 || tab >= CProfileTabsComponent::eAll)
        defs = profiles->GetItemDefsByCat(CProfileMgr::eCategoryShield);
    else if (const CProfileMgr::TItemList* sub =
                 profiles->GetItemDefsByCatAndSC(CProfileMgr::eCategoryShield, kTabSubcategories[tab]))
        defs = *sub;
    InsertItemsList(defs, shieldeditor::OffersNoDesign(m_layer, m_shield));
}

// Returns the item ids in display order by walking the rows from last to first. A row adds four
// entries, with -1 for an empty cell, so two rows with five filled cells give eight entries.
std::vector<int> CProfileEditShieldItem::GetGridIds() const
{
    std::vector<int> ids;
    CScrollList* rows = m_list != nullptr ? m_list->GetScrollList() : nullptr;
    // The list keeps its newest row first.
    for (int i = rows != nullptr ? rows->GetNumElements() - 1 : -1; i >= 0; --i)
        if (auto* row = dynamic_cast<CProfileRowSlot*>(rows->GetElement(i)))
            for (int cell = 0; cell < 4; ++cell)
                ids.push_back(row->GetCell(cell) != nullptr ? row->GetCell(cell)->GetItemId() : -1);
    return ids;
}

void CProfileEditShieldItem::OnDesignChanged(CProfileItemSlot* slot)
{
    // ReportChanges lowers m_itemChanged but leaves m_changed as it is.
    m_itemChanged = true;
    m_changed = true;
    ChangeShieldDesign(slot);
}

void CProfileEditShieldItem::ChangeShieldDesign(CProfileItemSlot* slot)
{
    // A null slot means the layer is to be emptied, the same as a slot that carries kNoItem.
    const int id = slot != nullptr ? slot->GetItemId() : Profile::TProfileItem::kNoItem;
    m_currentItemId = id;
    RefreshDesign(id == Profile::TProfileItem::kNoItem ? nullptr : DefOf(id));
}

// Writes a design into the shield copy, sets pickers and captions to match, and redraws. Null
// resets the edited layer to a default item, colours and scale included. An ordinary design goes
// to the edited layer with the pickers' colours. A complete design goes to layer 0 in plain white,
// whichever layer is being edited.
void CProfileEditShieldItem::RefreshDesign(const CProfileItemDef* def)
{
    Profile::TProfileItem& layer = m_shield[static_cast<std::size_t>(m_layer)];
    Profile::TProfileItem* written = &layer;
    if (def == nullptr)
    {
        for (CProfileColorPicker* picker : {m_picker1, m_picker2})
            if (picker != nullptr)
                picker->EnableButton(false);
        SetColour(m_firstLabel, UNACTIVE_COLOR);
        SetColour(m_secondLabel, UNACTIVE_COLOR);
        layer = Profile::TProfileItem();
        RebuildPreview();
        return;
    }
    const bool complete = def->GetTm();
    if (complete)
    {
        // A complete design stands alone, so the ids of all layers are removed before it is
        // written. The other layers keep their colours and scales, as only the ids are reset.
        for (Profile::TProfileItem& item : m_shield)
            item.itemId = Profile::TProfileItem::kNoItem;
        SetColour(m_firstLabel, UNACTIVE_COLOR);
        written = &m_shield.front();
        written->firstColor = kengine::Color3B::white();
        written->secondColor = kengine::Color3B::white();
    }
    else
    {
        SetColour(m_firstLabel, ACTIVE_COLOR);
        written->firstColor = m_picker1 != nullptr ? m_picker1->GetColorSelected() : kengine::Color3B::white();
        written->secondColor = m_picker2 != nullptr ? m_picker2->GetColorSelected() : kengine::Color3B::white();
    }
    written->itemId = def->GetID();
    written->thirdColor = kengine::Color3B::white();
    // Half size applies to a shield design in an association shield. An association design there,
    // and any design in a club shield, gets 1.
    written->scale = m_isAssociation && def->GetCategory() != CProfileMgr::eCategoryAssociation ? kHalfScale : 1.0f;
    const bool detail = !def->GetGraphicDetail().empty();
    if (m_picker1 != nullptr)
        m_picker1->EnableButton(!complete);
    // The second colour needs a detail graphic to act on, so without one this picker stays off.
    if (m_picker2 != nullptr)
        m_picker2->EnableButton(!complete && detail);
    SetColour(m_secondLabel, detail ? ACTIVE_COLOR : UNACTIVE_COLOR);
    RebuildPreview();
}

void CProfileEditShieldItem::OnColorChanged(CProfileColorPicker* picker)
{
    if (picker == nullptr)
        return;
    // Raised for any picker that is not null, before the code finds out which of the two it is.
    m_itemChanged = true;
    m_changed = true;
    Profile::TProfileItem& layer = m_shield[static_cast<std::size_t>(m_layer)];
    if (picker == m_picker1)
        layer.firstColor = picker->GetColorSelected();
    else if (picker == m_picker2)
        layer.secondColor = picker->GetColorSelected();
    RebuildPreview();
}

void CProfileEditShieldItem::RebuildPreview()
{
    if (m_preview == nullptr)
        return;
    // The whole shield is drawn anew from m_shield, so a change must be written to the copy before
    // this runs.
    m_preview->removeAllChildrenWithCleanup(true);
    kengine::Node* shield = CProfileMgr::CreateNode(m_shield);
    const kengine::Size size = m_preview->getContentSize();
    shield->setPosition(kengine::Point(size.width / 2.0f, size.height / 2.0f));
    m_preview->addChild(shield);
}

void CProfileEditShieldItem::ReportChanges()
{
    // Without an editor there is nobody to report to, and the flag stays raised.
    if (!IsInitialised() || !m_itemChanged || m_editor == nullptr)
        return;
    // Lowered before the hand-over, so the call from End after one from onExit does nothing. The
    // editor raises its own changed flag in ChangeShieldDesign and reports to its owner later.
    m_itemChanged = false;
    VexaLogger("INFO", "CProfileEditShieldItem: layer %d changed to %d", m_layer,
               m_shield[static_cast<std::size_t>(m_layer)].itemId);
    m_editor->ChangeShieldDesign(m_shield);
}

void CProfileEditShieldItem::onExit()
{
    ReportChanges();
    CBaseCCBLayer::onExit();
}

void CProfileEditShieldItem::End()
{
    if (!IsInitialised())
        return;
    // Must come before the two lines below: it needs m_editor to deliver to and reads m_shield at
    // m_layer, which would be out of range once the copy is cleared.
    ReportChanges();
    m_editor = nullptr;
    m_shield.clear();
    CBaseCCBLayer::End();
}

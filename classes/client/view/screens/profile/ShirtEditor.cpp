/*
 * Lets the player choose a shirt design and two colours, with base parts that other item editors
 * can derive from. A press on a grid cell goes from cell to row, the row frees the other cells of
 * the whole grid, and the editor then redraws. A colour goes from matrix cell to picker, whose
 * change event reaches the editor. The editor keeps the chosen item id, while the colours live in
 * the pickers and are read back when the shirt is reported. Filling the editor fires the same
 * events as the player does, so Init clears the changed flag last.
 */
#include "view/screens/profile/ShirtEditor.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "logic/ProfileMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CommonPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/ScrollList.h"
#include "view/gui/Labels.h"
#include "view/screens/profile/ProfileTabs.h"

#include "kengine/Director.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"
#include "kengine/Touch.h"

namespace
{
// The cast turns a handler of a concrete layer class into the engine's general handler type, so
// the layer passed in must be an object of the class that declares the handler.
template <class L, class H> CCustomButton::TCustomButtonInitInfo ButtonOf(L* layer, const char* title, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(layer, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

// Negative ids, such as the -1 of filler cells, give null without a lookup, so callers need only
// test the result.
const CProfileItemDef* DefOf(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr && id >= 0 ? content->FindDefinition<CProfileItemDef>(id) : nullptr;
}

// An empty frame name means the design lacks that part. It gives null instead of asking the engine
// for a frame with no name.
kengine::Sprite* SpriteOf(const std::string& frame)
{
    return frame.empty() ? nullptr : kengine::Sprite::createWithSpriteFrameName(frame);
}

// Fixed tint for the detail sprite in grid cells, which do not follow the colours chosen in the
// pickers.
const kengine::Color3B kGrey(182, 183, 187);
} // namespace

namespace kiteditors
{
// Lays the ids out in rows of four and fills the rest with -1, which a cell treats as blank. With
// withNone the no-design cell comes first.
std::vector<int> GridCells(const std::vector<int>& ids, bool withNone)
{
    std::vector<int> cells;
    if (withNone)
        cells.push_back(Profile::TProfileItem::kNoItem);
    cells.insert(cells.end(), ids.begin(), ids.end());
    // The division rounds down and one row is added, so there is at least one row and at least one
    // filler: 0 cells give 1 blank row, 6 give 2 rows with two fillers, and 8 give 3 rows with the
    // last one blank.
    const std::size_t rows = cells.size() / 4 + 1;
    cells.resize(rows * 4, -1);
    return cells;
}
} // namespace kiteditors

// ---------------------------------------------------------------- CProfileColorPicker

CProfileColorPicker::~CProfileColorPicker()
{
    // End returns at once when the layer is not initialised, so it may already have run before
    // destruction.
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileColorPicker::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("base", &CProfileColorPicker::m_base),
        Member("frameBtn", &CProfileColorPicker::m_button, eSub),
        Member("arrow", &CProfileColorPicker::m_arrow),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CProfileColorPicker::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "OnShowMatrix")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileColorPicker::OnShowMatrix);
    return nullptr;
}

// Starts closed and without a matrix, which is built at the first press. Without a record of the
// right type the picker is black and enabled.
bool CProfileColorPicker::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    m_open = false;
    m_created = false;
    m_matrix = nullptr;
    m_color = record != nullptr ? record->color : kengine::Color3B::black();
    if (m_button != nullptr)
        InitComponent(m_button, ButtonOf(this, "", &CProfileColorPicker::OnShowMatrix));
    EnableButton(record == nullptr || !record->disabled);
    Show(m_arrow, false);
    return IsInitialised();
}

// Closes the matrix before giving up the reference taken in OnShowMatrix, then drops the listeners
// so that no editor is called after the picker has ended.
void CProfileColorPicker::End()
{
    if (!IsInitialised())
        return;
    if (m_matrix != nullptr)
    {
        m_matrix->End();
        m_matrix->release();
    }
    m_matrix = nullptr;
    m_created = false;
    m_open = false;
    m_colorChanged.Clear();
    CBaseCCBLayer::End();
}

bool CProfileColorPicker::IsButtonEnabled() const
{
    return m_button != nullptr && m_button->isEnabled();
}

// Disabling hides the swatch but leaves m_color alone, so enabling again shows the colour last
// set, including one set while the picker was disabled.
void CProfileColorPicker::EnableButton(bool enabled)
{
    Show(m_base, enabled);
    if (enabled)
        SetColour(m_base, m_color);
    if (m_button != nullptr)
        m_button->setEnabled(enabled);
}

// Stores the colour before firing, so listeners read the new value. The event fires for calls from
// code as well as from the player, and also when the colour is unchanged; an editor that tracks
// changes has to allow for this.
void CProfileColorPicker::SetColor(const kengine::Color3B& color)
{
    m_color = color;
    SetColour(m_base, color);
    m_colorChanged(this);
}

// Resets only the picker's own state. Taking the matrix off the scene is done by the matrix
// itself, which is kept for the next opening.
void CProfileColorPicker::HideColorMatrix()
{
    if (!m_open)
        return;
    m_open = false;
    Show(m_arrow, false);
}

// Opens the colour matrix at the picker. The matrix is created and filled once, then pushed again
// at later presses; m_open keeps a second press from pushing it twice.
void CProfileColorPicker::OnShowMatrix(kengine::Object*, unsigned int)
{
    if (m_open)
        return;
    CGameScene* scene = OpeningScene();
    if (scene == nullptr)
        return;
    if (!m_created)
    {
        m_matrix = TakeLayer<CProfileColorMatrix>();
        if (m_matrix == nullptr)
            return;
        // The picker's own reference keeps the matrix alive while it is off the scene. End
        // releases it.
        m_matrix->retain();
        CProfileColorMatrixElement::TProfileInfo matrix;
        matrix.color = m_color;
        matrix.picker = this;
        if (!m_matrix->Init(matrix))
            return;
        m_created = true;
    }
    scene->PushLayer(m_matrix);
    // The picker's position is relative to its parent, but the matrix is pushed on the scene, so
    // the point is converted to world space first.
    kengine::Point at = getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const kengine::Node* container = m_matrix->GetContainer();
    const float width = container != nullptr ? container->getContentSize().width : 0.0f;
    at.x = CProfileColorMatrix::KeptInside(at.x, width, m_matrix->getAnchorPoint().x,
                                           kengine::Director::getInstance()->getWinSize().width);
    m_matrix->setPosition(at);
    m_open = true;
    Show(m_arrow, true);
}

// ---------------------------------------------------------------- CProfileColorMatrixElement

CProfileColorMatrixElement::~CProfileColorMatrixElement()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileColorMatrixElement::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("baseColor", &CProfileColorMatrixElement::m_baseColor),
        Member("frameBtn", &CProfileColorMatrixElement::m_button, eSub),
        Member("candadoIcon", &CProfileColorMatrixElement::m_lock),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CProfileColorMatrixElement::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "OnChangeColor")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileColorMatrixElement::OnChangeColor);
    return nullptr;
}

// Without a record the cell counts as locked and has no picker, so it can't change a colour.
bool CProfileColorMatrixElement::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    m_color = record != nullptr ? record->color : kengine::Color3B::black();
    m_picker = record != nullptr ? record->picker : nullptr;
    m_locked = record == nullptr || record->locked;
    SetColour(m_baseColor, m_color);
    Show(m_lock, m_locked);
    if (m_button != nullptr)
        InitComponent(m_button, ButtonOf(this, "", &CProfileColorMatrixElement::OnChangeColor));
    return IsInitialised();
}

// Hands the colour to the picker, whose event informs the editor. The matrix stays open, so
// several colours can be tried in turn.
void CProfileColorMatrixElement::OnChangeColor(kengine::Object*, unsigned int)
{
    if (m_locked || m_picker == nullptr)
        return;
    m_picker->SetColor(m_color);
}

// ---------------------------------------------------------------- CProfileColorMatrix

int CProfileColorMatrix::GetColorIndex(const kengine::Color3B& color)
{
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    return profiles != nullptr ? Profile::ColorIndex(profiles->GetColorList(), color) : -1;
}

// An index outside the colour list, or a missing manager, gives black, which a caller can't tell
// apart from a black entry in the list.
kengine::Color3B CProfileColorMatrix::GetColorFromIndex(int index)
{
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    if (profiles == nullptr || index < 0 || index >= static_cast<int>(profiles->GetColorList().size()))
        return kengine::Color3B::black();
    return profiles->GetColorList()[static_cast<std::size_t>(index)];
}

// Moves x left by the amount the container passes the window's right edge. For x 900, width 400,
// anchor 0.5 and a window of 1000, the right edge is 1100, so the result is 800. The left edge is
// not checked.
float CProfileColorMatrix::KeptInside(float x, float containerWidth, float anchorX, float windowWidth)
{
    const float right = x + containerWidth * (1.0f - anchorX);
    return right > windowWidth ? x - (right - windowWidth) : x;
}

CProfileColorMatrix::~CProfileColorMatrix()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileColorMatrix::GetMemberTable() const
{
    static const TMemberTable kMembers = [] {
        TMemberTable members = {
            Member("inputLayer", &CProfileColorMatrix::m_input),
            Member("matrixContainer", &CProfileColorMatrix::m_container),
        };
        // Layout names count from 1 and the array from 0, so selector1 is bound to m_cells[0].
        for (std::size_t i = 0; i < static_cast<std::size_t>(kiteditors::kMatrixCells); ++i)
            members.push_back(Member(("selector" + std::to_string(i + 1)).c_str(), &CProfileColorMatrix::m_cells, i, eSub));
        return members;
    }();
    return &kMembers;
}

// Fills the cells from the palette in order. With 10 palette colours, cells 0 to 9 can be used and
// the rest are locked and black; without a manager every cell is locked.
bool CProfileColorMatrix::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const CProfileColorMatrixElement::TProfileInfo*>(&info);
    m_picker = record != nullptr ? record->picker : nullptr;
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    const std::vector<kengine::Color3B> none;
    const std::vector<kengine::Color3B>& usable = profiles != nullptr ? profiles->GetPalette() : none;
    for (int i = 0; i < kiteditors::kMatrixCells; ++i)
    {
        if (m_cells[i] == nullptr)
            continue;
        CProfileColorMatrixElement::TProfileInfo cell;
        cell.picker = m_picker;
        cell.locked = i >= static_cast<int>(usable.size());
        cell.color = cell.locked ? kengine::Color3B::black() : usable[static_cast<std::size_t>(i)];
        InitComponent(m_cells[i], cell);
        // Locked cells carry black only as a filler, so the lock is tested too; otherwise a picker
        // set to black would mark them all as selected.
        if (m_picker != nullptr && !cell.locked && cell.color == m_picker->GetColorSelected())
            m_cells[i]->SelectElement();
    }
    return IsInitialised();
}

void CProfileColorMatrix::End()
{
    if (!IsInitialised())
        return;
    m_picker = nullptr;
    CBaseCCBLayer::End();
}

CProfileColorMatrixElement* CProfileColorMatrix::GetCell(int index) const
{
    return index >= 0 && index < kiteditors::kMatrixCells ? m_cells[index] : nullptr;
}

// The base class sees the touch first. A touch on m_input then closes the matrix and returns false
// whatever the base answered, so the matrix does not claim it.
bool CProfileColorMatrix::ccTouchBegan(kengine::Touch* touch, kengine::Event* event)
{
    const bool claimed = CBaseCCBLayer::ccTouchBegan(touch, event);
    if (m_input != nullptr && HitTest(m_input, touch))
    {
        // The reference held by the picker that opened this matrix keeps the object alive through
        // the pop, so m_picker can still be read afterwards.
        if (CGameScene* scene = OpeningScene())
            scene->PopLayer(this);
        if (m_picker != nullptr)
            m_picker->HideColorMatrix();
        return false;
    }
    return claimed;
}

CHeaderCompMain::THeaderDisplayInfo CProfileColorMatrix::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header;
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

// ---------------------------------------------------------------- CProfileItemSlot

CProfileItemSlot::~CProfileItemSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileItemSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("frameSelected", &CProfileItemSlot::m_frame),
        Member("iconLoader", &CProfileItemSlot::m_iconLoader),
        Member("frameBtn", &CProfileItemSlot::m_button, eSub),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CProfileItemSlot::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::string(name) == "onPressed")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileItemSlot::OnDesignPressed);
    return nullptr;
}

// Sets up one cell. Id -1 makes it invisible and disabled; an id without a definition leaves it
// visible with an empty icon. A disabled button also marks the selected design, so the current
// choice can't be pressed again.
bool CProfileItemSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    m_itemId = record != nullptr ? record->itemId : -1;
    m_row = record != nullptr ? record->row : nullptr;
    m_def = DefOf(m_itemId);
    if (m_button != nullptr)
        InitComponent(m_button, ButtonOf(this, "", &CProfileItemSlot::OnDesignPressed));
    // Clears sprites left by an earlier Init, which would otherwise pile up under the new icon.
    if (m_iconLoader != nullptr)
        m_iconLoader->removeAllChildrenWithCleanup(true);
    setVisible(m_itemId != -1);
    if (m_button != nullptr)
        m_button->setEnabled(m_itemId != -1 && !(record != nullptr && record->selected));
    if (m_def != nullptr && m_iconLoader != nullptr)
    {
        // The order of adding sets the drawing order: graphic at the bottom, then the tinted
        // detail, then the frame. Each part may be missing.
        if (kengine::Sprite* graphic = SpriteOf(m_def->GetGraphic()))
            m_iconLoader->addChild(graphic);
        if (kengine::Sprite* detail = SpriteOf(m_def->GetGraphicDetail()))
        {
            detail->setColor(kGrey);
            m_iconLoader->addChild(detail);
        }
        if (kengine::Sprite* frame = SpriteOf(m_def->GetGraphicFrame()))
            m_iconLoader->addChild(frame);
        m_iconLoader->setScale(m_def->GetCategory() == CProfileMgr::eCategoryShirt ? 0.5f : 0.7f);
    }
    return IsInitialised();
}

bool CProfileItemSlot::IsSelectable() const
{
    return m_button != nullptr && m_button->isEnabled();
}

// Makes a cell that lost the selection pressable again. Filler cells stay disabled.
void CProfileItemSlot::UnselectItem()
{
    if (m_button != nullptr && m_itemId != -1)
        m_button->setEnabled(true);
}

// Sets the button up again, this time with the list it scrolls in, which the first set-up in Init
// did not pass.
void CProfileItemSlot::InitSlotButton(kengine::Layer* list)
{
    if (m_button == nullptr)
        return;
    // Init of the button resets it: keep whether the cell was selectable.
    const bool enabled = m_button->isEnabled();
    CCustomButton::TCustomButtonInitInfo button = ButtonOf(this, "", &CProfileItemSlot::OnDesignPressed);
    button.scrollLayer = list;
    InitComponent(m_button, button);
    m_button->setEnabled(enabled);
}

// Filler cells and cells without a row ignore the press. An ordinary design is chosen at once,
// while a complete one waits for the popup's answer.
void CProfileItemSlot::OnDesignPressed(kengine::Object*, unsigned int)
{
    if (m_itemId == -1 || m_row == nullptr)
        return;
    if (m_def != nullptr && m_def->GetTm())
    {
        // A complete design clears the other layers: the player confirms first.
        CConfirmationPopup::TBPInitInfo popup;
        popup.title = Localized("##IDS_WARNING_HEADER##");
        popup.text = Localized("##IDS_WARNING_BADGE_DELETE##");
        // The accept button carries the "back" text and cancel carries "continue", so a result of
        // true means the player declined. Swapping the texts also requires changing the test in
        // OnCompleteDesignConfirmed.
        popup.acceptText = Localized("##IDS_BT_BACK##");
        popup.cancelText = Localized("##IDS_BT_CONTINUE##");
        Await(CConfirmationPopup::AddPopUp(popup), this, &CProfileItemSlot::OnCompleteDesignConfirmed);
        return;
    }
    ChooseDesign();
}

void CProfileItemSlot::OnCompleteDesignConfirmed(CVexaLatentObject* result)
{
    auto* answer = dynamic_cast<TVexaLatentResult<bool>*>(result);
    // Only "continue" (false) goes on; back and a closed popup keep the layer as it was.
    if (answer == nullptr || !result->IsSucceeded() || answer->GetResult())
        return;
    ChooseDesign();
}

// The row frees the other cells and tells the editor, and only then is this button disabled to
// mark it as the choice. DesignChanged skips this cell, so its state is set here.
void CProfileItemSlot::ChooseDesign()
{
    if (m_row == nullptr)
        return;
    m_row->DesignChanged(this);
    if (m_button != nullptr)
        m_button->setEnabled(false);
}

// ---------------------------------------------------------------- CProfileRowSlot

CProfileRowSlot::~CProfileRowSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileRowSlot::GetMemberTable() const
{
    static const TMemberTable kMembers = [] {
        TMemberTable members;
        for (std::size_t i = 0; i < 4; ++i)
            members.push_back(Member(("itemSlot" + std::to_string(i + 1)).c_str(), &CProfileRowSlot::m_cells, i, eSub));
        return members;
    }();
    return &kMembers;
}

// Passes each of the four ids to its cell and marks the one equal to the selected id. Without a
// record all four become fillers.
bool CProfileRowSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_editor = record != nullptr ? record->editor : nullptr;
    for (int i = 0; i < 4; ++i)
    {
        if (m_cells[i] == nullptr)
            continue;
        CProfileItemSlot::TProfileInfo cell;
        cell.itemId = record != nullptr ? record->ids[i] : -1;
        cell.selected = record != nullptr && cell.itemId == record->selected;
        cell.row = this;
        InitComponent(m_cells[i], cell);
    }
    return IsInitialised();
}

// Gives the buttons the scroll list that holds this row, so the row must already be in its list
// when this runs.
void CProfileRowSlot::InitButtons()
{
    for (CProfileItemSlot* cell : m_cells)
        if (cell != nullptr)
            cell->InitSlotButton(GetScrollList());
}

void CProfileRowSlot::CheckItems(const CProfileItemSlot* chosen)
{
    for (CProfileItemSlot* cell : m_cells)
        if (cell != nullptr && cell != chosen)
            cell->UnselectItem();
}

// Keeps a single selection across the whole grid: the old choice may sit in another row, so every
// row is visited before the editor hears of the new one. Without an editor nothing happens.
void CProfileRowSlot::DesignChanged(CProfileItemSlot* slot)
{
    if (m_editor == nullptr)
        return;
    CVList* list = m_editor->GetDesignList();
    CScrollList* rows = list != nullptr ? list->GetScrollList() : nullptr;
    for (int i = 0; rows != nullptr && i < rows->GetNumElements(); ++i)
        if (auto* row = dynamic_cast<CProfileRowSlot*>(rows->GetElement(i)))
            row->CheckItems(slot);
    m_editor->OnDesignChanged(slot);
}

// ---------------------------------------------------------------- CProfileEditableElement

CProfileEditableElement::~CProfileEditableElement() = default;

// Prepares the labels, list and pickers that the layout provides and skips those it lacks. It must
// run before a derived editor sets colours or adds designs, since it empties the list and turns
// both pickers black.
bool CProfileEditableElement::InitElement()
{
    SetLocalizedText(m_chooseLabel, "##IDS_PERS_SHIRT_COLORS##");
    SetLocalizedText(m_firstLabel, "##IDS_PERS_SHIRT_COLOR_1##");
    SetLocalizedText(m_secondLabel, "##IDS_PERS_SHIRT_COLOR_2##");
    if (m_list != nullptr)
    {
        InitComponent(m_list, CGenericScrollList::TGLInitInfo());
        m_list->Clear();
    }
    for (CProfileColorPicker* picker : {m_picker1, m_picker2})
    {
        if (picker == nullptr)
            continue;
        CProfileColorPicker::TProfileInfo colour;
        colour.color = kengine::Color3B::black();
        InitComponent(picker, colour);
        // From here on each SetColor reaches OnColorChanged, including those made while an editor
        // fills itself.
        Listen(picker->m_colorChanged, this, &CProfileEditableElement::OnColorChanged);
    }
    return true;
}

// Appends rows to the list without clearing it. The selected cell is taken from m_currentItemId,
// so that has to be set before the call. Null definitions are skipped.
void CProfileEditableElement::InsertItemsList(const std::vector<const CProfileItemDef*>& defs, bool withNone)
{
    if (m_list == nullptr)
        return;
    std::vector<int> ids;
    for (const CProfileItemDef* def : defs)
        if (def != nullptr)
            ids.push_back(def->GetID());
    const std::vector<int> cells = kiteditors::GridCells(ids, withNone);
    for (std::size_t row = 0; row * 4 < cells.size(); ++row)
    {
        CProfileRowSlot::TSlotInitInfo info;
        info.editor = this;
        info.selected = m_currentItemId;
        // GridCells returns a multiple of four, so the last row can be read in full.
        for (std::size_t i = 0; i < 4; ++i)
            info.ids[i] = cells[row * 4 + i];
        m_list->AddElement(info, false);
    }
}

// ---------------------------------------------------------------- CProfileEditShirt

CProfileEditShirt::~CProfileEditShirt()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileEditShirt::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("picker1", &CProfileEditShirt::m_picker1, eSub),
        Member("picker2", &CProfileEditShirt::m_picker2, eSub),
        Member("camisetaBase", &CProfileEditShirt::m_body),
        Member("camisetaMotivo", &CProfileEditShirt::m_patternHolder),
        Member("list", &CProfileEditShirt::m_list),
        Member("primario_lbl", &CProfileEditShirt::m_firstLabel),
        Member("secundario_lbl", &CProfileEditShirt::m_secondLabel),
        Member("choose_lbl", &CProfileEditShirt::m_chooseLabel),
        Member("CCLabelEquip", &CProfileEditShirt::m_title),
        Member("btn_random", &CProfileEditShirt::m_random, eSub),
        Named("iconEquipo", TMember::eOptional),
        Named("centerEquip", TMember::eOptional),
    };
    return &kMembers;
}

// The order matters: InitElement readies the pickers, FillShirt sets their colours and the current
// id, and InsertItemsList then uses that id to mark the selected cell. Without a row the editor
// starts from a default item.
bool CProfileEditShirt::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    InitElement();
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    m_row = record != nullptr ? record->row : nullptr;
    if (m_random != nullptr)
        InitComponent(m_random, ButtonOf(this, "##IDS_PERS_RANDOM_BT##", &CProfileEditShirt::OnRandomPressed));
    SetLocalizedText(m_title, "##IDS_PERS_SHIRT_SELECTION##");
    // Forgets the old pattern before its holder is emptied, since removing the sprite may destroy
    // it and FillShirt would otherwise follow a stale pointer.
    m_pattern = nullptr;
    if (m_patternHolder != nullptr)
        m_patternHolder->removeAllChildrenWithCleanup(true);
    FillShirt(m_row != nullptr ? m_row->GetPendingShirt() : Profile::TProfileItem());
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    const CProfileMgr::TItemList* shirts =
        profiles != nullptr ? profiles->GetItemDefsByCatAndSC(CProfileMgr::eCategoryShirt, CProfileMgr::kShirtSubcategory)
                            : nullptr;
    InsertItemsList(shirts != nullptr ? *shirts : CProfileMgr::TItemList(), false);
    // The colour events fired while filling are no change.
    m_changed = false;
    return IsInitialised();
}

// Reports while m_row and the pickers can still be read, then drops the pointers.
void CProfileEditShirt::End()
{
    if (!IsInitialised())
        return;
    ReportChanges();
    m_pattern = nullptr;
    m_row = nullptr;
    CBaseCCBLayer::End();
}

// Leaving the scene reports too, without waiting for End. Whichever comes first clears the flag,
// so the same change is not sent twice.
void CProfileEditShirt::onExit()
{
    ReportChanges();
    CBaseCCBLayer::onExit();
}

// Clears the flag before calling the row, so that a call back into this editor does not report the
// same change again.
void CProfileEditShirt::ReportChanges()
{
    if (!IsInitialised() || !m_changed || m_row == nullptr)
        return;
    m_changed = false;
    m_row->RefreshShirt(GetShirt());
}

CHeaderCompMain::THeaderDisplayInfo CProfileEditShirt::GetHeaderDisplayConfig()
{
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_PERS_SHIRT_NAME##"));
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

// Builds the result from the pickers, even disabled ones, so a shirt without a pattern still
// carries a second colour. A missing picker counts as white.
Profile::TProfileItem CProfileEditShirt::GetShirt() const
{
    Profile::TProfileItem shirt;
    shirt.firstColor = m_picker1 != nullptr ? m_picker1->GetColorSelected() : kengine::Color3B::white();
    shirt.secondColor = m_picker2 != nullptr ? m_picker2->GetColorSelected() : kengine::Color3B::white();
    shirt.thirdColor = kengine::Color3B::white();
    shirt.itemId = m_currentItemId;
    shirt.scale = 1.0f;
    return shirt;
}

// Loads a whole item. The colours go into the pickers first because the other FillShirt reads them
// from there. The events this fires set m_changed, which the caller must clear if the load is no
// change.
void CProfileEditShirt::FillShirt(const Profile::TProfileItem& item)
{
    m_currentItemId = item.itemId;
    if (m_picker1 != nullptr)
        m_picker1->SetColor(item.firstColor);
    if (m_picker2 != nullptr)
        m_picker2->SetColor(item.secondColor);
    FillShirt();
}

// Redraws the shirt from the current id and the pickers. Without a pattern only the first colour
// can be chosen; with one, both can. A complete design turns both pickers white and disables them.
void CProfileEditShirt::FillShirt()
{
    if (m_picker1 != nullptr)
        m_picker1->EnableButton(true);
    if (m_picker2 != nullptr)
        m_picker2->EnableButton(false);
    // The holder owns the sprite and m_pattern only points to it, so the pointer is cleared once
    // the sprite is removed.
    if (m_pattern != nullptr && m_pattern->getParent() != nullptr)
        m_pattern->removeFromParentAndCleanup(true);
    m_pattern = nullptr;
    const CProfileItemDef* def = DefOf(m_currentItemId);
    if (def != nullptr && !def->GetGraphicDetail().empty())
    {
        m_pattern = SpriteOf(def->GetGraphicDetail());
        if (m_pattern != nullptr && m_patternHolder != nullptr)
            m_patternHolder->addChild(m_pattern);
        const bool complete = def->GetTm();
        for (CProfileColorPicker* picker : {m_picker1, m_picker2})
        {
            if (picker == nullptr)
                continue;
            // This overwrites the player's colours, so an ordinary design chosen after a complete
            // one starts from white.
            if (complete)
                picker->SetColor(kengine::Color3B::white());
            picker->EnableButton(!complete);
        }
        // Runs after the loop so the new sprite takes the final second colour, also when no colour
        // event has fired to tint it.
        if (m_pattern != nullptr && m_picker2 != nullptr)
            m_pattern->setColor(m_picker2->GetColorSelected());
    }
    if (m_picker1 != nullptr)
        SetColour(m_body, m_picker1->GetColorSelected());
}

// Keeps the picked colours unless the new design is a complete one. A null slot counts as no
// design, with id -1.
void CProfileEditShirt::OnDesignChanged(CProfileItemSlot* slot)
{
    m_changed = true;
    m_currentItemId = slot != nullptr ? slot->GetItemId() : -1;
    FillShirt();
}

// Repaints only the part that belongs to the picker: the first colours the body, the second the
// pattern if there is one.
void CProfileEditShirt::OnColorChanged(CProfileColorPicker* picker)
{
    m_changed = true;
    if (picker == m_picker1)
        SetColour(m_body, picker->GetColorSelected());
    else if (picker == m_picker2 && m_pattern != nullptr)
        m_pattern->setColor(picker->GetColorSelected());
}

void CProfileEditShirt::OnRandomPressed(kengine::Object*, unsigned int)
{
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    if (profiles == nullptr)
        return;
    Profile::TProfileItem shirt;
    profiles->CreateRandomShirt(shirt);
    // Replaces the design and both colours together. The flag is set after this call so that the
    // change counts even when the layout has no pickers to fire events.
    FillShirt(shirt);
    m_changed = true;
    VexaLogger("INFO", "CProfileEditShirt: random shirt %d", shirt.itemId);
}

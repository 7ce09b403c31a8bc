// The colour picker and its matrix of 24 cells, the design grid (rows of four cells) and the
// shirt editor ("editShirt"), the kit host's clothes tab: body tinted by the first picker,
// pattern by the second; complete designs white and without colours.
#pragma once

#include "data/ProfileInfo.h"
#include "system/core/VexaEvent.h"
#include "view/gui/BaseCCBLayer.h"
#include "view/gui/BaseCCBSlot.h"
#include "view/screens/city/HeaderCompMain.h"

#include <string>
#include <vector>

// The declarations here hold or pass these types by pointer, so a forward declaration is enough. A
// source file that calls into one of them needs its own include.
class CCustomButton;
class CProfileColorMatrix;
class CProfileEditableElement;
class CProfileItemDef;
class CProfileRowSlot;
class CShadowLabel;
class CTeamCustomizeSlot;
class CVList;
class CVexaLatentObject;

namespace kengine
{
class Sprite;
class Scale9Sprite;
} // namespace kengine

namespace kiteditors
{
// Item ids of the grid, four a row: the no-design cell (-2) first when asked, the definitions,
// then -1 (hidden) up to floor(n / 4) + 1 rows.
std::vector<int> GridCells(const std::vector<int>& ids, bool withNone);
// Sizes CProfileColorMatrix::m_cells, so cell indices run from 0 to 23. A new value changes that
// array and with it the range GetCell can serve.
constexpr int kMatrixCells = 24;
} // namespace kiteditors

// Holds one current colour and a pointer to the matrix that offers the others. Users of a picker
// read the result with GetColorSelected and learn of changes through m_colorChanged, so they need
// not know the matrix.
class CProfileColorPicker : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "colorPicker";
    static constexpr const char* kCCBFile = "common/resources/layout/components/personalizacion/personalizacionColorPicker.ccbi";

    // Four classes here nest a type called TProfileInfo, and the four are unrelated types with
    // different fields. Build the one that belongs to the layer being initialised. Left alone,
    // this one means black and enabled.
    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        kengine::Color3B color = kengine::Color3B::black();
        bool disabled = false;
    };

    ~CProfileColorPicker() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    // Keeps the parameter list of a control handler, so that a pointer to it converts to
    // SEL_ControlHandler. With other parameters the conversion would not compile.
    void OnShowMatrix(kengine::Object*, unsigned int);
    void HideColorMatrix();
    void SetColor(const kengine::Color3B& color);
    // Returns a reference to the member, not a snapshot. Copy it when the old colour must survive
    // the next change, for instance to compare before and after.
    const kengine::Color3B& GetColorSelected() const { return m_color; }
    void EnableButton(bool enabled);
    bool IsOpen() const { return m_open; }
    bool IsButtonEnabled() const;
    // Null until a matrix has been assigned, as m_matrix starts out null, so test the result
    // before using it.
    CProfileColorMatrix* GetMatrix() const { return m_matrix; }

    TVexaEvent<CProfileColorPicker> m_colorChanged;

private:
    bool m_open = false;
    bool m_created = false;
    kengine::Color3B m_color = kengine::Color3B::black();
    CProfileColorMatrix* m_matrix = nullptr;
    kengine::Sprite* m_base = nullptr;
    CCustomButton* m_button = nullptr;
    kengine::Sprite* m_arrow = nullptr;
};

// One cell of the matrix. It keeps its own colour and lock state plus a pointer back to the picker
// it serves, which is how a press in the cell can reach that picker.
class CProfileColorMatrixElement : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "colorMatrixElement";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/personalizacion/personalizacionColorSelectorElement.ccbi";

    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        kengine::Color3B color = kengine::Color3B::black();
        CProfileColorPicker* picker = nullptr;
        bool locked = false;
    };

    ~CProfileColorMatrixElement() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnChangeColor(kengine::Object*, unsigned int);
    void SelectElement() {}
    void UnselectElement() {}
    bool IsLocked() const { return m_locked; }
    const kengine::Color3B& GetColor() const { return m_color; }

private:
    kengine::Color3B m_color = kengine::Color3B::black();
    CProfileColorPicker* m_picker = nullptr;
    bool m_locked = false;
    kengine::Sprite* m_baseColor = nullptr;
    CCustomButton* m_button = nullptr;
    kengine::Sprite* m_lock = nullptr;
};

// Both a layer and a source of header settings, so it decides how it is displayed and what the
// header shows meanwhile. The palette functions and KeptInside are static and can be called with
// no matrix open.
class CProfileColorMatrix : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "colorMatrix";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/personalizacion/personalizacionColorPickerTooltip.ccbi";

    // The index of the colour in the full palette, -1 when absent.
    static int GetColorIndex(const kengine::Color3B& color);
    // The colour at the index of the full palette, black out of range.
    static kengine::Color3B GetColorFromIndex(int index);
    // The x the matrix is placed at so that its container stays inside the window's right edge.
    static float KeptInside(float x, float containerWidth, float anchorX, float windowWidth);

    ~CProfileColorMatrix() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    bool ccTouchBegan(kengine::Touch* touch, kengine::Event* event) override;
    // Asks for a popup, where CProfileEditShirt asks for a whole screen.
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Popup(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CProfileColorMatrixElement* GetCell(int index) const;
    kengine::Node* GetContainer() const { return m_container; }

private:
    CProfileColorPicker* m_picker = nullptr;
    kengine::Node* m_input = nullptr;
    kengine::Node* m_container = nullptr;
    // The empty braces set all 24 pointers to null, so a cell that was never bound reads as null
    // and not as garbage.
    CProfileColorMatrixElement* m_cells[kiteditors::kMatrixCells] = {};
};

// Knows its row but not the editor: the row holds the editor pointer. A choice can thus go from
// cell to DesignChanged to OnDesignChanged, and the same cell works under any class derived from
// CProfileEditableElement.
class CProfileItemSlot : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "profileItemSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/personalizacion/personalizacionIconLoaderSmart.ccbi";

    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The default equals the hidden id of the grid, so a record whose id was not filled in
        // names no definition.
        int itemId = -1;
        bool selected = false;
        CProfileRowSlot* row = nullptr;
    };

    ~CProfileItemSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;
    kengine::SEL_ControlHandler onResolveCCBCCControlSelector(kengine::Object* target, const char* name) override;

    void OnDesignPressed(kengine::Object*, unsigned int);
    // Takes a latent object, the kind of result that is awaited, so it can run well after the
    // press that led to it. State read at the press may have changed by then.
    void OnCompleteDesignConfirmed(CVexaLatentObject* result);
    void UnselectItem();
    // An empty title and the list as the button's drag target: a drag from the cell scrolls it.
    void InitSlotButton(kengine::Layer* list);
    bool IsSelectable() const;
    int GetItemId() const { return m_itemId; }
    // Can be null: m_def starts that way, and the grid also uses ids that belong to no definition
    // (-1 and -2). Test it before reading the design.
    const CProfileItemDef* GetDef() const { return m_def; }

private:
    void ChooseDesign();

    int m_itemId = -1;
    const CProfileItemDef* m_def = nullptr;
    CProfileRowSlot* m_row = nullptr;
    kengine::Scale9Sprite* m_frame = nullptr;
    kengine::Node* m_iconLoader = nullptr;
    CCustomButton* m_button = nullptr;
};

class CProfileRowSlot : public CBaseCCBSlot
{
public:
    static constexpr const char* kCCBClassName = "profileRowSlot";
    static constexpr const char* kCCBFile =
        "common/resources/layout/components/personalizacion/personalizacionIconLoaderSmartRow.ccbi";

    class TSlotInitInfo : public CBaseCCBSlot::TSlotInitInfoBase
    {
    public:
        // Hands the row's class name to the base record, so a caller creating this record does not
        // have to name the row type itself.
        TSlotInitInfo() : TSlotInitInfoBase(kCCBClassName) {}
        CProfileEditableElement* editor = nullptr;
        // All four start as -1, so a row given fewer than four ids leaves its remaining cells
        // marked as hidden. With ids {12, 15} set, cells 2 and 3 stay at -1.
        int ids[4] = {-1, -1, -1, -1};
        int selected = -1;
    };

    ~CProfileRowSlot() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void InitButtons() override;
    void DesignChanged(CProfileItemSlot* slot);
    void CheckItems(const CProfileItemSlot* chosen);
    // An index outside 0 to 3 gives null instead of reading past the array. An index inside the
    // range can give null too, while that cell is unbound.
    CProfileItemSlot* GetCell(int index) const { return index >= 0 && index < 4 ? m_cells[index] : nullptr; }

private:
    CProfileEditableElement* m_editor = nullptr;
    CProfileItemSlot* m_cells[4] = {nullptr, nullptr, nullptr, nullptr};
};

// What the layer editor and the shirt editor share: the design list and two colour pickers.
class CProfileEditableElement : public CBaseCCBLayer
{
public:
    ~CProfileEditableElement() override;
    // Pure virtual, like OnColorChanged below, so this class cannot be created on its own. Rows
    // call the editor through this base type, and the derived editor decides what a new design or
    // colour means.
    virtual void OnDesignChanged(CProfileItemSlot* slot) = 0;
    virtual void OnColorChanged(CProfileColorPicker* picker) = 0;
    void InsertItemsList(const std::vector<const CProfileItemDef*>& defs, bool withNone);
    CVList* GetDesignList() const { return m_list; }
    // Index 0 is the first picker and any other value, even -1 or 7, gives the second. Unlike the
    // cell getters of the rows, it does not answer a bad index with null.
    CProfileColorPicker* GetPicker(int index) const { return index == 0 ? m_picker1 : m_picker2; }
    bool IsChanged() const { return m_changed; }

protected:
    // Not virtual and not an override of Init, so a derived editor has to call it from its own
    // Init to get the shared set-up.
    bool InitElement();
    bool m_changed = false;
    int m_currentItemId = -1;
    CVList* m_list = nullptr;
    CProfileColorPicker* m_picker1 = nullptr;
    CProfileColorPicker* m_picker2 = nullptr;
    CShadowLabel* m_firstLabel = nullptr;
    CShadowLabel* m_secondLabel = nullptr;
    CShadowLabel* m_chooseLabel = nullptr;
};

// Combines the shared list and pickers with a preview made of a body and a pattern sprite.
// FillShirt puts an item into the editor, GetShirt reads the edited one back, and ReportChanges
// passes it to the row.
class CProfileEditShirt : public CProfileEditableElement, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "editShirt";
    static constexpr const char* kCCBFile =
        "common/resources/layout/building/personalizacion/personalizacionCamiseta.ccbi";

    class TProfileInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    public:
        // The row that receives the edited shirt. It is null unless the opener sets it.
        CTeamCustomizeSlot* row = nullptr;
    };

    ~CProfileEditShirt() override;
    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    void onExit() override;
    TDisplayConfig GetDisplayConfig() const override { return TDisplayConfig::Screen(); }
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    void OnDesignChanged(CProfileItemSlot* slot) override;
    void OnColorChanged(CProfileColorPicker* picker) override;
    void OnRandomPressed(kengine::Object*, unsigned int);
    void FillShirt(const Profile::TProfileItem& item);
    void FillShirt();
    // Returns a copy, so changing the result leaves the editor untouched, and a later edit does
    // not alter a shirt taken earlier.
    Profile::TProfileItem GetShirt() const;
    kengine::Sprite* GetPattern() const { return m_pattern; }
    // The edited shirt to its row once, when changed.
    void ReportChanges();

private:
    // Both pickers can share this one handler. The pointer passed on is what tells them apart, by
    // comparing it with m_picker1 and m_picker2.
    void OnPicker(CProfileColorPicker* picker) { OnColorChanged(picker); }

    CTeamCustomizeSlot* m_row = nullptr;
    kengine::Sprite* m_pattern = nullptr;
    kengine::Sprite* m_body = nullptr;
    kengine::Node* m_patternHolder = nullptr;
    CShadowLabel* m_title = nullptr;
    CCustomButton* m_random = nullptr;
};

/*
 * Shows a club shield as a preview with four layer buttons, and hosts that editor beside a shirt
 * editor in a tabbed screen that can show event rankings instead. A press on a layer button opens
 * the layer editor, which returns a whole shield through ChangeShieldDesign; that route and the
 * random button both raise the changed flag and redraw. TakeChanges lowers the flag as it reads
 * it, so the editor's exit, its End and the host's End can all ask and one report results. In the
 * kit screen the report ends in the look row through OnShieldEdited.
 */
#include "view/screens/profile/ShieldEditor.h"

#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/GamePlayerData.h"
#include "logic/ProfileMgr.h"
#include "system/core/VexaLogger.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/profile/ProfileTabs.h"
#include "view/screens/profile/ShieldLayerEditor.h"
#include "view/screens/profile/ShirtEditor.h"
#include "view/screens/progress/EventScreens.h"

namespace
{
// Packs a layer, a title and a handler into a button's init record. The cast turns a member of a
// derived layer class into the engine's base handler type. Nothing in the template ties H to L, so
// the caller must pass a handler that belongs to the class of the layer it gives.
template <class L, class H> CCustomButton::TCustomButtonInitInfo ButtonOf(L* layer, const char* title, H handler)
{
    return CCustomButton::TCustomButtonInitInfo(layer, title, static_cast<kengine::SEL_ControlHandler>(handler));
}

// A negative id or a missing content manager gives null without a lookup, so callers must test the
// result.
const CProfileItemDef* DefOf(int id)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    return content != nullptr && id >= 0 ? content->FindDefinition<CProfileItemDef>(id) : nullptr;
}

const char* const kLayerCaptionIds[4] = {"##IDS_PERS_SIGIL_LAYER_0##", "##IDS_PERS_SIGIL_LAYER_1##",
                                         "##IDS_PERS_SIGIL_LAYER_2##", "##IDS_PERS_SIGIL_LAYER_3##"};
// The name tables run in step: index 0 joins "CCLabelBase" with "element1", index 3 joins
// "CCLabelComponente3" with "element4". Reordering one of them alone would pair a caption with
// another layer's button.
const char* const kLayerCaptions[4] = {"CCLabelBase", "CCLabelComponente1", "CCLabelComponente2", "CCLabelComponente3"};
const char* const kLayerButtons[4] = {"element1", "element2", "element3", "element4"};
} // namespace

namespace shieldeditor
{
int CompleteLayer(const std::vector<Profile::TProfileItem>& shield)
{
    // The scan goes on after a hit, so a later layer wins: complete designs on layers 0 and 2 give
    // 2. Entries past the fourth are ignored, and an empty shield gives -1.
    int last = -1;
    for (std::size_t i = 0; i < shield.size() && i < 4; ++i)
    {
        const CProfileItemDef* def = DefOf(shield[i].itemId);
        if (def != nullptr && def->GetTm())
            last = static_cast<int>(i);
    }
    return last;
}

std::vector<bool> EnabledButtons(const std::vector<Profile::TProfileItem>& shield)
{
    const int complete = CompleteLayer(shield);
    // The fill value is true when there is no complete design. With one on layer 0 the result is
    // true, false, false, false.
    std::vector<bool> enabled(4, complete < 0);
    if (complete >= 0)
        enabled[static_cast<std::size_t>(complete)] = true;
    return enabled;
}
} // namespace shieldeditor

// ---------------------------------------------------------------- CProfileShieldItemButton

CProfileShieldItemButton::~CProfileShieldItemButton()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileShieldItemButton::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("iconLoader", &CProfileShieldItemButton::m_iconLoader),
        Member("btn_slot", &CProfileShieldItemButton::m_button, eSub),
    };
    return &kMembers;
}

kengine::SEL_ControlHandler CProfileShieldItemButton::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    // The layout names its handler by string. This name leads to the same OnButtonPressed that
    // Init hands to the button; other names get null.
    if (std::string(name) == "OnShieldElementPressed")
        return static_cast<kengine::SEL_ControlHandler>(&CProfileShieldItemButton::OnButtonPressed);
    return nullptr;
}

bool CProfileShieldItemButton::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type is accepted: the cast gives null and the button falls back to layer
    // 0, no editor and no association.
    const auto* record = dynamic_cast<const TProfileInitInfo*>(&info);
    m_index = record != nullptr ? record->index : 0;
    m_editor = record != nullptr ? record->editor : nullptr;
    m_isAssociation = record != nullptr && record->isAssociation;
    m_icon = nullptr;
    if (m_button != nullptr)
        InitComponent(m_button, ButtonOf(this, "", &CProfileShieldItemButton::OnButtonPressed));
    return IsInitialised();
}

void CProfileShieldItemButton::ResetNode(kengine::Node* node, int index)
{
    // Stored before the holder is checked, so a press opens the right layer even when there is no
    // icon holder.
    m_index = index;
    if (m_iconLoader == nullptr)
        return;
    // The old icon goes before the new one is added, which keeps a single icon in the holder. A
    // null node leaves the holder empty.
    m_iconLoader->removeAllChildrenWithCleanup(true);
    m_icon = node;
    if (node == nullptr)
        return;
    node->setScale(1.0f);
    m_iconLoader->addChild(node);
}

void CProfileShieldItemButton::SetEnabled(bool enabled)
{
    if (m_button != nullptr)
        m_button->setEnabled(enabled);
}

bool CProfileShieldItemButton::IsEnabled() const
{
    return m_button != nullptr && m_button->isEnabled();
}

void CProfileShieldItemButton::OnButtonPressed(kengine::Object*, unsigned int)
{
    // Passes the owning editor along, so the layer editor can read the current shield from it and
    // hand the result back to the same object.
    CProfileEditShieldItem::Open(m_index, m_editor, m_isAssociation);
}

// ---------------------------------------------------------------- CProfileEditShield

CProfileEditShield::~CProfileEditShield()
{
    // A virtual call made in a destructor does not go below the class being destroyed, and by the
    // base destructor's turn this class's End is out of reach. Calling it here is what lets a last
    // unreported change go out.
    End();
}

const CBaseCCBLayer::TMemberTable* CProfileEditShield::GetMemberTable() const
{
    // The lambda runs once, on first use, and all instances share the table. The loop adds the
    // entries for the two member arrays, with i naming the array element to bind.
    static const TMemberTable kMembers = [] {
        TMemberTable members = {
            Member("iconShield", &CProfileEditShield::m_iconShield),
            Member("equipo_lbl", &CProfileEditShield::m_teamName),
            Member("escudo_lbl", &CProfileEditShield::m_currentCaption),
            Member("title_lbl", &CProfileEditShield::m_title),
            Member("btn_random", &CProfileEditShield::m_random, eSub),
            Member("headerBack", &CProfileEditShield::m_back, eSub),
        };
        for (std::size_t i = 0; i < 4; ++i)
        {
            members.push_back(Member(kLayerCaptions[i], &CProfileEditShield::m_layerCaptions, i));
            members.push_back(Member(kLayerButtons[i], &CProfileEditShield::m_buttons, i, eSub));
        }
        return members;
    }();
    return &kMembers;
}

// The order of steps matters. m_isAssociation is copied to the buttons and read by
// CreateShieldNode, so it is set early; CreateShieldNode also fills and enables the buttons, so
// they are initialised before it runs.
bool CProfileEditShield::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TProfileInfo*>(&info);
    m_changed = false;
    m_standalone = record != nullptr && record->standalone;
    m_isAssociation = record != nullptr && record->isAssociation;
    // Drops listeners left from an earlier use. An owner therefore has to subscribe after Init, as
    // InitProfileKit does; a listener added before would be lost.
    m_shieldEdited.Clear();
    SetLocalizedText(m_currentCaption, "##IDS_PERS_SIGIL_ACTUAL##");
    SetLocalizedText(m_title, "##IDS_PERS_SIGIL_SELECTION##");
    for (int i = 0; i < 4; ++i)
        SetLocalizedText(m_layerCaptions[i], kLayerCaptionIds[i]);
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // The club's name as the player wrote it.
    SetText(m_teamName, player != nullptr ? player->GetProfile().teamName : std::string());
    if (m_random != nullptr)
        InitComponent(m_random, ButtonOf(this, "##IDS_PERS_RANDOM_BT##", &CProfileEditShield::OnRandomPressed));
    for (int i = 0; i < 4; ++i)
    {
        if (m_buttons[i] == nullptr)
            continue;
        CProfileShieldItemButton::TProfileInitInfo button;
        button.index = i;
        button.editor = this;
        button.isAssociation = m_isAssociation;
        InitComponent(m_buttons[i], button);
    }
    m_shield = record != nullptr ? record->shield : std::vector<Profile::TProfileItem>();
    // Pads a short or missing shield with default items and cuts a long one, so the code below can
    // index it by layer.
    m_shield.resize(Profile::TProfileInfo::kMaxShieldItems);
    CreateShieldNode();
    if (m_back != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        // The pop is left to OnBack, which listens to the back event below.
        back.popOnBack = false;
        InitComponent(m_back, back);
        Listen(m_back->GetBackEvent(), this, &CProfileEditShield::OnBack);
    }
    return IsInitialised();
}

void CProfileEditShield::End()
{
    if (!IsInitialised())
        return;
    // Ended while leaving, before its exit was seen: the owner still hears of the changes.
    if (TakeChanges())
        m_shieldEdited(this);
    // Must follow the report: clearing first would leave nobody to hear it.
    m_shieldEdited.Clear();
    CBaseCCBLayer::End();
}

void CProfileEditShield::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_standalone && GetCCBAnimationMgr() != nullptr)
        RunAnimation("asociaciones");
}

void CProfileEditShield::onExit()
{
    // TakeChanges lowers the flag, so an End that follows finds nothing and the owner hears of the
    // same changes once.
    if (IsInitialised() && TakeChanges())
        m_shieldEdited(this);
    CBaseCCBLayer::onExit();
}

CHeaderCompMain::THeaderDisplayInfo CProfileEditShield::GetHeaderDisplayConfig()
{
    if (m_standalone)
    {
        CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Context(
            Localized("##IDS_PERS_SIGIL_NAME##"), Localized("##IDS_WTT_EDIT##"));
        header.showFooter = false;
        return header;
    }
    CHeaderCompMain::THeaderDisplayInfo header = CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_PERS_SIGIL_NAME##"));
    header.showFooter = false;
    header.animateFooter = true;
    return header;
}

CProfileShieldItemButton* CProfileEditShield::GetLayerButton(int index) const
{
    return index >= 0 && index < 4 ? m_buttons[index] : nullptr;
}

void CProfileEditShield::CreateShieldNode()
{
    // For an association, the layers above the base get half size. The value is written into
    // m_shield itself, so GetShieldInfo and later reports carry it too. Layer 0 keeps the scale it
    // came with.
    if (m_isAssociation)
        for (std::size_t i = 1; i < m_shield.size(); ++i)
            m_shield[i].scale = 0.5f;
    if (m_iconShield != nullptr)
    {
        m_iconShield->removeAllChildrenWithCleanup(true);
        kengine::Node* shield = CProfileMgr::CreateNode(m_shield);
        const kengine::Size size = m_iconShield->getContentSize();
        // The middle of the holder: a size of 200 by 100 gives 100, 50.
        shield->setPosition(kengine::Point(size.width / 2.0f, size.height / 2.0f));
        m_iconShield->addChild(shield);
    }
    // Worked out again on each redraw, so a complete design that was just picked closes the other
    // layers and removing it opens them again.
    const std::vector<bool> enabled = shieldeditor::EnabledButtons(m_shield);
    for (int i = 0; i < 4; ++i)
    {
        if (m_buttons[i] == nullptr)
            continue;
        m_buttons[i]->ResetNode(CProfileMgr::CreateNode(m_shield[static_cast<std::size_t>(i)]), i);
        m_buttons[i]->SetEnabled(enabled[static_cast<std::size_t>(i)]);
    }
}

void CProfileEditShield::ChangeShieldDesign(const std::vector<Profile::TProfileItem>& shield)
{
    // Raised without comparing the two shields, so handing in an identical one still counts as a
    // change and is reported.
    m_changed = true;
    m_shield = shield;
    m_shield.resize(Profile::TProfileInfo::kMaxShieldItems);
    CreateShieldNode();
}

void CProfileEditShield::OnRandomPressed(kengine::Object*, unsigned int)
{
    const CProfileMgr* profiles = CProfileMgr::GetInstance();
    if (profiles == nullptr)
        return;
    // Works on a copy and goes through ChangeShieldDesign, so a random shield gets the same
    // resize, redraw and changed flag as one picked by hand.
    std::vector<Profile::TProfileItem> shield = m_shield;
    profiles->CreateRandomShield(shield, m_isAssociation);
    ChangeShieldDesign(shield);
    VexaLogger("INFO", "CProfileEditShield: random shield %s", profiles->ToString(m_shield).c_str());
}

void CProfileEditShield::OnBack(CHeaderCompBack*)
{
    if (CGameScene* scene = OpeningScene())
        scene->PopLayer(static_cast<kengine::Layer*>(nullptr));
}

// ---------------------------------------------------------------- CGenericTabsLayer

CGenericTabsLayer::~CGenericTabsLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CGenericTabsLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("tabsContainer", &CGenericTabsLayer::m_tabs),
        Member("header", &CGenericTabsLayer::m_header, eSub),
    };
    return &kMembers;
}

CGenericTabsLayer* CGenericTabsLayer::OpenAssocEventRankings(const std::string& eventID)
{
    return OpenLayer<CGenericTabsLayer>(SAssocEventRankInfo(eventID));
}

CRankingEventLayer* CGenericTabsLayer::GetRankingPage(int index) const
{
    return index >= 0 && index < 2 ? m_rankingPages[index] : nullptr;
}

bool CGenericTabsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // The record's type selects the kind of screen: a rankings record gives the event tables,
    // anything else the kit editor. A record that is not a kit record either reaches
    // InitProfileKit as null, which then works without a row.
    const auto* rankings = dynamic_cast<const SAssocEventRankInfo*>(&info);
    m_type = rankings != nullptr ? eTypeAssocEventRankings : eTypeProfileKit;
    m_slot = nullptr;
    m_shieldEditor = nullptr;
    m_rankingPages[0] = m_rankingPages[1] = nullptr;
    if (m_header != nullptr)
        InitComponent(m_header, CBaseCCBLayer::TCCBInitInfo());
    // Without a tab container no page is created, and the page getters return null.
    if (m_tabs == nullptr)
        return IsInitialised();
    CTabsContainer::TTCInfo tabs;
    tabs.controller = m_header;
    InitComponent(m_tabs, tabs);
    if (rankings != nullptr)
        InitAssocEventRankings(*rankings);
    else
        InitProfileKit(dynamic_cast<const SProfileKitInfo*>(&info));
    return IsInitialised();
}

void CGenericTabsLayer::InitAssocEventRankings(const SAssocEventRankInfo& info)
{
    const char* const titles[2] = {"##IDS_WTT_GENERAL##", "##IDS_WTT_ASOCIACION##"};
    // kind serves as tab index, page index and flag: 1 makes the second page the player's
    // association, matching GetRankingPage(1).
    for (int kind = 0; kind < 2; ++kind)
    {
        m_rankingPages[kind] = CBaseCCBLayer::CreateAndInit<CRankingEventLayer>(
            m_tabs, CRankingEventLayer::TRELInitInfo(info.eventID, kind == 1));
        CTabsContainer::TTabInfo tab;
        tab.page = m_rankingPages[kind];
        tab.title = titles[kind];
        m_tabs->AddTab(tab);
    }
    // Container and header are told separately. Both need the same index, or the marked tab would
    // not match the page shown.
    m_tabs->ClickTab(0);
    if (m_header != nullptr)
        m_header->SelectTab(0);
    VexaLogger("INFO", "CGenericTabsLayer: rankings of event %s", info.eventID.c_str());
}

void CGenericTabsLayer::InitProfileKit(const SProfileKitInfo* record)
{
    m_slot = record != nullptr ? record->customizeSlot : nullptr;
    // Starts from the row's pending shield. Without a row the record stays empty and the editor
    // pads it with default items.
    CProfileEditShield::TProfileInfo shield;
    if (m_slot != nullptr)
        shield.shield = m_slot->GetPendingShield();
    CTabsContainer::TTabInfo first;
    m_shieldEditor = CBaseCCBLayer::CreateAndInit<CProfileEditShield>(m_tabs, shield);
    first.page = m_shieldEditor;
    first.title = "##IDS_PROFILE_SHIELD##";
    m_tabs->AddTab(first);
    if (m_shieldEditor != nullptr)
        Listen(m_shieldEditor->m_shieldEdited, this, &CGenericTabsLayer::OnShieldEdited);
    CProfileEditShirt::TProfileInfo shirt;
    shirt.row = m_slot;
    CTabsContainer::TTabInfo second;
    m_shirtEditor = CBaseCCBLayer::CreateAndInit<CProfileEditShirt>(m_tabs, shirt);
    second.page = m_shirtEditor;
    second.title = "##IDS_PROFILE_CLOTHES##";
    m_tabs->AddTab(second);
    // The clothes tab opens first when it was asked for and its editor exists. With startOnShirt
    // set but no shirt editor, start is 0, the shield tab.
    const int start = record != nullptr && record->startOnShirt && m_shirtEditor != nullptr ? 1 : 0;
    m_tabs->ClickTab(start);
    if (m_header != nullptr)
        m_header->SelectTab(start);
}

void CGenericTabsLayer::End()
{
    if (!IsInitialised())
        return;
    // The host leaves with its pages: a changed shield goes to the row first.
    if (m_shieldEditor != nullptr && m_shieldEditor->TakeChanges())
        OnShieldEdited(m_shieldEditor);
    if (m_shirtEditor != nullptr)
        m_shirtEditor->ReportChanges();
    // Cleared after both reports, because OnShieldEdited drops the shield once m_slot is null.
    // TakeChanges has already lowered the editor's flag, so its own exit will not report these
    // changes again.
    m_shieldEditor = nullptr;
    m_shirtEditor = nullptr;
    m_slot = nullptr;
    m_rankingPages[0] = m_rankingPages[1] = nullptr;
    CBaseCCBLayer::End();
}

CHeaderCompMain::THeaderDisplayInfo CGenericTabsLayer::GetHeaderDisplayConfig()
{
    // The rankings keep the header's mode (0); the kit editor shows the look title over its edit line.
    if (m_type == eTypeAssocEventRankings)
        return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_RANK_SCREEN_HEADER##"), 0);
    return CHeaderCompMain::THeaderDisplayInfo::Context(Localized("##IDS_PROFILE_LOOK_HEADER##"),
                                                        Localized("##IDS_WTT_EDIT##"));
}

// Reached through the editor's event and directly from End. Without a row the edited shield is not
// passed on.
void CGenericTabsLayer::OnShieldEdited(CProfileEditShield* editor)
{
    if (m_slot != nullptr && editor != nullptr)
        m_slot->RefreshShield(editor->GetShieldInfo());
}

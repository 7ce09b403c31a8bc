/*
 * Runs a prize game: the player spends a key, picks one of nine suitcases and is shown the prize.
 * CPremiumBoxLayer holds a normal and a premium tab page, and each CPremiumBoxMain page drives a
 * CPremiumBoxGroup, which moves between key, choose and prize modes. Choose mode deals hidden
 * prizes to the CPremiumBoxSlot suitcases. A tapped slot sends the exchange as a command and tells
 * its group once that succeeds; the group then reveals the other suitcases, centres the chosen one
 * and enters prize mode. Input is locked during both the save and the animation. The daily kind
 * takes no key and collects through the quest manager.
 */
#include "view/screens/progress/BonusBoxes.h"

#include "content/BoxDefs.h"
#include "content/GameContentMgr.h"
#include "content/ItemDefs.h"
#include "data/DataServices.h"
#include "logic/GameCmdMgr.h"
#include "logic/GameRandomizer.h"
#include "logic/QuestMgr.h"
#include "logic/commands/GameCmdModifyPlayer.h"
#include "server/UserInfo.h"
#include "server/VexaServer.h"
#include "system/SoundMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/gui/GameScene.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/Labels.h"
#include "view/gui/SaveGameNotify.h"
#include "view/gui/Tabs.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/ScreenHeaders.h"
#include "view/screens/progress/OpportunityPopup.h"
#include "view/screens/startup/AccountManagePopups.h"

#include "kengine/ControlButton.h"
#include "kengine/EaseActions.h"
#include "kengine/InstantActions.h"
#include "kengine/IntervalActions.h"
#include "kengine/ParticleSystem.h"
#include "kengine/RGBAProtocol.h"
#include "kengine/Scale9Sprite.h"
#include "kengine/Sprite.h"

#include <cstring>

namespace
{
const kengine::Color3B kBackPremium(255, 210, 106);
const kengine::Color3B kBackNormal(38, 154, 252);

const CGameContentMgr* Content()
{
    return CGameContentMgr::GetInstance();
}

void PlayEffect(const char* name)
{
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(name, false);
}

CGameScene* RunningScene()
{
    return CBaseCCBLayer::OpeningScene(CBaseCCBLayer::eOnCurrentScene);
}

// Does nothing when there is no scene. The lock outlives the function that takes it, so each one
// needs a later release: Open is paired with OnTouch, and OnBoxTouched with OnBoxCentered.
void LockRunning(bool lock)
{
    if (CGameScene* scene = RunningScene())
        lock ? scene->LockInput() : scene->UnlockInput();
}

CSaveGameNotify* SaveNotify()
{
    return CCityScene::CurrentSaveNotify();
}

// Opacity belongs to RGBAProtocol and not to Node itself, hence the cast. A null node, or one
// without that protocol, fails the cast and is left alone. The value is narrowed to a byte, so
// callers must stay within 0 to 255.
void SetOpacity(kengine::Node* node, int opacity)
{
    if (auto* rgba = dynamic_cast<kengine::RGBAProtocol*>(node))
        rgba->setOpacity(static_cast<kengine::GLubyte>(opacity));
}

// A key pack's price from the tables, range-checked before it becomes a whole number.
int PriceOf(const CShopPackDef* pack)
{
    const double price = pack != nullptr ? static_cast<double>(pack->GetPrice()) : 0.0;
    // The bounds keep the cast defined, since converting a double outside the int range is not.
    // The fraction is dropped, so 49.9 becomes 49; a null pack, a NaN or an out-of-range price
    // becomes 0.
    return price > 0.0 && price < 2147483647.0 ? static_cast<int>(price) : 0;
}

void FadeIn(kengine::Node* node, float fade)
{
    if (node == nullptr)
        return;
    // FadeTo starts from the current opacity, so without this reset a node that is already opaque
    // would show no fade.
    SetOpacity(node, 0);
    node->runAction(kengine::FadeTo::create(fade, 255));
}
} // namespace

// --- Suitcase ---------------------------------------------------------------------------------

CPremiumBoxSlot::~CPremiumBoxSlot()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPremiumBoxSlot::GetMemberTable() const
{
    // Ties node names in the layout to fields. The three case sprites share one array whose index
    // is the suitcase kind, which is why Init can show the right one by comparing the index with
    // m_kind. The table is static, so the returned pointer stays valid.
    static const TMemberTable kMembers = {
        Member("spriteCinetic1", &CPremiumBoxSlot::m_glow1),
        Member("spriteCinetic2", &CPremiumBoxSlot::m_glow2),
        Member("particles", &CPremiumBoxSlot::m_particles),
        Member("CCSpriteMaletinNormal", &CPremiumBoxSlot::m_cases, 0),
        Member("CCSpriteMaletinPremium", &CPremiumBoxSlot::m_cases, 1),
        Member("CCSpriteMaletinDaily", &CPremiumBoxSlot::m_cases, 2),
        Member("CCSpriteBox", &CPremiumBoxSlot::m_box),
        Member("CCNodeRegalo", &CPremiumBoxSlot::m_giftNode),
        Member("CCLabelRegalo", &CPremiumBoxSlot::m_amount),
    };
    return &kMembers;
}

// Large amounts read as a sum and small ones as a multiplier: 1500 takes the "+" form and 5 the
// "x" form. A single item, zero or a negative amount gives no text.
std::string CPremiumBoxSlot::AmountText(int amount)
{
    if (amount >= 1000)
        return "+" + Utils::FormatNumber(amount, false);
    if (amount < 2)
        return "";
    return "x" + Utils::FormatNumber(amount, true);
}

// Prepares the suitcase for a new round and can be called repeatedly on the same node. With
// data.hidden set, only the closed case is visible and the prize waits for ShowElements; otherwise
// the prize and glow appear at once, as the prize view needs.
bool CPremiumBoxSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // An info record of another type is accepted and treated as a default-built SPBSInitInfo.
    const auto* record = dynamic_cast<const SPBSInitInfo*>(&info);
    const SPBSInitInfo none;
    const SPBSInitInfo& data = record != nullptr ? *record : none;
    m_group = data.group;
    m_itemId = data.itemId;
    // m_kind indexes m_cases later on, so anything outside 0 to 2 falls back to 0.
    m_kind = data.kind >= 0 && data.kind <= 2 ? data.kind : 0;
    m_centre = data.centre;
    m_centreScale = data.centreScale;
    // The home position is recorded once, because Center moves the node away and a later Init must
    // not take the moved position as home.
    if (!m_homeKept)
    {
        m_home = getPosition();
        m_homeKept = true;
    }
    m_touchable = true;
    Show(m_amount, false);
    SetOpacity(m_box, 0);
    // The layout's glow scale is read before the loop below sets it to zero. Without the flag, a
    // second Init would record 0 and the glow would stay invisible from then on.
    if (m_glow1 != nullptr && !m_glowScaleKept)
    {
        m_glowScale = m_glow1->getScale();
        m_glowScaleKept = true;
    }
    for (kengine::Sprite* glow : {m_glow1, m_glow2})
        if (glow != nullptr)
        {
            glow->stopAllActions();
            glow->setScale(0.0f);
        }
    if (m_particles != nullptr)
    {
        // Resetting and then stopping clears leftover particles and leaves the system idle until
        // RunGlowEffects restarts it.
        m_particles->resetSystem();
        m_particles->stopSystem();
    }
    SetOpacity(m_giftNode, 0);
    for (int i = 0; i < 3; ++i)
        Show(m_cases[i], i == m_kind);
    m_def = nullptr;
    m_prizeItem = -1;
    m_prizeAmount = 0;
    const CGameContentMgr* content = Content();
    if (m_itemId != -1 && content != nullptr)
    {
        // m_def keeps the dealt definition, so the icon shown is that of the pack, while
        // m_prizeItem and m_prizeAmount hold what is granted. A pack of 5 of item 12 thus shows
        // the pack's icon with 5 as the amount and grants 5 of item 12.
        m_def = content->FindDefinition<CItemDef>(m_itemId);
        m_prizeItem = m_itemId;
        m_prizeAmount = 1;
        // A pack of items gives its items; a card pack is the prize itself, kept in the locker.
        if (const auto* pack = dynamic_cast<const CShopPackDef*>(m_def); pack != nullptr && !pack->IsKeptAsPack())
        {
            m_prizeItem = pack->GetObjectId();
            m_prizeAmount = pack->GetQuantity();
        }
    }
    setTouchEnabled(true);
    if (!data.hidden)
    {
        ShowElements(0.0f);
        RunGlowEffects();
    }
    return IsInitialised();
}

// Puts the glow scale back to the layout's value and drops the group pointer. Open, OnTouch and
// OnCentered test that pointer, so a callback arriving after End does not reach the group.
void CPremiumBoxSlot::End()
{
    // m_glowScale is recorded during Init, so the visuals are restored only for an initialised
    // slot.
    if (IsInitialised())
    {
        for (kengine::Sprite* glow : {m_glow1, m_glow2})
            if (glow != nullptr)
            {
                glow->stopAllActions();
                glow->setScale(m_glowScale);
            }
        if (m_particles != nullptr)
            m_particles->stopSystem();
        if (m_giftNode != nullptr)
            m_giftNode->removeAllChildrenWithCleanup(true);
    }
    m_group = nullptr;
    m_def = nullptr;
    m_touchable = false;
    CBaseCCBLayer::End();
}

bool CPremiumBoxSlot::ccTouchBegan(kengine::Touch* touch, kengine::Event*)
{
    return m_touchable && isVisible() && HitTest(this, touch);
}

// The touch must also end on the suitcase, so a player can cancel by sliding off before lifting
// the finger.
void CPremiumBoxSlot::ccTouchEnded(kengine::Touch* touch, kengine::Event*)
{
    if (m_touchable && HitTest(this, touch))
        Open();
}

// Starts the exchange but shows no prize; that waits for OnTouch. The daily kind collects through
// the quest manager, while the other kinds grant the prize and take the key in a single command,
// so the two changes travel together.
void CPremiumBoxSlot::Open()
{
    if (m_group == nullptr || !m_touchable)
        return;
    PlayEffect(CSoundMgr::FX_SUITCASE);
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // Kept for the log line in OnTouch, which prints the held amount before and after.
    m_heldBefore = player != nullptr ? player->GetItemAmount(m_prizeItem) : 0;
    CGameCommand::TResult* result = nullptr;
    if (m_group->GetKind() == CPremiumBoxGroup::eKindDaily)
    {
        if (CQuestMgr* quests = CQuestMgr::GetInstance())
            result = quests->CollectDailyQuest(m_prizeItem, m_prizeAmount);
    }
    else if (CGameCmdMgr* commands = CGameCmdMgr::GetInstance())
    {
        CGameCmdModifyPlayer::TInitInfo open;
        open.saveMode = CGameCommand::eSaveNow;
        if (m_prizeItem != -1)
            open.items[m_prizeItem] += m_prizeAmount;
        // Both changes add up if the prize is the same key: winning 3 of them gives 3 - 1, a net
        // change of +2.
        open.items[m_group->GetKeyItem()] -= 1;
        open.metricItemType = CPremiumBoxGroup::kMetricItemType;
        open.label = m_group->GetMetricLabel();
        result = commands->RunCommand<CGameCmdModifyPlayer>(open);
    }
    if (result == nullptr)
    {
        // No command was started, so no callback will come to release the input. The suitcase
        // stays touchable and can be tapped again.
        LockRunning(false);
        return;
    }
    // m_touchable is still true at this point, so the input lock is what stops a second tap from
    // sending another command while this one is pending.
    LockRunning(true);
    if (CSaveGameNotify* notify = SaveNotify())
        notify->Show();
    Await(result, this, &CPremiumBoxSlot::OnTouch);
}

// Removes the save notice and the lock before looking at the outcome, so a failed save leaves the
// player able to tap again. The group starts the reveal only after a success.
void CPremiumBoxSlot::OnTouch(CVexaLatentObject* result)
{
    const bool done = result != nullptr && result->IsSucceeded();
    if (CSaveGameNotify* notify = SaveNotify())
        notify->Hide();
    // OnBoxTouched takes the lock again for the animation, so this release has to come before the
    // call to the group.
    LockRunning(false);
    if (done && m_group != nullptr)
    {
        const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
        VexaLogger("INFO", "CPremiumBoxSlot: item %d held %d -> %d", m_prizeItem, m_heldBefore,
                   player != nullptr ? player->GetItemAmount(m_prizeItem) : 0);
        m_group->OnBoxTouched(this);
    }
    else
        VexaLogger("WARN", "CPremiumBoxSlot: the suitcase could not be opened");
}

// Makes the prize visible and the suitcase untouchable. A positive fade brings the parts in from
// transparent over that many seconds; zero or less makes them opaque straight away.
void CPremiumBoxSlot::ShowElements(float fade)
{
    m_touchable = false;
    Show(m_amount, true);
    SetText(m_amount, AmountText(m_prizeAmount));
    if (m_giftNode != nullptr)
    {
        // Old icons go first, since the same node is reused from round to round and they would
        // otherwise pile up.
        m_giftNode->removeAllChildrenWithCleanup(true);
        if (m_def != nullptr)
            if (kengine::Node* icon = m_def->GetRewIcon())
                m_giftNode->addChild(icon);
    }
    if (fade > 0.0f)
    {
        FadeIn(m_giftNode, fade);
        FadeIn(m_amount, fade);
        FadeIn(m_box, fade);
        FadeIn(m_cases[m_kind], fade);
        return;
    }
    for (kengine::Node* node : {static_cast<kengine::Node*>(m_giftNode), static_cast<kengine::Node*>(m_amount),
                                static_cast<kengine::Node*>(m_box), static_cast<kengine::Node*>(m_cases[m_kind])})
        SetOpacity(node, 255);
}

// Grows both glows to the layout's scale with a slight overshoot and turns them without end in
// opposite directions: 360 degrees in 20 seconds is 18 degrees a second, against 24 a second for
// the other.
void CPremiumBoxSlot::RunGlowEffects()
{
    const struct
    {
        kengine::Sprite* sprite;
        float degrees;
        float seconds;
    } glows[] = {{m_glow1, 360.0f, 20.0f}, {m_glow2, -360.0f, 15.0f}};
    for (const auto& glow : glows)
    {
        if (glow.sprite == nullptr)
            continue;
        // Clears earlier actions first; otherwise a repeated call would stack another endless
        // rotation and the glow would spin faster.
        glow.sprite->stopAllActions();
        glow.sprite->runAction(kengine::EaseBackOut::create(kengine::ScaleTo::create(0.3f, m_glowScale)));
        glow.sprite->runAction(kengine::RepeatForever::create(kengine::RotateBy::create(glow.seconds, glow.degrees)));
    }
    if (m_particles != nullptr)
        m_particles->resetSystem();
}

// Used on the suitcase the player picked: it glows while the others open, but RunGlowEffects has
// just restarted the particles, so they are stopped again here.
void CPremiumBoxSlot::ShowEffects()
{
    RunGlowEffects();
    if (m_particles != nullptr)
        m_particles->stopSystem();
}

// Moves and scales the suitcase together for 0.5 seconds, then holds it for 0.4, so OnCentered
// runs about 0.9 seconds after the call. A scale of zero or less is replaced by 1.
void CPremiumBoxSlot::Center()
{
    const float scale = m_centreScale > 0.0f ? m_centreScale : 1.0f;
    runAction(kengine::Sequence::create(
        kengine::EaseSineInOut::create(kengine::Spawn::createWithTwoActions(kengine::MoveTo::create(0.5f, m_centre),
                                                                            kengine::ScaleTo::create(0.5f, scale))),
        kengine::DelayTime::create(0.4f), kengine::CallFunc::create([this]() { OnCentered(); }), nullptr));
}

// The group goes first because its switch to prize mode makes the dealt suitcases visible again.
// Hiding this one before that call would be undone, leaving it on screen beside the prize case.
void CPremiumBoxSlot::OnCentered()
{
    if (m_group != nullptr)
        m_group->OnBoxCentered(this);
    // Back to the starting place while hidden, so the next deal finds the suitcase where the
    // layout put it.
    setPosition(m_home);
    setScale(1.0f);
    setVisible(false);
}

// --- Group --------------------------------------------------------------------------------------

CPremiumBoxGroup::~CPremiumBoxGroup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPremiumBoxGroup::GetMemberTable() const
{
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("CCNodeMaletines", &CPremiumBoxGroup::m_casesNode),
            Member("CCNodeKeys", &CPremiumBoxGroup::m_keysNode),
            Member("CCSpriteNormalKey", &CPremiumBoxGroup::m_normalKey),
            Member("CCSpritePremiumKey", &CPremiumBoxGroup::m_premiumKey),
            Member("CCLabelKey", &CPremiumBoxGroup::m_keyLabel),
            Member("CCNodeJugarKey", &CPremiumBoxGroup::m_keyPlayNode),
            Member("CCButtonJugarKey", &CPremiumBoxGroup::m_keyPlayBtn),
            Member("CCLabelJugarKey", &CPremiumBoxGroup::m_keyPlayLbl),
            Member("CCSpriteNormalKeyBtn", &CPremiumBoxGroup::m_normalKeyBtn),
            Member("CCSpritePremiumKeyBtn", &CPremiumBoxGroup::m_premiumKeyBtn),
            Member("CCLabelNumKey", &CPremiumBoxGroup::m_keyCost),
            Member("CCNodeJugarDiamantes", &CPremiumBoxGroup::m_premiumPlayNode),
            Member("CCButtonJugarDiamantes", &CPremiumBoxGroup::m_premiumPlayBtn),
            Member("CCLabelJugarDiamantes", &CPremiumBoxGroup::m_premiumPlayLbl),
            Member("CCLabelNumDiamantes", &CPremiumBoxGroup::m_premiumCost),
            Member("CCNodePremio", &CPremiumBoxGroup::m_prizeNode),
            Member("CCBFileMaletinPremio", &CPremiumBoxGroup::m_prizeCase, eSub),
            Member("CCLabelPremio", &CPremiumBoxGroup::m_prizeName),
            Member("CCLabelPremio2", &CPremiumBoxGroup::m_prizeDesc),
            Member("CCControlButtonAceptar", &CPremiumBoxGroup::m_acceptBtn),
            Member("marcoNormal", &CPremiumBoxGroup::m_frameNormal),
            Member("marcoPremium", &CPremiumBoxGroup::m_framePremium),
            Member("shadowLayer", &CPremiumBoxGroup::m_shadow),
            Member("nodeBackNormal", &CPremiumBoxGroup::m_backNormal),
            Member("nodeBackPremium", &CPremiumBoxGroup::m_backPremium),
            Member("recordatorioLbl", &CPremiumBoxGroup::m_reminder),
        };
        static const char* const kNames[kSuitcases] = {"CCBFileMaletin1", "CCBFileMaletin2", "CCBFileMaletin3",
                                                       "CCBFileMaletin4", "CCBFileMaletin5", "CCBFileMaletin6",
                                                       "CCBFileMaletin7", "CCBFileMaletin8", "CCBFileMaletin9"};
        // The names count from 1 and the array from 0, so CCBFileMaletin1 fills m_slots[0] and
        // CCBFileMaletin9 fills m_slots[8].
        for (int i = 0; i < kSuitcases; ++i)
            members.push_back(Member(kNames[i], &CPremiumBoxGroup::m_slots, i, eSub));
        return members;
    }();
    return &kMembers;
}

// Maps the handler names used in the layout to methods. The strings must match the layout exactly;
// an unknown name gives null.
kengine::SEL_ControlHandler CPremiumBoxGroup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (std::strcmp(name, "OnPremiumPlay") == 0)
        return kengine::cccontrol_selector(&CPremiumBoxGroup::OnPremiumPlay);
    if (std::strcmp(name, "OnPlay") == 0)
        return kengine::cccontrol_selector(&CPremiumBoxGroup::OnPlay);
    if (std::strcmp(name, "OnPriceAccept") == 0)
        return kengine::cccontrol_selector(&CPremiumBoxGroup::OnPriceAccept);
    return nullptr;
}

bool CPremiumBoxGroup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SPBGInitInfo*>(&info);
    // A missing record or a kind outside the enum's range is treated as the normal kind.
    m_kind = record != nullptr && record->kind >= eKindNormal && record->kind <= eKindDaily ? record->kind : eKindNormal;
    const int mode = record != nullptr ? record->mode : eModeKey;
    m_prizeItem = record != nullptr ? record->prizeItem : -1;
    SetColour(m_backPremium, kBackPremium);
    SetColour(m_backNormal, kBackNormal);
    SetLocalizedText(m_keyPlayLbl, "##IDS_BT_PLAY##");
    SetText(m_keyCost, "1");
    if (m_shadow != nullptr)
    {
        // The design opacity is saved once, before it is set to 0 below. InitPrizeNode and Reveal
        // bring the shadow back to this value, which a second Init would otherwise overwrite with
        // 0.
        if (!m_shadowKept)
        {
            m_shadowOpacity = m_shadow->getOpacity();
            m_shadowKept = true;
        }
        m_shadow->setOpacity(0);
        // Order 1 puts the shadow over siblings at order 0. Reveal later lifts the chosen suitcase
        // to one above the shadow, and OnPriceAccept returns it to 0.
        if (m_shadow->getParent() != nullptr)
            m_shadow->getParent()->reorderChild(m_shadow, 1);
    }
    if (m_acceptBtn != nullptr)
        m_acceptBtn->setTitleForState(Localized("##IDS_BT_ACCEPT##"), kengine::kControlStateNormal);
    const CGameContentMgr* content = Content();
    m_keyPack = nullptr;
    // Looks up the pack that sells this group's key. It stays null for the daily kind, which has
    // no key to buy, and Play then refuses a premium purchase.
    if (content != nullptr && m_kind != eKindDaily)
        m_keyPack = content->GetShopPackByItemId(GetKeyItem());
    Show(m_frameNormal, m_kind == eKindNormal);
    Show(m_backNormal, m_kind == eKindNormal);
    Show(m_framePremium, m_kind != eKindNormal);
    Show(m_backPremium, m_kind != eKindNormal);
    m_suitcases.clear();
    // Keeps only the suitcases the layout supplied, so later loops over m_suitcases need no null
    // check.
    for (CPremiumBoxSlot* slot : m_slots)
        if (slot != nullptr)
            m_suitcases.push_back(slot);
    m_chosen = nullptr;
    m_revealIndex = 0;
    // Comes last because entering a mode uses the kind, the key pack and the suitcase list set
    // above.
    SetMode(mode);
    return IsInitialised();
}

void CPremiumBoxGroup::End()
{
    // m_shadowOpacity is filled in by Init, so it is written back only if Init has succeeded.
    if (IsInitialised() && m_shadow != nullptr)
        m_shadow->setOpacity(static_cast<kengine::GLubyte>(m_shadowOpacity));
    for (CPremiumBoxSlot* slot : m_suitcases)
        if (slot != nullptr)
            slot->End();
    if (m_prizeCase != nullptr)
        m_prizeCase->End();
    m_suitcases.clear();
    m_chosen = nullptr;
    m_keyPack = nullptr;
    CBaseCCBLayer::End();
}

// Hides and disables together, so an invisible button cannot react to touches.
void CPremiumBoxGroup::ShowButton(kengine::ControlButton* button, bool visible)
{
    Show(button, visible);
    if (button != nullptr)
        button->setEnabled(visible);
}

// The single entry point for changing mode. It hides the buttons and the reminder first, then lets
// the three node methods switch on what the new mode needs. An unknown mode becomes eModeKey.
void CPremiumBoxGroup::SetMode(int mode)
{
    ShowButton(m_keyPlayBtn, false);
    ShowButton(m_premiumPlayBtn, false);
    ShowButton(m_acceptBtn, false);
    Show(m_reminder, false);
    m_mode = mode >= eModeChoose && mode <= eModePrize ? mode : eModeKey;
    // Listeners are told after m_mode changes but before the nodes are rebuilt, so they can rely
    // on GetMode but not on what is visible.
    m_stateChanged(this);
    InitBoxNode();
    InitKeyNode();
    InitPrizeNode();
}

// Shows the suitcases in choose and prize mode but accepts touches in choose mode only. Entering
// choose mode also deals a new round.
void CPremiumBoxGroup::InitBoxNode()
{
    Show(m_casesNode, m_mode == eModeChoose || m_mode == eModePrize);
    for (CPremiumBoxSlot* slot : m_suitcases)
    {
        Show(slot, m_mode == eModeChoose || m_mode == eModePrize);
        slot->SetTouchable(m_mode == eModeChoose);
    }
    if (m_mode != eModeChoose)
        return;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    // The box depends on the kind and the player's level; level 1 is assumed when there is no
    // player data.
    const CMisteryBoxDef* box = CMisteryBoxDef::PickBox(m_kind, player != nullptr ? player->GetLevel() : 1);
    std::vector<int> items = box != nullptr ? box->GetItemIds() : std::vector<int>();
    m_dealtBox = box != nullptr ? box->GetID() : -1;
    CGameRandomizer* random = CGameRandomizer::GetInstance();
    CPremiumBoxSlot::SPBSInitInfo slot;
    slot.kind = m_kind;
    // The prize is fixed now but stays out of sight until the suitcase is revealed.
    slot.hidden = true;
    slot.group = this;
    if (m_prizeCase != nullptr)
    {
        // The picked suitcase will travel to the place and size of the prize case, so the prize
        // view can take over from it without a jump.
        slot.centre = m_prizeCase->getPosition();
        slot.centreScale = m_prizeCase->getScale();
    }
    for (CPremiumBoxSlot* suitcase : m_suitcases)
    {
        // Reset on each pass, because the record is reused and would otherwise repeat the previous
        // suitcase's item once the list runs out.
        slot.itemId = -1;
        if (!items.empty() && random != nullptr)
        {
            const int index = random->RandomInteger(0, static_cast<int>(items.size()) - 1);
            slot.itemId = items[static_cast<std::size_t>(index)];
            // Removing the entry deals without replacement: 12 entries give index ranges 0 to 11,
            // then 0 to 10, and so on. An id listed twice can still turn up twice. With 5 entries,
            // the sixth suitcase onwards gets -1.
            items.erase(items.begin() + index);
        }
        suitcase->Init(slot);
        suitcase->setVisible(true);
    }
    m_revealIndex = 0;
    m_chosen = nullptr;
}

// Offers one of two ways to play: with a key in hand, the key button; without one, the premium
// button showing the key's price. The daily kind shows neither.
void CPremiumBoxGroup::InitKeyNode()
{
    const bool visible = m_mode == eModeKey && m_kind != eKindDaily;
    Show(m_keysNode, visible);
    if (!visible)
        return;
    RefreshKey();
    Show(m_reminder, true);
    if (GetKeysCount() > 0)
    {
        ShowButton(m_keyPlayBtn, true);
        SetLocalizedText(m_keyPlayLbl, "##IDS_BT_PLAY##");
        Show(m_normalKeyBtn, m_kind == eKindNormal);
        Show(m_premiumKeyBtn, m_kind == eKindPremium);
        SetText(m_keyCost, "1");
        SetLocalizedText(m_reminder, "##IDS_REMEMBER_KEY_2##");
    }
    else
    {
        SetLocalizedText(m_reminder, "##IDS_REMEMBER_KEY##");
        ShowButton(m_premiumPlayBtn, true);
        SetLocalizedText(m_premiumPlayLbl, "##IDS_BT_PLAY##");
        SetText(m_premiumCost, std::to_string(PriceOf(m_keyPack)));
    }
}

// Also called outside key mode, after a suitcase is opened or when the player's items change. The
// mode test on the key button keeps such a call from bringing it up while suitcases are on screen.
void CPremiumBoxGroup::RefreshKey()
{
    if (m_kind == eKindDaily)
        return;
    Show(m_normalKey, m_kind == eKindNormal);
    Show(m_premiumKey, m_kind == eKindPremium);
    const int keys = GetKeysCount();
    SetText(m_keyLabel, Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(keys));
    Show(m_keyPlayNode, keys > 0);
    Show(m_keyPlayBtn, keys > 0 && m_mode == eModeKey);
    Show(m_premiumPlayNode, keys <= 0);
}

int CPremiumBoxGroup::GetKeysCount() const
{
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    return player != nullptr ? player->GetItemAmount(GetKeyItem()) : 0;
}

// Shows the result in a separate suitcase, m_prizeCase, set up with the won item. Other modes only
// clear the shadow.
void CPremiumBoxGroup::InitPrizeNode()
{
    Show(m_prizeNode, m_mode == eModePrize);
    if (m_mode != eModePrize)
    {
        if (m_shadow != nullptr)
            m_shadow->setOpacity(0);
        return;
    }
    const CGameContentMgr* content = Content();
    if (m_prizeCase != nullptr)
    {
        CPremiumBoxSlot::SPBSInitInfo prize;
        prize.itemId = m_prizeItem;
        prize.kind = m_kind;
        prize.group = this;
        m_prizeCase->Init(prize);
    }
    const CItemDef* def = content != nullptr ? content->FindDefinition<CItemDef>(m_prizeItem) : nullptr;
    // An unknown item gets empty texts, so those of an earlier prize do not linger.
    SetLocalizedText(m_prizeName, def != nullptr ? def->GetName() : std::string());
    SetLocalizedText(m_prizeDesc, def != nullptr ? def->GetDescription() : std::string());
    ShowButton(m_acceptBtn, true);
    if (m_shadow != nullptr)
        m_shadow->setOpacity(static_cast<kengine::GLubyte>(m_shadowOpacity));
}

// A play with a key goes straight to choosing; the key is taken later, when CPremiumBoxSlot::Open
// sends its command. A premium play first buys one key and enters choose mode from OnPlayerCmd.
void CPremiumBoxGroup::Play(bool premium)
{
    if (!premium)
    {
        SetMode(eModeChoose);
        return;
    }
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (commands == nullptr || m_keyPack == nullptr)
        return;
    CGameCmdModifyPlayer::TInitInfo buy;
    buy.lockInput = true;
    // Spending is a negative change: a price of 30 is sent as -30, and the log below negates it
    // again to print 30.
    buy.premium = -PriceOf(m_keyPack);
    buy.items[GetKeyItem()] = 1;
    buy.metricItemType = kMetricItemType;
    buy.label = GetMetricLabel();
    // A throwaway command, built from the same data, tests whether the purchase is possible. If it
    // is not, nothing is sent and the group stays in key mode.
    CGameCmdModifyPlayer probe;
    probe.Init(buy);
    if (!probe.CanExecute())
    {
        VexaLogger("INFO", "CPremiumBoxGroup: a key costs %d premium; not enough", -buy.premium);
        return;
    }
    Await(commands->RunCommand<CGameCmdModifyPlayer>(buy), this, &CPremiumBoxGroup::OnPlayerCmd);
}

void CPremiumBoxGroup::OnPlay(kengine::Object*, unsigned int)
{
    Play(false);
}

void CPremiumBoxGroup::OnPremiumPlay(kengine::Object*, unsigned int)
{
    Play(true);
}

// A failed purchase leaves the mode unchanged, so the player can try again.
void CPremiumBoxGroup::OnPlayerCmd(CVexaLatentObject* result)
{
    if (result != nullptr && result->IsSucceeded())
        SetMode(eModeChoose);
}

// Called by a slot once its prize has been saved. Outside choose mode it only refreshes the key
// display, which keeps a stray report from starting a second reveal.
void CPremiumBoxGroup::OnBoxTouched(CPremiumBoxSlot* slot)
{
    if (m_mode == eModeChoose && slot != nullptr)
    {
        m_chosen = slot;
        VexaLogger("INFO", "CPremiumBoxGroup: suitcase opened, prize %d x %d", slot->GetPrizeItem(), slot->GetPrizeAmount());
        // Held through the whole reveal and released in OnBoxCentered.
        LockRunning(true);
        for (CPremiumBoxSlot* suitcase : m_suitcases)
            suitcase->SetTouchable(false);
        slot->ShowEffects();
        Reveal();
    }
    RefreshKey();
}

// Opens one suitcase per pass and schedules itself again after 0.12 seconds, skipping the chosen
// one. With nine suitcases the other eight open at about 0 to 0.84 seconds; the pass at 0.96 finds
// none left and goes on to centre the chosen one.
void CPremiumBoxGroup::Reveal()
{
    while (m_revealIndex < m_suitcases.size() && m_suitcases[m_revealIndex] == m_chosen)
        ++m_revealIndex;
    if (m_revealIndex < m_suitcases.size())
    {
        PlayEffect(CSoundMgr::FX_SUITCASE_OTHERS);
        RevealBox(m_suitcases[m_revealIndex]);
        ++m_revealIndex;
        runAction(kengine::Sequence::createWithTwoActions(kengine::DelayTime::create(0.12f),
                                                          kengine::CallFunc::create([this]() { Reveal(); })));
        return;
    }
    if (m_chosen == nullptr)
        return;
    m_chosen->Center();
    // Raises the suitcase above the shadow, which is about to darken what lies beneath it.
    if (kengine::Node* parent = m_chosen->getParent())
        parent->reorderChild(m_chosen, (m_shadow != nullptr ? m_shadow->getZOrder() : 1) + 1);
    sortAllChildren();
    if (m_shadow != nullptr)
        m_shadow->runAction(kengine::FadeTo::create(0.3f, static_cast<kengine::GLubyte>(m_shadowOpacity)));
    PlayEffect(CSoundMgr::FX_SUITCASE_PRIZE);
}

void CPremiumBoxGroup::RevealBox(CPremiumBoxSlot* slot)
{
    if (slot != nullptr)
        slot->ShowElements(0.4f);
}

// Ends the animation. Reports from a suitcase other than the chosen one are ignored.
void CPremiumBoxGroup::OnBoxCentered(CPremiumBoxSlot* slot)
{
    if (slot == nullptr || slot != m_chosen)
        return;
    LockRunning(false);
    // Passes on the dealt item and not the unpacked prize, because m_prizeCase runs the same Init
    // and unpacks it itself. For a pack of 5, handing over the inner item would show an amount of
    // 1.
    m_prizeItem = slot->GetItemId();
    SetMode(eModePrize);
}

void CPremiumBoxGroup::OnPriceAccept(kengine::Object*, unsigned int)
{
    SetMode(eModeKey);
    // m_chosen is still set here because key mode does not clear it; the next deal does. Lowering
    // it to 0 puts it back under the shadow for the next round.
    if (m_chosen != nullptr && m_chosen->getParent() != nullptr)
        m_chosen->getParent()->reorderChild(m_chosen, 0);
    VexaLogger("INFO", "CPremiumBoxGroup: prize accepted");
    // The daily game has no key view to return to, so its layer is closed.
    if (m_kind == eKindDaily)
        if (CGameScene* scene = OpeningScene())
            scene->PopLayer(CSceneLayer::eEntryAnimNone);
}

// --- Tab page -----------------------------------------------------------------------------------

CPremiumBoxMain::~CPremiumBoxMain()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPremiumBoxMain::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("CCLabelBocadillo", &CPremiumBoxMain::m_bubble),
        Member("grupo", &CPremiumBoxMain::m_group, eSub),
    };
    return &kMembers;
}

bool CPremiumBoxMain::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SPBMInitInfo*>(&info);
    m_premium = record != nullptr && record->premium;
    m_launchOnEnter = record != nullptr && record->launchOnEnter;
    const bool comeBack = record != nullptr && record->comeBack;
    // The premium text takes priority, so comeBack changes the bubble on the normal page only.
    SetLocalizedText(m_bubble, m_premium ? "##IDS_BONUS_USEKEY_PREMIUM##"
                               : comeBack ? "##IDS_BONUS_COME_BACK##"
                                          : "##IDS_BONUS_USEKEY_NORMAL##");
    if (m_group != nullptr)
    {
        CPremiumBoxGroup::SPBGInitInfo group;
        group.kind = m_premium ? CPremiumBoxGroup::eKindPremium : CPremiumBoxGroup::eKindNormal;
        group.mode = CPremiumBoxGroup::eModeKey;
        InitComponent(m_group, group);
        // Subscribed after the group is set up, so its first mode change is not heard here. That
        // is why the bubble text is set directly above.
        Listen(m_group->m_stateChanged, this, &CPremiumBoxMain::OnStateChange);
    }
    m_opportunityAllowed = true;
    return IsInitialised();
}

void CPremiumBoxMain::End()
{
    m_opportunityAllowed = false;
    m_launchOnEnter = false;
    CBaseCCBLayer::End();
}

// A page can enter the stage more than once, so the flag is cleared before use and the forced
// offer is tried once per Init.
void CPremiumBoxMain::onEnter()
{
    CBaseCCBLayer::onEnter();
    if (m_launchOnEnter)
    {
        m_launchOnEnter = false;
        TryLaunchOpportunity(true);
    }
}

// Keeps the speech bubble in step with the group's mode. Returning to key mode on the normal page
// is also a moment to try the key offer.
void CPremiumBoxMain::OnStateChange(CPremiumBoxGroup* group)
{
    if (group == nullptr)
        return;
    switch (group->GetMode())
    {
    case CPremiumBoxGroup::eModeChoose:
        SetLocalizedText(m_bubble, m_premium ? "##IDS_BONUS_CHOOSE_PREMIUM##" : "##IDS_BONUS_CHOOSE_NORMAL##");
        break;
    case CPremiumBoxGroup::eModeKey:
        if (m_premium)
            SetLocalizedText(m_bubble, "##IDS_BONUS_USEKEY_PREMIUM##");
        else
        {
            SetLocalizedText(m_bubble, "##IDS_BONUS_USEKEY_NORMAL##");
            TryLaunchOpportunity(false);
        }
        break;
    default:
        SetLocalizedText(m_bubble, "##IDS_BONUS_GOODBYE##");
        break;
    }
}

// Normal page only, and at most one launched offer per Init. Forcing skips the CanLaunchKeyOpp
// test but not the other conditions.
void CPremiumBoxMain::TryLaunchOpportunity(bool force)
{
    if (m_premium || !m_opportunityAllowed || !IsInitialised())
        return;
    if (!force && !COpportunityPopup::CanLaunchKeyOpp())
        return;
    TVexaLatentResult<int>* result = COpportunityPopup::LaunchKeyOppPopUp();
    if (result == nullptr || result->IsFailed())
        return;
    // Cleared only once the popup has really started, so a failed launch can be tried again on the
    // next return to key mode.
    m_opportunityAllowed = false;
    Await(result, this, &CPremiumBoxMain::OnOpportunityCB);
}

// A nonzero answer takes the player straight to choosing a suitcase, just as the key button does;
// zero or a failure changes nothing.
void CPremiumBoxMain::OnOpportunityCB(CVexaLatentObject* result)
{
    auto* value = dynamic_cast<TVexaLatentResult<int>*>(result);
    if (value != nullptr && value->IsSucceeded() && value->GetResult() != 0 &&
        m_group != nullptr)
        m_group->Play(false);
}

// --- Screen -------------------------------------------------------------------------------------

CPremiumBoxLayer* CPremiumBoxLayer::Open(const SPBInitInfo& info)
{
    return OpenLayer<CPremiumBoxLayer>(info);
}

CPremiumBoxLayer::~CPremiumBoxLayer()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CPremiumBoxLayer::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cabeceraTabs", &CPremiumBoxLayer::m_tabs, eSub),
        Member("tabsContainer", &CPremiumBoxLayer::m_container),
    };
    return &kMembers;
}

bool CPremiumBoxLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const SPBInitInfo*>(&info);
    const SPBInitInfo none;
    const SPBInitInfo& data = record != nullptr ? *record : none;
    CHeaderCompTabs::THTInitInfo header;
    header.notifierMode = 1;
    // The header must be ready first, since the container takes it as its controller; if it fails,
    // no pages are built.
    const bool tabs = InitComponent(m_tabs, header);
    CTabsContainer::TTCInfo container;
    container.controller = m_tabs;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (tabs && InitComponent(m_container, container))
    {
        CPremiumBoxMain::SPBMInitInfo normal;
        normal.comeBack = data.comeBack;
        normal.launchOnEnter = data.launchKeyOpportunity;
        m_normal = CBaseCCBLayer::CreateAndInit<CPremiumBoxMain>(m_container, normal);
        CTabsContainer::TTabInfo first;
        first.page = m_normal;
        first.title = "##IDS_BONUS_GAME_TAB1##";
        first.badgeCount = player != nullptr ? player->GetItemAmount(CPremiumBoxGroup::kNormalKey) : 0;
        m_container->AddTab(first);
        CPremiumBoxMain::SPBMInitInfo premium;
        premium.premium = true;
        premium.comeBack = data.comeBack;
        m_premium = CBaseCCBLayer::CreateAndInit<CPremiumBoxMain>(m_container, premium);
        CTabsContainer::TTabInfo second;
        second.page = m_premium;
        second.title = "##IDS_BONUS_GAME_TAB2##";
        second.badgeCount = player != nullptr ? player->GetItemAmount(CPremiumBoxGroup::kPremiumKey) : 0;
        m_container->AddTab(second);
        m_tabs->SetTabNotifier(0, first.badgeCount);
        m_tabs->SetTabNotifier(1, second.badgeCount);
        // Selected last, when both tabs and their badges exist, so the normal page opens first.
        m_tabs->OnTab(0);
    }
    // One handler serves both events because it reads the current count again and does not apply a
    // difference.
    Listen(CGamePlayerData::ms_PlayerEvent.itemsAdded, this, &CPremiumBoxLayer::OnItemsModified);
    Listen(CGamePlayerData::ms_PlayerEvent.itemsRemoved, this, &CPremiumBoxLayer::OnItemsModified);
    m_showAccountPopup = data.showAccountPopup;
    VexaLogger("INFO", "CPremiumBoxLayer: %d normal keys, %d premium keys",
               player != nullptr ? player->GetItemAmount(CPremiumBoxGroup::kNormalKey) : 0,
               player != nullptr ? player->GetItemAmount(CPremiumBoxGroup::kPremiumKey) : 0);
    return IsInitialised();
}

// Both values are read before the base class is shut down, and the flag is cleared so that a
// second End, such as the one from the destructor, does not show the popup again.
void CPremiumBoxLayer::End()
{
    const bool account = IsInitialised() && m_showAccountPopup;
    m_showAccountPopup = false;
    m_normal = nullptr;
    m_premium = nullptr;
    CBaseCCBLayer::End();
    if (account)
        CAccountManagePopup::ShowPopUp(CAccountManagePopup::TPopupInitInfo());
}

CHeaderCompMain::THeaderDisplayInfo CPremiumBoxLayer::GetHeaderDisplayConfig()
{
    return CHeaderCompMain::THeaderDisplayInfo::Titled(Localized("##IDS_BONUS_GAME_HEADER##"),
                                                       CHeaderCompMain::eModeHome);
}

void CPremiumBoxLayer::OnItemsModified(CGamePlayerData::TItemEventData* event)
{
    const int id = event != nullptr && event->itemDef != nullptr ? event->itemDef->GetID() : -1;
    // These numbers follow the order of the AddTab calls in Init: 0 for normal, 1 for premium.
    // Items that are not keys give -1, which is no tab.
    const int tab = id == CPremiumBoxGroup::kNormalKey ? 0 : id == CPremiumBoxGroup::kPremiumKey ? 1 : -1;
    CPremiumBoxMain* page = GetPage(tab);
    if (page == nullptr)
        return;
    const CGamePlayerData* player = CGamePlayerData::GetLocalPlayerData();
    if (m_tabs != nullptr)
        m_tabs->SetTabNotifier(tab, player != nullptr ? player->GetItemAmount(id) : 0);
    if (page->GetGroup() != nullptr)
        page->GetGroup()->RefreshKey();
}

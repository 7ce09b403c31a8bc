/*
 * Steps a carousel through a set of cards on a timer and holds back the accept button until the
 * steps are done. Init fills the carousel and runs "salir", whose callback OnStart animates the
 * first card and schedules ShowNextCard. m_shown is both the number of cards presented and the
 * index of the next one; Init resets it and m_count, and the ticks compare the two. OnAccept runs
 * "ocultarse", and its callback takes the layer off the scene.
 */
#include "view/screens/cards/CardsLevelUpPopup.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlow.h"
#include "view/screens/cards/CardFlowCard.h"

#include "content/CardDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"

#include "kengine/Scheduler.h"

CCardsLevelUpPopup* CCardsLevelUpPopup::Open(const TCLUInitInfo& info)
{
    CGameScene* scene = popupopener::CurrentScene();
    // The scene is checked first, so no layer is taken from the cache when there is nowhere to
    // push it.
    if (scene == nullptr)
        return nullptr;
    auto* popup = popupopener::TakeLayer<CCardsLevelUpPopup>();
    if (popup == nullptr || !popup->Init(info))
        return nullptr;
    scene->PushLayer(popup, false);
    return popup;
}

CCardsLevelUpPopup::~CCardsLevelUpPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CCardsLevelUpPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("cardFlow", &CCardsLevelUpPopup::m_cardFlow, eSub),
        Member("subidaLbl", &CCardsLevelUpPopup::m_text),
        Member("tituloLbl", &CCardsLevelUpPopup::m_title),
        Member("btn", &CCardsLevelUpPopup::m_btn, eSub),
    };
    return &kMembers;
}

bool CCardsLevelUpPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TCLUInitInfo*>(&info);
    const TCLUInitInfo none;
    // Info of another type counts as an empty record: the carousel gets no cards and m_count
    // becomes 0.
    const TCLUInitInfo& cards = record != nullptr ? *record : none;
    if (m_cardFlow != nullptr)
    {
        CCardFlow::TCardFlowInitInfo flow;
        flow.cards = cards.cards;
        flow.effectiveValues = true;
        flow.noPenaltyDisplay = true;
        flow.statusRecovery = true;
        flow.pickupHeight = getContentSize().height;
        flow.scale = 1.0f;
        InitComponent(m_cardFlow, flow);
        // OnAccept hides the carousel, so a popup used again has to show it here.
        m_cardFlow->setVisible(true);
    }
    if (m_title != nullptr)
        m_title->setString(popupopener::Localized("##IDS_CARDS_LEVEL_UP_TITLE##"));
    if (m_text != nullptr)
        m_text->setString(popupopener::Localized("##IDS_CARDS_LEVEL_UP_TEXT##"));
    if (m_btn != nullptr)
    {
        m_btn->Init(CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_ACCEPT##", kengine::cccontrol_selector(&CCardsLevelUpPopup::OnAccept))));
        // A popup taken again from the cache would otherwise keep the last use's enabled button.
        m_btn->setEnabled(false);
    }
    m_shown = 0;
    m_count = static_cast<int>(cards.cards.size());
    RunAnimation("salir", this, kengine::callfunc_selector(&CCardsLevelUpPopup::OnStart));
    return true;
}

CCardFlowCard* CCardsLevelUpPopup::_SelectedView() const
{
    return m_cardFlow != nullptr ? m_cardFlow->GetList()->GetSelectedCard() : nullptr;
}

void CCardsLevelUpPopup::onEnter()
{
    // Open runs Init before the push, so the carousel already has its cards when the selected one
    // is set to its values from before the level.
    CBaseCCBLayer::onEnter();
    CCardFlowCard* view = _SelectedView();
    const CCard* card = view != nullptr ? view->GetCard() : nullptr;
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    const SCardLevelInfo* level = data != nullptr ? data->GetCardLevel() : nullptr;
    if (view != nullptr && level != nullptr)
        view->UpdateSkillsPreLevelUp(level->trainInc, level->maxInc);
}

void CCardsLevelUpPopup::_AnimateSelected()
{
    CCardFlowCard* view = _SelectedView();
    const CCard* card = view != nullptr ? view->GetCard() : nullptr;
    const CCardData* data = card != nullptr ? card->GetCardData() : nullptr;
    const SCardLevelInfo* level = data != nullptr ? data->GetCardLevel() : nullptr;
    if (view != nullptr && level != nullptr)
        view->AnimateSkillsLevelUp(level->trainInc, level->maxInc, kLevelUpTime);
}

void CCardsLevelUpPopup::OnStart()
{
    m_shown = 1;
    _AnimateSelected();
    // One tick per card: the first tick after the last card enables the button.
    schedule(kengine::schedule_selector(&CCardsLevelUpPopup::ShowNextCard), kCardInterval,
             static_cast<unsigned>(m_count > 0 ? m_count - 1 : 0), 0.0f);
}

void CCardsLevelUpPopup::ShowNextCard(float)
{
    // With three cards OnStart leaves m_shown at 1; two ticks select indices 1 and 2 and raise it
    // to 3, and the third tick falls through to the button. With one card or none, the first tick
    // already enables it.
    if (m_shown < m_count)
    {
        if (m_cardFlow != nullptr)
            m_cardFlow->SelectCardFromSlot(m_shown, 1.0f);
        ++m_shown;
        _AnimateSelected();
        return;
    }
    if (m_btn != nullptr)
        m_btn->setEnabled(true);
}

void CCardsLevelUpPopup::OnAccept(kengine::Object*, unsigned int)
{
    if (m_cardFlow != nullptr)
        m_cardFlow->setVisible(false);
    // The layer stays on the scene while the closing animation runs; OnClosePopup pops it from the
    // callback.
    RunAnimation("ocultarse", this, kengine::callfunc_selector(&CCardsLevelUpPopup::OnClosePopup));
}

void CCardsLevelUpPopup::OnClosePopup()
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

CSceneLayer::TDisplayConfig CCardsLevelUpPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CCardsLevelUpPopup::End()
{
    // The destructor calls End too, so a popup that has already ended must return here.
    if (!IsInitialised())
        return;
    // A tick still due would otherwise go on selecting cards in a popup that has ended.
    unschedule(kengine::schedule_selector(&CCardsLevelUpPopup::ShowNextCard));
    m_shown = 0;
    m_count = 0;
    CBaseCCBLayer::End();
}

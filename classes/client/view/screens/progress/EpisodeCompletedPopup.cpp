/*
 * Celebrates a completed challenge episode and uncovers the card won with it. Init looks up the
 * card, fills the labels and starts a chain of animations in which each end callback begins the
 * next step: OnInitAnim fetches a card effect and puts the card view in it, OnAnim1 uncovers the
 * card, and OnAnim2 starts the final loop. m_initialised guards the whole chain, so a callback
 * that arrives after End does nothing. The effect comes from the view director, and _ReleaseEffect
 * has to take the card view out before letting it go.
 */
#include "view/screens/progress/EpisodeCompletedPopup.h"

#include "content/ChampionshipDefs.h"
#include "data/CardData.h"
#include "data/ChallengeData.h"
#include "logic/GamePlayer.h"
#include "system/SoundMgr.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/GameViewDirector.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/screens/cards/CardEffects.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/challenge/ChallengeScreenSupport.h"

CEpisodeCompletedPopup* CEpisodeCompletedPopup::Open(const TPopupInitInfo& info)
{
    return challengescreens::Push<CEpisodeCompletedPopup>(info);
}

CEpisodeCompletedPopup::~CEpisodeCompletedPopup()
{
    End();
}

const CBaseCCBLayer::TMemberTable* CEpisodeCompletedPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("enhorabuena_lbl", &CEpisodeCompletedPopup::m_headerLbl),
        Member("superado_lbl", &CEpisodeCompletedPopup::m_textLbl),
        Member("desafio_lbl", &CEpisodeCompletedPopup::m_episodeLbl),
        Member("recompensa_lbl", &CEpisodeCompletedPopup::m_prizeLbl),
        Member("aceptbtn", &CEpisodeCompletedPopup::m_acceptBtn, eSub),
        Member("cardflowcard", &CEpisodeCompletedPopup::m_cardView, eSub),
        Member("CCNodeCard", &CEpisodeCompletedPopup::m_effectHolder),
    };
    return &kMembers;
}

bool CEpisodeCompletedPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    // Set before the animation starts, because OnInitAnim and the callbacks after it return at
    // once while it is false.
    m_initialised = true;
    CGamePlayer* player = CGamePlayer::GetInstance();
    // Shows the player's own card with the same definition, not the one in the record. If the
    // record, its card or the player is missing, m_card is null and goes to the card view as such.
    m_card = player != nullptr && record != nullptr && record->card != nullptr
                 ? player->FindCardByDefID(record->card->GetDefID())
                 : nullptr;
    if (m_cardView != nullptr)
    {
        CCardFlowCard::TCFCInitInfo card;
        card.card = m_card;
        InitComponent(m_cardView, card);
        m_cardView->SetHiddenMode(true, true);
    }
    if (m_headerLbl != nullptr)
        m_headerLbl->setString(challengescreens::Localized("##IDS_DES_SUPERADO_HEADER##"));
    if (m_textLbl != nullptr)
        m_textLbl->setString(challengescreens::Localized("##IDS_DES_SUPERADO_TEXT##"));
    const CChallengeEpisodeDef* episode =
        record != nullptr && record->episode != nullptr ? record->episode->GetEpisodeDef() : nullptr;
    if (m_episodeLbl != nullptr)
        m_episodeLbl->setString(episode != nullptr ? challengescreens::Localized(episode->GetName()) : std::string());
    if (m_prizeLbl != nullptr)
        m_prizeLbl->setString(challengescreens::Localized("##IDS_DES_SUPERADO_RECOMPENSA##"));
    if (m_acceptBtn != nullptr)
        InitComponent(m_acceptBtn,
                      CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
                          this, "##IDS_BT_ACCEPT##",
                          static_cast<kengine::SEL_ControlHandler>(&CEpisodeCompletedPopup::OnAccept))));
    RunAnimation("inicio", this, static_cast<kengine::SEL_CallFunc>(&CEpisodeCompletedPopup::OnInitAnim));
    return IsInitialised();
}

void CEpisodeCompletedPopup::End()
{
    // The destructor calls this as well, so a second call must do nothing. Clearing the flag
    // before the rest also stops a callback fired during the teardown.
    if (!m_initialised)
        return;
    m_initialised = false;
    StopAnimation();
    _ReleaseEffect();
    m_card = nullptr;
    CBaseCCBLayer::End();
}

void CEpisodeCompletedPopup::_ReleaseEffect()
{
    if (m_effect == nullptr)
        return;
    // The member is cleared before the effect is stopped, so a call that comes back in meanwhile
    // finds nothing left to release.
    CBuyCardEffect* effect = m_effect;
    m_effect = nullptr;
    effect->StopAnimation();
    // The card view is the popup's own: it goes back to where the layout put it.
    if (m_cardView != nullptr && m_cardView->getParent() != this && effect->GetCard() == m_cardView)
    {
        // Removing the view drops its parent's reference, which may be the last; the extra retain
        // keeps it alive until addChild has taken a new one.
        m_cardView->retain();
        m_cardView->removeFromParentAndCleanup(false);
        addChild(m_cardView);
        m_cardView->release();
    }
    effect->ReleaseCCBLayer();
}

CSceneLayer::TDisplayConfig CEpisodeCompletedPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Overlay(1);
}

void CEpisodeCompletedPopup::OnInitAnim()
{
    if (!m_initialised)
        return;
    if (CSoundMgr* sound = CSoundMgr::GetInstance())
        sound->PlayEffectSound(CSoundMgr::FX_BUY_CARD, false);
    _ReleaseEffect();
    CGameViewDirector* director = CGameViewDirector::GetInstance();
    CBaseCCBLayer* layer = director != nullptr ? director->_PullCCBLayerByClass(CBuyCardEffect::kCCBClassName) : nullptr;
    if (layer == nullptr && director != nullptr)
        layer = director->_LoadCCBByFile(CBuyCardEffect::kCCBFile, CBuyCardEffect::kCCBClassName, nullptr);
    m_effect = dynamic_cast<CBuyCardEffect*>(layer);
    if (m_effect == nullptr)
    {
        // Without an effect no end callback would come, so the next step is called directly and
        // the card still gets uncovered.
        OnAnim1();
        return;
    }
    m_effect->Init(CBuyCardEffect::TTInitInfo());
    if (m_cardView != nullptr)
        m_effect->SetCard(m_cardView);
    if (m_effectHolder != nullptr)
        m_effectHolder->addChild(m_effect);
    m_effect->RunAnimation("anim1", this, static_cast<kengine::SEL_CallFunc>(&CEpisodeCompletedPopup::OnAnim1));
}

void CEpisodeCompletedPopup::OnAnim1()
{
    if (!m_initialised)
        return;
    if (m_effect != nullptr)
        m_effect->RunAnimation("anim2", this, static_cast<kengine::SEL_CallFunc>(&CEpisodeCompletedPopup::OnAnim2));
    if (m_cardView != nullptr)
    {
        m_cardView->SetHiddenMode(false, false);
        m_cardView->SelectEffect(0.0f);
    }
    // With an effect, OnAnim2 comes from the end of anim2; calling it here as well would start the
    // loop too early.
    if (m_effect == nullptr)
        OnAnim2();
}

void CEpisodeCompletedPopup::OnAnim2()
{
    if (m_initialised)
        RunAnimation("ciclo");
}

void CEpisodeCompletedPopup::OnAccept(kengine::Object*, unsigned int)
{
    // Of the methods here, this is the one that clears the pending card notices, so ending the
    // popup another way does not clear them.
    if (CGamePlayer* player = CGamePlayer::GetInstance())
        player->ClearPendingNewCardNotifs();
    if (CGameScene* hub = challengescreens::Hub())
        hub->PopLayer(this);
}

/*
 * Shows one discounted card, runs its purchase and closes itself. Open takes the layer and calls
 * Init, which wraps the offered card data in a temporary CCard, fills the labels and wires the buy
 * and close buttons. OnBuy asks a trial command whether the purchase can run, then starts the real
 * one and waits for onCardPurchased. Success closes the popup through OnHireAnimFinished, while a
 * failure leaves it open for another try. m_buying marks a purchase still running and blocks a
 * second one; m_card lives from Init to End.
 */
#include "view/screens/cards/CardOfferPopup.h"

#include "view/gui/CustomButton.h"
#include "view/gui/GameScene.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/screens/cards/CardFlowCard.h"

#include "content/CardDefs.h"
#include "data/CardData.h"
#include "logic/Card.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdResources.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "system/core/VexaLogger.h"
#include "view/screens/shop/PremiumShopPopUp.h"

#include <memory>
#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

CCardOfferPopup* CCardOfferPopup::Open(const InitInfo& info)
{
    // The scene is looked up before the layer is taken, so without a scene no layer is built or
    // taken from the cache.
    CGameScene* scene = popupopener::CurrentScene();
    if (scene == nullptr)
        return nullptr;
    auto* popup = popupopener::TakeLayer<CCardOfferPopup>();
    if (popup == nullptr || !popup->Init(info))
        return nullptr;
    // The push comes after a successful Init, so the scene never receives a popup whose labels and
    // buttons are not set up.
    scene->PushLayer(popup, false);
    return popup;
}

CCardOfferPopup::~CCardOfferPopup()
{
    // End returns at once on a layer that is not initialised, so destroying a popup that was never
    // set up does nothing here.
    End();
}

const CBaseCCBLayer::TMemberTable* CCardOfferPopup::GetMemberTable() const
{
    // Built once, on the first call, and shared by every instance: the entries hold pointers to
    // members, not addresses inside one popup.
    static const TMemberTable kMembers = {
        Member("title_lbl", &CCardOfferPopup::m_title),
        Member("subtitulo", &CCardOfferPopup::m_subtitle),
        Member("descuentoNumero", &CCardOfferPopup::m_discount),
        Member("descuentoTexto", &CCardOfferPopup::m_discountCaption),
        Member("antes", &CCardOfferPopup::m_beforeCaption),
        Member("antesnumero", &CCardOfferPopup::m_beforePrice),
        Member("descripcion_v2", &CCardOfferPopup::m_description),
        Member("closeButton", &CCardOfferPopup::m_close),
        Member("premiumbtn", &CCardOfferPopup::m_buy, eSub),
        Member("cardflowcard", &CCardOfferPopup::m_cardView, eSub),
        Member("cardHolder", &CCardOfferPopup::m_cardHolder),
    };
    return &kMembers;
}

bool CCardOfferPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    // A record of another type gives null here. The popup then still opens, with no card and with
    // zeros for its numbers.
    const auto* record = dynamic_cast<const InitInfo*>(&info);
    CCardData* offered = record != nullptr ? record->card : nullptr;
    m_buying = nullptr;
    // The layer can be initialised more than once, so a card from an earlier use goes first.
    // Deleting null does nothing, which covers the first Init.
    delete m_card;
    m_card = nullptr;
    if (offered != nullptr)
    {
        m_card = new CCard();
        // A card that fails its own Init is dropped, so a non-null m_card stands for an
        // initialised card in the rest of the class.
        if (!m_card->Init(CCard::TInitInfo(offered)))
        {
            delete m_card;
            m_card = nullptr;
        }
    }
    const CCardDef* def = m_card != nullptr ? m_card->GetCardDef() : nullptr;
    if (m_cardView != nullptr)
    {
        CCardFlowCard::TCFCInitInfo view;
        view.card = m_card;
        view.hideNewMark = true;
        InitComponent(m_cardView, view);
        m_cardView->SelectEffect(0.0f);
    }
    const CLocalizationMgr* texts = CLocalizationMgr::GetInstance();
    auto set = [](CShadowLabel* label, const std::string& text) {
        if (label != nullptr)
            label->setString(text);
    };
    set(m_title, popupopener::Localized("##IDS_FICHAJE_OFERTA_HEADER##"));
    set(m_subtitle, popupopener::Localized("##IDS_FICHAJE_OFERTA_TEXT##"));
    if (m_subtitle != nullptr)
        m_subtitle->setVisible(true);
    const std::string discount = Utils::FormatNumber(def != nullptr ? def->GetOfferDiscount() : 0, true);
    set(m_discount, texts != nullptr ? texts->Localize("##IDS_PREMIUM_OFFER_002##", discount)
                                     : std::string("##IDS_PREMIUM_OFFER_002##"));
    set(m_discountCaption, popupopener::Localized("##IDS_PREMIUM_OFFER_OFF##"));
    set(m_beforeCaption, popupopener::Localized("##IDS_PREMIUM_OFFER_BEFORE##"));
    set(m_beforePrice, Utils::FormatNumber(def != nullptr ? def->GetPremium() : 0, true));
    set(m_description, popupopener::Localized("##IDS_FICHAJE_OFERTA_DESC##"));
    InitComponent(m_close, CCustomButton::TCustomButtonInitInfo(
                               this, "", kengine::cccontrol_selector(&CCardOfferPopup::OnCancel)));
    if (m_buy != nullptr)
    {
        CPremiumButton::SBTInitInfo button;
        button.button = CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CCardOfferPopup::OnBuy));
        m_buy->Init(button);
        m_buy->SetText(popupopener::Localized("##IDS_BT_BUY##"));
        // This price is for display. OnBuy sends the card's definition id and the offer flag, not
        // the number shown.
        m_buy->SetPrice(def != nullptr ? def->GetOfferPrice() : 0);
    }
    RunAnimation("inicio");
    return true;
}

void CCardOfferPopup::onEnter()
{
    CBaseCCBLayer::onEnter();
}

CSceneLayer::TDisplayConfig CCardOfferPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CCardOfferPopup::OnBuy(kengine::Object*, unsigned int)
{
    // A press is ignored while a purchase runs, or when there is no card definition to take the id
    // from.
    if (m_buying != nullptr || m_card == nullptr || m_card->GetCardDef() == nullptr)
        return;
    CGameCmdBuyCard::TInitInfo info;
    info.saveMode = CGameCommand::eSaveNow;
    info.lockInput = true;
    info.cardDefId = m_card->GetCardDef()->GetID();
    info.offer = true;
    info.endPromotion = false;
    // The trial exists to be asked CanExecute and is freed on return. The real run below is made
    // from the same info, so both judge the same purchase.
    std::unique_ptr<CGameCmdBuyCard> trial(CGameCommand::CreateAndInit<CGameCmdBuyCard>(info));
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (trial == nullptr || commands == nullptr)
        return;
    if (!trial->CanExecute())
    {
        // The offer stays open.
        VexaLogger("INFO", "CCardOfferPopup: not enough premium for the offer; the premium shop opens");
        CPremiumShopPopUp::AddPremiumShopPopUp();
        return;
    }
    CVexaLatentObject* result = commands->RunCommand<CGameCmdBuyCard>(info);
    // A command may have answered by the time RunCommand returns, so only a pending result is
    // kept. It is stored before Await, so that a handler clearing m_buying cannot be overwritten
    // afterwards.
    if (result->IsPending())
        m_buying = result;
    Await(result, this, &CCardOfferPopup::onCardPurchased);
}

void CCardOfferPopup::onCardPurchased(CVexaLatentObject* result)
{
    // Cleared before the outcome is tested, so that after a failed purchase the buy button works
    // again.
    m_buying = nullptr;
    if (result == nullptr || !result->IsSucceeded())
        return;
    OnHireAnimFinished();
}

void CCardOfferPopup::OnHireAnimFinished()
{
    ClosePopup();
}

void CCardOfferPopup::OnCancel(kengine::Object*, unsigned int)
{
    ClosePopup();
}

void CCardOfferPopup::ClosePopup()
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

void CCardOfferPopup::End()
{
    // Both the destructor and the owner of the layer can reach End; this test keeps the release
    // below to initialised popups.
    if (!IsInitialised())
        return;
    // The base End ends the card view and the close button, and drops the purchase's handler
    // when it has not answered.
    m_buying = nullptr;
    if (m_card != nullptr)
    {
        m_card->End();
        delete m_card;
        m_card = nullptr;
    }
    CBaseCCBLayer::End();
}

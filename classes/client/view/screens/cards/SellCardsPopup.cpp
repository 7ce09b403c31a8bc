#include "view/screens/cards/SellCardsPopup.h"

#include "view/gui/BasicPopups.h"
#include "view/gui/CustomButton.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/RewardSlots.h"
#include "view/screens/city/CityScene.h"

#include "content/CardDefs.h"
#include "content/GameContentMgr.h"
#include "content/PlayerDef.h"
#include "data/CardData.h"
#include "logic/GameCmdMgr.h"
#include "logic/commands/GameCmdCardCare.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

using layoutmembers::Is;

CVexaLatentResult CSellCardsPopup::ms_showLResult;

namespace
{
void ShowArrow(kengine::Node* active, kengine::Node* inactive, bool on)
{
    if (active != nullptr)
        active->setVisible(on);
    if (inactive != nullptr)
        inactive->setVisible(!on);
}
} // namespace

CVexaLatentResult* CSellCardsPopup::ShowPopup(const TPopupInitInfo& info)
{
    if (ms_showLResult.IsPending())
        return CVexaLatentResult::FailedResult(-1);
    CGameScene* scene = OpeningScene();
    CSellCardsPopup* popup = scene != nullptr ? popupopener::TakeLayer<CSellCardsPopup>() : nullptr;
    if (popup == nullptr)
        return CVexaLatentResult::FailedResult(-1);
    ms_showLResult.Init();
    if (!popup->Init(info))
    {
        ms_showLResult.SetErrorCode(-1);
        ms_showLResult.SetStatus(eLatentFailed);
        return &ms_showLResult;
    }
    scene->PushLayer(popup, false);
    return &ms_showLResult;
}

int CSellCardsPopup::CoinsPerCard(const CCardData* card)
{
    const CGameContentMgr* content = CGameContentMgr::GetInstance();
    const CPlayerDef* tuning = content != nullptr ? content->GetPlayerDef() : nullptr;
    const CCardDef* def = card != nullptr ? card->GetCardDef() : nullptr;
    return tuning != nullptr && def != nullptr ? tuning->GetCardPrize(def->GetCategory()) : 0;
}

CSellCardsPopup::~CSellCardsPopup()
{
    End();
}

bool CSellCardsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    const auto* record = dynamic_cast<const TPopupInitInfo*>(&info);
    m_card = record != nullptr ? record->card : nullptr;
    m_pSelling = nullptr;
    m_pCollecting = nullptr;
    if (m_title != nullptr)
        m_title->setString(popupopener::Localized("##IDS_SELL_PLAYER_HEADER##"));
    if (m_text != nullptr)
        m_text->setString(popupopener::Localized("##IDS_SELL_PLAYER_DESC##"));
    if (m_rewardTitle != nullptr)
        m_rewardTitle->setString(popupopener::Localized("##IDS_SELL_PLAYER_GET##"));
    if (m_accept != nullptr)
    {
        m_accept->Init(CNormalButton::SBTInitInfo(CCustomButton::TCustomButtonInitInfo(
            this, "##IDS_BT_SELL##", kengine::cccontrol_selector(&CSellCardsPopup::OnAccept))));
        m_accept->setEnabled(true);
    }
    if (m_previous != nullptr)
        m_previous->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CSellCardsPopup::OnLeftBtn)));
    if (m_next != nullptr)
        m_next->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CSellCardsPopup::OnRightBtn)));
    if (m_close != nullptr)
        m_close->Init(
            CCustomButton::TCustomButtonInitInfo(this, "", kengine::cccontrol_selector(&CSellCardsPopup::OnClose)));
    SetNumCards(1);
    return IsInitialised();
}

void CSellCardsPopup::End()
{
    if (!IsInitialised())
        return;
    // The sale's answers may not reach a popup that is going.
    ReleaseOwned();
    m_pSelling = nullptr;
    m_pCollecting = nullptr;
    // Taken off without its pop finishing (the scene ended): the caller hears of it all the same.
    if (ms_showLResult.IsPending())
    {
        ms_showLResult.SetErrorCode(-1);
        ms_showLResult.SetStatus(eLatentFailed);
    }
    m_card = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CSellCardsPopup::GetDisplayConfig() const
{
    return TDisplayConfig::Popup();
}

void CSellCardsPopup::OnPopFinished()
{
    if (ms_showLResult.IsPending())
        ms_showLResult.SetStatus(eLatentSucceeded);
}

void CSellCardsPopup::SetNumCards(int count)
{
    m_numCards = count;
    if (m_count != nullptr)
        m_count->setString(std::to_string(count));
    const int copies = m_card != nullptr ? m_card->GetCopyCounter() : 0;
    const bool less = count > 1;
    const bool more = count < copies - 1;
    if (m_previous != nullptr)
        m_previous->setEnabled(less);
    ShowArrow(m_previousSprite, m_previousSpritePressed, less);
    if (m_next != nullptr)
        m_next->setEnabled(more);
    ShowArrow(m_nextSprite, m_nextSpritePressed, more);
    if (m_reward != nullptr)
    {
        const long long coins = static_cast<long long>(count) * CoinsPerCard(m_card);
        // A reused row shows only the new amount.
        m_reward->End();
        InitComponent(m_reward, CCollectRewardSlot::TSlotInitInfo(
                                    static_cast<int>(std::clamp<long long>(coins, 0, INT_MAX)), kCoinsItem));
    }
}

void CSellCardsPopup::OnLeftBtn(kengine::Object*, unsigned int)
{
    if (m_numCards > 1)
        SetNumCards(m_numCards - 1);
}

void CSellCardsPopup::OnRightBtn(kengine::Object*, unsigned int)
{
    const int copies = m_card != nullptr ? m_card->GetCopyCounter() : 0;
    if (m_numCards < copies - 1)
        SetNumCards(m_numCards + 1);
}

void CSellCardsPopup::ShowError()
{
    CErrorPopup::TBPInitInfo error;
    error.text = popupopener::Localized("##IDS_ERROR_GARRAFAL##");
    CErrorPopup::CreateAndAddPopUp(error);
}

void CSellCardsPopup::OnAccept(kengine::Object*, unsigned int)
{
    if (m_pSelling != nullptr || m_pCollecting != nullptr)
        return;
    CGameCmdSellCards::TInitInfo info;
    info.cardDataId = m_card != nullptr ? m_card->GetDataID() : -1;
    info.number = m_numCards;
    std::unique_ptr<CGameCmdSellCards> trial(CGameCommand::CreateAndInit<CGameCmdSellCards>(info));
    CGameCmdMgr* commands = CGameCmdMgr::GetInstance();
    if (trial == nullptr || !trial->CanExecute() || commands == nullptr)
    {
        ShowError();
        return;
    }
    if (m_accept != nullptr)
        m_accept->setEnabled(false);
    CVexaLatentObject* result = commands->RunCommand<CGameCmdSellCards>(info);
    if (result->IsPending())
        m_pSelling = result;
    Await(result, this, &CSellCardsPopup::OnSellCardsCB);
}

void CSellCardsPopup::OnSellCardsCB(CVexaLatentObject* result)
{
    m_pSelling = nullptr;
    if (!result->IsSucceeded() || m_reward == nullptr)
    {
        if (!result->IsSucceeded())
            ShowError();
        else if (CGameScene* scene = popupopener::CurrentScene())
            scene->PopLayer(this);
        return;
    }
    CVexaLatentObject* collect = m_reward->Collect();
    if (collect->IsPending())
        m_pCollecting = collect;
    Await(collect, this, &CSellCardsPopup::OnCollectCB);
}

void CSellCardsPopup::OnCollectCB(CVexaLatentObject*)
{
    m_pCollecting = nullptr;
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

void CSellCardsPopup::OnClose(kengine::Object*, unsigned int)
{
    if (CGameScene* scene = popupopener::CurrentScene())
        scene->PopLayer(this);
}

kengine::Node* CSellCardsPopup::GetArrowSprite(bool next, bool pressed) const
{
    if (next)
        return pressed ? m_nextSpritePressed : m_nextSprite;
    return pressed ? m_previousSpritePressed : m_previousSprite;
}

kengine::SEL_ControlHandler CSellCardsPopup::onResolveCCBCCControlSelector(kengine::Object*, const char* name)
{
    if (Is(name, "onClose"))
        return kengine::cccontrol_selector(&CSellCardsPopup::OnClose);
    return nullptr;
}

const CBaseCCBLayer::TMemberTable* CSellCardsPopup::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("title", &CSellCardsPopup::m_title),
        Member("text", &CSellCardsPopup::m_text),
        Member("title2", &CSellCardsPopup::m_rewardTitle),
        Member("cartasNum", &CSellCardsPopup::m_count),
        Member("closeBtn", &CSellCardsPopup::m_close),
        Member("previousBtn", &CSellCardsPopup::m_previous),
        Member("laterBtn", &CSellCardsPopup::m_next),
        Member("previousBtnSprite", &CSellCardsPopup::m_previousSprite),
        Member("previousBtnSpritePressed", &CSellCardsPopup::m_previousSpritePressed),
        Member("laterBtnSprite", &CSellCardsPopup::m_nextSprite),
        Member("laterBtnSpritePressed", &CSellCardsPopup::m_nextSpritePressed),
        Member("aceptarBtn", &CSellCardsPopup::m_accept, eSub),
        Member("cobrarCCB", &CSellCardsPopup::m_reward, eSub),
    };
    return &kMembers;
}

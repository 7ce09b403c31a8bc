#include "view/screens/city/CityFooter.h"

#include "view/gui/CounterNotifier.h"
#include "view/gui/CustomButton.h"
#include "view/gui/GenericScrollList.h"
#include "view/gui/Labels.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/PopupOpener.h"
#include "view/gui/ScrollList.h"
#include "view/screens/cards/CardsFussion.h"
#include "view/screens/city/CityScene.h"
#include "view/screens/city/StadiumLayer.h"
#include "view/screens/social/MailScreens.h"

#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/MailMgrData.h"
#include "data/MainData.h"
#include "logic/GamePlayer.h"

#include "kengine/Director.h"

#include <string>

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
const CMailMgrData* MailboxOf()
{
    const CGameDataMgr* data = CGameDataMgr::GetInstance();
    const CMainData* main = data != nullptr ? data->GetMainData() : nullptr;
    return main != nullptr ? main->GetMailMgr() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- footer

CCityFooter::~CCityFooter()
{
    End();
}

bool CCityFooter::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    if (m_pages != nullptr)
    {
        m_pages->Init(CGenericScrollList::TGLInitInfo());
        for (int page = 0; page < kPages; ++page)
            m_pages->AddElement(CCityFooterSlot::TSlotInitInfo(page), false);
    }
    m_initialised = true;
    return IsInitialised();
}

void CCityFooter::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    if (m_pages != nullptr)
        m_pages->End();
    CBaseCCBLayer::End();
}

const CBaseCCBLayer::TMemberTable* CCityFooter::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("iconsList", &CCityFooter::m_pages),
    };
    return &kMembers;
}

// ---------------------------------------------------------------- page

CCityFooterSlot::~CCityFooterSlot()
{
    End();
}

bool CCityFooterSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBSlot::Init(info))
        return false;
    const auto* record = dynamic_cast<const TSlotInitInfo*>(&info);
    m_page = record != nullptr ? record->page : 0;
    // Every page reads the same layout: its name tells host scripts which one they tap.
    setName("footerPage" + std::to_string(m_page));
    m_cardAddedLink.Link(CGamePlayerData::ms_PlayerEvent.cardAdded, this, &CCityFooterSlot::OnCardEvent);
    m_cardChangedLink.Link(CGamePlayerData::ms_PlayerEvent.cardChanged, this, &CCityFooterSlot::OnCardEvent);
    m_newMails = 0;
    if (CSocialNotificationMgr* notifications = CSocialNotificationMgr::GetInstance())
        m_newMailLink.Link(notifications->m_events.eOnNewMail, this, &CCityFooterSlot::OnNewMailNotification);
    m_mailReadLink.Link(CMailMgrData::ms_events.mailRead, this, &CCityFooterSlot::OnMailEvent);
    m_mailDeletedLink.Link(CMailMgrData::ms_events.mailDeleted, this, &CCityFooterSlot::OnMailEvent);
    m_mailboxReadyLink.Link(CMailMgrData::ms_events.mailboxReady, this, &CCityFooterSlot::OnMailboxReady);
    return IsInitialised();
}

void CCityFooterSlot::End()
{
    if (!IsInitialised())
        return;
    m_cardAddedLink.Unlink();
    m_cardChangedLink.Unlink();
    for (TVexaEvent<CMailData>::TLink* link : {&m_mailReadLink, &m_mailDeletedLink})
        link->Unlink();
    m_newMailLink.Unlink();
    m_mailboxReadyLink.Unlink();
    if (m_fusionNotifier != nullptr)
        m_fusionNotifier->End();
    if (m_mailNotifier != nullptr)
        m_mailNotifier->End();
    CBaseCCBSlot::End();
}

void CCityFooterSlot::setContentSize(const kengine::Size& size)
{
    const float width = kengine::Director::getInstance()->getWinSize().width;
    CBaseCCBSlot::setContentSize(kengine::Size(width, size.height));
}

void CCityFooterSlot::OnAddedToScrollList(CScrollList* list)
{
    CBaseCCBSlot::OnAddedToScrollList(list);
    switch (m_page)
    {
    case 0:
        InitSet1();
        break;
    case 1:
        InitSet2();
        break;
    default:
        InitSet3();
        break;
    }
}

void CCityFooterSlot::ShowSet(int index)
{
    for (int i = 0; i < kSets; ++i)
        if (i != index)
            HideSet(i);
    if (m_sets[index] != nullptr)
        m_sets[index]->setVisible(true);
    if (m_dragger == nullptr)
        return;
    if (index < 2)
    {
        CCustomButton::TCustomButtonInitInfo slide(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnSlide));
        slide.scrollLayer = GetScrollList();
        m_dragger->Init(slide);
        m_dragger->setVisible(true);
    }
    else
        m_dragger->setVisible(false);
}

void CCityFooterSlot::HideSet(int index)
{
    kengine::Node* set = GetSet(index);
    if (set == nullptr)
        return;
    set->setVisible(false);
    for (kengine::Node* child : set->getChildren())
        child->setVisible(false);
}

// The shop, missions, events, play and bonus buttons belong to screens not built yet.
void CCityFooterSlot::InitSet1()
{
    ShowSet(0);
    if (m_stadiumLbl != nullptr)
        m_stadiumLbl->setString(popupopener::Localized("##IDS_GEN_LAB_STADIUM##"));
    if (m_stadiumBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnStadium));
        button.scrollLayer = GetScrollList();
        m_stadiumBtn->Init(button);
    }
}

// Of mail, album, ranking, association and fusion only mail and fusion are built.
void CCityFooterSlot::InitSet2()
{
    ShowSet(1);
    InitMail();
    InitFussion();
}

void CCityFooterSlot::InitMail()
{
    if (m_mailLbl != nullptr)
    {
        m_mailLbl->setString(popupopener::Localized("##IDS_GEN_MAIL##"));
        m_mailLbl->setVisible(true);
    }
    if (m_mailNotifier != nullptr)
        m_mailNotifier->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_mailBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnMail));
        button.scrollLayer = GetScrollList();
        m_mailBtn->Init(button);
        m_mailBtn->setVisible(true);
    }
    UpdateMailNotifier();
    // Only the mail button takes the glow away again.
    const CMailMgrData* mailbox = MailboxOf();
    if (m_mailGlow != nullptr)
        m_mailGlow->setVisible(mailbox != nullptr && mailbox->GetPendingMails() > 0);
}

void CCityFooterSlot::UpdateMailNotifier()
{
    if (m_page != 1 || m_mailNotifier == nullptr || !m_mailNotifier->IsInitialised())
        return;
    const CMailMgrData* mailbox = MailboxOf();
    m_mailNotifier->SetNotifier((mailbox != nullptr ? mailbox->GetPendingMails() : 0) + m_newMails);
}

void CCityFooterSlot::OnMail(kengine::Object*, unsigned int)
{
    CMailMainLayer::Open();
    m_newMails = 0;
    UpdateMailNotifier();
    if (m_mailGlow != nullptr)
        m_mailGlow->setVisible(false);
}

void CCityFooterSlot::OnNewMailNotification(CSocialNotificationMgr::TNotification*)
{
    ++m_newMails;
    UpdateMailNotifier();
}

void CCityFooterSlot::OnMailEvent(CMailData*)
{
    UpdateMailNotifier();
}

void CCityFooterSlot::OnMailboxReady(void*)
{
    UpdateMailNotifier();
}

// Settings, bulletin and achievements belong to screens not built yet.
void CCityFooterSlot::InitSet3()
{
    ShowSet(2);
}

void CCityFooterSlot::InitFussion()
{
    if (m_fusionLbl != nullptr)
    {
        m_fusionLbl->setString(popupopener::Localized("##IDS_GEN_FUSSION##"));
        m_fusionLbl->setVisible(true);
    }
    if (m_fusionNotifier != nullptr)
        m_fusionNotifier->Init(CCounterNotifier::SCNInitInfo(CCounterNotifier::eModeColour));
    if (m_fusionBtn != nullptr)
    {
        CCustomButton::TCustomButtonInitInfo button(this, "", kengine::cccontrol_selector(&CCityFooterSlot::OnFussion));
        button.scrollLayer = GetScrollList();
        m_fusionBtn->Init(button);
        m_fusionBtn->setVisible(true);
    }
    UpdateFussionNotifier();
}

void CCityFooterSlot::UpdateFussionNotifier()
{
    if (m_page != 1)
        return;
    const CGamePlayer* player = CGamePlayer::GetInstance();
    const int count = player != nullptr ? player->GetCardUpgradeNotifier() : 0;
    if (m_fusionNotifier != nullptr && m_fusionNotifier->IsInitialised())
        m_fusionNotifier->SetNotifier(count);
    if (m_fusionGlow != nullptr)
        m_fusionGlow->setVisible(count > 0);
}

void CCityFooterSlot::OnCardEvent(const CCardData*)
{
    UpdateFussionNotifier();
}

void CCityFooterSlot::OnSlide(kengine::Object*, unsigned int)
{
    CScrollList* list = GetScrollList();
    if (list == nullptr)
        return;
    if (list->GetCurrSlot() == this)
        list->GoToNextSlot();
    else
        list->GoToPreviousSlot();
}

void CCityFooterSlot::OnFussion(kengine::Object*, unsigned int)
{
    CGameScene* hub = OpeningScene();
    auto* screen = hub != nullptr ? popupopener::TakeLayer<CCardsFussionLayer>() : nullptr;
    if (screen == nullptr)
        return;
    CCardsFussionLayer::TCFLInitInfo info;
    info.fromCity = true;
    screen->Init(info);
    hub->PushLayer(screen, false);
}

void CCityFooterSlot::OnStadium(kengine::Object*, unsigned int)
{
    CStadiumLayer::Open();
}

bool CCityFooterSlot::onAssignCCBMemberVariable(kengine::Object*, const char* name, kengine::Node* node)
{
    static const char* const kSetNames[kSets] = {"set1", "set2", "set3"};
    for (int i = 0; i < kSets; ++i)
        if (Is(name, kSetNames[i]))
            return (m_sets[i] = node) != nullptr;
    if (Is(name, "draggerBar"))
        return Bind(m_dragger, node);
    if (Is(name, "fusionLbl"))
        return Bind(m_fusionLbl, node);
    if (Is(name, "estadio_btn"))
        return Bind(m_stadiumBtn, node);
    if (Is(name, "estadioLbl"))
        return Bind(m_stadiumLbl, node);
    if (Is(name, "fusion_btn"))
        return Bind(m_fusionBtn, node);
    if (Is(name, "fusionNotifier"))
        return BindSub(m_fusionNotifier, node);
    if (Is(name, "fusion_brillo"))
        return (m_fusionGlow = node) != nullptr;
    if (Is(name, "message_btn"))
        return Bind(m_mailBtn, node);
    if (Is(name, "mesagesLbl_v2"))
        return Bind(m_mailLbl, node);
    if (Is(name, "messageNotifier"))
        return BindSub(m_mailNotifier, node);
    if (Is(name, "message_brillo"))
        return (m_mailGlow = node) != nullptr;
    return false;
}

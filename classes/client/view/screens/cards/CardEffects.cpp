/*
 * Binds the layout nodes of two card effects, fills them and starts their timelines. They differ
 * in ownership: the buy effect is handed an existing view and only moves it and remembers it,
 * while the hire effect creates its own view and releases it on restart or End. Both set
 * m_initialised at the end of a successful Init, and End does nothing without it. Layout parts are
 * checked for null before use, so a layout lacking one still runs.
 */
#include "view/screens/cards/CardEffects.h"

#include "data/GamePlayerData.h"
#include "logic/GamePlayer.h"
#include "system/LocalizationMgr.h"
#include "system/Utils.h"
#include "view/gui/CustomNodes.h"
#include "view/gui/GenericLoader.h"
#include "view/gui/LayoutMembers.h"
#include "view/gui/LayoutNodes.h"
#include "view/screens/cards/CardFlowCard.h"
#include "view/screens/finish/ShieldNode.h"

#include "kengine/Label.h"

using layoutmembers::Bind;
using layoutmembers::BindSub;
using layoutmembers::Is;

namespace
{
// Position in this list is the index in m_particles, so names and array stay paired. The list must
// hold kNumParticles names, as a shorter one would leave null pointers at its end.
const char* const kParticleNames[CBuyCardEffect::kNumParticles] = {"partFondo", "partFondoGrande", "partRayo",
                                                                   "partIcons1", "partIcons2"};
const char* const kDefaultTimeline = "Default Timeline";

// Returns null when there is no player, so each caller has to check the result.
const CGamePlayerData* LocalPlayer()
{
    CGamePlayer* player = CGamePlayer::GetInstance();
    return player != nullptr ? player->GetPlayerData() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- bought card

CBuyCardEffect::~CBuyCardEffect() = default;

const CBaseCCBLayer::TMemberTable* CBuyCardEffect::GetMemberTable() const
{
    // The lambda runs once, on the first call, and every instance shares the table. It is needed
    // because the particle rows are added in a loop, one for each array index.
    static const TMemberTable kMembers = []
    {
        TMemberTable members = {
            Member("nodeCard", &CBuyCardEffect::m_nodeCard),
            Member("lineas", &CBuyCardEffect::m_lineas, eSub),
            Member("flashes", &CBuyCardEffect::m_flashes, eSub),
        };
        for (std::size_t i = 0; i < kNumParticles; ++i)
            members.push_back(Member(kParticleNames[i], &CBuyCardEffect::m_particles, i));
        return members;
    }();
    return &kMembers;
}

bool CBuyCardEffect::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_card = nullptr;
    for (CCustomParticleSystem* particles : m_particles)
        if (particles != nullptr)
            particles->Init();
    m_initialised = true;
    return true;
}

void CBuyCardEffect::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    // Only forgets the view. Releasing it here would take it from its owner.
    m_card = nullptr;
    CBaseCCBLayer::End();
}

CSceneLayer::TDisplayConfig CBuyCardEffect::GetDisplayConfig() const
{
    return TDisplayConfig::Overlay(1);
}

void CBuyCardEffect::RunAnimation(const char* name, kengine::Object* target, kengine::SEL_CallFunc callback)
{
    CBaseCCBLayer::RunAnimation(name, target, callback);
    // The two sub-layers get neither target nor callback, so the caller's callback goes with the
    // main timeline alone.
    if (m_lineas != nullptr)
        m_lineas->RunAnimation(kDefaultTimeline);
    if (m_flashes != nullptr)
        m_flashes->RunAnimation(kDefaultTimeline);
}

void CBuyCardEffect::SetCard(CCardFlowCard* view)
{
    // A null view clears the remembered card and moves nothing.
    m_card = view;
    if (view != nullptr && m_nodeCard != nullptr)
        Utils::moveNode(view, m_nodeCard, view->getZOrder(), false);
}

// ---------------------------------------------------------------- hired card

CHireCardEffect::~CHireCardEffect() = default;

const CBaseCCBLayer::TMemberTable* CHireCardEffect::GetMemberTable() const
{
    static const TMemberTable kMembers = {
        Member("nodeCard", &CHireCardEffect::m_nodeCard),
        Member("rectangulo", &CHireCardEffect::m_rectangulo),
        Member("tituloLbl", &CHireCardEffect::m_tituloLbl),
        Member("contratadoLbl", &CHireCardEffect::m_contratadoLbl),
        Member("equipoLbl", &CHireCardEffect::m_equipoLbl),
        Member("nodeEscudo", &CHireCardEffect::m_nodeEscudo),
        Member("flashesCCB", &CHireCardEffect::m_flashesCCB, eSub),
    };
    return &kMembers;
}

bool CHireCardEffect::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseCCBLayer::Init(info))
        return false;
    m_cardView = nullptr;
    if (m_flashesCCB != nullptr)
        m_flashesCCB->Init(CAnimableNode::TAnimInitInfo());
    m_initialised = true;
    return true;
}

void CHireCardEffect::ReleaseView()
{
    // The member is cleared before the release, so it never points at a view that has already been
    // let go.
    CCardFlowCard* view = m_cardView;
    m_cardView = nullptr;
    if (view != nullptr)
        view->ReleaseCCBLayer();
}

void CHireCardEffect::End()
{
    if (!m_initialised)
        return;
    m_initialised = false;
    ReleaseView();
    shieldnode::Clear(m_nodeEscudo);
    CBaseCCBLayer::End();
}

void CHireCardEffect::StartEffect(CCard* card, kengine::Object* target, kengine::SEL_CallFunc callback)
{
    // A second start shows only the new card and the current shield.
    ReleaseView();
    // Clearing is done even without player data. Replace below is skipped in that case, and the
    // previous shield would otherwise stay on screen.
    shieldnode::Clear(m_nodeEscudo);
    const CGamePlayerData* player = LocalPlayer();
    CCardFlowCard::TCFCInitInfo info;
    if (player != nullptr)
        info.ownerProfile = player->GetProfile();
    info.card = card;
    info.tilt = false;
    info.shine = false;
    m_cardView = CBaseCCBLayer::CreateAndInit<CCardFlowCard>(m_nodeCard, info);
    if (m_cardView != nullptr)
    {
        m_cardView->setAnchorPoint(kengine::Point(0.5f, 0.5f));
        m_cardView->SelectEffect(0.0f);
        // Falls back to the layer itself when the layout has no "nodeCard", so the view still gets
        // a parent.
        kengine::Node* holder = m_nodeCard != nullptr ? m_nodeCard : this;
        // Covers three cases: a view already under the holder is left alone, one under another
        // parent is moved, and one without a parent is added. Adding a node that already has a
        // parent is not allowed.
        if (m_cardView->getParent() != holder)
        {
            if (m_cardView->getParent() != nullptr)
                Utils::moveNode(m_cardView, holder, m_cardView->getZOrder(), false);
            else
                holder->addChild(m_cardView);
        }
    }
    if (m_tituloLbl != nullptr)
        m_tituloLbl->setString(Localized("##IDS_MERCADO_HIRE_TITLE##"));
    if (m_contratadoLbl != nullptr)
        m_contratadoLbl->setString(Localized("##IDS_MERCADO_HIRED##"));
    if (m_equipoLbl != nullptr)
        m_equipoLbl->setString(player != nullptr ? player->GetProfile().teamName : "");
    if (player != nullptr)
        shieldnode::Replace(m_nodeEscudo, player->GetProfile());
    // Started last, so the texts, card and shield are in place before the first frame. It also
    // runs when no view could be created, so the callback is still passed on.
    RunAnimation("anim", target, callback);
}

// Two layers that stage a card's arrival: CBuyCardEffect ("cardCompra") carries a card view just
// bought and plays its particles and flashes around it; CHireCardEffect ("cardFichar") shows a
// card just hired with the club's name and shield.
#pragma once

#include "view/gui/BaseCCBLayer.h"

namespace kengine
{
class LabelTTF;
}
class CAnimableNode;
class CCard;
class CCardFlowCard;
class CCustomParticleSystem;

class CBuyCardEffect : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardCompra";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardCompra.ccbi";
    static constexpr int kNumParticles = 5;

    class TTInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CBuyCardEffect() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    // Runs the layer's timeline and restarts the "Default Timeline" of "lineas" and "flashes".
    void RunAnimation(const char* name, kengine::Object* target = nullptr,
                      kengine::SEL_CallFunc callback = nullptr) override;
    const TMemberTable* GetMemberTable() const override;

    // Moves the view (not owned) into "nodeCard", keeping its z-order.
    void SetCard(CCardFlowCard* view);
    CCardFlowCard* GetCard() const { return m_card; }
    kengine::Node* GetCardNode() const { return m_nodeCard; }
    CBaseCCBLayer* GetLineas() const { return m_lineas; }
    CBaseCCBLayer* GetFlashes() const { return m_flashes; }

private:
    kengine::Node* m_nodeCard = nullptr;
    CCustomParticleSystem* m_particles[kNumParticles] = {};
    CBaseCCBLayer* m_lineas = nullptr;
    CBaseCCBLayer* m_flashes = nullptr;
    CCardFlowCard* m_card = nullptr;
    bool m_initialised = false;
};

class CHireCardEffect : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "cardFichar";
    static constexpr const char* kCCBFile = "common/resources/layout/components/cardComps/cardFichar.ccbi";

    class TFxInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    ~CHireCardEffect() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    // Shows the card (a view of its own) with the local club's name and shield and runs "anim",
    // calling the target's callback at its end.
    void StartEffect(CCard* card, kengine::Object* target, kengine::SEL_CallFunc callback);
    CCardFlowCard* GetCardView() const { return m_cardView; }
    kengine::Node* GetShieldHolder() const { return m_nodeEscudo; }
    kengine::LabelTTF* GetTitle() const { return m_tituloLbl; }
    kengine::LabelTTF* GetHired() const { return m_contratadoLbl; }
    kengine::LabelTTF* GetClub() const { return m_equipoLbl; }

private:
    void ReleaseView();

    kengine::Node* m_nodeCard = nullptr;
    kengine::Node* m_rectangulo = nullptr;
    kengine::LabelTTF* m_tituloLbl = nullptr;
    kengine::LabelTTF* m_contratadoLbl = nullptr;
    kengine::LabelTTF* m_equipoLbl = nullptr;
    kengine::Node* m_nodeEscudo = nullptr;
    CAnimableNode* m_flashesCCB = nullptr;
    CCardFlowCard* m_cardView = nullptr;
    bool m_initialised = false;
};

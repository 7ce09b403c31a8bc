// The stadium menu ("stadium"), the play tab of a stadium's building screen: the competitions
// played in the stadium, the challenge entry ("desafioSlot"), the duel entry ("duelosSlot") and
// the league entry ("ligaSlot").
#pragma once

#include "view/gui/BaseCCBLayer.h"

class CGenericScrollList;

class CStadiumLayer : public CBaseCCBLayer
{
public:
    static constexpr const char* kCCBClassName = "stadium";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/estadioMain.ccbi";

    class TSLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    // The building screen of the city's first stadium on its play tab; its menu, or null (the
    // screen's own notice shown) without a stadium.
    static CStadiumLayer* Open();

    ~CStadiumLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CGenericScrollList* GetList() const { return m_list; }

private:
    kengine::Node* m_title = nullptr;
    CGenericScrollList* m_list = nullptr;
    bool m_initialised = false;
};

// The stadium screen ("stadiumLayer"): the list of the competitions played in the stadium: the
// challenge entry ("desafioSlot"), the duel entry ("duelosSlot") and the league entry
// ("ligaSlot"). The city footer's stadium button opens it.
#pragma once

#include "view/gui/BaseCCBLayer.h"
#include "view/screens/city/HeaderCompMain.h"

class CGenericScrollList;
class CHeaderCompBack;

class CStadiumLayer : public CBaseCCBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr const char* kCCBClassName = "stadiumLayer";
    static constexpr const char* kCCBFile = "common/resources/layout/building/stadium/estadio.ccbi";

    class TSLInitInfo : public CBaseCCBLayer::TCCBInitInfo
    {
    };

    // Takes the screen from its cache (or reads it), initialises it and pushes it on the city
    // scene; null when there is no scene or layer.
    static CStadiumLayer* Open();

    ~CStadiumLayer() override;

    bool Init(const CSceneLayer::TInitInfo& info) override;
    void End() override;
    TDisplayConfig GetDisplayConfig() const override;
    CHeaderCompMain::THeaderDisplayInfo GetHeaderDisplayConfig() override;
    const char* GetCCBDebugInfo() const override { return kCCBFile; }
    const TMemberTable* GetMemberTable() const override;

    CGenericScrollList* GetList() const { return m_list; }

private:
    CGenericScrollList* m_list = nullptr;
    CHeaderCompBack* m_header = nullptr;
    bool m_initialised = false;
};

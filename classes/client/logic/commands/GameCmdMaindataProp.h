// A named property of the main data, for popups that remember they were shown.
#pragma once

#include "logic/GameCommand.h"

#include <string>

class CGameCmdChangeMaindataProp : public CGameCommand
{
public:
    enum EKind
    {
        eKindBool = 0,
        eKindInt = 1,
        eKindText = 2,
    };
    struct TInitInfo : CGameCommand::TInitInfoBase
    {
        int kind = eKindBool;
        std::string key;
        bool boolValue = false;
        int intValue = 0;
        std::string textValue;
    };

    bool Init(const TInitInfoBase& info) override;
    // Needs the main data and a key.
    bool CanExecute() const override;
    // Text properties are not stored: logged and left alone.
    void DoExecute() override;

private:
    TInitInfo m_info;
};

// Quest records of the quest book. Only what the object factory and the saves need so far: each
// kind answers its object type and keeps its base record.
#pragma once

#include "data/GameObjectData.h"

class CQuestData : public CGameObjectData
{
public:
    // One happening carried to the quests of one kind; the kinds derive their own records.
    struct SUpdateInfo
    {
        virtual ~SUpdateInfo() = default;
    };

    ~CQuestData() override { End(); }
};

class CTaskQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 110; }
};

class CItemsQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 111; }
};

class CMatchQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 112; }
};

class CCardQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 113; }
};

class CAcelTimeQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 114; }
};

class CCompetitionQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 115; }
};

class CStarsQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 116; }
};

class CTechQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 117; }
};

class CTrophyQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 118; }
};

class CVisitScreenQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 119; }
};

class CLineUpQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 120; }
};

class CChangeStrategyQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 121; }
};

class CChangeProfileQuestData : public CQuestData
{
public:
    int GetStorableObjType() const override { return 122; }
};

class CPlayerLoanQuestData : public CQuestData
{
public:
    enum EKind
    {
        eKindHire = 0,
        eKindLoan = 1,
    };
    // A card hired or lent, of a category.
    struct TQuestUpdateInfo : public CQuestData::SUpdateInfo
    {
        TQuestUpdateInfo(int kind, int category) : kind(kind), category(category) {}
        int kind = eKindHire;
        int category = 0;
    };

    int GetStorableObjType() const override { return 123; }
};

/*
 * Maps an object type number to a new, empty object of the matching class, which the caller then
 * owns.
 */
#include "data/GameDataMgr.h"
#include "data/GameWorldData.h"
#include "data/QuestData.h"
#include "data/TaskKinds.h"

// Objects are only constructed: the caller loads them from their snapshot element.
IStorableObject* CGameDataMgr::InstanceStorableObj(int type)
{
    switch (type)
    {
    case 100:
        return new CGameWorldData();
    case 101:
    // The six task types share one branch; CTaskData picks the class from the number.
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
        return CTaskData::NewOfObjectType(type);
    case 107:
        return new CTaskData::TStartInfo();
    case 108:
        return new CTrainingTaskData::TTTDStartInfo();
    case 109:
        return new CPromoteTaskData::SPTStartInfo();
    case 110:
        return new CTaskQuestData();
    case 111:
        return new CItemsQuestData();
    case 112:
        return new CMatchQuestData();
    case 113:
        return new CCardQuestData();
    case 114:
        return new CAcelTimeQuestData();
    case 115:
        return new CCompetitionQuestData();
    case 116:
        // Saved records carry these numbers: FixMainData_19 writes 116 into "OBJTYPE" for star
        // quests and FixMainData_20 writes 112 for match quests, so renumbering a case would break
        // both.
        return new CStarsQuestData();
    case 117:
        return new CTechQuestData();
    case 118:
        return new CTrophyQuestData();
    case 119:
        return new CVisitScreenQuestData();
    case 120:
        return new CLineUpQuestData();
    case 121:
        return new CChangeStrategyQuestData();
    case 122:
        return new CChangeProfileQuestData();
    case 123:
        return new CPlayerLoanQuestData();
    default:
        // An unknown number is not an error here; the caller must handle the null.
        return nullptr;
    }
}

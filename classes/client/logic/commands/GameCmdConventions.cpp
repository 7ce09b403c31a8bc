#include "logic/commands/GameCmdConventions.h"

#include "server/QueryBuilder.h"
#include "server/VexaStorageMgr.h"

namespace GameCmd
{
std::string PushTextId(const std::string& stem, int language)
{
    const char* suffix = language == 1 ? "_ES##" : language == 3 ? "_DE##" : "_EN##";
    return stem + suffix;
}

TVexaLatentResult<std::string>* FindEntities(CVexaStorageMgr& storage, const std::string& type,
                                             VexaServer::TQueryBuilder query)
{
    return storage.FindEntities(type, query.GetText(), -1, -1, "", "ASC");
}
} // namespace GameCmd

/*
 * Builds the JSON form shared by the metric records: the constructor stamps type, user and time,
 * and EncodeToMemento writes them and lets the record's SaveToMemento override fill the two data
 * objects before printing.
 */
#include "system/MetricsData.h"

#include "server/VexaServer.h"

#include <cjson/cJSON.h>

namespace Metrics
{
SMetricData::SMetricData(const std::string& typeName) : m_strType(typeName)
{
    if (VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance())
    {
        m_nTimestamp = server->GetCurrentTimestamp();
        m_strUserId = server->GetLoggedUserInfo().m_strId;
    }
}

void SMetricData::SaveToMemento(CDataSnapshot::CObjectItemHandler&, CDataSnapshot::CObjectItemHandler&) const
{
}

void SMetricData::EncodeToMemento(std::string& out) const
{
    cJSON* root = cJSON_CreateObject();
    cJSON_AddStringToObject(root, "type", m_strType.c_str());
    cJSON_AddStringToObject(root, "userId", m_strUserId.c_str());
    cJSON_AddNumberToObject(root, "timestamp", static_cast<double>(m_nTimestamp));
    cJSON* custom = cJSON_AddObjectToObject(root, "custom");
    VexaServer::CVexaServer* server = VexaServer::CVexaServer::GetInstance();
    cJSON* header = server != nullptr ? server->GetMetricsHeader() : nullptr;
    // Adding the header hands it to root, so the final cJSON_Delete frees it too; an empty object
    // stands in when there is no server or header, which keeps the key present.
    cJSON_AddItemToObject(custom, "header", header != nullptr ? header : cJSON_CreateObject());
    cJSON* standard = cJSON_AddObjectToObject(custom, "standard_data");
    cJSON* customData = cJSON_AddObjectToObject(custom, "custom_data");
    CDataSnapshot::CObjectItemHandler standardHandler(nullptr, standard, nullptr, false);
    CDataSnapshot::CObjectItemHandler customHandler(nullptr, customData, nullptr, false);
    SaveToMemento(standardHandler, customHandler);
    char* text = cJSON_PrintUnformatted(root);
    out = text != nullptr ? text : "";
    // The printed text is a separate allocation from the tree, so each is released by itself.
    cJSON_free(text);
    cJSON_Delete(root);
}
} // namespace Metrics

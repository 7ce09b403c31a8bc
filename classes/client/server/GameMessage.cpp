/*
 * Converts a message to and from its server record; the virtual body operations fill or read the
 * JSON, so a derived kind reuses both conversions unchanged.
 */
#include "server/GameMessage.h"

#include "server/UserInfo.h"

#include <cjson/cJSON.h>

bool CGameMessage::SaveBodyParams(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!cJSON_IsObject(handler.GetNode()))
        return false;
    handler.SaveProperty("msgType", GetMsgType());
    handler.SaveProperty("gameVer", 0);
    return true;
}

bool CGameMessage::LoadBodyParams(const CDataSnapshot::CObjectItemHandler&)
{
    return true;
}

void CGameMessage::SaveToMsgData(VexaServer::SMessageData& msg) const
{
    msg.m_nFrom = m_nSender;
    msg.m_nTo = m_nReceiver;
    msg.m_nIndex = m_nIndex;
    msg.m_nExpires = 0;
    CDataSnapshot::CObjectItemHandler body(nullptr, cJSON_CreateObject(), nullptr, true);
    SaveBodyParams(body);
    // cJSON allocates the text, so it goes back through cJSON_free; a failed print leaves an empty
    // body.
    char* text = cJSON_PrintUnformatted(body.GetNode());
    msg.m_strBody = text != nullptr ? text : "";
    cJSON_free(text);
}

bool CGameMessage::LoadFromMsgData(const VexaServer::SMessageData& msg)
{
    m_nSender = msg.m_nFrom;
    m_nReceiver = msg.m_nTo;
    m_nIndex = msg.m_nIndex;
    cJSON* tree = cJSON_ParseWithLength(msg.m_strBody.data(), msg.m_strBody.size());
    // A list or a bare value is dropped like unreadable text, so LoadBodyParams has either an
    // object or no tree to deal with.
    if (tree != nullptr && !cJSON_IsObject(tree))
    {
        cJSON_Delete(tree);
        tree = nullptr;
    }
    const CDataSnapshot::CObjectItemHandler body(nullptr, tree, nullptr, true);
    return LoadBodyParams(body);
}

CGameMessage* CGameMessage::InstanceFromData(const VexaServer::SMessageData& msg)
{
    CGameMessage* message = new CGameMessage();
    message->LoadFromMsgData(msg);
    return message;
}

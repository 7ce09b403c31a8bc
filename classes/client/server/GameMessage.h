// The game's side of a server message: a typed record whose JSON body is written into a
// VexaServer::SMessageData and read back from one. The base writes {"msgType":..,"gameVer":0};
// a message kind overrides the category, the type and the two body operations and adds its own
// members next to those two.
#pragma once

#include "server/DataSnapshot.h"

namespace VexaServer
{
struct SMessageData;
}

class CGameMessage
{
public:
    CGameMessage() = default;
    virtual ~CGameMessage() = default;

    virtual int GetMsgCategory() const { return -1; }
    virtual int GetMsgType() const { return -1; }
    // Hooks called after sending and after receiving.
    virtual void OnSended() {}
    virtual void OnReceived() {}
    virtual void MarkToDelete() { m_bMarkedToDelete = true; }
    // Writes "msgType" and "gameVer"; false when the handler holds no JSON object.
    virtual bool SaveBodyParams(CDataSnapshot::CObjectItemHandler& handler) const;
    // The base has no body members. A body that is not a JSON object arrives as an empty handler.
    virtual bool LoadBodyParams(const CDataSnapshot::CObjectItemHandler& handler);

    // Sender, receiver and index into the message, expiry 0, the body as unformatted JSON.
    void SaveToMsgData(VexaServer::SMessageData& msg) const;
    // Sender, receiver and index from the message, then the parsed body; what LoadBodyParams says.
    bool LoadFromMsgData(const VexaServer::SMessageData& msg);
    // A new message loaded from the server message; the caller owns it.
    static CGameMessage* InstanceFromData(const VexaServer::SMessageData& msg);

    int GetIndex() const { return m_nIndex; }
    int GetSender() const { return m_nSender; }
    int GetReceiver() const { return m_nReceiver; }
    void SetIndex(int index) { m_nIndex = index; }
    void SetSender(int sender) { m_nSender = sender; }
    void SetReceiver(int receiver) { m_nReceiver = receiver; }
    bool IsMarkedToDelete() const { return m_bMarkedToDelete; }

protected:
    int m_nIndex = -1;
    int m_nSender = -1;
    int m_nReceiver = -1;
    bool m_bMarkedToDelete = false; // not sent
};

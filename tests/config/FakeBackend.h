// A local backend whose entities, counts and files the test sets, and which records what it
// was asked. Like the local emulated backend, it answers inside each request.
#pragma once

#include "server/VexaServerDummy.h"
#include "server/VexaStorageMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FakeBackend : public VexaServer::CVexaServerDummy
{
public:
    struct SFile
    {
        bool ok;
        std::string text;
    };

    FakeBackend()
    {
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        Init(config);
        RegisterEntityType("serversConfig", false, true);
        RegisterEntityType("mainData", false, false);
    }
    ~FakeBackend() override { End(); }

    // Runs the client's frames until nothing is pending.
    void Pump()
    {
        for (int i = 0; i < 50 && HasPendingOperations(); ++i)
            Update();
    }

    std::map<std::string, std::string> m_entities; // "type/id" → JSON text
    std::map<std::string, SFile> m_files;
    std::vector<std::string> m_fileRequests;
    std::vector<std::string> m_countQueries;
    std::vector<std::string> m_saves; // bodies
    int m_countAnswer = 0;
    int m_countError = 0; // not 0: the count fails with this code
    bool m_failSaves = false;

protected:
    void _DoGetEntity(TOpId op, bool, const std::string& type, const std::string& id) override
    {
        auto it = m_entities.find(type + "/" + id);
        if (it == m_entities.end())
            _OnGetEntityCB(op, false, std::string(), 404);
        else
            _OnGetEntityCB(op, true, it->second, 200);
    }
    void _DoChangeEntity(TOpId op, bool, const std::string& type, const std::string& id,
                         const std::string& body) override
    {
        m_saves.push_back(body);
        if (m_failSaves)
        {
            _OnChangeEntityCB(op, false, std::string(), 500);
            return;
        }
        m_entities[type + "/" + id] = body;
        _OnChangeEntityCB(op, true, body, 200);
    }
    void _DoCountEntities(TOpId op, bool, const std::string&, const std::string& query) override
    {
        m_countQueries.push_back(query);
        if (m_countError != 0)
            _OnCountEntitiesCB(op, false, std::string(), m_countError);
        else
            _OnCountEntitiesCB(op, true, "{\"count\":" + std::to_string(m_countAnswer) + "}", 200);
    }
    void _DoGetFile(TOpId op, const std::string& path) override
    {
        m_fileRequests.push_back(path);
        auto it = m_files.find(path);
        if (it == m_files.end() || !it->second.ok)
            _OnGetFileCB(op, false, std::string(), 404);
        else
            _OnGetFileCB(op, true, it->second.text, 200);
    }
};

// A storage manager over a fake backend, and the device clock the backend reads.
class FakeServerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ms_now = 1000000;
        VexaServer::CVexaServer::SetClock([] { return ms_now; });
        CVexaStorageMgr::TInitInfoBase info;
        ASSERT_TRUE(m_storage.Init(info));
        m_storage.SetServer(&m_backend);
    }
    void TearDown() override
    {
        m_storage.End();
        VexaServer::CVexaServer::SetClock(nullptr);
    }

    inline static int64_t ms_now = 0;
    FakeBackend m_backend;
    CVexaStorageMgr m_storage;
};

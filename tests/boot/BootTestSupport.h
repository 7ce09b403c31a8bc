// The boot tests' fixture: a JVM, no Java preferences, the sample assets as resource root and a
// fresh data dir of the suite's own as writable path; the system manager shut down and the
// engine's director and paths put back afterwards.
#pragma once

#include "kengine/Director.h"
#include "kengine/FileUtils.h"
#include "support/JvmSupport.h"
#include "system/BackendSetting.h"
#include "system/BootFailure.h"
#include "system/SystemMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

class BootTest : public testsupport::JvmTest
{
protected:
    // dataDirName: the writable dir under the JVM's data dir.
    explicit BootTest(std::string dataDirName) : m_dataDirName(std::move(dataDirName)) {}

    void SetUp() override
    {
        JvmTest::SetUp();
        testsupport::JavaPreferences::Clear();
        kengine::FileUtils* files = kengine::FileUtils::getInstance();
        m_oldRoot = files->getResourceRoot();
        m_oldWritable = files->getWritablePath();
        m_dataDir = testsupport::Jvm::DataDir() + "/" + m_dataDirName + "/";
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        files->setResourceRoot(KESTROVA_ASSETS_DIR);
        files->setWritablePath(m_dataDir);
        // The host's default: the local emulated backend.
        CBackendSetting::SChoice local;
        local.serverType = CBackendSetting::kLocalServerType;
        CBackendSetting::Set(local);
        CBootFailure::Clear();
    }
    void TearDown() override
    {
        CSystemMgr::Shutdown();
        kengine::Director::getInstance()->reset();
        kengine::FileUtils* files = kengine::FileUtils::getInstance();
        files->setResourceRoot(m_oldRoot);
        files->setWritablePath(m_oldWritable);
        testsupport::JavaPreferences::Clear();
        CBackendSetting::Reset();
        CBootFailure::Clear();
        JvmTest::TearDown();
    }

    std::string m_dataDirName;
    std::string m_oldRoot;
    std::string m_oldWritable;
    std::string m_dataDir;
};

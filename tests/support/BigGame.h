// A generated big game for the load tests and the load benchmark: the sample design tables
// (assets/) with the card and item tables grown `scale` times, and a new game of the sample
// player given every card, a stock of every locker item, `scale` times the sample building tasks
// and `scale` hundred blocked players, named flags and named numbers, so that its saved main data
// grows with `scale`. Its world: the local emulated backend with a logged-in
// device user, the data manager and the content manager over those tables.
#pragma once

#include "data/CityData.h"
#include "data/DataServices.h"
#include "data/GameDataMgr.h"
#include "data/GamePlayerData.h"
#include "data/GameWorldData.h"
#include "data/MainData.h"
#include "data/QuestMgrData.h"
#include "logic/GameRandomizer.h"
#include "server/DataSnapshot.h"
#include "server/VexaServerDummy.h"
#include "server/VexaStorageMgr.h"
#include "support/ContentTables.h"
#include "support/MemoryUserDefaults.h"
#include "support/TablesContent.h"
#include "system/GlobalConfig.h"
#include "system/core/VexaLatentResult.h"

#include <cjson/cJSON.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace testsupport
{
// Ids of the generated definitions, far from those of the sample tables.
constexpr int kBigGameCardIds = 300000;
constexpr int kBigGameItemIds = 400000;
constexpr int kBigGameTaskIds = 500000;
// The sample item every generated locker item is a copy of (a category-2 locker item).
constexpr int kBigGameItemModel = 132;
// Generated locker items per scale step.
constexpr int kBigGameItemsPerStep = 24;
// Blocked players, named flags and named numbers of the main data per scale step.
constexpr int kBigGameListPerStep = 100;

// The table's definitions and `copies` copies of the model ones (those `isModel` takes), each
// with an id counted from firstId and a label of its own.
template <class IsModel>
inline std::string GrowTable(const std::string& text, int copies, int firstId, IsModel isModel)
{
    cJSON* table = cJSON_Parse(text.c_str());
    if (!cJSON_IsArray(table))
    {
        cJSON_Delete(table);
        return text;
    }
    cJSON* models = cJSON_Duplicate(table, 1);
    int next = firstId;
    for (int copy = 0; copy < copies; ++copy)
    {
        const cJSON* model = nullptr;
        cJSON_ArrayForEach(model, models)
        {
            if (!isModel(model))
                continue;
            cJSON* def = cJSON_Duplicate(model, 1);
            cJSON_ReplaceItemInObject(def, "ID", cJSON_CreateNumber(next));
            cJSON_ReplaceItemInObject(def, "label", cJSON_CreateString(("generated_" + std::to_string(next)).c_str()));
            cJSON_AddItemToArray(table, def);
            ++next;
        }
    }
    cJSON_Delete(models);
    char* printed = cJSON_PrintUnformatted(table);
    std::string out = printed != nullptr ? printed : text;
    cJSON_free(printed);
    cJSON_Delete(table);
    return out;
}

// The sample design tables, by file name, with the cards grown to `scale` times the sample's and
// kBigGameItemsPerStep generated locker items per step.
inline std::map<std::string, std::string> BigGameTables(int scale)
{
    std::map<std::string, std::string> tables;
    for (const char* file : kContentTables)
    {
        std::ifstream in(std::string(KESTROVA_SOURCE_DIR) + "/assets/common/content/design/" + file);
        if (!in)
            continue;
        std::stringstream text;
        text << in.rdbuf();
        tables[file] = text.str();
    }
    const auto every = [](const cJSON*) { return true; };
    const auto number = [](const cJSON* def, const char* key) {
        const cJSON* value = cJSON_GetObjectItem(def, key);
        return cJSON_IsNumber(value) ? value->valueint : -1;
    };
    tables["CardDefs.json"] = GrowTable(tables["CardDefs.json"], scale - 1, kBigGameCardIds, every);
    tables["ItemDefs.json"] = GrowTable(tables["ItemDefs.json"], kBigGameItemsPerStep * scale, kBigGameItemIds,
                                        [&](const cJSON* def) { return number(def, "ID") == kBigGameItemModel; });
    // A building's own tasks (not its upgrade, one a building): every building holds them all.
    tables["TaskDefs.json"] = GrowTable(tables["TaskDefs.json"], scale - 1, kBigGameTaskIds, [&](const cJSON* def) {
        return number(def, "type") != 0 && number(def, "buildingID") > 0;
    });
    return tables;
}

class CBigGame
{
public:
    explicit CBigGame(int scale) : m_content(BigGameTables(scale)), m_scale(scale)
    {
        VexaServer::CVexaServer::SetClock([] { return int64_t(1700000000); });
        CGlobalConfig::GetInstance()->GetAppConfig().m_gameSettings.m_universeFussion = false;
        VexaServer::SServerConfig config;
        config.m_nType = 3;
        m_ok = m_server.Init(config);
        m_server.SetUserDefaults(&m_defaults);
        CDataServices::SetServer(&m_server);
        m_ok = m_ok && Settle(m_server.CreateUser({"internal", "device-big", "pw"})) &&
               Settle(m_server.Login({"internal", "device-big", ""}));
        m_user = m_server.GetLoggedUserInfo().m_strId;
        m_ok = m_ok && !m_user.empty() && m_mgr.Init(CGameDataMgr::TInitInfo());
        m_randomizer.GetGenerator().SetState(7);
        m_ok = m_ok && _Grow();
        m_text = m_ok ? Save() : "";
    }
    ~CBigGame()
    {
        m_mgr.SetMainData(nullptr);
        m_mgr.End();
        CGamePlayerData::ms_PlayerEvent.Clear();
        CDataServices::Reset();
        VexaServer::CVexaServer::SetClock(nullptr);
    }
    CBigGame(const CBigGame&) = delete;
    CBigGame& operator=(const CBigGame&) = delete;

    // False when the world or the game could not be made.
    bool Ok() const { return m_ok; }
    // The grown game's main data as the local save writes it.
    const std::string& Text() const { return m_text; }
    int Scale() const { return m_scale; }
    CGameDataMgr& Manager() { return m_mgr; }
    CGameContentMgr& Content() { return m_content.Get(); }

    // The data manager's local load: the text into a new main data the manager holds.
    bool Load(const std::string& text)
    {
        CMainData* main = new CMainData();
        m_mgr.SetMainData(main);
        m_mgr.SetLoadOwner(m_user);
        return CVexaStorageMgr::LoadObjectFromText(*main, m_user, text) && main->GetWorldData() != nullptr;
    }

    // The data manager's local save of the main data it holds: its record, printed.
    std::string Save()
    {
        const CMainData* main = m_mgr.GetMainData();
        CDataSnapshot snapshot;
        if (main == nullptr || !snapshot.SaveKeyObject(*main))
            return "";
        const CDataSnapshot::SDataRecord* record = snapshot.GetStorageItem(main->GetStorageKey());
        char* printed = record != nullptr ? cJSON_PrintUnformatted(record->GetNode()) : nullptr;
        std::string out = printed != nullptr ? printed : "";
        cJSON_free(printed);
        return out;
    }

private:
    // The result may be deleted by its issuer once it fired: watched through a delegate.
    bool Settle(CVexaLatentObject* result)
    {
        struct SWatch
        {
            bool fired = false;
            bool succeeded = false;
            void OnReady(CVexaLatentObject* o)
            {
                fired = true;
                succeeded = o->IsSucceeded();
            }
        } watch;
        result->AddOnReadyDelegate(&watch, &SWatch::OnReady);
        for (int i = 0; i < 400 && !watch.fired; ++i)
            m_server.Update();
        if (!watch.fired)
            result->RemoveOnReadyDelegatesOf(&watch);
        return watch.succeeded;
    }

    // A new game of the sample player with every card and a stock of every generated item.
    bool _Grow()
    {
        CMainData* main = new CMainData();
        m_mgr.SetMainData(main);
        CMainData::TMainDataInitInfo info;
        info.universe = "international03";
        if (!main->Init(info) || m_mgr.GetGameWorldData() == nullptr)
            return false;
        CGamePlayerData* player = m_mgr.GetGameWorldData()->GetPlayerData();
        if (player == nullptr)
            return false;
        const int cards = 24 * m_scale;
        for (int i = 0; i < cards; ++i)
        {
            const int id = i < 24 ? 3001 + i : kBigGameCardIds + i - 24;
            if (player->GetCard(id) == nullptr && player->AddCard(id, false) == nullptr)
                return false;
        }
        for (int i = 0; i < kBigGameItemsPerStep * m_scale; ++i)
            player->AddItems(kBigGameItemIds + i, 1 + i % 7, -1, "");
        // One building of each sample definition with tasks of its own, on the free plots.
        CCityData* city = m_mgr.GetGameWorldData()->GetCityData();
        if (city == nullptr)
            return false;
        for (int def = 1002; def <= 1008; ++def)
            if (city->AddNewBuilding(CCityData::kFirstBuildingPlot + def - 1001, def, false) == nullptr)
                return false;
        // The main data's own lists: blocked players and named flags and numbers.
        for (int i = 0; i < kBigGameListPerStep * m_scale; ++i)
        {
            const std::string n = std::to_string(i);
            main->BlockUser("u-" + n, "Jugador de prueba " + n);
            main->SetPropBool("flag_" + n, i % 2 == 0);
            main->SetPropInt("counter_" + n, i * 37);
        }
        // The quests count what was given, as the game's re-check after a load would.
        if (CQuestMgrData* quests = city->GetQuestMgrData())
            quests->CheckOnLoad();
        return true;
    }

    CMemoryUserDefaults m_defaults;
    VexaServer::CVexaServerDummy m_server;
    TablesContent m_content;
    CGameDataMgr m_mgr;
    CGameRandomizer m_randomizer;
    std::string m_user;
    std::string m_text;
    int m_scale;
    bool m_ok = false;
};
} // namespace testsupport

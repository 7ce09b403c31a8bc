// Loads of other players' records grouped in entity batches of the server client's size, one
// batch after another. The objects stay the caller's; a load still out when the loader goes
// away is forgotten by the storage manager, so the caller may delete its objects at once.
#pragma once

#include "system/core/VexaLatentResult.h"

#include <string>
#include <vector>

class CGameObjectData;

class CEntityBatchLoads
{
public:
    struct SLoad
    {
        std::string type;
        std::string owner;
        std::string id;
        CGameObjectData* object = nullptr;
        // Set once its own answer came and the record loaded into the object.
        bool loaded = false;
        CVexaLatentObject* pending = nullptr;
    };

    CEntityBatchLoads() = default;
    ~CEntityBatchLoads();
    CEntityBatchLoads(const CEntityBatchLoads&) = delete;
    CEntityBatchLoads& operator=(const CEntityBatchLoads&) = delete;

    // Succeeds once every batch was committed (each load's outcome in its "loaded"); fails with
    // the code of the first batch that failed, or -1 without a server client or data manager.
    // An empty list succeeds at once. The shared failed result while a run is pending.
    CVexaLatentResult* Start(std::vector<SLoad> loads);
    const std::vector<SLoad>& GetLoads() const { return m_loads; }
    bool IsPending() const { return m_result.IsPending(); }

private:
    void _NextBatch();
    void _Forget();
    void OnLoadedCB(CVexaLatentObject* latent);
    void OnCommittedCB(CVexaLatentObject* latent);

    std::vector<SLoad> m_loads;
    size_t m_next = 0;
    CVexaLatentObject* m_pCommit = nullptr;
    CVexaLatentResult m_result;
};

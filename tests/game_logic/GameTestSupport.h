// The data suite's logged-in fixture on a backend that also answers the "offer" search: it
// keeps the offers put into it and returns those active at its time (204 when none is).
#pragma once

#include "DataTestSupport.h"

#include <string>
#include <vector>

namespace gametest
{
class COfferServer : public datatest::CVersionedServer
{
public:
    struct SStoredOffer
    {
        long long startMs;
        long long endMs;
        std::string body;
    };
    void AddOffer(int item, int price, long long startSec, long long endSec, const char* universe);

    std::vector<SStoredOffer> m_offers;
    long long m_nowMs = 0;
    int m_finds = 0;
    // A reply that is not JSON, to show the load refuses it.
    bool m_garbage = false;

protected:
    void _DoFindEntities(TOpId op, bool occ, const std::string& type, const std::string& query, int page,
                         int size, const std::string& orderField, const std::string& order) override;
};

class GameTest : public datatest::DataTest
{
protected:
    void SetUp() override;
    COfferServer& Server() { return static_cast<COfferServer&>(*m_server); }
};
} // namespace gametest

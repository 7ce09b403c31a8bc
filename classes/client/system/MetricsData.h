// Analytics records: the backend event form every record carries, and the events of the
// analytics SDK that a record turns into.
#pragma once

#include "server/DataSnapshot.h"

#include <cstdint>
#include <string>

namespace GA
{
enum ECustomDimensions
{
    eDimensionUniverse = 1,
    eDimensionSpenderRank = 2,
};

class Event
{
public:
    enum EType
    {
        eResource = 1,
        eProgression = 2,
        eDesign = 3,
        eError = 4,
    };
    virtual ~Event() = default;
    virtual int GetType() const { return -1; }
};

class ResourceEvent : public Event
{
public:
    enum EFlow
    {
        eSink = 1,
        eSource = 2,
    };
    int GetType() const override { return eResource; }
    int flow = eSource;
    std::string currency;
    float amount = 0.0f; // never negative
    std::string itemType;
    std::string itemId;
};

class ProgressionEvent : public Event
{
public:
    int GetType() const override { return eProgression; }
    int status = 0;
    std::string progressionId; // parts separated by ":"
    int score = 0;
};

class DesignEvent : public Event
{
public:
    int GetType() const override { return eDesign; }
    std::string eventId; // parts separated by ":"
    float value = 0.0f;
};

class ErrorEvent : public Event
{
public:
    int GetType() const override { return eError; }
    int severity = 0;
    std::string message;
};
} // namespace GA

namespace Metrics
{
struct SMetricData
{
    // Stamps the record with the server time and the logged-in user's id (0 and the empty
    // text without a server client).
    explicit SMetricData(const std::string& typeName);
    virtual ~SMetricData() = default;

    // Writes the record's values into the two objects of the backend form; the base writes
    // nothing.
    virtual void SaveToMemento(CDataSnapshot::CObjectItemHandler& standardData,
                               CDataSnapshot::CObjectItemHandler& customData) const;
    // The backend form, unformatted JSON: "type", "userId", "timestamp" and "custom" with
    // "header", "standard_data" and "custom_data".
    void EncodeToMemento(std::string& out) const;

    std::string m_strType;
    std::string m_strUserId;
    int64_t m_nTimestamp = 0;
};
} // namespace Metrics

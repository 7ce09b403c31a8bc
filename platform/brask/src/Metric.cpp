/*
 * Builds a JSON header describing the system and session once, in the constructor, and hands out
 * copies of it. init creates the shared instance and does nothing if one exists; the pointer is
 * null before init and after destroy. An init after destroy draws a new session_id.
 */
#include "BraskCoreLib/Metric.h"

#include <cjson/cJSON.h>

#include <random>
#include <sys/utsname.h>

namespace BraskCoreLib
{
namespace
{
Metric* s_metric = nullptr;

std::string randomHex(size_t bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    for (size_t i = 0; i < bytes; ++i)
    {
        // The high half comes first: 0xa7 becomes "a7", so 16 bytes give 32 digits.
        const unsigned value = device() & 0xffu;
        out += digits[value >> 4];
        out += digits[value & 0xfu];
    }
    return out;
}
} // namespace

Metric::Metric()
{
    struct utsname names;
    const bool haveNames = uname(&names) == 0;
    cJSON* header = cJSON_CreateObject();
    cJSON_AddStringToObject(header, "corvane_id", "");
    cJSON_AddStringToObject(header, "platform", haveNames ? names.sysname : "unknown");
    cJSON_AddStringToObject(header, "os_version", haveNames ? names.release : "");
    cJSON_AddStringToObject(header, "device_model", haveNames ? names.machine : "");
    cJSON_AddStringToObject(header, "library_version", "1.0.0");
    cJSON_AddStringToObject(header, "session_id", randomHex(16).c_str());
    char* text = cJSON_PrintUnformatted(header);
    m_header = text != nullptr ? text : "{}";
    // The printed buffer belongs to the caller, and m_header already holds its own copy.
    cJSON_free(text);
    cJSON_Delete(header);
}

void Metric::init()
{
    if (s_metric == nullptr)
    {
        s_metric = new Metric();
    }
}

void Metric::destroy()
{
    delete s_metric;
    s_metric = nullptr;
}

Metric* Metric::getSingletonPtr()
{
    return s_metric;
}

std::string Metric::getHeader() const
{
    return m_header;
}
} // namespace BraskCoreLib

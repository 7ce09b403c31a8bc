// The analytics header the library sends along with the game's events.
#pragma once

#include <string>

namespace BraskCoreLib
{
class Metric
{
public:
    static void init();
    static void destroy();
    // Null before init and after destroy.
    static Metric* getSingletonPtr();

    // A JSON object text: "corvane_id" (empty here; the game fills in the user's device id),
    // "platform", "os_version", "device_model", "library_version" and "session_id".
    std::string getHeader() const;

private:
    Metric();
    std::string m_header;
};
} // namespace BraskCoreLib

// The countdown time format of the UI: units are not localised.
#include "system/Utils.h"

std::string Utils::TimeToString(int seconds)
{
    // Each unit is taken from what the larger ones leave over: 90061 seconds are 1 day, 1 hour, 1
    // minute and 1 second, giving "1d 1h 1m 1s".
    const int days = seconds / 86400;
    const int hours = seconds % 86400 / 3600;
    const int minutes = seconds % 3600 / 60;
    const int secs = seconds % 60;
    const std::string tail = std::to_string(secs) + "s";
    if (days > 0)
        return std::to_string(days) + "d " + std::to_string(hours) + "h " + std::to_string(minutes) + "m " + tail;
    if (hours > 0)
        return std::to_string(hours) + "h " + std::to_string(minutes) + "m " + tail;
    if (minutes > 0)
        return std::to_string(minutes) + "m " + tail;
    return tail;
}

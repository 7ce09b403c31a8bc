#include "logic/match/MatchTypes.h"

#include <algorithm>

const char* Match::GetResTypeName(int type)
{
    static const char* const kNames[] = {"none",      "avance",     "gol",         "tiroRechace",
                                         "tiroFuera", "tiroParada", "tiroCorner",  "saqueBanda",
                                         "falta",     "penalti",    "cambio",      "lesion"};
    return type >= 0 && type < 12 ? kNames[type] : "unknown";
}

std::string SMatchTime::GetString(bool full) const
{
    if (half == 0)
        return std::string();
    const int base = (half - 1) * 45;
    if (full)
        return std::to_string(base + minute) + "'";
    std::string text = std::to_string(base + std::min(minute, 45)) + "'";
    if (minute > 45)
        text += "+" + std::to_string(minute - 45);
    return text;
}

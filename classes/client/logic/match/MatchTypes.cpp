#include "logic/match/MatchTypes.h"

const char* Match::GetResTypeName(int type)
{
    static const char* const kNames[] = {"none",      "avance",     "gol",         "tiroRechace",
                                         "tiroFuera", "tiroParada", "tiroCorner",  "saqueBanda",
                                         "falta",     "penalti",    "cambio",      "lesion"};
    return type >= 0 && type < 12 ? kNames[type] : "unknown";
}

#include "data/CityData.h"

CCityData::TEvents CCityData::ms_events;

#include "logic/City.h"

#include "data/CityData.h"

CCityData* CCity::GetCityData() const
{
    return dynamic_cast<CCityData*>(GetData());
}

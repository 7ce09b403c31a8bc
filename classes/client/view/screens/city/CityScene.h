// The city hub scene. Only its preload set exists yet: the developer check of the design tables
// loads it, so that the frames the tables name are in the sprite-frame cache. The scene itself
// (header, city layer, notification banners) is not built yet.
#pragma once

class CResourcesList;

class CCityScene
{
public:
    // Adds the hub's preload set, in its order: the effects, the interface and card-flow sprite
    // sheets, the city background, the building sheets and the layouts the hub opens first.
    static void AddResources(CResourcesList& resources);
};

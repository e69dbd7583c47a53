#pragma once
// One row of the authored art table: the references a text table cannot carry, by item kind and
// Id. The catalogue is seeded from it before the number tables are loaded over it.
#include <string>
#include <vector>

struct ShopArtData {
    std::string Type;  // "ball", "racket" or "opponent"
    std::string Id;
    std::string Sprite;
    std::string Prefab;
    std::vector<std::string> CircleSprites;  // balls only
};

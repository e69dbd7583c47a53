#pragma once
#include <string>

// One progression entry the player has already passed.
class UserPassProgressionData {
public:
    std::string Type;  // "ball", "racket" or "opponent"
    std::string Id;

    template <class Self, class V>
    static void Visit(Self& self, V& v) {
        v("Type", self.Type);
        v("Id", self.Id);
    }
};

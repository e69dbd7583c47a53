#pragma once
#include <string>

#include "platform/engine/Event.h"
#include "profile/StorageDataBase.h"

// Base of profile records.
class UserDataBase : public StorageDataBase {
public:
    // Declared for records that announce changes; nothing raises or observes it in this game.
    static inline Event<const std::string&> OnDataChanged;

    template <class Self, class V>
    static void Visit(Self& self, V& v) { StorageDataBase::Visit(self, v); }
};

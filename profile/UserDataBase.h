#pragma once
#include "profile/StorageDataBase.h"

// Base of profile records.
class UserDataBase : public StorageDataBase {
public:
    template <class Self, class V>
    static void Visit(Self& self, V& v) { StorageDataBase::Visit(self, v); }
};

#pragma once
// Local notifications service: present with the other device services, with nothing to schedule.
#include "core/SingletonMono.h"

class LocalPushService : public SingletonMono<LocalPushService> {};

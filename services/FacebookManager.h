#pragma once
// Social service object of the boot scene. The social SDK itself is started by the boot
// sequence; this service has no behaviour of its own.
#include "core/SingletonMono.h"

class FacebookManager : public SingletonMono<FacebookManager> {};

/*
 * Counts initialisations in a function-local static and posts the caller's completion to
 * MainThread instead of running it inside Init.
 */
#include "platform/sdk/social/SocialSdk.h"

#include "platform/engine/MainThread.h"

namespace {
int& Count() {
    static int n = 0;
    return n;
}
}  // namespace

void SocialSdk::Init(SocialInitOptions options) {
    ++Count();
    if (options.onInitComplete) MainThread::Post(std::move(options.onInitComplete));
}

bool SocialSdk::IsInitialized() { return Count() > 0; }
int SocialSdk::initCount() { return Count(); }
void SocialSdk::Reset() { Count() = 0; }

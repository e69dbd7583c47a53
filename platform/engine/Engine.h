#pragma once
// The frame loop. One Step() is one frame, always in this order:
//
//   1. Time::BeginFrame                 deltaTime, frameCount
//   2. scene loads asked for with LoadSceneAsync
//   3. main-thread queue, web request polling (platform callbacks reach the game here)
//   4. input                            pointer events fed since the last frame
//   5. Start                            for components that joined (created before this frame)
//   6. Update
//   7. coroutines waiting one frame or seconds
//   8. tweens
//   9. 2D trigger step                  enter / stay / exit
//  10. LateUpdate
//  11. render                          the hook the renderer installs
//  12. coroutines waiting for the end of the frame
//  13. deferred destroys               OnDisable/OnDestroy, then memory
//
// Objects created during a frame join at the next one; destroyed ones are skipped at once and
// freed at step 13. Every hook and callback runs behind ExceptionBoundary: an exception is
// logged with the object's name and the frame goes on.
//
// Set-up (main and tests): Time::UseClock(clock), SceneManager::RegisterScene(...) for each
// scene, SceneManager::LoadScene("Init"), then Step() once per frame. Reset() returns to a
// fresh engine between tests.
#include <functional>

class Engine {
public:
    static void Step();
    static void SetRenderHook(std::function<void()> hook);

    // Destroys every object (running their destroy hooks), forgets scenes and their builders,
    // clears input, trigger contacts and scheduled work. The clock is left as it is.
    static void Reset();

    static bool isInFrame();

    // Sent to every component of every active object.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
};

#pragma once
// Where an exception stops: every component hook, coroutine step, tween callback, event handler
// and message handler runs through Run(), which catches anything escaping, logs one error line
// naming the object ("Exception in Update of 'Racket' (PlayerController): …") and lets the frame
// go on. Nothing crosses a frame or callback boundary.
#include <string_view>
#include <utility>

class Object;

class ExceptionBoundary {
public:
    // Returns false when f threw.
    template <class F>
    static bool Run(const Object* who, std::string_view where, F&& f) noexcept {
        try {
            std::forward<F>(f)();
            return true;
        } catch (...) {
            Report(who, where);
            return false;
        }
    }

    // Call from inside a catch block: logs the exception in flight.
    static void Report(const Object* who, std::string_view where) noexcept;
    // "'Racket' (PlayerController)" for a component, "'Racket'" for a game object.
    static std::string Describe(const Object* who);
};

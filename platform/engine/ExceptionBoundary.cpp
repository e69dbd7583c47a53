/*
 * Turns the exception in flight into one error line. Report() rethrows it to read its message,
 * gets the object's label from Describe(), and logs both; Describe() names a component by its
 * run-time type, made readable by TypeName().
 */
#include "platform/engine/ExceptionBoundary.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so the pointer releases it with std::free. If
    // demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

std::string ExceptionBoundary::Describe(const Object* who) {
    if (!who) return "(no object)";
    if (auto* c = dynamic_cast<const Component*>(who)) {
        std::string owner = c->gameObject() ? c->gameObject()->name : std::string("?");
        return fmt::format("'{}' ({})", owner, TypeName(typeid(*c)));
    }
    return fmt::format("'{}'", who->name);
}

void ExceptionBoundary::Report(const Object* who, std::string_view where) noexcept {
    try {
        std::string what = "unknown exception";
        try {
            // Rethrows the exception being handled; with none in flight this would call
            // std::terminate.
            throw;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Debug::LogError(fmt::format("Exception in {} of {}: {}", where, Describe(who), what));
    } catch (...) {
        // Logging itself failed (out of memory): nothing sensible is left to do.
    }
}

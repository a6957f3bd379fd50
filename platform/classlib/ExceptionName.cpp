/*
 * Names an exception by demangling the type name of its dynamic class, and falls back to the
 * mangled name when demangling reports an error.
 */
#include "classlib/ExceptionName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace classlib {

QString exceptionClassName(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 ? demangled.get() : mangled);
}

}  // namespace classlib

/*
 * Turns a component's runtime type into a readable class name, or the raw type name when
 * demangling fails.
 */
#include "platform/engine/core/CallGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/engine/core/Component.h"

namespace engine {

std::string TypeNameOf(const Component& c) {
  int status = 0;
  const char* mangled = typeid(c).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates with malloc; freeing null does nothing.
  std::free(demangled);
  return name;
}

}  // namespace engine

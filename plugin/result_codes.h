// Result codes the module produces itself.
#pragma once

#include "host/abi_types.h"

namespace ai {

inline constexpr Result kNoError = 0;
inline constexpr Result kNotHandled = FourCharCode("!MSG");  // becomes 0 before the host sees it
inline constexpr Result kOutOfMemory = FourCharCode("!MEM"); // an object cannot be allocated
inline constexpr Result kCantHandle = FourCharCode("CANT");  // an exception other than ai::Error
inline constexpr Result kPurged = FourCharCode("pFls");      // a purge request freed something

} // namespace ai

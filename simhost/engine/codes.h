// Result codes the simulated host answers with, each distinct from the others and from every
// code the module produces itself, so that a test can tell who failed and why.
#pragma once

#include "host/abi_types.h"

namespace simhost {

// The host cannot grant the suite at the asked version (also: release of an unknown suite).
inline constexpr Result kSuiteNotFound = FourCharCode("S!Fd");

// Injected faults (faults.h): the default codes of each kind of planned failure.
inline constexpr Result kInjectedRefusal = FourCharCode("sh!R");      // a suite refused on purpose
inline constexpr Result kInjectedCallFailure = FourCharCode("sh!K");  // k-th call of an operation
inline constexpr Result kInjectedSessionFault = FourCharCode("sh!N"); // n-th call of the session

// Ordinary host answers to bad requests (the call is also logged; see each operation).
inline constexpr Result kNullHandle = FourCharCode("sh!0");    // a null handle where one is needed
inline constexpr Result kUnknownHandle = FourCharCode("sh!H"); // a handle the host never gave out
inline constexpr Result kStaleHandle = FourCharCode("sh!S");   // a handle of an earlier message
inline constexpr Result kNoSuchMenuGroup = FourCharCode("sh!G"); // MenuAddItem into a missing group
inline constexpr Result kBadArgument = FourCharCode("sh!A");     // null output, bad index, ...
inline constexpr Result kTrapped = FourCharCode("sh!T");         // an uncatalogued entry was called
inline constexpr Result kNoActiveHost = FourCharCode("sh!X"); // a suite function ran with no host
inline constexpr Result kUnavailable = FourCharCode("sh!U");  // UrlOpenPage while no web service
inline constexpr Result kNotLoaded = FourCharCode("sh!L"); // a message while the code is unloaded

} // namespace simhost

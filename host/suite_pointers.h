// Module-wide pointers to the host suites the module calls.
//
// Each is null while its suite is not acquired. Only the SuiteHolder fills and clears them (and,
// for the user suite alone, the failure alert while no holder exists). While the plug-in holds
// its suites every one of them is set, so callers use the typed accessors without a test; code
// that can run after the release (host-string destruction, the context scope) tests first.
#pragma once

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/view_suite.h"

namespace host {

// Refreshed from the message header at the start of every PluginMain call.
extern const BasicSuite* gBasicSuite;

extern const void* gAccessSuite;
extern const void* gPluginsSuite;
extern const void* gNotifierSuite;
extern const void* gContextSuite;
extern const void* gUserSuite;
extern const void* gUnicodeStringSuite;
extern const void* gMenuSuite;
extern const void* gArtSuite;
extern const void* gDocumentViewSuite;
extern const void* gMatchingArtSuite;
extern const void* gMdMemorySuite;
extern const void* gGroupSuite;
extern const void* gRealMathSuite;
extern const void* gUrlSuite;

inline const AccessSuite& Access() {
    return *static_cast<const AccessSuite*>(gAccessSuite);
}
inline const PluginsSuite& Plugins() {
    return *static_cast<const PluginsSuite*>(gPluginsSuite);
}
inline const NotifierSuite& Notifier() {
    return *static_cast<const NotifierSuite*>(gNotifierSuite);
}
inline const ContextSuite& Context() {
    return *static_cast<const ContextSuite*>(gContextSuite);
}
inline const UserSuite& User() {
    return *static_cast<const UserSuite*>(gUserSuite);
}
inline const UnicodeStringSuite& UnicodeString() {
    return *static_cast<const UnicodeStringSuite*>(gUnicodeStringSuite);
}
inline const MenuSuite& Menu() {
    return *static_cast<const MenuSuite*>(gMenuSuite);
}
inline const ArtSuite& Art() {
    return *static_cast<const ArtSuite*>(gArtSuite);
}
inline const DocumentViewSuite& DocumentView() {
    return *static_cast<const DocumentViewSuite*>(gDocumentViewSuite);
}
inline const MatchingArtSuite& MatchingArt() {
    return *static_cast<const MatchingArtSuite*>(gMatchingArtSuite);
}
inline const MdMemorySuite& MdMemory() {
    return *static_cast<const MdMemorySuite*>(gMdMemorySuite);
}
inline const GroupSuite& Group() {
    return *static_cast<const GroupSuite*>(gGroupSuite);
}
inline const RealMathSuite& RealMath() {
    return *static_cast<const RealMathSuite*>(gRealMathSuite);
}
inline const UrlSuite& Url() {
    return *static_cast<const UrlSuite*>(gUrlSuite);
}

} // namespace host

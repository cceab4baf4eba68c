// Suites the plug-in framework uses for itself: access lock, plug-in name, notifiers,
// application context, user messages, host strings and the web-page service.
#pragma once

#include "host/suite_entry.h"

extern "C" {

// The table of host::kAccessSuite.
struct AccessSuite {
    // Asks the host to keep the plug-in loaded; writes the access reference into *access.
    Result (*AccessAcquirePlugin)(Handle plugin, Handle* access); // 0
    // Gives back an access reference obtained above.
    Result (*AccessReleasePlugin)(Handle access); // 1
};
HOST_ENTRY_AT(AccessSuite, AccessReleasePlugin, 1);

// The table of host::kPluginsSuite.
struct PluginsSuite {
    HostEntry reserved0[23];
    // Tells the host the plug-in's name; the host copies the text.
    Result (*PluginsSetName)(Handle plugin, const char* name); // 23
};
HOST_ENTRY_AT(PluginsSuite, PluginsSetName, 23);

// The table of host::kNotifierSuite.
struct NotifierSuite {
    // Registers a notifier of the given kind; on success writes its handle into *notifier. The
    // handle stays valid until shut-down.
    Result (*NotifierAdd)(Handle plugin, const char* name, const char* kind,
                          Handle* notifier); // 0
};
HOST_ENTRY_AT(NotifierSuite, NotifierAdd, 0);

// The table of host::kContextSuite.
struct ContextSuite {
    HostEntry reserved0[1];
    // Enters the application context; writes the context handle into *context (or leaves it).
    Result (*ContextPushApp)(Handle plugin, Handle* context); // 1
    // Leaves the context entered above; may be called with a null handle.
    Result (*ContextPopApp)(Handle context); // 2
};
HOST_ENTRY_AT(ContextSuite, ContextPushApp, 1);
HOST_ENTRY_AT(ContextSuite, ContextPopApp, 2);

// The table of host::kUserSuite.
struct UserSuite {
    HostEntry reserved0[47];
    // Shows the text to the user in a message box; the text stays the caller's.
    Result (*UserShowMessage)(const HostTextHandle* text); // 47
};
HOST_ENTRY_AT(UserSuite, UserShowMessage, 47);

// The table of host::kUnicodeStringSuite.
struct UnicodeStringSuite {
    // Makes a new host string from count bytes (no terminator needed) read in the given
    // encoding; on success writes its handle into *text. The caller owns the new string.
    Result (*TextCreateFromBytes)(HostTextHandle* text, const char* bytes, uint64_t count,
                                  uint32_t encoding); // 0
    HostEntry reserved1[2];
    // Destroys the string *text refers to. The result is not used.
    Result (*TextDestroy)(HostTextHandle* text); // 3
    // Adds the source's characters at the end of the target's string.
    Result (*TextAppend)(HostTextHandle* target, const HostTextHandle* source); // 4
};
HOST_ENTRY_AT(UnicodeStringSuite, TextCreateFromBytes, 0);
HOST_ENTRY_AT(UnicodeStringSuite, TextDestroy, 3);
HOST_ENTRY_AT(UnicodeStringSuite, TextAppend, 4);

// The table of host::kUrlSuite.
struct UrlSuite {
    // A truth value, not a result code: nonzero when the host can open web pages. Only the low
    // byte is meaningful.
    uint8_t (*UrlCheckAvailable)(void); // 0
    // Opens the page in the user's web browser; the host copies the address.
    Result (*UrlOpenPage)(const char* url); // 1
};
HOST_ENTRY_AT(UrlSuite, UrlOpenPage, 1);

} // extern "C"

namespace host {

// The suites declared here, as the host knows them.
inline constexpr SuiteId kAccessSuite{"SP Access Suite", 3};
inline constexpr SuiteId kPluginsSuite{"SP Plug-ins Suite", 6};
inline constexpr SuiteId kNotifierSuite{"AI Notifier Suite", 4};
inline constexpr SuiteId kContextSuite{"AI Context Suite", 10};
inline constexpr SuiteId kUserSuite{"AI User Suite", 21};
inline constexpr SuiteId kUnicodeStringSuite{"AI Unicode String Suite", 9};
inline constexpr SuiteId kUrlSuite{"AI URL Suite", 3};

// Notifier kinds of NotifierAdd: the events a notifier fires on.
inline constexpr const char kApplicationStartedNotifierKind[] = "AI Application Started Notifier";
inline constexpr const char kApplicationShutdownNotifierKind[] = "AI Application Shutdown Notifier";

} // namespace host

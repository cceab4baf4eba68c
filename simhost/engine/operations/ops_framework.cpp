// The basic suite and the framework's suites: access lock, plug-in name, notifiers, context,
// message box, host strings and the web-page service.
#include <cstring>

#include "simhost/engine/host_call.h"
#include "simhost/engine/operations/operations.h"

namespace simhost::ops {

namespace {

int IndexOf(const char* name, int32_t version) {
    const int index = FindGrantedSuite(name, version);
    if (index < 0) {
        std::fprintf(stderr, "simhost: its own suite list lacks \"%s\" %d\n", name, version);
        std::abort();
    }
    return index;
}

} // namespace

#define SIMHOST_SUITE(function, name, version)                                                     \
    int function() {                                                                               \
        static const int index = IndexOf(name, version);                                           \
        return index;                                                                              \
    }
SIMHOST_SUITE(AccessSuite, "SP Access Suite", 3)
SIMHOST_SUITE(PluginsSuite, "SP Plug-ins Suite", 6)
SIMHOST_SUITE(NotifierSuite, "AI Notifier Suite", 4)
SIMHOST_SUITE(ContextSuite, "AI Context Suite", 10)
SIMHOST_SUITE(UserSuite, "AI User Suite", 21)
SIMHOST_SUITE(UnicodeStringSuite, "AI Unicode String Suite", 9)
SIMHOST_SUITE(MenuSuite, "AI Menu Suite", 11)
SIMHOST_SUITE(ArtSuite, "AI Art Suite", 21)
SIMHOST_SUITE(DocumentViewSuite, "AI Document View Suite", 16)
SIMHOST_SUITE(MatchingArtSuite, "AI Matching Art Suite", 7)
SIMHOST_SUITE(MdMemorySuite, "AI MdMemory Suite", 3)
SIMHOST_SUITE(GroupSuite, "AI Group Suite", 5)
SIMHOST_SUITE(RealMathSuite, "AI Real Math Suite", 5)
SIMHOST_SUITE(UrlSuite, "AI URL Suite", 3)
#undef SIMHOST_SUITE

Result SuiteAcquire(const char* name, int32_t version, const void** table) {
    HostCall call(-1, "SuiteAcquire");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed(
        [&] { return ValuesOf(TextValue("name", name), IntegerValue("version", version)); });
    Result result = 0;
    if (!call.failsBeforeOutputs()) {
        result = call.Require(table, "table destination");
        if (result == 0)
            result = call.host()->AcquireSuite(name, version, table);
    }
    result = call.Finish(result);
    call.host()->RecordSuiteEvent(true, name, version, result);
    return result;
}

Result SuiteRelease(const char* name, int32_t version) {
    HostCall call(-1, "SuiteRelease");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed(
        [&] { return ValuesOf(TextValue("name", name), IntegerValue("version", version)); });
    Result result = 0;
    if (!call.failsBeforeOutputs())
        result = call.host()->ReleaseSuite(name, version);
    result = call.Finish(result);
    call.host()->RecordSuiteEvent(false, name, version, result);
    return result;
}

namespace {

Result CheckPlugin(const HostCall& call, Handle plugin, const char* operation) {
    if (plugin == call.host()->pluginRef())
        return 0;
    call.Violation(std::string(operation) +
                   ": not this plug-in's reference: " + call.host()->Describe(plugin));
    return kUnknownHandle;
}

// A handle made for this plug-in (an access reference, a context) and written to destination.
template <typename Make>
Result HandOut(int suite, const char* operation, Handle plugin, Handle* destination,
               const char* what, Make make) {
    HostCall call(suite, operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(HandleOf(*call.host(), "plugin", plugin)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = CheckPlugin(call, plugin, operation))
        return call.Finish(bad);
    if (Result bad = call.Require(destination, what))
        return call.Finish(bad);
    const Handle made = make(*call.host());
    *destination = made;
    return call.Finish(0, [&] { return ValuesOf(HandleOf(*call.host(), "handle", made)); });
}

// Takes back a handle made above; one that is not outstanding is a protocol violation.
template <typename Take>
Result TakeBack(int suite, const char* operation, Handle handle, const char* what, Take take) {
    HostCall call(suite, operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(HandleOf(*call.host(), "handle", handle)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (!take(*call.host(), handle)) {
        call.Violation(std::string(operation) + ": not " + what);
        return call.Finish(kUnknownHandle);
    }
    return call.Finish(0);
}

} // namespace

Result AccessAcquirePlugin(Handle plugin, Handle* access) {
    return HandOut(AccessSuite(), "AccessAcquirePlugin", plugin, access, "access destination",
                   [](SimHost& host) { return host.plugins().AcquireAccess(); });
}

Result AccessReleasePlugin(Handle access) {
    return TakeBack(
        AccessSuite(), "AccessReleasePlugin", access, "an outstanding access reference",
        [](SimHost& host, Handle handle) { return host.plugins().ReleaseAccess(handle); });
}

Result PluginsSetName(Handle plugin, const char* name) {
    HostCall call(PluginsSuite(), "PluginsSetName");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] {
        return ValuesOf(HandleOf(*call.host(), "plugin", plugin), TextValue("name", name));
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = CheckPlugin(call, plugin, "PluginsSetName"))
        return call.Finish(bad);
    if (Result bad = call.Require(name, "name"))
        return call.Finish(bad);
    call.host()->plugins().namesSet.emplace_back(name);
    return call.Finish(0);
}

Result NotifierAdd(Handle plugin, const char* name, const char* kind, Handle* notifier) {
    HostCall call(NotifierSuite(), "NotifierAdd");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] {
        return ValuesOf(HandleOf(*call.host(), "plugin", plugin), TextValue("name", name),
                        TextValue("kind", kind));
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = CheckPlugin(call, plugin, "NotifierAdd"))
        return call.Finish(bad);
    if (Result bad = call.Require(name, "name"))
        return call.Finish(bad);
    if (Result bad = call.Require(kind, "kind"))
        return call.Finish(bad);
    if (Result bad = call.Require(notifier, "notifier destination"))
        return call.Finish(bad);
    const Handle added = call.host()->plugins().AddNotifier(name, kind, plugin).handle();
    *notifier = added;
    return call.Finish(0, [&] { return ValuesOf(HandleOf(*call.host(), "notifier", added)); });
}

Result ContextPushApp(Handle plugin, Handle* context) {
    return HandOut(ContextSuite(), "ContextPushApp", plugin, context, "context destination",
                   [](SimHost& host) { return host.plugins().PushContext(); });
}

Result ContextPopApp(Handle context) {
    return TakeBack(ContextSuite(), "ContextPopApp", context, "an open context",
                    [](SimHost& host, Handle handle) { return host.plugins().PopContext(handle); });
}

namespace {

// The string a HostTextHandle* points at: violations for a null address or an unknown string.
Result ResolveText(const HostCall& call, const HostTextHandle* text, const char* what,
                   std::string** found) {
    *found = nullptr;
    if (Result bad = call.Require(text, what))
        return bad;
    if (*text == nullptr)
        return kNullHandle;
    *found = call.host()->strings().Find(*text);
    if (*found != nullptr)
        return 0;
    call.Violation(std::string(what) + ": not a live host string");
    return kUnknownHandle;
}

// The text behind a host string handle as the module passed it, without judging it: the
// operation itself reports a bad handle.
CallValue PassedText(const HostCall& call, const char* name, const HostTextHandle* text) {
    if (text == nullptr)
        return NullValue(name);
    const std::string* found = *text != nullptr ? call.host()->strings().Find(*text) : nullptr;
    if (found == nullptr)
        return HandleOf(*call.host(), name, *text);
    return TextValue(name, *found);
}

} // namespace

Result UserShowMessage(const HostTextHandle* text) {
    HostCall call(UserSuite(), "UserShowMessage");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(PassedText(call, "text", text)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    std::string* found = nullptr;
    if (Result bad = ResolveText(call, text, "UserShowMessage text", &found))
        return call.Finish(bad);
    call.host()->messageBox().shown.push_back(*found);
    return call.Finish(0);
}

Result TextCreateFromBytes(HostTextHandle* text, const char* bytes, uint64_t count,
                           uint32_t encoding) {
    HostCall call(UnicodeStringSuite(), "TextCreateFromBytes");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] {
        return ValuesOf(bytes != nullptr ? TextValue("bytes", std::string(bytes, count))
                                         : NullValue("bytes"),
                        IntegerValue("count", static_cast<int64_t>(count)),
                        IntegerValue("encoding", encoding, true));
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(text, "text destination"))
        return call.Finish(bad);
    if (bytes == nullptr && count != 0)
        return call.Finish(call.Require(bytes, "bytes"));
    const HostTextHandle made = call.host()->strings().Create(BytesToUtf8(bytes, count, encoding));
    *text = made;
    return call.Finish(0, [&] { return ValuesOf(HandleOf(*call.host(), "text", made)); });
}

Result TextDestroy(HostTextHandle* text) {
    HostCall call(UnicodeStringSuite(), "TextDestroy");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(PassedText(call, "text", text)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    std::string* found = nullptr;
    if (Result bad = ResolveText(call, text, "TextDestroy text", &found))
        return call.Finish(bad);
    call.host()->strings().Destroy(*text);
    return call.Finish(0);
}

Result TextAppend(HostTextHandle* target, const HostTextHandle* source) {
    HostCall call(UnicodeStringSuite(), "TextAppend");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] {
        return ValuesOf(PassedText(call, "target", target), PassedText(call, "source", source));
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    std::string* to = nullptr;
    std::string* from = nullptr;
    if (Result bad = ResolveText(call, target, "TextAppend target", &to))
        return call.Finish(bad);
    if (Result bad = ResolveText(call, source, "TextAppend source", &from))
        return call.Finish(bad);
    to->append(*from);
    return call.Finish(0, [&] { return ValuesOf(TextValue("target", *to)); });
}

uint8_t UrlCheckAvailable(void) {
    HostCall call(UrlSuite(), "UrlCheckAvailable");
    if (call.host() == nullptr)
        return 0;
    const bool available = call.host()->url().available;
    const Result answer = call.Finish(available ? 1 : 0);
    // A failed check answers "not available", whatever code the plan carries.
    const uint8_t truth = call.faulted() ? 0 : static_cast<uint8_t>(answer);
    if (truth == 0)
        call.host()->NotePagesUnavailable(call.host()->log().totalCalls());
    return truth;
}

Result UrlOpenPage(const char* url) {
    HostCall call(UrlSuite(), "UrlOpenPage");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(TextValue("url", url)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(url, "url"))
        return call.Finish(bad);
    if (!call.host()->url().available) {
        call.Violation("UrlOpenPage while the web-page service is unavailable");
        return call.Finish(kUnavailable);
    }
    // Whatever the service can do, the module was told in this message that it cannot: only
    // the low byte of that answer counts.
    if (call.host()->strict() && call.host()->pagesUnavailableAt() != 0)
        call.Violation("UrlOpenPage though UrlCheckAvailable answered 0 (pages cannot be opened) "
                       "at host call #" +
                       std::to_string(call.host()->pagesUnavailableAt()) +
                       " in this message; only the low byte of its result counts");
    call.host()->url().pagesOpened.emplace_back(url);
    return call.Finish(0);
}

} // namespace simhost::ops

// RecordingHost: the suite tables it grants, each call written down as "Operation(arguments)".
#include "tests/unit/support/recording_host.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/suite_pointers.h"
#include "simhost/text/pointer_text.h"

namespace testing_support {
namespace {

RecordingHost* gHost = nullptr;

Result Record(const std::string& operation, const std::string& arguments) {
    gHost->calls.push_back(operation + "(" + arguments + ")");
    if (operation != gHost->failOperation)
        return 0;
    if (gHost->failOnlyCall != 0 && gHost->Count(operation) != gHost->failOnlyCall)
        return 0;
    return gHost->failCode;
}

Handle NextHandle(Handle& next) {
    const Handle handed = next;
    next = static_cast<char*>(next) + 1;
    return handed;
}

AccessSuite gAccess{
    [](Handle plugin, Handle* access) {
        *access = reinterpret_cast<Handle>(0xACC);
        return Record("AccessAcquirePlugin", simhost::PointerText(plugin));
    },
    [](Handle access) { return Record("AccessReleasePlugin", simhost::PointerText(access)); },
};

PluginsSuite gPlugins = [] {
    PluginsSuite suite{};
    suite.PluginsSetName = [](Handle, const char* name) { return Record("PluginsSetName", name); };
    return suite;
}();

NotifierSuite gNotifier{[](Handle, const char* name, const char* kind, Handle* notifier) {
    const Result result = Record("NotifierAdd", std::string(name) + ", " + kind);
    if (result == 0)
        *notifier = NextHandle(gHost->nextNotifier);
    return result;
}};

ContextSuite gContext = [] {
    ContextSuite suite{};
    suite.ContextPushApp = [](Handle, Handle* context) {
        *context = reinterpret_cast<Handle>(0xC0);
        return Record("ContextPushApp", "");
    };
    suite.ContextPopApp = [](Handle context) {
        return Record("ContextPopApp", simhost::PointerText(context));
    };
    return suite;
}();

UserSuite gUser = [] {
    UserSuite suite{};
    suite.UserShowMessage = [](const HostTextHandle* text) {
        return Record("UserShowMessage", *static_cast<std::string*>(*text));
    };
    return suite;
}();

// A host string is a heap std::string; its handle is its address.
UnicodeStringSuite gStrings = [] {
    UnicodeStringSuite suite{};
    suite.TextCreateFromBytes = [](HostTextHandle* text, const char* bytes, uint64_t count,
                                   uint32_t encoding) {
        const std::string content(bytes, count);
        const Result result =
            Record("TextCreateFromBytes", "\"" + content + "\", " + std::to_string(count) + ", " +
                                              std::to_string(encoding));
        if (result == 0) {
            auto* made = new std::string(content);
            gHost->texts.push_back(made);
            *text = made;
            ++gHost->liveTexts;
        }
        return result;
    };
    suite.TextDestroy = [](HostTextHandle* text) {
        auto* content = static_cast<std::string*>(*text);
        Record("TextDestroy", "\"" + *content + "\"");
        std::erase(gHost->texts, content);
        delete content;
        *text = nullptr;
        --gHost->liveTexts;
        return Result{0};
    };
    suite.TextAppend = [](HostTextHandle* target, const HostTextHandle* source) {
        auto* content = static_cast<std::string*>(*target);
        const auto* tail = static_cast<const std::string*>(*source);
        const Result result = Record("TextAppend", "\"" + *content + "\", \"" + *tail + "\"");
        if (result == 0)
            *content += *tail;
        return result;
    };
    return suite;
}();

// Enough of the menu suite for the product's start-up: no groups exist, items are accepted.
MenuSuite gMenu = [] {
    MenuSuite suite{};
    suite.MenuCountGroups = [](int32_t* count) {
        *count = 0;
        return Record("MenuCountGroups", "");
    };
    suite.MenuAddItem = [](Handle, const char* key, const MenuItemSpec* spec, int32_t options,
                           Handle* item) {
        *item = NextHandle(gHost->nextMenuItem);
        return Record("MenuAddItem",
                      std::string(key) + ", " + spec->group + ", " + std::to_string(options));
    };
    suite.MenuGetUpdateFlags = [](uint32_t* inDocument, uint32_t* selected, uint32_t* other) {
        *inDocument = gHost->documentFlags;
        *selected = gHost->selectionFlags;
        *other = 0;
        return Record("MenuGetUpdateFlags", "");
    };
    suite.MenuEnableItem = [](Handle) { return Record("MenuEnableItem", ""); };
    suite.MenuDisableItem = [](Handle) { return Record("MenuDisableItem", ""); };
    suite.MenuAddSubmenuGroup = [](const char* name, int32_t options, Handle, Handle* group) {
        *group = reinterpret_cast<Handle>(0x3000);
        return Record("MenuAddSubmenuGroup", std::string(name) + ", " + std::to_string(options));
    };
    return suite;
}();

// Suites the framework acquires but never calls.
const HostEntry gUncalled[64] = {};

const void* TableFor(const char* name) {
    if (std::strcmp(name, "SP Access Suite") == 0)
        return &gAccess;
    if (std::strcmp(name, "SP Plug-ins Suite") == 0)
        return &gPlugins;
    if (std::strcmp(name, "AI Notifier Suite") == 0)
        return &gNotifier;
    if (std::strcmp(name, "AI Context Suite") == 0)
        return &gContext;
    if (std::strcmp(name, "AI User Suite") == 0)
        return &gUser;
    if (std::strcmp(name, "AI Unicode String Suite") == 0)
        return &gStrings;
    if (std::strcmp(name, "AI Menu Suite") == 0)
        return &gMenu;
    return gUncalled;
}

const BasicSuite gBasic{
    [](const char* name, int32_t version, const void** table) {
        if (name == gHost->refuseSuite) {
            *table = gHost->refuseWrites;
            Record("SuiteAcquire", std::string(name) + ", " + std::to_string(version));
            return gHost->refuseCode;
        }
        const Result result =
            Record("SuiteAcquire", std::string(name) + ", " + std::to_string(version));
        if (result != 0)
            return result;
        gHost->acquired.push_back(name);
        *table = TableFor(name);
        return Result{0};
    },
    [](const char* name, int32_t version) {
        gHost->released.push_back(name);
        return Record("SuiteRelease", std::string(name) + ", " + std::to_string(version));
    },
};

} // namespace

// Tests that call the framework's operations directly skip PluginMain, which would otherwise
// store the basic suite.
RecordingHost::RecordingHost() {
    gHost = this;
    host::gBasicSuite = &gBasic;
}
RecordingHost::~RecordingHost() {
    for (std::string* text : texts)
        delete text;
    gHost = nullptr;
    host::gBasicSuite = nullptr;
}

const BasicSuite* RecordingHost::Basic() const {
    return &gBasic;
}

std::vector<std::string> RecordingHost::CallsOf(const std::string& operation) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        if (call.compare(0, operation.size() + 1, operation + "(") == 0)
            found.push_back(call);
    }
    return found;
}

MessageHeader MakeHeader(const RecordingHost& host, Handle pluginRef) {
    return MessageHeader{nullptr, pluginRef, nullptr, host.Basic()};
}

} // namespace testing_support

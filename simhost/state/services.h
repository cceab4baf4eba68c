// The host's smaller services, each a plain record the suite functions keep and tests read:
// host strings, the plug-in registry (name, notifiers, access lock, application context), the
// web-page service and the message box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/abi_types.h"

namespace simhost {

// Host strings, held as UTF-8. Encoding 0 reads the bytes as Latin-1 (ASCII stays as it is);
// any other encoding code reads them as UTF-8.
class HostStrings {
public:
    HostStrings();
    ~HostStrings();
    HostStrings(const HostStrings&) = delete;
    HostStrings& operator=(const HostStrings&) = delete;

    HostTextHandle Create(std::string utf8);
    bool Destroy(HostTextHandle text); // false: not a live string
    const std::string* Find(HostTextHandle text) const;
    std::string* Find(HostTextHandle text);
    size_t live() const { return live_.size(); }
    uint64_t created() const { return created_; }
    uint64_t destroyed() const { return destroyed_; }

private:
    std::vector<std::unique_ptr<std::string>> live_;
    uint64_t created_ = 0;
    uint64_t destroyed_ = 0;
};

std::string BytesToUtf8(const char* bytes, uint64_t count, uint32_t encoding);

struct Notifier {
    std::string name;
    std::string kind;
    Handle plugin;
    Handle handle() const { return const_cast<Notifier*>(this); }
};

class PluginRegistry {
public:
    PluginRegistry();
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry&) = delete;
    PluginRegistry& operator=(const PluginRegistry&) = delete;

    // PluginsSetName: every name the module gave, in order.
    std::vector<std::string> namesSet;
    const std::string& name() const;

    Notifier& AddNotifier(std::string name, std::string kind, Handle plugin);
    Notifier* NotifierFromHandle(Handle handle) const;
    const std::vector<std::unique_ptr<Notifier>>& notifiers() const { return notifiers_; }

    // The access lock: references handed out and given back.
    Handle AcquireAccess();
    bool ReleaseAccess(Handle access); // false: not an outstanding reference
    size_t accessHeld() const { return accessOut_.size(); }
    uint64_t accessAcquisitions = 0;
    uint64_t accessReleases = 0;

    // Application context: pushes hand out handles; pops of live handles close them.
    Handle PushContext();
    bool PopContext(Handle context); // false: not an open context (null is not counted)
    uint64_t contextPushes = 0;
    uint64_t contextPops = 0;
    uint64_t contextNullPops = 0;
    size_t contextsOpen() const { return contextsOpen_.size(); }

private:
    std::vector<std::unique_ptr<Notifier>> notifiers_;
    std::vector<Handle> accessOut_;
    std::vector<Handle> contextsOpen_;
    uintptr_t nextToken_ = 0;
};

struct UrlService {
    bool available = true;
    std::vector<std::string> pagesOpened;
};

struct MessageBox {
    std::vector<std::string> shown; // UTF-8, in order
};

} // namespace simhost

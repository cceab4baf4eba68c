// Host strings and the plug-in registry.
#include "simhost/state/services.h"

#include <algorithm>

namespace simhost {

HostStrings::HostStrings() = default;
HostStrings::~HostStrings() = default;

HostTextHandle HostStrings::Create(std::string utf8) {
    live_.push_back(std::make_unique<std::string>(std::move(utf8)));
    ++created_;
    return live_.back().get();
}

bool HostStrings::Destroy(HostTextHandle text) {
    auto it = std::find_if(live_.begin(), live_.end(),
                           [&](const std::unique_ptr<std::string>& s) { return s.get() == text; });
    if (it == live_.end())
        return false;
    live_.erase(it);
    ++destroyed_;
    return true;
}

namespace {

// The live string a handle names, or null. A unique_ptr hands out its pointer from a const one
// too, so both Finds share this.
std::string* FindLive(const std::vector<std::unique_ptr<std::string>>& live, HostTextHandle text) {
    for (const auto& s : live) {
        if (s.get() == text)
            return s.get();
    }
    return nullptr;
}

} // namespace

std::string* HostStrings::Find(HostTextHandle text) {
    return FindLive(live_, text);
}

const std::string* HostStrings::Find(HostTextHandle text) const {
    return FindLive(live_, text);
}

std::string BytesToUtf8(const char* bytes, uint64_t count, uint32_t encoding) {
    if (bytes == nullptr)
        return {};
    if (encoding != 0)
        return std::string(bytes, count);
    std::string utf8;
    for (uint64_t i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

PluginRegistry::PluginRegistry() = default;
PluginRegistry::~PluginRegistry() = default;

const std::string& PluginRegistry::name() const {
    static const std::string none;
    return namesSet.empty() ? none : namesSet.back();
}

Notifier& PluginRegistry::AddNotifier(std::string name, std::string kind, Handle plugin) {
    notifiers_.push_back(
        std::make_unique<Notifier>(Notifier{std::move(name), std::move(kind), plugin}));
    return *notifiers_.back();
}

Notifier* PluginRegistry::NotifierFromHandle(Handle handle) const {
    for (const auto& n : notifiers_) {
        if (n->handle() == handle)
            return n.get();
    }
    return nullptr;
}

namespace {

// Access references and contexts are tokens: distinct, never dereferenced, never null.
Handle Token(uintptr_t& next, uintptr_t tag) {
    ++next;
    return reinterpret_cast<Handle>((next << 8) | tag); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

Handle PluginRegistry::AcquireAccess() {
    Handle access = Token(nextToken_, 0xA5);
    accessOut_.push_back(access);
    ++accessAcquisitions;
    return access;
}

bool PluginRegistry::ReleaseAccess(Handle access) {
    auto it = std::find(accessOut_.begin(), accessOut_.end(), access);
    if (it == accessOut_.end())
        return false;
    accessOut_.erase(it);
    ++accessReleases;
    return true;
}

Handle PluginRegistry::PushContext() {
    Handle context = Token(nextToken_, 0xC7);
    contextsOpen_.push_back(context);
    ++contextPushes;
    return context;
}

bool PluginRegistry::PopContext(Handle context) {
    if (context == nullptr) {
        ++contextNullPops;
        return true;
    }
    auto it = std::find(contextsOpen_.begin(), contextsOpen_.end(), context);
    if (it == contextsOpen_.end())
        return false;
    contextsOpen_.erase(it);
    ++contextPops;
    return true;
}

} // namespace simhost

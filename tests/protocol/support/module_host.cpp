// The protocol tests' fixture: loading the module under test into a fresh simulated host.
#include "module_host.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace protocol {

std::string ModulePath() {
    const char* fromEnvironment = std::getenv("SNUGVIEW_MODULE");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return SNUGVIEW_MODULE_PATH;
}

void PrintTo(const NamedSuite& suite, std::ostream* out) {
    *out << '"' << suite.name << "\" " << suite.version;
}

std::vector<NamedSuite> Named(const std::vector<simhost::SuiteEvent>& events, size_t from,
                              size_t count) {
    std::vector<NamedSuite> named;
    for (size_t i = from; i < events.size() && named.size() < count; ++i)
        named.push_back({events[i].name, events[i].version});
    return named;
}

std::vector<NamedSuite> GrantedRange(size_t from, size_t count) {
    std::vector<NamedSuite> named;
    for (size_t i = from; i < from + count && i < simhost::kGrantedSuiteCount; ++i)
        named.push_back({simhost::kGrantedSuites[i].name, simhost::kGrantedSuites[i].version});
    return named;
}

size_t GrantedIndex(const char* name) {
    for (size_t i = 0; i < simhost::kGrantedSuiteCount; ++i) {
        if (std::strcmp(simhost::kGrantedSuites[i].name, name) == 0)
            return i;
    }
    ADD_FAILURE() << "no granted suite named " << name;
    return 0;
}

} // namespace protocol

#include "simhost/isolation/child_environment.h"

#include <algorithm>
#include <string_view>

namespace simhost {

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& parent) {
    const std::string prefix = std::string(kTunablesVariable) + "=";
    const std::string setting = std::string(kHugePagesTunable) + "=1";
    std::vector<std::string> child = parent;
    for (std::string& variable : child) {
        if (!variable.starts_with(prefix))
            continue;
        const std::string_view tunables = std::string_view(variable).substr(prefix.size());
        // Each tunable is "name=value", separated by colons.
        for (size_t at = 0; at <= tunables.size();) {
            const size_t end = std::min(tunables.find(':', at), tunables.size());
            if (tunables.substr(at, end - at).starts_with(std::string(kHugePagesTunable) + "="))
                return child;
            at = end + 1;
        }
        variable += tunables.empty() ? setting : ":" + setting;
        return child;
    }
    child.push_back(prefix + setting);
    return child;
}

} // namespace simhost

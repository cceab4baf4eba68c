// The child's arguments, written and read.
#include "simhost/isolation/child_arguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace simhost {

std::vector<std::string> ChildArguments::List() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.17g", messageSeconds);
    std::vector<std::string> list{kChildArgument, role, channel, std::to_string(parentId), seconds};
    list.insert(list.end(), work.begin(), work.end());
    return list;
}

std::optional<ChildArguments> ReadChildArguments(const std::vector<std::string>& arguments,
                                                 size_t first, std::string& error) {
    if (arguments.size() < first + 5 || arguments[first] != kChildArgument) {
        error = std::string("expected ") + kChildArgument +
                " ROLE CHANNEL PARENT-ID MESSAGE-SECONDS [WORK...]";
        return std::nullopt;
    }
    ChildArguments child;
    child.role = arguments[first + 1];
    child.channel = arguments[first + 2];
    const std::string& parent = arguments[first + 3];
    const auto [parentEnd, parentFailure] =
        std::from_chars(parent.data(), parent.data() + parent.size(), child.parentId);
    const std::string& seconds = arguments[first + 4];
    const auto [secondsEnd, secondsFailure] =
        std::from_chars(seconds.data(), seconds.data() + seconds.size(), child.messageSeconds);
    if (parentFailure != std::errc() || parentEnd != parent.data() + parent.size() ||
        child.parentId == 0) {
        error = "PARENT-ID is not a process id: " + parent;
        return std::nullopt;
    }
    if (secondsFailure != std::errc() || secondsEnd != seconds.data() + seconds.size() ||
        !std::isfinite(child.messageSeconds) || child.messageSeconds < 0) {
        error = "MESSAGE-SECONDS is not a number of seconds: " + seconds;
        return std::nullopt;
    }
    child.work.assign(arguments.begin() + static_cast<std::ptrdiff_t>(first) + 5, arguments.end());
    return child;
}

bool IsChildInvocation(int argc, char** argv, int first) {
    return argc > first && std::strcmp(argv[first], kChildArgument) == 0;
}

} // namespace simhost

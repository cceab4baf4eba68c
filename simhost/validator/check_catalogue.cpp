// The description of each check for `--list --json`.
#include "simhost/validator/check_catalogue.h"

#include "simhost/text/json_text.h"

namespace simhost {

std::string CheckGroup(const std::string& name) {
    return name.substr(0, name.find('/'));
}

void WriteCheckList(const std::vector<const ValidatorCheck*>& checks, std::ostream& out) {
    out << "[";
    for (size_t i = 0; i < checks.size(); ++i) {
        const ValidatorCheck& check = *checks[i];
        const std::string& when = check.skippedWhen;
        out << (i == 0 ? "\n" : ",\n") << "  {\"name\": " << JsonString(check.name)
            << ", \"group\": " << JsonString(CheckGroup(check.name))
            << ", \"description\": " << JsonString(check.description)
            << ", \"sweep\": " << (check.sweep ? "true" : "false")
            << ", \"skippedWhen\": " << (when.empty() ? "null" : JsonString(when)) << "}";
    }
    out << (checks.empty() ? "]\n" : "\n]\n");
}

} // namespace simhost

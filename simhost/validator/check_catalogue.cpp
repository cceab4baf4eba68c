// The description of each check for `--list --json`.
#include "simhost/validator/check_catalogue.h"

#include "simhost/json/json_document.h"

namespace simhost {

std::string CheckGroup(const std::string& name) {
    return name.substr(0, name.find('/'));
}

// One check a line, so that the list reads as a table.
void WriteCheckList(const std::vector<const ValidatorCheck*>& checks, std::ostream& out) {
    out << "[";
    for (size_t i = 0; i < checks.size(); ++i) {
        const ValidatorCheck& check = *checks[i];
        const std::string& when = check.skippedWhen;
        const Json entry = {{"name", check.name},
                            {"group", CheckGroup(check.name)},
                            {"description", check.description},
                            {"sweep", check.sweep},
                            {"skippedWhen", when.empty() ? Json(nullptr) : Json(when)}};
        out << (i == 0 ? "\n  " : ",\n  ") << JsonText(entry);
    }
    out << (checks.empty() ? "]\n" : "\n]\n");
}

} // namespace simhost

// The description of each check for `--list --json`.
#include "simhost/validator/check_catalogue.h"

#include "simhost/json/json_document.h"

namespace simhost {

namespace {

struct SkipRule {
    const char* prefix; // a check name, or the start of one ending in '/'
    const char* when;
};

// A check judges only what the module gives it: with nothing to exercise it is skipped, never
// passed.
constexpr SkipRule kSkipRules[] = {
    {"lifecycle/notifications", "the module registers no notifier"},
    {"lifecycle/menu-update", "the module adds no menu item"},
    {"lifecycle/menu-go", "the module adds no menu item"},
    {"refuse-suite/", "the module never asks for the suite"},
    {"fault-sweep/", "no host call of the session could be failed: the module makes none"},
    {"snugview/", "the module installs no \"Snugview\" item"},
    {"failure-report/",
     "no failure alert the host can see, a module that cannot be unloaded, or a module the "
     "host's clock does not reach"},
};

} // namespace

std::string CheckGroup(const std::string& name) {
    return name.substr(0, name.find('/'));
}

std::string WhenSkipped(const ValidatorCheck& check) {
    for (const SkipRule& rule : kSkipRules) {
        const std::string prefix = rule.prefix;
        const bool matches =
            prefix.ends_with('/') ? check.name.starts_with(prefix) : check.name == prefix;
        if (matches)
            return rule.when;
    }
    return "";
}

// One check a line, so that the list reads as a table.
void WriteCheckList(const std::vector<const ValidatorCheck*>& checks, std::ostream& out) {
    out << "[";
    for (size_t i = 0; i < checks.size(); ++i) {
        const ValidatorCheck& check = *checks[i];
        const std::string when = WhenSkipped(check);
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

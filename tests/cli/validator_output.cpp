// Reading what `simhost validate` wrote.
#include "validator_output.h"

#include "cli_support.h"

namespace cli_testing {

nlohmann::json ReadJson(const std::string& path) {
    return nlohmann::json::parse(ReadWholeFile(path), nullptr, false);
}

std::string StatusWord(const std::string& status) {
    if (status == "failed")
        return "  FAIL  ";
    if (status == "crashed")
        return "  CRASH ";
    if (status == "hung")
        return "  HUNG  ";
    if (status == "skipped")
        return "  skip  ";
    return status == "passed" ? "  pass  " : "  warn  ";
}

} // namespace cli_testing

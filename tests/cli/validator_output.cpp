// Reading what `simhost validate` wrote.
#include "validator_output.h"

#include "cli_support.h"

namespace cli_testing {

simhost::Json ParseJson(const std::string& text) {
    simhost::JsonError error;
    return simhost::ParseJsonDocument(text, error).value_or(simhost::Json());
}

simhost::Json ReadJson(const std::string& path) {
    return ParseJson(ReadWholeFile(path));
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

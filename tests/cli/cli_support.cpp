#include "cli_support.h"

#include <fstream>
#include <sstream>
#include <string>

namespace cli_testing {

std::string ScratchPath(const std::string& name) {
    return std::string(CLI_SCRATCH_DIR) + "/" + name;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

ProgramRun RunSimhost(const std::vector<std::string>& arguments, const std::string& tag,
                      double timeoutSeconds) {
    const std::string output = ScratchPath(tag + ".out");
    ProgramRun run;
    run.outcome = simhost::RunChildProcess(SIMHOST_PROGRAM, arguments, output, timeoutSeconds);
    run.output = ReadWholeFile(output);
    // A Windows program writes its lines ending in CR LF.
    std::erase(run.output, '\r');
    return run;
}

} // namespace cli_testing

// Running simhost from the command-line tests, and reading and judging what it wrote.
#include "cli_support.h"

#include <cstdint>
#include <string>
#include <utility>

namespace cli_testing {

std::string PartsOutOfOrder(const std::string& output, const std::vector<std::string>& parts) {
    std::string missing;
    size_t from = 0;
    for (const std::string& part : parts) {
        const size_t at = output.find(part, from);
        if (at == std::string::npos) {
            missing += "missing, or out of order: " + part + "\n";
            continue;
        }
        from = at + part.size();
    }
    return missing;
}

// Written apart from the program's own UTF-8 reading, so that the two cannot share a mistake.
bool IsCleanText(const std::string& text, size_t* where) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80                   ? 1
                        : lead >= 0xC2 && lead < 0xE0 ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3
                        : lead >= 0xF0 && lead < 0xF5 ? 4
                                                      : 0;
        bool good = length != 0 && i + length <= text.size();
        uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        good = good && code >= lowest[length] && code <= 0x10FFFF &&
               !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
        good = good && !(code < 0x20 && code != '\t' && code != '\n' && code != '\r') &&
               !(code >= 0x7F && code <= 0x9F);
        if (!good) {
            if (where != nullptr)
                *where = i;
            return false;
        }
        i += length;
    }
    return true;
}

ProgramRun RunSimhost(const std::vector<std::string>& arguments, const std::string& tag,
                      double timeoutSeconds) {
    return RunProgram(SIMHOST_PROGRAM, arguments, tag, timeoutSeconds);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& tag, double timeoutSeconds) {
    const std::string output = ScratchPath(tag + ".out");
    ProgramRun run;
    run.outcome = simhost::RunChildProcess(program, arguments, output, timeoutSeconds);
    run.output = ReadWholeFile(output);
    // A Windows program writes its lines ending in CR LF.
    std::erase(run.output, '\r');
    return run;
}

std::string ExpandPlaces(std::string text) {
    const std::pair<std::string, std::string> places[] = {{"{examples}", CLI_EXAMPLES_DIR},
                                                          {"{scratch}", SNUGVIEW_SCRATCH_DIR}};
    for (const auto& [name, folder] : places) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
            text.replace(at, name.size(), folder);
    }
    return text;
}

std::string LastLine(const std::string& output) {
    const size_t end = output.ends_with('\n') ? output.size() - 1 : output.size();
    const size_t newline = end == 0 ? std::string::npos : output.rfind('\n', end - 1);
    const size_t start = newline == std::string::npos ? 0 : newline + 1;
    return output.substr(start, end - start);
}

std::vector<std::string> ShellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : line) {
        if (quote != 0 && c == quote) {
            quote = 0;
        } else if (quote != 0) {
            word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == ' ') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace cli_testing

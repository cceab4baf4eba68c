// Opening a file to read, and what keeps one from being read, in the words every subcommand
// uses (the scene of `run`, the replay file of `session`, the traces of `diff`): a user who
// names a folder, a file that is not there or an empty file reads the same plain line, with
// the system's reason, whichever subcommand was given it.
#pragma once

#include <cstdio>
#include <string>

namespace simhost {

// "-" names the standard input wherever a file is read.
bool IsStandardInput(const std::string& path);

// "-", or a path the system gives for the standard input (/dev/stdin and the like): a program
// that starts another to read the file must hand its standard input down.
bool NamesStandardInput(const std::string& path);

// How a message names the file: the path, or "standard input" for "-".
std::string FileNameForUser(const std::string& path);

// The file open for reading in binary ("-": the standard input, which the caller must not
// close: CloseReadFile knows), or nullptr with problem set: "cannot read the file: Is a
// directory" for a folder, "cannot open the file: <the system's reason>" otherwise.
std::FILE* OpenReadFile(const std::string& path, std::string& problem);
void CloseReadFile(std::FILE* file);

// "cannot read the file: <the system's reason>" for a read that failed part way.
std::string ReadProblem(int errorNumber);

// A file of no bytes holds nothing any reader here could take; said before any format's own
// complaint about an empty text.
inline constexpr const char* kEmptyFileProblem = "the file is empty";

} // namespace simhost

// The child's end of the channel to its parent: a file the parent made without a name (so that
// nothing is left behind however either process ends) and handed down as an inherited handle.
// Only simhost's own code in the child writes it (channel_record.h): the module shares the
// child's standard output and error, so nothing it prints there can pass for a record.
#pragma once

#include <string>

namespace simhost {

// Takes the channel the parent handed down, named by the number the child's arguments carry
// (a file descriptor on Linux, a handle on Windows); false with a reason in error when that is
// no open file.
bool OpenChannelToParent(const std::string& handle, std::string& error);

} // namespace simhost

// The child's side of the contract, the same for every child: the process makes sure it never
// outlives its parent, takes the channel handed down and leaves its last words should it end
// early (last_words.h).
#pragma once

#include <string>

#include "simhost/isolation/child_arguments.h"

namespace simhost {

// Sets this process up as the child the arguments describe; false with a reason in error when
// the channel cannot be taken. A child whose parent is already gone ends here, at once.
//
// On Linux the system sends the child SIGKILL (which no module can ignore) when the parent
// ends, however it ends; a parent that ended before the child asked for that is seen by the
// child's parent no longer being the one named in the arguments. On Windows the parent's job
// object does it (child_process.h). A crash in the child ends the process at once, with no
// dialog or debugger waiting for a user.
bool BecomeChild(const ChildArguments& child, std::string& error);

// The status of a child that found its parent gone.
inline constexpr int kOrphanStatus = 125;

} // namespace simhost

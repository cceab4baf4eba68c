// Setting up a child process.
#include "simhost/isolation/child_side.h"

#include "simhost/isolation/child_channel.h"
#include "simhost/isolation/last_words.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace simhost {

bool BecomeChild(const ChildArguments& child, std::string& error) {
#ifdef _WIN32
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#else
    // Asked before anything else runs; the parent may have died before the request, and then
    // the signal never comes: this process has been handed to another parent by then.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (static_cast<unsigned long>(getppid()) != child.parentId)
        _exit(kOrphanStatus);
#endif
    if (!OpenChannelToParent(child.channel, error))
        return false;
    LeaveLastWords(child.messageSeconds);
    return true;
}

} // namespace simhost

// simhost run: a whole session on a scene file, shown as a user would see it.
#pragma once

#include <ostream>
#include <string>

#include "simhost/product/product_names.h"
#include "simhost/tool/run_in_child.h"

namespace simhost_tool {

struct RunOptions {
    std::string module;
    std::string scene;
    std::string choose = simhost::kFitItemLabel; // the label of the menu item to choose
    std::string picture;                         // SVG file to write; "" for none
    std::string html;                            // interactive HTML report to write; "" for none
    std::string trace;                           // JSON trace to write; "" for none
    bool log = false;                            // print every host call
    SessionLimits limits;                        // --timeout, --time-limit
};

// Exit status: 0 a clean session, 1 whatever the judge found (session_judge.h: a violation, a
// broken balance, a failed start-up, an exception out of PluginMain, a failure the module
// should not give) or an early end of the session (a crash), 2 a bad scene, module or picture
// file (nothing is run for a bad scene) or a report that cannot be written, 3 (in the parent) a
// session that hung. The session itself, in this process, telling written of each file it
// wrote whole; `simhost run` runs it in a child process (run_in_child.h).
int RunSession(const RunOptions& options, std::ostream& out, std::ostream& err,
               const FileWritten& written);

} // namespace simhost_tool

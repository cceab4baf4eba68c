// Small changes made in a copy of a real session trace, as a changed module would have made
// them: a call added or removed renumbers the later calls and moves every link that points past
// it (messages' first calls, the fit's calls, what was shown, violations), so that the copy is a
// trace simhost could have written.
#pragma once

#include <cstdint>
#include <string>

#include "simhost/json/json_document.h"

namespace cli_testing {

using Trace = simhost::Json;

Trace ReadTrace(const std::string& path);
void WriteTrace(const std::string& path, const Trace& trace);

// The call of this seq.
Trace& CallAt(Trace& trace, uint64_t seq);

// A copy of the call of seq `copied`, made again just before the call of seq `before`.
void AddCallCopy(Trace& trace, uint64_t copied, uint64_t before);
void RemoveCall(Trace& trace, uint64_t seq);
// The two calls change places; every seq and link stays.
void SwapCalls(Trace& trace, uint64_t first, uint64_t second);

// Every address the host handed out ("0x..." in handles and art lists, as simhost lays a trace
// out) replaced by another, the same one each time it occurs, as another run of the same module
// would have them: the first one met 0x7eadbeef0001, the next 0x7eadbeef0002 and so on.
std::string WithOtherAddresses(const std::string& traceText);

} // namespace cli_testing

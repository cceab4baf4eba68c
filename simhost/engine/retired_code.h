// The address ranges where the module's code lay in loads that have since been unloaded. The
// strict host keeps them inaccessible, so that a call through a stale code pointer faults at
// once; a crash handler asks here, without a lock or an allocation, whether the faulting
// address was such a range, to say so in the module's last words.
#pragma once

#include <cstdint>

namespace simhost {

// Remembers [begin, end) as code of an unloaded load (the oldest are forgotten past a limit).
void NoteRetiredCode(uintptr_t begin, uintptr_t end, uint32_t load);

// The load whose code lay at address, or 0 when it lay in none of the retired ranges.
uint32_t RetiredCodeLoad(uintptr_t address);

} // namespace simhost

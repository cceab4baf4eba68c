// Handles named by the part they play instead of by address. Two runs of one module are handed
// other addresses; what the module does with them is the same when it gives back the list it was
// given, not one it was given before. So each handle the host hands out gets the next number of
// its kind ("art list 2", "handle 3"), and a handle passed back is named as it was handed out.
// The host's log names the art lists it makes by this too, so that a list reads alike in the log,
// the report and the comparison of two traces.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace simhost {

class HandleRoles {
public:
    // "0x" and lower-case hexadecimal digits, as the simulated host writes an address; the null
    // address "0x0" is no handle.
    static bool IsAddress(std::string_view text);

    // A handle the host handed out: a role of its own, even at an address used before.
    std::string Made(std::string_view address, std::string_view kind);
    // A handle the module passed: the role it was handed out as, or a new "handle N".
    std::string Named(std::string_view address);
    // The role a handle was handed out as, without naming one that was not: null then.
    const std::string* Find(std::string_view address) const;
    bool IsRoleOf(std::string_view role, std::string_view kind) const;

    // Free text (a violation, a balance problem) with the addresses in it named by role: those
    // seen as handles, and any too long to be anything but an address.
    std::string InText(std::string_view text);

private:
    std::string Next(std::string_view kind);

    std::unordered_map<std::string, std::string> roles_; // address -> role
    std::unordered_map<std::string, unsigned> counts_;   // kind -> roles given
};

} // namespace simhost

// Values of a trace as the comparison shows them, which is also how it compares them: numbers in
// their shortest exact form, text quoted and escaped (so that no two values read alike), the
// tagged values of host calls as the session report shows them, handles by role.
#pragma once

#include <string>
#include <vector>

#include "simhost/json/json_tree.h"
#include "simhost/text/handle_roles.h"

namespace simhost::diff {

// Text of the trace made printable (simhost::PrintableText) and added to out; text that is
// printable already, as nearly all of a trace is, is added as it is, which is most of the speed
// of reading a trace.
void AppendPrintable(std::string& out, std::string_view text);
std::string Printable(std::string_view text);

// Any value: 2.5, "text", [1, 2], {key: value}, null.
std::string PlainText(JsonValue value);

// A result code: 0, or its number and letters when it spells four printable characters.
std::string ResultText(int64_t code);

// Where a call's value is read: written by the host (a handle in it is handed out) or passed
// by the module; the art lists handed out are named in lists.
struct CallValueContext {
    HandleRoles& roles;
    bool written;
    std::vector<std::string> listsMade;
    std::string_view op; // what the call's bits mean
};

// A value in a line of text, cut to a readable length with what was cut counted.
std::string Shorten(std::string_view text);

// A value after its name, without the word it repeats: a handle of the kind its name says reads
// "group 'File'" after the name group, not "group group 'File'".
std::string_view WithoutName(std::string_view name, std::string_view value);
// "name value" with the name said once: "art 'poster' (object 1)", "count 3", "plugin".
std::string NamedValue(std::string_view name, std::string_view value);

// One argument or output: [l, t, r, b], view [l, t, r, b], (x, y), 0x1000 (clip mask),
// art 'mask' (object 2),
// art list 1: 1 [poster] (objects 1), handle 3, ...
std::string CallValueText(JsonValue value, CallValueContext& context);

} // namespace simhost::diff

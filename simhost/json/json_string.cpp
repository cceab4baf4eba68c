// Quoting through the document writer, so that a string reads the same in every JSON simhost
// writes.
#include "simhost/json/json_string.h"

#include "simhost/json/json_document.h"

namespace simhost {

std::string JsonString(std::string_view text) {
    return JsonText(Json(std::string(text)));
}

} // namespace simhost

// Naming handles by role.
#include "simhost/text/handle_roles.h"

namespace simhost {

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsWordCharacter(char c) {
    return IsHexDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'g' && c <= 'z') || c == '_';
}

// Result codes are written as eight digits and masks in capitals, so an address in free text is
// one with more digits than 32 bits take.
constexpr size_t kLongestNonAddress = 8;

} // namespace

bool HandleRoles::IsAddress(std::string_view text) {
    if (text.size() < 3 || !text.starts_with("0x") || text == "0x0")
        return false;
    for (char c : text.substr(2)) {
        if (!IsHexDigit(c))
            return false;
    }
    return true;
}

std::string HandleRoles::Next(std::string_view kind) {
    const unsigned number = ++counts_[std::string(kind)];
    return std::string(kind).append(" ").append(std::to_string(number));
}

std::string HandleRoles::Made(std::string_view address, std::string_view kind) {
    std::string role = Next(kind);
    roles_[std::string(address)] = role;
    return role;
}

std::string HandleRoles::Named(std::string_view address) {
    const auto [found, added] = roles_.try_emplace(std::string(address));
    if (added)
        found->second = Next("handle");
    return found->second;
}

const std::string* HandleRoles::Find(std::string_view address) const {
    const auto found = roles_.find(std::string(address));
    return found != roles_.end() ? &found->second : nullptr;
}

bool HandleRoles::IsRoleOf(std::string_view role, std::string_view kind) const {
    return role.size() > kind.size() + 1 && role.starts_with(kind) && role[kind.size()] == ' ';
}

std::string HandleRoles::InText(std::string_view text) {
    std::string named;
    size_t copied = 0;
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != '0' || text[i + 1] != 'x' || (i > 0 && IsWordCharacter(text[i - 1])))
            continue;
        size_t end = i + 2;
        while (end < text.size() && IsHexDigit(text[end]))
            ++end;
        if (end < text.size() && IsWordCharacter(text[end]))
            continue;
        const std::string_view token = text.substr(i, end - i);
        const auto known = roles_.find(std::string(token));
        if (known == roles_.end() && (end - i - 2 <= kLongestNonAddress || !IsAddress(token)))
            continue;
        named.append(text.substr(copied, i - copied));
        named.append(known != roles_.end() ? known->second : Named(token));
        copied = end;
        i = end - 1;
    }
    return named.append(text.substr(copied));
}

} // namespace simhost

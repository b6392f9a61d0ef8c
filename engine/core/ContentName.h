#pragma once

#include <algorithm>
#include <string_view>

namespace simmer {

// Names that content may use to find files: letters, digits, spaces, '_', '-'
// and inner '.', so that no name can reach outside the content folder.
inline bool IsSafeContentName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' || name.front() == ' ') return false;
    if (name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == ' ' || c == '.';
    });
}

}  // namespace simmer

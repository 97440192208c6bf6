#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// File names and the environment in UTF-8, whatever the system: on Windows
// they go through the wide functions, so that a folder named in any script
// is reached, not only those of the system's code page.
namespace bomo {

std::FILE* open_file(const std::string& name, const char* mode);

// The variable's value; nothing when it is unset.
std::optional<std::string> environment_variable(const char* name);

// UTF-8 to UTF-16 and back; a malformed sequence becomes U+FFFD.
std::u16string utf16_of(std::string_view text);
std::string utf8_of(std::u16string_view text);

}  // namespace bomo

#pragma once

#include <string>

namespace bomo {

// UTF-8, as the game keeps its texts, to the UTF-16 of the wide Windows
// functions, and back. Malformed sequences become U+FFFD.
std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);

}  // namespace bomo

#pragma once

#include <fstream>
#include <memory>

namespace bomo {

// The file named by BOMO_TRACE, opened for writing; nothing when the
// variable is unset or empty. A path that cannot be written gets one line on
// stderr, and the game runs on without a trace.
std::unique_ptr<std::ofstream> open_trace_file();

}  // namespace bomo

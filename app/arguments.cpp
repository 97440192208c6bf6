#include "arguments.h"

namespace bomo {

// Stand-in: every command line plays.
Arguments parse_arguments(int, const char* const*) { return {}; }

}  // namespace bomo

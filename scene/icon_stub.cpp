#include "icon.h"

namespace bomo {

// Stand-in until the icon file is built in: a plain grey square.
IconImage window_icon() { return {32, 32, std::vector<std::uint32_t>(32 * 32, 0xFF808080u)}; }

}  // namespace bomo

#pragma once

#include "platform/win32/xinput_pads.h"

namespace bomo {

// XInputGetState of the system's XInput (xinput1_4.dll, or xinput9_1_0.dll
// where there is no other), loaded from the system folder; nothing where
// there is neither.
XInputPads::GetState load_xinput();

}  // namespace bomo

/*
 * Finds XInputGetState in the system's XInput library and wraps it as the polling function that
 * XInputPads takes. The two libraries are tried in order. One that loads but lacks the function is
 * freed, and the next one is tried. The returned function copies only a pad's buttons and left
 * stick X. With neither library the result is an empty function.
 */
#include "platform/win32/win32_xinput.h"

#include <windows.h>
#include <xinput.h>

namespace bomo {

XInputPads::GetState load_xinput() {
    using GetStateFunction = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        // From the system folder only, whatever lies beside the program.
        const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module == nullptr) {
            continue;
        }
        const FARPROC found = GetProcAddress(module, "XInputGetState");
        if (found == nullptr) {
            FreeLibrary(module);
            continue;
        }
        // Kept loaded for the life of the program.
        const auto get_state =
            reinterpret_cast<GetStateFunction>(reinterpret_cast<void (*)()>(found));
        return [get_state](int user) -> std::optional<XInputPad> {
            XINPUT_STATE state{};
            // Any result but success, not only a pad that is not connected, reads as no pad.
            if (get_state(static_cast<DWORD>(user), &state) != ERROR_SUCCESS) {
                return std::nullopt;
            }
            return XInputPad{state.Gamepad.wButtons, state.Gamepad.sThumbLX};
        };
    }
    return {};
}

}  // namespace bomo

// A stand-in for the system's XInput, for the Windows gamepad test: one pad,
// pad 0, whose state the test writes into a file named by BOMO_FAKE_PAD as
// three numbers: whether it is plugged in (1 or 0), its XInput button bits
// and its left stick's x. The file is read at every call, so that the test
// plugs the pad in, presses and unplugs it while the game runs.
#include <windows.h>

#include <cstdio>

namespace {

// XINPUT_STATE, as the system's XInput fills it.
struct PadState {
    DWORD packet;
    WORD buttons;
    BYTE left_trigger;
    BYTE right_trigger;
    SHORT thumb_lx;
    SHORT thumb_ly;
    SHORT thumb_rx;
    SHORT thumb_ry;
};

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD user, PadState* state) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"BOMO_FAKE_PAD", path, MAX_PATH);
    if (user != 0 || length == 0 || length >= MAX_PATH) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    FILE* file = _wfopen(path, L"r");
    if (file == nullptr) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    int plugged = 0;
    unsigned buttons = 0;
    int x = 0;
    const int read = std::fscanf(file, "%d %u %d", &plugged, &buttons, &x);
    std::fclose(file);
    if (read != 3 || plugged == 0) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    static DWORD packet = 0;
    *state = PadState{++packet, static_cast<WORD>(buttons), 0, 0, static_cast<SHORT>(x), 0, 0, 0};
    return ERROR_SUCCESS;
}

// A DLL that a stranger could leave in a downloads folder: loaded, it writes
// a marker beside itself (its own file name with ".loaded" added, holding
// the path of the program that loaded it) and ends that program at once with
// status 42. The tests copy it beside a program under the name of a DLL the
// program might load, and look for the marker.
#include <windows.h>

namespace {

void write_marker(HINSTANCE self) {
    wchar_t marker[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(self, marker, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    lstrcpyW(marker + length, L".loaded");
    const HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    wchar_t program[MAX_PATH];
    const DWORD program_length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    DWORD written = 0;
    WriteFile(file, program, program_length * sizeof(wchar_t), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        write_marker(self);
        TerminateProcess(GetCurrentProcess(), 42);
    }
    return TRUE;
}

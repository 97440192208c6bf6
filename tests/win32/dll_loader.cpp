// bomo-dll-loader NAME: loads the DLL NAME the way a careless program does,
// with the default search order, which looks in the program's own folder
// first. The tests run it beside a planted DLL to show that the plant is
// taken when nothing keeps it out. Prints whether the DLL loaded; status 0
// when it did, 1 when it did not (a planted DLL ends the program itself).
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bomo-dll-loader NAME\n");
        return 2;
    }
    const HMODULE module = LoadLibraryW(argv[1]);
    std::printf("%ls: %s\n", argv[1], module != nullptr ? "loaded" : "not loaded");
    return module != nullptr ? 0 : 1;
}

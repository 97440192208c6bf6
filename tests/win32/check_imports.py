"""Reads the import tables of Windows programs back with pefile and checks
that every DLL they import, directly or delay-loaded, is one of the DLLs
that Windows always takes from its system folder (its "known DLLs", and
ntdll.dll, which every process has). Any other name is looked for in the
program's own folder first, where someone else's DLL of that name may lie.

    check_imports.py PROGRAM...

Prints each program's imports; status 1 when one imports any other DLL.
"""
import sys

import pefile

# The known DLLs of Windows 10 and 11, lower case.
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll",
    "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll",
    "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "wldap32.dll", "ws2_32.dll",
    "ntdll.dll",
}


def imports(path):
    """The DLLs the program imports and those it delay-loads, lower case."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
        pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"],
    ])
    direct = [entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
    delayed = [entry.dll.decode().lower()
               for entry in getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])]
    return sorted(direct), sorted(delayed)


def main(paths):
    failed = False
    for path in paths:
        direct, delayed = imports(path)
        print(f"# {path}: imports {' '.join(direct)}"
              + (f"; delay-loads {' '.join(delayed)}" if delayed else ""))
        if not direct:
            print(f"FAIL: {path}: no import table read", file=sys.stderr)
            failed = True
        others = sorted(set(direct + delayed) - KNOWN_DLLS)
        if others:
            print(f"FAIL: {path} imports DLLs that are not known DLLs: {' '.join(others)}",
                  file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print("usage: check_imports.py PROGRAM...", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))

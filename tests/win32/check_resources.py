"""Reads BOMO.exe back with pefile, a reader that is not our writer, and
checks what the program file must carry: the icon (group 1 holding image
30001, the window icon file's image byte for byte), the version record, the
manifest, and imports of Windows' known DLLs only (check_imports.py).

    check_resources.py BOMO.exe ICON_FILE
"""
import struct
import sys

import pefile

from check_imports import KNOWN_DLLS, imports

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

# The version record as the game defines it.
STRINGS = [
    ("Comments", "木人形の鼻を叩いて右端に追い込んでください。"
                 "「←」「→」で左右に移動「ｚ」でパンチ「ｘ」でキック"),
    ("ProductName", "BOMO"),
    ("FileVersion", "1.00"),
    ("ProductVersion", "1.00"),
    ("InternalName", "BOMO"),
    ("OriginalFilename", "BOMO.exe"),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def resources(pe, kind):
    """{id: bytes} of the resources of one type, any language."""
    found = {}
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.setdefault(name.id, []).append(
                    pe.get_data(data.OffsetToData, data.Size))
    return found


def main(exe_path, icon_path):
    pe = pefile.PE(exe_path)
    with open(icon_path, "rb") as icon_file:
        icon = icon_file.read()

    check(pe.FILE_HEADER.Machine == 0x8664, "not an x86-64 program")
    check(pe.OPTIONAL_HEADER.Subsystem == 2, "not a windowed (GUI) program")

    # The icon file: one 32 x 32 image of 744 bytes after its directory.
    reserved, kind, count = struct.unpack_from("<HHH", icon, 0)
    check((reserved, kind, count) == (0, 1, 1), "the icon file does not hold one icon")
    size, offset = struct.unpack_from("<II", icon, 14)
    image = icon[offset:offset + size]
    check(size == 744 and len(image) == 744, f"the icon file's image is {size} bytes, not 744")
    header = struct.unpack_from("<IiiHHII", image, 0)
    check(header == (40, 32, 64, 1, 4, 0, 640),
          f"the image's bitmap header is {header}, not 40, 32 x 64, 1 plane, 4 bits, 640 bytes")

    # Group 1 with one entry, naming image 30001.
    groups = resources(pe, RT_GROUP_ICON)
    check(list(groups) == [1] and len(groups[1]) == 1,
          f"icon groups {sorted(groups)}, expected group 1 alone")
    if groups.get(1):
        group = groups[1][0]
        check(struct.unpack_from("<HHH", group, 0) == (0, 1, 1), "group 1 holds not one icon")
        entry = struct.unpack_from("<BBBBHHIH", group, 6)
        check(entry == (32, 32, 16, 0, 1, 4, 744, 30001),
              f"group 1's entry is {entry}, expected 32 x 32, 16 colours, 1 plane, 4 bits, "
              "744 bytes, image 30001")
        check(len(group) == 20, f"group 1 is {len(group)} bytes, not 20")
    images = resources(pe, RT_ICON)
    check(list(images) == [30001] and len(images[30001]) == 1,
          f"icon images {sorted(images)}, expected 30001 alone")
    if images.get(30001):
        check(images[30001][0] == image, "image 30001 differs from the icon file's image")

    # The version record.
    check(len(resources(pe, RT_VERSION).get(1, [])) == 1, "no version record 1")
    fixed = pe.VS_FIXEDFILEINFO[0]
    check((fixed.FileVersionMS, fixed.FileVersionLS) == (0x00010000, 0),
          "file version is not 1.0.0.0")
    check((fixed.ProductVersionMS, fixed.ProductVersionLS) == (0x00010000, 0),
          "product version is not 1.0.0.0")
    check(fixed.FileFlags == 0, f"file flags {fixed.FileFlags}, not none")
    check(fixed.FileOS == 4, f"file OS {fixed.FileOS}, not 4")
    check(fixed.FileType == 1, f"file type {fixed.FileType}, not 1 (an application)")
    tables = []
    translations = []
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            tables.append((table.LangID.decode(),
                           [(k.decode(), v.decode()) for k, v in table.entries.items()]))
        for var in getattr(info, "Var", []):
            translations.append(var.entry)
    check([name for name, _ in tables] == ["041104B0"],
          f"string tables {[name for name, _ in tables]}, expected 041104B0 alone")
    if tables:
        check(tables[0][1] == STRINGS, f"the strings are {tables[0][1]}")
    check(translations == [{b"Translation": "0x0411 0x04b0"}],
          f"translations {translations}, expected the pair 0411 04B0")

    # The manifest: per-monitor DPI aware, the modern common controls.
    manifests = resources(pe, RT_MANIFEST)
    check(list(manifests) == [1], f"manifests {sorted(manifests)}, expected 1")
    if manifests.get(1):
        manifest = manifests[1][0].decode("utf-8")
        for needed in ("<dpiAware", "true/pm", "PerMonitorV2",
                       'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'):
            check(needed in manifest, f"the manifest lacks {needed}")

    # Only DLLs that Windows always takes from its system folder: anything
    # else (libstdc++-6.dll, winmm.dll, ...) would be looked for beside the
    # program first.
    direct, delayed = imports(exe_path)
    others = sorted(set(direct + delayed) - KNOWN_DLLS)
    check(not others, f"imports DLLs that are not known DLLs: {others}")
    print(f"# imports: {' '.join(direct + delayed)}")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))

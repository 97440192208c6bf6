#!/usr/bin/env python3
"""Writes a package that cpack has made again in a form that holds nothing of the machine, the
user, the umask or the moment it was packed on, so that a commit packs to the same bytes anywhere:

    pin_package.py PACKAGE.deb|PACKAGE.zip

A .deb keeps its bytes but for the modes of its three members, which cpack takes from the files it
wrote under the packer's umask: they become rw-r--r--, as dpkg-deb writes them (the members' times,
owners and contents are fixed by cpack already).

A zip is written again with its entries in the order of their names (cpack adds them in the order
the file system lists its folders), each dated SOURCE_DATE_EPOCH in UTC (cpack writes the local
time, and keeps the packer's user and group in each entry's extra field, which is left out here),
a file rw-r--r-- or rwxr-xr-x as it was executable or not, a folder rwxr-xr-x. Without
SOURCE_DATE_EPOCH an entry keeps its date."""
import os
import stat
import sys
import time
import zipfile

AR_MAGIC = b"!<arch>\n"
AR_HEADER = 60
AR_MODE = slice(40, 48)


def pin_deb(path):
    with open(path, "rb") as file:
        data = bytearray(file.read())
    if not data.startswith(AR_MAGIC):
        sys.exit(f"pin_package: {path} is not an ar archive")
    offset = len(AR_MAGIC)
    while offset < len(data):
        header = data[offset:offset + AR_HEADER]
        if len(header) != AR_HEADER or header[58:60] != b"`\n":
            sys.exit(f"pin_package: {path}: a damaged member header at byte {offset}")
        data[offset + AR_MODE.start:offset + AR_MODE.stop] = b"100644  "
        size = int(header[48:58].decode("ascii"))
        offset += AR_HEADER + size + size % 2
    return bytes(data)


def zip_date(epoch):
    """The zip's date and time (two-second steps, 1980 at the earliest) of a time in seconds."""
    fields = time.gmtime(max(epoch, 315532800))[:6]
    return fields[:5] + (fields[5] - fields[5] % 2,)


def pin_zip(path, epoch):
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in source.infolist()]
    entries.sort(key=lambda entry: entry[0].filename.encode("utf-8"))
    names = [info.filename for info, _ in entries]
    if len(set(names)) != len(names):
        sys.exit(f"pin_package: {path} holds a name twice")
    temporary = path + ".pinning"
    with zipfile.ZipFile(temporary, "w") as target:
        for info, content in entries:
            date = zip_date(epoch) if epoch is not None else info.date_time
            pinned = zipfile.ZipInfo(info.filename, date)
            pinned.create_system = 3  # Unix: the modes below are read by unzip
            if info.is_dir():
                pinned.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
                pinned.compress_type = zipfile.ZIP_STORED
            else:
                executable = (info.external_attr >> 16) & 0o111
                pinned.external_attr = (stat.S_IFREG | (0o755 if executable else 0o644)) << 16
                pinned.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(pinned, content, compresslevel=9)
    os.replace(temporary, path)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    epoch_text = os.environ.get("SOURCE_DATE_EPOCH", "")
    if epoch_text and not epoch_text.isdigit():
        sys.exit(f"pin_package: SOURCE_DATE_EPOCH is '{epoch_text}', not a whole number of seconds")
    epoch = int(epoch_text) if epoch_text else None
    if path.endswith(".deb"):
        data = pin_deb(path)
        with open(path, "r+b") as file:
            file.write(data)
    elif path.endswith(".zip"):
        pin_zip(path, epoch)
    else:
        sys.exit(f"pin_package: {path} is neither a .deb nor a zip")


if __name__ == "__main__":
    main()

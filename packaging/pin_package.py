#!/usr/bin/env python3
"""Writes a package that cpack has made again in a form that holds nothing of the machine, the
user, the umask or the moment it was packed on, so that a commit packs to the same bytes anywhere:

    pin_package.py PACKAGE.deb|PACKAGE.zip

A .deb keeps its bytes but for two things. The modes of its three members, which cpack takes from
the files it wrote under the packer's umask, become rw-r--r--, as dpkg-deb writes them. The control
file's Installed-Size, which cpack sums from the sizes the packer's file system gives the installed
files and folders (a folder is 4 KiB on one, a few bytes on another), is counted again from the
package's own entries as dpkg-gencontrol counts it: a file or a symbolic link by its size in KiB
rounded up, anything else as 1 KiB. (The members' times and owners, and the entries' order, times
and owners, are fixed by cpack already.)

A zip is written again with its entries in the order of their names (cpack adds them in the order
the file system lists its folders), each dated SOURCE_DATE_EPOCH in UTC (cpack writes the local
time, and keeps the packer's user and group in each entry's extra field, which is left out here),
a file rw-r--r-- or rwxr-xr-x as it was executable or not, a folder rwxr-xr-x. Without
SOURCE_DATE_EPOCH an entry keeps its date."""
import gzip
import io
import math
import os
import re
import stat
import sys
import tarfile
import time
import zipfile

AR_MAGIC = b"!<arch>\n"
AR_HEADER = 60


def ar_members(path, data):
    """[header, content] of each member of the ar archive `data`."""
    if not data.startswith(AR_MAGIC):
        sys.exit(f"pin_package: {path} is not an ar archive")
    members = []
    offset = len(AR_MAGIC)
    while offset < len(data):
        header = data[offset:offset + AR_HEADER]
        if len(header) != AR_HEADER or header[58:60] != b"`\n":
            sys.exit(f"pin_package: {path}: a damaged member header at byte {offset}")
        size = int(header[48:58].decode("ascii"))
        start = offset + AR_HEADER
        members.append([header, data[start:start + size]])
        offset = start + size + size % 2
    return members


def installed_size(data_tar):
    """The KiB the entries of a .deb's data archive take, as dpkg-gencontrol counts them."""
    total = 0
    with tarfile.open(fileobj=io.BytesIO(data_tar), mode="r:*") as tar:
        for entry in tar:
            if entry.isreg():
                total += math.ceil(entry.size / 1024)
            elif entry.issym():
                total += math.ceil(len(entry.linkname.encode("utf-8")) / 1024)
            else:
                total += 1
    return total


def with_installed_size(path, control_tar, size):
    """The control archive again, the same entries in the same order, its control file giving
    Installed-Size `size`; gzip-compressed with no name or time."""
    written = io.BytesIO()
    with tarfile.open(fileobj=io.BytesIO(control_tar), mode="r:gz") as source, \
            tarfile.open(fileobj=written, mode="w", format=tarfile.GNU_FORMAT) as target:
        for entry in source:
            content = source.extractfile(entry).read() if entry.isreg() else None
            if entry.name in ("./control", "control"):
                text, count = re.subn(r"^Installed-Size: .*$", f"Installed-Size: {size}",
                                      content.decode("utf-8"), flags=re.MULTILINE)
                if count != 1:
                    sys.exit(f"pin_package: {path}: {count} Installed-Size lines in control")
                content = text.encode("utf-8")
                entry.size = len(content)
            target.addfile(entry, io.BytesIO(content) if content is not None else None)
    compressed = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", fileobj=compressed, compresslevel=9,
                       mtime=0) as gzipped:
        gzipped.write(written.getvalue())
    return compressed.getvalue()


def pin_deb(path):
    with open(path, "rb") as file:
        members = ar_members(path, file.read())
    names = [header[:16].decode("ascii").rstrip(" /") for header, _ in members]
    if names[:1] != ["debian-binary"] or "control.tar.gz" not in names or \
            not any(name.startswith("data.tar") for name in names):
        sys.exit(f"pin_package: {path} holds {names}, not a .deb's members")
    data_tar = next(content for name, (_, content) in zip(names, members)
                    if name.startswith("data.tar"))
    control = names.index("control.tar.gz")
    members[control][1] = with_installed_size(path, members[control][1], installed_size(data_tar))
    pinned = bytearray(AR_MAGIC)
    for header, content in members:
        header = bytearray(header)
        header[40:48] = b"100644  "
        header[48:58] = f"{len(content):<10}".encode("ascii")
        pinned += header + content + b"\n" * (len(content) % 2)
    return bytes(pinned)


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
        with open(path + ".pinning", "wb") as file:
            file.write(data)
        os.replace(path + ".pinning", path)
    elif path.endswith(".zip"):
        pin_zip(path, epoch)
    else:
        sys.exit(f"pin_package: {path} is neither a .deb nor a zip")


if __name__ == "__main__":
    main()

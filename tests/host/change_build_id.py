"""Changes one byte of the GNU build id note of an ELF file in place, as a
step of packaging after the link may (some recompute build ids as they split
the debugging information off): its last byte, found through the file's
section headers. Prints the build id as it was and as it is.

    python3 change_build_id.py <file>
"""

import struct
import sys

NT_GNU_BUILD_ID = 3
SHT_NOTE = 7


def build_id_place(data):
    """The offset and length of the build id's bytes in `data`, a 64-bit
    little-endian ELF file."""
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        raise SystemExit("not a 64-bit little-endian ELF file")
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
    for i in range(shnum):
        header = shoff + i * shentsize
        kind, = struct.unpack_from("<I", data, header + 4)
        offset, size = struct.unpack_from("<QQ", data, header + 0x18)
        if kind != SHT_NOTE:
            continue
        at, end = offset, offset + size
        while at + 12 <= end:
            namesz, descsz, note = struct.unpack_from("<III", data, at)
            name = data[at + 12:at + 12 + namesz]
            desc = at + 12 + ((namesz + 3) & ~3)
            if note == NT_GNU_BUILD_ID and name == b"GNU\0":
                return desc, descsz
            at = desc + ((descsz + 3) & ~3)
    raise SystemExit("no GNU build id note")


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = bytearray(f.read())
    at, size = build_id_place(data)
    before = data[at:at + size].hex()
    with open(path, "r+b") as f:
        f.seek(at + size - 1)
        f.write(bytes([data[at + size - 1] ^ 0xFF]))
    with open(path, "rb") as f:
        data = f.read()
    after = data[at:at + size].hex()
    if after == before:
        raise SystemExit("the build id did not change")
    print(f"build id {before} -> {after}")


if __name__ == "__main__":
    main()

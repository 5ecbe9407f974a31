#!/usr/bin/env python3
"""Makes gzip-compressed tar archives for the update tests, crafted ones too.

Usage: update_archives.py SPEC.json OUT.tar.gz

SPEC is a list of members, written in order:
  {"name": "run.sh", "type": "file", "content": "...", "mode": 493}
  {"name": "lib", "type": "dir"}
  {"name": "up", "type": "symlink", "target": "../.."}
  {"name": "h", "type": "hardlink", "target": "../../canary"}
  {"name": "dev", "type": "chr"}   (also "fifo")
  {"type": "global", "content": "linkpath=/etc"}
      pax global records ("key=value" lines) at the head of the archive;
      makes it a pax archive
  {"name": "cover", "type": "badsum", "content": "evil", "target": "/etc"}
      a file with a spoiled header checksum whose data is the valid header
      of the symbolic link "evil" -> "/etc"
  {"type": "pax", "content": "size=0"}
      pax records ("key=value" lines) for the next member only; makes it a
      pax archive. The member's own header keeps its true size.
  {"type": "paxheader", "content": "linkpath=x"}
      an extended header of its own, written at once (a "pax" member after
      it makes a second one for the same member)
  {"name": "cover", "type": "hidden", "content": "evil", "target": "../../etc"}
      a file whose data is the valid header of the symbolic link "evil" ->
      "../../etc" (of the character device "evil" (1, 1) without a target)
  {"name": "cover", "type": "padhidden", "content": "root", "target": "/"}
      the same, its data starting with the header of a one-block file "pad":
      a reader that takes the cover's size for one block meets the link, one
      that takes it for none meets "pad", whose data is the link's header
  "sizefield" on any member: the bytes of its header's size field (NUL-padded
      to 12, the checksum made right again), as in "\u0000\u00000000001000"
Names are stored exactly as given (absolute names and ".." included).
"format" may be "gnu" (default) or "pax" as a key of the first member.
"""
import gzip
import io
import json
import sys
import tarfile


def main():
    spec = json.load(open(sys.argv[1]))
    fmt = tarfile.PAX_FORMAT if spec and spec[0].get("format") == "pax" else tarfile.GNU_FORMAT
    global_records = {}
    for member in spec:
        if member.get("type") in ("pax", "paxheader"):
            fmt = tarfile.PAX_FORMAT
        if member.get("type") == "global":
            fmt = tarfile.PAX_FORMAT
            for line in member.get("content", "").splitlines():
                key, _, value = line.partition("=")
                global_records[key] = value
    raw = io.BytesIO()
    spoiled = []
    resized = []  # (header offset, size field bytes)
    records = {}
    with tarfile.open(fileobj=raw, mode="w", format=fmt, pax_headers=global_records) as tar:
        for member in spec:
            kind = member.get("type", "file")
            if kind == "global":
                continue
            if kind == "paxheader":
                lines = member.get("content", "").splitlines()
                header = tarfile.TarInfo._create_pax_generic_header(
                    dict(line.partition("=")[::2] for line in lines), tarfile.XHDTYPE, "utf-8")
                raw.write(header)
                tar.offset += len(header)
                continue
            if kind == "pax":
                for line in member.get("content", "").splitlines():
                    key, _, value = line.partition("=")
                    records[key] = value
                continue
            info = tarfile.TarInfo(member["name"])
            info.pax_headers = records
            records = {}
            if kind in ("hidden", "padhidden"):
                hidden = tarfile.TarInfo(member.get("content", "evil"))
                if member.get("target"):
                    hidden.type = tarfile.SYMTYPE
                    hidden.linkname = member["target"]
                else:
                    hidden.type = tarfile.CHRTYPE
                    hidden.devmajor, hidden.devminor = 1, 1
                data = hidden.tobuf(tarfile.GNU_FORMAT)
                if kind == "padhidden":
                    pad = tarfile.TarInfo("pad")
                    pad.size = len(data)
                    data = pad.tobuf(tarfile.GNU_FORMAT) + data
                info.size = len(data)
                tar.addfile(info, io.BytesIO(data))
                # A size record of its own makes tarfile write 0 in the header.
                field = member.get("sizefield", "").encode("latin-1") or b"%011o\0" % len(data)
                resized.append((raw.tell() - len(data) - 512, field))
                continue
            if kind == "badsum":
                hidden = tarfile.TarInfo(member.get("content", "evil"))
                hidden.type = tarfile.SYMTYPE
                hidden.linkname = member.get("target", "/etc")
                data = hidden.tobuf(tarfile.GNU_FORMAT)
                info.size = len(data)
                spoiled.append(raw.tell())
                tar.addfile(info, io.BytesIO(data))
                continue
            info.mode = member.get("mode", 0o755 if kind == "dir" else 0o644)
            data = None
            if kind == "file":
                data = member.get("content", "").encode("utf-8")
                info.size = len(data)
            elif kind == "dir":
                info.type = tarfile.DIRTYPE
            elif kind == "symlink":
                info.type = tarfile.SYMTYPE
                info.linkname = member["target"]
            elif kind == "hardlink":
                info.type = tarfile.LNKTYPE
                info.linkname = member["target"]
            elif kind == "fifo":
                info.type = tarfile.FIFOTYPE
            elif kind == "chr":
                info.type = tarfile.CHRTYPE
                info.devmajor, info.devminor = 1, 3
            tar.addfile(info, io.BytesIO(data) if data is not None else None)
            if member.get("sizefield"):
                blocks = (len(data or b"") + 511) // 512
                resized.append((raw.tell() - blocks * 512 - 512, member["sizefield"].encode("latin-1")))
    content = bytearray(raw.getvalue())
    for offset in spoiled:
        content[offset + 148:offset + 156] = b"0000000\0"
    for offset, field in resized:
        content[offset + 124:offset + 136] = field.ljust(12, b"\0")[:12]
        content[offset + 148:offset + 156] = b"        "
        content[offset + 148:offset + 156] = b"%06o\0 " % sum(content[offset:offset + 512])
    with gzip.open(sys.argv[2], "wb") as out:
        out.write(bytes(content))


if __name__ == "__main__":
    main()

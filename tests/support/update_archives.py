#!/usr/bin/env python3
"""Makes gzip-compressed tar archives for the update tests, crafted ones too.

Usage: update_archives.py SPEC.json OUT.tar.gz

SPEC is a list of members, written in order:
  {"name": "run.sh", "type": "file", "content": "...", "mode": 493}
  {"name": "lib", "type": "dir"}
  {"name": "up", "type": "symlink", "target": "../.."}
  {"name": "h", "type": "hardlink", "target": "../../canary"}
  {"name": "dev", "type": "chr"}   (also "fifo")
Names are stored exactly as given (absolute names and ".." included).
"format" may be "gnu" (default) or "pax" as a key of the first member.
"""
import io
import json
import sys
import tarfile


def main():
    spec = json.load(open(sys.argv[1]))
    fmt = tarfile.PAX_FORMAT if spec and spec[0].get("format") == "pax" else tarfile.GNU_FORMAT
    with tarfile.open(sys.argv[2], "w:gz", format=fmt) as tar:
        for member in spec:
            info = tarfile.TarInfo(member["name"])
            kind = member.get("type", "file")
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


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Checks an `strace -f -y` log for anything that could have changed the given files.

    strace_audit.py LOG START_DIR FILE...

START_DIR is the folder the traced program started in (for relative names
that come without an AT_FDCWD<folder> of their own). The audit fails (status 1)
when the traced processes

  - asked to open a FILE with O_WRONLY, O_RDWR, O_CREAT, O_TRUNC or O_APPEND,
    or creat() it, whether or not the call succeeded;
  - asked to truncate, rename (from or onto), remove, link, re-time, re-mode,
    re-own or set attributes of a FILE by name;
  - wrote, truncated, allocated, re-moded or re-owned through a descriptor of a
    FILE, or mapped one shared and writable;

and also when a FILE was never opened read-only and read, so that a session
that never got to the file, or a log this audit misreads, cannot pass.
"""

import os
import re
import sys

WRITE_FLAGS = {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND"}

# Name: (index of the folder descriptor or None, index of the name or None,
# index of the flags or None). The descriptor an open returns names its file
# too, which also catches a file reached through another link or /proc.
OPENS = {
    "open": (None, 0, 1),
    "openat": (0, 1, 2),
    "openat2": (0, 1, 2),
    "creat": (None, 0, None),
    "open_by_handle_at": (None, None, 2),
}

# Calls that change a file given by name: the (folder descriptor, name) places
# that may refer to it. An empty or missing name means the descriptor itself.
NAME_CHANGES = {
    "truncate": [(None, 0)],
    "unlink": [(None, 0)],
    "unlinkat": [(0, 1)],
    "rename": [(None, 0), (None, 1)],
    "renameat": [(0, 1), (2, 3)],
    "renameat2": [(0, 1), (2, 3)],
    "link": [(None, 0), (None, 1)],
    "linkat": [(0, 1), (2, 3)],
    "symlink": [(None, 1)],
    "symlinkat": [(1, 2)],
    "mknod": [(None, 0)],
    "mknodat": [(0, 1)],
    "chmod": [(None, 0)],
    "fchmodat": [(0, 1)],
    "chown": [(None, 0)],
    "lchown": [(None, 0)],
    "fchownat": [(0, 1)],
    "utime": [(None, 0)],
    "utimes": [(None, 0)],
    "futimesat": [(0, 1)],
    "utimensat": [(0, 1)],
    "setxattr": [(None, 0)],
    "lsetxattr": [(None, 0)],
    "removexattr": [(None, 0)],
    "lremovexattr": [(None, 0)],
}

# Calls that change a file through a descriptor: the index of that descriptor.
DESCRIPTOR_CHANGES = {
    "write": 0, "pwrite64": 0, "writev": 0, "pwritev": 0, "pwritev2": 0,
    "ftruncate": 0, "fallocate": 0, "fchmod": 0, "fchown": 0,
    "fsetxattr": 0, "fremovexattr": 0, "sendfile": 0, "copy_file_range": 2, "splice": 2,
}

READS = {"read", "pread64", "readv", "preadv", "preadv2"}

CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(.*)$", re.S)
PID = re.compile(r"^(\d+)\s+(.*)$", re.S)
UNFINISHED = " <unfinished ...>"
RESUMED = re.compile(r"^<\.\.\. (\w+) resumed>(.*)$", re.S)
ANNOTATED = re.compile(r"^(?:-?\d+|AT_FDCWD)<(.*)>$", re.S)
ESCAPE = re.compile(rb"\\(x[0-9a-fA-F]{2}|[0-7]{1,3}|.)", re.S)
SIMPLE_ESCAPES = {b"n": b"\n", b"t": b"\t", b"r": b"\r", b"v": b"\v", b"f": b"\f"}


def unescape(text):
    """strace's escaped text back to the name it stands for."""
    def one(match):
        code = match.group(1)
        if code[:1] == b"x":
            return bytes([int(code[1:], 16)])
        if code[:1].isdigit():
            return bytes([int(code, 8)])
        return SIMPLE_ESCAPES.get(code, code)
    raw = ESCAPE.sub(one, text.encode("utf-8", "surrogateescape"))
    return raw.decode("utf-8", "surrogateescape")


def split_args(text):
    """Top-level arguments of a call, with strings, structures and descriptor paths kept whole."""
    args, current, depth, i = [], [], 0, 0
    while i < len(text):
        c = text[i]
        if c == '"' or (c == "<" and re.search(r"(\d|AT_FDCWD)$", "".join(current))):
            close = '"' if c == '"' else ">"
            j = i + 1
            while j < len(text) and text[j] != close:
                j += 2 if text[j] == "\\" else 1
            current.append(text[i:j + 1])
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            args.append("".join(current).strip())
            current = []
            i += 1
            continue
        current.append(c)
        i += 1
    if current or args:
        args.append("".join(current).strip())
    return args


def descriptor_path(arg):
    """The path strace -y shows for a descriptor argument, or None."""
    match = ANNOTATED.match(arg or "")
    return unescape(match.group(1)) if match else None


def string_arg(arg):
    if arg and arg.startswith('"'):
        return unescape(arg[1:arg.rindex('"')])
    return None


class Audit:
    def __init__(self, start_dir, files):
        self.cwd = start_dir
        self.targets = {}
        for name in files:
            path = os.path.join(start_dir, name)
            for form in {os.path.normpath(path), os.path.realpath(path)}:
                self.targets[form] = name
        self.read_only_opens = {name: 0 for name in files}
        self.reads = {name: 0 for name in files}
        self.changes = []

    def target(self, path):
        """Which of the files PATH names, if any."""
        if path is None:
            return None
        path = os.path.normpath(path)
        if path in self.targets:
            return self.targets[path]
        # /proc/self/... would be resolved in this process, not the traced one.
        if not path.startswith("/proc/"):
            return self.targets.get(os.path.realpath(path))
        return None

    def named(self, args, folder_index, name_index):
        """The file named by a (folder descriptor, name) pair of arguments."""
        folder = args[folder_index] if folder_index is not None and folder_index < len(args) else None
        name = string_arg(args[name_index]) if name_index < len(args) else None
        if not name:  # "" with AT_EMPTY_PATH, or NULL: the descriptor itself
            return self.target(descriptor_path(folder))
        if os.path.isabs(name):
            return self.target(name)
        base = descriptor_path(folder) if folder is not None else None
        return self.target(os.path.join(base or self.cwd, name))

    def check(self, where, text):
        match = CALL.match(text)
        if not match:
            return
        call, args, result = match.group(1), split_args(match.group(2)), match.group(3)
        for arg in args:
            if arg.startswith("AT_FDCWD<"):
                self.cwd = descriptor_path(arg)
        succeeded = not result.startswith(("-1", "?"))

        if call in OPENS:
            folder_index, name_index, flags_index = OPENS[call]
            name = self.named(args, folder_index, name_index) if name_index is not None else None
            name = name or self.target(descriptor_path(result.strip()))
            if name is None:
                return
            flags_text = args[flags_index] if flags_index is not None and flags_index < len(args) else ""
            if call == "openat2":
                found = re.search(r"flags=([\w|]+)", flags_text)
                flags_text = found.group(1) if found else ""
            asked = set(flags_text.split("|")) & WRITE_FLAGS
            if call == "creat" or asked:
                what = "creat" if call == "creat" else "|".join(sorted(asked))
                self.changes.append((where, f"{name} opened with {what}", text))
            elif succeeded:
                self.read_only_opens[name] += 1
        elif call in NAME_CHANGES:
            for folder_index, name_index in NAME_CHANGES[call]:
                name = self.named(args, folder_index, name_index)
                if name is not None:
                    self.changes.append((where, f"{name} passed to {call}", text))
        elif call in DESCRIPTOR_CHANGES:
            index = DESCRIPTOR_CHANGES[call]
            name = self.target(descriptor_path(args[index] if index < len(args) else None))
            if name is not None:
                self.changes.append((where, f"{name} changed through {call}", text))
        elif call == "mmap" and len(args) > 4:
            name = self.target(descriptor_path(args[4]))
            if name is not None and "PROT_WRITE" in args[2] and "MAP_SHARED" in args[3]:
                self.changes.append((where, f"{name} mapped shared and writable", text))
        elif call in READS and args:
            name = self.target(descriptor_path(args[0]))
            if name is not None and succeeded and not result.startswith("0"):
                self.reads[name] += 1


def calls(log):
    """(line number, whole call text) for each call, with unfinished and resumed halves joined."""
    pending = {}
    for number, line in enumerate(log, 1):
        line = line.rstrip("\n")
        match = PID.match(line)
        pid, text = (match.group(1), match.group(2)) if match else ("", line)
        if text.endswith(UNFINISHED):
            pending[pid] = (number, text[:-len(UNFINISHED)])
            continue
        resumed = RESUMED.match(text)
        if resumed:
            start, first = pending.pop(pid, (number, resumed.group(1) + "("))
            yield start, first + resumed.group(2)
        else:
            yield number, text
    # A call its process never came back from was still asked for.
    for number, text in pending.values():
        yield number, text + ") = ?"


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    audit = Audit(argv[2], argv[3:])
    with open(argv[1], encoding="utf-8", errors="surrogateescape") as log:
        for number, text in calls(log):
            audit.check(number, text)

    failed = False
    for where, what, text in audit.changes:
        print(f"FAIL: {what}, log line {where}: {text}")
        failed = True
    for name in audit.read_only_opens:
        opens, reads = audit.read_only_opens[name], audit.reads[name]
        print(f"{name}: opened read-only {opens} times, read {reads} times")
        if opens == 0 or reads == 0:
            print(f"FAIL: {name} was never opened read-only and read: the session never used it")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

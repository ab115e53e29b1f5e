#!/usr/bin/python3
"""The strace audit on made-up logs: every way of changing a file that a real
session never shows, so a blind spot can't make the read-only test pass."""

import os
import sys
import tempfile
import unittest

# No compiled copy of the audit left behind in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import strace_audit  # noqa: E402

# Every case runs after these two lines, which make both files opened and read.
BASELINE = [
    '10 openat(AT_FDCWD<{d}>, "companion.dat", O_RDONLY|O_CLOEXEC) = 3<{d}/companion.dat>',
    '10 pread64(3<{d}/companion.dat>, "\\350\\3"..., 24, 0) = 24',
    '10 openat(AT_FDCWD<{d}>, "{d}/data.rec", O_RDONLY|O_CLOEXEC) = 4<{d}/data.rec>',
    '11 read(4<{d}/data.rec>, "a, \\"b<c>\\"", 39) = 39',
]

CHANGES = [
    ("read-write open through another folder",
     ['10 openat(AT_FDCWD<{d}/sub>, "../data.rec", O_RDWR|O_CLOEXEC) = 5<{d}/data.rec>']),
    ("refused write-only open", ['10 openat(AT_FDCWD<{d}>, "data.rec", O_WRONLY) = -1 EACCES (Permission denied)']),
    ("truncating openat2", ['10 openat2(AT_FDCWD<{d}>, "companion.dat", {{flags=O_RDONLY|O_TRUNC, resolve=0}}, 24) = 5']),
    ("append open by a relative name alone", ['10 open("companion.dat", O_RDONLY|O_APPEND) = 5']),
    ("creating open", ['10 openat(AT_FDCWD<{d}>, "data.rec", O_RDONLY|O_CREAT, 0644) = 5<{d}/data.rec>']),
    ("creat", ['10 creat("{d}/sub/../data.rec", 0644) = 5']),
    ("open through /proc", ['10 open("/proc/self/fd/3", O_RDWR) = 5<{d}/companion.dat>']),
    ("open by handle", ['10 open_by_handle_at(6</>, {{handle_bytes=8}}, O_WRONLY) = 5<{d}/data.rec>']),
    ("split open", ['10 openat(AT_FDCWD<{d}>, "data.rec", O_RDWR <unfinished ...>',
                    '11 write(7<socket:[1]>, "x", 1) = 1',
                    '10 <... openat resumed>) = 5<{d}/data.rec>']),
    ("open never returned from", ['10 openat(AT_FDCWD<{d}>, "data.rec", O_TRUNC <unfinished ...>',
                                  '10 +++ killed by SIGKILL +++']),
    ("rename onto", ['10 rename("{d}/data.rec.new", "{d}/data.rec") = 0']),
    ("rename away", ['10 renameat2(AT_FDCWD<{d}>, "companion.dat", AT_FDCWD<{d}>, "x", 0) = 0']),
    ("unlinkat", ['10 unlinkat(AT_FDCWD<{d}>, "companion.dat", 0) = 0']),
    ("truncate", ['10 truncate("{d}/data.rec", 0) = 0']),
    ("new times by descriptor", ['10 utimensat(4<{d}/data.rec>, NULL, NULL, 0) = 0']),
    ("new mode", ['10 fchmodat(AT_FDCWD<{d}>, "data.rec", 0600) = 0']),
    ("write", ['10 write(4<{d}/data.rec>, "x", 1) = -1 EBADF (Bad file descriptor)']),
    ("pwrite", ['10 pwrite64(3<{d}/companion.dat>, "x", 1, 0) = 1']),
    ("ftruncate", ['10 ftruncate(4<{d}/data.rec>, 0) = 0']),
    ("copy into", ['10 copy_file_range(7</x>, NULL, 4<{d}/data.rec>, NULL, 9, 0) = 9']),
    ("shared writable map", ['10 mmap(NULL, 39, PROT_READ|PROT_WRITE, MAP_SHARED, 4<{d}/data.rec>, 0) = 0x7f00']),
]

HARMLESS = [
    ("private writable map", ['10 mmap(NULL, 39, PROT_READ|PROT_WRITE, MAP_PRIVATE, 4<{d}/data.rec>, 0) = 0x7f00']),
    ("write of the name elsewhere", ['10 write(7<socket:[1]>, "{d}/data.rec", 40) = 40']),
    ("write-only open of another file", ['10 openat(AT_FDCWD<{d}>, "data.rec.bak", O_WRONLY|O_CREAT, 0644) = 5']),
    ("asking whether it could be written", ['10 access("{d}/data.rec", W_OK) = 0']),
    ("copy out of it", ['10 copy_file_range(4<{d}/data.rec>, NULL, 7</x>, NULL, 9, 0) = 9']),
]


class StraceAuditTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name
        os.mkdir(os.path.join(self.dir, "sub"))
        for name in ("data.rec", "companion.dat"):
            open(os.path.join(self.dir, name), "wb").close()

    def tearDown(self):
        self.folder.cleanup()

    def audit(self, lines):
        audit = strace_audit.Audit(self.dir, ["data.rec", "companion.dat"])
        log = [line.format(d=self.dir) + "\n" for line in lines]
        for number, text in strace_audit.calls(log):
            audit.check(number, text)
        return audit

    def test_every_way_of_changing_a_file_is_seen(self):
        for what, lines in CHANGES:
            with self.subTest(what):
                self.assertEqual(len(self.audit(BASELINE + lines).changes), 1)

    def test_what_leaves_the_files_alone_passes(self):
        for what, lines in HARMLESS:
            with self.subTest(what):
                audit = self.audit(BASELINE + lines)
                self.assertEqual(audit.changes, [])
                self.assertEqual(audit.read_only_opens, {"data.rec": 1, "companion.dat": 1})
                self.assertEqual(audit.reads, {"data.rec": 1, "companion.dat": 1})

    def test_a_file_never_read_is_not_counted_as_used(self):
        # An empty read, or a read-only open that failed, shows no use of the file.
        audit = self.audit([
            '10 openat(AT_FDCWD<{d}>, "data.rec", O_RDONLY) = -1 ENOENT (No such file or directory)',
            '10 openat(AT_FDCWD<{d}>, "companion.dat", O_RDONLY) = 3<{d}/companion.dat>',
            '10 read(3<{d}/companion.dat>, "", 24) = 0',
        ])
        self.assertEqual(audit.read_only_opens, {"data.rec": 0, "companion.dat": 1})
        self.assertEqual(audit.reads, {"data.rec": 0, "companion.dat": 0})


if __name__ == "__main__":
    unittest.main()

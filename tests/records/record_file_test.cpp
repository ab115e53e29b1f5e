#include "records/record_file.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "records/record_writer.h"
#include "tests/support/fifo_guard.h"
#include "tests/support/socket_file.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Bytes 0, 1, 2, ... so that every offset is recognisable in what a read returns.
std::vector<std::uint8_t> Ramp(std::size_t Size)
{
    std::vector<std::uint8_t> bytes(Size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

std::int32_t CodeOf(auto&& Operation)
{
    try {
        Operation();
    } catch (const IoError& e) {
        return e.Code();
    }
    return 0;
}

std::string MessageOf(auto&& Operation)
{
    try {
        Operation();
    } catch (const IoError& e) {
        return e.what();
    }
    return "no IoError";
}

std::size_t OpenDescriptors()
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
}

// The descriptor this process holds on Path, or -1; how a test reaches the
// file behind a RecordFile.
int DescriptorOf(const fs::path& Path)
{
    const fs::path file = fs::canonical(Path);
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(entry.path(), error) == file)
            return std::stoi(entry.path().filename().string());
    }
    return -1;
}

struct Fixture : ::testing::Test {
    TempDir dir;
    fs::path Make(const std::string& Name, std::size_t Size)
    {
        const fs::path path = dir / Name;
        fixture::WriteBytes(path, Ramp(Size));
        return path;
    }
};

using RecordFileTest = Fixture;

TEST_F(RecordFileTest, ReadsRecordNFromItsOwnOffset)
{
    for (const std::int32_t size : {39, 24}) {
        const fs::path path = Make("f" + std::to_string(size), static_cast<std::size_t>(size) * 5);
        RecordFile file;
        file.Bind(path.string());
        file.Open(size);
        // Out of order on purpose: every read must start from its own seek.
        for (const std::int64_t n : {3, 0, 4, 1}) {
            std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size));
            file.Seek(n);
            file.Read(buffer);
            EXPECT_EQ(buffer[0], static_cast<std::uint8_t>(n * size)) << "record size " << size << ", record " << n;
            EXPECT_EQ(buffer.back(), static_cast<std::uint8_t>(n * size + size - 1));
            EXPECT_EQ(file.BytePosition(), (n + 1) * size);
        }
    }
}

TEST_F(RecordFileTest, SizeInRecordsDropsAPartialRecord)
{
    for (std::size_t n : {0u, 1u, 3u}) {
        for (std::size_t k = 0; k < 24; ++k) {
            const fs::path path = Make("c", 24 * n + k);
            RecordFile file;
            file.Bind(path.string());
            file.Open(24);
            EXPECT_EQ(file.SizeInRecords(), static_cast<std::int64_t>(n)) << "24*" << n << "+" << k << " bytes";
        }
    }
}

TEST_F(RecordFileTest, SizeInRecordsLeavesThePosition)
{
    RecordFile file;
    file.Bind(Make("d", 39 * 4).string());
    file.Open(39);
    file.Seek(2);
    EXPECT_EQ(file.SizeInRecords(), 4);
    EXPECT_EQ(file.BytePosition(), 78);
}

TEST_F(RecordFileTest, NegativeSeekFailsAndKeepsThePosition)
{
    RecordFile file;
    file.Bind(Make("d", 39 * 2).string());
    file.Open(39);
    file.Seek(1);
    EXPECT_EQ(CodeOf([&] { file.Seek(-1); }), 131);
    EXPECT_EQ(CodeOf([&] { file.Seek(std::numeric_limits<std::int32_t>::min()); }), 131);
    EXPECT_EQ(file.BytePosition(), 39);
    EXPECT_TRUE(file.IsOpen());
}

// Record numbers come from the files' counts and the search; whatever they
// are, a byte position that can't be formed must fail like a negative one
// instead of wrapping round to some other record.
TEST_F(RecordFileTest, SeekBeyondTheLargestPositionFailsAndKeepsThePosition)
{
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    // 39 times this is 2^64 and a little more: it wraps to a small position.
    const auto wrapsToSmall = static_cast<std::int64_t>(std::numeric_limits<std::uint64_t>::max() / 39 + 1);
    RecordFile file;
    file.Bind(Make("d", 39 * 2).string());
    file.Open(39);
    file.Seek(1);
    for (const std::int64_t recordNo : {Max, Max / 39 + 1, wrapsToSmall, std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_EQ(CodeOf([&] { file.Seek(recordNo); }), IoCode::NegativeSeek) << recordNo;
        EXPECT_EQ(file.BytePosition(), 39) << recordNo;
    }
    file.Seek(Max / 39);
    EXPECT_EQ(file.BytePosition(), Max / 39 * 39);
}

TEST_F(RecordFileTest, ReadingAtOrPastTheEndFailsWithReadPastEnd)
{
    RecordFile file;
    file.Bind(Make("d", 39 * 2).string());
    file.Open(39);
    DataRecord::Bytes buffer;
    file.Seek(2);  // just past the last record: the seek itself is fine
    EXPECT_EQ(CodeOf([&] { file.Read(buffer); }), 100);
    file.Seek(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(CodeOf([&] { file.Read(buffer); }), 100);
    EXPECT_TRUE(file.IsOpen());
}

TEST_F(RecordFileTest, APartialRecordFailsAndMovesPastTheBytesThatArrived)
{
    RecordFile file;
    file.Bind(Make("d", 39 + 10).string());
    file.Open(39);
    DataRecord::Bytes buffer{};
    file.Seek(1);
    EXPECT_EQ(CodeOf([&] { file.Read(buffer); }), 100);
    EXPECT_EQ(file.BytePosition(), 49);
    EXPECT_EQ(buffer[0], 39);
}

// A disk that fails a read gives the same code as the end of the file, but the
// user must learn which of the two happened, and the OS's reason.
TEST_F(RecordFileTest, AReadTheOsFailsIsToldFromTheEndOfTheFile)
{
    const fs::path path = Make("d", 39 * 2);
    RecordFile file;
    file.Bind(path.string());
    file.Open(39);
    // A write-only descriptor of the same file in place of the one read from:
    // the OS then refuses every read with EBADF.
    const int fd = DescriptorOf(path);
    ASSERT_GE(fd, 0);
    const int writeOnly = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_EQ(::dup2(writeOnly, fd), fd);
    ::close(writeOnly);

    DataRecord::Bytes buffer;
    file.Seek(1);
    EXPECT_EQ(CodeOf([&] { file.Read(buffer); }), IoCode::ReadPastEnd);
    EXPECT_EQ(MessageOf([&] { file.Read(buffer); }), IoErrorMessage(IoCode::ReadPastEnd, EBADF));
    EXPECT_EQ(file.BytePosition(), 39);
}

TEST_F(RecordFileTest, OperationsOnAFileThatIsNotOpenFail)
{
    const fs::path existing = Make("d", 39);
    DataRecord::Bytes buffer;
    auto expectNotOpen = [&](RecordFile& file, const char* how) {
        EXPECT_EQ(CodeOf([&] { file.SizeInRecords(); }), 103) << how;
        EXPECT_EQ(CodeOf([&] { file.Seek(0); }), 103) << how;
        EXPECT_EQ(CodeOf([&] { file.Read(buffer); }), 103) << how;
        EXPECT_EQ(CodeOf([&] { file.Close(); }), 103) << how;
    };

    RecordFile neverBound;
    expectNotOpen(neverBound, "never bound");
    EXPECT_EQ(CodeOf([&] { neverBound.Open(39); }), 102);

    RecordFile failed;
    failed.Bind((dir / "missing").string());
    EXPECT_EQ(CodeOf([&] { failed.Open(39); }), 2);
    expectNotOpen(failed, "failed open");

    RecordFile closed;
    closed.Bind(existing.string());
    closed.Open(39);
    closed.Close();
    expectNotOpen(closed, "closed (second close included)");
}

TEST_F(RecordFileTest, OpenFailuresCarryTheirCodes)
{
    const fs::path file = Make("plain", 39);
    fs::create_directory(dir / "folder.rec");
    fs::create_symlink("loop.rec", dir / "loop.rec");
    const std::string tooLong(5000, 'a');
    // osError: the errno whose reason the message carries; 0 where the program
    // refuses the file itself.
    const struct {
        const char* what;
        std::string name;
        std::int32_t code;
        int osError;
    } cases[] = {
        {"missing file", (dir / "missing.rec").string(), 2, ENOENT},
        {"missing folder", (dir / "nowhere" / "x.rec").string(), 3, ENOENT},
        {"a file used as a folder", (file / "x.rec").string(), 3, ENOTDIR},
        {"a folder", (dir / "folder.rec").string(), 5, 0},
        {"empty name", "", 2, 0},
        {"name too long for the OS", (dir / tooLong).string(), 3, ENAMETOOLONG},
        {"a symbolic-link loop", (dir / "loop.rec").string(), 162, ELOOP},
    };
    for (const auto& c : cases) {
        RecordFile f;
        f.Bind(c.name);
        EXPECT_EQ(CodeOf([&] { f.Open(39); }), c.code) << c.what;
        EXPECT_EQ(MessageOf([&] { f.Open(39); }), IoErrorMessage(c.code, c.osError)) << c.what;
        EXPECT_EQ(f.State(), RecordFile::FileState::Closed) << c.what;
    }
}

// Only a plain file holds records. Opening a FIFO must not wait for a writer
// that never comes (the window would freeze with no report), and a device or
// a socket is no record file either; all are refused like a folder. A socket
// can't be opened at all (ENXIO), yet it is no device that is not ready.
TEST_F(RecordFileTest, OpenRefusesWhatIsNoPlainFileWithoutWaiting)
{
    const FifoGuard fifo(dir / "fifo.rec");
    const SocketFile socket(dir / "socket.rec");
    const std::size_t open = OpenDescriptors();
    for (const fs::path& name : {dir / "fifo.rec", fs::path("/dev/null"), dir / "socket.rec"}) {
        RecordFile f;
        f.Bind(name.string());
        EXPECT_EQ(MessageOf([&] { f.Open(39); }), IoErrorMessage(IoCode::AccessDenied)) << name;
        EXPECT_EQ(f.State(), RecordFile::FileState::Closed) << name;
        EXPECT_EQ(OpenDescriptors(), open) << name;
    }
    EXPECT_FALSE(fifo.SteppedIn()) << "the open waited for a writer";

    // What the open let through must read as any plain file does: whole
    // records, never a short read for want of data at that moment.
    const fs::path plain = Make("plain.rec", 39);
    RecordFile f;
    f.Bind(plain.string());
    f.Open(39);
    const int flags = ::fcntl(DescriptorOf(plain), F_GETFL);
    ASSERT_GE(flags, 0);
    EXPECT_EQ(flags & O_NONBLOCK, 0);
}

// A device file with no device behind it fails its open with ENXIO, as a
// socket does; that one is a device that is not ready.
TEST_F(RecordFileTest, ADeviceWithNothingBehindItIsNotReady)
{
    // A character device of a number set aside for local use, which no driver holds here.
    const fs::path path = dir / "nodevice.rec";
    if (::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(240, 77)) != 0)
        GTEST_SKIP() << "can't make a device file here: " << std::strerror(errno);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    if (fd >= 0 || errno != ENXIO)
        GTEST_SKIP() << "the device file does not fail its open with ENXIO here";
    RecordFile f;
    f.Bind(path.string());
    EXPECT_EQ(MessageOf([&] { f.Open(39); }), IoErrorMessage(IoCode::DriveNotReady, ENXIO));
    EXPECT_EQ(f.State(), RecordFile::FileState::Closed);
}

TEST_F(RecordFileTest, OpensNamesOutsideAscii)
{
    const fs::path path = Make("Zürich-データ.rec", 39);
    RecordFile file;
    file.Bind(path.string());
    file.Open(39);
    EXPECT_EQ(file.SizeInRecords(), 1);
}

// A path longer than 255 characters must open the very file it names, not a
// file named by a cut-off prefix of it.
TEST_F(RecordFileTest, OpensAPathLongerThan255CharactersWhole)
{
    fs::path folder = dir.Path();
    while (folder.string().size() < 300)
        folder /= std::string(60, 'd');
    fs::create_directories(folder);
    const fs::path path = folder / "long.rec";
    fixture::WriteBytes(path, Ramp(78));
    RecordFile file;
    file.Bind(path.string());
    file.Open(39);
    EXPECT_EQ(file.SizeInRecords(), 2);
}

TEST_F(RecordFileTest, RefusedReadAccessGivesAccessDenied)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to drop to another user";
    const fs::path path = Make("secret.rec", 39);
    ::chmod(path.c_str(), 0600);
    ::chmod(dir.Path().c_str(), 0755);
    const pid_t child = ::fork();
    if (child == 0) {
        // nobody: root would read the file whatever its mode.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        RecordFile file;
        file.Bind(path.string());
        ::_exit(CodeOf([&] { file.Open(39); }));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
}

TEST_F(RecordFileTest, NeitherChangesTheFileNorItsTime)
{
    const fs::path path = Make("d.rec", 39 * 3 + 5);
    const auto before = fixture::ReadBytes(path);
    struct stat statBefore {};
    ::stat(path.c_str(), &statBefore);

    RecordFile file;
    file.Bind(path.string());
    file.Open(39);
    file.SizeInRecords();
    DataRecord::Bytes buffer;
    for (std::int64_t n = 0; n < 4; ++n) {
        file.Seek(n);
        CodeOf([&] { file.Read(buffer); });
    }
    file.Close();

    struct stat statAfter {};
    ::stat(path.c_str(), &statAfter);
    EXPECT_EQ(fixture::ReadBytes(path), before);
    EXPECT_EQ(statAfter.st_mtim.tv_sec, statBefore.st_mtim.tv_sec);
    EXPECT_EQ(statAfter.st_mtim.tv_nsec, statBefore.st_mtim.tv_nsec);
}

TEST_F(RecordFileTest, RebindingOrReopeningAnOpenFileLeaksNoHandle)
{
    const fs::path a = Make("a.rec", 39);
    const fs::path b = Make("b.rec", 78);
    RecordFile file;
    file.Bind(a.string());
    file.Open(39);
    const std::size_t open = OpenDescriptors();

    file.Open(39);
    EXPECT_EQ(OpenDescriptors(), open);
    file.Bind(b.string());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(OpenDescriptors(), open - 1);
    file.Open(39);
    EXPECT_EQ(file.SizeInRecords(), 2);
}

TEST_F(RecordFileTest, ObserverSeesEveryReadAtItsOffset)
{
    RecordFile file;
    file.Bind(Make("c", 24 * 4).string());
    file.Open(24);
    std::vector<std::int64_t> offsets;
    file.SetReadObserver([&](std::int64_t at) { offsets.push_back(at); });
    CompanionRecord::Bytes buffer;
    for (const std::int64_t n : {2, 0, 3}) {
        file.Seek(n);
        file.Read(buffer);
    }
    EXPECT_EQ(offsets, (std::vector<std::int64_t>{48, 0, 72}));
}

// Each code holds to its own text, so that a report can't name the wrong
// failure; the table lists every code the program can raise, and a code is
// added to it only with its text here.
TEST(IoErrorTest, EachCodeHasItsOwnText)
{
    const IoCodeText expected[] = {
        {2, "File not found"},
        {3, "Path not found: a folder on the way to the file is missing, or the path is too long"},
        {4, "Too many files are open"},
        {5, "File access denied: the file may not be read, or it is a folder or a special file, not a plain file"},
        {6, "Invalid file handle"},
        {15, "Invalid drive number"},
        {100, "Read past the end of the file: the record is missing or cut short"},
        {101, "Disk write error"},
        {102, "No file name was given for the open"},
        {103, "The file is not open"},
        {104, "File not open for input"},
        {105, "File not open for output"},
        {106, "Invalid numeric format"},
        {131,
         "Record out of reach: its position lies before the start of the file or beyond the largest position a "
         "file can have"},
        {150, "The drive is write-protected"},
        {152, "The drive or device that holds the file is not ready"},
        {162, "The file could not be used because of a system error"},
    };
    ASSERT_EQ(std::size(IoCodeTexts), std::size(expected));
    std::set<std::string> texts;
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto [code, text] = expected[i];
        EXPECT_EQ(IoCodeTexts[i].Code, code) << "row " << i;
        EXPECT_EQ(IoErrorMessage(code), text) << code;
        EXPECT_EQ(IoError(code).what(), IoErrorMessage(code)) << code;
        EXPECT_EQ(IoError(code).Code(), code);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), std::size(expected)) << "two codes share a text";
}

TEST(IoErrorTest, AnOsFailureAddsTheOsReason)
{
    for (const auto& [code, osError] : {std::pair{2, ENOENT}, {5, EACCES}, {162, ELOOP}, {152, ENXIO}})
        EXPECT_EQ(IoErrorMessage(code, osError), IoErrorMessage(code) + ": " + std::strerror(osError)) << code;
    // A read that the OS failed shares code 100 with the end of the file.
    EXPECT_EQ(IoErrorMessage(100, EIO), std::string(FailedReadText) + ": " + std::strerror(EIO));
    EXPECT_EQ(IoError(100, EIO).what(), IoErrorMessage(100, EIO));
    EXPECT_EQ(IoError(100, EIO).Code(), 100);
}

// Codes outside the table can't be raised; should one ever be, its number
// is all there is to tell.
TEST(IoErrorTest, AnyOtherCodeIsNamedByItsNumber)
{
    for (const std::int32_t code : {0, 1, 7, 99, 107, 130, 161, 163, 0xFFFF})
        EXPECT_EQ(IoErrorMessage(code), "I/O error " + std::to_string(code)) << code;
}

}  // namespace

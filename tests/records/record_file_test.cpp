#include "records/record_file.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "records/record_writer.h"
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
    const std::string tooLong(5000, 'a');
    const struct {
        const char* what;
        std::string name;
        std::int32_t code;
    } cases[] = {
        {"missing file", (dir / "missing.rec").string(), 2},
        {"missing folder", (dir / "nowhere" / "x.rec").string(), 3},
        {"a file used as a folder", (file / "x.rec").string(), 3},
        {"a folder", (dir / "folder.rec").string(), 5},
        {"empty name", "", 2},
        {"name too long for the OS", (dir / tooLong).string(), 3},
    };
    for (const auto& c : cases) {
        RecordFile f;
        f.Bind(c.name);
        EXPECT_EQ(CodeOf([&] { f.Open(39); }), c.code) << c.what;
        EXPECT_EQ(f.State(), RecordFile::FileState::Closed) << c.what;
    }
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

std::size_t OpenDescriptors()
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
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

TEST(IoErrorTest, MessagesNameTheFailure)
{
    for (const std::int32_t code : {2, 3, 4, 5, 6, 15, 100, 101, 102, 103, 104, 105, 106})
        EXPECT_EQ(IoErrorMessage(code).find(std::to_string(code)), std::string::npos) << code;
    EXPECT_NE(IoErrorMessage(131).find("131"), std::string::npos);
    EXPECT_NE(IoErrorMessage(162).find("162"), std::string::npos);
    EXPECT_EQ(IoError(2).Code(), 2);
    EXPECT_STREQ(IoError(2).what(), IoErrorMessage(2).c_str());
}

}  // namespace

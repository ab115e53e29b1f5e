#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/viewer/window_fixture.h"
#include "viewer/viewer_constants.h"

namespace fs = std::filesystem;

namespace {

using MainWindowFileAccessTest = WindowFixture;

// The read-only promise is otherwise checked by the files staying as they
// were and by the paths a trace saw opened; a descriptor opened for writing
// by some other way would pass both as long as nothing is written through it.
// So every descriptor this process holds on Path, found by the file it refers
// to and not by its name, must be open for reading only, and one must exist.
::testing::AssertionResult HeldForReadingOnly(const fs::path& Path)
{
    struct stat file {};
    if (::stat(Path.c_str(), &file) != 0)
        return ::testing::AssertionFailure() << Path << " is gone";
    int held = 0;
    std::string writable;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        struct stat target {};
        // One another thread closed after the listing is held no longer.
        if (::fstat(fd, &target) != 0 || target.st_dev != file.st_dev || target.st_ino != file.st_ino)
            continue;
        ++held;
        if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY)
            writable += " " + std::to_string(fd);
    }
    if (held == 0)
        return ::testing::AssertionFailure() << "no descriptor holds " << Path;
    if (!writable.empty())
        return ::testing::AssertionFailure() << Path << " is open for writing through descriptor" << writable;
    return ::testing::AssertionSuccess();
}

TEST_F(MainWindowFileAccessTest, HoldsTheCompanionAndTheDataFileForReadingOnly)
{
    const fs::path first = WriteData("first.rec", WithPositions({1, 0}));
    const fs::path second = WriteData("second.rec", WithPositions({0, 2, 1}));
    StartWindow();
    ChooseAndLoad(first);
    ASSERT_TRUE(form->State.DataFileOpen);
    EXPECT_TRUE(HeldForReadingOnly(dir / CompanionFileName));
    EXPECT_TRUE(HeldForReadingOnly(first));

    ChooseAndLoad(second);
    ASSERT_TRUE(form->State.DataFileOpen);
    EXPECT_TRUE(HeldForReadingOnly(dir / CompanionFileName));
    EXPECT_TRUE(HeldForReadingOnly(second));
}

}  // namespace

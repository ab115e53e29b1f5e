#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include "records/companion_record.h"
#include "records/data_record.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/temp_dir.h"
#include "viewer/main_window.h"

// A main window started in a fresh temporary folder that holds a companion
// file, with the dialogs answered and every read of the data file counted.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the companion file; call before StartWindow to be seen by it.
    void WriteCompanion(std::span<const CompanionRecord> Records);
    // Creates the window (SetUp does so with an empty companion file unless
    // a test calls this itself after writing its own).
    void StartWindow();

    std::filesystem::path WriteData(const std::string& Name, std::span<const DataRecord> Records);
    // Data records with the given order positions and keys 1000 + file position.
    static std::vector<DataRecord> WithPositions(std::initializer_list<std::uint16_t> Positions);

    // The open command, answered with Path (or cancelled without one).
    void Choose(const std::optional<std::filesystem::path>& Path);
    void Load();
    void ChooseAndLoad(const std::filesystem::path& Path);

    template <typename T = QWidget>
    T* Control(const char* Name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }
    // The text of a label or an edit box.
    QString Text(const char* Name) const;
    bool Hidden(const char* Name) const { return Control(Name)->isHidden(); }
    QLineEdit* Box() const { return Control<QLineEdit>("RecordNoEdit"); }
    QSlider* Bar() const { return Control<QSlider>("RecordTrackBar"); }

    // Brings record N on display as a step command would (its plain number
    // into the box), and forgets the reads that took.
    void StandAt(int N);

    // Data records read since the last call (each display reads exactly one).
    std::vector<std::int32_t> TakeDataReads();

    TempDir dir;
    std::optional<ScopedCurrentDir> here;
    std::unique_ptr<TMainForm> form;
    OpenFileAnswer dialog;

private:
    std::vector<std::int32_t> dataReads_;
};

// The sound and program-file calls over the real system, under Wine.
#include "toolkit/App.h"
#include "toolkit/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(ProgramFileTest, FolderAndBaseNameOfTheRunningProgram)
{
    EXPECT_EQ(tk::AppExeName(), "test_platform");
    EXPECT_TRUE(fs::exists(fs::path(tk::AppPath()) / "test_platform.exe")) << tk::AppPath();
    EXPECT_NE(tk::AppPath().back(), '\\');
}

TEST(SoundOnWindowsTest, FilesThatAreNoWholeWaveAreNotPlayed)
{
    // The system call answers "played" for a missing file too: the check before it must not.
    const fs::path folder = fs::temp_directory_path() / "zoldan-sound-test";
    fs::create_directories(folder);
    std::ofstream(folder / "text.wav") << "not a sound";
    std::ifstream ding(fs::path(tk::AppPath()) / "ding.wav", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(ding)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u) << "the build puts the sounds beside the programs";
    std::ofstream(folder / "cut.wav", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(tk::PlayWaveFile(""));
    for (const char* name : {"missing.wav", "text.wav", "cut.wav"})
        EXPECT_FALSE(tk::PlayWaveFile((folder / name).string())) << name;
    EXPECT_FALSE(tk::PlayWaveFile(folder.string())) << "a folder is no sound";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}

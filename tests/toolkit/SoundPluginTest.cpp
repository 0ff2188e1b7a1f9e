// The multimedia stack stays out of the process until the first sound is asked for.
#include "toolkit/App.h"
#include "toolkit/Sound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
std::string Mapped()
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

TEST(SoundPluginTest, MultimediaIsLoadedAtTheFirstSoundOnly)
{
    // No audio server: the sound is handed over and goes nowhere.
    setenv("PULSE_SERVER", "unix:/nonexistent/zoldan-test/native", 1);
    // CTest runs every test in a process of its own; a whole-suite run may have played one.
    if (Mapped().find("libzoldan_sound") != std::string::npos) GTEST_SKIP() << "a sound was played earlier in this process";
    ASSERT_EQ(Mapped().find("libQt6Multimedia"), std::string::npos) << "loaded before any sound";

    tk::ProgramSounds sounds;
    EXPECT_FALSE(sounds.Play("missing.wav"));
    EXPECT_EQ(Mapped().find("libQt6Multimedia"), std::string::npos) << "a missing file needs no player";

    EXPECT_TRUE(sounds.Play("ding.wav"));
    const std::string after = Mapped();
    EXPECT_NE(after.find("libzoldan_sound"), std::string::npos);
    EXPECT_NE(after.find("libQt6Multimedia"), std::string::npos);
    EXPECT_TRUE(sounds.Play("explode.wav")) << "the loaded player serves every file";
}
}

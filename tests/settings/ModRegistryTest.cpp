/*
 * Checks how ReadRegistryValue turns registry values into optional strings, using the toolkit's
 * own registry. The tests put raw bytes with a type under one key and read them back by name,
 * expecting either text or nothing. Registry contents and the menu height provider are shared by
 * all tests in the process, so the fixture clears both after each one.
 */
#include "settings/modRegistry.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using modRegistry::ReadRegistryValue;

const char* const kKey = "Software\\Zoldan\\Test";

class ReadRegistryValueTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Left-over values or a left-over provider would reach the next test, and the menu height
        // test counts on starting with no provider.
        tk::RegistryClear();
        tk::SetMenuHeightProvider({});
    }
    static void Put(const std::string& name, uint32_t type, const std::string& bytes)
    {
        // The bytes are stored as given, with no terminator added: a case that wants one must
        // count it in.
        tk::RegistrySetValue(HKEY_CURRENT_USER, kKey, name, type, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
};

TEST_F(ReadRegistryValueTest, StringValuesUpToTheFirstNul)
{
    struct Case {
        std::string name;
        uint32_t type;
        std::string bytes;
        std::optional<std::string> expected;
    };
    // The lengths are explicit because a plain literal would stop at its first NUL: "Ширина" is 6
    // letters of 2 bytes, plus the terminator, 13. An empty REG_SZ gives an empty string, while
    // another type gives nothing.
    const std::vector<Case> cases = {
        {"Plain", REG_SZ, std::string("text\0", 5), "text"},
        {"NoNul", REG_SZ, "whole buffer", "whole buffer"},
        {"Embedded", REG_SZ, std::string("ab\0cd\0", 6), "ab"},
        {"Empty", REG_SZ, std::string("\0", 1), ""},
        {"NoBytes", REG_SZ, "", ""},
        {"Utf8", REG_SZ, std::string("Ширина\0", 13), "Ширина"},
        {"Number", REG_DWORD, std::string("\x13\0\0\0", 4), std::nullopt},
        {"Expandable", REG_EXPAND_SZ, std::string("%HOME%\0", 7), std::nullopt},
        {"Binary", REG_BINARY, std::string("ab\0", 3), std::nullopt},
    };
    for (const Case& c : cases) Put(c.name, c.type, c.bytes);
    for (const Case& c : cases) EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kKey, c.name), c.expected) << c.name;
}

TEST_F(ReadRegistryValueTest, NothingForAMissingKeyOrValue)
{
    Put("There", REG_SZ, std::string("x\0", 2));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, "Software\\Zoldan\\Other", "There"), std::nullopt);
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kKey, "Absent"), std::nullopt);
    // Same key and value name under a different root: the root must take part in the lookup.
    EXPECT_EQ(ReadRegistryValue(0x80000002u, kKey, "There"), std::nullopt);
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kKey, "There"), "x");
}

TEST_F(ReadRegistryValueTest, MenuHeightIsTheMenuBarInNegativeTwips)
{
    const char* metrics = "Control Panel\\Desktop\\WindowMetrics";
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, metrics, "MenuHeight"), std::nullopt);
    // At 15 twips a pixel, 19 pixels make 285, and the value carries a minus sign.
    tk::SetMenuHeightProvider([] { return 19; });
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, metrics, "MenuHeight"), "-285");
}

TEST_F(ReadRegistryValueTest, ClosesTheKeyOnEveryPath)
{
    // Handles come from a counter; each read takes one, so an unclosed handle would still answer.
    Put("Number", REG_DWORD, std::string("\1\0\0\0", 4));
    // This handle marks where the counter stands. It is closed at once, so the reads below take
    // the numbers after it.
    HKEY probe = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kKey, &probe), ERROR_SUCCESS);
    RegCloseKey(probe);
    // These reads leave by the paths for a wrong type and for a missing value, where a close is
    // easily forgotten.
    ReadRegistryValue(HKEY_CURRENT_USER, kKey, "Number");
    ReadRegistryValue(HKEY_CURRENT_USER, kKey, "Absent");
    ReadRegistryValue(HKEY_CURRENT_USER, kKey, "Number");
    // Eight numbers cover the probe and the three reads, with some to spare.
    for (HKEY h = probe; h < probe + 8; ++h) {
        uint32_t type = 0, size = 0;
        EXPECT_EQ(RegQueryValueExA(h, "Number", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE) << h;
    }
}

}

/*
 * Checks the toolkit's registry calls: which keys open, what a value query hands back, and which
 * error codes come with a refusal. Tests plant values with RegistrySetValue, then read them as a
 * program would, by opening a key, querying through its handle and closing it. The menu height is
 * different: it is worked out from a provider callback at each query. Planted values and the
 * provider are shared by the whole process, so the fixture resets both after each test.
 */
#include "toolkit/Registry.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kMetrics = "Control Panel\\Desktop\\WindowMetrics";

class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        tk::RegistryClear();
        // An empty provider replaces the test's own, which may hold a reference to a local
        // variable that is gone by now.
        tk::SetMenuHeightProvider({});
    }
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
};

TEST_F(RegistryTest, OpensKnownKeysWhateverTheirCase)
{
    // One value planted at the deepest key is enough to make its parents open too, as
    // "Software\\Test" shows below.
    tk::RegistrySetValue(HKEY_CURRENT_USER, "Software\\Test\\Deep", "v", REG_SZ, Bytes("x"));
    for (const char* path : {kMetrics, "control panel\\DESKTOP\\windowmetrics", "Control Panel", "Software\\Test",
                             "software\\test\\deep"}) {
        HKEY key = 0;
        EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, path, &key), ERROR_SUCCESS) << path;
        EXPECT_NE(key, 0u) << path;
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS) << path;
    }
}

TEST_F(RegistryTest, UnknownKeysDoNotOpen)
{
    tk::RegistrySetValue(HKEY_CURRENT_USER, "Software\\Test", "v", REG_SZ, Bytes("x"));
    // Near misses: an unknown sibling, slashes instead of backslashes, a mere beginning of a key's
    // name, and a child that was not planted.
    for (const char* path : {"Control Panel\\Mouse", "Control Panel/Desktop/WindowMetrics", "Software\\Tes",
                             "Software\\Test\\Missing"}) {
        // Starting from 77 shows that a failed open writes 0 to the handle.
        HKEY key = 77;
        EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, path, &key), ERROR_FILE_NOT_FOUND) << path;
        EXPECT_EQ(key, 0u) << path;
    }
    HKEY key = 77;
    // The same path under another root is not found.
    EXPECT_EQ(RegOpenKeyA(0x80000002u, kMetrics, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, 0u);
}

TEST_F(RegistryTest, QueryGivesTypeSizeAndData)
{
    // The explicit length 6 keeps the terminating zero, which counts as part of the data.
    tk::RegistrySetValue(HKEY_CURRENT_USER, "Software\\Test", "Text", REG_SZ, Bytes(std::string("hello\0", 6)));
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Test", &key), ERROR_SUCCESS);

    uint32_t type = 0, size = 0;
    // Without a data buffer the query only reports type and size; the value's name is matched
    // whatever its case.
    EXPECT_EQ(RegQueryValueExA(key, "TEXT", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);

    std::vector<uint8_t> small(3, '#');
    // Three bytes cannot hold six: the call fails, but size comes back as the room needed.
    size = 3;
    type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, small.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);

    std::vector<uint8_t> room(8, '#');
    // size goes in as the capacity, 8, and comes out as the bytes written, 6, so the last two '#'
    // stay untouched.
    size = 8;
    EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, room.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(std::string(room.begin(), room.end()), std::string("hello\0##", 8));
    RegCloseKey(key);
}

TEST_F(RegistryTest, MissingValueAndBadHandle)
{
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kMetrics, &key), ERROR_SUCCESS);
    // Values no successful query would leave here, to show that a failed one changes neither.
    uint32_t type = 99, size = 5;
    EXPECT_EQ(RegQueryValueExA(key, "NoSuchValue", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(type, 99u);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    EXPECT_EQ(RegQueryValueExA(0, "MenuHeight", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);
    // A closed handle is no longer valid either.
    EXPECT_EQ(RegQueryValueExA(key, "MenuHeight", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(type, 99u);
    RegCloseKey(0);
}

TEST_F(RegistryTest, MenuHeightFollowsTheProviderInNegativeTwips)
{
    int32_t pixels = 19;
    tk::SetMenuHeightProvider([&pixels] { return pixels; });
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kMetrics, &key), ERROR_SUCCESS);
    // One pixel is 15 twips: 19 * 15 = 285 gives "-285", and zero is written without a sign.
    for (const auto& [height, text] : std::vector<std::pair<int32_t, std::string>>{{19, "-285"}, {20, "-300"}, {0, "0"}}) {
        // The provider reads this variable by reference, so the key opened once must give the new
        // height at the next query.
        pixels = height;
        uint32_t type = 0, size = 0;
        ASSERT_EQ(RegQueryValueExA(key, "MenuHeight", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        ASSERT_EQ(size, text.size() + 1);
        std::vector<uint8_t> data(size, ' ');
        ASSERT_EQ(RegQueryValueExA(key, "menuheight", nullptr, &type, data.data(), &size), ERROR_SUCCESS);
        EXPECT_EQ(std::string(data.begin(), data.end()), text + '\0');
    }

    // Without a provider the value is gone, even through a key that is already open.
    tk::SetMenuHeightProvider({});
    uint32_t type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "MenuHeight", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ClearForgetsTestValuesButKeepsTheBuiltInKey)
{
    tk::RegistrySetValue(HKEY_CURRENT_USER, "Software\\Test", "v", REG_DWORD, {1, 0, 0, 0});
    tk::RegistryClear();
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Test", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, kMetrics, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

}

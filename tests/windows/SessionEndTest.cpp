// The Windows session ending while the congratulations are open: the system may end the game as
// soon as it has been told, so by then the dialog has closed and everything is stored, the name
// typed so far with the best time.
#include "game/GameFixture.h"
#include "native/WindowCalls.h"
#include "settings/dlgCongrat.h"
#include "toolkit/App.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kOneMine = {
    "*.......", "........", "........", "........", "........", "........", "........", "........",
};

struct Typed {
    std::wstring keys;
    std::string name;   // in the box, and so in the store
};
void PrintTo(const Typed& t, std::ostream* os) { *os << t.name; }

class SessionEndTest : public GameFixture, public ::testing::WithParamInterface<Typed> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test_native::UseADesktopOfItsOwn()); }
};

TEST_P(SessionEndTest, WithTheCongratulationsOpenTheNameSoFarIsStoredBeforeTheEndIsAnswered)
{
    int argc = 1;
    char program[] = "test";
    char* argv[] = {program, nullptr};
    tk::Application app(argc, argv);
    Deal(kOneMine);
    modSettings::Settings level = Settings();
    level.Rang = 1;
    f.UseSettings(level);
    f.Show();
    void* game = test_native::FindGameWindow("Зольдан из \"Фортиля\"");
    ASSERT_NE(game, nullptr);

    std::string inTheBox;
    bool agreed = false;
    std::optional<tk::SettingsStore> stored;   // read back the moment the end has been told
    services.env.dialogShown = [&](tk::DialogForm& d) {
        auto* congrat = dynamic_cast<dlgCongrat*>(&d);
        if (!congrat) return;
        test_native::TypeIntoFocus(GetParam().keys);
        inTheBox = congrat->Text1.Text();
        agreed = test_native::EndSession(game);
        stored.emplace(services.store.Path());
    };
    LeftClick(8, 8);

    EXPECT_EQ(inTheBox, GetParam().name) << "what was typed reached the box";
    EXPECT_TRUE(agreed);
    ASSERT_TRUE(stored) << "no congratulations";
    EXPECT_EQ(stored->Get("Records", "Name1", "(none)"), GetParam().name);
    EXPECT_EQ(stored->Get("Records", "Time1", "(none)"), " 1");
    EXPECT_EQ(stored->Get("Settings", "Rang", "(none)"), " 1");
    ASSERT_FALSE(f.Loaded());
    EXPECT_EQ(app.Exec(), 0) << "the program's loop ends as at any unload";
}

INSTANTIATE_TEST_SUITE_P(Names, SessionEndTest,
                         ::testing::Values(Typed{L"Ёжик Ъ", "Ёжик Ъ"}, Typed{L"", "Неизвестен"}));

}

// The keys kept in the settings file and given with --keys: the file read
// first, the command line over it, a clash between them refused.
#include "app/key_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scoped_env.h"

namespace bomo {
namespace {

// Gives each test its own folder in the temporary directory, made before it runs and removed
// after.
class KeySettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name in the folder's name keeps tests from sharing a keys.conf.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("bomo-keys-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Replaces keys.conf with exactly the text given (binary, so "\r\n" stays as written) and
    // returns its path.
    std::string file_with(const std::string& text) {
        const auto name = (folder_ / "keys.conf").string();
        // The unnamed stream closes at the end of the statement, so the file is whole before
        // chosen_keys reads it.
        std::ofstream(name, std::ios::binary) << text;
        return name;
    }

    std::filesystem::path folder_;
};

TEST_F(KeySettingsTest, NoFileMeansTheUsualKeys) {
    // A missing file is no error: no key is chosen, and key 90 maps to itself.
    const auto chosen = chosen_keys((folder_ / "none.conf").string(), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<KeyBindings>(chosen));
    EXPECT_FALSE(std::get<KeyBindings>(chosen).any_chosen());
    EXPECT_EQ(std::get<KeyBindings>(chosen).map(KeyMode::play).game_key(90), 90);
}

TEST_F(KeySettingsTest, TheCommandLineGoesOverTheFile) {
    // The command line's kick=L replaces the file's kick=K: J still gives 90, L gives 88, and K is
    // no longer bound, so it passes through as 'K'.
    const auto chosen = chosen_keys(file_with("punch=J\nkick=K\n"), "kick=L");
    ASSERT_TRUE(std::holds_alternative<KeyBindings>(chosen));
    const KeyMap map = std::get<KeyBindings>(chosen).map(KeyMode::play);
    EXPECT_EQ(map.game_key('J'), 90);
    EXPECT_EQ(map.game_key('L'), 88);
    EXPECT_EQ(map.game_key('K'), 'K');
}

TEST_F(KeySettingsTest, AClashBetweenFileAndCommandLineIsRefused) {
    // Each source alone is valid; only together do they put J on two actions.
    const auto chosen = chosen_keys(file_with("punch=J"), "kick=J");
    ASSERT_TRUE(std::holds_alternative<std::string>(chosen));
    EXPECT_EQ(std::get<std::string>(chosen), "J is bound to both punch and kick");
}

TEST_F(KeySettingsTest, AFilesMistakeNamesTheFileAndItsLine) {
    // With "\r\n" line ends the message still quotes 'Jump' alone and counts its line as 2.
    const std::string name = file_with("punch=J\r\nkick=Jump\r\n");
    const auto chosen = chosen_keys(name, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<std::string>(chosen));
    EXPECT_EQ(std::get<std::string>(chosen),
              name +
                  " line 2: 'Jump' is not a key's name (A to Z, 0 to 9, Left, Space, PageUp, "
                  "F1, Num4, Comma, ...)");
}

TEST_F(KeySettingsTest, AFileTooLargeForAListOfKeysIsRefused) {
    // 70 KiB of '#' passes the 64 KiB limit, so the file is refused for its size alone.
    const std::string name = file_with(std::string(70 * 1024, '#'));
    const auto chosen = chosen_keys(name, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<std::string>(chosen));
    EXPECT_EQ(std::get<std::string>(chosen),
              name + ": more than 64 KiB, too large for a list of keys");
}

#ifndef _WIN32
TEST_F(KeySettingsTest, TheFileIsInTheUsersConfigurationFolder) {
    {
        // An absolute XDG_CONFIG_HOME holds the bomo folder directly.
        const test_support::ScopedEnv config("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(key_settings_file(), "/somewhere/config/bomo/keys.conf");
    }
    const test_support::ScopedEnv home("HOME", "/home/player");
    {
        // A relative folder is not one the user's programs agree on.
        const test_support::ScopedEnv config("XDG_CONFIG_HOME", "relative");
        EXPECT_EQ(key_settings_file(), "/home/player/.config/bomo/keys.conf");
    }
    // With XDG_CONFIG_HOME given as nullptr, the path falls back to HOME's .config, as for a
    // relative one.
    const test_support::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(key_settings_file(), "/home/player/.config/bomo/keys.conf");
}
#endif

}  // namespace
}  // namespace bomo

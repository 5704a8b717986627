// The preference store: defaults, one value per key, restarts, crashes and unusable files.
#include "platform/Prefs.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() /
                   ("baize-prefs-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path() const { return (dir / "prefs.db").string(); }
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PrefsTest, AbsentKeysReadAsDefaults) {
    Prefs prefs(path());
    EXPECT_EQ(prefs.getInt("Levels"), 0);
    EXPECT_EQ(prefs.getString("LoggedType"), "");
    EXPECT_FALSE(prefs.hasKey("music"));
    EXPECT_EQ(prefs.toJson(), "{}");
}

TEST_F(PrefsTest, AKeyHoldsOneValueOfOneKind) {
    Prefs prefs(path());
    prefs.setInt("Coins", 500);
    prefs.setInt("Coins", -40);
    prefs.setString("LoggedType", "Facebook");
    const std::string odd = "opencue'3\"; DROP TABLE prefs; --";
    prefs.setInt(odd, 1);

    EXPECT_EQ(prefs.getInt("Coins"), -40);
    EXPECT_EQ(prefs.getString("Coins"), "") << "a string read of an int";
    EXPECT_EQ(prefs.getString("LoggedType"), "Facebook");
    EXPECT_EQ(prefs.getInt("LoggedType"), 0) << "an int read of a string";
    EXPECT_EQ(prefs.getInt(odd), 1);
    EXPECT_FALSE(prefs.hasKey("coins")) << "keys compare exactly";

    prefs.setInt("LoggedType", 2); // the int replaces the string
    EXPECT_EQ(prefs.getInt("LoggedType"), 2);
    EXPECT_EQ(prefs.getString("LoggedType"), "");
}

TEST_F(PrefsTest, DeleteAllLeavesAFreshStore) {
    Prefs prefs(path());
    prefs.setInt("firsttime", 1);
    prefs.setInt("music", 1);
    prefs.setString("LoggedType", "Facebook");
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("firsttime"));
    EXPECT_FALSE(prefs.hasKey("music"));
    EXPECT_EQ(prefs.getString("LoggedType"), "");
    prefs.setInt("music", 0);
    EXPECT_TRUE(prefs.hasKey("music"));
}

TEST_F(PrefsTest, ValuesSurviveARestartInANewNestedDirectory) {
    const std::string nested = (dir / "a" / "b" / "prefs.db").string();
    {
        Prefs prefs(nested);
        prefs.setInt("Levels", 4);
        prefs.setInt("opencue2", 1);
        prefs.setString("LoggedType", "Facebook");
    }
    Prefs again(nested);
    EXPECT_EQ(again.getInt("Levels"), 4);
    EXPECT_EQ(again.getInt("opencue2"), 1);
    EXPECT_EQ(again.getString("LoggedType"), "Facebook");
    EXPECT_EQ(again.toJson(), R"({"Levels":4,"LoggedType":"Facebook","opencue2":1})");
}

// A process killed while writing keeps every write that had returned: each write is
// committed before it returns.
TEST_F(PrefsTest, EveryReturnedWriteSurvivesAKill) {
    fs::create_directories(dir);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        try {
            Prefs prefs(path());
            for (int i = 0;; ++i) {
                prefs.setInt("k" + std::to_string(i), i * 7);
                if (::write(pipeFds[1], &i, sizeof i) != sizeof i) break;
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(pipeFds[1]);
    std::vector<int> returned;
    int i = 0;
    while (returned.size() < 200 && ::read(pipeFds[0], &i, sizeof i) == sizeof i)
        returned.push_back(i);
    ::kill(child, SIGKILL);
    while (::read(pipeFds[0], &i, sizeof i) == sizeof i)
        returned.push_back(i);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "killed mid-burst";
    ASSERT_GE(returned.size(), 200u);

    Prefs prefs(path());
    int lost = 0;
    for (int k : returned)
        if (prefs.getInt("k" + std::to_string(k)) != k * 7) ++lost;
    EXPECT_EQ(lost, 0) << "of " << returned.size() << " returned writes";
}

// Writes that belong together: a process that dies after the first of them, or an exception
// out of the group, leaves the store as it was; a finished group keeps all of them.
TEST_F(PrefsTest, ATransactionKeepsAllItsWritesOrNone) {
    fs::create_directories(dir);
    {
        Prefs prefs(path());
        prefs.setInt("Coins", 500);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs prefs(path());
        prefs.setWriteHook([](const std::string& key) {
            if (key == "opencue3") ::_exit(7);
        });
        prefs.transaction([&] {
            prefs.setInt("opencue3", 1);
            prefs.setInt("Coins", 100);
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "died inside the transaction";

    Prefs prefs(path());
    EXPECT_FALSE(prefs.hasKey("opencue3"));
    EXPECT_EQ(prefs.getInt("Coins"), 500);

    EXPECT_THROW(prefs.transaction([&] {
        prefs.setInt("Coins", 1);
        throw std::runtime_error("left half way");
    }),
                 std::runtime_error);
    EXPECT_EQ(prefs.getInt("Coins"), 500);

    prefs.transaction([&] {
        prefs.setInt("Levels", 2);
        prefs.transaction([&] { prefs.setInt("Coins", prefs.getInt("Coins") + 100); });
        EXPECT_EQ(prefs.getInt("Coins"), 600) << "reads inside see the writes so far";
    });
    Prefs reopened(path());
    EXPECT_EQ(reopened.getInt("Levels"), 2);
    EXPECT_EQ(reopened.getInt("Coins"), 600);
}

TEST_F(PrefsTest, UnusablePlacesThrowNamingThePathAndStayUntouched) {
    fs::create_directories(dir);
    struct Case {
        const char* what;
        std::string path;
        std::string contents; ///< written to `path` first; empty: make nothing
    };
    std::string binary(4096, '\0');
    for (size_t k = 0; k < binary.size(); ++k)
        binary[k] = char(k * 31 + 7);
    const Case cases[] = {
        {"a text file", (dir / "notes.txt").string(), "Levels=4\nCoins=500\n"},
        {"a binary file", (dir / "blob.bin").string(), binary},
        {"a directory", dir.string(), ""},
        {"under a regular file", (dir / "notes.txt" / "prefs.db").string(), ""},
    };
    for (const Case& c : cases) {
        if (!c.contents.empty()) std::ofstream(c.path, std::ios::binary) << c.contents;
        try {
            Prefs prefs(c.path);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const PrefsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos)
                << c.what << ": " << e.what();
        }
        if (!c.contents.empty()) {
            EXPECT_EQ(readFile(c.path), c.contents) << c.what << ": changed";
            EXPECT_FALSE(fs::exists(c.path + "-wal")) << c.what;
        }
    }
}

TEST(PrefsDataDir, FlagFreeDefaultsFollowTheEnvironment) {
    const char* names[] = {"BAIZE_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names)
        saved.push_back(std::getenv(n) ? std::optional<std::string>(std::getenv(n)) : std::nullopt);
    struct Case {
        const char *baize, *xdg, *expected;
    };
    const Case cases[] = {
        {"/srv/baize-data", "/xdg", "/srv/baize-data"},
        {nullptr, "/xdg", "/xdg/baize"},
        {"", "/xdg", "/xdg/baize"},
        {nullptr, "relative/xdg", "/home/p/.local/share/baize"},
        {nullptr, nullptr, "/home/p/.local/share/baize"},
    };
    for (const Case& c : cases) {
        auto put = [](const char* name, const char* v) {
            v ? ::setenv(name, v, 1) : ::unsetenv(name);
        };
        put("BAIZE_DATA_DIR", c.baize);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", "/home/p");
        EXPECT_EQ(defaultDataDir(), c.expected);
    }
    for (size_t i = 0; i < saved.size(); ++i)
        saved[i] ? ::setenv(names[i], saved[i]->c_str(), 1) : ::unsetenv(names[i]);
}

} // namespace

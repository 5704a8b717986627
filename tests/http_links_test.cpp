// Opening links: only web and store links, store links as the store's web page, and headless
// runs that only say what they would open.
#include "platform/Log.h"
#include "platform/net/Links.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;
namespace fs = std::filesystem;

namespace {

TEST(HttpLinks, WebLinksPassAndStoreLinksBecomeTheStoresWebPage) {
    const std::pair<std::string, std::string> cases[] = {
        {"https://example.org/app?x=1", "https://example.org/app?x=1"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://Example.org/", "HTTPS://Example.org/"},
        {"market://details?id=com.maker.darts",
         "https://play.google.com/store/apps/details?id=com.maker.darts"},
        {"market://search?q=pub:Maker", "https://play.google.com/store/search?q=pub:Maker"},
        {"market://dev?id=123", "https://play.google.com/store/apps/dev?id=123"},
    };
    for (const auto& [link, address] : cases)
        EXPECT_EQ(browserAddress(link), address) << link;
}

TEST(HttpLinks, EverythingElseIsRefused) {
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert(document.cookie)",
        "data:text/html,<script>alert(1)</script>",
        "mailto:someone@example.org",
        "ftp://example.org/file",
        "intent://details?id=x",
        "market://",
        "market://details?",
        "market://launch?id=x",
        "http://",
        "https:///etc/passwd",
        "https://example.org/a b",
        "https://example.org/\n--new-window",
        std::string("https://example.org/\0tail", 25),
        "example.org",
        "",
    };
    for (const std::string& link : refused)
        EXPECT_EQ(browserAddress(link), "") << link;
}

class HeadlessLinks : public ::testing::Test {
  protected:
    std::vector<std::pair<char, std::string>> lines;
    void SetUp() override {
        setLinksHeadless(true);
        setLogEcho(false);
        setLogSink(
            [this](char level, const std::string& text) { lines.emplace_back(level, text); });
    }
    void TearDown() override {
        setLogSink({});
        setLogEcho(true);
        setLinksHeadless(false);
    }
};

TEST_F(HeadlessLinks, OnlyLogWhatWouldOpen) {
    EXPECT_TRUE(openLink("market://details?id=com.maker.darts"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, 'I');
    EXPECT_NE(lines[0].second.find("https://play.google.com/store/apps/details?id=com.maker.darts"),
              std::string::npos);
}

TEST_F(HeadlessLinks, ARefusedLinkIsAnError) {
    EXPECT_FALSE(openLink("file:///etc/passwd"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, 'E');
    EXPECT_NE(lines[0].second.find("file:///etc/passwd"), std::string::npos);
}

// The browser is started with the address as its one argument: characters a shell would act on
// reach it untouched. A stand-in xdg-open on PATH writes what it was given into a named pipe;
// reading the pipe waits for it however long the machine takes to start it.
TEST(HttpLinks, TheBrowserGetsTheAddressAsOneArgumentWithoutAShell) {
    const fs::path dir = fs::temp_directory_path() / ("baize-open-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path record = dir / "record", marker = dir / "pwned";
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    std::ofstream(dir / "xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$BAIZE_OPEN_RECORD\"\n";
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    ::setenv("BAIZE_OPEN_RECORD", record.c_str(), 1);

    const std::string link = "https://example.org/?q=$(touch${IFS}" + marker.string() + ");`id`";
    setLogEcho(false);
    setLinksHeadless(false); // a headless run would only log the link, and nobody would write
    const bool opened = openLink(link);
    setLogEcho(true);
    ::setenv("PATH", oldPath.c_str(), 1);
    ::unsetenv("BAIZE_OPEN_RECORD");
    ASSERT_TRUE(opened);
    // Opening the pipe blocks until the stand-in opens it; the read ends when it has written.
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + link + "\n");
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}

} // namespace

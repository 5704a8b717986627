#pragma once
// The browser build's page: its frame loop, its persistent storage and its plain messages.
// Only the browser's entry point uses these; the desktop build has no definition of them.
#include <functional>
#include <string>

namespace eng::web {

/// Mounts the browser's persistent storage (IndexedDB) at `dir`, loads what it holds, and then
/// calls `ready`: with true, or with false when the browser refuses storage (the directory is
/// then kept in memory only). From then on every committed write of an SQLite database is
/// copied to IndexedDB once the task that made it ends.
void openStorage(const std::string& dir, std::function<void(bool kept)> ready);
/// Storage failed after it opened (quota): true once, the first time it is asked after that.
bool storageLostNews();
/// Runs `frame` once per animation frame of the browser, from the next one on.
void runFrames(std::function<void()> frame);
/// The page was opened for automation (its address asks for "automation"): game time then
/// moves only by the commands handed in, as in headless runs.
bool automatedPage();
/// The page address's setting `name` (index.html?name=value), read as an address relative to
/// the page; "" when the address has none, or names another site (anyone may link to the
/// page, with any settings).
std::string pageAddressSetting(const std::string& name);
/// Tells the page that the game has shown its first frame and takes commands.
void announceReady();
/// Shows `text` on the page in place of the game (a start that cannot go on).
void showError(const std::string& text);
/// Shows `text` on the page in a strip over the game, which stays playable.
void showNotice(const std::string& text);

} // namespace eng::web

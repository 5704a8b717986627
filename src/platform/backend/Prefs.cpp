#include "platform/Prefs.h"

#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

namespace eng {

namespace {

namespace fs = std::filesystem;

// Refuse a file that already holds something other than an SQLite database before SQLite sees
// it, so that a mistyped path never gets rewritten. An empty file is a fresh store.
void checkExistingFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    if (!fs::is_regular_file(path, ec))
        throw PrefsError("Preference store " + path + " is not a regular file");
    if (fs::file_size(path, ec) == 0) return;
    static constexpr char kMagic[] = "SQLite format 3"; // 16 bytes with its terminating zero
    char head[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    if (!in || !std::equal(head, head + sizeof head, kMagic))
        throw PrefsError("Preference store " + path + " is not an SQLite database");
}

void makeParentDir(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw PrefsError("Cannot create the directory of preference store " + path + ": " +
                         (ec ? ec.message() : "not a directory"));
}

// A place where the store could be read but not written would fail later, at a write, with
// SQLite's terse words: say here what cannot be written.
void checkWritable(const std::string& path) {
    const fs::path file(path);
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    auto refuse = [&path](const std::string& what, const fs::path& where, int error) {
        throw PrefsError("Preference store " + path + " cannot be written: " + what + " " +
                         where.string() + " is not writable (" + std::strerror(error) + ")");
    };
    std::error_code ec;
    if (fs::exists(file, ec) && ::access(path.c_str(), W_OK) != 0) refuse("the file", file, errno);
    // The journal lives beside the store, so the directory must take new files even when the
    // store itself exists.
    if (::access(dir.c_str(), W_OK) != 0) refuse("the directory", dir, errno);
}

/// Marks of our store in its header: "Baiz" as the application, and the layout's version.
constexpr int kApplicationId = 0x4261697A;
constexpr int kFormat = 1;
constexpr int kBusyMilliseconds = 5000;
constexpr char kTable[] = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)";

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

struct Prefs::Impl {
    std::string path;
    sqlite3* db = nullptr;
    Statement select, upsert, exists, all;
    int transactionDepth = 0;
    std::function<void(const std::string&)> writeHook;

    // close_v2 waits for the statements, which are finalised after this body runs.
    ~Impl() { sqlite3_close_v2(db); }

    [[noreturn]] void fail(const std::string& what) const {
        throw PrefsError("Preference store " + path + ": " + what + ": " +
                         (db ? sqlite3_errmsg(db) : "out of memory"));
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail("cannot be used");
    }
    void prepare(Statement& s, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) !=
            SQLITE_OK)
            fail("cannot be used");
    }
    /// Binds the key and steps once; the caller reads the row and resets.
    sqlite3_stmt* lookup(const Statement& s, const std::string& key) const {
        sqlite3_reset(s.stmt);
        sqlite3_bind_text(s.stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        return sqlite3_step(s.stmt) == SQLITE_ROW ? s.stmt : nullptr;
    }
    template <class Bind> void write(const std::string& key, Bind bindValue) {
        sqlite3_stmt* s = upsert.stmt;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        bindValue(s);
        if (sqlite3_step(s) != SQLITE_DONE) logFailure("writing");
        sqlite3_reset(s);
        if (writeHook) writeHook(key);
    }
    int pragma(const char* name) {
        Statement s;
        prepare(s, (std::string("PRAGMA ") + name).c_str());
        return sqlite3_step(s.stmt) == SQLITE_ROW ? sqlite3_column_int(s.stmt, 0) : 0;
    }
    /// What the database holds besides our table and its key index.
    int foreignObjects() {
        Statement s;
        prepare(s, "SELECT count(*) FROM sqlite_schema WHERE NOT ("
                   "(type = 'table' AND name = 'prefs' AND sql = ?1) OR "
                   "(type = 'index' AND name = 'sqlite_autoindex_prefs_1'))");
        sqlite3_bind_text(s.stmt, 1, kTable, -1, SQLITE_STATIC);
        return sqlite3_step(s.stmt) == SQLITE_ROW ? sqlite3_column_int(s.stmt, 0) : -1;
    }
    /// Makes the database ours in one transaction, so that a second copy starting at the same
    /// time sees either nothing or a finished store: a fresh file gets the table and the marks,
    /// a store of the first layout (the table without marks) gets the marks. Anything else is
    /// refused as it is. Returns SQLite's code when the database was busy.
    int claim() {
        const int begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (busy(begun)) return begun;
        if (begun != SQLITE_OK) fail("cannot be opened");
        const int app = pragma("application_id"), format = pragma("user_version");
        // Our first layout had the table and no marks at all.
        const bool ours =
            foreignObjects() == 0 && (app == kApplicationId || (app == 0 && format == 0));
        std::string refusal;
        if (!ours)
            refusal = "is another program's database, not a preference store of this game";
        else if (format > kFormat)
            refusal = "was written by a newer version of the game (format " +
                      std::to_string(format) + ")";
        if (!refusal.empty()) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw PrefsError("Preference store " + path + " " + refusal + "; it is left as it is");
        }
        if (!hasTable()) exec(kTable);
        if (app == 0) {
            exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
            exec(("PRAGMA user_version=" + std::to_string(kFormat)).c_str());
        }
        const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return rc;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!busy(rc)) fail("cannot be written");
        return rc;
    }
    bool hasTable() {
        Statement s;
        prepare(s, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'");
        return sqlite3_step(s.stmt) == SQLITE_ROW;
    }
    static bool busy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }
    /// Runs `attempt` again while another connection holds the lock it needs, up to the busy
    /// timeout.
    template <class Attempt> void retryWhileBusy(Attempt attempt) {
        constexpr int kPause = 20;
        for (int waited = 0;; waited += kPause) {
            const int rc = attempt();
            if (rc == SQLITE_OK) return;
            if (!busy(rc) || waited >= kBusyMilliseconds) fail("cannot be opened");
            sqlite3_sleep(kPause);
        }
    }
    void logFailure(const char* what) const {
        logError("Preference store " + path + ": " + what + " failed: " + sqlite3_errmsg(db));
    }
};

Prefs::Prefs(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    makeParentDir(path);
    checkExistingFile(path);
    checkWritable(path);
    int rc = sqlite3_open_v2(path.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) impl_->fail("cannot be opened");
    if (sqlite3_db_readonly(impl_->db, "main") == 1)
        throw PrefsError("Preference store " + path + " cannot be written: it is read-only");
    // Another copy of the game may be opening or writing the store at this moment.
    sqlite3_busy_timeout(impl_->db, kBusyMilliseconds);
    impl_->retryWhileBusy([this] { return impl_->claim(); });
    // WAL with full syncs: each autocommitted write is durable when it returns. Turning WAL on
    // needs the whole file for a moment, which the busy handler does not wait for.
    impl_->retryWhileBusy([this] {
        return sqlite3_exec(impl_->db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    });
    impl_->exec("PRAGMA synchronous=FULL");
    impl_->prepare(impl_->select, "SELECT value FROM prefs WHERE key = ?1");
    impl_->prepare(impl_->upsert, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    impl_->prepare(impl_->exists, "SELECT 1 FROM prefs WHERE key = ?1");
    impl_->prepare(impl_->all, "SELECT key, value FROM prefs ORDER BY key");
}

Prefs::~Prefs() = default;

int Prefs::getInt(const std::string& key) const {
    sqlite3_stmt* row = impl_->lookup(impl_->select, key);
    // Another program may have stored more than an int holds: the nearest int, not its low
    // 32 bits.
    const sqlite3_int64 v =
        row && sqlite3_column_type(row, 0) == SQLITE_INTEGER ? sqlite3_column_int64(row, 0) : 0;
    sqlite3_reset(impl_->select.stmt);
    return int(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
}

void Prefs::setInt(const std::string& key, int value) {
    impl_->write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
}

void Prefs::setString(const std::string& key, const std::string& value) {
    impl_->write(key, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    });
}

bool Prefs::hasKey(const std::string& key) const {
    bool found = impl_->lookup(impl_->exists, key) != nullptr;
    sqlite3_reset(impl_->exists.stmt);
    return found;
}

std::string Prefs::getString(const std::string& key) const {
    sqlite3_stmt* row = impl_->lookup(impl_->select, key);
    std::string v;
    if (row && sqlite3_column_type(row, 0) == SQLITE_TEXT)
        v.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                 size_t(sqlite3_column_bytes(row, 0)));
    sqlite3_reset(impl_->select.stmt);
    return v;
}

void Prefs::deleteAll() {
    if (sqlite3_exec(impl_->db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
        impl_->logFailure("erasing");
}

void Prefs::transaction(const std::function<void()>& writes) {
    Impl& d = *impl_;
    if (d.transactionDepth > 0) {
        writes();
        return;
    }
    if (sqlite3_exec(d.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Without a transaction the writes would land one by one: better none at all.
        d.logFailure("starting a transaction");
        return;
    }
    d.transactionDepth = 1;
    try {
        writes();
    } catch (...) {
        d.transactionDepth = 0;
        sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    d.transactionDepth = 0;
    if (sqlite3_exec(d.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        d.logFailure("committing");
        sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Prefs::setWriteHook(std::function<void(const std::string& key)> hook) {
    impl_->writeHook = std::move(hook);
}

std::string Prefs::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    sqlite3_stmt* s = impl_->all.stmt;
    sqlite3_reset(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        size_t(sqlite3_column_bytes(s, 0)));
        if (sqlite3_column_type(s, 1) == SQLITE_INTEGER)
            out[key] = sqlite3_column_int64(s, 1);
        else
            out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                   size_t(sqlite3_column_bytes(s, 1)));
    }
    sqlite3_reset(s);
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string defaultDataDir() {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    if (std::string dir = env("BAIZE_DATA_DIR"); !dir.empty()) return dir;
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return xdg + "/baize";
    std::string home = env("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    return home + "/.local/share/baize";
}

} // namespace eng

#include "platform/Prefs.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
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
    void logFailure(const char* what) const {
        logError("Preference store " + path + ": " + what + " failed: " + sqlite3_errmsg(db));
    }
};

Prefs::Prefs(const std::string& path) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    makeParentDir(path);
    checkExistingFile(path);
    int rc = sqlite3_open_v2(path.c_str(), &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) impl_->fail("cannot be opened");
    if (sqlite3_db_readonly(impl_->db, "main") == 1) impl_->fail("cannot be written");
    sqlite3_busy_timeout(impl_->db, 2000);
    // WAL with full syncs: each autocommitted write is durable when it returns.
    impl_->exec("PRAGMA journal_mode=WAL");
    impl_->exec("PRAGMA synchronous=FULL");
    impl_->exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)");
    impl_->prepare(impl_->select, "SELECT value FROM prefs WHERE key = ?1");
    impl_->prepare(impl_->upsert, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    impl_->prepare(impl_->exists, "SELECT 1 FROM prefs WHERE key = ?1");
    impl_->prepare(impl_->all, "SELECT key, value FROM prefs ORDER BY key");
}

Prefs::~Prefs() = default;

int Prefs::getInt(const std::string& key) const {
    sqlite3_stmt* row = impl_->lookup(impl_->select, key);
    int v = row && sqlite3_column_type(row, 0) == SQLITE_INTEGER ? sqlite3_column_int(row, 0) : 0;
    sqlite3_reset(impl_->select.stmt);
    return v;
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

#pragma once
// The preference store: integers and strings by key, kept in an SQLite file. Every write is
// committed before it returns, unless it belongs to a transaction: then it is committed with
// the others of the transaction, all or none.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace eng {

class Prefs {
  public:
    /// Opens or creates the store at `path`. Throws PrefsError when the file cannot be used as
    /// a store (unwritable place, a file that is not one); such a file is never changed.
    explicit Prefs(const std::string& path);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(const std::string& key) const; ///< absent: 0
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    std::string getString(const std::string& key) const; ///< absent: ""
    /// The game reads strings only; tests and tools set them (a key holds one value of either
    /// kind, so an int read of a string gives 0 and a string read of an int gives "").
    void setString(const std::string& key, const std::string& value);
    void deleteAll();

    /// Runs `writes` so that the writes it makes are kept together or lost together: a program
    /// that dies (or an exception that leaves) before `writes` returns leaves none of them.
    /// Reads inside see the writes made so far. Nested calls join the outer transaction.
    void transaction(const std::function<void()>& writes);
    /// Fault injection for tests: called with the key after each write, before the write's
    /// transaction commits (a test can end the process there).
    void setWriteHook(std::function<void(const std::string& key)> hook);

    /// One JSON object of every key, integers as numbers and strings as strings, for automation
    /// dumps.
    std::string toJson() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct PrefsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The store's directory when no --data-dir is given: BAIZE_DATA_DIR, else $XDG_DATA_HOME/baize,
/// else ~/.local/share/baize.
std::string defaultDataDir();

} // namespace eng

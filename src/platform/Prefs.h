#pragma once
// The preference store: integers and strings by key, kept in an SQLite file. Every write is
// committed before it returns.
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
    void deleteAll();

    /// Every key with its value as text (integers in decimal), for automation dumps.
    std::string toJson() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct PrefsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Where the store lives: --data-dir, else BAIZE_DATA_DIR, else the XDG data directory.
std::string defaultDataDir();

} // namespace eng

#pragma once
// A read-only JSON document for data files, without exceptions: a missing key or a wrong
// type reads as an empty value.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Json {
  public:
    /// Parses text; `ok()` is false when it is not JSON, with the reason in `error()`.
    static Json parse(const std::string& text);
    Json();
    ~Json();
    Json(const Json&);
    Json& operator=(const Json&);

    bool ok() const;
    const std::string& error() const;

    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isNumber() const;
    bool isString() const;
    bool isBool() const;
    bool has(const std::string& key) const;
    /// Member of an object (empty when absent or not an object).
    Json operator[](const std::string& key) const;
    /// Element of an array (empty when out of range).
    Json operator[](size_t i) const;
    size_t size() const;
    std::vector<std::string> keys() const;
    double number(double fallback = 0) const;
    std::string string(const std::string& fallback = "") const;
    bool boolean(bool fallback = false) const;
    /// The value as compact JSON text.
    std::string dump() const;
    /// A JSON string literal of the text (quoted and escaped).
    static std::string quote(const std::string& text);

    struct Impl;

  private:
    std::shared_ptr<const Impl> impl_;
    std::string error_;
};

} // namespace eng

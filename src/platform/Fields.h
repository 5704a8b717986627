#pragma once
// Plain records list their fields to a visitor; the engine turns them into JSON and fills them
// from JSON by exact field names (missing fields keep their values).
#include "platform/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, double& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, Vec3& v) = 0;
    virtual void field(const char* name, std::vector<std::string>& v) = 0;
    virtual void field(const char* name, std::vector<int>& v) = 0;
};

/// One JSON object of the fields a record lists through `visit(FieldVisitor&)`.
template <class R> std::string fieldsToJson(R& record);
/// Fills the record's fields from a JSON object text; false when the text is not an object.
template <class R> bool fieldsFromJson(R& record, const std::string& json);

namespace detail {
struct JsonWriter;
struct JsonReader;
std::string writeFields(const std::function<void(FieldVisitor&)>& visit);
bool readFields(const std::string& json, const std::function<void(FieldVisitor&)>& visit);
} // namespace detail

template <class R> std::string fieldsToJson(R& record) {
    return detail::writeFields([&](FieldVisitor& v) { record.visit(v); });
}
template <class R> bool fieldsFromJson(R& record, const std::string& json) {
    return detail::readFields(json, [&](FieldVisitor& v) { record.visit(v); });
}

} // namespace eng

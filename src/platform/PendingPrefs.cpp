// Placeholder so the build links until the real implementation lands; the developer who
// implements these functions deletes this file.
#include "platform/Prefs.h"

#include <map>
namespace eng {
struct Prefs::Impl {
    std::map<std::string, int> ints;
};
Prefs::Prefs(const std::string&) : impl_(std::make_unique<Impl>()) {}
Prefs::~Prefs() {}
int Prefs::getInt(const std::string& k) const {
    return impl_->ints.count(k) ? impl_->ints.at(k) : 0;
}
void Prefs::setInt(const std::string& k, int v) {
    impl_->ints[k] = v;
}
bool Prefs::hasKey(const std::string& k) const {
    return impl_->ints.count(k) > 0;
}
std::string Prefs::getString(const std::string&) const {
    return "";
}
void Prefs::deleteAll() {
    impl_->ints.clear();
}
std::string Prefs::toJson() const {
    return "{}";
}
} // namespace eng
namespace eng {
std::string defaultDataDir() { return "."; }
} // namespace eng

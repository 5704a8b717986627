#include "match_state_reset.h"

#include "match/GameManager.h"
#include "match/GlobalGameHandler.h"
#include "platform/Fields.h"
#include "table/LockZPosition.h"

namespace {
/// Puts every field of a record back to zero, false or empty.
struct Zero : eng::FieldVisitor {
    void field(const char*, bool& v) override { v = false; }
    void field(const char*, int& v) override { v = 0; }
    void field(const char*, float& v) override { v = 0; }
    void field(const char*, double& v) override { v = 0; }
    void field(const char*, std::string& v) override { v.clear(); }
    void field(const char*, eng::Vec3& v) override { v = eng::Vec3(0); }
    void field(const char*, std::vector<std::string>& v) override { v.clear(); }
    void field(const char*, std::vector<int>& v) override { v.clear(); }
};
} // namespace

void resetMatchState() {
    GameManager::Instance() = GameManager();
    Zero zero;
    GlobalGameHandler::visit(zero);
    LockZPosition::isStiger = false;
}

// place: test set-ups on the table.
#include "match/GameManager.h"
#include "platform/Automation.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "scenes/GameCommands.h"
#include "table/LockZPosition.h"

std::string placeBall(const std::string& name, float x, float y) {
    for (eng::SceneObject* ball : GameManager::Instance().balls) {
        if (!ball || ball->name() != name) continue;
        const auto* body = ball->get<LockZPosition>();
        if (!ball->activeInHierarchy() || (body && !body->ballActive))
            return "ball " + name + " is out of play";
        const eng::Vec3 at(x, y, ball->position().z);
        if (auto* rigid = ball->get<eng::RigidBody>()) {
            // Still but left awake: a physics step in between lets it meet what it was put on
            // (a ball, a pocket) before the ball's own rest test puts it to sleep.
            rigid->setPosition(at);
            rigid->setVelocity(eng::Vec3(0));
            rigid->setAngularVelocity(eng::Vec3(0));
        } else {
            ball->setPosition(at);
        }
        return "";
    }
    return "no ball named " + name;
}

void registerTableCommands(eng::Automation& automation) {
    automation.add("place", [](const eng::Automation::Args& a) {
        if (a.size() != 3) throw eng::ScriptError("usage: place NAME X Y");
        const float x = eng::Automation::number(a[1]), y = eng::Automation::number(a[2]);
        const std::string problem = placeBall(a[0], x, y);
        if (!problem.empty()) throw eng::ScriptError(problem);
    });
}

// aim, spin and shoot: a shot through the real controls.
#include "match/ControlGestures.h"
#include "match/CueController.h"
#include "match/CueSpinShow.h"
#include "match/GameManager.h"
#include "match/ShotPowerScript.h"
#include "match/SpinController.h"
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "scenes/GameCommands.h"

namespace {

using Args = eng::Automation::Args;

template <class T> T& live(const char* what) {
    T* b = eng::Engine::get().scene().findBehaviour<T>();
    if (!b) throw eng::ScriptError(std::string("no live ") + what);
    return *b;
}

void perform(eng::Automation& automation, const std::vector<Gesture>& gestures) {
    for (const Gesture& g : gestures)
        automation.pointer(int(g.kind), automation.worldToScreen(g.world));
}

} // namespace

void registerShotCommands(eng::Automation& automation) {
    automation.add("aim", [&automation](const Args& a) {
        if (a.size() != 2) throw eng::ScriptError("usage: aim X Y");
        const eng::Vec3 at{eng::Automation::worldNumber(a[0]), eng::Automation::worldNumber(a[1]),
                           0};
        live<CueController>("shot controller").aimAt(at);
        automation.frames(1);
    });
    automation.add("spin", [&automation](const Args& a) {
        if (a.size() != 2) throw eng::ScriptError("usage: spin DX DY");
        const eng::Vec2 offset{eng::Automation::worldNumber(a[0]),
                               eng::Automation::worldNumber(a[1])};
        perform(automation, spinGesture(live<CueSpinShow>("spin icon"),
                                        live<SpinController>("spin control"), offset));
    });
    automation.add("shoot", [&automation](const Args& a) {
        if (a.size() != 1) throw eng::ScriptError("usage: shoot P");
        const int p = eng::Automation::integer(a[0], 0, ShotPowerScript::kMaxSteps);
        perform(automation, powerGesture(live<ShotPowerScript>("power control"), p));
    });
}

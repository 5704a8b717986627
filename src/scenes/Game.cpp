#include "scenes/Game.h"

#include "match/GlobalGameHandler.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "scenes/GameCommands.h"
#include "scenes/LevelData.h"
#include "scenes/SoundBank.h"
#include "scenes/art/Art.h"
#include "scenes/game/GameScene.h"

#include <algorithm>

void registerGame(eng::Engine& engine, const GameOptions& options) {
    const LevelData& levels = LevelData::shipped();
    SoundBank::install(engine.audio());
    art::registerArt(engine.textures(), levels);
    registerGameScene(engine, levels, options.autoplay);
    registerStartScene(engine, options.start);
    registerDemoScenes(engine);
    // Until the menu with its level selection exists, the way to it goes on as its play button
    // would: to the tutorial on a first run, else (after the tutorial, Next, Home) to the first
    // level not yet completed, so play never stalls.
    engine.registerScene("Menu", [&engine, &levels](eng::Scene&) {
        if (engine.prefs().getInt("firsttime") == 0) return engine.loadScene("GameScene");
        const int last = int(levels.lives.size()) - 1;
        startLevel(engine, std::clamp(engine.prefs().getInt("Levels"), 1, last));
    });
}

void registerGameCommands(eng::Automation& automation) {
    registerMatchCommands(automation);
    registerTableCommands(automation);
    registerShotCommands(automation);
}

void startLevel(eng::Engine& engine, int level) {
    const LevelData& levels = LevelData::shipped();
    if (engine.prefs().getInt("firsttime") == 0) engine.prefs().setInt("firsttime", 1);
    GlobalGameHandler::levelNumer = level;
    GlobalGameHandler::TableNumber = level;
    if (level >= 0 && size_t(level) < levels.lives.size())
        GlobalGameHandler::RemaningLifes = levels.lives[size_t(level)];
    engine.loadScene("GameScene");
}

void startGame(eng::Engine& engine, const GameOptions& options) {
    if (options.startLevel >= 0)
        startLevel(engine, options.startLevel);
    else
        engine.loadScene(kStartSceneName);
}

std::string defaultConfigUrl() {
    return std::string("file://") + BAIZE_ASSETS_DIR + "/remote-config.json";
}

#pragma once
// What the builders of "Menu" share: the scene and the menu controller that each panel's
// builder wires its controls into.
namespace eng {
class Scene;
class SceneObject;
} // namespace eng

class ClearPreferences;
class InitMenuScript;

struct MenuSceneParts {
    eng::Scene& scene;
    InitMenuScript* menu = nullptr;
    ClearPreferences* clear = nullptr; ///< erase-all, beside the menu controller
};

/// The card every panel sits on, with its title and its back control; returns the card.
eng::SceneObject& panelCard(MenuSceneParts& parts, eng::SceneObject& panel, const char* title,
                            const char* backOperation);
void buildMainPanel(MenuSceneParts& parts);
void buildLevelSelection(MenuSceneParts& parts);
void buildShop(MenuSceneParts& parts);
void buildSettings(MenuSceneParts& parts);
/// The opponent search and the winner screen, inactive (MenuSceneMatch.cpp).
void buildTwoPlayerScreens(MenuSceneParts& parts);
/// The cover that fades away as the menu opens, and the loading screen into the match.
void buildLoadingScreens(MenuSceneParts& parts);

#include "ads/DemoHomeManager.h"

#include "config/JsonAppConfig.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/net/Links.h"

#include <optional>

namespace {

template <class Run> void withConfig(Run run) {
    if (JsonAppConfig* config = JsonAppConfig::Instance) run(*config);
}

void logAnswer(const std::string& prefix, std::optional<bool> (JsonAppConfig::*ask)()) {
    withConfig([&](JsonAppConfig& c) {
        if (auto v = (c.*ask)()) eng::logError(prefix + (*v ? "True" : "False"));
    });
}

void openAnswer(std::optional<std::string> (JsonAppConfig::*ask)()) {
    withConfig([&](JsonAppConfig& c) {
        if (auto link = (c.*ask)()) eng::openLink(*link);
    });
}

} // namespace

DemoHomeManager::DemoHomeManager() {
    const std::pair<const char*, void (DemoHomeManager::*)()> ops[] = {
        {"OpenAppStatusScene", &DemoHomeManager::OpenAppStatusScene},
        {"OpenAdsModulePanel", &DemoHomeManager::OpenAdsModulePanel},
        {"Intr", &DemoHomeManager::Intr},
        {"reaward", &DemoHomeManager::reaward},
        {"banner", &DemoHomeManager::banner},
        {"native", &DemoHomeManager::native},
        {"App_Status", &DemoHomeManager::App_Status},
        {"Ads_Status", &DemoHomeManager::Ads_Status},
        {"Is_AppNewVersion", &DemoHomeManager::Is_AppNewVersion},
        {"OpenAppUpdateUrl", &DemoHomeManager::OpenAppUpdateUrl},
        {"OpenAppNotFoundUrl", &DemoHomeManager::OpenAppNotFoundUrl},
    };
    for (const auto& [name, op] : ops)
        addOperation(name, [this, op = op](const std::string&) { (this->*op)(); });
}

void DemoHomeManager::OpenAppStatusScene() {
    eng::Engine::get().loadScene("DemoAppStatus");
}

void DemoHomeManager::OpenAdsModulePanel() {
    eng::Engine::get().loadScene("DemoAdScene");
}

void DemoHomeManager::Intr() {
    withConfig([](JsonAppConfig& c) { c.TestIntr(); });
}

void DemoHomeManager::reaward() {
    withConfig([](JsonAppConfig& c) { c.TestReward(); });
}

void DemoHomeManager::banner() {
    withConfig([](JsonAppConfig& c) { c.TestBanner(); });
}

void DemoHomeManager::native() {
    withConfig([](JsonAppConfig& c) { c.TestNative(); });
}

void DemoHomeManager::App_Status() {
    logAnswer("App Status : ", &JsonAppConfig::App_Status);
}

void DemoHomeManager::Ads_Status() {
    logAnswer("Ads Status : ", &JsonAppConfig::Ads_Status);
}

void DemoHomeManager::Is_AppNewVersion() {
    logAnswer("Is New Version : ", &JsonAppConfig::Is_AppNewVersion);
}

void DemoHomeManager::OpenAppUpdateUrl() {
    openAnswer(&JsonAppConfig::OpenAppUpdateUrl);
}

void DemoHomeManager::OpenAppNotFoundUrl() {
    openAnswer(&JsonAppConfig::OpenAppNotFoundUrl);
}

#pragma once
// The developer's test screen for the remote configuration and the ad-unit rotation: each
// button logs one answer of JsonAppConfig, opens a configured link or switches test scene.
#include "platform/Behaviour.h"

class DemoHomeManager : public eng::Behaviour {
    BAIZE_BEHAVIOUR(DemoHomeManager)
  public:
    DemoHomeManager();
    void OpenAppStatusScene();
    void OpenAdsModulePanel();
    void Intr();
    void reaward();
    void banner();
    void native();
    void App_Status();
    void Ads_Status();
    void Is_AppNewVersion();
    void OpenAppUpdateUrl();
    void OpenAppNotFoundUrl();
};

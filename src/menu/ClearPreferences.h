#pragma once
// Erase-all: the control behind the settings' confirmation.
#include "platform/Behaviour.h"

class ClearPreferences : public eng::Behaviour {
    BAIZE_BEHAVIOUR(ClearPreferences)
  public:
    ClearPreferences();
    /// Erases every stored key; an open menu starts again, so that what it shows is fresh.
    void clear();
};

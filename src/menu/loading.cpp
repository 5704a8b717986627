#include "menu/loading.h"

#include "match/GlobalGameHandler.h"

void loading::onStart() {
    GlobalGameHandler::isSignIn = true;
}

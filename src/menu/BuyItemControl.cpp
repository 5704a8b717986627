#include "menu/BuyItemControl.h"

BuyItemControl::BuyItemControl() {
    addOperation("buyItem", [this](const std::string&) { buyItem(); });
}

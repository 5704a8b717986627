#include "menu/PriceLabel.h"

std::string priceLabel(int price) {
    const std::string digits = (price >= 0 && price < 10 ? "0" : "") + std::to_string(price);
    std::string out;
    // Groups of three count from the right; a minus sign is no digit.
    const size_t first = digits[0] == '-' ? 1 : 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

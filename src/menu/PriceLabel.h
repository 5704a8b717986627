#pragma once
// Prices as the shop items print them: at least two digits, groups of three apart by a space
// (5 as "05", 1500 as "1 500").
#include <string>

std::string priceLabel(int price);

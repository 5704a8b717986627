#include "match/PrizeLabel.h"

#include <cstdio>

namespace {

/// "30" for a whole number of units, "2.5" otherwise.
std::string units(long long value, long long unit) {
    char buf[32];
    if (value % unit == 0)
        std::snprintf(buf, sizeof buf, "%lld", value / unit);
    else
        std::snprintf(buf, sizeof buf, "%.1f", double(value) / double(unit));
    return buf;
}

} // namespace

std::string prizeLabel(long long prize) {
    if (prize < 1000) return std::to_string(prize);
    if (prize < 1000000) return units(prize, 1000) + "k";
    return units(prize, 1000000) + "M";
}

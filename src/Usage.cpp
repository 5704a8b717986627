#include "Usage.h"

#include "FlagsTable.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The cells of one row of a Markdown table, trimmed and without code marks.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return out;
}

struct Flag {
    std::string setting, flag, environment;
};

/// The rows of the README's table (setting, flag, environment), without its heading.
std::vector<Flag> flags() {
    std::vector<Flag> out;
    std::stringstream in(kFlagsTable);
    std::string row;
    std::getline(in, row); // the heading
    std::getline(in, row); // its rule
    while (std::getline(in, row)) {
        std::vector<std::string> c = cells(row);
        c.resize(3);
        out.push_back({c[0], c[1], c[2]});
    }
    return out;
}

constexpr size_t kColumns = 80;

/// `text` broken at spaces into lines of at most `room` characters (a longer word stands alone),
/// each after `indent`; the first line goes on from where the caller is.
std::string wrapped(const std::string& text, size_t room, const std::string& indent) {
    std::stringstream words(text);
    std::string out, line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > room) {
            out += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line + "\n";
}

} // namespace

std::string usageText() {
    return "usage: baize [--headless] [--script FILE|-] [--data-dir DIR] [--level N]\n"
           "             [--autoplay [--autoplay-skill S]] [--seed N] [--window WxH]\n"
           "             [--fullscreen] [--scale S] [--show-fps] [--config-url URL] [...]\n"
           "       baize --help | --version\n";
}

std::string helpText() {
    // Long flag cells (with their defaults) get a line of their own, so the texts keep room.
    constexpr size_t kFlagColumn = 22;
    const std::string indent(kFlagColumn + 4, ' ');
    std::string out = versionText() + ": a single-player pool game\n\n" + usageText() + "\n";
    const size_t room = kColumns - indent.size();
    for (const Flag& f : flags()) {
        const std::string name = f.flag.empty() ? f.environment : f.flag;
        out += "  " + name;
        if (name.size() > kFlagColumn)
            out += "\n" + indent;
        else
            out += std::string(kFlagColumn + 2 - name.size(), ' ');
        out += wrapped(f.setting, room, indent);
        if (!f.flag.empty() && !f.environment.empty())
            out += indent + wrapped("environment: " + f.environment, room, indent);
    }
    return out;
}

std::string versionText() {
    return std::string("baize ") + BAIZE_VERSION;
}

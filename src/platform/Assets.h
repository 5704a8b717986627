#pragma once
// Where the game's data files are: found from the program's own place on disk, so that an
// installed copy and a build tree both work from any current directory.
#include <string>

namespace eng {

/// The folder of the data files: `<prefix>/share/baize/assets` beside an installed program,
/// else the build tree's `assets` beside the program. When neither holds the levels, the
/// installed place, so that the error names where they were looked for.
const std::string& assetsDir();

/// The same search from a program at `program` (tests call it with other places).
std::string assetsDirFor(const std::string& program);

} // namespace eng

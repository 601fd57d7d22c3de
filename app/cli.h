#pragma once

namespace app {
/// The whole command line: `hillvex [options]` and `hillvex prefs ...`.
int Main(int argc, char** argv);
}  // namespace app

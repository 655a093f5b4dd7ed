#include "shell/app_main.h"

namespace quelbrin {
int RunGame(int, char**) { return 0; }
}

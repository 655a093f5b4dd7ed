// Quelbrin: the game executable. Everything lives in the game library; this only starts it.
#include "shell/app_main.h"

int main(int argc, char** argv) {
    return quelbrin::RunGame(argc, argv);
}

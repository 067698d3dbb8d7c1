#include "frontends/terminal/play_in_terminal.h"

int main() { return hollowmere::play_in_terminal(); }

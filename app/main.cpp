#include "engine/core/Engine.h"
int main() { simmer::Engine e; e.Step(); return 0; }

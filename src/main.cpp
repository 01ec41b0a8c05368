/*
 * Hands the command line to RunProgram and returns its result as the exit code.
 */
#include "shell/Program.h"

int main(int argc, char** argv) { return tarvek::RunProgram(argc, argv); }

/*
 * Passes arguments and standard streams to RunSimTool, returning its exit code.
 */
#include <iostream>

#include "sim/sim_tool.h"

int main(int argc, char** argv) { return sim::RunSimTool(argc, argv, std::cout, std::cerr); }

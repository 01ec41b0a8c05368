/*
 * Hands the arguments after the program name to RunStuffTool with the standard streams, unless
 * AnswerVersion has already dealt with the call.
 */
#include "StuffTool.h"
#include "ToolCommand.h"

#include <iostream>
#include <string>
#include <vector>

namespace tarvek {

} // namespace tarvek

using namespace tarvek;

int main(int argc, char** argv)
{
    if (AnswerVersion(argc, argv, "tarvek-stuff"))
        return 0;
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunStuffTool(args, std::cout, std::cerr);
}

// data_checker: validates a data folder and lists every problem as "file: element: message".
#include <cstdio>

#include "tools/DataChecker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: data_checker <data folder>\n");
        return 2;
    }
    tools::DataChecker checker(argv[1]);
    for (const tools::DataChecker::Problem& problem : checker.check())
        std::printf("%s: %s: %s\n", problem.file.c_str(), problem.element.c_str(), problem.message.c_str());
    std::printf("data_checker: %zu problem(s)\n", checker.getProblems().size());
    return checker.getProblems().empty() ? 0 : 1;
}

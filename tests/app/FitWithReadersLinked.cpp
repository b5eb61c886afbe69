// `junction-cv fit` with the workbook readers linked in, as the tests link them: the yardstick for
// the program, which loads them from its workbooks' library (check-workbook-library.sh).
#include "batch/FitCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    return RunFitCommand(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                         std::cerr, false);
}

// Program entry: --help and --version answered without a window, otherwise
// the framework runs the application object.
#include <iostream>

#include "app/Velmonar.h"
#include "app/command_line.h"

int main(int argc, char** argv)
{
    const int status = HandleCommandLine(argc, argv, std::cout, std::cerr);
    if (status >= 0) return status;
    AfxWinMain(theApp);
}

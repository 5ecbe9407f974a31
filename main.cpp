/*
 * Hands the command line to startupMain, whose result becomes the exit status.
 */
#include "UI/startup.h"

int main(int argc, char** argv)
{
    return startupMain(argc, argv);
}

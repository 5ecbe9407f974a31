// The pages during which the machine is not free for a print: each moves,
// heats or homes the machine on its own and would fight a job streamed
// beneath it.
#include "UI/mainwindow.h"

#include "UI/home.h"

bool MainWindow::busyPageOpen() const
{
    return Home::instHome != nullptr;
}

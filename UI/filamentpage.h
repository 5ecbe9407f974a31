#ifndef UI_FILAMENTPAGE_H
#define UI_FILAMENTPAGE_H

#include <functional>

class QString;
class QWidget;
class SerialObject;

// How the filament pages (load and unload) wind down.
namespace filamentpage {

// Stops the board at once ("M112") and switches the heaters off.
void stopHeating(SerialObject* serial);

// Asks whether to cancel (a two-button question, run modally). True when the
// user confirmed and `page` still exists.
bool confirmCancel(QWidget* page, const QString& title, const QString& text);

// The first close request of a page (`*closing` still false): disables
// `closeButton`, marks the page closing and runs `closeOperation` after the
// close delay while the page lives. Later requests do nothing.
void closeOnce(QWidget* page, QWidget* closeButton, bool* closing, const std::function<void()>& closeOperation);

}  // namespace filamentpage

#endif

#ifndef UI_PAGEWINDOW_H
#define UI_PAGEWINDOW_H

class QObject;
class QToolButton;
class QWidget;

// Small pieces the operation pages share.
namespace PageWindow {

// A frameless top-level page at (x, y) that deletes itself when closed,
// with the background image as its window brush.
void place(QWidget* page, int x, int y);

// The back button's look while pressed (red) and released (`releasedColour`),
// then a repaint of `page`.
void backLook(QWidget* page, QToolButton* back, bool pressed, const char* releasedColour = "#222222");

// The one-click guard of a click handler: false when it is taken; otherwise
// takes it, lets pending events run and tells whether `page` still exists.
bool passOneClickGuard(QObject* page, QToolButton* button = nullptr, const char* style = "TOOLBUTTON_R25_STYLE");

}  // namespace PageWindow

#endif

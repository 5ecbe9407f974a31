#ifndef UI_PAGE_FRAME_H
#define UI_PAGE_FRAME_H

#include <QString>

class QDialog;
class QLabel;
class QObject;
class SerialObject;
class QToolButton;
class QWidget;

// The frame every page shares: a frameless full-screen window at the top left
// that is deleted when it closes, a title bar, and a back button that closes
// the page (guarded by the one-click guard).
namespace PageFrame {

// Puts the frame on `page` and returns its back button.
QToolButton* setUp(QDialog* page, const QString& title);

// The page's body label below the title bar (created on first use), for
// pages that show one line of state.
QLabel* bodyLabel(QDialog* page);

// An "OK" button at the foot of the page, named "ok" so that the page's
// on_ok_clicked slot connects to it.
QToolButton* okButton(QDialog* page);

// The one-click guard of a handler that opens, closes or switches something:
// false while the guard is held (the tap is dropped); otherwise takes it, lets
// pending events run and returns true. With `page`, also false when the page
// was deleted while those events ran (the handler must not touch it then).
bool takeClickGuard(QObject* page = nullptr);

// The window of a page: frameless, deleted when closed, at (x, y); with
// `backgroundImage` its window brush is the background picture.
void placeAt(QWidget* page, int x, int y, bool backgroundImage);
// The same below the main window's status area, at (0, 95).
void placeBelowStatus(QWidget* page, bool backgroundImage);

// The looks of a bottom-bar back button while pressed and after release;
// `releasedColor` is the text colour at rest.
void backPressedLook(QToolButton* back);
void backReleasedLook(QToolButton* back, const QString& releasedColor = QStringLiteral("#222222"));
// Gives `back` both looks, each followed by a repaint of the button.
void followBackLook(QToolButton* back, const QString& releasedColor = QStringLiteral("#222222"));

// What a page that moved the machine does when it closes: stops the board
// at once ("M112"), switches the motors off ("M18") and reports the machine
// idle to the slicer.
void releaseMachine(SerialObject* serial);

}  // namespace PageFrame

#endif

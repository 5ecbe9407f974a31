#ifndef UI_PAGE_FRAME_H
#define UI_PAGE_FRAME_H

#include <QString>

class QDialog;
class QLabel;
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

}  // namespace PageFrame

#endif

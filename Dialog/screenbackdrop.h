#ifndef DIALOG_SCREENBACKDROP_H
#define DIALOG_SCREENBACKDROP_H

#include <QObject>
#include <QPixmap>

class QTimer;

class QWidget;

// See-through backdrop of a full-screen dialog whose style sheet gives it a
// half-transparent background colour.
//
// None of the screens the program runs on blends one top-level window over
// another: the device's framebuffer and a plain X server copy a window's
// pixels over whatever lies below, and the test platform composes nothing.
// A half-transparent dialog would therefore show black where it should dim
// the page behind. So the dialog paints a picture of the windows under it,
// made when it appears or is raised, and lays its own style sheet background
// over that picture: the page behind shows through, dimmed.
//
// While the dialog is up the picture is taken again every overlayRefreshMs,
// so what changes beneath (temperatures, the status bar's notices) stays
// live behind the dimming.
class ScreenBackdrop : public QObject
{
    Q_OBJECT

public:
    // Gives `dialog` the backdrop; it lives as long as the dialog.
    static void install(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenBackdrop(QWidget* dialog);

    void takePicture();
    void paint(QEvent* event);
    void refresh();

    QWidget* m_dialog;
    QPixmap m_behind;
    QTimer* m_refresh;
};

#endif

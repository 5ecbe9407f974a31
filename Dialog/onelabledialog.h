#ifndef DIALOG_ONELABLEDIALOG_H
#define DIALOG_ONELABLEDIALOG_H

#include <QDialog>
#include <QString>

class QEvent;
class QLabel;
class QWidget;

// Modeless status line that stays above every other window while shown.
// Its owner shows, hides, retexts and finally closes it. Besides the
// stays-on-top hint, which not every platform honours, it raises itself again
// whenever another window is shown or raised over it.
class OneLableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OneLableDialog(QString text, QWidget* parent = nullptr);
    ~OneLableDialog() override;

    void setLabelText(QString text);

    // Leaves the screen's bottom bar uncovered: a page whose wait the user may
    // leave keeps its Back there, within reach below the overlay.
    void leaveBottomBar();

    // Leaves `button` uncovered, rounded as the button is (`radius`), so it
    // shows undimmed and takes its taps through the overlay.
    void leaveHole(QWidget* button, int radius);

    // The status dialog; null when none exists.
    static OneLableDialog* instOneLableDialog;

protected:
    // Watches other windows coming up so this one can go back on top.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sizes the white box to its text.
    void fitBox();

    struct Form {
        QWidget* widget;
        QLabel* label;
    };
    Form* ui;
};

#endif

#ifndef DIALOG_ADJUSTANGLEDIALOG_H
#define DIALOG_ADJUSTANGLEDIALOG_H

#include <QDialog>
#include <QString>

class QLabel;
class QToolButton;

// The servo-angle prompt: a title, a message and one button. Its OK emits
// sig_closed() and closes the prompt, which deletes itself when closed.
class AdjustAngleDialog : public QDialog
{
    Q_OBJECT

public:
    // An empty buttonText keeps the prompt's own label.
    AdjustAngleDialog(QString title, QString text, QString buttonText, QWidget* parent = nullptr);
    ~AdjustAngleDialog() override;

    // The prompt on screen; null when none is open.
    static AdjustAngleDialog* instAdjustAngleDialog;

signals:
    void sig_closed();

private slots:
    void on_ok_clicked();

private:
    QLabel* m_title;
    QLabel* m_text;
    QToolButton* m_ok;
};

#endif

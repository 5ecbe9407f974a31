#ifndef DIALOG_ONEBUTTONDIALOG_H
#define DIALOG_ONEBUTTONDIALOG_H

#include <QDialog>
#include <QString>

class Ui_OneButtonDialog;

// Message overlay with one button that closes it; run modally with exec()
// or shown modelessly (a later message then replaces the text in place).
class OneButtonDialog : public QDialog
{
    Q_OBJECT

public:
    OneButtonDialog(QString title, QString message, QString buttonText, QWidget* parent = nullptr);
    ~OneButtonDialog() override;

    void setLabelText(QString text);
    void setBtnText(QString text);

    // Shows `text` in a new modeless message, or `textWhenOpen` in the one
    // already open, and lets it paint.
    static void showModeless(const QString& text, const QString& textWhenOpen);

    // The newest message dialog; null when none is open.
    static OneButtonDialog* instOneButtonDialog;

private slots:
    void on_ok_clicked();

private:
    Ui_OneButtonDialog* ui;
};

#endif

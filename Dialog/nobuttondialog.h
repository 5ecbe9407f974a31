#ifndef DIALOG_NOBUTTONDIALOG_H
#define DIALOG_NOBUTTONDIALOG_H

#include <QDialog>
#include <QString>

class Ui_NoButtonDialog;

// Notice overlay with a title and a message and no button; its owner closes it.
class NoButtonDialog : public QDialog
{
    Q_OBJECT

public:
    NoButtonDialog(QString title, QString message, QWidget* parent = nullptr);
    ~NoButtonDialog() override;

    // The newest notice; null when none is open.
    static NoButtonDialog* instNoButtonDialog;

private:
    Ui_NoButtonDialog* ui;
};

#endif

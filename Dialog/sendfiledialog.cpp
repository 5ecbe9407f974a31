#include "Dialog/sendfiledialog.h"

#include "Dialog/screenbackdrop.h"

#include <QDebug>
#include <QLabel>

SendFileDialog::SendFileDialog(QString text, QWidget* parent)
    : QDialog(parent)
{
    qCritical() << "Dialog/sendfiledialog" << "SendFileDialog";
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ScreenBackdrop::install(this);
    setFixedSize(272, 480);
    move(0, 0);
    setStyleSheet(QStringLiteral("QDialog{background-color: rgba(0, 0, 0, 76);}"));

    QLabel* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(24, 200, 225, 80);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("background-color:rgb(255,255,255);color:rgb(0,0,0);font:16px;"
                                        "border:0px;border-radius:5px;"));
}

SendFileDialog::~SendFileDialog()
{
    qCritical() << "Dialog/sendfiledialog" << "~SendFileDialog";
}

#include "UI/pageframe.h"

#include "Execute/onetimesclicked.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QToolButton>

namespace PageFrame {

namespace {
const int kScreenWidth = 272;
const int kScreenHeight = 480;
const int kTitleHeight = 50;
}  // namespace

QToolButton* setUp(QDialog* page, const QString& title)
{
    page->setWindowFlags(Qt::FramelessWindowHint);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setFixedSize(kScreenWidth, kScreenHeight);
    page->move(0, 0);
    page->setStyleSheet(QStringLiteral("QDialog{background-color:#F2F2F2;}"));

    QLabel* bar = new QLabel(page);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setGeometry(0, 0, kScreenWidth, kTitleHeight);
    bar->setStyleSheet(QStringLiteral("background-color:#222222;border:0px;"));

    QLabel* titleLabel = new QLabel(title, page);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setGeometry(60, 0, kScreenWidth - 120, kTitleHeight);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:#FFFFFF;font:18px;background:transparent;border:0px;"));

    QToolButton* back = new QToolButton(page);
    back->setObjectName(QStringLiteral("back"));
    back->setGeometry(0, 0, 60, kTitleHeight);
    back->setText(QCoreApplication::translate("PageFrame", "Back"));
    back->setStyleSheet(QStringLiteral(
        "QToolButton{color:#FFFFFF;font:16px;background:transparent;border:0px;}\n"
        "QToolButton:pressed{background-color:#c2172d;}"));
    QObject::connect(back, &QToolButton::clicked, page, [page] {
        if (OneTimesClicked()->isHasClicked())
            return;
        OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
        QCoreApplication::processEvents();
        page->close();
    });
    return back;
}

QLabel* bodyLabel(QDialog* page)
{
    QLabel* label = page->findChild<QLabel*>(QStringLiteral("body"), Qt::FindDirectChildrenOnly);
    if (label)
        return label;
    label = new QLabel(page);
    label->setObjectName(QStringLiteral("body"));
    label->setGeometry(16, kTitleHeight + 20, kScreenWidth - 32, 120);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:#222222;font:16px;background:transparent;border:0px;"));
    label->show();
    return label;
}

QToolButton* okButton(QDialog* page)
{
    QToolButton* ok = new QToolButton(page);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(86, 380, 100, 50);
    ok->setText(QCoreApplication::translate("PageFrame", "OK"));
    ok->setStyleSheet(QStringLiteral("QToolButton{background-color:#222222;color:#FFFFFF;font:16px;"
                                     "border-radius:10px;border:0px;}\n"
                                     "QToolButton:pressed{background-color:#c2172d;}"));
    return ok;
}

}  // namespace PageFrame

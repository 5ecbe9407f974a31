/*
 * Builds the common parts of a page out of plain Qt widgets and holds the steps pages share around
 * a tap and a close. setUp gives a page a fixed 272 x 480 window with its own title bar, while
 * placeAt leaves size and title to the caller. The click handler made in setUp goes through
 * takeClickGuard before it closes the page. Nothing is stored here: the shared state lives in the
 * click guard object and in MainWindow.
 */
#include "UI/pageframe.h"

#include "Execute/onetimesclicked.h"
#include "UI/mainwindow.h"
#include "serial/SerialObject.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

namespace PageFrame {

namespace {
const int kScreenWidth = 272;
const int kScreenHeight = 480;
const int kTitleHeight = 50;
}  // namespace

QToolButton* setUp(QDialog* page, const QString& title)
{
    // This replaces the window flags, where placeAt adds to those already set. Changing the flags
    // hides a visible widget, so the frame goes on before the page is shown.
    page->setWindowFlags(Qt::FramelessWindowHint);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setFixedSize(kScreenWidth, kScreenHeight);
    page->move(0, 0);
    page->setStyleSheet(QStringLiteral("QDialog{background-color:#F2F2F2;}"));

    // The bar is created first, since later siblings are stacked above earlier ones: the
    // transparent title and the back button must lie on top of it.
    QLabel* bar = new QLabel(page);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setGeometry(0, 0, kScreenWidth, kTitleHeight);
    bar->setStyleSheet(QStringLiteral("background-color:#222222;border:0px;"));

    QLabel* titleLabel = new QLabel(title, page);
    titleLabel->setObjectName(QStringLiteral("title"));
    // 60 pixels stay free on both sides, so the 152 wide title is centred on the screen and clears
    // the back button.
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
    // The page is the context object, so the connection ends with it and the captured pointer is
    // not used after deletion.
    QObject::connect(back, &QToolButton::clicked, page, [page] {
        if (takeClickGuard(page))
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
    // A child added to a page that is already visible stays hidden until it is shown explicitly.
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

bool takeClickGuard(QObject* page)
{
    if (OneTimesClicked()->isHasClicked())
        return false;
    // processEvents can run a close that deletes the page, so a QPointer watches it; the raw
    // pointer would still look valid afterwards.
    const QPointer<QObject> alive(page);
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    QCoreApplication::processEvents();
    return !page || !alive.isNull();
}

void placeBelowStatus(QWidget* page, bool backgroundImage)
{
    placeAt(page, 0, 95, backgroundImage);
}

void placeAt(QWidget* page, int x, int y, bool backgroundImage)
{
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setWindowFlags(page->windowFlags() | Qt::FramelessWindowHint);
    page->move(x, y);
    if (backgroundImage) {
        QPalette palette = page->palette();
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(QStringLiteral(":/Resource/icon/bg.png"))));
        page->setPalette(palette);
        page->setAutoFillBackground(true);
    }
}

void backPressedLook(QToolButton* back)
{
    back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back_c.png")));
    back->setStyleSheet(QStringLiteral("border: 0px;color:#C2172D;font:16px"));
}

void backReleasedLook(QToolButton* back, const QString& releasedColor)
{
    back->setIcon(QIcon(QStringLiteral(":/Resource/icon/Back.png")));
    back->setStyleSheet(QStringLiteral("border: 0px;color:") + releasedColor + QStringLiteral(";font:16px"));
}

void followBackLook(QToolButton* back, const QString& releasedColor)
{
    // repaint draws at once instead of waiting for the event loop, so the look shows even if
    // another slot then keeps the thread busy.
    QObject::connect(back, &QToolButton::pressed, back, [back] {
        backPressedLook(back);
        back->repaint();
    });
    QObject::connect(back, &QToolButton::released, back, [back, releasedColor] {
        backReleasedLook(back, releasedColor);
        back->repaint();
    });
}

void releaseMachine(SerialObject* serial)
{
    if (serial) {
        serial->serialCheckCode(QStringLiteral("M112"));
        serial->serialSendCode(QStringLiteral("M18"));
    }
    // The status is cleared even when there is no serial object to send to.
    if (MainWindow::instMainWindow) {
        MainWindow::instMainWindow->machineStatus = 0;
        MainWindow::instMainWindow->moveMode = 0;
    }
}

}  // namespace PageFrame

/*
 * Shows a table of machine actions and turns a pressed row into a page or a motor command.
 * initData() fills m_itemList, getShowList() copies one page of it into m_showItemList, and
 * showList() draws that copy, so a changed entry becomes visible after both have run again.
 * itemDoClicked() looks the row up in the same copy and acts on its kind. The motor state lives in
 * m_motorOn and in the configuration, and both change after the board has accepted the command.
 */
#include "UI/control.h"
#include "UI/iconpath.h"
#include "ui_control.h"

#include "Config/config.h"
#include "Execute/executegetserialobject.h"
#include "UI/home.h"
#include "UI/loadfilament.h"
#include "UI/manual.h"
#include "UI/pageframe.h"
#include "UI/preheatlist.h"
#include "UI/unloadfilament.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"

#include <QDebug>

namespace {

const char* const kControlTrace = "UI/control";

// The values double as positions in m_itemList: initData() appends in this order, and the motor
// case replaces the entry at index KindMotor. Reordering one without the other would overwrite the
// wrong row.
enum Kind { KindMove = 0, KindMotor = 1, KindHoming = 2, KindLoad = 3, KindUnload = 4, KindPreheat = 5 };

// Opens page T into its instance pointer unless it is open already.
template <typename T, typename... Args>
void openOnce(T*& instance, Args... args)
{
    // A pointer left set makes later requests do nothing, so it has to be null again before the
    // page can be reopened. Extra arguments go in front of the null parent: passing false for the
    // unload page gives new UnloadFilament(false, nullptr).
    if (instance)
        return;
    instance = new T(args..., nullptr);
    instance->show();
}

}  // namespace

Control* Control::instControl = nullptr;

Control::Control(QWidget* parent)
    : QDialog(parent), ui(new Ui_Control), m_currentPage(0), m_motorOn(true), m_serial(nullptr)
{
    qCritical() << kControlTrace << "Control";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, false);
    PageFrame::followBackLook(ui->back);

    // Needed before initData(), which sends the saved motor state through this object.
    m_serial = ExecuteGetSerialObject()->serial();
    if (m_serial)
        m_serial->serialCheckCode(QStringLiteral("M17"));

    ListPage::setUpTable(ui->tableWidget);
    initData();
    getShowList(0);
    showList();
    connect(ui->tableWidget, SIGNAL(itemPressed(QTableWidgetItem*)), this, SLOT(itemDoClicked(QTableWidgetItem*)));

    // Six rows fit one page.
    ui->down->hide();
    ui->show->hide();
    ui->up->hide();
}

Control::~Control()
{
    qCritical() << kControlTrace << "~Control";
    if (instControl == this)
        instControl = nullptr;
    delete ui;
}

QIcon Control::motorIcon() const
{
    return QIcon(ICON_PATH + (m_motorOn ? QStringLiteral("open.png") : QStringLiteral("close.png")));
}

void Control::initData()
{
    const QIcon next(ICON_PATH + QStringLiteral("Next.png"));
    m_itemList.clear();
    m_itemList.append({KindMove, tr("Move"), next});
    // The saved setting wins over the M17 sent by the constructor: if the motors were saved as
    // off, M18 follows here.
    m_motorOn = getConfigFile()->configFile()->getMotorStatus();
    if (m_serial)
        m_serial->serialCheckCode(m_motorOn ? QStringLiteral("M17") : QStringLiteral("M18"));
    m_itemList.append({KindMotor, tr("Motor"), motorIcon()});
    m_itemList.append({KindHoming, tr("Homing"), next});
    m_itemList.append({KindLoad, tr("Load"), next});
    m_itemList.append({KindUnload, tr("Unload"), next});
    m_itemList.append({KindPreheat, tr("Preheat"), next});
}

void Control::getShowList(int page)
{
    m_showItemList = ListPage::pageRows(m_itemList, page);
    ui->up->setEnabled(page >= 1);
    // Entries left from this page on must exceed one page. For the six entries on page 0 the test
    // is 6 > kRowsPerPage, false while they fit one page.
    ui->down->setEnabled(m_itemList.size() - page * ListPage::kRowsPerPage > ListPage::kRowsPerPage);
}

void Control::showList()
{
    ListPage::showRows(ui->tableWidget, m_showItemList);
    ui->show->setText(QString::number(m_currentPage + 1) + QLatin1Char('/') +
                      QString::number(ListPage::pageCount(m_itemList.size())));
}

void Control::itemDoClicked(QTableWidgetItem* item)
{
    qCritical() << kControlTrace << "itemDoClicked";
    // The row is read first: the table may be refilled while events run.
    const int row = item->row();
    if (!PageFrame::takeClickGuard())
        return;
    if (row < 0 || row >= m_showItemList.size())
        return;
    // The choice goes by kind, not by row number, because a row number is relative to the page
    // shown.
    switch (m_showItemList.at(row).kind) {
    case KindMove:
        openOnce(Manual::instManual);
        break;
    case KindHoming:
        openOnce(Home::instHome);
        break;
    case KindLoad:
        openOnce(LoadFilament::instLoadFilament, false);
        break;
    case KindUnload:
        openOnce(UnloadFilament::instUnloadFilament, false);
        break;
    case KindPreheat:
        openOnce(PreheatList::instPreheatList);
        break;
    case KindMotor:
        // The switch flips only when the board took the command; the status
        // bar tells when it does not answer.
        if (!m_serial
            || !boardreply::commandTaken(m_serial->serialCheckCode(!m_motorOn ? QStringLiteral("M17")
                                                                              : QStringLiteral("M18"))))
            break;
        // For example, with the motors on, M18 was sent; once taken, the flag turns false, is
        // saved, and the row is rebuilt with close.png.
        m_motorOn = !m_motorOn;
        getConfigFile()->configFile()->setMotorStatus(m_motorOn);
        m_itemList[KindMotor] = {KindMotor, tr("Motor"), motorIcon()};
        getShowList(m_currentPage);
        showList();
        break;
    default:
        break;
    }
}

void Control::on_back_clicked()
{
    qCritical() << kControlTrace << "on_back_clicked";
    if (PageFrame::takeClickGuard())
        close();
}

void Control::on_up_clicked()
{
    if (m_currentPage < 1)
        return;
    --m_currentPage;
    ui->down->setEnabled(true);
    getShowList(m_currentPage);
    showList();
}

void Control::on_down_clicked()
{
    // The right side is the index of the last page. Subtracting one keeps an exactly full last
    // page from counting as one more.
    if (m_currentPage >= (m_itemList.size() - 1) / ListPage::kRowsPerPage)
        return;
    ++m_currentPage;
    ui->up->setEnabled(true);
    // Recomputes both arrow states for the new page, so the enabling above is provisional.
    getShowList(m_currentPage);
    showList();
}

/*
 * Lists the PLA and ABS presets and turns a press on a row into a preheat dialog. The constructor
 * fills itemList, cuts page 0 out of it into showItemList and draws that, in this order because
 * each step reads the result of the one before. A press then looks up its row in showItemList and
 * reads the two temperatures from the configuration. Preheat::instPreheat is shared with the
 * dialog and keeps a second one from opening.
 */
#include "UI/preheatlist.h"
#include "UI/iconpath.h"
#include "ui_preheatlist.h"

#include "Config/config.h"
#include "UI/pageframe.h"
#include "UI/preheat.h"

#include <QDebug>

namespace {

const char* const kPreheatlistTrace = "UI/preheatlist";

enum Material { PLA = 0, ABS = 1 };

}  // namespace

PreheatList* PreheatList::instPreheatList = nullptr;

PreheatList::PreheatList(QWidget* parent)
    : QWidget(parent), ui(new Ui_PreheatList), currentPage(0)
{
    qCritical() << kPreheatlistTrace << "PreheatList";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, false);
    PageFrame::followBackLook(ui->back);
    ListPage::setUpTable(ui->tableWidget);
    initData();
    getShowList(0);
    showList();
    connect(ui->tableWidget, SIGNAL(itemPressed(QTableWidgetItem*)), this, SLOT(itemDoClicked(QTableWidgetItem*)));
}

PreheatList::~PreheatList()
{
    qCritical() << kPreheatlistTrace << "~PreheatList";
    // The dialog goes with its list; its heaters are left as they are.
    if (Preheat::instPreheat) {
        // Nulling the pointer matters as well as closing: itemDoClicked() opens nothing while it
        // is set.
        Preheat::instPreheat->close();
        Preheat::instPreheat = nullptr;
    }
    if (instPreheatList == this)
        instPreheatList = nullptr;
    delete ui;
}

void PreheatList::initData()
{
    const QIcon next(ICON_PATH + QStringLiteral("Next.png"));
    // Clearing first keeps a repeated call from doubling the rows.
    itemList.clear();
    itemList.append({PLA, tr("PLA Preheat"), next});
    itemList.append({ABS, tr("ABS Preheat"), next});
}

void PreheatList::getShowList(int page)
{
    showItemList = ListPage::pageRows(itemList, page);
}

void PreheatList::showList()
{
    ListPage::showRows(ui->tableWidget, showItemList);
}

void PreheatList::itemDoClicked(QTableWidgetItem* item)
{
    qCritical() << kPreheatlistTrace << "itemDoClicked";
    // The row indexes showItemList, the rows on display, not itemList.
    const int row = item->row();
    if (row < 0 || row >= showItemList.size())
        return;
    Config* config = getConfigFile()->configFile();
    int nozzle = 0;
    int bed = 0;
    // The item's kind picks the getters, so reordering the rows in initData() needs no change
    // here.
    switch (showItemList.at(row).kind) {
    case PLA:
        nozzle = config->getPLANozzleTemperature();
        bed = config->getPLAPlatformTemperature();
        break;
    case ABS:
        nozzle = config->getABSNozzleTemperature();
        bed = config->getABSPlatformTemperature();
        break;
    default:
        return;
    }
    if (Preheat::instPreheat)
        return;
    Preheat::instPreheat = new Preheat(nozzle, bed, nullptr);
    Preheat::instPreheat->show();
}

void PreheatList::on_back_clicked()
{
    qCritical() << kPreheatlistTrace << "on_back_clicked";
    if (PageFrame::takeClickGuard())
        close();
}

/*
 * Shows a two-row menu and opens the page that belongs to the pressed row. initData() fills
 * itemList, showList() copies it row for row into the table, and itemDoClicked() uses the row
 * number to find the entry again, so both must keep the same order. A separate button counts its
 * presses in clickedCount and opens a further page at the fifth. Pages are created through their
 * static instance pointers, and one whose pointer is already set is not created again.
 */
#include "UI/leveling.h"
#include "UI/iconpath.h"
#include "ui_leveling.h"

#include "UI/listpage.h"
#include "UI/pageframe.h"
#include "UI/platformlevel.h"
#include "UI/steeringenginedebug.h"
#include "UI/zcalibration.h"

#include <QDebug>
#include <QTableWidget>

namespace {

const char* const kLevelingTrace = "UI/Leveling";

// Kept in level_iteminfo::type and used by the switch in itemDoClicked(), so rows can be reordered
// in initData() without touching the switch.
enum Type { TypeCorners = 0, TypeZCalibration = 1 };

// Presses of the invisible button that open the probe servo page.
constexpr int kServoPagePresses = 5;

}  // namespace

Leveling* Leveling::instLeveling = nullptr;

Leveling::Leveling(QWidget* parent)
    : QWidget(parent), ui(new Ui_Leveling), clickedCount(0)
{
    qCritical() << kLevelingTrace << "Leveling";
    ui->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    instLeveling = this;

    ListPage::setUpTable(ui->tableWidget);
    initData();
    showList();
    connect(ui->tableWidget, SIGNAL(itemPressed(QTableWidgetItem*)), this, SLOT(itemDoClicked(QTableWidgetItem*)));
}

Leveling::~Leveling()
{
    qCritical() << kLevelingTrace << "~Leveling";
    clickedCount = 0;
    itemList.clear();
    ui->tableWidget->clear();
    if (instLeveling == this)
        instLeveling = nullptr;
    delete ui;
}

void Leveling::initData()
{
    itemList.clear();
    itemList.append({TypeCorners, tr("Level")});
    itemList.append({TypeZCalibration, tr("Z Calibration")});
    clickedCount = 0;
}

void Leveling::showList()
{
    const QIcon next(ICON_PATH + QStringLiteral("Next.png"));
    QList<ListPage::Item> rows;
    for (const level_iteminfo& item : itemList)
        rows.append({item.type, item.name, next});
    ListPage::showRows(ui->tableWidget, rows);
}

void Leveling::itemDoClicked(QTableWidgetItem* item)
{
    qCritical() << kLevelingTrace << "itemDoClicked";
    // The row is read first: the table may change while events run.
    const int row = item ? item->row() : -1;
    if (!PageFrame::takeClickGuard())
        return;
    // A missing item gives row -1 and ends here, as does a row beyond the list.
    if (row < 0 || row >= itemList.size())
        return;
    switch (itemList.at(row).type) {
    case TypeCorners:
        // The counter restarts only when a page is really opened; a press that finds the page
        // present changes nothing.
        if (!PlatformLevel::instPlatformLevel) {
            PlatformLevel::instPlatformLevel = new PlatformLevel(nullptr);
            PlatformLevel::instPlatformLevel->show();
            clickedCount = 0;
        }
        break;
    case TypeZCalibration:
        if (!ZCalibration::instZCalibration) {
            ZCalibration::instZCalibration = new ZCalibration(nullptr);
            ZCalibration::instZCalibration->show();
            clickedCount = 0;
        }
        break;
    default:
        break;
    }
}

void Leveling::on_btn_steeringEngine_clicked()
{
    ++clickedCount;
    qCritical() << kLevelingTrace << "on_btn_steeringEngine_clicked" << " clickedCount:" << clickedCount;
    // Presses one to four only raise the count; the fifth makes it 5, passes this test and sets it
    // back to 0 once the page is shown.
    if (clickedCount < kServoPagePresses)
        return;
    if (!SteeringEngineDebug::instSteeringEngineDebug) {
        SteeringEngineDebug::instSteeringEngineDebug = new SteeringEngineDebug(nullptr);
        SteeringEngineDebug::instSteeringEngineDebug->show();
        clickedCount = 0;
    }
}

void Leveling::on_back_clicked()
{
    qCritical() << kLevelingTrace << "on_back_clicked";
    if (PageFrame::takeClickGuard())
        close();
}

void Leveling::on_back_pressed()
{
    PageFrame::backPressedLook(ui->back);
    // repaint() draws at once, where update() would wait for the event loop, so the pressed look
    // appears even if the loop is busy next.
    ui->back->repaint();
}

void Leveling::on_back_released()
{
    PageFrame::backReleasedLook(ui->back, QStringLiteral("#000000"));
    ui->back->repaint();
}

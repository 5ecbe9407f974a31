/*
 * Shows the list of preheat presets and opens the matching editor when a row is pressed. The
 * constructor fills itemList, turns it into table rows in the same order and only then connects
 * the presses, so a table row number is also an index into itemList. The id stored there, not the
 * row number, picks the editor.
 */
#include "UI/showtempsetting.h"
#include "UI/iconpath.h"
#include "ui_showtempsetting.h"

#include "UI/abspreheat.h"
#include "UI/listpage.h"
#include "UI/pageframe.h"
#include "UI/plapreheat.h"

#include <QTableWidget>

namespace {


enum Row { kPLA = 0, kABS = 1 };

// Opens an editor once: while `instance` is set a press does nothing.
template <typename Editor>
void openOnce(Editor*& instance)
{
    // The pointer is passed by reference, so the editor stored below is what blocks the next
    // press.
    if (instance)
        return;
    instance = new Editor(nullptr);
    instance->show();
}

}  // namespace

ShowTempSetting* ShowTempSetting::instShowTempSetting = nullptr;

ShowTempSetting::ShowTempSetting(QWidget* parent)
    : QWidget(parent), form(new Ui_ShowTempSetting)
{
    form->setupUi(this);
    PageFrame::placeBelowStatus(this, true);
    instShowTempSetting = this;
    ListPage::setUpTable(form->tableWidget);
    initData();
    showList();
    connect(form->tableWidget, SIGNAL(itemPressed(QTableWidgetItem*)), this, SLOT(itemDoClicked(QTableWidgetItem*)));
}

ShowTempSetting::~ShowTempSetting()
{
    // A newer page may have taken over the pointer, so it is cleared only while it still names
    // this one.
    if (instShowTempSetting == this)
        instShowTempSetting = nullptr;
    itemList.clear();
    form->tableWidget->clear();
    delete form;
}

void ShowTempSetting::initData()
{
    itemList.clear();
    itemList.append({kPLA, tr("PLA Preheat Setting")});
    itemList.append({kABS, tr("ABS Preheat Setting")});
}

void ShowTempSetting::showList()
{
    const QIcon next(ICON_PATH + QStringLiteral("Next.png"));
    QList<ListPage::Item> rows;
    for (const ShowTemp_ItemInfo& info : itemList)
        rows.append({info.id, info.name, next});
    ListPage::showRows(form->tableWidget, rows);
}

void ShowTempSetting::itemDoClicked(QTableWidgetItem* item)
{
    if (!item)
        return;
    const int row = item->row();
    // The row number indexes itemList below, so one outside the list is dropped first.
    if (row < 0 || row >= itemList.size())
        return;
    switch (itemList.at(row).id) {
    case kPLA:
        openOnce(PLAPreHeat::instPLAPreHeat);
        break;
    case kABS:
        openOnce(ABSPreHeat::instABSPreHeat);
        break;
    default:
        break;
    }
}

void ShowTempSetting::on_back_pressed()
{
    PageFrame::backPressedLook(form->back);
    // repaint() draws at once, so the pressed look appears without waiting for the event loop.
    form->back->repaint();
}

void ShowTempSetting::on_back_released()
{
    PageFrame::backReleasedLook(form->back);
    form->back->repaint();
}

void ShowTempSetting::on_back_clicked()
{
    close();
}

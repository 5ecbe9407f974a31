/*
 * Sets up and fills the four-column table that the menu pages share, and works out how rows divide
 * into pages. A page calls setUpTable() once and then showRows() whenever its rows change, with
 * pageRows() picking the slice if there are several pages.
 */
#include "UI/listpage.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableWidget>

namespace ListPage {

void setUpTable(QTableWidget* table)
{
    table->setRowCount(0);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->setColumnCount(4);
    // The narrow margin columns are below the header's default minimum.
    table->horizontalHeader()->setMinimumSectionSize(0);
    // Left margin, name, icon and right margin: 10 + 210 + 42 + 10 = 272 pixels.
    table->setColumnWidth(0, 10);
    table->setColumnWidth(1, 210);
    table->setColumnWidth(2, 42);
    table->setColumnWidth(3, 10);
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setIconSize(QSize(42, 42));
}

QList<Item> pageRows(const QList<Item>& all, int page)
{
    // With 10 rows, page 1 starts at index 7 and holds three; a page past the end is empty.
    return all.mid(page * kRowsPerPage, kRowsPerPage);
}

void showRows(QTableWidget* table, const QList<Item>& rows)
{
    table->clear();
    table->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        table->setRowHeight(r, 47);
        table->setItem(r, 0, new QTableWidgetItem(QStringLiteral(" ")));
        table->setItem(r, 1, new QTableWidgetItem(rows.at(r).name));
        table->setItem(r, 2, new QTableWidgetItem(sameWhenSelected(rows.at(r).icon), QString()));
        table->setItem(r, 3, new QTableWidgetItem(QStringLiteral(" ")));
    }
}

int pageCount(int count)
{
    // Rounds up: 7 rows give 6 / 7 + 1 = 1 page, 8 give 7 / 7 + 1 = 2.
    return count < 1 ? 1 : (count - 1) / kRowsPerPage + 1;
}

QIcon sameWhenSelected(const QIcon& icon)
{
    // An icon that reports no sizes comes back empty.
    QIcon same;
    for (const QSize& size : icon.availableSizes()) {
        const QPixmap picture = icon.pixmap(size);
        same.addPixmap(picture, QIcon::Normal);
        same.addPixmap(picture, QIcon::Selected);
    }
    return same;
}

}  // namespace ListPage

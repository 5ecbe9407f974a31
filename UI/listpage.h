#ifndef UI_LISTPAGE_H
#define UI_LISTPAGE_H

#include <QIcon>
#include <QList>
#include <QString>

class QTableWidget;

// What the menu-like pages share: a one-column table of named rows with an
// icon, seven rows to a page, acting when a row is pressed.
namespace ListPage {

// One row: what it does (the page's own number), its name and its icon.
struct Item {
    int kind;
    QString name;
    QIcon icon;
};

const int kRowsPerPage = 7;

// Columns, sizes and behaviour of the table.
void setUpTable(QTableWidget* table);
// The rows of page `page` (counted from 0) of `all`.
QList<Item> pageRows(const QList<Item>& all, int page);
// Fills the table with `rows`.
void showRows(QTableWidget* table, const QList<Item>& rows);
// Number of pages `count` rows need (at least 1).
int pageCount(int count);
// `icon` with the same picture for a selected row: the style would tint it.
QIcon sameWhenSelected(const QIcon& icon);

}  // namespace ListPage

#endif

#ifndef UI_PREHEATLIST_PAGE_H
#define UI_PREHEATLIST_PAGE_H

#include "UI/listpage.h"

#include <QList>
#include <QWidget>

class QTableWidgetItem;
class Ui_PreheatList;

// The material list: one row per material preset; pressing a row opens the
// preheat dialog with that material's nozzle and bed temperatures.
class PreheatList : public QWidget
{
    Q_OBJECT

public:
    using ItemInfo = ListPage::Item;

    explicit PreheatList(QWidget* parent = nullptr);
    ~PreheatList() override;

    // The open page; null when none is open.
    static PreheatList* instPreheatList;

private slots:
    void itemDoClicked(QTableWidgetItem* item);
    void on_back_clicked();

private:
    void initData();
    void getShowList(int page);
    void showList();

    Ui_PreheatList* ui;
    QList<ItemInfo> itemList;
    QList<ItemInfo> showItemList;
    int currentPage;
};

#endif

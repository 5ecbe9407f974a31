#ifndef UI_LEVELING_PAGE_H
#define UI_LEVELING_PAGE_H

#include <QList>
#include <QString>
#include <QWidget>

class QTableWidgetItem;
class Ui_Leveling;

// The levelling menu: opens the corner-levelling wizard and the nine-point Z
// calibration; five presses on the invisible button right of Back open the
// probe servo page. The menu stays open below the pages it opens.
class Leveling : public QWidget
{
    Q_OBJECT

public:
    struct level_iteminfo {
        int type;
        QString name;
    };

    explicit Leveling(QWidget* parent = nullptr);
    ~Leveling() override;

    // The open page; null when none is open.
    static Leveling* instLeveling;

private slots:
    void itemDoClicked(QTableWidgetItem* item);
    void on_btn_steeringEngine_clicked();
    void on_back_clicked();
    void on_back_pressed();
    void on_back_released();

private:
    void initData();
    void showList();

    Ui_Leveling* ui;
    QList<level_iteminfo> itemList;
    // Presses of the invisible button since the menu opened or last opened a page.
    int clickedCount;
};

#endif

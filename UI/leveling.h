#ifndef UI_LEVELING_PAGE_H
#define UI_LEVELING_PAGE_H

#include <QDialog>

// The levelling menu page.
class Leveling : public QDialog
{
    Q_OBJECT

public:
    explicit Leveling(QWidget* parent = nullptr);
    ~Leveling() override;

    // The open page; null when none is open.
    static Leveling* instLeveling;
};

#endif

#ifndef UI_PREHEAT_PAGE_H
#define UI_PREHEAT_PAGE_H

#include <QDialog>

// The preheat page.
class Preheat : public QDialog
{
    Q_OBJECT

public:
    explicit Preheat(QWidget* parent = nullptr);
    ~Preheat() override;

    // The open page; null when none is open.
    static Preheat* instPreheat;
};

#endif

#ifndef UI_ABOUT_PAGE_H
#define UI_ABOUT_PAGE_H

#include <QDialog>

// The About page.
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);
    ~About() override;

    // The open page; null when none is open.
    static About* instAbout;
};

#endif

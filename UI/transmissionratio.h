#ifndef UI_TRANSMISSIONRATIO_PAGE_H
#define UI_TRANSMISSIONRATIO_PAGE_H

#include <QDialog>

// The steps-per-unit page.
class TransmissionRatio : public QDialog
{
    Q_OBJECT

public:
    explicit TransmissionRatio(QWidget* parent = nullptr);
    ~TransmissionRatio() override;

    // The open page; null when none is open.
    static TransmissionRatio* instTransmissionRatio;
};

#endif

#ifndef UI_TRANSMISSIONRATIO_PAGE_H
#define UI_TRANSMISSIONRATIO_PAGE_H

#include <QList>
#include <QWidget>

class SerialObject;
class TransmissionRatioItem;
class Ui_TransmissionRatio;

// The steps-per-unit page: one row each for X, Y, Z and the extruder. Save
// sends "M92" to the board for every changed row, stores all four values and
// confirms; Back leaves without saving.
class TransmissionRatio : public QWidget
{
    Q_OBJECT

public:
    explicit TransmissionRatio(QWidget* parent = nullptr);
    ~TransmissionRatio() override;

    // The open page; null when none is open.
    static TransmissionRatio* instTransmissionRatio;

private slots:
    void on_btn_save_clicked();
    void on_back_clicked();

private:
    Ui_TransmissionRatio* form;
    SerialObject* serialObject;
    // The rows, E, Z, Y, X at the indexes 0 to 3 (shown X to E from the top).
    QList<TransmissionRatioItem*> itemList;
    // The values read when the page opened.
    int ratioX;
    int ratioY;
    int ratioZ;
    int ratioE;
};

#endif
